// The campaign transitions on the stand-in screens: what each switches to and
// with which parameter, the packs and mission states they make and delete, the
// 3D caches they free (before the leaving screen goes), and the settings they save.
#include "g3d/g3dmaterial.h"
#include "g3d/g3dmodel.h"
#include "game1/zvdebriefing.h"
#include "game1/zvgame.h"
#include "game1/zvmenu.h"
#include "game1/zvmissionpack.h"
#include "campaign/mission/zvmissionstate.h"
#include "tests/game1/game1test.h"
#include "tests/game1/zvstubscreen.h"
#include "tools/sampledata/menu.h"
#include "tools/sampledata/ui.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each test gets a fresh game with its screens registered, over menu data and UI data for a 480 by
// 272 screen written into the working directory.
class TransitionTest : public g1test::Game1Test {
protected:
    std::unique_ptr<CVZVGame> game;

    void SetUp() override
    {
        Game1Test::SetUp();
        dmtools::WriteDataSet(".", dmtools::MenuData());
        dmtools::WriteDataSet(".", dmtools::UiData(480, 272));
        game = std::make_unique<CVZVGame>();
        game->RegisterScreens(nullptr);
    }
    void TearDown() override
    {
        // Screens are closed while the game still exists, since each screen points back at it
        // through pGame.
        game->CloseScreens();
        game.reset();
        Game1Test::TearDown();
    }
    // Looks a screen up by name and casts it; answers null when the screen found is not a T.
    template <class T>
    T* Screen(const char* name)
    {
        return dynamic_cast<T*>(game->FindScreen(name));
    }
    // Each call adds one more pilot but always selects the first, so repeated calls keep pilot 0
    // current.
    void AddPilot()
    {
        auto pilot = std::make_unique<ZVPilot>();
        pilot->Faction = L"PIR";
        pilot->Name = L"Tess";
        game->Settings.Pilots.push_back(std::move(pilot));
        game->nCurrentPilot = 0;
    }
    // Replaces a screen of the game by another of the same name.
    void Replace(const char* name, CVSCREEN* screen)
    {
        // Taken out of the game before it is deleted, so the game never lists a freed screen; the
        // tests give the new screen the old name.
        CVSCREEN* old = game->FindScreen(name);
        game->RemoveScreen(old);
        delete old;
        game->AddScreen(screen);
    }
    // The screens that need a display and data, replaced by counting stand-ins (the
    // battle flies a mission); answers the battle's.
    ZVStubScreen* UseStandIns()
    {
        // Made without a display, these screens draw nothing and only record activations and
        // parameters.
        Replace("Home", new ZVStubScreen(nullptr, "Home", 0));
        Replace("ShipSelect", new ZVStubScreen(nullptr, "ShipSelect", 0));
        auto* battle = new ZVStubScreen(nullptr, "Battle", 0x0004);
        // The interval the registered battle has (20, checked in the registration test), so the
        // swap alone changes no timing.
        battle->Interval = 20;
        Replace("Battle", battle);
        return battle;
    }
};

// Checks the registration order, each screen's interval and that every screen knows its game.
TEST_F(TransitionTest, ScreensAreRegisteredInOrderWithTheirIntervals)
{
    const std::vector<std::pair<std::string, int>> expected = {
        {"Menu", 15}, {"Home", 30}, {"ShipSelect", 15}, {"Battle", 20}, {"Debriefing", 120}};
    ASSERT_EQ(game->Screens.Count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(game->Screens[i]->sName, expected[static_cast<size_t>(i)].first);
        EXPECT_EQ(game->Screens[i]->Interval, expected[static_cast<size_t>(i)].second);
        EXPECT_EQ(game->Screens[i]->pGame, game.get());
    }
    EXPECT_EQ(ZvOwnerGame(Screen<ZVMenu>("Menu")), game.get());
}

TEST_F(TransitionTest, GoHomeWithoutAPilotDoesNothing)
{
    game->SetScreen("Menu", game.get());
    // With no pilot chosen GoHome answers 0 and changes nothing: no pack is made and the menu
    // stays current.
    EXPECT_EQ(game->GoHome(), 0);
    EXPECT_EQ(game->pMissionPack, nullptr);
    EXPECT_EQ(game->pCurrent, game->FindScreen("Menu"));
}

TEST_F(TransitionTest, GoHomeTwiceReplacesThePack)
{
    UseStandIns();
    AddPilot();
    ASSERT_EQ(game->GoHome(), 1);
    ZVMissionPack* first = game->pMissionPack;
    ASSERT_NE(first, nullptr);
    // The second GoHome makes a new pack; only non-null is checked, since a new object may reuse a
    // freed one's address.
    ASSERT_EQ(game->GoHome(), 1);
    EXPECT_NE(game->pMissionPack, nullptr);
    auto* home = Screen<ZVStubScreen>("Home");
    // The second GoHome leaves Home and enters it again: two activations, one deactivation, no
    // parameter.
    EXPECT_EQ(home->nActivations, 2);
    EXPECT_EQ(home->nDeactivations, 1);
    EXPECT_EQ(home->pLastParam, nullptr);
    EXPECT_EQ(game->BackToMenu(), 1);
    EXPECT_EQ(game->pMissionPack, nullptr);
}

TEST_F(TransitionTest, StartMissionLaunchAndReturnHome)
{
    UseStandIns();
    AddPilot();
    game->Settings.Pilots[0]->Difficulty = 3;
    game->GoHome();
    // The mission the home screen chose: its settings and templates are read.
    dmtest::WriteFile("w.ini", "[lasers]\nlasergun = 0, 1, HIT, 100, 40, 4, 0, 0, \"l.wav\"\n");
    dmtest::WriteFile("t.ini", "[Ship]\nClass = \"ZVPlayer\"\n");
    dmtest::WriteFile("m.ini", "[$$Settings]\nSelectableShips = \"Ship\"\nSelectableUnits = \"lasergun\"\n"
                               "WeaponSystem = \"w.ini\"\n[$$Templates]\nships = \"t.ini\"\n");
    game->MissionFile = L"m.ini";
    // StartMission reads m.ini into a new mission state tied to the current pack and moves to ship
    // selection.
    EXPECT_EQ(game->StartMission(), 1);
    ASSERT_NE(game->pMissionState, nullptr);
    EXPECT_EQ(game->pMissionState->pPack, game->pMissionPack);
    EXPECT_EQ(game->pMissionState->Ships.size(), 1u);
    EXPECT_EQ(game->pMissionState->Templates.size(), 1u);
    // Traced: 100 * 499 = 49900, shifted right by 8 gives 194.
    EXPECT_EQ(game->pMissionState->pDefaultLaser->Power, 100 * 499 >> 8);
    EXPECT_EQ(game->pCurrent, game->FindScreen("ShipSelect"));
    EXPECT_EQ(game->LaunchBattle(), 1);
    // LaunchBattle is expected to set the battle's interval to 26, replacing the 20 given in
    // UseStandIns.
    EXPECT_EQ(game->FindScreen("Battle")->Interval, 26);
    // ReturnHome deletes the mission state, goes back to Home and saves the settings, with the
    // pilot's faction, name and difficulty 3.
    EXPECT_EQ(game->ReturnHome(), 1);
    EXPECT_EQ(game->pMissionState, nullptr);
    EXPECT_EQ(game->pCurrent, game->FindScreen("Home"));
    EXPECT_NE(dmtest::ReadFile("settings.ini").find("Pilot1 = \"PIR\", \"Tess\", 0, 3"), std::string::npos);
}

TEST_F(TransitionTest, ReplayBattleDeactivatesOnce)
{
    ZVStubScreen* battle = UseStandIns();
    game->SetScreen("Battle", nullptr);
    // With the first entry, ReplayBattle's leave and re-entry make two activations and one
    // deactivation, again with no parameter.
    EXPECT_EQ(game->ReplayBattle(), 1);
    EXPECT_EQ(battle->nDeactivations, 1);
    EXPECT_EQ(battle->nActivations, 2);
    EXPECT_EQ(battle->pLastParam, nullptr);
    EXPECT_EQ(game->pCurrent, battle);
}

// A menu that logs the steps of the way back.
class LoggingMenu : public ZVMenu {
public:
    // The log is held by reference, so it must outlive every call that logs.
    explicit LoggingMenu(std::vector<std::string>& log, bool hasList) : ZVMenu(nullptr), log_(log), hasList_(hasList) {}
    void Activate(void* param) override
    {
        // Records whether a parameter came, then runs ZVMenu's own activation.
        log_.push_back(param ? "activate with game" : "activate");
        ZVMenu::Activate(param);
    }
    // The drawing steps only log, so no display or data is needed.
    void HideTitleScene() override { log_.push_back("hide title"); }
    void SetPage(const wchar_t* page) override { log_.push_back("page " + std::string(page, page + std::wcslen(page))); }
    void DrawPages() override { log_.push_back("draw"); }
    bool HasPilotList() const override { return hasList_; }
    void BuildPilotList() override { log_.push_back("build pilot list"); }

private:
    std::vector<std::string>& log_;
    bool hasList_;
};

TEST_F(TransitionTest, BackToMenuOrder)
{
    UseStandIns();
    // Runs once without a pilot list and once with one; each pass puts in a new menu, adds a pilot
    // and makes a pack to give back.
    for (bool hasList : {false, true}) {
        std::vector<std::string> log;
        Replace("Menu", new LoggingMenu(log, hasList));
        AddPilot();
        game->GoHome();
        ASSERT_NE(game->pMissionPack, nullptr);
        EXPECT_EQ(game->BackToMenu(), 1);
        // The menu is activated with the game as parameter, hides the title, shows the pilot page
        // and draws; the list is built last, only when the menu has none.
        std::vector<std::string> expected = {"activate with game", "hide title", "page SELECTPILOT", "draw"};
        if (!hasList) expected.push_back("build pilot list");
        EXPECT_EQ(log, expected);
        EXPECT_EQ(game->pMissionPack, nullptr);
        game->SetScreen("Home", nullptr);  // leave the logging menu before it goes
    }
}

TEST_F(TransitionTest, ShowDebriefingHandsOverItsRecord)
{
    UseStandIns();
    game->SetScreen("Battle", nullptr);
    std::string text = "Convoy lost";
    // The caller's string is changed after the call, so the screen's text must be its own copy.
    EXPECT_EQ(game->ShowDebriefing(2, text.c_str(), 1), 1);
    text = "changed";
    auto* debriefing = Screen<ZVDebriefing>("Debriefing");
    EXPECT_EQ(game->pCurrent, debriefing);
    EXPECT_EQ(debriefing->Text, "Convoy lost");
    EXPECT_EQ(debriefing->Result, 2);
    EXPECT_EQ(debriefing->Status, 1);
    // ShowDebriefing is expected to set the debriefing interval to 33, not the 120 it was
    // registered with.
    EXPECT_EQ(debriefing->Interval, 33);
}

// Fills a model and a material slot; answers their indices.
std::pair<int, int> FillCaches()
{
    // The registries take ownership of the new mesh and material; the indices let the test check
    // later that the slots were emptied.
    const int model = G3DModelFreeSlot();
    G3DModelRegistry.Store(model, std::make_unique<G3DMesh>());
    const int material = G3DMaterialFreeSlot();
    G3DMaterialRegistry.Store(material, std::make_unique<G3DMaterial>());
    return {model, material};
}

TEST_F(TransitionTest, CachesAreFreedOnEveryWayHomeAndAtExit)
{
    UseStandIns();
    AddPilot();
    // The ways run in turn on one game, each over freshly filled slots; Exit comes last because it
    // also saves the settings checked at the end.
    const std::vector<std::pair<std::string, std::function<void()>>> ways = {
        {"GoHome", [this] { game->GoHome(); }},
        {"ReturnHome", [this] { game->ReturnHome(); }},
        {"ShowDebriefing", [this] { game->ShowDebriefing(0, "", 0); }},
        {"Exit", [this] { game->Exit(); }},
    };
    for (const auto& [name, way] : ways) {
        const auto [model, material] = FillCaches();
        way();
        // An emptied slot answers null, so both slots must have been freed by the way just taken.
        EXPECT_EQ(G3DModelAt(model), nullptr) << name;
        EXPECT_EQ(G3DMaterialAt(material), nullptr) << name;
    }
    EXPECT_TRUE(std::filesystem::exists("settings.ini")) << "Exit saves the settings";
}

// A screen whose objects hold a model slot until it is left.
class HoldingScreen : public CVSCREEN {
public:
    // Named Battle so it can take the battle's place.
    HoldingScreen() : CVSCREEN(nullptr, "Battle") {}
    void Activate(void*) override
    {
        // Fills a fresh model slot and keeps a raw pointer to the mesh stored there.
        slot = G3DModelFreeSlot();
        G3DModelRegistry.Store(slot, std::make_unique<G3DMesh>());
        mesh = G3DModelAt(slot);
    }
    void Deactivate() override
    {
        // The objects go: the cache was freed first, so they must not reach the mesh.
        freedBeforeLeaving = G3DModelAt(slot) == nullptr;
        // The raw pointer is dropped so nothing keeps a freed mesh.
        mesh = nullptr;
    }
    int slot = -1;
    G3DMesh* mesh = nullptr;
    bool freedBeforeLeaving = false;
};

// Leaving the battle for the debriefing must free the 3D caches before the battle's Deactivate
// runs; Deactivate records which came first.
TEST_F(TransitionTest, CachesGoBeforeTheLeavingScreensObjects)
{
    auto* holding = new HoldingScreen;
    Replace("Battle", holding);
    game->SetScreen("Battle", nullptr);
    ASSERT_NE(holding->mesh, nullptr);
    game->ShowDebriefing(0, "done", 0);
    EXPECT_TRUE(holding->freedBeforeLeaving);
    EXPECT_EQ(holding->mesh, nullptr);
}

}  // namespace
