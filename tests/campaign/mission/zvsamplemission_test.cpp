// The sample pack's first mission started on a real battle scene, as the battle screen
// starts it: the player at its arrival, the object and background that the script's
// "Init" made, and the first frame (written as mission_start.bmp beside the tests).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "base/core/cvlayer.h"
#include "g3d/g3dbgstars.h"
#include "g3d/g3draster.h"
#include "objects/zvplayer.h"
#include "tests/campaign/mission/missiontest.h"
#include "tools/bmpwriter.h"
#include "tools/sampledata/sampledata.h"
#include "tests/support/sampleset.h"

namespace {

class SampleMissionTest : public mstest::MissionTest {
protected:
    void TearDown() override
    {
        state_.reset();
        battle_.reset();
        VMachineInstance = nullptr;
        MissionTest::TearDown();
    }
    std::unique_ptr<ZVMissionState> state_;
};

TEST_F(SampleMissionTest, StartsOnARealScene)
{
    ASSERT_TRUE(dmtest::WriteSampleSet(1));
    G3DBGStars stars(G3DBG_CLEAR | G3DBG_PICTURES | G3DBG_STARS);
    battle_->pStars = &stars;
    state_ = std::make_unique<ZVMissionState>(ZvGame1MissionPolicy());
    ASSERT_EQ(state_->LoadMission(L"missions/pir_m1.ini"), 1);
    state_->LoadSettings();
    state_->LoadTemplates();
    EXPECT_EQ(state_->Ships, (std::vector<std::string>{"Viper", "Hornet"}));
    ASSERT_EQ(state_->Weapons.size(), 4u);
    EXPECT_EQ(state_->ChosenWeapon(1), state_->FindWeapon("seeker"));
    EXPECT_EQ(state_->ChosenWeapon(2), nullptr);
    state_->ChosenShip = 1;
    EXPECT_EQ(state_->Start(battle_.get(), 0, battle_->pPlayer), 1);

    ZVPlayer* player = battle_->pPlayer;
    ASSERT_NE(player, nullptr);
    EXPECT_STREQ(player->Name, "Viper");  // the arrival names it
    // Hornet's own key over its bases', scaled by the level-0 property factor
    EXPECT_EQ(player->MaxHull, 160 * 755 >> 8);
    EXPECT_EQ(player->HasSecondaryWeaponBay, 1);
    EXPECT_EQ(player->Pos.GetZ(), -20 * 65536);
    // The first mission's scouts: the Raider's keys with the Scout's over them.
    ZVObject* scout = battle_->FindObject("Scout 1");
    ASSERT_NE(scout, nullptr);
    EXPECT_EQ(scout->MaxHull, 60);
    EXPECT_EQ(scout->Pos.GetZ(), 140 * 65536);
    EXPECT_NE(battle_->FindObject("Scout 2"), nullptr);
    EXPECT_NE(battle_->FindObject("Heal orb"), nullptr);
    EXPECT_EQ(stars.StarSeed, 4242);
    EXPECT_EQ(stars.StarNum, 300);
    EXPECT_EQ(stars.SpriteCount, 1);
    EXPECT_EQ(battle_->RadioLines.size() + (battle_->RadioText[0] ? 1u : 0u), 1u);
    EXPECT_EQ(battle_->pVM, state_->pVM.get());
    EXPECT_TRUE(capture_.Boxes().empty()) << Boxes();

    // The first frame through the player's camera: background, stars, objects.
    player->SyncCamera(0);
    CVPAINTDATA paint{16, 2, 480 * 2, frame_.data(), {0, 0, 480, 272}};
    stars.DrawSprites(nullptr, battle_.get(), battle_->pCamera);
    stars.DrawStars(battle_.get(), battle_->pCamera);
    battle_->Draw(&paint, nullptr);
    const dmtools::BmpImage image = dmtools::FrameImage(frame_.data(), 480, 272, 480 * 2);
    std::ofstream(startDir_ / "mission_start.bmp", std::ios::binary) << dmtools::WriteBmp(image);
    // The scouts and the orb ahead (their depth written), the nebula at the centre, stars elsewhere.
    const size_t centre = 136 * 480 + 240;
    EXPECT_GT(std::count_if(G3DZBuffer, G3DZBuffer + 480 * 272, [](uint16_t z) { return z != 0xFFFF; }), 10);
    EXPECT_NE(frame_[centre], 0);
    EXPECT_NE(frame_[136 * 480 + 160], 0);
    const auto lit = std::count_if(frame_.begin(), frame_.end(), [](uint16_t p) { return p != 0; });
    EXPECT_GT(lit, 20000);
}

}  // namespace
