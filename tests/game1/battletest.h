// Shared by the battle screen and HUD tests: the first game on the generated sample
// data (written into the test's working folder), a pilot, a mission state with the
// sample weapons and cockpit, a table of live objects, and the battle screen.
#pragma once

#include "base/tools/cviniread.h"
#include "game1/cvlayer_hud.h"
#include "game1/zvbattle.h"
#include "game1/zvgame.h"
#include "game1/zvmissionstate.h"
#include "game1/zvpilot.h"
#include "objects/zvplayer.h"
#include "objects/zvscene.h"
#include "plugins/script/vobjecttable.h"
#include "tests/game1/game1test.h"
#include "tools/sampledata/battle.h"
#include "tools/sampledata/sampledata.h"

#include <memory>

namespace g1test {

// The sample data set, made once.
inline const dmtools::DataSet& SampleSet()
{
    static const dmtools::DataSet set = dmtools::SampleData(1);
    return set;
}

class BattleTest : public Game1Test {
protected:
    VObjectTable table;
    std::unique_ptr<VObjectTable::Scope> scope;
    std::unique_ptr<CVZVGame> game;
    ZVBattle* battle = nullptr;

    void SetUp() override
    {
        Game1Test::SetUp();
        scope = std::make_unique<VObjectTable::Scope>(table);
        ASSERT_TRUE(dmtools::WriteDataSet(".", SampleSet()));
        game = std::make_unique<CVZVGame>();
        game->RegisterScreens(nullptr);
        auto pilot = std::make_unique<ZVPilot>();
        pilot->Faction = L"PIR";
        pilot->Name = L"Tess";
        game->Settings.Pilots.push_back(std::move(pilot));
        game->nCurrentPilot = 0;
        game->NewMissionState();
        PrepareMission(*game->pMissionState);
        battle = dynamic_cast<ZVBattle*>(game->FindScreen("Battle"));
    }
    void TearDown() override
    {
        game->CloseScreens();
        game.reset();
        scope.reset();
        Game1Test::TearDown();
    }

    // What the dock leaves in the mission state: the default laser, the selectable
    // units (laser, homing missile, unguided rocket) with the first three chosen, and
    // the ship's cockpit.
    static void PrepareMission(ZVMissionState& mission)
    {
        CVINIREAD weapons;
        ZvDefineWeaponSymbols(weapons);
        weapons.Load(L"missions/weapons.ini");
        mission.DefaultLaser = ZvFindWeaponUnit(weapons, "lasergun", 256);
        for (const char* unit : {"ionlaser", "seeker", "rocket"}) {
            mission.Weapons.push_back(ZvFindWeaponUnit(weapons, unit, 256));
            ZvSizeWeaponForShip(*mission.Weapons.back(), 8);
        }
        mission.ChosenWeapons[0] = 0;
        mission.ChosenWeapons[1] = 1;
        mission.ChosenWeapons[2] = 2;
        mission.Cockpit.LoadA(dmtools::kCockpitFile);
        mission.Music = L"music/pirates.xm";
    }

    // Enters the battle (its Create runs).
    void Launch()
    {
        try {
            game->LaunchBattle();
        } catch (const dmtest::FatalExit&) {
            std::string text;
            for (wchar_t c : BoxTexts()) text += static_cast<char>(c);
            FAIL() << "fatal report: " << text;
        }
    }
    ZVScene* Scene() const { return battle->pScene; }
    ZVPlayer* Player() const { return battle->pScene ? battle->pScene->pPlayer : nullptr; }
    CVLAYER_HUD* Hud() const { return battle->pHud; }
    // Runs the battle's tick n times.
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i) battle->Tick();
    }
};

}  // namespace g1test
