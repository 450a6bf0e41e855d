// The battle screen: what a flight's Create builds and Release leaves, the stylus
// stick and buttons, the keys (Left rolling or turning the ship as the menu's steering
// mode says), the menu commands and the end of the mission.
#include "base/core/cvglobals.h"
#include "base/core/cvkeymap.h"
#include "base/core/cvwndproc.h"
#include "g3d/cvlayer_3d.h"
#include "g3d/cvlayer_qbitmap.h"
#include "g3d/cvlayer_radar.h"
#include "game1/zvdebriefing.h"
#include "game1/zvhome.h"
#include "game1/zvmenu.h"
#include "game1/zvsettings.h"
#include "modules/ui/uimenu.h"
#include "modules/ui/uiobj.h"
#include "modules/ui/uipage.h"
#include "objects/zvdrift.h"
#include "tests/base/core/testdisplay.h"
#include "tests/game1/battletest.h"
#include "tools/sampledata/campaign.h"
#include "tools/sampledata/gameframe.h"
#include "tools/sampledata/menu.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using g1test::BattleTest;

TEST_F(BattleTest, CreateBuildsTheLayersInZOrderWithTheHudAfterTheCockpit)
{
    Launch();
    ASSERT_EQ(game->pCurrent, battle);
    ASSERT_NE(battle->pWindow, nullptr);
    const CVWINDOW& window = *battle->pWindow;
    EXPECT_EQ(window.SizeX, 480);
    EXPECT_EQ(window.SizeY, 272);
    std::vector<std::pair<const CVLAYER*, uint32_t>> expected = {
        {battle->pBackground, 3}, {battle->pView, 10},      {battle->pTubes, 24},
        {battle->pCockpit, 25},   {battle->pHud, 25},       {battle->pRadar, 30},
        {battle->pPauseLayer, 1000},
    };
    ASSERT_EQ(window.Layers.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < window.Layers.Count(); ++i) {
        EXPECT_EQ(window.Layers[i], expected[static_cast<size_t>(i)].first) << i;
        EXPECT_EQ(window.Layers[i]->PosZ, expected[static_cast<size_t>(i)].second) << i;
    }
    EXPECT_EQ(battle->pView->SizeX, 480u);
    EXPECT_EQ(battle->pView->SizeY, 240u);
    EXPECT_EQ(battle->pRadar->SizeY, 480u);
    EXPECT_EQ(battle->pPauseLayer->Visible, 0u);
    EXPECT_EQ(battle->Paused, 0);

    ZVScene* scene = Scene();
    EXPECT_EQ(scene->pScreen, static_cast<ZVBattleScreen*>(battle));
    EXPECT_EQ(scene->pOwner, battle->pView);
    EXPECT_EQ(scene->pCamera, battle->pCamera);
    EXPECT_EQ(scene->pStars, battle->pBackground->pStars.get());
    EXPECT_NE(dynamic_cast<ZVDrift*>(scene->pBackground.get()), nullptr);
    EXPECT_EQ(battle->pCockpit->Sprites.Count(), 1);
    EXPECT_EQ(Hud()->pBattle, battle);
}

TEST_F(BattleTest, TheBaysHoldCopiesOfTheDefaultLaserAndTheChosenWeapons)
{
    Launch();
    ZVPlayer* player = Player();
    ASSERT_NE(player, nullptr);
    const char* names[4] = {"lasergun", "ionlaser", "seeker", "rocket"};
    for (int bay = 0; bay < 4; ++bay) {
        ASSERT_NE(player->Bays[bay], nullptr) << bay;
        EXPECT_STREQ(player->Bays[bay]->Name, names[bay]);
    }
    EXPECT_NE(player->Bays[0].get(), game->pMissionState->pDefaultLaser.get());
    EXPECT_EQ(player->CurrentBay, 0);
    EXPECT_EQ(player->LaserColor, game->pMissionState->pDefaultLaser->Color * 512);
}

TEST_F(BattleTest, WithoutAThirdWeaponTheLastBayStaysEmpty)
{
    game->pMissionState->ChosenWeapons[2] = -1;
    Launch();
    EXPECT_EQ(Player()->Bays[3], nullptr);
    EXPECT_NE(Player()->Bays[2], nullptr);
}

// --- the stylus ----------------------------------------------------------

TEST(BattleStick, DeflectionByPositionAlongTheArea)
{
    const struct {
        int coordinate;
        int32_t stick;
    } cases[] = {
        {240, 0},         // the centre of 120..360
        {360, 65536},     // the right edge: 1.25 clamped to 1.0
        {180, -31720},    // a quarter: s = -40960, q = -25600
        {120, -65536},    // the left edge
        {300, 31720},     // three quarters
        {500, 65536},     // beyond the edge, clamped
    };
    for (const auto& c : cases) EXPECT_EQ(ZVBattle::StickValue(c.coordinate, 120, 360), c.stick) << c.coordinate;
    EXPECT_EQ(ZVBattle::StickValue(5, 7, 7), 0) << "an empty axis";
}

TEST(BattleStick, TheAreaExcludesItsRightAndBottomEdgesTheButtonsIncludeThem)
{
    const int32_t area[4] = {120, 40, 360, 200};
    const ZVRect button{120, 40, 360, 200};
    const struct {
        int x, y;
        bool inArea, inButton;
    } cases[] = {
        {120, 40, true, true},   {359, 199, true, true},  {360, 100, false, true},
        {200, 200, false, true}, {119, 100, false, false}, {361, 201, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZVBattle::InControlArea(c.x, c.y, area), c.inArea) << c.x << "," << c.y;
        EXPECT_EQ(ZVBattle::InRect(c.x, c.y, button), c.inButton) << c.x << "," << c.y;
    }
}

TEST_F(BattleTest, TheStickFollowsTheStylusWhileHeld)
{
    Launch();
    const int32_t* a = Hud()->ControlArea;
    const int cx = (a[0] + a[2]) / 2, cy = (a[1] + a[3]) / 2;
    battle->OnStylus(CV_STYLUS_DOWN, cx, cy, -1);
    EXPECT_EQ(battle->StickHeld, 1);
    battle->OnStylus(CV_STYLUS_MOVE, a[2], cy, -1);
    EXPECT_EQ(battle->StylusDeflectionX(), 65536);
    EXPECT_EQ(battle->StylusDeflectionY(), 0);
    battle->OnStylus(CV_STYLUS_MOVE, a[0] + (a[2] - a[0]) / 4, a[3], -1);
    EXPECT_EQ(battle->StylusDeflectionX(), -31720);
    EXPECT_EQ(battle->StylusDeflectionY(), 65536);
    battle->OnStylus(CV_STYLUS_UP, 0, 0, -1);
    EXPECT_EQ(battle->StickHeld, 0);
    EXPECT_EQ(battle->StickX, 0);
    EXPECT_EQ(battle->StickY, 0);
    // Moves without the stick steer nothing; a down on the area's right edge holds nothing.
    battle->OnStylus(CV_STYLUS_MOVE, a[2], cy, -1);
    EXPECT_EQ(battle->StickX, 0);
    battle->OnStylus(CV_STYLUS_DOWN, a[2], cy, -1);
    EXPECT_EQ(battle->StickHeld, 0);
}

TEST_F(BattleTest, ADoubleTapAfterOneTo19FramesPicksTheNearestTarget)
{
    Launch();
    ZVPlayer* player = Player();
    G3DVector forward;
    G3DMatGetColumn(forward, player->Orientation, 2);
    auto* target = new ZVObject;
    target->SetName("ahead");
    target->Pos = player->Pos;
    // Nearer than anything the mission's script placed.
    target->Pos += G3DVector(forward.x * 5, forward.y * 5, forward.z * 5);
    Scene()->AddObject(target);
    const int32_t* a = Hud()->ControlArea;
    const int cx = (a[0] + a[2]) / 2, cy = (a[1] + a[3]) / 2;
    const struct {
        int64_t frames;
        bool picks;
    } cases[] = {{1, true}, {19, true}, {0, false}, {20, false}};
    for (const auto& c : cases) {
        player->pTarget = nullptr;
        Scene()->FrameCount = 100;
        battle->OnStylus(CV_STYLUS_DOWN, cx, cy, -1);
        battle->OnStylus(CV_STYLUS_UP, cx, cy, -1);
        EXPECT_EQ(battle->LastTapFrame, 100);
        Scene()->FrameCount = 100 + c.frames;
        battle->OnStylus(CV_STYLUS_DOWN, cx, cy, -1);
        EXPECT_EQ(player->pTarget.Get() == target, c.picks) << c.frames << " frames";
        battle->OnStylus(CV_STYLUS_UP, cx, cy, -1);
    }
}

TEST_F(BattleTest, TheFirstRectangleWinsAndFireIsDroppedWhenTheStylusLeavesIt)
{
    Launch();
    ZVPlayer* player = Player();
    const ZVRect fire = battle->Buttons[BATTLE_FIRE];
    const int fx = (fire.Left + fire.Right) / 2, fy = (fire.Top + fire.Bottom) / 2;
    battle->OnStylus(CV_STYLUS_DOWN, fx, fy, -1);
    EXPECT_EQ(player->StylusFire, 1);
    battle->OnStylus(CV_STYLUS_MOVE, fire.Right, fire.Bottom, -1);
    EXPECT_EQ(player->StylusFire, 1);
    battle->OnStylus(CV_STYLUS_MOVE, fire.Right + 1, fy, -1);
    EXPECT_EQ(player->StylusFire, 0);
    battle->OnStylus(CV_STYLUS_DOWN, fx, fy, -1);
    battle->OnStylus(CV_STYLUS_UP, fx, fy, -1);
    EXPECT_EQ(player->StylusFire, 0);

    // The Menu rectangle comes first: over the Fire button it takes the taps, and with
    // the HUD switched off it does nothing at all.
    battle->Buttons[BATTLE_MENU] = fire;
    Hud()->Active = 0;
    battle->OnStylus(CV_STYLUS_DOWN, fx, fy, -1);
    battle->OnStylus(CV_STYLUS_UP, fx, fy, -1);
    EXPECT_EQ(player->StylusFire, 0);
    EXPECT_EQ(battle->Paused, 0);
    Hud()->Active = 1;
    Tap(fx, fy);
    EXPECT_EQ(battle->Paused, 1);
    EXPECT_EQ(battle->pPauseLayer->Visible, 1u);
}

TEST_F(BattleTest, TheCockpitButtons)
{
    Launch();
    ZVPlayer* player = Player();
    auto centre = [this](int button) {
        const ZVRect& r = battle->Buttons[button];
        return std::pair<int, int>((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    };
    // ChangeWeapon on the down.
    auto [wx, wy] = centre(BATTLE_CHANGEWEAPON);
    battle->OnStylus(CV_STYLUS_DOWN, wx, wy, -1);
    EXPECT_EQ(player->CurrentBay, 1);
    battle->OnStylus(CV_STYLUS_UP, wx, wy, -1);
    EXPECT_EQ(player->CurrentBay, 1);
    // AutoFire toggles on the release, its picture with it.
    auto [ax, ay] = centre(BATTLE_AUTOFIRE);
    Tap(ax, ay);
    EXPECT_EQ(player->FireToggle, 1);
    EXPECT_EQ(Hud()->pAutoFire->Phase, 1);
    Tap(ax, ay);
    EXPECT_EQ(player->FireToggle, 0);
    EXPECT_EQ(Hud()->pAutoFire->Phase, 0);
    // The throttle: the height above the bar's bottom of the bar's height times MaxSpeed.
    player->MaxSpeed = 4 * 65536;
    const CVSPRITE* bar = Hud()->pSpeed;
    Tap(bar->PosX - 3, bar->PosY + bar->SizeY / 2);
    EXPECT_EQ(player->TargetSpeed, 2 * 65536);
    Tap(bar->PosX, bar->PosY);
    EXPECT_EQ(player->TargetSpeed, 4 * 65536);
    player->MaxSpeed = 1 << 30;  // a product past 32 bits
    Tap(bar->PosX, bar->PosY + bar->SizeY / 2);
    EXPECT_EQ(player->TargetSpeed, 1 << 29);
    // The button rectangles of the pictures.
    EXPECT_EQ(battle->Buttons[BATTLE_SPEED].Left, bar->PosX - 3);
    EXPECT_EQ(battle->Buttons[BATTLE_SPEED].Right, bar->PosX + bar->SizeX + 2);
    EXPECT_EQ(battle->Buttons[BATTLE_AUTOFIRE].Bottom, Hud()->pAutoFire->PosY + Hud()->pAutoFire->SizeY - 1);
}

TEST_F(BattleTest, ASpeedBarOfHeightZeroSetsNoSpeed)
{
    Launch();
    ZVPlayer* player = Player();
    player->MaxSpeed = 65536;
    player->TargetSpeed = 77;
    Hud()->pSpeed->SizeY = 0;
    const ZVRect& speed = battle->Buttons[BATTLE_SPEED];
    Tap(speed.Left, speed.Top);
    EXPECT_EQ(player->TargetSpeed, 77);
}

TEST_F(BattleTest, KeysReachTheShipOnlyWhileFlying)
{
    Launch();
    ZVPlayer* player = Player();
    battle->SetKeyState(CV_KEY_DOWN, 1, 39);
    battle->OnKey(CV_KEY_DOWN, 1, 39);
    EXPECT_EQ(player->Keys, 0x2);
    battle->SetKeyState(CV_KEY_UP, 1, 39);
    battle->OnKey(CV_KEY_UP, 1, 39);
    EXPECT_EQ(player->Keys, 0);
    Escape();  // the pause menu
    battle->SetKeyState(CV_KEY_DOWN, 0, 37);
    battle->OnKey(CV_KEY_DOWN, 0, 37);
    EXPECT_EQ(player->Keys, 0);
}

// The steering mode chosen by a tap on the menu's settings page (Activate gives the page
// the mode in force) holds in the next flight: Left rolls the ship about its nose after
// ROLL, which leaves its nose where it was, and turns the nose after TURN, which leaves
// its top where it was.
TEST_F(BattleTest, LeftRollsAfterRollAndTurnsAfterTurn)
{
    const dmtools::MenuLayout layout = dmtools::SampleMenuLayout();
    constexpr int kNear = 64;  // 1/1024 of a unit vector: the rounding of the turns
    // The ship's own axis a (0 x, 1 y, 2 z) in the world: a unit vector in 16.16.
    const auto axis = [](const G3DMatrix& m, int a) {
        return G3DVector(a == 0 ? 0x10000 : 0, a == 1 ? 0x10000 : 0, a == 2 ? 0x10000 : 0).Mul(m);
    };
    const auto apart = [](const G3DVector& a, const G3DVector& b) {
        return std::max({std::abs(a.x - b.x), std::abs(a.y - b.y), std::abs(a.z - b.z)});
    };
    struct Case {
        const char* radio;
        dmtools::MenuPoint point;
        int mode;
    };
    for (const Case& c : {Case{"ROLL", layout.roll, 0}, Case{"TURN", layout.turn, 1}, Case{"ROLL", layout.roll, 0},
                          Case{"TURN", layout.turn, 1}}) {
        ASSERT_EQ(game->SetScreen("Menu", game.get()), 1);
        auto* menu = dynamic_cast<ZVMenu*>(game->pCurrent);
        ASSERT_NE(menu, nullptr);
        for (const dmtools::MenuPoint& p : {layout.settings, c.point}) {
            menu->OnStylus(CV_STYLUS_DOWN, p.x, p.y, -1);
            menu->OnStylus(CV_STYLUS_UP, p.x, p.y, -1);
        }
        ASSERT_EQ(menu->CurrentPageName(), L"SETTINGS");
        EXPECT_EQ(game->Settings.SteeringMode, c.mode) << c.radio;
        Launch();
        ZVPlayer* player = Player();
        ASSERT_NE(player, nullptr);
        const G3DMatrix before = player->Orientation;
        battle->SetKeyState(CV_KEY_DOWN, CV_GAMEKEY_LEFT, VK_LEFT);
        battle->OnKey(CV_KEY_DOWN, CV_GAMEKEY_LEFT, VK_LEFT);
        Ticks(8);
        battle->SetKeyState(CV_KEY_UP, CV_GAMEKEY_LEFT, VK_LEFT);
        battle->OnKey(CV_KEY_UP, CV_GAMEKEY_LEFT, VK_LEFT);
        const G3DMatrix& after = player->Orientation;
        const int nose = apart(axis(before, 2), axis(after, 2)), top = apart(axis(before, 1), axis(after, 1));
        if (c.mode == 0) {
            EXPECT_LE(nose, kNear) << c.radio << ": the nose stays";
            EXPECT_GT(top, 16 * kNear) << c.radio << ": the ship rolls";
        } else {
            EXPECT_GT(nose, 16 * kNear) << c.radio << ": the nose turns";
            EXPECT_LE(top, kNear) << c.radio << ": the top stays";
        }
    }
}

// Keys as the window procedure delivers them to the current screen: the engine's held
// keys first, then the screen.
void PressKey(UINT message, int vk)
{
    CvWindowProc(nullptr, message, static_cast<WPARAM>(vk), 0);
}

// A key let go while the pause menu is up counts as let go when the flight goes on
// (the ship stops turning); one still held steers on; and after the resume the keys
// reach the ship and Escape opens the menu again.
TEST_F(BattleTest, AKeyLetGoUnderThePauseMenuIsLetGoWhenTheFlightGoesOn)
{
    const dmtools::GameMenuLayout m = dmtools::SampleGameMenuLayout();
    struct Case {
        const char* what;
        int vk;
        bool byButton;  // the pause menu opened by the Menu button, else by Escape
        bool letGo;     // the key let go under the menu
    };
    const Case cases[] = {
        {"left, Escape, let go", VK_LEFT, false, true},
        {"right, the Menu button, let go", VK_RIGHT, true, true},
        {"up, Escape, still held at the resume", VK_UP, false, false},
    };
    Launch();
    ASSERT_EQ(CvCurrentScreen, static_cast<CVSCREEN*>(battle));
    const auto openMenu = [&](bool byButton) {
        if (byButton) {
            const ZVRect& menu = battle->Buttons[BATTLE_MENU];
            battle->OnStylus(CV_STYLUS_DOWN, (menu.Left + menu.Right) / 2, (menu.Top + menu.Bottom) / 2, -1);
            battle->OnStylus(CV_STYLUS_UP, (menu.Left + menu.Right) / 2, (menu.Top + menu.Bottom) / 2, -1);
        } else {
            PressKey(WM_KEYDOWN, VK_ESCAPE);
            PressKey(WM_KEYUP, VK_ESCAPE);
        }
    };
    const auto resume = [&] {
        battle->OnStylus(CV_STYLUS_DOWN, m.returnX, m.returnY, -1);
        battle->OnStylus(CV_STYLUS_UP, m.returnX, m.returnY, -1);
    };
    for (const Case& c : cases) {
        ZVPlayer* player = Player();
        ASSERT_NE(player, nullptr) << c.what;
        const int32_t bit = static_cast<int32_t>(CvGameKeyBit(CvMapGameKey(c.vk)));
        ASSERT_NE(bit, 0) << c.what;
        PressKey(WM_KEYDOWN, c.vk);
        EXPECT_EQ(player->Keys & bit, bit) << c.what << ": the ship turns";
        openMenu(c.byButton);
        ASSERT_EQ(battle->Paused, 1) << c.what;
        if (c.letGo) PressKey(WM_KEYUP, c.vk);
        resume();
        ASSERT_EQ(battle->Paused, 0) << c.what;
        if (c.letGo) {
            EXPECT_EQ(player->Keys, 0) << c.what << ": no key held after the resume";
            const G3DMatrix before = player->Orientation;
            Ticks(5);
            EXPECT_EQ(std::memcmp(&before, &player->Orientation, sizeof before), 0)
                << c.what << ": the ship turns no more";
        } else {
            EXPECT_EQ(player->Keys & bit, bit) << c.what << ": the held key steers on";
            PressKey(WM_KEYUP, c.vk);
            EXPECT_EQ(player->Keys, 0) << c.what;
        }
        // Every key works after the resume.
        PressKey(WM_KEYDOWN, VK_DOWN);
        EXPECT_EQ(player->Keys, static_cast<int32_t>(CvGameKeyBit(CV_GAMEKEY_DOWN))) << c.what;
        PressKey(WM_KEYUP, VK_DOWN);
        EXPECT_EQ(player->Keys, 0) << c.what;
        openMenu(false);
        EXPECT_EQ(battle->Paused, 1) << c.what << ": Escape opens the menu again";
        resume();
        ASSERT_EQ(battle->Paused, 0) << c.what;
    }
}

// Down held as a flight ends and let go on the next screen steers no later flight:
// the release goes to the screen current then, and the battle starts its next visit
// with no key held. The flight ends at once (the time runs out) or on the end menu,
// left by CONTINUE under the pointer. The debriefing stays: the release of a key
// pressed in the flight is not its "a key pressed and let go here"; nor do 1 and 2,
// pressed in the flight, act when let go at home. In the next flight 3 speeds up and
// the ship flies straight.
TEST_F(BattleTest, AKeyLetGoAfterTheFlightSteersNoLaterFlight)
{
    const dmtools::GameMenuLayout m = dmtools::SampleGameMenuLayout();
    const auto* debriefing = game->FindScreen("Debriefing");
    auto* home = dynamic_cast<ZVHome*>(game->FindScreen("Home"));
    const int32_t down = static_cast<int32_t>(CvGameKeyBit(CV_GAMEKEY_DOWN));
    const int32_t faster = static_cast<int32_t>(CvGameKeyBit(CV_GAMEKEY_FASTER));
    ASSERT_EQ(CvMapGameKey(VK_DOWN), CV_GAMEKEY_DOWN);
    ASSERT_EQ(CvMapGameKey('3'), CV_GAMEKEY_FASTER);
    struct Case {
        const char* what;
        bool endMenu;  // the flight ends on the end menu (CONTINUE by the pointer), else at once
    };
    for (const Case& c : {Case{"the time runs out", false}, Case{"the end menu, CONTINUE", true}}) {
        Launch();
        AttachScript();
        ASSERT_EQ(CvCurrentScreen, static_cast<CVSCREEN*>(battle)) << c.what;
        PressKey(WM_KEYDOWN, VK_DOWN);
        EXPECT_EQ(Player()->Keys, down) << c.what << ": the ship dives";
        PressKey(WM_KEYDOWN, '1');
        PressKey(WM_KEYDOWN, '2');
        battle->EndMission(c.endMenu ? 3 : 1);  // the end menu, or the mission's timer: the debriefing at once
        if (c.endMenu) {
            ASSERT_EQ(battle->EndMenuShown, 1) << c.what;
            battle->OnStylus(CV_STYLUS_DOWN, m.continueX, m.continueY, -1);
            battle->OnStylus(CV_STYLUS_UP, m.continueX, m.continueY, -1);
        }
        ASSERT_EQ(game->pCurrent, debriefing) << c.what;
        PressKey(WM_KEYUP, VK_DOWN);
        EXPECT_EQ(game->pCurrent, debriefing) << c.what << ": a key pressed in the flight does not go home";
        // Return pressed and let go there goes home; the next mission, its dock, its flight.
        PressKey(WM_KEYDOWN, VK_RETURN);
        PressKey(WM_KEYUP, VK_RETURN);
        ASSERT_EQ(game->pCurrent, home) << c.what;
        // 1 (fire, and back to the pilots at home) and 2 (the missions tab) pressed in the
        // flight and let go at home: the home screen did not see them pressed.
        const int32_t tab = home->Tab;
        PressKey(WM_KEYUP, '1');
        PressKey(WM_KEYUP, '2');
        EXPECT_EQ(game->pCurrent, home) << c.what << ": a key pressed in the flight does not leave home";
        EXPECT_EQ(home->Tab, tab) << c.what << ": nor changes its tab";
        game->StartMission();
        PrepareMission(*game->pMissionState);
        Launch();
        ASSERT_NE(Player(), nullptr) << c.what;
        Scene()->DeleteAllObjects();  // nothing to turn the ship but its keys
        PressKey(WM_KEYDOWN, '3');
        EXPECT_EQ(Player()->Keys, faster) << c.what << ": the ship's key mask holds no Down";
        const G3DMatrix before = Player()->Orientation;
        Ticks(5);
        EXPECT_EQ(Player()->PitchRate, 0) << c.what;
        EXPECT_EQ(std::memcmp(&before, &Player()->Orientation, sizeof before), 0) << c.what << ": the ship does not pitch";
        PressKey(WM_KEYUP, '3');
    }
}

// --- menus and commands -------------------------------------------------

ZVDebriefingRecord DebriefingOf(CVZVGame& game)
{
    const auto* debriefing = dynamic_cast<ZVDebriefing*>(game.FindScreen("Debriefing"));
    return {debriefing->Text, debriefing->Result, debriefing->Status};
}

TEST_F(BattleTest, EscapeOpensThePauseMenuAndAbortsFromIt)
{
    Launch();
    Escape();
    EXPECT_EQ(battle->Paused, 1);
    EXPECT_EQ(battle->pPauseLayer->Visible, 1u);
    EXPECT_GT(battle->pPauseLayer->Sprites.Count(), 0);
    Escape();
    EXPECT_EQ(game->pCurrent, game->FindScreen("Debriefing"));
    EXPECT_EQ(DebriefingOf(*game).Status, 2);
    EXPECT_EQ(DebriefingOf(*game).Result, 1);
    EXPECT_EQ(battle->pScene, nullptr);
    EXPECT_EQ(battle->pHud, nullptr);
    EXPECT_EQ(game->pMissionState->pScene, nullptr) << "the mission state forgot the deleted scene";
}

TEST_F(BattleTest, EscapeOnTheEndMenuContinuesWithTheScriptsStatus)
{
    Launch();
    AttachScript();
    battle->EndMission(2);
    ASSERT_EQ(battle->EndMenuShown, 1);
    Escape();
    EXPECT_EQ(game->pCurrent, game->FindScreen("Debriefing"));
    EXPECT_EQ(DebriefingOf(*game).Status, 11);
    EXPECT_EQ(DebriefingOf(*game).Result, 2);
    EXPECT_EQ(DebriefingOf(*game).Text, "LOST");
}

TEST_F(BattleTest, TheMenusAnswerTheStylus)
{
    const dmtools::GameMenuLayout m = dmtools::SampleGameMenuLayout();
    Launch();
    Escape();
    battle->OnStylus(CV_STYLUS_DOWN, m.returnX, m.returnY, -1);
    battle->OnStylus(CV_STYLUS_UP, m.returnX, m.returnY, -1);
    EXPECT_EQ(battle->Paused, 0) << "*RETURN";
    EXPECT_EQ(battle->pPauseLayer->Visible, 0u);
    battle->EndMission(3);
    battle->OnStylus(CV_STYLUS_DOWN, m.continueX, m.continueY, -1);
    battle->OnStylus(CV_STYLUS_UP, m.continueX, m.continueY, -1);
    EXPECT_EQ(game->pCurrent, game->FindScreen("Debriefing")) << "*CONTINUE";
    EXPECT_EQ(DebriefingOf(*game).Result, 3);
}

// A widget that keeps the points of the taps it gets.
class TapRecorder : public UIOBJECT {
public:
    explicit TapRecorder(UIPAGE* page) : UIOBJECT(page, L"recorder") {}
    void Init() override {}
    void Done() override {}
    void Paint(CVLAYER_SPRITES*, int&) override {}
    int Event(int type, uintptr_t param, const wchar_t**) override
    {
        if (type == UIEV_TAP) taps.push_back(param);
        return UIRES_HANDLED;
    }
    void SetFirstString(const wchar_t*) override {}
    std::vector<uintptr_t> taps;
};

TEST_F(BattleTest, AMenuTapAboveTheMenuLayerReachesThePageAsAPackedPoint)
{
    Launch();
    Escape();
    ASSERT_EQ(battle->Paused, 1);
    UIPAGE* page = battle->pPauseMenu->CurrentPageObject();
    ASSERT_NE(page, nullptr);
    // A widget placed where a point one row above the layer lands once both halves
    // are cut to 16 bits.
    auto* recorder = new TapRecorder(page);
    recorder->PlacedX = 0;
    recorder->SizeX = 480;
    recorder->PlacedY = 0xFFF0;
    recorder->SizeY = 0x20;
    page->Objects.Add(recorder);
    const CVLAYER_SPRITES* layer = battle->pPauseLayer;
    const int x = layer->PosX + 7, y = layer->PosY - 1;
    Tap(x, y);
    ASSERT_EQ(recorder->taps.size(), 1u);
    // Both halves unsigned 16-bit: the row above the layer is 0xFFFF, nothing above it.
    EXPECT_EQ(recorder->taps[0], UiPackPoint(7, -1));
    EXPECT_EQ(recorder->taps[0], uintptr_t{0xFFFF0007u});
}

TEST_F(BattleTest, ReplayBooksTheFlightSavesAndFliesAgain)
{
    const struct {
        bool fromEndMenu;
        int wasted, failed;
    } cases[] = {{true, 1, 0}, {false, 0, 1}};
    for (const auto& c : cases) {
        ZVPilot& pilot = *game->Settings.Pilots[0];
        pilot.Flown = pilot.Wasted = pilot.Failed = 0;
        Launch();
        if (c.fromEndMenu)
            battle->EndMission(3);
        else
            Escape();
        ZVScene* before = Scene();
        battle->Command(L"*REPLAY");
        EXPECT_EQ(pilot.Flown, 1);
        EXPECT_EQ(pilot.Wasted, c.wasted);
        EXPECT_EQ(pilot.Failed, c.failed);
        ZVSettings saved;
        ASSERT_EQ(ZvReadSettings(saved), 1);
        ASSERT_EQ(saved.Pilots.size(), 1u);
        EXPECT_EQ(saved.Pilots[0]->Flown, 1);
        EXPECT_EQ(saved.Pilots[0]->Wasted, c.wasted);
        EXPECT_EQ(saved.Pilots[0]->Failed, c.failed);
        EXPECT_EQ(game->pCurrent, battle);
        EXPECT_NE(Scene(), nullptr);
        EXPECT_EQ(battle->Paused, 0);
        EXPECT_EQ(battle->EndMenuShown, 0);
        EXPECT_EQ(battle->pLoadingLayer, nullptr);
        (void)before;
        game->SetScreen("Home", nullptr);
    }
}

TEST_F(BattleTest, VolumeCommandsTakeTheMenuVariables)
{
    Launch();
    Escape();
    battle->pPauseMenu->SetVar(L"SOUNDVOLUME", 4);
    battle->pPauseMenu->SetVar(L"MUSICVOLUME", 1);
    battle->Command(L"*SVOLUME");
    EXPECT_EQ(game->Settings.SoundVolume, 4);
    EXPECT_EQ(game->Settings.MusicVolume, 1);
    battle->Command(L"*OBJECTIVES");
    EXPECT_EQ(battle->Paused, 1);
}

// --- the end of a mission ----------------------------------------------

TEST_F(BattleTest, TheScriptGetsOneForALostShipElseZero)
{
    Launch();
    AttachScript();
    const struct {
        int32_t result;
        const char* text;
        int32_t status;
    } cases[] = {{1, "SAFE", 10}, {2, "LOST", 11}, {3, "SAFE", 10}, {0, "SAFE", 10}};
    for (const auto& c : cases) {
        battle->QueryMissionResult(c.result);
        EXPECT_EQ(battle->Result, c.result);
        EXPECT_EQ(battle->Text, c.text);
        EXPECT_EQ(battle->Status, c.status);
    }
    EXPECT_EQ(Scene()->pStack->sp, 0);
}

TEST_F(BattleTest, WithoutAScriptTheEndIsTheShipsLossOrNothing)
{
    Launch();
    Scene()->pVM = nullptr;  // as the flight of a mission without a script
    battle->QueryMissionResult(2);
    EXPECT_EQ(battle->Text, "");
    EXPECT_EQ(battle->Status, 1);
    battle->QueryMissionResult(3);
    EXPECT_EQ(battle->Status, 0);
    Escape();
    battle->Command(L"*ABORT");
    EXPECT_EQ(DebriefingOf(*game).Status, 2);
}

TEST_F(BattleTest, ResultOneGoesToTheDebriefingOthersShowTheEndMenu)
{
    Launch();
    AttachScript();
    battle->EndMission(3);
    EXPECT_EQ(game->pCurrent, battle);
    EXPECT_EQ(battle->Paused, 1);
    EXPECT_EQ(battle->EndMenuShown, 1);
    ASSERT_NE(battle->pEndLayer, nullptr);
    EXPECT_EQ(battle->pEndLayer->PosX, 63);
    EXPECT_EQ(battle->pEndLayer->PosY, 50);
    EXPECT_EQ(battle->pEndLayer->PosZ, 1500u);
    EXPECT_GT(battle->pEndLayer->Sprites.Count(), 0);
    const int64_t frame = Scene()->FrameCount;
    Ticks(3);
    EXPECT_EQ(Scene()->FrameCount, frame) << "the scene stops";
    game->SetScreen("Home", nullptr);

    Launch();
    AttachScript();
    battle->EndMission(1);
    EXPECT_EQ(game->pCurrent, game->FindScreen("Debriefing"));
    const ZVDebriefingRecord record = DebriefingOf(*game);
    EXPECT_EQ(record.Result, 1);
    EXPECT_EQ(record.Text, "SAFE");
    EXPECT_EQ(record.Status, 10);
}

// An object that reports the end of the mission from inside the scene's update,
// as the player's death does.
class Ender : public ZVObject {
public:
    Ender(ZVBattle& battle, int32_t result) : battle_(battle), result_(result) {}
    int Update(G3DScene*, G3DCamera*) override
    {
        battle_.EndMission(result_);
        shownDuringUpdate = battle_.EndMenuShown;
        return 1;
    }
    int32_t shownDuringUpdate = -1;

private:
    ZVBattle& battle_;
    int32_t result_;
};

TEST_F(BattleTest, AnEndInsideTheUpdateIsCarriedOutAfterItAndTheFirstWins)
{
    Launch();
    AttachScript();
    // Objects update newest first: the 3 comes before the 1.
    auto* second = new Ender(*battle, 1);
    auto* first = new Ender(*battle, 3);
    Scene()->AddObject(second);
    Scene()->AddObject(first);
    battle->Tick();
    EXPECT_EQ(first->shownDuringUpdate, 0);
    EXPECT_EQ(second->shownDuringUpdate, 0);
    EXPECT_EQ(game->pCurrent, battle);
    EXPECT_EQ(battle->EndMenuShown, 1);
    EXPECT_EQ(battle->Result, 3);
}

TEST_F(BattleTest, ThePlayersDeathFreezesTheHudAndEndsWithTheEndMenu)
{
    Launch();
    ZVPlayer* player = Player();
    player->Shield = 0;
    player->Hull = 0;
    battle->Tick();
    EXPECT_EQ(battle->IsHudActive(), 0);
    EXPECT_EQ(battle->pView->SizeY, 272u);
    int ticks = 1;
    while (!battle->EndMenuShown && ticks < 400) {
        battle->Tick();
        ++ticks;
    }
    EXPECT_EQ(battle->EndMenuShown, 1);
    EXPECT_LE(ticks, 260);
    EXPECT_EQ(battle->Result, 2);
    EXPECT_EQ(battle->Text, dmtools::SampleCampaignPlan()[0].lostText);
    EXPECT_EQ(game->pCurrent, battle);
    Escape();
    EXPECT_EQ(game->pCurrent, game->FindScreen("Debriefing"));
    EXPECT_EQ(DebriefingOf(*game).Result, 2);
}

TEST_F(BattleTest, TheSampleMissionsTimerEndsItForTheDebriefing)
{
    Launch();
    Scene()->DeleteAllObjects();  // the raiders go: the ship lives to see the time run out
    int ticks = 0;
    const int limit = dmtools::SampleCampaignPlan()[0].timeLimit;
    while (game->pCurrent == battle && ticks < limit + 100) {
        battle->Tick();
        ++ticks;
    }
    EXPECT_EQ(game->pCurrent, game->FindScreen("Debriefing"))
        << "ticks " << ticks << " current " << game->pCurrent->sName << " end menu " << battle->EndMenuShown
        << " result " << battle->Result;
    EXPECT_EQ(DebriefingOf(*game).Result, 1);
    EXPECT_EQ(DebriefingOf(*game).Text, dmtools::SampleCampaignPlan()[0].wonText);
    EXPECT_EQ(DebriefingOf(*game).Status, 0) << "accomplished";
}

// A campaign mission with a hyperjump (the seventh): the drive opens at its frame; the
// jump key then jumps, and left alone the navigator jumps a while later; the far side
// holds its own objects and the mission ends accomplished at the far side's limit.
TEST_F(BattleTest, TheCampaignsJumpMissionJumpsByTheKeyOrByTheNavigator)
{
    const size_t index = 6;
    const dmtools::CampaignMissionPlan& plan = dmtools::SampleCampaignPlan()[index];
    ASSERT_GT(plan.jumpAt, 0);
    for (const bool key : {true, false}) {
        const std::string file = dmtools::CampaignMissionFile(index);
        game->MissionFile.assign(file.begin(), file.end());
        game->nMissionIndex = static_cast<int>(index);
        game->StartMission();
        PrepareMission(*game->pMissionState);
        Launch();
        ASSERT_NE(Scene(), nullptr);
        EXPECT_NE(Scene()->FindObject("Scout 1"), nullptr);
        Ticks(plan.jumpAt - 2);
        EXPECT_EQ(Player()->JumpFlag, -1) << "the drive is shut before its frame";
        Ticks(3);
        EXPECT_EQ(Player()->JumpFlag, 0) << "the drive opens at its frame";
        if (key) {
            Scene()->OnHyperJumpPressed();
            EXPECT_EQ(Scene()->HyperState, ZVHYPER_CHARGING);
        } else {
            Ticks(dmtools::kCampaignAutoJump - 5);
            EXPECT_EQ(Scene()->HyperState, ZVHYPER_NONE) << "the navigator waits";
            Ticks(5);
            EXPECT_EQ(Scene()->HyperState, ZVHYPER_CHARGING) << "the navigator jumps";
            game->ReturnHome();
            continue;
        }
        int ticks = 0;
        while (Scene()->HyperState != ZVHYPER_LEAVING && ticks < 1000) {
            battle->Tick();
            ++ticks;
        }
        ASSERT_EQ(Scene()->HyperState, ZVHYPER_LEAVING) << "through the tunnel, arrived";
        EXPECT_EQ(Scene()->FindObject("Scout 1"), nullptr) << "the near side is left behind";
        ASSERT_NE(Scene()->FindObject("Striker 1"), nullptr) << "the far side's objects";
        Scene()->DeleteAllObjects();  // the far side's raiders go: the ship lives to see the time run out
        ticks = 0;
        while (game->pCurrent == battle && ticks < plan.jumpLimit + 100) {
            battle->Tick();
            ++ticks;
        }
        EXPECT_EQ(game->pCurrent, game->FindScreen("Debriefing"));
        EXPECT_GE(ticks, plan.jumpLimit - 2) << "the far side's limit counts from the arrival";
        EXPECT_EQ(DebriefingOf(*game).Status, 0) << "accomplished";
        EXPECT_EQ(DebriefingOf(*game).Text, plan.wonText);
    }
}

// Runs a flight to its end under the sanitizers: no report, nothing left in the
// test's own table, and a flight's objects live in the flight's table only.
TEST_F(BattleTest, CallbacksThatEndTheBattleLeaveNothingBehind)
{
    const int baseline = table.Count();
    for (const char* callback : {"cb_One", "cb_Wipe", "cb_Three"}) {
        Launch();
        AttachScript();
        Scene()->AddObject(new ZVObject);
        EXPECT_GE(battle->pObjectTable->Count(), 2) << "the player and the object";
        Scene()->RegisterTimeEvent(2, callback);
        Ticks(5);
        EXPECT_TRUE(battle->EndMenuShown || game->pCurrent != battle) << callback;
        game->SetScreen("Home", nullptr);
        EXPECT_EQ(battle->pObjectTable, nullptr);
        EXPECT_EQ(table.Count(), baseline) << callback;
    }
}

// Leaving the screen ends the flight in one step: every part of it is empty and the
// game's table is current again; the next flight builds
// them anew.
TEST_F(BattleTest, LeavingTheScreenEmptiesEveryPartOfTheFlight)
{
    for (int flight = 0; flight < 2; ++flight) {
        Launch();
        ASSERT_NE(battle->pWindow, nullptr);
        EXPECT_EQ(VObjectTable::Current(), battle->pObjectTable.get());
        game->SetScreen("Home", nullptr);
        const ZVFlight& parts = *battle;
        const void* left[] = {parts.pWindow, parts.pView,   parts.pRadar,      parts.pBackground,   parts.pCockpit,
                              parts.pHud,    parts.pTubes,  parts.pScene,      parts.pCamera,       parts.pPauseMenu.get(),
                              parts.pEndMenu.get(), parts.pPauseLayer, parts.pEndLayer, parts.pLoadingLayer,
                              parts.pObjectTable.get(), parts.pObjectScope.get()};
        for (size_t i = 0; i < std::size(left); ++i) EXPECT_EQ(left[i], nullptr) << "part " << i << ", flight " << flight;
        EXPECT_EQ(VObjectTable::Current(), &game->Objects) << "the game's table again, flight " << flight;
        EXPECT_EQ(game->pMissionState->pScene, nullptr) << "the mission state forgot the scene";
    }
}

TEST_F(BattleTest, TenReplaysInARowLeaveNothingBehind)
{
    Launch();
    Ticks(2);
    const int flying = battle->pObjectTable->Count();
    for (int i = 0; i < 10; ++i) {
        Escape();
        battle->Command(L"*REPLAY");
        ASSERT_EQ(game->pCurrent, battle);
        Ticks(2);
        EXPECT_EQ(battle->pObjectTable->Count(), flying) << i;
    }
    EXPECT_EQ(game->Settings.Pilots[0]->Flown, 10);
}

}  // namespace

// --- painting -----------------------------------------------------------

namespace {

class BattlePaintTest : public g1test::BattleTest {
protected:
    void SetUp() override
    {
        headless_ = std::make_unique<dmtest::HeadlessDisplay>(480, 272);
        screenDisplay = &headless_->display;
        BattleTest::SetUp();
    }
    void TearDown() override
    {
        BattleTest::TearDown();
        headless_.reset();
    }
    uint16_t Pixel(int x, int y) { return headless_->Frame(x, y); }

    std::unique_ptr<dmtest::HeadlessDisplay> headless_;
};

TEST_F(BattlePaintTest, TheViewCockpitHudAndMenusPaintIntoTheFrame)
{
    Launch();
    ASSERT_EQ(CvCurrentScreen, battle);
    CvPaintScreen();
    EXPECT_EQ(Pixel(470, 250), dmtools::Rgb565(dmtools::kCockpitPanel)) << "the cockpit picture";
    const dmtools::Cockpit cockpit = dmtools::SampleCockpit();
    const dmtools::CockpitPicture* cross = dmtools::FindPicture(cockpit, "crosshatch");
    EXPECT_EQ(Pixel(cross->x, cross->y), dmtools::Rgb565(0xA0A0A0)) << "the crosshair's frame";

    Escape();
    CvPaintScreen();
    EXPECT_EQ(Pixel(240, 136), dmtools::Rgb565(dmtools::kGameMenuPanel)) << "the pause menu";
    battle->Command(L"*RETURN");
    CvPaintScreen();
    EXPECT_NE(Pixel(240, 136), dmtools::Rgb565(dmtools::kGameMenuPanel)) << "the pause menu is gone";

    battle->EndMission(3);
    CvPaintScreen();
    EXPECT_EQ(Pixel(290, 60), dmtools::Rgb565(dmtools::kGameMenuPanel)) << "the end menu";
}

// The columns of the frame painted in a menu's panel colour, from the first to the last.
struct Columns {
    int left = -1, right = -1;
};

// The pause menu (Escape) and the end menu (the mission over) as painted: each panel
// stands centred in the view's 480 columns, as far from its left edge as from its
// right.
TEST_F(BattlePaintTest, ThePauseAndEndMenusStandCentredInTheView)
{
    auto painted = [this] {
        const uint16_t panel = dmtools::Rgb565(dmtools::kGameMenuPanel);
        CvPaintScreen();
        Columns c;
        for (int y = 0; y < dmtools::kViewRows; ++y)
            for (int x = 0; x < 480; ++x)
                if (Pixel(x, y) == panel) {
                    if (c.left < 0 || x < c.left) c.left = x;
                    c.right = std::max(c.right, x);
                }
        return c;
    };
    Launch();
    ASSERT_EQ(CvCurrentScreen, static_cast<CVSCREEN*>(battle));
    PressKey(WM_KEYDOWN, VK_ESCAPE);
    PressKey(WM_KEYUP, VK_ESCAPE);
    ASSERT_EQ(battle->Paused, 1);
    const Columns pause = painted();
    battle->Command(L"*RETURN");
    battle->EndMission(3);
    ASSERT_EQ(battle->EndMenuShown, 1);
    const Columns end = painted();
    for (const auto& [what, c] : {std::pair{"the pause menu", pause}, std::pair{"the end menu", end}}) {
        ASSERT_GE(c.left, 0) << what << " is painted";
        EXPECT_EQ(c.left, 479 - c.right) << what << ": its panel spans x " << c.left << " to " << c.right;
    }
    EXPECT_EQ(end.left + end.right, pause.left + pause.right) << "both about the same centre";
}

// Pointer events as the window procedure delivers them: in the first game the moves
// and the release go to the screen that got the press.
void Pointer(UINT message, int x, int y)
{
    CvWindowProc(nullptr, message, 0, static_cast<LPARAM>((y << 16) | x));
}

// The pause menu takes the pointer. FIRE held or the stick dragged when Escape is
// pressed: the menu opens and is painted, the pointer let go over its panel chooses
// nothing, and after RETURN the laser is quiet and the ship flies straight.
TEST_F(BattlePaintTest, ThePauseLetsGoOfTheFireButtonAndTheStick)
{
    const dmtools::GameMenuLayout m = dmtools::SampleGameMenuLayout();
    const uint16_t panel = dmtools::Rgb565(dmtools::kGameMenuPanel);
    Launch();
    ASSERT_EQ(CvCurrentScreen, static_cast<CVSCREEN*>(battle));
    Scene()->DeleteAllObjects();  // only the ship fires, and nothing turns it but the pointer
    ZVPlayer* player = Player();
    ASSERT_NE(player, nullptr);
    const ZVRect& fire = battle->Buttons[BATTLE_FIRE];
    const int32_t* area = Hud()->ControlArea;
    struct Case {
        const char* what;
        bool fire;   // FIRE held, else the stick dragged to the area's right edge
        int upX, upY;  // where the pointer is let go under the pause menu: on one of its buttons
    };
    for (const Case& c : {Case{"FIRE held", true, m.abortX, m.abortY},
                          Case{"the stick dragged", false, m.replayX, m.replayY}}) {
        if (c.fire) {
            Pointer(WM_LBUTTONDOWN, (fire.Left + fire.Right) / 2, (fire.Top + fire.Bottom) / 2);
            ASSERT_EQ(player->StylusFire, 1) << c.what;
            const int32_t shots = LaserShots;
            Ticks(10);
            EXPECT_GT(LaserShots, shots) << c.what << ": the laser fires";
        } else {
            const int cy = (area[1] + area[3]) / 2;
            Pointer(WM_LBUTTONDOWN, (area[0] + area[2]) / 2, cy);
            Pointer(WM_MOUSEMOVE, area[2], cy);
            ASSERT_EQ(battle->StylusDeflectionX(), 65536) << c.what;
        }
        PressKey(WM_KEYDOWN, VK_ESCAPE);
        PressKey(WM_KEYUP, VK_ESCAPE);
        CvPaintScreen();
        EXPECT_EQ(battle->Paused, 1) << c.what;
        EXPECT_EQ(Pixel(240, 136), panel) << c.what << ": the pause menu shows";
        // The press was the flight's: its moves and release choose nothing on the menu.
        Pointer(WM_MOUSEMOVE, c.upX, c.upY);
        Pointer(WM_LBUTTONUP, c.upX, c.upY);
        EXPECT_EQ(battle->Paused, 1) << c.what << ": the button under the pointer is not pressed";
        ASSERT_EQ(CvCurrentScreen, static_cast<CVSCREEN*>(battle)) << c.what;
        ASSERT_EQ(Player(), player) << c.what << ": the flight is not replayed";
        Pointer(WM_LBUTTONDOWN, m.returnX, m.returnY);
        Pointer(WM_LBUTTONUP, m.returnX, m.returnY);
        ASSERT_EQ(battle->Paused, 0) << c.what << ": RETURN";
        EXPECT_EQ(player->StylusFire, 0) << c.what << ": the fire button is let go";
        EXPECT_EQ(battle->StickHeld, 0) << c.what;
        EXPECT_EQ(battle->StylusDeflectionX(), 0) << c.what << ": the stick is let go";
        const int32_t shots = LaserShots;
        const G3DMatrix before = player->Orientation;
        Ticks(10);
        EXPECT_EQ(LaserShots, shots) << c.what << ": the laser is quiet";
        EXPECT_EQ(std::memcmp(&before, &player->Orientation, sizeof before), 0) << c.what << ": the ship flies straight";
        CvPaintScreen();
        EXPECT_NE(Pixel(240, 136), panel) << c.what << ": the pause menu is gone";
    }
}

}  // namespace

// --- a release acts only on the page of its press -----------------------

namespace {

// The battle's pages: the flight, the pause menu and the end menu. A key or the pointer
// pressed on one page and let go on another, after the other input or the mission's end
// changed the page, acts nowhere; the same press and release on one page still acts
// (the control of each fault).
TEST_F(BattleTest, AReleaseActsOnlyOnThePageOfItsPress)
{
    const dmtools::GameMenuLayout m = dmtools::SampleGameMenuLayout();
    enum Step {
        ESC_DOWN,
        ESC_UP,
        MENU_TAP,    // the cockpit's Menu button: the pause menu
        RETURN_TAP,  // the pause menu's RETURN: the flight again
        END,         // the mission ends (result 3) inside a tick: the end menu
        END_PAUSED,  // the end reported while the pause menu is up
        PTR_DOWN,    // the pointer pressed at the case's point
        PTR_UP,      // and let go there
    };
    struct Point {
        int x, y;
    };
    const Point abort{m.abortX, m.abortY}, next{m.continueX, m.continueY};
    struct Case {
        const char* what;
        std::vector<Step> steps;
        Point at;
        const char* shown;  // what the screen shows after the steps
    };
    const Case cases[] = {
        // Escape.
        {"Escape pressed in flight, the Menu button, let go on the pause", {ESC_DOWN, MENU_TAP, ESC_UP}, {}, "pause"},
        {"control: Escape pressed and let go on the pause", {MENU_TAP, ESC_DOWN, ESC_UP}, {}, "debriefing, status 2"},
        {"Escape pressed on the pause, RETURN, let go in flight", {MENU_TAP, ESC_DOWN, RETURN_TAP, ESC_UP}, {}, "flight"},
        {"Escape pressed in flight, paused and resumed by the pointer, let go in flight",
         {ESC_DOWN, MENU_TAP, RETURN_TAP, ESC_UP}, {}, "flight"},
        {"control: Escape pressed and let go in flight after a pause", {MENU_TAP, RETURN_TAP, ESC_DOWN, ESC_UP}, {},
         "pause"},
        {"Escape pressed in flight, the mission ends, let go on the end menu", {ESC_DOWN, END, ESC_UP}, {}, "end menu"},
        {"Escape pressed on the pause, the end reported, let go on the end menu", {MENU_TAP, ESC_DOWN, END_PAUSED, ESC_UP},
         {}, "end menu"},
        {"control: Escape pressed and let go on the end menu", {END, ESC_DOWN, ESC_UP}, {}, "debriefing, status 10"},
        // The pointer.
        {"pressed in flight, Escape opens the pause, let go on ABORT", {PTR_DOWN, ESC_DOWN, ESC_UP, PTR_UP}, abort,
         "pause"},
        {"control: pressed and let go on the pause's ABORT", {ESC_DOWN, ESC_UP, PTR_DOWN, PTR_UP}, abort,
         "debriefing, status 2"},
        {"pressed in flight, the mission ends, let go on CONTINUE", {PTR_DOWN, END, PTR_UP}, next, "end menu"},
        {"pressed on the pause, the end reported, let go on CONTINUE", {MENU_TAP, PTR_DOWN, END_PAUSED, PTR_UP}, next,
         "end menu"},
        {"control: pressed and let go on the end menu's CONTINUE", {END, PTR_DOWN, PTR_UP}, next,
         "debriefing, status 10"},
    };
    const auto* debriefing = game->FindScreen("Debriefing");
    const auto shown = [&]() -> std::string {
        if (game->pCurrent == debriefing) return "debriefing, status " + std::to_string(DebriefingOf(*game).Status);
        if (game->pCurrent != battle) return "another screen";
        if (battle->EndMenuShown) return "end menu";
        return battle->Paused ? "pause" : "flight";
    };
    const ZVRect& menu = battle->Buttons[BATTLE_MENU];
    const auto tap = [&](int x, int y) {
        battle->OnStylus(CV_STYLUS_DOWN, x, y, -1);
        battle->OnStylus(CV_STYLUS_UP, x, y, -1);
    };
    for (const Case& c : cases) {
        Launch();
        AttachScript();  // the end's status: 10
        ASSERT_EQ(CvCurrentScreen, static_cast<CVSCREEN*>(battle)) << c.what;
        for (const Step step : c.steps) {
            switch (step) {
            case ESC_DOWN: PressKey(WM_KEYDOWN, VK_ESCAPE); break;
            case ESC_UP: PressKey(WM_KEYUP, VK_ESCAPE); break;
            case MENU_TAP: tap((menu.Left + menu.Right) / 2, (menu.Top + menu.Bottom) / 2); break;
            case RETURN_TAP: tap(m.returnX, m.returnY); break;
            case END:
                Scene()->AddObject(new Ender(*battle, 3));
                battle->Tick();
                break;
            case END_PAUSED: battle->EndMission(3); break;
            case PTR_DOWN: battle->OnStylus(CV_STYLUS_DOWN, c.at.x, c.at.y, -1); break;
            case PTR_UP: battle->OnStylus(CV_STYLUS_UP, c.at.x, c.at.y, -1); break;
            }
        }
        EXPECT_EQ(shown(), c.shown) << c.what;
    }
}

}  // namespace
