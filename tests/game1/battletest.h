// Shared by the battle screen and HUD tests: the first game on the generated sample
// data (written into the test's working folder), a pilot, a mission state with the
// sample weapons and cockpit, a table of live objects, and the battle screen.
#pragma once

#include "base/tools/cviniread.h"
#include "game1/cvlayer_hud.h"
#include "game1/zvbattle.h"
#include "game1/zvgame.h"
#include "campaign/mission/zvmissionstate.h"
#include "game1/zvmissionpack.h"
#include "game1/zvpilot.h"
#include "objects/zvplayer.h"
#include "objects/zvscene.h"
#include "plugins/script/api/zvapi.h"
#include "plugins/script/vmachine.h"
#include "plugins/script/vobjecttable.h"
#include "tests/game1/game1test.h"
#include "tools/sampledata/battle.h"
#include "tools/sampledata/sampledata.h"
#include "tools/vasm/vasm.h"
#include "tests/support/sampleset.h"

#include <memory>

namespace g1test {

class BattleTest : public Game1Test {
protected:
    VObjectTable table;
    std::unique_ptr<VObjectTable::Scope> scope;
    CVDISPLAY* screenDisplay = nullptr;  // the screens' display; none by default
    std::unique_ptr<CVZVGame> game;
    ZVBattle* battle = nullptr;

    void SetUp() override
    {
        Game1Test::SetUp();
        CvStaticFileSys = CvFileSys;  // the models' and the scripts' loaders read through it
        scope = std::make_unique<VObjectTable::Scope>(table);
        ASSERT_TRUE(dmtest::WriteSampleSet(1));
        game = std::make_unique<CVZVGame>();
        game->RegisterScreens(screenDisplay);
        auto pilot = std::make_unique<ZVPilot>();
        pilot->Faction = L"PIR";
        pilot->Name = L"Tess";
        game->Settings.Pilots.push_back(std::move(pilot));
        game->nCurrentPilot = 0;
        try {
            game->GoHome();  // the pilot's mission pack, with the fonts of its resource file
            const std::string& file = game->pMissionPack->Missions.at(0)->MissionFile;
            game->MissionFile.assign(file.begin(), file.end());
            game->StartMission();
            PrepareMission(*game->pMissionState);
        } catch (const dmtest::FatalExit&) {
            FAIL() << "fatal report: " << Reports();
        }
        battle = dynamic_cast<ZVBattle*>(game->FindScreen("Battle"));
    }
    void TearDown() override
    {
        game->CloseScreens();
        game.reset();
        vm.reset();
        VMachineInstance = savedMachine;
        scope.reset();
        CvStaticFileSys = nullptr;
        Game1Test::TearDown();
    }

    // The end functions answer "LOST" or "SAFE" and 10 plus the lost flag; cb_One
    // ends the battle with 1, cb_Three with 3; cb_Wipe deletes every object first.
    static constexpr const char* kScript =
        "api DeleteAllObject void ()\n"
        "func Done_GetText string (long lost)\n load lost\n jf safe\n push.text \"LOST\"\n ret\n"
        "safe:\n push.text \"SAFE\"\n ret\nend\n"
        "func Done_GetStatus long (long lost)\n load lost\n push.long 10\n add\n ret\nend\n"
        "func cb_One long ()\n push.long 1\n ret\nend\n"
        "func cb_Three long ()\n push.long 3\n ret\nend\n"
        "func cb_Wipe long ()\n call DeleteAllObject\n push.long 1\n ret\nend\n";

    // Gives the flight's scene a script machine running kScript.
    void AttachScript()
    {
        if (!vm) {
            const VasmFiles files = VasmBuild(kScript, "battletest.vrc", "battletest.vas");
            ASSERT_TRUE(files.ok) << files.error;
            dmtest::WriteFile("battletest.vrc", files.module);
            vm = std::make_unique<VMachine>();
            vm->SetApiTable(ZvApiTable);
            try {
                ASSERT_NE(vm->LoadModule("battletest.vrc"), nullptr);
            } catch (const dmtest::FatalExit&) {
                FAIL() << "fatal report: " << Reports();
            }
            vm->AllocGlobals();
        }
        VMachineInstance = vm.get();
        vm->scene = Scene();
        Scene()->pVM = vm.get();
        // The mission script's registrations name functions of its own module.
        Scene()->ClearEvents();
        Scene()->UnHideEvent.Kind = -1;
    }

    std::unique_ptr<VMachine> vm;
    VMachine* savedMachine = VMachineInstance;

    // What the dock leaves in the mission state: the units after the default laser
    // (laser, homing missile, unguided rocket) chosen, the missiles filled for a ship
    // that holds eight capacity units.
    static void PrepareMission(ZVMissionState& mission)
    {
        for (int slot = 0; slot < 3; ++slot) mission.ChosenWeapons[slot] = slot + 1;
        for (auto& weapon : mission.Weapons) ZvSizeWeaponForShip(*weapon, 8);
    }

    // Enters the battle (its Create runs).
    void Launch()
    {
        try {
            game->LaunchBattle();
        } catch (const dmtest::FatalExit&) {
            FAIL() << "fatal report: " << Reports();
        }
    }
    // The report boxes so far, narrowed.
    std::string Reports() const
    {
        std::string text;
        for (wchar_t c : BoxTexts()) text += static_cast<char>(c);
        return text;
    }
    ZVScene* Scene() const { return battle->pScene; }
    ZVPlayer* Player() const { return battle->pScene ? battle->pScene->pPlayer : nullptr; }
    CVLAYER_HUD* Hud() const { return battle->pHud; }
    // The pointer pressed and let go at (x, y), as a tap gives it.
    void Tap(int x, int y)
    {
        battle->OnStylus(CV_STYLUS_DOWN, x, y, -1);
        battle->OnStylus(CV_STYLUS_UP, x, y, -1);
    }
    // Escape pressed and let go (its release acts).
    void Escape()
    {
        battle->OnKey(CV_KEY_DOWN, CV_GAMEKEY_ESCAPE, 27);
        battle->OnKey(CV_KEY_UP, CV_GAMEKEY_ESCAPE, 27);
    }
    // Runs the battle's tick n times.
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i) battle->Tick();
    }
};

}  // namespace g1test
