// Shared by the second game's battle screen tests: the second game on the generated
// sample data, a headless 480 x 640 display, a game with one pilot, a quiet sound
// manager, a stand-in menu screen, the battle screen and a mission state made as the
// menu makes it (the pack's first campaign mission, its first ship and units).
#pragma once

#include "base/filesys/cvfilesys.h"
#include "base/sound/cvsound.h"
#include "campaign/mission/zvmissionstate.h"
#include "g3d/cvlayer_3d.h"
#include "g3d/g3draster.h"
#include "g3d/g3dtables.h"
#include "game2/zvscriptapi.h"
#include "game2/cvlayer_hud.h"
#include "game2/zvbattle.h"
#include "game2/zvgame.h"
#include "game2/zvmenuscreen.h"
#include "game2/zvobject2rules.h"
#include "game2/zvpilot.h"
#include "game2/zvscene.h"
#include "objects/zvplayer.h"
#include "plugins/script/api/zvapi.h"
#include "tests/base/core/testdisplay.h"
#include "tests/game1/zvstubscreen.h"
#include "tests/game2/game2test.h"
#include "tests/support/sampleset.h"

#include <memory>
#include <string>

namespace g2test {

constexpr const wchar_t* kBattleMission = L"missions/piratepack/scenes/campaign/m01.def";

class Battle2Test : public Game2Test {
protected:
    std::unique_ptr<dmtest::HeadlessDisplay> hd;
    std::unique_ptr<game2::CVZVGame> game;
    ZVStubScreen* menu = nullptr;
    game2::ZVBattle* battle = nullptr;

    void SetUp() override
    {
        Game2Test::SetUp();
        ASSERT_TRUE(dmtest::WriteSampleSet(2));
        // The file system finds the files that were there when it was made.
        ReopenFileSystem();
        CvStaticFileSys = CvFileSys;
        hd = std::make_unique<dmtest::HeadlessDisplay>(480, 640);
        game = std::make_unique<game2::CVZVGame>();
        G3DRaster::Init();
        G3DInitTables();
        game->pSound = new CVSOUND;
        game->pSound->Setup(2, 0, 0);
        auto pilot = std::make_unique<game2::ZVPilot>();
        pilot->Name = "TESS";
        game->Settings.Pilots.push_back(std::move(pilot));
        game->Settings.ActPilot = 0;
        menu = new ZVStubScreen(&hd->display, "MENUSCREEN", 0x001F);
        game->AddScreen(menu);
        battle = new game2::ZVBattle(&hd->display);
        game2::ZvBattleScreen = battle;
        game->AddScreen(battle);
        try {
            NewMission();
        } catch (const dmtest::FatalExit&) {
            FAIL() << "fatal report: " << Reports();
        }
    }
    void TearDown() override
    {
        if (game) game->CloseScreens();
        game.reset();
        hd.reset();
        CvStaticFileSys = nullptr;
        Game2Test::TearDown();
    }

    // A mission state as the menu makes it before the launch.
    void NewMission(const wchar_t* file = kBattleMission)
    {
        delete game->pMissionState;
        ZVMissionPolicy policy;
        policy.laserFactor = nullptr;
        policy.createObjectOfClass = game2::ZvFlightClassFactory;
        policy.apiTable = game2::ZvApi2Table;  // as the menu screen sets it
        game->pMissionState = new ZVMissionState(policy);
        ZVMissionState& mission = *game->pMissionState;
        ASSERT_EQ(mission.LoadMission(file), 1);
        mission.LoadSettings();
        mission.ChosenShip = 0;
        // As the hangar page leaves it: the HUD's hull gauge is chosen by it.
        game->ChosenShipName = mission.Ships.at(0);
        const int units = static_cast<int>(mission.Weapons.size());
        for (int slot = 0; slot < 3; ++slot) mission.ChosenWeapons[slot] = slot < units ? slot : -1;
    }
    // Enters the battle in a mode (its Activate and Create run).
    void Launch(int mode = game2::ZV_MODE_CAMPAIGN)
    {
        try {
            game->SetScreen("Battle", game2::ZvScreenParam(mode));
        } catch (const dmtest::FatalExit&) {
            FAIL() << "fatal report: " << Reports();
        }
    }
    std::string Reports() const
    {
        std::string text;
        for (wchar_t c : BoxTexts()) text += static_cast<char>(c);
        return text;
    }
    game2::ZVPilot& Pilot() { return *game->Settings.Pilots[0]; }
    game2::ZVScene* Scene() const { return battle->pScene; }
    ZVPlayer* Player() const { return battle->pScene ? battle->pScene->pPlayer : nullptr; }
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i) battle->Tick();
    }
};

}  // namespace g2test
