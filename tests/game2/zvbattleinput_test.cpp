// The battle screen's input: the key index map and the number pad, the pause key,
// the sample key map's fire and pause keys, every key the help names doing what it
// says, the shaped stylus stick and the touch rows, the pointer let go on another part
// of the screen than its press (the flight, a menu) acting nothing there, and the menu
// commands.
#include "tests/game2/battle2test.h"

#include "base/core/cvgamekey.h"
#include "base/core/cvglobals.h"
#include "base/core/cvkeymap.h"
#include "base/core/cvwndproc.h"
#include "base/sprites/cvsprite.h"
#include "game2/zvmissionend.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/ui/uimenu.h"
#include "modules/ui/uiobj.h"
#include "platform/platform.h"
#include "tools/sampledata/battle2.h"
#include "tools/sampledata/menupages2.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace game2;
using g2test::Battle2Test;

// Every entry of the battle key table holds its own bit.
class BattleInputTest : public Battle2Test {
protected:
    void SetUp() override
    {
        Battle2Test::SetUp();
        for (int i = 0; i < ZV_KEY_ENTRIES; ++i) game->Settings.Controls.BattleKeyTable[i] = 1 << i;
        Launch();
    }
    void Key(int type, int gameKey, int vk) { battle->OnKey(type, gameKey, vk); }
};

TEST(BattleKeys, EveryRowOfTheIndexMap)
{
    struct Row {
        int gameKey, vk, index;
    };
    const Row rows[] = {{0, 0, 0},    {1, 0, 1},    {2, 0, 2},     {3, 0, 3},   {6, 13, 6}, {6, '5', 8},
                        {8, 193, 8},  {11, 196, 9}, {48, '0', 11}, {272, 0, 7}, {273, 0, 10},
                        {4, 32, -1},  {5, 27, -1},  {7, 'R', -1},  {9, '2', -1}, {10, '3', -1}, {12, 'D', -1}};
    for (const Row& r : rows) EXPECT_EQ(ZVBattle::KeyIndex(r.gameKey, r.vk), r.index) << r.gameKey << "/" << r.vk;
    EXPECT_EQ(ZVBattle::PadBit('5'), 0u) << "'5' has no bit";
    EXPECT_EQ(ZVBattle::PadBit('6'), 1u << 5);
    EXPECT_EQ(ZVBattle::PadBit('9'), 1u << 8);
}

TEST_F(BattleInputTest, AKeyHoldsItsEntrysBitsUntilReleased)
{
    Key(CV_KEY_DOWN, 6, '5');
    EXPECT_EQ(battle->nKeyBits, 1u << 8) << "game key 6 with '5' is entry 8";
    EXPECT_EQ(Player()->Keys, 1 << 8) << "the player heard it";
    Key(CV_KEY_DOWN, 0, 0x25);
    EXPECT_EQ(battle->nKeyBits, (1u << 8) | 1u);
    Key(CV_KEY_UP, 6, '5');
    Key(CV_KEY_UP, 0, 0x25);
    EXPECT_EQ(battle->nKeyBits, 0u);
    EXPECT_EQ(Player()->Keys, 0);
}

TEST_F(BattleInputTest, NumberKeysHoldTheFourSteeringEntries)
{
    Key(CV_KEY_DOWN, 8, '1');
    Key(CV_KEY_DOWN, 10, '3');
    EXPECT_EQ(battle->nPadBits, (1u << 0) | (1u << 2));
    EXPECT_EQ(battle->nKeyBits, 0x7u) << "entries 0, 1 and 2";
    EXPECT_EQ(Player()->Keys, 0x7);
    EXPECT_EQ(battle->bMenuShown, 0) << "'3' is consumed: game key 10 opens nothing";
    Key(CV_KEY_UP, 10, '3');
    EXPECT_EQ(battle->nKeyBits, 0x5u) << "'1' alone: entries 0 and 2";
    Key(CV_KEY_UP, 8, '1');
    EXPECT_EQ(battle->nPadBits, 0u);
    EXPECT_EQ(battle->nKeyBits, 0u) << "the last number key clears all four";
    EXPECT_EQ(Player()->Keys, 0) << "and the player still hears it";
}

TEST_F(BattleInputTest, TheNumberPadReachesOnlyAPresentPlayer)
{
    game->pMissionState->RemovePlayer();
    ASSERT_EQ(Player(), nullptr);
    Key(CV_KEY_DOWN, 9, '2');
    Key(CV_KEY_UP, 9, '2');
    EXPECT_EQ(battle->nKeyBits, 0u);
}

TEST_F(BattleInputTest, GameKeyTenOpensThePauseMenuOnItsDown)
{
    Key(CV_KEY_UP, 10, 195);
    EXPECT_EQ(battle->bMenuShown, 0);
    Key(CV_KEY_DOWN, 10, 195);
    EXPECT_EQ(battle->bMenuShown, 1);
    EXPECT_EQ(battle->pPauseLayer->Visible & 1u, 1u);
    const int64_t frame = Scene()->FrameCount;
    Ticks(3);
    EXPECT_EQ(Scene()->FrameCount, frame) << "the flight halts";
}

TEST_F(BattleInputTest, GameKeyTenOpensNothingWithoutAPlayer)
{
    game->pMissionState->RemovePlayer();
    ASSERT_EQ(Player(), nullptr);
    Key(CV_KEY_DOWN, 10, 195);
    EXPECT_EQ(battle->bMenuShown, 0);
    EXPECT_EQ(battle->pPauseLayer->Visible & 1u, 0u);
}

// The real key path (the window procedure, the sample key map) on a flight with the
// game's own key tables.
class HeldKeysTest : public Battle2Test {
protected:
    void SetUp() override
    {
        Battle2Test::SetUp();
        if (HasFatalFailure()) return;
        std::strcpy(CvDeviceName, "PC_EMU");
        CvResetKeySequence();
        CvLoadKeyMap();
        Launch();
    }
    void TearDown() override
    {
        CvKeyMap.RemoveAll();
        Battle2Test::TearDown();
    }
    static void Press(UINT message, int vk) { CvWindowProc(nullptr, message, static_cast<WPARAM>(vk), 0); }
    static void Tap(UINT down, UINT up, int vk)
    {
        Press(down, vk);
        Press(up, vk);
    }
    // The battle key table's bits of an index.
    uint32_t Bits(int index) const
    {
        return static_cast<uint32_t>(game->Settings.Controls.BattleKeyTable[index]);
    }
};

// A key held in flight and let go while the pause menu is up counts as let go when the
// flight goes on: no steering after the resume, and P, Left Ctrl and Return work at
// once. A key still held at the resume steers on until it is let go.
TEST_F(HeldKeysTest, AKeyLetGoUnderThePauseMenuIsLetGoWhenTheFlightGoesOn)
{
    ASSERT_EQ(CvKeyMap.Count(), static_cast<int>(dmtools::SampleKeyMapRules().size()));
    ASSERT_EQ(CvCurrentScreen, static_cast<CVSCREEN*>(battle));
    constexpr uint32_t kEntry3 = 3;  // the number pad's '7', '8', '9'
    struct Case {
        const char* what;
        int vk;
        uint32_t heldBits;  // what the key holds in flight
        bool byPicture;     // the pause menu opened by the PAUSE picture, else by P
        bool letGo;         // the key let go under the menu
    };
    // (While a number key is held it takes every game key, P too: with '8' held the
    // menu opens by the picture.)
    const Case cases[] = {
        {"8, the PAUSE picture, let go", '8', Bits(kEntry3), true, true},
        {"left arrow, P, let go", VK_LEFT, Bits(CV_GAMEKEY_LEFT), false, true},
        {"up arrow, the PAUSE picture, let go", VK_UP, Bits(CV_GAMEKEY_UP), true, true},
        {"8, the PAUSE picture, still held at the resume", '8', Bits(kEntry3), true, false},
    };
    for (const Case& c : cases) {
        ZVPlayer* player = Player();
        ASSERT_NE(player, nullptr) << c.what;
        ASSERT_NE(c.heldBits, 0u) << c.what;
        Press(WM_KEYDOWN, c.vk);
        EXPECT_EQ(static_cast<uint32_t>(player->Keys), c.heldBits) << c.what << ": the ship steers";
        if (c.byPicture) {
            battle->OnStylus(CV_STYLUS_DOWN, 400, 20, 0);
            battle->OnStylus(CV_STYLUS_UP, 400, 20, 0);
        } else {
            Tap(WM_KEYDOWN, WM_KEYUP, 'P');
        }
        ASSERT_EQ(battle->bMenuShown, 1) << c.what;
        if (c.letGo) Press(WM_KEYUP, c.vk);  // (the menu hears it too: an arrow moves its focus)
        // A tap on RETURN.
        const UIOBJECT* button = battle->pPauseMenu->FindObject(L"return");
        ASSERT_NE(button, nullptr);
        const int x = button->PlacedX + button->SizeX / 2, y = button->PlacedY + button->SizeY / 2;
        battle->OnStylus(CV_STYLUS_DOWN, x, y, 0);
        battle->OnStylus(CV_STYLUS_UP, x, y, 0);
        ASSERT_EQ(battle->bMenuShown, 0) << c.what;
        if (c.letGo) {
            EXPECT_EQ(battle->nPadBits, 0u) << c.what;
            EXPECT_EQ(battle->nKeyBits, 0u) << c.what;
            EXPECT_EQ(player->Keys, 0) << c.what << ": no steering after the resume";
        } else {
            EXPECT_EQ(static_cast<uint32_t>(player->Keys), c.heldBits) << c.what << ": the held key steers on";
            Press(WM_KEYUP, c.vk);
            EXPECT_EQ(player->Keys, 0) << c.what;
        }
        Ticks(2);
        // Every key works after the resume.
        Press(WM_KEYDOWN, VK_CONTROL);
        EXPECT_EQ(battle->nKeyBits, Bits(8)) << c.what << ": Left Ctrl fires";
        Press(WM_KEYUP, VK_CONTROL);
        Press(WM_KEYDOWN, VK_RETURN);
        EXPECT_EQ(battle->nKeyBits, Bits(6)) << c.what << ": Return reaches its entry";
        Press(WM_KEYUP, VK_RETURN);
        EXPECT_EQ(battle->nKeyBits, 0u) << c.what;
        Tap(WM_KEYDOWN, WM_KEYUP, 'P');
        EXPECT_EQ(battle->bMenuShown, 1) << c.what << ": P pauses";
        battle->Command(L"*RETURN", false);
    }
}

// A key held into a menu chooses nothing there: an arrow or a number key held while
// the pause menu opens, or while the flight ends, is let go under the menu and leaves
// its focus on the first button; Return then does what that button says. (A number key
// held takes every game key, P too: the pause menu opens by the PAUSE picture then.)
TEST_F(HeldKeysTest, AKeyHeldIntoAMenuChoosesNothingThere)
{
    ASSERT_EQ(CvCurrentScreen, static_cast<CVSCREEN*>(battle));
    const int keys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, '1', '2', '3', '4', '6', '7', '8', '9'};
    auto focus = [](const UIMENU* menu) {
        const wchar_t* name = menu ? menu->GetFocusName() : nullptr;
        return std::wstring(name ? name : L"(none)");
    };
    for (int vk : keys) {
        const std::string what = "virtual key " + std::to_string(vk);
        ASSERT_EQ(game->pCurrent, battle) << what;
        ZVPlayer* player = Player();
        ASSERT_NE(player, nullptr) << what;

        // Held across the pause menu's opening.
        Press(WM_KEYDOWN, vk);
        EXPECT_NE(player->Keys, 0) << what << ": the ship steers";
        if (ZVBattle::PadBit(vk)) {
            battle->OnStylus(CV_STYLUS_DOWN, 400, 20, 0);
            battle->OnStylus(CV_STYLUS_UP, 400, 20, 0);
        } else {
            Tap(WM_KEYDOWN, WM_KEYUP, 'P');
        }
        ASSERT_EQ(battle->bMenuShown, 1) << what;
        Press(WM_KEYUP, vk);
        EXPECT_EQ(focus(battle->pPauseMenu), L"return") << what;
        EXPECT_EQ(battle->nKeyBits, 0u) << what << ": let go for the flight too";
        Tap(WM_KEYDOWN, WM_KEYUP, VK_RETURN);
        ASSERT_EQ(game->pCurrent, battle) << what;
        EXPECT_EQ(battle->bMenuShown, 0) << what << ": Return resumes the flight";
        EXPECT_EQ(player->Keys, 0) << what;
        Ticks(2);

        // Held across the flight's end.
        Press(WM_KEYDOWN, vk);
        EXPECT_NE(player->Keys, 0) << what << ": the ship steers";
        battle->EndMission(ZV_RESULT_SHIP_LOST);
        ASSERT_EQ(battle->bResultsShown, 1) << what;
        Press(WM_KEYUP, vk);
        EXPECT_EQ(focus(battle->pResultsMenu), L"CONTINUE") << what;
        Tap(WM_KEYDOWN, WM_KEYUP, VK_RETURN);
        EXPECT_EQ(game->pCurrent, menu) << what << ": Return goes on";
        EXPECT_EQ(menu->pLastParam, ZvScreenParam(0)) << what << ": to the page of the mode flown";
        Launch();
    }
}

TEST_F(BattleInputTest, WithTheSampleKeyMapLeftCtrlFiresAndPPauses)
{
    std::strcpy(CvDeviceName, "PC_EMU");
    CvResetKeySequence();
    CvLoadKeyMap();
    ASSERT_EQ(CvKeyMap.Count(), static_cast<int>(dmtools::SampleKeyMapRules().size()));
    const int fire = CvTranslateKey(WM_KEYDOWN, VK_CONTROL, 0);
    Key(CV_KEY_DOWN, CvMapGameKey(fire), fire);
    EXPECT_EQ(battle->nKeyBits, 1u << 8) << "entry 8: fire";
    const int released = CvTranslateKey(WM_KEYUP, VK_CONTROL, 0);
    Key(CV_KEY_UP, CvMapGameKey(released), released);
    EXPECT_EQ(battle->nKeyBits, 0u);
    const int pause = CvTranslateKey(WM_KEYDOWN, 'P', 0);
    Key(CV_KEY_DOWN, CvMapGameKey(pause), pause);
    EXPECT_EQ(battle->bMenuShown, 1);
    CvKeyMap.RemoveAll();
}

// The help's CONTROLS pictures name keys with what they do in flight: each key, with
// the default controls and the sample key map, does that and holds nothing else.
TEST_F(BattleInputTest, EveryKeyTheHelpNamesDoesInFlightWhatItSays)
{
    using dmtools::HelpAction;
    game->Settings.Controls.SetDefaultKeys();
    std::strcpy(CvDeviceName, "PC_EMU");
    CvResetKeySequence();
    CvLoadKeyMap();
    ASSERT_EQ(CvKeyMap.Count(), static_cast<int>(dmtools::SampleKeyMapRules().size()));
    // A key as the window procedure delivers it: through the key map, then the game-key table.
    auto deliver = [this](UINT message, int vk) {
        const int key = CvTranslateKey(message, vk, 0);
        if (key != 0) Key(message == WM_KEYDOWN ? CV_KEY_DOWN : CV_KEY_UP, CvMapGameKey(key), key);
    };
    std::vector<HelpAction> told;
    for (const dmtools::HelpPicture& picture : dmtools::HelpControlsPictures()) {
        for (const dmtools::HelpLine& line : picture.lines) {
            for (const dmtools::HelpKey& help : line.keys) {
                SCOPED_TRACE(line.text + ": virtual key " + std::to_string(help.vk));
                told.push_back(help.action);
                ZVPlayer* player = Player();
                ASSERT_NE(player, nullptr);
                player->TargetSpeed = player->MaxSpeed / 2;
                const int32_t speed = player->TargetSpeed;
                deliver(WM_KEYDOWN, help.vk);
                const uint32_t held = battle->nKeyBits;
                Ticks(5);
                switch (help.action) {
                case HelpAction::Steer:
                    EXPECT_NE(held & 0xFu, 0u) << "a direction";
                    EXPECT_EQ(held & ~0xFu, 0u) << "and nothing else";
                    break;
                case HelpAction::Fire: EXPECT_EQ(held, 0x100u); break;
                case HelpAction::NextTarget: EXPECT_EQ(held, 0x40u); break;
                case HelpAction::Faster:
                    EXPECT_EQ(held, 0x400u);
                    EXPECT_GT(player->TargetSpeed, speed);
                    break;
                case HelpAction::Slower:
                    EXPECT_EQ(held, 0x800u);
                    EXPECT_LT(player->TargetSpeed, speed);
                    break;
                case HelpAction::Pause: EXPECT_EQ(battle->bMenuShown, 1); break;
                }
                deliver(WM_KEYUP, help.vk);
                if (battle->bMenuShown) battle->Command(L"*RETURN", false);
                EXPECT_EQ(battle->nKeyBits, 0u) << "let go";
            }
        }
    }
    for (HelpAction action : {HelpAction::Steer, HelpAction::Fire, HelpAction::NextTarget, HelpAction::Faster,
                              HelpAction::Slower, HelpAction::Pause})
        EXPECT_NE(std::find(told.begin(), told.end(), action), told.end()) << static_cast<int>(action);
    CvKeyMap.RemoveAll();
}

TEST(BattleStylus, TheShapedStickAlongTheArea)
{
    const int32_t area[4] = {100, 200, 300, 400};
    struct Case {
        int x, y;
        bool reverse;
        int32_t sx, sy;
    };
    const Case cases[] = {
        {200, 300, false, 0, 0},            // the centre
        {300, 300, false, 65536, 0},        // the right edge
        {175, 275, false, -31720, -12010},  // three eighths
        {175, 275, true, -31720, 12010},    // y negated
        {100, 200, false, -65536, -65536},  // the top-left corner: both held at -1.0
    };
    for (const Case& c : cases) {
        int32_t sx = 1, sy = 1;
        ASSERT_TRUE(ZVBattle::StickFromPoint(c.x, c.y, area, c.reverse, sx, sy));
        EXPECT_EQ(sx, c.sx) << c.x << "," << c.y;
        EXPECT_EQ(sy, c.sy) << c.x << "," << c.y;
    }
    const int32_t flat[4] = {100, 200, 100, 400}, low[4] = {100, 200, 300, 200};
    int32_t sx = 7, sy = 9;
    EXPECT_FALSE(ZVBattle::StickFromPoint(150, 250, flat, false, sx, sy)) << "no width";
    EXPECT_FALSE(ZVBattle::StickFromPoint(150, 250, low, false, sx, sy)) << "no height";
    EXPECT_EQ(sx, 7);
    EXPECT_EQ(sy, 9);
    const int32_t huge[4] = {-2000000000, -2000000000, 2000000000, 2000000000};
    ASSERT_TRUE(ZVBattle::StickFromPoint(2000000000, 0, huge, false, sx, sy)) << "64-bit products";
    EXPECT_EQ(sx, 65536);
}

TEST_F(BattleInputTest, TheWeaponAndFireRowsWaitWhileAJumpRuns)
{
    ZVPlayer* player = Player();
    const int32_t bay = player->CurrentBay;
    battle->OnStylus(CV_STYLUS_DOWN, 100, 560, 0);
    EXPECT_NE(player->CurrentBay, bay) << "row 1 changes the weapon";
    battle->OnStylus(CV_STYLUS_DOWN, 400, 570, 0);
    EXPECT_EQ(player->StylusFire, 1) << "row 4 fires";
    battle->OnStylus(CV_STYLUS_UP, 400, 570, 0);
    EXPECT_EQ(player->StylusFire, 0);

    Scene()->HyperState = 1;
    const int32_t now = player->CurrentBay;
    battle->OnStylus(CV_STYLUS_DOWN, 100, 560, 0);
    battle->OnStylus(CV_STYLUS_DOWN, 400, 570, 0);
    EXPECT_EQ(player->CurrentBay, now);
    EXPECT_EQ(player->StylusFire, 0);
    Scene()->HyperState = ZVHYPER_NONE;
}

TEST_F(BattleInputTest, TheFireButtonDropsWhenTheStylusLeavesIt)
{
    battle->OnStylus(CV_STYLUS_DOWN, 400, 570, 0);
    ASSERT_EQ(Player()->StylusFire, 1);
    battle->OnStylus(CV_STYLUS_MOVE, 410, 580, 0);
    EXPECT_EQ(Player()->StylusFire, 1) << "still inside";
    battle->OnStylus(CV_STYLUS_MOVE, 200, 300, 0);
    EXPECT_EQ(Player()->StylusFire, 0);
}

TEST_F(BattleInputTest, ThePauseRowOpensTheMenuOnItsUp)
{
    battle->OnStylus(CV_STYLUS_DOWN, 400, 20, 0);
    EXPECT_EQ(battle->bMenuShown, 0);
    battle->OnStylus(CV_STYLUS_UP, 400, 20, 0);
    EXPECT_EQ(battle->bMenuShown, 1);
}

// A press of the pointer belongs to the part of the screen shown when it came: the
// flight, the pause menu or the results page. Let go on another part, it acts nothing
// there (the part shown stays), and the stick or FIRE it held in flight is let go, so
// the ship neither steers nor fires on after the resume. Each row: the part shown
// first, where the pointer goes down, what changes the part while it is held, where it
// is let go and whether the release acts; the controls go down and up on one part.
TEST_F(BattleInputTest, APointerLetGoOnAnotherPartOfTheScreenActsNothingThere)
{
    enum Part { kFlight, kPaused, kEnded };
    // kOtherScreen: the press came on another screen (the hangar's launch), which every
    // pointer release follows to the flight.
    enum Spot { kStick, kFire, kPausePicture, kReturnButton, kContinueButton, kOtherScreen };
    enum Change { kNone, kPressP, kPressReturn, kEndFlight };
    struct Case {
        const char* what;
        Part shown;
        Spot down;
        Change change;
        Spot up;
        bool acts;
    };
    const Case cases[] = {
        {"the stick dragged, P, let go over RETURN", kFlight, kStick, kPressP, kReturnButton, false},
        {"FIRE held, P, let go over RETURN", kFlight, kFire, kPressP, kReturnButton, false},
        {"pressed and let go on RETURN", kPaused, kReturnButton, kNone, kReturnButton, true},
        {"pressed on RETURN, Return resumes, let go over PAUSE", kPaused, kReturnButton, kPressReturn, kPausePicture,
         false},
        {"pressed and let go on PAUSE in flight", kFlight, kPausePicture, kNone, kPausePicture, true},
        {"FIRE held, the flight ends, let go over CONTINUE", kFlight, kFire, kEndFlight, kContinueButton, false},
        {"pressed and let go on CONTINUE", kEnded, kContinueButton, kNone, kContinueButton, true},
        {"pressed on another screen, let go on PAUSE in flight", kFlight, kOtherScreen, kNone, kPausePicture, false},
    };
    auto point = [this](Spot spot) -> std::pair<int, int> {
        const int32_t* area = battle->pHud->StylusControlArea;
        const UIOBJECT* button = nullptr;
        switch (spot) {
        case kStick: return {(area[0] + area[2]) / 2, (area[1] + area[3]) / 2};
        case kFire: return {400, 570};
        case kPausePicture: return {400, 20};
        case kReturnButton: button = battle->pPauseMenu->FindObject(L"return"); break;
        case kContinueButton: button = battle->pResultsMenu->FindObject(L"CONTINUE"); break;
        case kOtherScreen: return {0, 0};
        }
        EXPECT_NE(button, nullptr);
        return button ? std::pair{button->PlacedX + button->SizeX / 2, button->PlacedY + button->SizeY / 2}
                      : std::pair{0, 0};
    };
    auto shown = [this] { return std::tuple(game->pCurrent, battle->bMenuShown, battle->bResultsShown); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch();
        if (c.shown == kPaused) {
            Key(CV_KEY_DOWN, 10, 'P');
            Key(CV_KEY_UP, 10, 'P');
        } else if (c.shown == kEnded) {
            battle->EndMission(ZV_RESULT_SHIP_LOST);
        }
        const auto [x, y] = point(c.down);
        if (c.down != kOtherScreen) battle->OnStylus(CV_STYLUS_DOWN, x, y, 0);
        if (c.down == kStick) {
            battle->OnStylus(CV_STYLUS_MOVE, battle->pHud->StylusControlArea[2], y, 0);
            ASSERT_NE(battle->nStickX, 0) << "the stick deflected";
        }
        if (c.down == kFire) ASSERT_EQ(Player()->StylusFire, 1);
        if (c.change == kPressP || c.change == kPressReturn) {
            const int gameKey = c.change == kPressP ? 10 : CV_GAMEKEY_RETURN;
            Key(CV_KEY_DOWN, gameKey, c.change == kPressP ? 'P' : 13);
            Key(CV_KEY_UP, gameKey, c.change == kPressP ? 'P' : 13);
            ASSERT_EQ(battle->bMenuShown, c.change == kPressP ? 1 : 0);
        } else if (c.change == kEndFlight) {
            battle->EndMission(ZV_RESULT_SHIP_LOST);
            ASSERT_EQ(battle->bResultsShown, 1);
        }
        const auto before = shown();
        const auto [upX, upY] = point(c.up);
        battle->OnStylus(CV_STYLUS_MOVE, upX, upY, 0);
        battle->OnStylus(CV_STYLUS_UP, upX, upY, 0);
        EXPECT_EQ(shown() != before, c.acts);
        if (game->pCurrent != battle) continue;
        EXPECT_EQ(battle->bStickHeld, 0);
        EXPECT_EQ(battle->nStickX, 0);
        EXPECT_EQ(battle->nPointerDX, 0);
        EXPECT_EQ(Player()->StylusFire, 0);
    }
}

TEST_F(BattleInputTest, ThePauseKeyOpensNothingWhileTheHudForbidsMenus)
{
    ASSERT_NE(battle->pHud, nullptr);
    battle->pHud->bMenuAllowed = 0;
    Key(CV_KEY_DOWN, 10, 195);
    battle->OnStylus(CV_STYLUS_UP, 400, 20, 0);
    EXPECT_EQ(battle->bMenuShown, 0);
    battle->pHud->bMenuAllowed = 1;
    Key(CV_KEY_DOWN, 10, 195);
    EXPECT_EQ(battle->bMenuShown, 1);
}

TEST_F(BattleInputTest, TheHudsPicturesGiveTheRunTimeRows)
{
    const CVSPRITE* shield = battle->pHud->pShield;
    const CVSPRITE* ships = battle->pHud->pShips;
    const CVSPRITE* speed = battle->pHud->pSpeed;
    ASSERT_TRUE(shield && ships && speed);
    const ZVTouchRow& fire = battle->TouchRows[3];
    EXPECT_EQ(fire.Left, shield->PosX);
    EXPECT_EQ(fire.Bottom, shield->PosY + shield->SizeY);
    const ZVTouchRow& target = battle->TouchRows[6];
    EXPECT_EQ(target.Right, ships->PosX + ships->SizeX);
    const ZVTouchRow& bar = battle->TouchRows[5];
    EXPECT_EQ(bar.Left, speed->PosX - 3) << "the speed bar widened by 3";
    EXPECT_EQ(bar.Right, speed->PosX + speed->SizeX + 3);
}

TEST_F(BattleInputTest, TheStickFollowsTheStylusHeldInTheControlArea)
{
    const int32_t* area = battle->pHud->StylusControlArea;
    ASSERT_LT(area[0], area[2]);
    ASSERT_LT(area[1], area[3]);
    const int cx = (area[0] + area[2]) / 2, cy = (area[1] + area[3]) / 2;
    battle->OnStylus(CV_STYLUS_DOWN, cx, cy, 0);
    EXPECT_EQ(battle->bStickHeld, 1);
    battle->OnStylus(CV_STYLUS_MOVE, area[2], cy, 0);
    EXPECT_EQ(battle->nStickX, 65536) << "the right edge";
    EXPECT_EQ(battle->nPointerDX, area[2] - cx);
    EXPECT_EQ(battle->StylusDeflectionX(), 65536);
    game->Settings.ReverseControl = 1;
    battle->OnStylus(CV_STYLUS_MOVE, cx, area[1], 0);
    EXPECT_EQ(battle->nStickY, 65536) << "the top, reversed";
    battle->OnStylus(CV_STYLUS_UP, cx, area[1], 0);
    EXPECT_EQ(battle->bStickHeld, 0);
    EXPECT_EQ(battle->nStickX, 0);
    EXPECT_EQ(battle->nStickY, 0);
    EXPECT_EQ(battle->nPointerDY, 0);
    battle->OnStylus(CV_STYLUS_MOVE, area[2], cy, 0);
    EXPECT_EQ(battle->nStickX, 0) << "not held";
}

TEST_F(BattleInputTest, TheSpeedRowSetsTheTargetSpeedByHeightAndNothingWithoutOne)
{
    CVSPRITE* bar = battle->pHud->pSpeed;
    ZVPlayer* player = Player();
    const int x = bar->PosX + 1;
    player->TargetSpeed = 5;
    battle->OnStylus(CV_STYLUS_DOWN, x, bar->PosY, 0);
    EXPECT_EQ(player->TargetSpeed, 5) << "only on up";
    battle->OnStylus(CV_STYLUS_UP, x, bar->PosY, 0);
    EXPECT_EQ(player->TargetSpeed, player->MaxSpeed) << "the top: full speed";
    // (Every release below comes after its press: a release without one was pressed on
    // another screen and sets nothing.)
    battle->OnStylus(CV_STYLUS_DOWN, x, bar->PosY + bar->SizeY / 2, 0);
    battle->OnStylus(CV_STYLUS_UP, x, bar->PosY + bar->SizeY / 2, 0);
    EXPECT_EQ(player->TargetSpeed,
              static_cast<int32_t>(int64_t{bar->SizeY - bar->SizeY / 2} * player->MaxSpeed / bar->SizeY));
    const int32_t height = bar->SizeY;
    bar->SizeY = 0;
    player->TargetSpeed = 7;
    battle->OnStylus(CV_STYLUS_DOWN, x, bar->PosY, 0);
    battle->OnStylus(CV_STYLUS_UP, x, bar->PosY, 0);
    EXPECT_EQ(player->TargetSpeed, 7) << "a bar of height 0 sets nothing";
    bar->SizeY = height;
}

TEST_F(BattleInputTest, RowsAnswerInTableOrderAndTheAutoFireRowToggles)
{
    // Row 7 laid over row 1: one down changes the weapon and then picks a target.
    battle->SetTouchRect(ZVTOUCH_TARGET, 46, 520, 144, 620);
    const int32_t bay = Player()->CurrentBay;
    battle->OnStylus(CV_STYLUS_DOWN, 100, 560, 0);
    EXPECT_NE(Player()->CurrentBay, bay);
    const ZVTouchRow& autoFire = battle->TouchRows[4];
    const int x = (autoFire.Left + autoFire.Right) / 2, y = (autoFire.Top + autoFire.Bottom) / 2;
    const int before = battle->pHud->pAutoFire->Phase;
    battle->OnStylus(CV_STYLUS_UP, x, y, 0);
    EXPECT_EQ(battle->pHud->pAutoFire->Phase, before == 1 ? 0 : 1);
    EXPECT_EQ(Player()->FireToggle, before == 1 ? 0 : 1);
    battle->OnStylus(CV_STYLUS_DOWN, x, y, 0);
    battle->OnStylus(CV_STYLUS_UP, x, y, 0);
    EXPECT_EQ(battle->pHud->pAutoFire->Phase, before);
}

// --- commands ----------------------------------------------------------------

TEST_F(BattleInputTest, ReplayCountsByModeAndFliesAgainInTheSameMode)
{
    struct Case {
        int mode, played, replays;
    };
    for (const Case& c : {Case{ZV_MODE_CAMPAIGN, 2, 1}, Case{ZV_MODE_REPLAY, 0, 1}, Case{ZV_MODE_SURVIVAL, 0, 1}}) {
        Launch(c.mode);
        Pilot().MissionsPlayed = 0;
        Pilot().MissionReplays = 0;
        battle->OpenPauseMenu();
        battle->Command(L"*REPLAY", true);
        EXPECT_EQ(game->pCurrent, battle) << c.mode;
        EXPECT_EQ(battle->nMode, c.mode);
        EXPECT_EQ(battle->bMenuShown, 0) << "a fresh flight";
        EXPECT_EQ(Pilot().MissionsPlayed, c.played) << c.mode;
        EXPECT_EQ(Pilot().MissionReplays, c.replays) << c.mode;
        EXPECT_EQ(Pilot().Lives, c.mode == ZV_MODE_SURVIVAL ? 3 : 1);
    }
}

TEST_F(BattleInputTest, AbortBooksOnlyTheFlightTimeAndReturnsToTheMenu)
{
    Ticks(80);  // two seconds at 25 ms
    Pilot().FlightTime = 100;
    battle->OpenPauseMenu();
    battle->Command(L"*ABORT", true);
    EXPECT_EQ(game->pCurrent, menu);
    EXPECT_EQ(Pilot().MissionTime, 2);
    EXPECT_EQ(Pilot().FlightTime, 102);
    EXPECT_EQ(Pilot().MissionsCompleted, 0);
    EXPECT_EQ(battle->pWindow, nullptr) << "the flight is gone";
}

TEST_F(BattleInputTest, ReturnResumesObjectivesDoesNothing)
{
    battle->OpenPauseMenu();
    battle->Command(L"*OBJECTIVES", true);
    EXPECT_EQ(battle->bMenuShown, 1);
    battle->Command(L"*RETURN", false);
    EXPECT_EQ(battle->bMenuShown, 0);
    EXPECT_EQ(battle->pPauseLayer->Visible & 1u, 0u);
    const int64_t frame = Scene()->FrameCount;
    Ticks(1);
    EXPECT_EQ(Scene()->FrameCount, frame + 1);
}

TEST_F(BattleInputTest, VolumesFollowTheMenuByPointerOnly)
{
    battle->OpenPauseMenu();
    game->Settings.SoundVolume = 1;
    battle->pPauseMenu->SetVar(L"SOUNDVOLUME", 3);
    battle->pPauseMenu->SetVar(L"MUSICVOLUME", 2);
    battle->Command(L"*SVOLUME", false);
    EXPECT_EQ(game->Settings.SoundVolume, 1) << "by key: nothing";
    battle->Command(L"*SVOLUME", true);
    EXPECT_EQ(game->Settings.SoundVolume, 3);
    EXPECT_EQ(game->Settings.MusicVolume, 2);
    EXPECT_EQ(game->pSound->GetSoundVolume(), 192);
    EXPECT_EQ(game->pSound->GetMusicVolume(), 128);
}

TEST_F(BattleInputTest, TheFirstButtonOfThePauseMenuAnswersTheSelectKey)
{
    Key(CV_KEY_DOWN, 10, 195);
    ASSERT_EQ(battle->bMenuShown, 1);
    Key(CV_KEY_DOWN, CV_GAMEKEY_SELECT, 13);
    EXPECT_EQ(battle->bMenuShown, 1) << "only key-ups count";
    Key(CV_KEY_UP, CV_GAMEKEY_SELECT, 13);
    EXPECT_EQ(battle->bMenuShown, 0) << "RETURN is focused first";
}

}  // namespace
