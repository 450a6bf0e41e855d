/*
 * Builds the pages route by appending steps to one vector. The route visits the pilot page, where
 * one new pilot is typed and one is left unnamed, then the settings page's music slider and the
 * controls page's Fire binding. It continues through the help topics, the credits, and the free
 * game and replay pages with a trip to the hangar, and ends at the exit picture. Keys and Open add
 * key presses, and each visit returns to the main page with a rest step. Each Open's `from` equals
 * the previous call's `entry`, because the route counts on the main page keeping its last
 * selection.
 */
#include "tools/game2probe/pagesroute.h"

#include "tools/game2probe/hqroute.h"
#include "tools/game2probe/menuroute.h"

#include "base/sound/cvsound.h"
#include "base/sprites/cvsprite.h"
#include "game2/zvbattle.h"
#include "game2/zvcontrolspage.h"
#include "game2/zvgame.h"
#include "game2/zvhelppage.h"
#include "game2/zvmenuframe.h"
#include "game2/zvmenuscreen.h"
#include "game2/zvpilotpage.h"
#include "game2/zvreplaypage.h"
#include "game2/zvsettingspage.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/ui/uimenu.h"
#include "modules/ui/uipage.h"

namespace dmtools {

namespace {

using game2::ZVMenuScreen;

// Windows virtual-key codes. Digit and letter keys equal their ASCII codes, which is why the
// digits below can be given as characters and R is 0x52.
constexpr int kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28, kVkReturn = 0x0D, kVkOne = 0x31, kVkFour = 0x34,
              kVkR = 0x52;
// The next button of the open frame (the sample's 96 x 40 button at the bottom right).
constexpr int kNextX = 480 - 48, kNextY = 640 - 20;

void Keys(std::vector<ProbeStep>& route, int vk, int times)
{
    // Appends `vk` as many times as asked; zero or a negative count adds nothing.
    for (int i = 0; i < times; ++i) route.push_back({ProbeDo::Key, vk});
}

// From the main page to the page of main entry `entry` (the selection starts at `from`).
void Open(std::vector<ProbeStep>& route, int from, int entry, int page, const char* what)
{
    // Picks Down or Up by direction and presses it once per entry of distance. From 5 to 1 it
    // presses Up four times; equal entries add no moves, only Return.
    Keys(route, entry > from ? kVkDown : kVkUp, entry > from ? entry - from : from - entry);
    route.push_back({ProbeDo::Key, kVkReturn});
    route.push_back(ProbeMenuRestOn(page, what));
}

const game2::ZVReplayPage& Replay() { return *ProbeMenu()->ReplayPage; }

// The title music plays (loaded and started) at its song volume.
bool TitleMusicPlays()
{
    // A null sound or a missing music name fails the test; the module must be loaded and the song
    // volume exactly 256.
    const CVSOUND* sound = game2::ZvGame->pSound;
    const wchar_t* name = sound ? sound->GetMusicName() : nullptr;
    return sound && sound->GetModule() && name && std::wstring(name) == L"music/d2title.xm" &&
           sound->GetSongVolume() == 256;
}

}  // namespace

std::vector<ProbeStep> PagesRoute()
{
    std::vector<ProbeStep> route = {
        {ProbeDo::Until, 0, 0, "MENUSCREEN"},
        ProbeMenuRestOn(game2::ZV_PAGE_MAIN, "the main page opened"),
    };
    // Profile.
    Open(route, 0, 2, game2::ZV_PAGE_PILOT, "the pilot page opened");
    route.push_back({ProbeDo::Wait, 800});
    route.push_back(ProbeCheck("pages_pilot",
                               [] { return ProbeMenu()->PilotPage->pValueLayer->Sprites.Count() == 8; },
                               "the four pilots and the statistics of the first"));
    // '4' opens the name entry, seen by the check below as Mode 1, and the four keys after it type
    // the name.
    route.push_back({ProbeDo::Key, kVkFour});
    route.push_back({ProbeDo::Key, '6'});
    route.push_back({ProbeDo::Key, '2'});
    route.push_back({ProbeDo::Key, '9'});
    route.push_back({ProbeDo::Key, '9'});
    route.push_back({ProbeDo::Wait, 200});
    route.push_back(ProbeCheck("pages_entry",
                               [] { return ProbeMenu()->PilotPage->Mode == 1 && ProbeMenu()->PilotPage->Name == "MAX"; },
                               "the keyboard, MAX typed by multi-tap"));
    // '4' again accepts the name; Mode goes back to 0 and the active pilot carries the name.
    route.push_back({ProbeDo::Key, kVkFour});
    route.push_back({ProbeDo::Wait, 300});
    route.push_back(ProbeCheck("pages_newpilot",
                               [] {
                                   const game2::ZVPilot* pilot = game2::ZvGame->ActivePilot();
                                   return ProbeMenu()->PilotPage->Mode == 0 && pilot && pilot->Name == "MAX";
                               },
                               "the new pilot MAX in the first slot, its statistics zero"));
    // The second slot, a new pilot accepted without a name: it is named after its slot.
    route.push_back({ProbeDo::Key, kVkDown});
    // Pressing '4' twice with no name typed opens the entry and accepts it at once.
    route.push_back({ProbeDo::Key, kVkFour});
    route.push_back({ProbeDo::Key, kVkFour});
    route.push_back({ProbeDo::Wait, 300});
    route.push_back(ProbeAct(ProbeDo::Call, "PLAYER2 in the second slot, the active pilot", [] {
        const game2::ZVPilotPage& page = *ProbeMenu()->PilotPage;
        const game2::ZVPilot* pilot = game2::ZvGame->ActivePilot();
        // Settings.Pilots must have four slots, the second must be the active pilot, and that
        // slot's name typewriter must show the same name.
        return page.Mode == 0 && page.Selected == 1 && pilot && pilot->Name == "PLAYER2" &&
               game2::ZvGame->Settings.Pilots.size() == 4 && game2::ZvGame->Settings.Pilots[1].get() == pilot &&
               page.HasNameTypewriter[1] && page.NameTypewriters[1].Text == L"PLAYER2";
    }));
    route.push_back({ProbeDo::Key, kVkLeft});
    route.push_back(ProbeMenuRestOn(game2::ZV_PAGE_MAIN, "back on the main page"));
    // Settings and controls.
    Open(route, 2, 3, game2::ZV_PAGE_SETTINGS, "the settings page opened");
    // Return on the music slider: 2 to 3, 4 and round to 0, the music stopped; once
    // more to 1, the title music starts again.
    Keys(route, kVkReturn, 3);
    route.push_back({ProbeDo::Wait, 100});
    route.push_back(ProbeAct(ProbeDo::Call, "the music slider at 0, the music stopped", [] {
        const CVSOUND* sound = game2::ZvGame->pSound;
        // Row 0's Phase follows MusicVolume; at volume 0 no module is loaded.
        return game2::ZvGame->Settings.MusicVolume == 0 && ProbeMenu()->SettingsPage->Rows[0]->Phase == 0 && sound &&
               !sound->GetModule();
    }));
    route.push_back({ProbeDo::Key, kVkReturn});
    route.push_back({ProbeDo::Wait, 100});
    route.push_back(ProbeAct(ProbeDo::Call, "the music slider at 1, the title music playing", [] {
        return game2::ZvGame->Settings.MusicVolume == 1 && ProbeMenu()->SettingsPage->Rows[0]->Phase == 1 &&
               TitleMusicPlays();
    }));
    // Down moves the settings selection to row 1, which the check expects.
    route.push_back({ProbeDo::Key, kVkDown});
    route.push_back({ProbeDo::Wait, 800});
    route.push_back(ProbeCheck("pages_settings", [] { return ProbeMenu()->SettingsPage->Selected == 1; },
                               "sliders and check boxes, Sound Volume selected"));
    // The Next button is tapped at its centre rather than keyed, to move from settings to
    // controls.
    route.push_back({ProbeDo::Tap, kNextX, kNextY});
    route.push_back(ProbeMenuRestOn(game2::ZV_PAGE_CONTROLS, "the controls page opened"));
    // Seven Downs put the selection on row 7, which Return arms. The step waits for Armed to be 7
    // and the bar to reach its target Y before R is pressed.
    Keys(route, kVkDown, 7);
    route.push_back({ProbeDo::Key, kVkReturn});
    route.push_back(ProbeAct(ProbeDo::When, "Fire armed, the bar on its row", [] {
        const game2::ZVControlsPage& page = *ProbeMenu()->ControlsPage;
        return page.Armed == 7 && page.pBar->PosY == page.TargetY;
    }));
    route.push_back({ProbeDo::Key, kVkR});  // down binds, up disarms
    route.push_back({ProbeDo::Wait, 100});
    route.push_back(ProbeCheck("pages_controls",
                               [] {
                                   const game2::ZVControlTables& tables = game2::ZvGame->Settings.Controls;
                                   // The binding is read from KeyTable[8] and the lit picture from
                                   // KeyPictures[9]; 82 in the description is kVkR in decimal.
                                   return tables.KeyTable[8].VirtualKey == kVkR &&
                                          ProbeMenu()->ControlsPage->KeyPictures[9]->Phase == 1;
                               },
                               "Fire bound to R: Key: 82, the R picture lit"));
    route.push_back({ProbeDo::Key, kVkFour});
    route.push_back({ProbeDo::Key, kVkLeft});
    // Each Left is followed by a rest step, so the next key reaches a page that has finished
    // opening.
    route.push_back(ProbeMenuRestOn(game2::ZV_PAGE_SETTINGS, "back on the settings page"));
    route.push_back({ProbeDo::Key, kVkLeft});
    route.push_back(ProbeMenuRestOn(game2::ZV_PAGE_MAIN, "back on the main page"));
    // Help.
    Open(route, 3, 4, game2::ZV_PAGE_HELP, "the help page opened");
    route.push_back({ProbeDo::Wait, 1500});
    route.push_back(ProbeCheck("pages_help",
                               [] { return ProbeMenu()->HelpPage->pHelpLayer->SizeY == 640 && ProbeMenu()->HelpShowsFirstPage(); },
                               "the help set's first page unrolled"));
    route.push_back({ProbeDo::Key, kVkReturn});
    route.push_back({ProbeDo::Wait, 1500});
    route.push_back(ProbeCheck("pages_helpkeys", [] { return !ProbeMenu()->HelpShowsFirstPage(); },
                               "its first topic: three pictures and BACK"));
    route.push_back({ProbeDo::Key, kVkLeft});
    // Waits for the first page again before Down, so the key does not land on the topic page still
    // closing.
    route.push_back(ProbeAct(ProbeDo::When, "back on the set's first page", [] { return ProbeMenu()->HelpShowsFirstPage() != 0; }));
    // Down lights MISSIONS; Right opens it.
    route.push_back({ProbeDo::Key, kVkDown});
    route.push_back({ProbeDo::Key, kVkRight});
    route.push_back({ProbeDo::Wait, 1500});
    route.push_back(ProbeCheck("pages_helpmissions", [] { return !ProbeMenu()->HelpShowsFirstPage(); },
                               "its second topic: two pictures of lines and BACK"));
    route.push_back({ProbeDo::Key, kVkLeft});
    route.push_back(ProbeAct(ProbeDo::When, "back on the set's first page", [] { return ProbeMenu()->HelpShowsFirstPage() != 0; }));
    route.push_back({ProbeDo::Key, kVkLeft});
    route.push_back(ProbeMenuRestOn(game2::ZV_PAGE_MAIN, "back on the main page"));
    // Credits.
    Open(route, 4, 5, game2::ZV_PAGE_CREDITS, "the credits page opened");
    route.push_back({ProbeDo::Wait, 1000});
    // Only the current page is tested, after a one-second wait.
    route.push_back(ProbeCheck("pages_credits", [] { return ProbeMenu()->CurrentPage == game2::ZV_PAGE_CREDITS; },
                               "the credits and V1.0 faded in"));
    route.push_back({ProbeDo::Key, kVkLeft});
    route.push_back(ProbeMenuRestOn(game2::ZV_PAGE_MAIN, "back on the main page"));
    // Free game and replay.
    Open(route, 5, 1, game2::ZV_PAGE_FREEGAME, "the free game page opened");
    route.push_back({ProbeDo::Wait, 1200});
    route.push_back(ProbeCheck("pages_freegame", [] { return ProbeMenuResting(game2::ZV_PAGE_FREEGAME); },
                               "Replay and Survival, Replay's description typed"));
    route.push_back(ProbeAct(ProbeDo::Call, "the pilot has reached mission 9", [] {
        // CampaignMission is set directly on the active pilot; the replay page opened next is then
        // expected to hold ten title sprites.
        game2::ZvGame->ActivePilot()->CampaignMission = 9;
        return true;
    }));
    route.push_back({ProbeDo::Key, kVkReturn});
    route.push_back(ProbeMenuRestOn(game2::ZV_PAGE_REPLAY, "the replay page opened"));
    route.push_back(ProbeCheck("pages_replay",
                               [] { return Replay().pListLayer->Sprites.Count() == 10 && Replay().pDownArrow->Phase == 1; },
                               "ten titles, five shown, the down arrow lit"));
    // Six Downs, each waited out until the bar and list stop, take ReplayMission from 0 to 6. With
    // five titles shown, the check expects ListTop 2, leaving rows 2 to 6 visible.
    for (int i = 0; i < 6; ++i) {
        route.push_back({ProbeDo::Key, kVkDown});
        route.push_back(ProbeAct(ProbeDo::When, "the bar and the list rest",
                                 [] { return !Replay().BarMoving && !Replay().Scrolling; }));
    }
    route.push_back(ProbeCheck("pages_replayscrolled",
                               [] { return ProbeMenu()->ReplayMission == 6 && Replay().ListTop == 2; },
                               "mission 7 chosen, the list scrolled by two"));
    // On to the hangar with mission 7 and '1' back: the replay page again, mission 7 still chosen.
    route.push_back({ProbeDo::Key, kVkRight});
    route.push_back(ProbeMenuRestOn(game2::ZV_PAGE_HANGAR, "the hangar page opened"));
    // ProbeHangarShipShown is passed as the predicate itself, with no wrapping lambda.
    route.push_back(ProbeAct(ProbeDo::When, "the hangar's first ship shown", ProbeHangarShipShown));
    route.push_back({ProbeDo::Key, kVkOne});
    route.push_back(ProbeMenuRestOn(game2::ZV_PAGE_REPLAY, "back on the replay page"));
    route.push_back(ProbeAct(ProbeDo::Call, "replay mode, mission 7 still chosen", [] {
        // Both the menu's ReplayMission and the page's ReplayLastMission must still hold 6 after
        // the hangar trip.
        return ProbeMenu()->Mode == game2::ZV_MODE_REPLAY && ProbeMenu()->ReplayMission == 6 &&
               Replay().ReplayLastMission == 6;
    }));
    route.push_back({ProbeDo::Key, kVkLeft});
    route.push_back(ProbeMenuRestOn(game2::ZV_PAGE_FREEGAME, "back on the free game page"));
    route.push_back({ProbeDo::Key, kVkLeft});
    route.push_back(ProbeMenuRestOn(game2::ZV_PAGE_MAIN, "back on the main page"));
    // '1' on the main page leads to the exit picture, which ends the route.
    route.push_back({ProbeDo::Key, kVkOne});
    route.push_back(ProbeAct(ProbeDo::When, "the exit picture", [] {
        const ZVMenuScreen* menu = ProbeMenu();
        return menu && menu->CurrentPage == game2::ZV_PAGE_SEQUENCE && menu->SequenceKind == 2;
    }));
    return route;
}

}  // namespace dmtools
