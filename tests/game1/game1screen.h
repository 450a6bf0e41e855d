// Fixture of the first game's screen tests: the game-test folder and stocks, a
// headless main window with a 480 x 272 display, the sample data the screens read
// (UI toolkit files, the campaign, the home screen's pages, the main menu), and a game with its
// screens and one pilot of the pirates' pack.
#pragma once

#include "base/core/cvscreen.h"
#include "base/filesys/cvfilesys.h"
#include "game1/zvgame.h"
#include "game1/zvpilot.h"
#include "tests/base/core/testdisplay.h"
#include "tests/game1/game1test.h"
#include "tools/sampledata/game1.h"
#include "tools/sampledata/home.h"
#include "tools/sampledata/menu.h"
#include "tools/sampledata/sampledata.h"
#include "tools/sampledata/ui.h"

#include <memory>
#include <string>

namespace g1test {

class Game1ScreenTest : public Game1Test {
protected:
    std::unique_ptr<dmtest::HeadlessDisplay> hd;
    std::unique_ptr<CVZVGame> game;

    void SetUp() override
    {
        Game1Test::SetUp();
        dmtools::DataSet data = dmtools::UiData(480, 272);
        dmtools::MergeDataSet(data, dmtools::Game1Data());
        dmtools::MergeDataSet(data, dmtools::HomeData());
        dmtools::MergeDataSet(data, dmtools::MenuData());
        ASSERT_TRUE(dmtools::WriteDataSet(".", data));
        // Models and materials load through the static file system.
        CvStaticFileSys = CvFileSys;
        hd = std::make_unique<dmtest::HeadlessDisplay>(480, 272);
        game = std::make_unique<CVZVGame>();
        game->RegisterScreens(&hd->display);
        auto pilot = std::make_unique<ZVPilot>();
        pilot->Faction = L"PIR";
        pilot->Name = L"TESS";
        game->Settings.Pilots.push_back(std::move(pilot));
        game->nCurrentPilot = 0;
    }
    void TearDown() override
    {
        if (game) game->CloseScreens();
        game.reset();
        hd.reset();
        CvStaticFileSys = nullptr;
        Game1Test::TearDown();
    }
    ZVPilot& Pilot() { return *game->Settings.Pilots[0]; }
    // Replaces a screen of the game by a plain screen of the same name.
    void StandIn(const char* name)
    {
        CVSCREEN* old = game->FindScreen(name);
        game->RemoveScreen(old);
        delete old;
        auto* screen = new CVSCREEN(&hd->display, name);
        game->AddScreen(screen);
    }
    const char* Current() const { return game->pCurrent ? game->pCurrent->GetName() : ""; }
};

}  // namespace g1test
