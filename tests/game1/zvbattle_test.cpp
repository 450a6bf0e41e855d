// The battle screen: what a flight's Create builds and Release leaves, the stylus
// stick and buttons, the keys, the menu commands and the end of the mission.
#include "g3d/cvlayer_3d.h"
#include "g3d/cvlayer_qbitmap.h"
#include "g3d/cvlayer_radar.h"
#include "modules/ui/uimenu.h"
#include "objects/zvdrift.h"
#include "tests/game1/battletest.h"

#include <string>
#include <vector>

namespace {

using g1test::BattleTest;

TEST_F(BattleTest, CreateBuildsTheLayersInZOrderWithTheHudAfterTheCockpit)
{
    Launch();
    ASSERT_EQ(game->pCurrent, battle);
    ASSERT_NE(battle->pWindow, nullptr);
    const CVWINDOW& window = *battle->pWindow;
    EXPECT_EQ(window.SizeX, 480);
    EXPECT_EQ(window.SizeY, 272);
    std::vector<std::pair<const CVLAYER*, uint32_t>> expected = {
        {battle->pBackground, 3}, {battle->pView, 10},      {battle->pTubes, 24},
        {battle->pCockpit, 25},   {battle->pHud, 25},       {battle->pRadar, 30},
        {battle->pPauseLayer, 1000},
    };
    ASSERT_EQ(window.Layers.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < window.Layers.Count(); ++i) {
        EXPECT_EQ(window.Layers[i], expected[static_cast<size_t>(i)].first) << i;
        EXPECT_EQ(window.Layers[i]->PosZ, expected[static_cast<size_t>(i)].second) << i;
    }
    EXPECT_EQ(battle->pView->SizeX, 480u);
    EXPECT_EQ(battle->pView->SizeY, 240u);
    EXPECT_EQ(battle->pRadar->SizeY, 480u);
    EXPECT_EQ(battle->pPauseLayer->Visible, 0u);
    EXPECT_EQ(battle->Paused, 0);

    ZVScene* scene = Scene();
    EXPECT_EQ(scene->pScreen, static_cast<ZVBattleScreen*>(battle));
    EXPECT_EQ(scene->pOwner, battle->pView);
    EXPECT_EQ(scene->pCamera, battle->pCamera);
    EXPECT_EQ(scene->pStars, battle->pBackground->pStars.get());
    EXPECT_NE(dynamic_cast<ZVDrift*>(scene->pBackground.get()), nullptr);
    EXPECT_EQ(battle->pCockpit->Sprites.Count(), 1);
    EXPECT_EQ(Hud()->pBattle, battle);
}

TEST_F(BattleTest, TheBaysHoldCopiesOfTheDefaultLaserAndTheChosenWeapons)
{
    Launch();
    ZVPlayer* player = Player();
    ASSERT_NE(player, nullptr);
    const char* names[4] = {"lasergun", "ionlaser", "seeker", "rocket"};
    for (int bay = 0; bay < 4; ++bay) {
        ASSERT_NE(player->Bays[bay], nullptr) << bay;
        EXPECT_STREQ(player->Bays[bay]->Name, names[bay]);
    }
    EXPECT_NE(player->Bays[0].get(), game->pMissionState->DefaultLaser.get());
    EXPECT_EQ(player->CurrentBay, 0);
    EXPECT_EQ(player->LaserColor, game->pMissionState->DefaultLaser->Color * 512);
}

TEST_F(BattleTest, WithoutAThirdWeaponTheLastBayStaysEmpty)
{
    game->pMissionState->ChosenWeapons[2] = -1;
    Launch();
    EXPECT_EQ(Player()->Bays[3], nullptr);
    EXPECT_NE(Player()->Bays[2], nullptr);
}

}  // namespace
