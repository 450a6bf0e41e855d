// The menu screen's page machine: the frame's button phases and the leave and enter
// of every move, a move that waits for the opening frame, the launch, the first page
// after a flight, the activation, the input dispatch, the mission state and pack it
// prepares, and the page-change sound and hit tests.
#include "base/libc/cvrandom.h"
#include "campaign/mission/zvmissionstate.h"
#include "game2/zvhangarpage.h"
#include "game2/zvcontrolspage.h"
#include "game2/zvfreegamepage.h"
#include "game2/zvhelppage.h"
#include "game2/zvmissionpack.h"
#include "game2/zvscriptapi.h"
#include "modules/ui/uimenu.h"
#include "plugins/script/api/zvapiargs.h"
#include "tests/game2/menuscreentest.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace game2;
using Strings = std::vector<std::string>;

// Adds nothing to the base fixture; At, Open, Settle, Leave, Calls, Key, TapExit and TapNext used
// below all come from it.
class MenuMachineTest : public g2test::MenuScreenTest {};

// Each case starts on page from, requests page to, and checks the frame's pending button phases
// and, once the page has changed, the ordered page calls recorded for the move.
TEST_F(MenuMachineTest, EveryMoveClosesWithItsPhasesThenLeavesEntersAndOpens)
{
    WriteSampleSet();
    struct Case {
        int from, to, exitPhase, nextPhase;
        Strings calls;
    };
    // A phase of -1 means that button keeps whatever picture it showed before the close, which the
    // checks after the page change rely on. The main page records no Enter or Leave of its own, so
    // moves to or from it list only the other page's call.
    const Case cases[] = {
        {1, 2, 1, 1, {"HQ.Enter"}},
        {1, 3, 1, -1, {"FreeGame.Enter"}},
        {1, 4, 1, 3, {"Settings.Enter"}},
        {1, 5, 1, 3, {"Help.Enter"}},
        {1, 6, 1, 3, {"Credits.Enter"}},
        {1, 8, 1, 6, {"Pilot.Enter"}},
        {2, 1, 0, 0, {"HQ.Leave"}},
        {2, 7, -1, 2, {"HQ.Leave", "Hangar.Enter"}},
        {3, 1, 0, 0, {"FreeGame.Leave"}},
        {3, 11, -1, 1, {"FreeGame.Leave", "Replay.Enter"}},
        {3, 7, 1, -1, {"FreeGame.Leave", "Hangar.Enter"}},
        {4, 1, 0, 0, {"Settings.Leave"}},
        {4, 15, 1, 5, {"Settings.Leave", "Controls.Enter"}},
        {15, 4, 1, 3, {"Controls.Leave", "Settings.Enter"}},
        {5, 1, 0, 0, {"Help.Leave"}},
        {6, 1, 0, 0, {"Credits.Leave"}},
        {8, 1, 0, 0, {"Pilot.Leave"}},
        {7, 2, 1, 1, {"Hangar.Leave", "HQ.Enter"}},
        {7, 11, 1, 1, {"Hangar.Leave", "Replay.Enter"}},
        {7, 3, 1, -1, {"Hangar.Leave", "FreeGame.Enter"}},
        {11, 3, -1, 0, {"Replay.Leave", "FreeGame.Enter"}},
        {11, 7, -1, 2, {"Replay.Leave", "Hangar.Enter"}},
        {2, 5, 1, 3, {}},    // not in the table: only the page id changes
        {4, 42, 1, -1, {}},  // an unknown id likewise
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        // At puts the menu on the source page; writing RequestedPage and ticking once is enough
        // for the machine to start the frame's close with the move's phases.
        At(c.from);
        menu->RequestedPage = static_cast<uint32_t>(c.to);
        menu->Tick();
        ASSERT_EQ(menu->pFrame->State, ZVMenuFrame::kClosing);
        EXPECT_EQ(menu->pFrame->ExitPhase, c.exitPhase);
        EXPECT_EQ(menu->pFrame->NextPhase, c.nextPhase);
        // Taken before the close applies anything, so a -1 case can be checked against the picture
        // the button already had.
        const int exitBefore = menu->pFrame->pExitButton->Phase;
        const int nextBefore = menu->pFrame->pNextButton->Phase;
        // The phases reach the buttons once the bar is down, before the pages change.
        while (menu->CurrentPage == c.from) menu->Tick();
        EXPECT_EQ(menu->pFrame->pExitButton->Phase, c.exitPhase == -1 ? exitBefore : c.exitPhase);
        EXPECT_EQ(menu->pFrame->pNextButton->Phase, c.nextPhase == -1 ? nextBefore : c.nextPhase);
        EXPECT_EQ(menu->pFrame->State, ZVMenuFrame::kOpening);
        // The pending phases are consumed once applied, and the frame is already opening onto the
        // new page.
        EXPECT_EQ(menu->pFrame->ExitPhase, -1);
        EXPECT_EQ(menu->pFrame->NextPhase, -1);
        EXPECT_EQ(menu->CurrentPage, c.to);
        EXPECT_EQ(Calls(), c.calls);
        // The main page's layer sits in the window only while the main page is current.
        EXPECT_EQ(InWindow(menu->pMainLayer), c.to == ZV_PAGE_MAIN);
        // Settle lets the frame finish opening; Leave returns the fixture to a fresh menu for the
        // next case.
        Settle();
        EXPECT_TRUE(menu->pFrame->Open);
        Leave();
    }
}

TEST_F(MenuMachineTest, AMoveRequestedWhileTheFrameOpensWaitsForIdle)
{
    // Parameter 1 opens the main page at once with the frame still opening; the calls are cleared
    // so only calls caused by the move count.
    Open(1);
    menu->PageCalls.clear();
    ASSERT_EQ(menu->pFrame->State, ZVMenuFrame::kOpening);
    menu->RequestedPage = ZV_PAGE_HQ;
    int ticks = 0;
    // While the frame opens the request is held: the page stays main, and 500 ticks bound the
    // wait.
    while (menu->pFrame->State == ZVMenuFrame::kOpening) {
        EXPECT_EQ(menu->CurrentPage, ZV_PAGE_MAIN);
        menu->Tick();
        ASSERT_LT(++ticks, 500);
    }
    // Nothing was entered or left while the request waited.
    EXPECT_TRUE(Calls().empty());
    // The tick that finds the frame idle and open starts the close.
    if (menu->pFrame->State == ZVMenuFrame::kIdle) menu->Tick();
    EXPECT_EQ(menu->pFrame->State, ZVMenuFrame::kClosing);
    Settle();
    EXPECT_EQ(menu->CurrentPage, ZV_PAGE_HQ);
    EXPECT_EQ(Calls(), Strings{"HQ.Enter"});
}

// A mission state holding a missile whose launcher a flight emptied and a laser.
ZVMissionState* FlownState()
{
    // Returned as a raw pointer and assigned straight to game->pMissionState by the launch test.
    auto* state = new ZVMissionState(ZVMissionPolicy{});
    auto missile = std::make_unique<ZVWeaponInfo>();
    missile->Kind = ZVWEAPON_MISSILE;
    std::snprintf(missile->Name, sizeof missile->Name, "seeker");
    // After the launch the test expects this missile at 4 ammo and 4 capacity, equal to its
    // AmmoCost here, and the laser below at 0 and 0.
    missile->AmmoCost = 4;
    missile->Ammo = 1;
    missile->Capacity = 9;
    auto laser = std::make_unique<ZVWeaponInfo>();
    laser->Kind = ZVWEAPON_LASER;
    std::snprintf(laser->Name, sizeof laser->Name, "lasergun");
    laser->Ammo = 5;
    laser->Capacity = 5;
    state->Weapons.push_back(std::move(missile));
    state->Weapons.push_back(std::move(laser));
    return state;
}

TEST_F(MenuMachineTest, TheLaunchArmsTheMissilesClearsTheFlightAndSwitchesToTheBattle)
{
    At(ZV_PAGE_HANGAR);
    // The replay mode is what the battle must receive as its parameter.
    menu->Mode = ZV_MODE_REPLAY;
    game->pMissionState = FlownState();
    ZVPilot& pilot = Pilot();
    // Every per-flight counter is set to 3 so that zeroing by the launch is visible, while Score
    // is set to a value the launch must leave alone.
    pilot.MissionReplays = pilot.MissionTime = pilot.MissionLasersFired = pilot.MissionMissilesFired = 3;
    pilot.MissionLaserHits = pilot.MissionMissileHits = pilot.MissionLaserKills = pilot.MissionMissileKills = 3;
    pilot.Score = 77;

    // A first ship in phase 2 makes TapNext report the tap as handled yet leaves the request on
    // the hangar; phase 1 lets it ask for the launch.
    menu->pHangarPage->Ships[0].Phase = 2;
    EXPECT_EQ(TapNext(), 1);
    EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_HANGAR)) << "the ship may not fly";
    menu->pHangarPage->Ships[0].Phase = 1;
    EXPECT_EQ(TapNext(), 1);
    EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_LAUNCH));
    // Running the close carries out the launch: the battle becomes current and only the hangar is
    // left, with no page entered.
    Settle();

    EXPECT_EQ(game->pCurrent, battle);
    EXPECT_EQ(ZvScreenParamValue(battle->pLastParam), ZV_MODE_REPLAY);
    EXPECT_EQ(menu->CurrentPage, ZV_PAGE_HANGAR);
    EXPECT_EQ(Calls(), (Strings{"Hangar.Pointer", "Hangar.Pointer", "Hangar.Leave"}));
    EXPECT_EQ(menu->pFrame, nullptr) << "the frame goes with the menu's deactivation, never reopened";
    EXPECT_EQ(menu->pWindow, nullptr);
    const auto& weapons = game->pMissionState->Weapons;
    EXPECT_EQ(weapons[0]->Ammo, 4);
    EXPECT_EQ(weapons[0]->Capacity, 4);
    EXPECT_EQ(weapons[1]->Ammo, 0);
    EXPECT_EQ(weapons[1]->Capacity, 0);
    for (int value : {pilot.MissionReplays, pilot.MissionTime, pilot.MissionLasersFired, pilot.MissionMissilesFired,
                      pilot.MissionLaserHits, pilot.MissionMissileHits, pilot.MissionLaserKills,
                      pilot.MissionMissileKills})
        EXPECT_EQ(value, 0);
    EXPECT_EQ(pilot.Score, 77) << "not a per-flight field";
}

TEST_F(MenuMachineTest, TenRoundTripsToTheBattle)
{
    WriteSampleSet();
    menu->Mode = ZV_MODE_CAMPAIGN;
    Open(0);
    // The first activation with parameter 0 shows the loading pictures, hence the longer settle
    // before the mode's HQ page appears.
    Settle(1000);  // the loading pictures, then the HQ page of the mode
    for (int trip = 0; trip < 10; ++trip) {
        ASSERT_EQ(menu->CurrentPage, ZV_PAGE_HQ) << trip;
        menu->RequestedPage = ZV_PAGE_HANGAR;
        Settle();
        menu->RequestedPage = ZV_PAGE_LAUNCH;
        Settle();
        ASSERT_EQ(game->pCurrent, battle) << trip;
        // Reactivating after each battle trip goes straight to the mode's first page, so every
        // trip starts again from HQ.
        Open(0);
        EXPECT_EQ(menu->SequenceCount, 0) << "the loading pictures show once";
        Settle();
    }
    // One battle activation per trip, none lost or doubled.
    EXPECT_EQ(battle->nActivations, 10);
}

TEST_F(MenuMachineTest, ActivationSetsTheTicksAndStartsByItsParameter)
{
    struct Tick {
        int difficulty, battleTick;
    };
    // Difficulty 0, 1 and 2 give the battle 35, 32 and 30; difficulty 5 leaves the preset 77, so
    // values outside the table change nothing. The menu's own interval is 20 in every case.
    for (const Tick& c : {Tick{0, 35}, Tick{1, 32}, Tick{2, 30}, Tick{5, 77}}) {
        battle->Interval = 77;
        Pilot().Difficulty = c.difficulty;
        Open(2);
        EXPECT_EQ(menu->Interval, 20);
        EXPECT_EQ(battle->Interval, c.battleTick) << "difficulty " << c.difficulty;
        Leave();
    }
    Pilot().Difficulty = 0;
    // Parameter 2 does nothing more.
    Open(2);
    // Parameter 2 stays on the sequence page and builds no frame.
    EXPECT_EQ(menu->CurrentPage, ZV_PAGE_SEQUENCE);
    EXPECT_EQ(menu->pFrame, nullptr);
    Leave();
    // Parameter 0 the first time: the two loading pictures.
    Open(0);
    EXPECT_EQ(menu->CurrentPage, ZV_PAGE_SEQUENCE);
    // The first parameter-0 activation queues two pictures with 100 ticks on the first.
    EXPECT_EQ(menu->SequenceCount, 2);
    EXPECT_EQ(menu->SequenceTimer, 100);
    Leave();
    // Later: none, so the first tick ends the sequence.
    Open(0);
    // With the pictures already shown none are queued, and the first tick moves to main.
    EXPECT_EQ(menu->SequenceCount, 0);
    menu->Tick();
    EXPECT_EQ(menu->CurrentPage, ZV_PAGE_MAIN);
    Leave();
    // Parameter 1: the mode is reset and the main page opens at once, the mode then 1.
    menu->Mode = ZV_MODE_SURVIVAL;
    Open(1);
    EXPECT_EQ(menu->CurrentPage, ZV_PAGE_MAIN);
    EXPECT_EQ(menu->Mode, ZV_MODE_CAMPAIGN);
    EXPECT_TRUE(InWindow(menu->pMainLayer));
}

TEST_F(MenuMachineTest, InputMovesAsThePagesAndTheMachineAsk)
{
    // Settings: the exit by pointer and by key saves and goes to main.
    for (int byKey = 0; byKey < 2; ++byKey) {
        // Removing the settings file first makes its existence afterwards prove the exit saved.
        std::filesystem::remove("gamesettings.ini");
        At(ZV_PAGE_SETTINGS);
        EXPECT_EQ(byKey ? Key(0) : TapExit(), 1);
        EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_MAIN));
        EXPECT_TRUE(std::filesystem::exists("gamesettings.ini")) << byKey;
        Leave();
    }
    // Controls: the exit clears FirstRun and goes back to settings.
    At(ZV_PAGE_CONTROLS);
    // Set to 1 so that the controls exit clearing it is visible.
    game->Settings.FirstRun = 1;
    TapExit();
    EXPECT_EQ(game->Settings.FirstRun, 0);
    EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_SETTINGS));
    Leave();
    // Controls: a key handler answering 0 (a row is armed) ends the event.
    At(ZV_PAGE_CONTROLS);
    game->Settings.FirstRun = 1;
    // With a row armed the page's key handler takes key 0 itself: the event counts as handled,
    // FirstRun stays 1 and no page is requested.
    menu->ControlsPage->ArmRow(7);
    EXPECT_EQ(Key(0), 1);
    EXPECT_EQ(game->Settings.FirstRun, 1);
    EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_CONTROLS));
    // Up disarms the row; FirstRun is reset so later sections start from 0.
    menu->OnKey(CV_KEY_UP, 0, 0);
    EXPECT_EQ(menu->ControlsPage->Armed, -1);
    game->Settings.FirstRun = 0;
    Leave();
    // Hangar: the exit goes back by mode, by pointer and by key.
    const int back[] = {0, ZV_PAGE_HQ, ZV_PAGE_REPLAY, ZV_PAGE_FREEGAME};
    for (int mode = 1; mode <= 3; ++mode) {
        for (int byKey = 0; byKey < 2; ++byKey) {
            At(ZV_PAGE_HANGAR);
            menu->Mode = mode;
            byKey ? Key(8) : TapExit();
            EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(back[mode])) << mode << " " << byKey;
            Leave();
        }
    }
    // Help: the exit only on its set's first page.
    At(ZV_PAGE_HELP);
    // Entered directly so the help set exists; the exit leaves help only while the set shows its
    // first page, HELP, and not on KEYS.
    menu->HelpPageEnter();
    menu->HelpPage->pSet->SetPage(L"KEYS");
    menu->PageCalls.clear();
    TapExit();
    EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_HELP));
    menu->HelpPage->pSet->SetPage(L"HELP");
    TapExit();
    EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_MAIN));
    EXPECT_EQ(Calls(), (Strings{"Help.Pointer", "Help.Pointer"}));
    Leave();
    // Main: game key 8 quits, Return opens the selected entry's page.
    At(ZV_PAGE_MAIN);
    Key(8);
    EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_EXIT));
    // Reset so the next check sees only the request made by Return.
    menu->RequestedPage = ZV_PAGE_MAIN;
    menu->MainSelection = 3;
    Key(6);
    EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_SETTINGS));
    menu->RequestedPage = ZV_PAGE_MAIN;
    // Free game: survival prepares the pack and mode 3, then the hangar.
    Leave();
    At(ZV_PAGE_FREEGAME);
    // Entry 1 of the free-game page is survival: Return sets mode 3, builds a 16-mission pack and
    // requests the hangar.
    menu->FreeGamePage->Selected = 1;
    Key(6);
    EXPECT_EQ(menu->Mode, ZV_MODE_SURVIVAL);
    ASSERT_NE(game->pMissionPack, nullptr);
    EXPECT_EQ(game->pMissionPack->Missions.size(), 16u);
    EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_HANGAR));
    // While the frame moves input is dropped; on page 17 it is ignored.
    menu->Tick();
    ASSERT_EQ(menu->pFrame->State, ZVMenuFrame::kClosing);
    EXPECT_EQ(Key(0), 0);
    EXPECT_EQ(TapExit(), 0);
    EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_HANGAR));
    Leave();
    // Parameter 0 lands on the sequence page, where input reports handled yet requests nothing.
    Open(0);
    const uint32_t requested = menu->RequestedPage;
    EXPECT_EQ(Key(8), 1);
    EXPECT_EQ(menu->OnStylus(CV_STYLUS_DOWN, 10, 10, 0), 1);
    EXPECT_EQ(menu->RequestedPage, requested);
}

TEST_F(MenuMachineTest, NewMissionStateLoadsTheFileOfTheMode)
{
    Open(1);
    // Builds the pack whose mission files the expected names below are read from.
    menu->NewMissionPack();
    const ZVMissionList& missions = game->pMissionPack->Missions;
    // Replay picks mission 5, campaign and mode 0 pick the pilot's campaign mission 3, and
    // survival ignores both for its fixed file.
    menu->ReplayMission = 5;
    Pilot().CampaignMission = 3;
    Pilot().Difficulty = 2;
    struct Case {
        int mode;
        std::string file;
    };
    const Case cases[] = {
        {ZV_MODE_REPLAY, missions[5]->MissionFile},
        {ZV_MODE_CAMPAIGN, missions[3]->MissionFile},
        {0, missions[3]->MissionFile},
        {ZV_MODE_SURVIVAL, ZV_SURVIVAL_MISSION},
    };
    for (const Case& c : cases) {
        menu->Mode = c.mode;
        EXPECT_EQ(menu->NewMissionState(), 1) << c.mode;
        EXPECT_EQ(menu->MissionFile, c.file);
        ASSERT_NE(game->pMissionState, nullptr);
        // The state holds the file as a wide string, here widened character by character from the
        // narrow name.
        EXPECT_EQ(game->pMissionState->MissionFile, std::wstring(c.file.begin(), c.file.end()));
        EXPECT_EQ(game->pMissionState->nDifficulty, 2);
        EXPECT_EQ(game->pMissionState->Policy.laserFactor, nullptr) << "a laser's power as written";
        EXPECT_EQ(game->pMissionState->Policy.apiTable, game2::ZvApi2Table);
        EXPECT_EQ(game->pMissionState->Policy.runErrorReport, game2::ZvRunError2);
    }
    // A global left false by the second game's setup; it is set back to true so later tests in the
    // run start as before.
    EXPECT_FALSE(ZvApiNamedHandlers) << "the second game's messages name no handler";
    ZvApiNamedHandlers = true;
}

TEST_F(MenuMachineTest, PageChangeSoundFollowsTheGenerator)
{
    // Reseeding with the same value makes the sound's draw repeat the test's draw: the rare file
    // is expected when that value is divisible by 5.
    for (unsigned seed = 1; seed < 40; ++seed) {
        CvSrand(seed);
        const bool rare = CvRand() % 5 == 0;
        CvSrand(seed);
        EXPECT_EQ(std::wstring(menu->PlayPageChangeSound()),
                  rare ? L"sounds/menus/menuscreenchange3.wav" : L"sounds/menus/menuscreenchange.wav")
            << seed;
    }
}

// The sprite spans x 10 to 39 and y 20 to 59, edges half-open: HitSprite needs both ranges, HitRow
// only the rows, so (40, 20) and (1000, 30) hit the row but not the sprite.
TEST_F(MenuMachineTest, HitSpriteAndHitRowEdges)
{
    CVSPRITE sprite;
    sprite.PosX = 10;
    sprite.PosY = 20;
    sprite.SizeX = 30;
    sprite.SizeY = 40;
    struct Case {
        int x, y, sprite, row;
    };
    const Case cases[] = {{10, 20, 1, 1}, {39, 59, 1, 1}, {40, 20, 0, 1},  {9, 20, 0, 1},
                          {10, 60, 0, 0}, {10, 19, 0, 0}, {1000, 30, 0, 1}, {-5, 59, 0, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(ZVMenuScreen::HitSprite(&sprite, c.x, c.y), c.sprite) << c.x << "," << c.y;
        EXPECT_EQ(ZVMenuScreen::HitRow(&sprite, c.x, c.y), c.row) << c.x << "," << c.y;
    }
}

}  // namespace
