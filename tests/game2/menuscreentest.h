// Fixture of the menu screen's tests: the menu's files, the frame's and the pack's
// (made once per test program), a headless 480 x 640 display, a game with one pilot
// and a quiet sound manager, the menu screen and a stand-in "Battle".
#pragma once

#include "base/core/cvlayer_window.h"
#include "base/core/cvscreen.h"
#include "base/filesys/cvfilesys.h"
#include "base/sound/cvsound.h"
#include "base/sprites/cvsprite.h"
#include "g3d/g3draster.h"
#include "g3d/g3dtables.h"
#include "game2/cvlayer_wipe.h"
#include "game2/zvgame.h"
#include "game2/zvmenuframe.h"
#include "game2/zvmenuscreen.h"
#include "game2/zvscreens.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "tests/base/core/testdisplay.h"
#include "tests/game1/zvstubscreen.h"
#include "tests/game2/game2test.h"
#include "tests/game2/menuscreenfiles.h"
#include "tests/support/sampleset.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace g2test {

class MenuScreenTest : public Game2Test {
protected:
    std::unique_ptr<dmtest::HeadlessDisplay> hd;
    std::unique_ptr<game2::CVZVGame> game;
    game2::ZVMenuScreen* menu = nullptr;
    ZVStubScreen* battle = nullptr;

    void SetUp() override
    {
        Game2Test::SetUp();
        ASSERT_TRUE(dmtools::WriteDataSet(".", MenuScreenFiles()));
        if (SampleSetFirst()) {
            // The file system finds the files that were there when it was made.
            ASSERT_TRUE(dmtest::WriteSampleSet(2));
            ReopenFileSystem();
        }
        CvStaticFileSys = CvFileSys;  // the models' loader reads through it
        hd = std::make_unique<dmtest::HeadlessDisplay>(480, 640);
        game = std::make_unique<game2::CVZVGame>();
        // As the game's start does: the 3D frame of the display (the hangar draws into it).
        G3DRaster::Init();
        G3DInitTables();
        game->pSound = new CVSOUND;
        game->pSound->Setup(2, 0, 0);
        auto pilot = std::make_unique<game2::ZVPilot>();
        pilot->Name = "TESS";
        game->Settings.Pilots.push_back(std::move(pilot));
        game->Settings.ActPilot = 0;
        game->Settings.FirstRun = 0;
        menu = new game2::ZVMenuScreen(&hd->display);
        menu->TracePages = true;
        game->AddScreen(menu);
        game->pMenuScreen = menu;
        battle = new ZVStubScreen(&hd->display, "Battle", 0xF800);
        game->AddScreen(battle);
    }
    void TearDown() override
    {
        if (game) game->CloseScreens();
        game.reset();
        hd.reset();
        CvStaticFileSys = nullptr;
        Game2Test::TearDown();
    }
    game2::ZVPilot& Pilot() { return *game->Settings.Pilots[0]; }
    // The whole sample set in the working folder: the missions' templates, models and
    // weapons the hangar builds its ships from. SampleSetFirst writes it before the
    // file system and the menu are made (so the ships' models load).
    void WriteSampleSet() { ASSERT_TRUE(dmtest::WriteSampleSet(2)); }
    virtual bool SampleSetFirst() const { return false; }
    void Open(int param) { game->SetScreen("MENUSCREEN", game2::ZvScreenParam(param)); }
    // The menu deactivated (the battle stand-in takes over), ready for another Open.
    void Leave()
    {
        if (game->pCurrent == menu) game->SetScreen("Battle", game2::ZvScreenParam(0));
    }
    // Ticks through the sequence until the frame rests and no move is pending (at most `limit` ticks).
    int Settle(int limit = 2000)
    {
        int ticks = 0;
        while (ticks < limit && game->pCurrent == menu &&
               (menu->CurrentPage == game2::ZV_PAGE_SEQUENCE ||
                menu->CurrentPage != static_cast<int>(menu->RequestedPage) ||
                (menu->pFrame && menu->pFrame->State != game2::ZVMenuFrame::kIdle))) {
            menu->Tick();
            ++ticks;
        }
        return ticks;
    }
    // The menu on the main page with the frame open, then moved to `page` as if
    // entered (the main page's layers leave the window).
    void At(int page)
    {
        Open(1);
        Settle();
        if (page != game2::ZV_PAGE_MAIN) {
            menu->MainPageLeave();
            menu->CurrentPage = page;
            menu->RequestedPage = static_cast<uint32_t>(page);
        }
        menu->PageCalls.clear();
    }
    // The calls of the stand-in pages other than their ticks.
    std::vector<std::string> Calls() const
    {
        std::vector<std::string> calls;
        for (const std::string& call : menu->PageCalls)
            if (call.find(".Tick") == std::string::npos) calls.push_back(call);
        return calls;
    }
    bool InWindow(CVLAYER* layer) const
    {
        if (!menu->pWindow) return false;
        for (int i = 0; i < menu->pWindow->Layers.Count(); ++i)
            if (menu->pWindow->Layers[i] == layer) return true;
        return false;
    }
    // The frame's pixels of a rectangle, painted now: without the frame's scan line,
    // which sweeps over every page, nor the sprites named (a page's animated ones), and
    // without a capture of a frame that closed with no paint (the wipe would slide it
    // over the page).
    std::vector<uint16_t> PaintedArea(int left, int top, int width, int height, std::vector<CVSPRITE*> hidden = {})
    {
        menu->pFrame->pWipe->Capture = 0;
        hidden.push_back(menu->pFrame->pScanLine);
        std::vector<int> shown;
        for (CVSPRITE* sprite : hidden) {
            shown.push_back(sprite->IsVisible());
            sprite->Show(0);
        }
        menu->pWindow->InvalidateAll();
        CvPaintScreen();
        for (size_t i = 0; i < hidden.size(); ++i) hidden[i]->Show(shown[i]);
        std::vector<uint16_t> pixels;
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x) pixels.push_back(hd->Frame(x, y));
        return pixels;
    }
    static int Mid(const CVSPRITE* s, bool y) { return y ? s->PosY + s->SizeY / 2 : s->PosX + s->SizeX / 2; }
    int TapExit() { return menu->OnStylus(CV_STYLUS_DOWN, Mid(menu->pFrame->pExitButton, false), Mid(menu->pFrame->pExitButton, true), 0); }
    int TapNext() { return menu->OnStylus(CV_STYLUS_DOWN, Mid(menu->pFrame->pNextButton, false), Mid(menu->pFrame->pNextButton, true), 0); }
    int Key(int gameKey) { return menu->OnKey(CV_KEY_DOWN, gameKey, 0); }
};

}  // namespace g2test
