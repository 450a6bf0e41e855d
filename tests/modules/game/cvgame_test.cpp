/*
 * Tests for the game's screen registry: finding screens by name without regard to case, switching
 * with SetScreen, and the close, delete and remove paths. LoggingScreen writes each Activate,
 * Deactivate and destruction into one shared log, together with the engine's current screen at
 * that moment, so a test can check the exact order of calls. The GameTest fixture resets the
 * headless platform, pins the clock at 50000 and owns the display, log, counter and game. Key
 * tests go through CvWindowProc, so presses and releases reach screens by the same path window
 * messages take.
 */
#include "modules/game/cvgame.h"

#include "base/core/cvdisplay.h"
#include "base/core/cvengine.h"
#include "base/core/cvgamekey.h"
#include "base/core/cvglobals.h"
#include "base/core/cvscreen.h"
#include "base/core/cvwndproc.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A screen that logs its switches, with the engine's current screen seen at the
// time, and sets its own intervals in Activate.
class LoggingScreen : public CVSCREEN {
public:
    // The log is not owned and must outlive the screen; the counter is optional, and a null one
    // means no deletions are counted.
    LoggingScreen(CVDISPLAY* display, const char* name, std::vector<std::string>* log, int* destroyed = nullptr)
        : CVSCREEN(display, name), log_(log), destroyed_(destroyed)
    {
    }
    ~LoggingScreen() override
    {
        // Counting here lets a test tell a deleted screen from one only removed, such as the
        // RemoveScreen test, which expects 0.
        if (destroyed_) ++*destroyed_;
        log_->push_back(sName + ".delete");
    }
    void Activate(void* param) override
    {
        // Kept so tests can check which keys count as held at the moment a screen becomes current;
        // every test here expects none.
        keysAtActivate = nHeldKeys;
        // Activate sets its own intervals so the switch test can check that the restart after
        // Activate resets the clocks but keeps these values.
        Interval = 20;
        Interval2 = 40;
        // The parameter is logged as an integer, so SetScreen("menu", (void*)7) logs
        // "Menu.Activate(7) current=Menu". This shows that CvCurrentScreen already points at the
        // new screen while Activate runs.
        log_->push_back(sName + ".Activate(" + std::to_string(reinterpret_cast<intptr_t>(param)) + ") current=" +
                        (CvCurrentScreen ? CvCurrentScreen->sName : "none"));
    }
    void Deactivate() override
    {
        // A Deactivate entry naming the old screen as current shows that the switch runs
        // Deactivate before it changes CvCurrentScreen.
        log_->push_back(sName + ".Deactivate current=" + (CvCurrentScreen ? CvCurrentScreen->sName : "none"));
    }

    int OnKey(int type, int, int vk) override
    {
        // Any type other than CV_KEY_DOWN is logged as "up". The virtual-key code follows, so
        // VK_LEFT shows as "down 37".
        keys.push_back((type == CV_KEY_DOWN ? "down " : "up ") + std::to_string(vk));
        return 0;
    }

    uint32_t keysAtActivate = 0;  // the held keys the last Activate saw
    std::vector<std::string> keys;  // the key events delivered

private:
    // The fixture declares the log before the game, so the log is destroyed after the game and is
    // still alive when the game deletes its screens.
    std::vector<std::string>* log_;
    int* destroyed_;
};

// A state that only logs Leave, so the close test can place it in the order of calls.
class LeavingState : public CVSCREENSTATE {
public:
    explicit LeavingState(std::vector<std::string>* log) : log_(log) {}
    void Leave() override { log_->push_back(sName + ".Leave"); }

private:
    std::vector<std::string>* log_;
};

class GameTest : public ::testing::Test {
protected:
    GameTest()
    {
        headless::Reset();
        // With the clock pinned, a switch after Advance(1234) happens at tick count 51234, which
        // the NextTick checks expect.
        headless::SetNow(50000);
        display.Width = 480;
        display.Height = 272;
    }
    ~GameTest() override { CvCurrentScreen = nullptr; }
    // AddScreen returns 1 on success. From then on the game holds the screen, and CloseScreens,
    // DeleteScreens or the game's destructor deletes it.
    LoggingScreen* Add(const char* name)
    {
        auto* screen = new LoggingScreen(&display, name, &log, &destroyed);
        EXPECT_EQ(game.AddScreen(screen), 1);
        return screen;
    }
    CVDISPLAY display;
    std::vector<std::string> log;
    int destroyed = 0;
    // This is declared last, so it is destroyed first, while log and destroyed are still valid for
    // the screens' destructors.
    CVGAME game;
};

TEST_F(GameTest, AddAndFindScreensWithoutRegardToCase)
{
    LoggingScreen* menu = Add("Menu");
    LoggingScreen* first = Add("Battle");
    Add("BATTLE");
    EXPECT_EQ(menu->pGame, &game);
    EXPECT_EQ(game.FindScreen("menu"), menu);
    // Duplicate names are accepted; the lookup returns the earliest added match.
    EXPECT_EQ(game.FindScreen("battle"), first);  // the one added first
    EXPECT_EQ(game.FindScreen("Home"), nullptr);
    // Only the full name matches, so a prefix finds nothing.
    EXPECT_EQ(game.FindScreen("Men"), nullptr);
}

TEST_F(GameTest, SetScreenDeactivatesThenActivatesWithTheNewCurrentScreen)
{
    Add("Menu");
    LoggingScreen* battle = Add("Battle");
    // No screen is current before this call, so there is nothing to deactivate.
    EXPECT_EQ(game.SetScreen("menu", reinterpret_cast<void*>(7)), 1);  // first switch: only Activate
    headless::Advance(1234);
    EXPECT_EQ(game.SetScreen("Battle", nullptr), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"Menu.Activate(7) current=Menu", "Menu.Deactivate current=Menu",
                                             "Battle.Activate(0) current=Battle"}));
    EXPECT_EQ(game.pCurrent, battle);
    EXPECT_EQ(CvCurrentScreen, battle);
    // Both clocks are due at once: the restart sets them to the tick count of the switch.
    EXPECT_EQ(battle->NextTick, 51234u);
    EXPECT_EQ(battle->NextTick2, 51234u);
    EXPECT_EQ(battle->Interval, 20);  // the intervals Activate set stay
}

TEST_F(GameTest, UnknownScreenChangesNothing)
{
    LoggingScreen* menu = Add("Menu");
    game.SetScreen("Menu", nullptr);
    // A marker value: if the unknown switch restarted the clocks, this would change.
    menu->NextTick = 5;
    log.clear();
    EXPECT_EQ(game.SetScreen("Debriefing", nullptr), 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(CvCurrentScreen, menu);
    EXPECT_EQ(menu->NextTick, 5u);
}

TEST_F(GameTest, SwitchingToTheCurrentScreenRestartsIt)
{
    Add("Menu");
    game.SetScreen("Menu", nullptr);
    log.clear();
    // A switch to the current screen, even under another case of its name, still runs Deactivate
    // and then Activate.
    game.SetScreen("MENU", nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"Menu.Deactivate current=Menu", "Menu.Activate(0) current=Menu"}));
}

// A key's release reaches only the screen current at that moment: Down held as the
// battle is left and let go on the menu stays let go when the battle comes back, and
// a screen switched to itself starts over too. Keys as the window procedure delivers
// them.
TEST_F(GameTest, AScreenBecomesCurrentWithNoKeyHeld)
{
    // Sends a key message as the window would, with the key code as wParam, a null window and
    // lParam 0.
    const auto key = [](UINT message, int vk) { CvWindowProc(nullptr, message, static_cast<WPARAM>(vk), 0); };
    const uint32_t down = CvGameKeyBit(CV_GAMEKEY_DOWN), left = CvGameKeyBit(CV_GAMEKEY_LEFT);
    LoggingScreen* menu = Add("Menu");
    LoggingScreen* battle = Add("Battle");
    game.SetScreen("Battle", nullptr);
    key(WM_KEYDOWN, VK_DOWN);
    ASSERT_EQ(battle->nHeldKeys, down);
    game.SetScreen("Menu", nullptr);
    EXPECT_EQ(menu->keysAtActivate, 0u) << "the menu holds no key pressed in the battle";
    key(WM_KEYDOWN, VK_LEFT);
    key(WM_KEYUP, VK_DOWN);
    EXPECT_EQ(menu->nHeldKeys, left);
    // The release reached only the menu, so the battle's own held set still has Down.
    EXPECT_EQ(battle->nHeldKeys, down) << "the release went to the menu";
    game.SetScreen("Battle", nullptr);
    EXPECT_EQ(battle->keysAtActivate, 0u) << "Down let go on the menu steers no more";
    // The battle's held set is cleared when it becomes current again, even though its last
    // recorded state had Down held.
    EXPECT_EQ(battle->nHeldKeys, 0u);
    key(WM_KEYDOWN, VK_DOWN);
    game.SetScreen("Battle", nullptr);
    EXPECT_EQ(battle->keysAtActivate, 0u) << "a switch to the current screen starts it over";
    key(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(battle->nHeldKeys, down) << "a key pressed again is held again";
    key(WM_KEYUP, VK_DOWN);
    key(WM_KEYUP, VK_LEFT);
    game.SetScreen("Menu", nullptr);
    EXPECT_EQ(menu->keysAtActivate, 0u) << "Left let go on the battle is not held on the menu";
    EXPECT_EQ(game.SetScreen("Home", nullptr), 0);
    EXPECT_EQ(menu->nHeldKeys, 0u);
    key(WM_KEYDOWN, VK_LEFT);
    EXPECT_EQ(game.SetScreen("Home", nullptr), 0);
    // SetScreen returns 0 for an unknown name and leaves the current screen's held keys as they
    // are.
    EXPECT_EQ(menu->nHeldKeys, left) << "an unknown screen changes nothing";
}

TEST_F(GameTest, AKeysReleaseReachesOnlyTheScreenThatSawItsPress)
{
    const auto key = [](UINT message, int vk) { CvWindowProc(nullptr, message, static_cast<WPARAM>(vk), 0); };
    LoggingScreen* menu = Add("Menu");
    LoggingScreen* battle = Add("Battle");
    game.SetScreen("Battle", nullptr);
    key(WM_KEYDOWN, VK_DOWN);
    key(WM_KEYDOWN, VK_RETURN);
    game.SetScreen("Menu", nullptr);
    key(WM_KEYUP, VK_DOWN);
    EXPECT_TRUE(menu->keys.empty()) << "Down was pressed in the battle";
    key(WM_KEYDOWN, VK_LEFT);
    key(WM_KEYUP, VK_LEFT);
    // VK_LEFT is 37, VK_DOWN is 40 and VK_RETURN is 13.
    EXPECT_EQ(menu->keys, (std::vector<std::string>{"down 37", "up 37"})) << "a key pressed and let go here";
    game.SetScreen("Battle", nullptr);
    key(WM_KEYUP, VK_RETURN);
    EXPECT_EQ(battle->keys, (std::vector<std::string>{"down 40", "down 13"}))
        << "a press before the battle was left again is not the battle's to answer";
    key(WM_KEYDOWN, VK_RETURN);
    key(WM_KEYDOWN, VK_RETURN);  // a repeat
    key(WM_KEYUP, VK_RETURN);
    key(WM_KEYUP, VK_RETURN);  // one release per press
    // Trace: the two downs of Return are both delivered, the repeat included. The first up is
    // delivered and ends the press. The second up finds no press and is dropped, so only one "up
    // 13" appears.
    EXPECT_EQ(battle->keys, (std::vector<std::string>{"down 40", "down 13", "down 13", "down 13", "up 13"}));
}

TEST_F(GameTest, CloseScreensLeavesStateDeactivatesAndDeletes)
{
    LoggingScreen* menu = Add("Menu");
    Add("Battle");
    game.SetScreen("Menu", nullptr);
    CvCurrentScreen = menu;
    // Making "intro" the active state means CloseScreens must call its Leave before anything else.
    menu->AddState("intro", new LeavingState(&log));
    menu->SetState("intro", nullptr);
    log.clear();
    game.CloseScreens();
    // The order is: leave the active state, deactivate the current screen, then delete every
    // screen in the order they were added.
    EXPECT_EQ(log, (std::vector<std::string>{"intro.Leave", "Menu.Deactivate current=Menu", "Menu.delete",
                                             "Battle.delete"}));
    EXPECT_EQ(CvCurrentScreen, nullptr);
    EXPECT_EQ(game.pCurrent, nullptr);
    EXPECT_EQ(game.Screens.Count(), 0);
}

TEST_F(GameTest, CloseScreensWithoutCurrentScreenOnlyDeletes)
{
    Add("Menu");
    Add("Battle");
    game.CloseScreens();
    // With no current screen there is no Leave or Deactivate, only the deletions.
    EXPECT_EQ(log, (std::vector<std::string>{"Menu.delete", "Battle.delete"}));
    EXPECT_EQ(destroyed, 2);
}

TEST_F(GameTest, RemoveScreenHandsItBack)
{
    LoggingScreen* menu = Add("Menu");
    Add("Battle");
    EXPECT_EQ(game.RemoveScreen("home"), 0);
    // A null pointer is rejected with 0, like an unknown name.
    EXPECT_EQ(game.RemoveScreen(static_cast<CVSCREEN*>(nullptr)), 0);
    EXPECT_EQ(game.RemoveScreen("menu"), 1);
    // A removed screen is detached from the game but not deleted, so the test deletes both screens
    // itself.
    EXPECT_EQ(menu->pGame, nullptr);
    EXPECT_EQ(game.FindScreen("Menu"), nullptr);
    EXPECT_EQ(destroyed, 0);
    CVSCREEN* battle = game.FindScreen("Battle");
    EXPECT_EQ(game.RemoveScreen(battle), 1);
    EXPECT_EQ(game.Screens.Count(), 0);
    delete menu;
    delete battle;
}

TEST_F(GameTest, DeleteScreensAndTheGameLeaveNoCurrentScreenBehind)
{
    Add("Menu");
    game.SetScreen("Menu", nullptr);
    log.clear();
    game.DeleteScreens();
    // DeleteScreens skips Deactivate but still clears CvCurrentScreen.
    EXPECT_EQ(log, (std::vector<std::string>{"Menu.delete"}));  // nothing deactivated
    EXPECT_EQ(CvCurrentScreen, nullptr);

    {
        CVGAME other;
        other.AddScreen(new LoggingScreen(&display, "Battle", &log, &destroyed));
        other.SetScreen("Battle", nullptr);
    }
    // The count is 2: Menu from DeleteScreens and Battle from the destructor of the second game.
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(CvCurrentScreen, nullptr);
}

}  // namespace

// The game hooks of this test program are in gameframetest.cpp.
