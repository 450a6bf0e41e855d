// Shared by the second game's menu-page targets: one headless 480 x 640 display, a
// game with one pilot and its menu screen on the main page (the main page left, so
// a target can enter a page itself), made once in a scratch folder holding the
// target's data set, and kept reachable to the end of the process.
#pragma once

#include "base/core/cvstockseam.h"
#include "base/filesys/cvfilesys.h"
#include "base/libc/cvvariant.h"
#include "fuzz/fuzzsupport.h"
#include "g3d/g3draster.h"
#include "g3d/g3dtables.h"
#include "game2/zvgame.h"
#include "game2/zvmenuscreen.h"
#include "game2/zvscreens.h"
#include "tests/base/core/testdisplay.h"
#include "tools/sampledata/sampledata.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace dmfuzz {

struct MenuWorld {
    std::unique_ptr<dmtest::HeadlessDisplay> display;
    std::unique_ptr<game2::CVZVGame> game;
    game2::ZVMenuScreen* menu = nullptr;
    game2::ZVPilot& Pilot() { return *game->Settings.Pilots[0]; }
};

// The world, made on the first call from the data set makeSet() answers.
template <class MakeSet>
MenuWorld& TheMenuWorld(const char* tag, MakeSet makeSet)
{
    static MenuWorld* made = new MenuWorld;
    MenuWorld& world = *made;
    if (world.menu) return world;
    EnterScratchFolder(tag);
    CvSetVariant(CvVariant::Game2);
    if (!dmtools::WriteDataSet(".", makeSet())) std::abort();
    CvFileSys = new CVFILESYS;
    CvStaticFileSys = CvFileSys;
    CvCreateStocks(CvFileSys);
    world.display = std::make_unique<dmtest::HeadlessDisplay>(480, 640);
    world.game = std::make_unique<game2::CVZVGame>();
    G3DRaster::Init();
    G3DInitTables();
    world.game->Settings.Pilots.push_back(std::make_unique<game2::ZVPilot>());
    world.game->Settings.ActPilot = 0;
    world.game->Settings.FirstRun = 0;
    world.menu = new game2::ZVMenuScreen(&world.display->display);
    world.game->AddScreen(world.menu);
    world.game->pMenuScreen = world.menu;
    world.game->SetScreen("MENUSCREEN", game2::ZvScreenParam(1));
    world.menu->MainPageLeave();
    return world;
}

// Writes a whole file in the working folder.
inline void WriteWhole(const char* name, const std::string& text)
{
    std::ofstream(name, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace dmfuzz
