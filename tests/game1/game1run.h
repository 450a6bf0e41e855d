// Fixture of the first game's tests that run it as the engine does: made by its
// create hook on the whole sample set, through its start pictures to the main menu,
// given its input through the window procedure as the player gives it, and ended by
// its exit hook.
#pragma once

#include "base/core/cvstockseam.h"
#include "base/core/cvwndproc.h"
#include "base/filesys/cvfilesys.h"
#include "game1/zvgamehooks.h"
#include "game1/zvmenu.h"
#include "game1/zvsettings.h"
#include "modules/game/cvscreen_gameframe.h"
#include "platform/platform.h"
#include "tests/base/core/testdisplay.h"
#include "tests/game1/game1test.h"
#include "tests/support/sampleset.h"
#include "tools/sampledata/menu.h"

#include <memory>

namespace g1test {

class Game1RunTest : public Game1Test {
protected:
    std::unique_ptr<dmtest::HeadlessDisplay> window;  // the main window the game's display shows in
    const dmtools::MenuLayout layout = dmtools::SampleMenuLayout();

    void SetUp() override
    {
        Game1Test::SetUp();
        ASSERT_TRUE(dmtest::WriteSampleSet(1));
        CvSetGame(ZvGameHooks(), CV_VARIANT_GAME1);
    }
    void TearDown() override
    {
        if (CvGameFrame) GameDestroy();  // a case that stopped before the close
        window.reset();
        CvSetGame(CvGameHooks{}, CV_VARIANT_GAME1);
        CvStaticFileSys = nullptr;
        Game1Test::TearDown();
    }
    // The game as the engine starts it (the close of a case before took the file
    // system and the stocks with it), through its start pictures to the main menu.
    ZVMenu* StartGame()
    {
        if (!CvFileSys) {
            CvFileSys = new CVFILESYS;
            CvCreateStocks(CvFileSys);
        }
        CvStaticFileSys = CvFileSys;  // the title's models load through it
        window = std::make_unique<dmtest::HeadlessDisplay>(480, 272);
        if (CvGetGameHooks().create() != 1) return nullptr;
        for (int i = 0; i < 1000 && CvCurrentScreen == CvGameFrame; ++i) CvCurrentScreen->Tick();
        return dynamic_cast<ZVMenu*>(CvCurrentScreen);
    }
    static LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return CvWindowProc(CvMainWindow, message, wParam, lParam);
    }
    static LPARAM At(int x, int y) { return static_cast<LPARAM>((y << 16) | x); }
    static void PointerDown(int x, int y) { Send(WM_LBUTTONDOWN, 0, At(x, y)); }
    static void PointerUp(int x, int y) { Send(WM_LBUTTONUP, 0, At(x, y)); }
    static void Tap(int x, int y)
    {
        PointerDown(x, y);
        PointerUp(x, y);
    }
    static void Tap(dmtools::MenuPoint p) { Tap(p.x, p.y); }
    static void Press(int vk)
    {
        Send(WM_KEYDOWN, static_cast<WPARAM>(vk));
        Send(WM_KEYUP, static_cast<WPARAM>(vk));
    }
    // The settings a new start reads from settings.ini.
    static ZVSettings NextStart()
    {
        if (!CvFileSys) {
            CvFileSys = new CVFILESYS;
            CvCreateStocks(CvFileSys);
        }
        ZVSettings settings;
        ZvReadSettings(settings);
        return settings;
    }
};

}  // namespace g1test
