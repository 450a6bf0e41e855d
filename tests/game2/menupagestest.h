// Fixture of the menu pages' tests: the menu screen's fixture with the page under
// test entered the way the player reaches it (through the page machine), short forms
// of the input a page gets, directly or as the window procedure hands it to the
// current screen, and the real battle screen in place of the stand-in for the tests
// that fly from the menu and come back.
#pragma once

#include "base/core/cvwndproc.h"
#include "base/sprites/cvfont.h"
#include "game2/zvbattle.h"
#include "game2/zvhelppage.h"
#include "modules/ui/uimenu.h"
#include "modules/ui/uiobj.h"
#include "modules/ui/uipage.h"
#include "platform/platform.h"
#include "tests/game2/menuscreentest.h"

#include <string>
#include <utility>

namespace g2test {

class MenuPageTest : public MenuScreenTest {
protected:
    // The main page, then the pages on the way to `page`, each entered by the machine.
    void Go(int page)
    {
        Open(1);
        Settle();
        int path[3] = {page, 0, 0};
        if (page == game2::ZV_PAGE_CONTROLS) {
            path[0] = game2::ZV_PAGE_SETTINGS;
            path[1] = page;
        } else if (page == game2::ZV_PAGE_REPLAY) {
            path[0] = game2::ZV_PAGE_FREEGAME;
            path[1] = page;
        }
        for (int step : path) {
            if (step == 0) break;
            menu->RequestedPage = static_cast<uint32_t>(step);
            Settle();
        }
        menu->PageCalls.clear();
    }
    // The game key a virtual key gives with the engine's table ('1'-'4' are 8-11).
    static int GameKeyOf(int vk) { return vk >= '1' && vk <= '4' ? 8 + (vk - '1') : -1; }
    int Down(int gameKey, int vk = 0) { return menu->OnKey(CV_KEY_DOWN, gameKey, vk); }
    int Up(int gameKey, int vk = 0) { return menu->OnKey(CV_KEY_UP, gameKey, vk); }
    int Press(int gameKey, int vk = 0)
    {
        Down(gameKey, vk);
        return Up(gameKey, vk);
    }
    int Tap(int x, int y) { return menu->OnStylus(CV_STYLUS_DOWN, x, y, 0); }
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i) menu->Tick();
    }
    // Help's own page set: the name of the page it shows, and the middle of one of its
    // objects on the display (the set draws into the help layer).
    std::wstring HelpSetPage() const
    {
        const UIMENU* set = menu->HelpPage->pSet;
        return set ? set->CurrentPageObject()->Name : L"(Help not shown)";
    }
    std::pair<int, int> HelpObjectMid(const wchar_t* name) const
    {
        const game2::ZVHelpPage& help = *menu->HelpPage;
        const UIOBJECT* object = help.pSet ? help.pSet->FindObject(name) : nullptr;
        EXPECT_NE(object, nullptr) << "no object of Help's set is named so";
        if (!object) return {0, 0};
        return {help.pHelpLayer->PosX + object->PlacedX + object->SizeX / 2,
                help.pHelpLayer->PosY + object->PlacedY + object->SizeY / 2};
    }
    // Keys and the pointer as the window procedure hands them to the current screen
    // (whichever screen that is when they come).
    static void WindowKey(UINT message, int vk) { CvWindowProc(nullptr, message, static_cast<WPARAM>(vk), 0); }
    static void PressAndLetGo(int vk)
    {
        WindowKey(WM_KEYDOWN, vk);
        WindowKey(WM_KEYUP, vk);
    }
    static void WindowPointer(UINT message, int x, int y)
    {
        CvWindowProc(nullptr, message, 0, static_cast<LPARAM>((y << 16) | x));
    }
    static void WindowTap(int x, int y)
    {
        WindowPointer(WM_LBUTTONDOWN, x, y);
        WindowPointer(WM_LBUTTONUP, x, y);
    }
    // The real battle screen in place of the stand-in: the hangar's launch flies it
    // (the whole sample set, SampleSetFirst).
    game2::ZVBattle* RealBattle()
    {
        game->RemoveScreen(battle);
        delete battle;
        battle = nullptr;
        auto* flight = new game2::ZVBattle(&hd->display);
        flight->Init();
        game->AddScreen(flight);
        game2::ZvBattleScreen = flight;  // (the game forgets it as it goes)
        return flight;
    }
    // Adds pilots until the list holds `count`.
    void Pilots(int count)
    {
        while (static_cast<int>(game->Settings.Pilots.size()) < count) {
            auto pilot = std::make_unique<game2::ZVPilot>();
            pilot->Name = "P" + std::to_string(game->Settings.Pilots.size());
            game->Settings.Pilots.push_back(std::move(pilot));
        }
    }
};

}  // namespace g2test
