// The player-ship sample (tools/sampledata/player2.*): what its generator refuses, and
// a flight of its mission started by the mission state with the second game's
// factory, whose smart bomb and jump run the sample script's callbacks.
#include <memory>
#include <string>

#include "campaign/mission/zvmissionstate.h"
#include "game2/zvscriptapi.h"
#include "game2/zvclassfactory2.h"
#include "plugins/script/api/zvapi.h"
#include "tests/game2/zvplayer2test.h"
#include "tests/support/sampleset.h"
#include "tools/sampledata/player2.h"

namespace g2player {
namespace {

TEST(Player2SampleData, TheGeneratorRefusesWhatThePlayerShipWouldMishandle)
{
    const dmtools::Player2Spec sample = dmtools::SamplePlayer2();
    // An empty reason means the sample is accepted.
    EXPECT_EQ(dmtools::RefusePlayer2(sample), "");
    EXPECT_EQ(sample.mission.ships.size(), 4u);
    const struct {
        const char* what;
        void (*change)(dmtools::Player2Spec&);
        const char* reason;
    } cases[] = {
        {"three ships", [](dmtools::Player2Spec& s) { s.mission.ships.pop_back(); }, "3 player ships"},
        {"five ships", [](dmtools::Player2Spec& s) { s.mission.ships.push_back("Viper"); }, "5 player ships"},
        {"a smart bomb without its function",
         [](dmtools::Player2Spec& s) {
             s.script = "func Init void ()\n    ret\nend\n";
         },
         "SmartBombActivated"},
        {"a marker of three phases", [](dmtools::Player2Spec& s) { s.markerPhases = 3; }, "3 phases"},
    };
    for (const auto& c : cases) {
        // Each case changes its own copy, so every refusal comes from one change only.
        dmtools::Player2Spec spec = sample;
        c.change(spec);
        const std::string why = dmtools::RefusePlayer2(spec);
        // The reason is matched only by the substring each row names.
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
        // Building the files from a spec the generator refuses must throw.
        EXPECT_THROW(dmtools::Player2Files(spec), std::invalid_argument) << c.what;
    }
    // Without the smart bomb among the units the script needs no such function.
    dmtools::Player2Spec plain = sample;
    // With the smart bomb unit removed and the defaults set to the remaining units, a script
    // without SmartBombActivated is accepted.
    plain.mission.units.pop_back();
    plain.mission.defaultUnits = {1, 3, 4};
    plain.script = "func Init void ()\n    ret\nend\n";
    EXPECT_EQ(dmtools::RefusePlayer2(plain), "");
    // A three-phase marker is refused directly by the marker builder too.
    EXPECT_THROW(dmtools::TargetMarkerData(3), std::invalid_argument);
}

class Player2SampleTest : public PlayerFixture {
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        ASSERT_TRUE(dmtest::WriteSampleSet(2));
        // The fixture's own ship is removed, clearing the scene's pointer first, so that only the
        // ship the mission starts is in play.
        scene_->pPlayer = nullptr;
        scene_->DeleteObject(player_);
        player_ = nullptr;
    }
};

TEST_F(Player2SampleTest, AFlightOfTheSampleMissionPutsTheSecondGamesPlayerAtTheArrival)
{
    ZVMissionPolicy policy;
    // The policy routes object creation and the script API to the second game, so the started ship
    // is a game2::ZVPlayer.
    policy.createObjectOfClass = game2::ZvCreateGame2Object;
    policy.apiTable = game2::ZvApi2Table;  // as the menu screen sets it
    auto mission = std::make_unique<ZVMissionState>(policy);
    ASSERT_EQ(mission->LoadMission(L"missions/player2.ini"), 1);
    mission->LoadSettings();
    ASSERT_EQ(mission->Ships.size(), 4u);
    mission->ChosenShip = 3;
    ::ZVPlayer* started = nullptr;
    // Start returns 1 on success and hands the created ship back through its last argument.
    ASSERT_EQ(mission->Start(scene_.get(), 0, started), 1);
    auto* player = dynamic_cast<game2::ZVPlayer*>(started);
    ASSERT_NE(player, nullptr);
    scene_->pPlayer = player;  // as the battle screen does
    EXPECT_EQ(player->pScene, scene_.get());
    EXPECT_STREQ(player->Name, "ThePlayer");
    // The arrival point is 5, -2 and -30 units.
    EXPECT_EQ(player->Pos.x, 5 * kOne);
    EXPECT_EQ(player->Pos.y, -2 * kOne);
    EXPECT_EQ(player->Pos.z, -30 * kOne);
    EXPECT_NE(player->Marker(0), nullptr);
    // The sample's smart bomb (weapon descriptor "smartbomb") calls the script.
    ZVWeaponInfo* bomb = mission->FindWeapon(dmtools::kSmartBombUnit);
    ASSERT_NE(bomb, nullptr);
    EXPECT_STREQ(bomb->pTemplate.get(), dmtools::kSmartBombTemplate);
    // A clone of the mission's smart bomb goes into bay 3 with one round. The timer is set past
    // the delay so the shot happens at once.
    player->Bays[3] = bomb->Clone();
    player->Bays[3]->Ammo = 1;
    player->CurrentBay = 3;
    player->PlayerTick = 100;
    const size_t lines = scene_->RadioLines.size();
    player->FireWeapon(scene_.get());
    ASSERT_EQ(scene_->RadioLines.size(), lines + 1);
    // The script's SmartBombActivated adds exactly one radio line, and its result leaves nothing
    // on the stack.
    EXPECT_EQ(scene_->RadioLines.back(), "Smart bomb");
    EXPECT_EQ(scene_->pStack->sp, 0);
    // The jump key's callback starts a jump whose far side logs the arrival.
    scene_->bHyperJumpEnabled = 1;
    player->JumpFlag = 0;
    player->OnKey(scene_.get(), game2::ZVKEYCODE2_JUMP, 1, game2::ZVKEYCODE2_JUMP);
    EXPECT_EQ(scene_->HyperState, ZVHYPER_CHARGING);
    EXPECT_EQ(scene_->JumpName, dmtools::kPlayer2JumpEnd);
    // Update is called directly, up to 400 times, until the jump reaches the far side.
    for (int i = 0; i < 400 && scene_->HyperState != ZVHYPER_LEAVING; ++i)
        player->Update(scene_.get(), scene_->pCamera);
    EXPECT_EQ(scene_->HyperState, ZVHYPER_LEAVING) << player->HyperPhase << " " << player->HyperRunning << " "
                                                   << player->Speed << " " << player->Hull;
    EXPECT_EQ(scene_->RadioLines.back(), "Arrived");
    EXPECT_EQ(scene_->pStack->sp, 0);
    // Removing the player from the mission also clears the scene's pointer to it.
    mission->RemovePlayer();
    EXPECT_EQ(scene_->pPlayer, nullptr);
    mission.reset();
    scene_->pVM = nullptr;
}

}  // namespace
}  // namespace g2player
