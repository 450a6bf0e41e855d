// The flight start: the player's ship at the arrival point on the scene's camera, the
// script machine made once with "Init" at every start, the end of a flight, the
// backgrounds the scripts load, the cockpit file, and the refused flights.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "g3d/g3dbgstars.h"
#include "objects/zvplayer.h"
#include "objects/zvproperties.h"
#include "tests/campaign/mission/missiontest.h"
#include "tools/bmpwriter.h"
#include "tools/sampledata/scripts.h"

namespace {

// Hero is the only playable template. Target and Mine are ZVMine and Drifter has no Class, so
// ships 1 and 2 in RefusedFlights fail for different reasons.
const char* const kTemplates =
    "[Hero]\nClass = \"ZVPlayer\"\nMaxHull = 40\nBurstNum = 2\nLTTL = 5\nLaserColor = 3\n"
    "[Target]\nClass = \"ZVMine\"\n"
    "[Drifter]\nMaxHull = 1\n"
    "[Mine]\nClass = \"ZVMine\"\n";
// One laser unit, matching the single SelectableUnits entry in Mission.
const char* const kWeapons = "[lasers]\nlasergun = 0, 1, HIT, 100, 40, 4, 6, 7, \"sfx/laser.wav\"\n";

// Init counts its runs in a long, appends to a string, makes a target; Mark sets the
// long and the resource that the next start must zero.
const char* const kScript =
    "api CreateObject resource (string, string)\n"
    "global long runs\n"
    "global string trail\n"
    "global resource last\n"
    "func Init void ()\n"
    "    load runs\n    push.long 1\n    add\n    store runs\n    drop\n"
    "    load trail\n    push.text \"x\"\n    add\n    store trail\n    drop\n"
    "    push.text \"Target\"\n    push.text \"T\"\n    call CreateObject\n    drop\n"
    "    ret\n"
    "end\n"
    "func Mark void ()\n"
    "    push.text \"Target\"\n    push.text \"M\"\n    call CreateObject\n    store last\n    drop\n"
    "    push.long 5\n    store runs\n    drop\n"
    "    ret\n"
    "end\n";

// Shared by every flight: three ships in index order (0 Hero, 1 Drifter, 2 Mine), one unit, and
// the weapon, background and template files that SetUp writes. The caller's keys go before the
// template section, so they stay in $$Settings.
std::string Mission(const std::string& settings)
{
    return "[$$Settings]\nSelectableShips = \"Hero\", \"Drifter\", \"Mine\"\nSelectableUnits = \"lasergun\"\n"
           "WeaponSystem = \"w.ini\"\nBackground = \"bg.ini\"\n" +
           settings + "[$$Templates]\nships = \"t.ini\"\n";
}

// Twelve values follow the key: template, group, a number, the position 1.5, -2.0 and 3 in scene
// units, then six orientation values. The group is longer than the 15 characters the player keeps.
const std::string kArrival =
    "Arrival = \"Hero\", \"a_group_longer_than_fifteen\", 0, _1.5, _-2.0, 3, 0, 0, 1, 0, 1, 0\n";

class FlightTest : public mstest::MissionTest {
protected:
    void SetUp() override
    {
        MissionTest::SetUp();
        Write("t.ini", kTemplates);
        Write("w.ini", kWeapons);
        // Two background sections. space has a seed, a count and one sun picture taken from the
        // bitmap written below; dark gives only a lower-case starnum, so its seed falls back to
        // the default.
        Write("bg.ini", "[space]\nStarSeed = 77\nStarNum = 30\nsun = \"sky/sun.bmp\", 100, 200, 300, 400\n"
                        "[dark]\nstarnum = 5\n");
        dmtools::BmpImage sun;
        sun.width = sun.height = 4;
        sun.pixels.assign(16, 0xFFFF00);
        Write("sky/sun.bmp", dmtools::WriteBmp(sun));
        std::map<std::string, std::string> files;
        std::string error;
        // The script is compiled into its output files, and these are written into the scratch
        // folder where the mission's Script key finds them.
        ASSERT_TRUE(BuildSampleScript({"flight.vrc", kScript}, files, error)) << error;
        for (const auto& [name, bytes] : files) Write(name, bytes);
        // The global machine pointer is saved so that TearDown can put it back after a state has
        // replaced it.
        savedMachine_ = VMachineInstance;
    }
    void TearDown() override
    {
        // The state goes before the battle scene, so it detaches from a scene that still exists;
        // the singleton is restored last.
        state_.reset();
        battle_.reset();
        VMachineInstance = savedMachine_;
        MissionTest::TearDown();
    }
    ZVMissionState& Ready(const std::string& settings)
    {
        // Start needs the settings, so they are loaded right after the mission. The state is kept
        // in state_ so that TearDown controls its lifetime.
        state_ = Load(Mission(settings));
        state_->LoadSettings();
        return *state_;
    }
    int Count(const char* name) const
    {
        int n = 0;
        for (G3DObject* o = battle_->pObjects; o; o = o->pNext)
            n += std::string(static_cast<ZVObject*>(o)->Name) == name;
        return n;
    }
    std::unique_ptr<ZVMissionState> state_;
    VMachine* savedMachine_ = nullptr;
};

TEST_F(FlightTest, ThePlayerArrives)
{
    ZVMissionState& state = Ready(kArrival);
    EXPECT_EQ(state.Start(battle_.get(), 0, battle_->pPlayer), 1);
    ZVPlayer* player = battle_->pPlayer;
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(state.pScene, battle_.get());
    EXPECT_EQ(state.Templates.size(), 1u);
    EXPECT_EQ(battle_->pObjects, player);
    EXPECT_STREQ(player->Name, "Hero");
    // Only the first fifteen characters of the Arrival group are kept.
    EXPECT_STREQ(player->Group, "a_group_longer_");
    // 40 * 755 is 30200, and shifting it right by 8 gives 117.
    EXPECT_EQ(player->MaxHull, 40 * 755 >> 8);  // the player's life values are scaled by the difficulty
    // BurstNum, LaserColor and LTTL do not keep the template's 2, 3 and 5: the player ends with 0,
    // this colour and 100.
    EXPECT_EQ(player->BurstNum, 0);
    EXPECT_EQ(player->LaserColor, 0x08080800);
    EXPECT_EQ(player->LTTL, 100);
    EXPECT_EQ(player->pCamera, battle_->pCamera);
    EXPECT_EQ(player->CameraMode, 1);
    // Positions are in 1/65536 units, so 1.5 becomes 98304, -2.0 becomes -131072 and 3 becomes
    // 196608.
    EXPECT_EQ(player->Pos.GetX(), 98304);
    EXPECT_EQ(player->Pos.GetY(), -131072);
    EXPECT_EQ(player->Pos.GetZ(), 196608);
    const int32_t one = 1 << 30;
    // With one as 1 << 30, the arrival's orientation values give -1, -1 and 1 on the diagonal and
    // zeros elsewhere.
    const int32_t rows[3][3] = {{-one, 0, 0}, {0, -one, 0}, {0, 0, one}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(player->Orientation.m[r][c], rows[r][c]) << r << "," << c;
    // No Script: no machine.
    EXPECT_EQ(state.pVM, nullptr);
    EXPECT_EQ(battle_->pVM, nullptr);

    // RemovePlayer clears both the scene's player pointer and its object list.
    state.RemovePlayer();
    EXPECT_EQ(battle_->pPlayer, nullptr);
    EXPECT_EQ(battle_->pObjects, nullptr);
}

TEST_F(FlightTest, ASceneWithoutCameraGetsNoPlayer)
{
    ZVMissionState& state = Ready("");  // no Arrival is needed without a player
    // Without a camera, Start still succeeds but places no player, so it never needs an Arrival
    // key.
    delete battle_->pCamera;
    battle_->pCamera = nullptr;
    EXPECT_EQ(state.Start(battle_.get(), 0, battle_->pPlayer), 1);
    EXPECT_EQ(battle_->pPlayer, nullptr);
    EXPECT_EQ(battle_->pObjects, nullptr);
}

TEST_F(FlightTest, AReplayRunsInitAgainOnTheSameMachine)
{
    ZVMissionState& state = Ready(kArrival + "Script = \"flight.vrc\"\n");
    state.Start(battle_.get(), 0, battle_->pPlayer);
    ASSERT_NE(state.pVM, nullptr);
    // The machine's address is kept to show that a second Start reuses it rather than making
    // another.
    VMachine* machine = state.pVM.get();
    ASSERT_EQ(machine->modules.size(), 1u);
    const CModule* module = machine->modules[0].get();
    EXPECT_EQ(VMachineInstance, machine);
    EXPECT_EQ(battle_->pVM, machine);
    EXPECT_EQ(machine->scene, battle_.get());
    EXPECT_EQ(machine->host, &state);
    // Init has run, left nothing on the stack, and made one object named T through CreateObject.
    EXPECT_EQ(state.pStack->sp, 0);
    EXPECT_EQ(Count("T"), 1);

    // Mark sets the long to 5 and stores the resource of object M. The next Start must clear both
    // values.
    ASSERT_TRUE(machine->CallByName("Mark", state.pStack.get()));
    VarBlock* globals = machine->GlobalsOf(module);
    EXPECT_EQ(globals->longs[0], 5);
    EXPECT_NE(globals->resources[0], 0u);

    state.RemovePlayer();
    // The second Start must reuse the machine and its single module, and running Init again adds a
    // second T.
    state.Start(battle_.get(), 0, battle_->pPlayer);
    EXPECT_EQ(state.pVM.get(), machine);
    ASSERT_EQ(machine->modules.size(), 1u);
    EXPECT_EQ(machine->modules[0].get(), module);
    EXPECT_EQ(globals->longs[0], 1);        // zeroed, then counted once
    EXPECT_STREQ(globals->strings[0], "xx");  // kept, so both runs show
    EXPECT_EQ(globals->resources[0], 0u);
    EXPECT_EQ(Count("T"), 2);
    EXPECT_NE(battle_->pPlayer, nullptr);
}

TEST_F(FlightTest, TheMachineForgetsItsSceneAndTheSingletonItsMachine)
{
    ZVMissionState& state = Ready(kArrival + "Script = \"flight.vrc\"\n");
    state.Start(battle_.get(), 0, battle_->pPlayer);
    VMachine* machine = state.pVM.get();
    // A scene other than the state's own is ignored. Only the matching scene clears both the
    // state's pointer and the machine's.
    state.ForgetScene(nullptr);
    EXPECT_EQ(state.pScene, battle_.get());
    state.ForgetScene(battle_.get());
    EXPECT_EQ(state.pScene, nullptr);
    EXPECT_EQ(machine->scene, nullptr);
    // Destroying the state whose machine is the singleton leaves the singleton null.
    battle_.reset();
    state_.reset();
    EXPECT_EQ(VMachineInstance, nullptr);
}

TEST_F(FlightTest, DeletingTheStateClearsTheScenesMachine)
{
    ZVMissionState& state = Ready(kArrival + "Script = \"flight.vrc\"\n");
    state.Start(battle_.get(), 0, battle_->pPlayer);
    VMachineInstance = savedMachine_;  // another machine runs now: it stays
    // Only the scene's pointer to the machine is cleared; a singleton that is not the state's own
    // stays.
    state_.reset();
    EXPECT_EQ(battle_->pVM, nullptr);
    EXPECT_EQ(VMachineInstance, savedMachine_);
}

TEST_F(FlightTest, RefusedFlights)
{
    // Each row gives settings, a chosen ship index and text the fatal report must hold. Indices 3
    // and -1 lie outside the three ships, the third row has eleven arrival values (one short), the
    // fourth has no Arrival, Drifter has no class, and Mine is not a ZVPlayer.
    const struct {
        std::string settings;
        int ship;
        const char* text;
    } cases[] = {
        {kArrival, 3, "m.ini [$$Settings] SelectableShips"},
        {kArrival, -1, "m.ini [$$Settings] SelectableShips"},
        {"Arrival = \"Hero\", \"g\", 0, 1, 2, 3, 0, 0, 1, 0, 1\n", 0, "m.ini [$$Settings] Arrival"},
        {"", 0, "m.ini [$$Settings] Arrival"},
        {kArrival, 1, "Can not bind template to CPP class, template:\nDrifter"},
        {kArrival, 2, "is not of class ZVPlayer, template:\nMine"},
    };
    for (const auto& c : cases) {
        // Reports from the previous row are cleared so that the search sees only this row's.
        capture_.Clear();
        ZVMissionState& state = Ready(c.settings);
        state.ChosenShip = c.ship;
        DM_EXPECT_FATAL(state.Start(battle_.get(), 0, battle_->pPlayer), CV_EXIT_FAILURE);
        EXPECT_NE(Boxes().find(c.text), std::string::npos) << c.text << " in " << Boxes();
        // No refused flight may leave an object in the scene.
        EXPECT_EQ(battle_->pObjects, nullptr) << c.text;
    }
}

TEST_F(FlightTest, BackgroundsFromTheirSection)
{
    ZVMissionState& state = Ready("");
    // The star field accepts both stars and pictures, so the sun's sprite is counted.
    G3DBGStars stars(G3DBG_STARS | G3DBG_PICTURES);
    state.LoadBackground(battle_.get(), &stars, "space");
    EXPECT_EQ(stars.StarSeed, 77);
    EXPECT_EQ(stars.StarNum, 30);
    EXPECT_EQ(stars.SpriteCount, 1);
    EXPECT_NE(stars.Stars, nullptr);
    // Loading again starts afresh: seed 1234, the key compared without case, no pictures.
    state.LoadBackground(battle_.get(), &stars, "dark");
    EXPECT_EQ(stars.StarSeed, 1234);
    EXPECT_EQ(stars.StarNum, 5);
    EXPECT_EQ(stars.SpriteCount, 0);
    // A null star field is ignored, and none of these loads may raise a report.
    state.LoadBackground(battle_.get(), nullptr, "space");
    EXPECT_TRUE(capture_.Boxes().empty()) << Boxes();
}

TEST_F(FlightTest, TheFirstCockpitStays)
{
    ZVMissionState& state = Ready("");
    Write("c1.ini", "[gfx]\na = 1\n");
    Write("c2.ini", "[other]\nb = 2\n");
    // A null name loads nothing and leaves the cockpit reader empty.
    state.LoadCockpit(nullptr);
    EXPECT_EQ(state.Cockpit.Groups.Count(), 0);
    // Once a cockpit is loaded, a later name is ignored, so c2's group is absent.
    state.LoadCockpit("c1.ini");
    state.LoadCockpit("c2.ini");
    EXPECT_EQ(state.Cockpit.GetInt(0, "a", "gfx", 0, 0), 1);
    EXPECT_EQ(state.Cockpit.FindGroup("other"), nullptr);
}

// What the battle takes from the flight, missing: the player's cockpit and the
// mission's music are fatal reports naming the mission file and the key, not an
// empty name handed to the file system.
TEST_F(FlightTest, AShipWithoutCockpitOrAMissionWithoutMusicIsRefused)
{
    ZVMissionState& state = Ready(kArrival);
    state.Start(battle_.get(), 0, battle_->pPlayer);
    ASSERT_NE(battle_->pPlayer, nullptr);
    // The Hero template has no Cockpit key and the mission has no Music key, so both calls are
    // fatal.
    DM_EXPECT_FATAL(state.PlayerCockpit(battle_->pPlayer), CV_EXIT_FAILURE);
    EXPECT_NE(Boxes().find("m.ini, ship template Hero: Cockpit"), std::string::npos) << Boxes();
    capture_.Clear();
    DM_EXPECT_FATAL(state.BattleMusic(), CV_EXIT_FAILURE);
    EXPECT_NE(Boxes().find("m.ini [$$Settings] Music"), std::string::npos) << Boxes();

    // Once the player has a Cockpit name and a mission gives Music, the same calls return those
    // names.
    ZvReplaceString(battle_->pPlayer->Cockpit, "gfx/cockpit/c.ini");
    EXPECT_STREQ(state.PlayerCockpit(battle_->pPlayer), "gfx/cockpit/c.ini");
    auto named = Load(Mission(kArrival + "Music = \"music/m.xm\"\n"));
    named->LoadSettings();
    EXPECT_STREQ(named->BattleMusic(), L"music/m.xm");
}

TEST_F(FlightTest, AnEmptyMissionFileNameIsRefused)
{
    // A state made directly, with no file loaded yet, refuses an empty name.
    ZVMissionState state(ZvGame1MissionPolicy());
    DM_EXPECT_FATAL(state.LoadMission(L""), CV_EXIT_FAILURE);
    EXPECT_NE(Boxes().find("No mission file is named"), std::string::npos) << Boxes();
}

}  // namespace
