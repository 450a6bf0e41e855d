/*
 * Builds the end-to-end route as lists of probe steps, one function per piece, each starting where
 * the previous one leaves the game: title, pilot creation, HQ and hangar, flight, return to the
 * main page, quit. Piece collects one piece's key presses, taps, waits and checks; each check is a
 * Call step, preceded by a Mark step only when a frame prefix is given. The lambdas run later,
 * while the route plays. They share state through gPilotSlot, written by the pilot check and read
 * by the newpilot check, and gMissionTime, written by the results check and returned by
 * EndToEndMissionTime.
 */
#include "tools/game2probe/endtoendroute.h"

#include "tools/game2probe/endroute.h"
#include "tools/game2probe/hqroute.h"
#include "tools/game2probe/menuroute.h"

#include "base/core/cvglobals.h"
#include "base/core/cvscreen.h"
#include "base/sprites/cvsprite.h"
#include "campaign/mission/zvmissionstate.h"
#include "game2/zvbattle.h"
#include "game2/zvgame.h"
#include "game2/zvhangarpage.h"
#include "game2/zvhqpage.h"
#include "game2/zvmenuframe.h"
#include "game2/zvmenuscreen.h"
#include "game2/zvmissionend.h"
#include "game2/zvpilot.h"
#include "game2/zvpilotpage.h"
#include "game2/zvscene.h"
#include "game2/zvscreens.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "tools/sampledata/campaign.h"
#include "tools/sampledata/menupages2.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

namespace dmtools {

namespace {

using game2::ZVMenuScreen;

// Windows virtual-key codes for the arrows and Return; 0x31 is the digit key '1', whose code
// equals its character, which is why '4', '6' and '2' can be passed as plain chars.
constexpr int kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28, kVkReturn = 0x0D, kVkOne = 0x31;
// The frame's next button (the sample's 96 x 40 button at the bottom right).
constexpr int kNextX = 480 - 48, kNextY = 640 - 20;
// Multi-tap: a repeat comes within the page's tap time, a new letter after it.
constexpr int kTapPauseMs = static_cast<int>(game2::ZVPilotPage::kTapMs) + 100;

// Seconds of the flight as the results check read them; 0 until that check runs.
int gMissionTime = 0;
// Written by the pilot check and compared by the newpilot check after the new pilot is accepted.
int gPilotSlot = 0;  // the slot the pilot page opened on

// Each accessor yields null while no menu screen exists, so a When condition can poll it before
// the menu is up.
game2::ZVPilotPage* PilotPage() { return ProbeMenu() ? ProbeMenu()->PilotPage.get() : nullptr; }
game2::ZVHQPage* HQ() { return ProbeMenu() ? ProbeMenu()->pHQPage.get() : nullptr; }
game2::ZVHangarPage* Hangar() { return ProbeMenu() ? ProbeMenu()->pHangarPage.get() : nullptr; }
// Null unless the current screen is a ZVBattle.
game2::ZVBattle* Battle() { return dynamic_cast<game2::ZVBattle*>(CvCurrentScreen); }
game2::ZVPilot* Pilot() { return game2::ZvGame ? game2::ZvGame->ActivePilot() : nullptr; }

// The objects the first mission sends (its ships and its pick-up), all its waves together.
int FirstMissionObjects()
{
    int objects = 0;
    // Sums across every wave of the plan's first entry: waves of 3 and 2 objects give 5.
    for (const CampaignWave& wave : SampleCampaignPlan().front().waves) objects += static_cast<int>(wave.objects.size());
    return objects;
}

// The centre of a key of the on-screen keyboard (the sample layout).
ProbeStep KeyboardTap(char letter)
{
    // The search starts past the table's first character, so a found letter's index is its key
    // number counting from 1.
    const char* at = std::strchr(game2::ZVPilotPage::kKeys + 1, letter);
    const int key = at ? static_cast<int>(at - game2::ZVPilotPage::kKeys) : 0;
    // Keys 1 to 10 form the first row, 11 to 19 the second, 20 on the third. For example, key 12
    // is row 1, column 12 - 11 = 1, so it is tapped at kPilotKeyX + kPilotKeyRowDx + 1.5
    // kPilotKeyDx, kPilotKeyY + 1.5 kPilotKeyDy.
    const int row = key <= 10 ? 0 : key <= 19 ? 1 : 2;
    const int first = row == 0 ? 1 : row == 1 ? 11 : 20;
    return {ProbeDo::Tap, kPilotKeyX + row * kPilotKeyRowDx + (key - first) * kPilotKeyDx + kPilotKeyDx / 2,
            kPilotKeyY + row * kPilotKeyDy + kPilotKeyDy / 2};
}

// A piece's steps. A check is a call (a failed one is a finding); with a frame prefix
// a mark before it writes the frame, a plain mark, so that the printed route names it
// for a run in a window.
class Piece {
public:
    explicit Piece(std::string prefix) : Prefix(std::move(prefix)) {}
    Piece& operator<<(ProbeStep step)
    {
        Steps.push_back(std::move(step));
        return *this;
    }
    // Queues `times` separate presses of the same key; 0 or less queues none.
    Piece& Key(int vk, int times = 1)
    {
        for (int i = 0; i < times; ++i) Steps.push_back({ProbeDo::Key, vk});
        return *this;
    }
    // The mark is written only with a prefix, but the call is always queued, so an unprefixed
    // piece checks exactly as much.
    Piece& Check(const char* mark, std::function<bool()> check, const char* text)
    {
        if (!Prefix.empty()) Steps.push_back({ProbeDo::Mark, 0, 0, Prefix + mark});
        Steps.push_back(ProbeAct(ProbeDo::Call, text, std::move(check)));
        return *this;
    }
    // The builder methods return *this so calls chain; the finished list is copied out of Steps at
    // the end.
    std::vector<ProbeStep> Steps;

private:
    std::string Prefix;
};

// The HQ page rests with its mails typed out and the reading area unrolled.
bool HQSettled()
{
    const game2::ZVHQPage* hq = HQ();
    // Resting on the HQ page is not enough. Unless a mail is open, the selection bar must have
    // reached its target row, and the reveal must have unrolled at least the whole area height.
    return ProbeMenuResting(game2::ZV_PAGE_HQ) && hq &&
           (hq->Reading || hq->pSelectionBar->PosY == hq->SelectionTargetY) && hq->RevealHeight >= hq->hq_area_sy;
}

// The loading picture `index` made (its first tick past) and half faded in.
bool ShowsLoadingPicture(int index)
{
    const ZVMenuScreen* menu = ProbeMenu();
    // Sequence kind 1 is the one these checks expect. The timer still under the picture's tick
    // count means the sequence has not moved past it, and alpha 16 requires the fade-in to have
    // begun.
    return menu && menu->CurrentPage == game2::ZV_PAGE_SEQUENCE && menu->SequenceKind == 1 &&
           menu->SequenceIndex == index && menu->SequenceTimer < menu->SequenceTicks[index] && menu->pPicture &&
           menu->pPicture->Alpha >= 16;
}

}  // namespace

std::vector<ProbeStep> EndToEndTitle(const std::string& prefix)
{
    Piece p(prefix);
    // Until waits for the MENUSCREEN screen, then When waits for the picture; the Check repeats
    // the same test so the frame is marked while it holds.
    p << ProbeStep{ProbeDo::Until, 0, 0, "MENUSCREEN"}
      << ProbeAct(ProbeDo::When, "the first loading picture", [] { return ShowsLoadingPicture(0); });
    p.Check("loading1", [] { return ShowsLoadingPicture(0); }, "the first loading picture fading in");
    p << ProbeAct(ProbeDo::When, "the second loading picture", [] { return ShowsLoadingPicture(1); });
    // The second picture must also carry the version text.
    p.Check("loading2", [] { return ShowsLoadingPicture(1) && ProbeMenu()->pVersionText; },
            "the second loading picture with the version");
    p << ProbeMenuRestOn(game2::ZV_PAGE_MAIN, "the main page opened") << ProbeStep{ProbeDo::Wait, 700};
    p.Check("main",
            [] {
                const ZVMenuScreen* menu = ProbeMenu();
                // MainSelection 0 is Campaign, which EndToEndRoute relies on when it passes from 0
                // to EndToEndPilot; four pilots is the sample settings' count.
                return ProbeMenuResting(game2::ZV_PAGE_MAIN) && menu->MainSelection == 0 &&
                       game2::ZvGame->Settings.Pilots.size() == 4;
            },
            "the main page with Campaign selected, the sample's four pilots read");
    return p.Steps;
}

std::vector<ProbeStep> EndToEndPilot(const std::string& prefix, int from)
{
    // Profile is entry 2 of the main page.
    constexpr int kProfile = 2;
    Piece p(prefix);
    // Moves from `from` to Profile: from 0 presses Down twice, from 5 presses Up three times, from
    // 2 presses nothing.
    p.Key(from < kProfile ? kVkDown : kVkUp, from < kProfile ? kProfile - from : from - kProfile);
    p.Key(kVkReturn);
    p << ProbeMenuRestOn(game2::ZV_PAGE_PILOT, "the pilot page opened") << ProbeStep{ProbeDo::Wait, 800};
    p.Check("pilot",
            [] {
                // Records the slot the page opened on, which must be the active pilot's; the
                // newpilot check later requires the new pilot in this same slot.
                gPilotSlot = PilotPage()->Selected;
                return PilotPage()->Mode == 0 && gPilotSlot == game2::ZvGame->Settings.ActPilot;
            },
            "the pilot page: four pilots, the active one selected with its statistics");
    // '4' starts a new pilot in the selected slot.
    p.Key('4');
    // Mode 1 with an empty name is the keyboard ready for a fresh name.
    p << ProbeAct(ProbeDo::When, "the keyboard", [] { return PilotPage()->Mode == 1 && PilotPage()->Name.empty(); });
    // "A" on the keyboard, "N" by '6' twice, after the repeat time "N" again, then "A" by '2'.
    p << KeyboardTap('A');
    p.Key('6', 2) << ProbeStep{ProbeDo::Wait, kTapPauseMs};
    p.Key('6', 2) << ProbeStep{ProbeDo::Wait, kTapPauseMs};
    p.Key('2') << ProbeStep{ProbeDo::Wait, 200};
    // pNameText must exist as well, so the typed name is actually drawn.
    p.Check("keyboard",
            [] { return PilotPage()->Mode == 1 && PilotPage()->Name == kEndToEndPilot && PilotPage()->pNameText; },
            "the keyboard under the statistics, the name typed by tap and multi-tap");
    // The frame's next button accepts the name.
    p << ProbeStep{ProbeDo::Tap, kNextX, kNextY};
    // Mode 0 is the slot list, reached once the name is accepted.
    p << ProbeAct(ProbeDo::When, "the slot list again", [] { return PilotPage()->Mode == 0; });
    // Down selects the next slot's pilot, Up the new one again.
    p.Key(kVkDown).Key(kVkUp) << ProbeStep{ProbeDo::Wait, 300};
    p.Check("newpilot",
            [] {
                const game2::ZVPilot* pilot = Pilot();
                // A fresh pilot starts at campaign mission 0 with no played missions and no flight
                // time.
                return PilotPage()->Selected == gPilotSlot && game2::ZvGame->Settings.ActPilot == gPilotSlot &&
                       pilot && pilot->Name == kEndToEndPilot && pilot->CampaignMission == 0 &&
                       pilot->MissionsPlayed == 0 && pilot->FlightTime == 0;
            },
            "the new pilot in its slot, selected and active, its statistics zero");
    // Left leaves the pilot page for the main page, with Profile still selected.
    p.Key(kVkLeft);
    p << ProbeMenuRestOn(game2::ZV_PAGE_MAIN, "back on the main page");
    return p.Steps;
}

std::vector<ProbeStep> EndToEndHQAndHangar(const std::string& prefix)
{
    Piece p(prefix);
    // Two Ups move from Profile (entry 2) to Campaign (entry 0); Return opens it.
    p.Key(kVkUp, 2).Key(kVkReturn);
    p << ProbeMenuRestOn(game2::ZV_PAGE_HQ, "the HQ page opened") << ProbeStep{ProbeDo::Wait, 600}
      << ProbeAct(ProbeDo::When, "the mails typed out", HQSettled);
    p.Check("hq",
            [] {
                const game2::ZVHQPage* hq = HQ();
                return ProbeMenu()->Mode == game2::ZV_MODE_CAMPAIGN && hq->MailCount == kFirstMissionMails &&
                       !hq->Reading && Pilot()->Name == kEndToEndPilot;
            },
            "the first mission's mails listed for the new pilot");
    // Down moves the bar to the second mail; HQSettled holds again once the bar reaches its
    // target.
    p.Key(kVkDown) << ProbeAct(ProbeDo::When, "the bar on the second mail", HQSettled);
    p.Key(kVkReturn) << ProbeStep{ProbeDo::Wait, 300};
    p.Check("mail",
            [] {
                const game2::ZVHQPage* hq = HQ();
                // The read layer at kOpenAlpha together with the visible OK label marks the mail
                // as fully open.
                return hq->Reading && hq->pOkLabel->IsVisible() &&
                       hq->pReadLayer->LayerAlpha == game2::ZVHQPage::kOpenAlpha;
            },
            "the mail open: its header, face and text bright, OK shown");
    p.Key(kVkReturn) << ProbeAct(ProbeDo::When, "the mail closed", [] { return !HQ()->Reading; });
    // After the mail is closed, Right moves on to the hangar.
    p.Key(kVkRight);
    p << ProbeMenuRestOn(game2::ZV_PAGE_HANGAR, "the hangar page opened")
      << ProbeAct(ProbeDo::When, "the first ship shown", ProbeHangarShipShown) << ProbeStep{ProbeDo::Wait, 400};
    // The sample hangar offers four ships and opens on the first.
    p.Check("hangar", [] { return ProbeHangarShipShown() && Hangar()->CurrentShip == 0 && Hangar()->ShipCount == 4; },
            "the first ship turning with its statistics and bays");
    p.Key(kVkDown);
    p << ProbeAct(ProbeDo::When, "the second ship shown", [] { return ProbeHangarShipShown() && Hangar()->CurrentShip == 1; });
    p.Check("ship",
            [] {
                const ZVMissionState* state = game2::ZvGame->pMissionState;
                // ChosenShipName must follow the hangar to Ships[1], and the first two ship names
                // must differ so the choice is visible.
                return state && state->Ships.size() > 1 && game2::ZvGame->ChosenShipName == state->Ships[1] &&
                       state->Ships[1] != state->Ships[0];
            },
            "the second ship chosen, with its own statistics and bays");
    // Return launches; the route then waits for the Battle screen.
    p.Key(kVkReturn) << ProbeStep{ProbeDo::Until, 0, 0, "Battle"};
    return p.Steps;
}

std::vector<ProbeStep> EndToEndFlight(const std::string& prefix)
{
    Piece p(prefix);
    // One second into the flight, the battle must be running with its scene, player and HUD and no
    // menu.
    p << ProbeStep{ProbeDo::Wait, 1000};
    p.Check("battle",
            [] {
                const game2::ZVBattle* battle = Battle();
                const ZVMissionState* state = game2::ZvGame->pMissionState;
                return battle && battle->pScene && battle->pScene->pPlayer && battle->pHud && !battle->bMenuShown &&
                       battle->nMode == game2::ZV_MODE_CAMPAIGN && state && state->Ships.size() > 1 &&
                       game2::ZvGame->ChosenShipName == state->Ships[1];
            },
            "the campaign flight under way in the second ship: the view, cockpit, HUD and radar");
    // Polls until any results page name appears, however the flight ends; the check then tells a
    // win from a loss.
    p << ProbeAct(ProbeDo::When, "the flight ended on its results page", [] { return !ProbeResultsPage().empty(); })
      << ProbeStep{ProbeDo::Wait, 300};
    p.Check("results",
            [] {
                const game2::ZVBattle* battle = Battle();
                const game2::ZVPilot* pilot = Pilot();
                // Stored before the result is computed, so EndToEndMissionTime reports it even
                // when the check fails.
                gMissionTime = pilot ? pilot->MissionTime : 0;
                std::printf("results page %ls, status %d, mission time %d s\n", ProbeResultsPage().c_str(),
                            battle ? battle->nStatus : -1, gMissionTime);
                // The untouched ship's auto-fire may strike the scouts that cross its
                // nose: what it booked is printed and must be possible, no more kills than
                // hits or than the mission sends objects, and no more hits than bolts.
                const int objects = FirstMissionObjects();
                // For example, 20 bolts, 6 hits and 2 kills against 5 objects pass; 3 hits with 4
                // kills fail.
                const bool books = pilot && pilot->MissionLaserKills <= pilot->MissionLaserHits &&
                                   pilot->MissionLaserKills <= objects &&
                                   pilot->MissionLaserHits <= pilot->MissionLasersFired;
                if (pilot)
                    std::printf("booked: %d bolts, %d hits, %d kills (the mission sends %d objects)\n",
                                pilot->MissionLasersFired, pilot->MissionLaserHits, pilot->MissionLaserKills, objects);
                // The first mission's design is 1: GOOD2 is its won page.
                return books && battle->nStatus == 0 && ProbeResultsPage() == L"GOOD2" && battle->bMenuShown && pilot &&
                       pilot->MissionsPlayed == 1 && pilot->MissionsCompleted == 1 && pilot->CampaignMission == 1 &&
                       gMissionTime > 0 && pilot->FlightTime == gMissionTime;
            },
            "the time event ended the flight with status 0: the won page with the flight's figures");
    // *CONTINUE, the results page's first entry.
    p.Key(kVkReturn) << ProbeStep{ProbeDo::Until, 0, 0, "MENUSCREEN"};
    // After CONTINUE the menu screen comes back on the HQ page, and the same settle test as on the
    // first visit is used.
    p << ProbeMenuRestOn(game2::ZV_PAGE_HQ, "the HQ page after the flight") << ProbeStep{ProbeDo::Wait, 600}
      << ProbeAct(ProbeDo::When, "the next mission's mails typed out", HQSettled);
    p.Check("hqnext",
            [] {
                const game2::ZVHQPage* hq = HQ();
                // CampaignMission must still be 1, the value the won flight set.
                return hq->MailCount == kSecondMissionMails && Pilot()->CampaignMission == 1 && !hq->Reading;
            },
            "the HQ page with the second mission's mails");
    return p.Steps;
}

std::vector<ProbeStep> EndToEndBackToMain(const std::string& prefix)
{
    Piece p(prefix);
    // Left leaves the HQ page for the main page.
    p.Key(kVkLeft) << ProbeMenuRestOn(game2::ZV_PAGE_MAIN, "back on the main page") << ProbeStep{ProbeDo::Wait, 500};
    // Campaign selected again is where EndToEndQuit expects to start.
    p.Check("mainagain", [] { return ProbeMenuResting(game2::ZV_PAGE_MAIN) && ProbeMenu()->MainSelection == 0; },
            "the main page again, Campaign selected");
    return p.Steps;
}

std::vector<ProbeStep> EndToEndQuit(const std::string& prefix)
{
    Piece p(prefix);
    p.Key(kVkOne);
    p << ProbeAct(ProbeDo::When, "the exit picture", [] {
        const ZVMenuScreen* menu = ProbeMenu();
        // Sequence kind 2 is the exit sequence, told apart from the loading pictures' kind 1.
        return menu && menu->CurrentPage == game2::ZV_PAGE_SEQUENCE && menu->SequenceKind == 2 && menu->pPicture &&
               menu->pPicture->Alpha >= 16;
    });
    // The mark comes after the When, so the frame shows the exit picture already fading in.
    p.Check("exit", [] { return ProbeMenu()->SequenceKind == 2; }, "the exit picture");
    return p.Steps;
}

std::vector<ProbeStep> EndToEndRoute()
{
    const std::string prefix = "e2e_";
    std::vector<ProbeStep> route;
    // Each piece is copied out of the initializer list, whose elements are const, so its steps can
    // then be moved into the route. The list order is the play order.
    for (std::vector<ProbeStep> piece : {EndToEndTitle(prefix), EndToEndPilot(prefix, 0), EndToEndHQAndHangar(prefix),
                                         EndToEndFlight(prefix), EndToEndBackToMain(prefix), EndToEndQuit(prefix)})
        for (ProbeStep& step : piece) route.push_back(std::move(step));
    return route;
}

// Listed in the order the pieces call Check, fifteen in all, so each frame matches its mark.
const char* const kEndToEndMarks[] = {"loading1", "loading2", "main",   "pilot",   "keyboard",
                                      "newpilot", "hq",       "mail",   "hangar",  "ship",
                                      "battle",   "results",  "hqnext", "mainagain", "exit"};
// Derived from the array's size, so it follows any edit of the list.
const int kEndToEndMarkCount = static_cast<int>(sizeof kEndToEndMarks / sizeof kEndToEndMarks[0]);

// 0 until the results check has run.
int EndToEndMissionTime() { return gMissionTime; }

}  // namespace dmtools
