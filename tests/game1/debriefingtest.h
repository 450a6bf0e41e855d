// Fixture of the debriefing and animation screen tests: the sample data set written
// into the test's folder, a headless display, the game with its screens on it and
// one pilot whose pack is loaded (the home stand-in is current).
#pragma once

#include "game1/zvdebriefing.h"
#include "game1/zvgame.h"
#include "tests/base/core/testdisplay.h"
#include "tests/game1/game1test.h"
#include "tools/sampledata/sampledata.h"
#include "tests/support/sampleset.h"

#include <memory>
#include <string>

namespace g1test {

class DebriefingTest : public Game1Test {
protected:
    std::unique_ptr<dmtest::HeadlessDisplay> hd;
    std::unique_ptr<CVZVGame> game;
    ZVDebriefing* debriefing = nullptr;
    ZVPilot* pilot = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(dmtest::WriteSampleSet(1));
        Game1Test::SetUp();
        hd = std::make_unique<dmtest::HeadlessDisplay>(480, 272);
        game = std::make_unique<CVZVGame>();
        game->RegisterScreens(&hd->display);
        debriefing = dynamic_cast<ZVDebriefing*>(game->FindScreen("Debriefing"));
        auto p = std::make_unique<ZVPilot>();
        p->Faction = L"PIR";
        p->Name = L"Tess";
        pilot = p.get();
        game->Settings.Pilots.push_back(std::move(p));
        game->nCurrentPilot = 0;
        ASSERT_EQ(game->GoHome(), 1);
    }
    void TearDown() override
    {
        game->CloseScreens();
        game.reset();
        hd.reset();
        Game1Test::TearDown();
    }
    // The debriefing of a flight of the mission at that index, at the pilot's
    // difficulty, as the battle hands it over.
    void Debrief(int missionIndex, int status, const char* text = "MISSION OVER")
    {
        game->nMissionIndex = missionIndex;
        game->nDifficulty = pilot->Difficulty;
        ASSERT_EQ(game->ShowDebriefing(1, text, status), 1);
        ASSERT_EQ(game->pCurrent, debriefing);
    }
    bool AtHome() const { return game->pCurrent == game->FindScreen("Home"); }
    // A key pressed and let go while the debriefing is shown; the release's answer.
    int PressAndRelease(int gameKey, int vk)
    {
        debriefing->OnKey(CV_KEY_DOWN, gameKey, vk);
        return debriefing->OnKey(CV_KEY_UP, gameKey, vk);
    }
};

}  // namespace g1test
