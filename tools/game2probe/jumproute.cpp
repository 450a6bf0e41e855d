/*
 * Builds the jump route from the sample campaign's plan. The pilot is moved to the first mission
 * whose plan has a jump frame, and the menu launches it. The flight steps then compare the live
 * battle scene with that plan's waves, jump frame and far-side time limit. Accessors reach the
 * battle, scene and player through the current screen and yield null once the battle screen is not
 * current. Waits during the flight refill the player's hull and shield, and they also end when the
 * flight is over, so a stalled condition or a loss cannot hang the route. A shared JumpRecord
 * carries the arrival frame from the tunnel exit to the later waits and to the results check.
 */
#include "tools/game2probe/jumproute.h"

#include "base/core/cvglobals.h"
#include "base/core/cvscreen.h"
#include "game2/zvbattle.h"
#include "game2/zvbattleapi.h"
#include "game2/zvgame.h"
#include "game2/zvmenuframe.h"
#include "game2/zvmenuscreen.h"
#include "game2/zvpilot.h"
#include "game2/zvscene.h"
#include "game2/zvscreens.h"
#include "objects/zvplayer.h"
#include "tools/game2probe/endroute.h"
#include "tools/game2probe/hqroute.h"
#include "tools/sampledata/campaign.h"

#include <cstdio>
#include <memory>
#include <string>

namespace dmtools {

namespace {

// Windows virtual-key codes for Right and Return.
constexpr int kVkRight = 0x27, kVkReturn = 0x0D;

// The first jump mission of the sample campaign; the pack's mission N flies the
// campaign's mission N.
size_t JumpMission()
{
    // Returns the index of the first plan entry with a positive jumpAt, or plan.size() when none
    // has one. Plan() reads through at(), which throws for that index.
    const std::vector<CampaignMissionPlan>& plan = SampleCampaignPlan();
    for (size_t i = 0; i < plan.size(); ++i)
        if (plan[i].jumpAt > 0) return i;
    return plan.size();
}

const CampaignMissionPlan& Plan() { return SampleCampaignPlan().at(JumpMission()); }

game2::ZVBattle* Battle()
{
    // Non-null only while the battle screen is the current screen, so every scene and player read
    // below stops once the game leaves it.
    return CvCurrentScreen && CvCurrentScreen == game2::ZvBattleScreen ? game2::ZvBattleScreen : nullptr;
}
game2::ZVScene* Scene() { return Battle() ? Battle()->pScene : nullptr; }
::ZVPlayer* Player() { return Scene() ? Scene()->pPlayer : nullptr; }

bool Resting(int page)
{
    const game2::ZVMenuScreen* menu = game2::ZvGame ? game2::ZvGame->pMenuScreen : nullptr;
    // Uses the same resting test as the HQ route: current and requested page equal, frame idle and
    // open.
    return menu && menu->CurrentPage == page && static_cast<int>(menu->RequestedPage) == page && menu->pFrame &&
           menu->pFrame->State == game2::ZVMenuFrame::kIdle && menu->pFrame->Open;
}

ProbeStep RestOn(int page, const char* what) { return ProbeAct(ProbeDo::When, what, [page] { return Resting(page); }); }

// The flight is over: its results page shows, or the battle screen is gone.
bool Over() { return !ProbeResultsPage().empty() || !Scene(); }

// Waits, the ship kept whole, until the condition holds or the flight is over (a
// check after it tells which).
ProbeStep FlyUntil(const char* what, std::function<bool()> condition)
{
    return ProbeAct(ProbeDo::When, what, [condition] {
        if (::ZVPlayer* player = Player(); player && !Over()) {
            // Hull and shield are refilled on every poll while the flight runs, so damage does not
            // end it before the time limit.
            player->Hull = player->MaxHull;
            player->Shield = player->MaxShield;
        }
        // Over is tested first, so the condition, which may read Scene() without a null check,
        // runs only while the scene exists.
        return Over() || condition();
    });
}

bool HasObject(const std::string& name) { return Scene() && Scene()->FindObject(name.c_str()); }

// Every object of the wave stands in the scene.
bool WaveStands(const CampaignWave& wave)
{
    for (const CampaignObject& o : wave.objects)
        if (!HasObject(o.name)) {
            std::printf("not in the scene: %s\n", o.name.c_str());
            return false;
        }
    return true;
}

int ObjectCount()
{
    int count = 0;
    // Counts every object in the scene's pObjects list, the player included; with no scene the
    // count is zero.
    for (const G3DObject* o = Scene() ? Scene()->pObjects : nullptr; o; o = o->pNext)
        ++count;
    return count;
}

// The frame of the arrival on the far side, kept between the steps.
struct JumpRecord {
    // Stays -1 until the tunnel exit is seen; the results check requires a positive value.
    int64_t arrival = -1;
};

}  // namespace

std::vector<ProbeStep> JumpRoute()
{
    auto record = std::make_shared<JumpRecord>();
    return {
        {ProbeDo::Until, 0, 0, "MENUSCREEN"},
        RestOn(game2::ZV_PAGE_MAIN, "the main page opened"),
        ProbeAct(ProbeDo::Call, "the pilot set to the first jump mission", [] {
            game2::ZVPilot* pilot = game2::ZvGame->ActivePilot();
            // The mission index must not exceed the campaign's last mission. It is stored
            // zero-based and printed one-based.
            if (!pilot || JumpMission() > static_cast<size_t>(game2::ZV_CAMPAIGN_LAST)) return false;
            pilot->CampaignMission = static_cast<int>(JumpMission());
            std::printf("the jump mission: %zu (%s)\n", JumpMission() + 1, Plan().title.c_str());
            return true;
        }),
        {ProbeDo::Key, kVkReturn},
        RestOn(game2::ZV_PAGE_HQ, "the HQ page opened"),
        {ProbeDo::Key, kVkRight},
        RestOn(game2::ZV_PAGE_HANGAR, "the hangar page opened"),
        ProbeAct(ProbeDo::When, "the first ship shown", ProbeHangarShipShown),
        {ProbeDo::Key, kVkReturn},
        {ProbeDo::Until, 0, 0, "Battle"},
        FlyUntil("the flight under way", [] { return Scene() && Scene()->FrameCount > 10; }),
        ProbeAct(ProbeDo::Call, "the drive shut before its time, the near side's wave there", [] {
            const game2::ZVScene* scene = Scene();
            // Before the plan's jumpAt frame, the hyperjump is disabled, the player's JumpFlag is
            // -1, and every object of the first near-side wave stands.
            return scene && Player() && scene->FrameCount < Plan().jumpAt && scene->bHyperJumpEnabled == 0 &&
                   Player()->JumpFlag == -1 && WaveStands(Plan().waves[0]);
        }),
        FlyUntil("the drive's time", [] { return Scene()->FrameCount > Plan().jumpAt + 2; }),
        ProbeCheck("jump_ready",
                   [] {
                       const game2::ZVScene* scene = Scene();
                       return scene && Player() && scene->bHyperJumpEnabled != 0 && Player()->JumpFlag == 0 &&
                              scene->HyperState == ZVHYPER_NONE;
                   },
                   "the drive open: the jump gate and the jump flag, no jump yet"),
        ProbeAct(ProbeDo::Call, "the JUMP button tapped", [] {
            game2::ZVBattle* battle = Battle();
            if (!battle) return false;
            for (const game2::ZVTouchRow& row : battle->TouchRows)
                if (row.Id == game2::ZVTOUCH_JUMP) {
                    // Tapping the centre of the JUMP touch row goes straight to the battle's
                    // OnStylus handler, down then up; no JUMP row means failure.
                    const int x = (row.Left + row.Right) / 2, y = (row.Top + row.Bottom) / 2;
                    battle->OnStylus(CV_STYLUS_DOWN, x, y, 0);
                    battle->OnStylus(CV_STYLUS_UP, x, y, 0);
                    return true;
                }
            return false;
        }),
        ProbeAct(ProbeDo::Call, "the drive charging at the tap", [] {
            // Checked in the step right after the tap: the scene must be charging and the player's
            // HyperRunning must be 1.
            return Scene() && Scene()->HyperState == ZVHYPER_CHARGING && Player() && Player()->HyperRunning == 1;
        }),
        FlyUntil("in the tunnel", [] { return Scene()->HyperState == ZVHYPER_TUNNEL; }),
        ProbeCheck("jump_tunnel",
                   [] { return Scene() && Scene()->HyperState == ZVHYPER_TUNNEL && ObjectCount() == 1; },
                   "in the tunnel: the near side gone, the ship alone"),
        FlyUntil("out of the tunnel", [record] {
            const game2::ZVScene* scene = Scene();
            if (scene->HyperState != ZVHYPER_LEAVING) return false;
            // The first poll that sees LEAVING stamps the arrival frame, and later waves are timed
            // from it.
            record->arrival = scene->FrameCount;
            return true;
        }),
        ProbeCheck("jump_far",
                   [] {
                       const int farWave = static_cast<int>(Plan().farSide[0].objects.size());
                       // Only the player and the far side's first wave may stand: with three
                       // objects in that wave, the count must be 4.
                       return Scene() && WaveStands(Plan().farSide[0]) && ObjectCount() == 1 + farWave;
                   },
                   "arrived: the far side's first wave, nothing of the near side"),
        FlyUntil("the far side's later wave", [record] {
            // A later wave's frame counts from the arrival. With an arrival at 900 and a wave
            // frame of 300, the wait ends once FrameCount passes 1201. A plan with only one far
            // wave skips this wait.
            return Plan().farSide.size() < 2 || Scene()->FrameCount > record->arrival + Plan().farSide[1].frame + 1;
        }),
        ProbeAct(ProbeDo::Call, "the far side's later wave came",
                 [] { return Plan().farSide.size() < 2 || (!Over() && WaveStands(Plan().farSide[1])); }),
        FlyUntil("the flight ended", [] { return false; }),
        {ProbeDo::Wait, 200},
        ProbeCheck("jump_results",
                   [record] {
                       const std::wstring page = ProbeResultsPage();
                       // Reads ZvBattleScreen directly, because Battle() yields null once that
                       // screen is not current.
                       const game2::ZVBattle* battle = game2::ZvBattleScreen;
                       const int64_t flown =
                           battle && battle->pScene ? battle->pScene->FrameCount - record->arrival : -1;
                       std::printf("the far side flown %lld frames of its %d, results page %ls\n",
                                   static_cast<long long>(flown), Plan().jumpLimit, page.c_str());
                       // rfind at position 0 tests that the page starts with GOOD. The far side
                       // must have lasted within two frames of jumpLimit, so a limit of 1800
                       // accepts 1798 to 1802 frames.
                       return record->arrival > 0 && page.rfind(L"GOOD", 0) == 0 && flown >= Plan().jumpLimit - 2 &&
                              flown <= Plan().jumpLimit + 2;
                   },
                   "the far side's time limit ended the flight: the won results page"),
    };
}

}  // namespace dmtools
