// Fixture of the menu pages' tests: the menu screen's fixture with the page under
// test entered the way the player reaches it (through the page machine), and short
// forms of the input a page gets.
#pragma once

#include "base/sprites/cvfont.h"
#include "tests/game2/menuscreentest.h"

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
