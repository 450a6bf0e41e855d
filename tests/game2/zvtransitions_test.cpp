// The transitions between menu and battle on stand-in screens: the screen and the
// parameter each switches to, the 3D caches freed on the way, the menu music, the
// settings saved, and a replay that deactivates the battle once (the battle
// screen's own replay by mode is in zvbattle_test.cpp).
#include "base/sound/cvsound.h"
#include "g3d/g3dmaterial.h"
#include "g3d/g3dmodel.h"
#include "g3d/g3draster.h"
#include "game2/zvgame.h"
#include "game2/zvscreens.h"
#include "tests/game1/zvstubscreen.h"
#include "tests/game2/game2test.h"
#include "tests/game2/menuscreentest.h"
#include "tests/platform/sound/testsongs.h"

#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace game2;

class TransitionTest : public g2test::Game2Test {
protected:
    std::unique_ptr<CVZVGame> game;
    ZVStubScreen* menu = nullptr;
    ZVStubScreen* battle = nullptr;

    void SetUp() override
    {
        Game2Test::SetUp();
        game = std::make_unique<CVZVGame>();
        G3DRaster::Init();  // the game frees it
        game->pSound = new CVSOUND;
        game->pSound->Setup(2, 256, 256);
        dmtest::WriteFile("music/title.xm", dmtest::TestXm());
        menu = new ZVStubScreen(nullptr, "MENUSCREEN", 0x001F);
        battle = new ZVStubScreen(nullptr, "Battle", 0xF800);
        game->AddScreen(menu);
        game->AddScreen(battle);
    }
    void TearDown() override
    {
        game->CloseScreens();
        game.reset();
        Game2Test::TearDown();
    }
    // One model and one material in the caches; answers their slots.
    static std::pair<int, int> FillCaches()
    {
        const int model = G3DModelFreeSlot();
        G3DModelRegistry.Store(model, std::make_unique<G3DMesh>());
        const int material = G3DMaterialFreeSlot();
        G3DMaterialRegistry.Store(material, std::make_unique<G3DMaterial>());
        return {model, material};
    }
};

TEST_F(TransitionTest, WaysBackToTheMenuFreeTheCachesWithTheirParameters)
{
    struct Case {
        const char* what;
        int (*go)(CVZVGame&);
        int param;
        bool saves;
    };
    const Case cases[] = {
        {"end of a flight", [](CVZVGame& g) { return g.ReturnToMenu(7); }, 0, false},
        {"exit to the main menu", [](CVZVGame& g) { return g.ExitToMainMenu(); }, 1, true},
    };
    for (const Case& c : cases) {
        std::filesystem::remove("gamesettings.ini");
        game->SetScreen("Battle", ZvScreenParam(ZV_MODE_CAMPAIGN));
        const int activations = menu->nActivations;
        const auto [model, material] = FillCaches();
        EXPECT_EQ(c.go(*game), 1) << c.what;
        EXPECT_EQ(G3DModelAt(model), nullptr) << c.what;
        EXPECT_EQ(G3DMaterialAt(material), nullptr) << c.what;
        EXPECT_EQ(game->pCurrent, menu) << c.what;
        EXPECT_EQ(menu->nActivations, activations + 1) << c.what;
        EXPECT_EQ(ZvScreenParamValue(menu->pLastParam), c.param) << c.what;
        EXPECT_EQ(battle->nDeactivations, menu->nActivations) << c.what;
        EXPECT_EQ(std::filesystem::exists("gamesettings.ini"), c.saves) << c.what;
    }
    EXPECT_EQ(std::wstring(game->pSound->GetMusicName()), L"music/title.xm");
    EXPECT_EQ(game->pSound->GetSongVolume(), 128);
}

TEST_F(TransitionTest, ReplayDeactivatesTheBattleOnceAndActivatesItAfresh)
{
    game->SetScreen("Battle", ZvScreenParam(ZV_MODE_SURVIVAL));
    EXPECT_EQ(game->ReplayBattle(), 1);
    EXPECT_EQ(battle->nDeactivations, 1);
    EXPECT_EQ(battle->nActivations, 2);
    EXPECT_EQ(game->pCurrent, battle);
    EXPECT_EQ(menu->nActivations, 0) << "not through the menu";
}

}  // namespace
