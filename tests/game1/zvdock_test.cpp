// The dock on the sample layout and ships: the states up to the first texts, the
// carousel's turns, the flicker, the weapon panel's slides, ship and weapon changes,
// the ammunition by capacity and size, the ignored input, the launch, and visits
// that leave nothing behind.
#include "base/libc/cvrandom.h"
#include "base/sprites/cvsprite.h"
#include "campaign/mission/zvmissionstate.h"
#include "game1/zvbattle.h"
#include "game1/zvdock.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "objects/zvobject.h"
#include "objects/zvplayer.h"
#include "objects/zvscene.h"
#include "tests/game1/game1screen.h"
#include "tests/support/sampleset.h"
#include "tools/iniwriter.h"
#include "tools/sampledata/campaign.h"
#include "tools/sampledata/dock.h"
#include "tools/sampledata/missionfiles.h"
#include "tools/sampledata/templates.h"
#include "tools/sampledata/models.h"
#include "tools/sampledata/weapons.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using dmtools::IniNumber;
using dmtools::IniText;

class DockTest : public g1test::Game1ScreenTest {
protected:
    const dmtools::DockLayout layout{};
    ZVShipSelect* dock = nullptr;

    void SetUp() override
    {
        Game1ScreenTest::SetUp();
        dmtools::DataSet data = dmtools::DockData();
        dmtools::MergeDataSet(data, dmtools::ModelData());
        data["missions/ships.ini"] = dmtools::DockShipTemplates(dmtools::SampleDockShips());
        ASSERT_TRUE(dmtools::WriteDataSet(".", data));
        WriteWeapons("missions/weapons.ini", dmtools::SampleWeaponSystem());
        StandIn("Home");
        StandIn("Battle");
        // The layout is read when the dock is made: make it again on the data.
        CVSCREEN* old = game->FindScreen("ShipSelect");
        game->RemoveScreen(old);
        delete old;
        dock = new ZVShipSelect(&hd->display);
        game->AddScreen(dock);
        ASSERT_EQ(game->GoHome(), 1);
    }
    void WriteWeapons(const std::string& file, const dmtools::WeaponSystem& system)
    {
        std::string text, why;
        ASSERT_TRUE(dmtools::WriteWeaponSystem(system, text, why)) << why;
        dmtest::WriteFile(file, text);
    }
    // A mission offering these ships and units, with the given default units.
    void WriteMission(const std::vector<std::string>& ships, const std::vector<std::string>& units,
                      const std::vector<int>& defaults = {1, 1, 1}, const std::string& weapons = "missions/weapons.ini")
    {
        std::vector<std::string> shipValues, unitValues, defaultValues;
        for (const auto& s : ships) shipValues.push_back(IniText(s));
        for (const auto& u : units) unitValues.push_back(IniText(u));
        for (int d : defaults) defaultValues.push_back(IniNumber(d));
        dmtest::WriteFile("missions/docktest.ini",
                          dmtools::WriteIni({{"$$Settings",
                                              {{"SelectableUnits", unitValues},
                                               {"SelectableShips", shipValues},
                                               {"DefaultUnits", defaultValues},
                                               {"WeaponSystem", {IniText(weapons)}}}},
                                             {"$$Templates", {{"Ships", {IniText("missions/ships.ini")}}}}}));
        game->MissionFile = L"missions/docktest.ini";
    }
    void Enter()
    {
        ASSERT_EQ(game->StartMission(), 1);
        ASSERT_STREQ(Current(), "ShipSelect");
    }
    // Ticks until the dock stands idle with the first ship's texts.
    void ToIdle()
    {
        for (int i = 0; i < 200 && dock->State != ZVShipSelect::kIdle; ++i) dock->Tick();
        ASSERT_EQ(dock->State, ZVShipSelect::kIdle);
        dock->Tick();  // the carousel's target is now in range
    }
    void Tap(const dmtools::DockRect& r)
    {
        dock->OnStylus(CV_STYLUS_DOWN, dmtools::DockTapX(r), dmtools::DockTapY(r), -1);
        dock->OnStylus(CV_STYLUS_UP, dmtools::DockTapX(r), dmtools::DockTapY(r), -1);
    }
    // A key pressed and let go on the dock (it acts on the release).
    void PressKey(int gameKey)
    {
        dock->OnKey(CV_KEY_DOWN, gameKey, 0);
        dock->OnKey(CV_KEY_UP, gameKey, 0);
    }
    void Settle()
    {
        for (int i = 0; i < 200 && dock->CarouselAngle != dock->TargetAngle; ++i) dock->Tick();
    }
    ZVMissionState& Mission() { return *game->pMissionState; }
    // The whole sample set of the first game, with the real battle screen behind the dock.
    void UseSampleSet()
    {
        ASSERT_TRUE(dmtest::WriteSampleSet(1));
        CVSCREEN* old = game->FindScreen("Battle");
        game->RemoveScreen(old);
        delete old;
        game->AddScreen(new ZVBattle(&hd->display));
        ASSERT_EQ(game->GoHome(), 1);
    }
    // Into the dock with campaign mission i (0-based) of the sample set, idle, the ship
    // chosen with NEXT taps.
    void EnterCampaignMission(size_t i, int ship)
    {
        const std::string file = dmtools::CampaignMissionFile(i);
        game->MissionFile.assign(file.begin(), file.end());
        Enter();
        ToIdle();
        for (int tap = 0; tap < ship; ++tap) {
            Tap(layout.incShip);
            Settle();
        }
        ASSERT_EQ(dock->SelectedShip, ship);
    }
    void OpenPanel()
    {
        Tap(layout.changeWp);
        for (int i = 0; i < 300 && dock->State != ZVShipSelect::kIdle; ++i) dock->Tick();
        ASSERT_EQ(dock->PanelOpen, 1);
    }
    // LAUNCH: the flight's ship, its bays filled.
    ZVPlayer* LaunchShip()
    {
        Tap(layout.launch);
        EXPECT_STREQ(Current(), "Battle");
        auto* battle = dynamic_cast<ZVBattle*>(game->FindScreen("Battle"));
        return battle && battle->pScene ? battle->pScene->pPlayer : nullptr;
    }
    // The colours painted where the panel shows the weapon picture (64 x 40).
    std::set<uint16_t> PictureColours()
    {
        CvPaintScreen();
        const int x0 = layout.wsX + 480, y0 = layout.panelY + layout.wsY;
        std::set<uint16_t> colours;
        for (int y = y0; y < y0 + 40; ++y)
            for (int x = x0; x < x0 + 64; ++x) colours.insert(hd->Frame(x, y));
        return colours;
    }
    const std::vector<std::string> kFour = {"Corsair", "Hauler", "Corsair", "Hauler"};
    const std::vector<std::string> kUnits = {"lasergun", "ionlaser", "seeker", "rocket"};
};

TEST_F(DockTest, FirstTextsOnTheFiftySecondTick)
{
    WriteMission({"Corsair", "Hauler"}, kUnits);
    Enter();
    EXPECT_EQ(dock->State, ZVShipSelect::kIntro);
    ASSERT_EQ(dock->Previews.size(), 2u);
    EXPECT_EQ(Mission().pScene, dock->pScene);
    for (int tick = 1; tick <= 51; ++tick) {
        dock->Tick();
        ASSERT_EQ(dock->pShipName, nullptr) << "tick " << tick;
    }
    EXPECT_EQ(dock->State, ZVShipSelect::kFlicker);
    dock->Tick();
    EXPECT_EQ(dock->State, ZVShipSelect::kIdle);
    ASSERT_NE(dock->pShipName, nullptr);
    for (CVSPRITE* label : dock->pLabel) EXPECT_NE(label, nullptr);
    for (CVSPRITE* text : dock->pDescription) EXPECT_NE(text, nullptr);
    EXPECT_EQ(dock->pCurrentPreview, dock->Previews[0]);
    EXPECT_EQ(dock->MissileCapacity, 12);
    CvPaintScreen();
}

TEST_F(DockTest, CarouselTurnsThirtyTwoUnitsATickToTheChosenShip)
{
    WriteMission(kFour, kUnits);
    Enter();
    EXPECT_EQ(dock->AngleStep, 1024);
    ToIdle();
    EXPECT_EQ(dock->CarouselAngle, 3072);
    Tap(layout.incShip);
    EXPECT_EQ(dock->SelectedShip, 1);
    EXPECT_EQ(dock->TargetAngle, -2048);
    for (int tick = 1; tick <= 32; ++tick) {
        dock->Tick();
        EXPECT_EQ(dock->CarouselAngle, 3072 - 32 * tick) << tick;
    }
    EXPECT_EQ(dock->CarouselAngle, dock->TargetAngle);
    // Ship 1 is now at the front, at x 0.
    EXPECT_EQ(dock->Previews[1]->Pos.GetX(), 0);
}

TEST_F(DockTest, CarouselTakesTheShorterWayAcrossZero)
{
    struct Case {
        int from, to;
        std::vector<int> angles;  // after each turn
    };
    const std::vector<Case> cases = {
        {4080, 16, {4112, 16}},
        {16, 4080, {-16, 4080}},
        {100, 40, {68, 40}},
        {-1024, -2048, {3040, 3008}},
    };
    for (const Case& c : cases) {
        dock->CarouselAngle = c.from;
        dock->TargetAngle = c.to;
        for (int expected : c.angles) {
            dock->TurnCarousel();
            EXPECT_EQ(dock->CarouselAngle, expected) << c.from << " to " << c.to;
        }
    }
}

TEST_F(DockTest, PlaceShipPutsTheFrontShipNearestTheCamera)
{
    WriteMission(kFour, kUnits);
    Enter();
    // Ship 0 at theta 3072: x 0, z 2 * ShipsZ + 1.5 - 2.0.
    EXPECT_EQ(dock->Previews[0]->Pos.GetX(), 0);
    EXPECT_EQ(dock->Previews[0]->Pos.GetZ(), (-0x10000 + layout.shipsZ) * 2 + 0x18000);
    EXPECT_EQ(dock->Previews[2]->Pos.GetZ(), (0x10000 + layout.shipsZ) * 2 + 0x18000);
    EXPECT_EQ(dock->Previews[1]->Pos.GetX(), 0x20000);
}

TEST_F(DockTest, FlickerIsTheSameAtEveryVisit)
{
    WriteMission({"Corsair", "Hauler"}, kUnits);
    std::vector<std::vector<int>> visits;
    for (int visit = 0; visit < 2; ++visit) {
        Enter();
        std::vector<int> alphas;
        for (int i = 0; i < 60 && dock->State != ZVShipSelect::kIdle; ++i) {
            dock->Tick();
            if (dock->State == ZVShipSelect::kFlicker && dock->pScreenOn) alphas.push_back(dock->pScreenOn->Alpha);
        }
        visits.push_back(alphas);
        game->ReturnHome();
        CvRand();  // the generator moves on between the visits
    }
    EXPECT_EQ(visits[0], visits[1]);
    EXPECT_FALSE(visits[0].empty());
}

TEST_F(DockTest, WeaponPanelSlidesOpenAndClosed)
{
    WriteMission({"Corsair", "Hauler"}, kUnits);
    Enter();
    ToIdle();
    Tap(layout.changeWp);
    EXPECT_EQ(dock->State, ZVShipSelect::kPanelOpens);
    int ticks = 0;
    while (dock->State == ZVShipSelect::kPanelOpens && ticks < 300) {
        dock->Tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 131);
    EXPECT_EQ(dock->pWipeLeft->PosX, -40);
    EXPECT_EQ(dock->pPanel->PosX, 0);
    EXPECT_EQ(dock->pWipeTest->PosX, 0);
    EXPECT_EQ(dock->pWeaponPicture->PosX, layout.wsX + 480);
    EXPECT_EQ(dock->pBayMarker->PosX, layout.wcX + 480);
    EXPECT_EQ(dock->PanelOpen, 1);
    EXPECT_EQ(dock->pInfoArm->Phase, 0);

    Tap(layout.changeWp);
    EXPECT_EQ(dock->State, ZVShipSelect::kPanelCloses);
    ticks = 0;
    while (dock->State == ZVShipSelect::kPanelCloses && ticks < 300) {
        dock->Tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 131);
    EXPECT_EQ(dock->pWipeRight->PosX, 483);
    EXPECT_EQ(dock->pPanel->PosX, 484);  // moved while wipe_right stood at 443 or less
    EXPECT_EQ(dock->PanelOpen, 0);
    EXPECT_EQ(dock->pInfoArm->Phase, 1);
}

TEST_F(DockTest, ShipChangesWrapAndWaitForTheCarousel)
{
    WriteMission(kFour, kUnits);
    Enter();
    ToIdle();
    Tap(layout.decShip);
    EXPECT_EQ(dock->SelectedShip, 3);
    EXPECT_EQ(dock->pCurrentPreview, dock->Previews[3]);
    // While it turns, no change.
    dock->Tick();
    Tap(layout.incShip);
    PressKey(1);
    EXPECT_EQ(dock->SelectedShip, 3);
    Settle();
    PressKey(3);
    EXPECT_EQ(dock->SelectedShip, 0);
    Settle();
    PressKey(2);
    EXPECT_EQ(dock->SelectedShip, 3);
}

TEST_F(DockTest, WeaponChangeWrapsAndSlotsOnlyWhileThePanelIsOpen)
{
    WriteMission({"Corsair", "Hauler"}, kUnits, {4, 1, 2});
    Enter();
    ToIdle();
    EXPECT_EQ(dock->ChosenWeapons[0], 3);
    Tap(layout.wChange);  // the panel is closed: nothing
    Tap(layout.w[1]);
    EXPECT_EQ(dock->ChosenWeapons[0], 3);
    EXPECT_EQ(dock->CurrentSlot, 0);
    Tap(layout.changeWp);
    while (dock->State != ZVShipSelect::kIdle) dock->Tick();
    Tap(layout.wChange);
    EXPECT_EQ(dock->ChosenWeapons[0], 0);  // past the last weapon: the first
    EXPECT_EQ(dock->pWeaponPicture->Phase, 0);
    Tap(layout.w[1]);
    EXPECT_EQ(dock->CurrentSlot, 1);
    EXPECT_EQ(dock->pBayMarker->Phase, 1);
    Tap(layout.wChange);
    EXPECT_EQ(dock->ChosenWeapons[1], 1);
}

TEST_F(DockTest, AmmunitionIsCapacityBySize)
{
    dmtools::WeaponSystem system = dmtools::SampleWeaponSystem();
    system.missiles.push_back({.name = "heavy", .icon = 3, .ammoCost = 4, .templ = "Missile_Rocket"});
    WriteWeapons("missions/heavy.ini", system);
    // A size of 0 cannot come from the generator: write that unit by hand.
    std::string text = dmtest::ReadFile("missions/heavy.ini");
    text += "empty = 3, 0, \"Missile_Rocket\", 5, 5, 5, FALSE\n";
    dmtest::WriteFile("missions/heavy.ini", text);
    WriteMission({"Corsair", "Hauler"}, {"heavy", "lasergun", "seeker", "empty"}, {1, 2, 4}, "missions/heavy.ini");
    Enter();
    ToIdle();
    const auto& weapons = Mission().Weapons;
    ASSERT_EQ(weapons.size(), 4u);
    struct Case {
        size_t weapon;
        int ammo;
    };
    for (const Case& c : std::vector<Case>{{0, 3}, {1, 0}, {2, 6}, {3, 0}}) {
        EXPECT_EQ(weapons[c.weapon]->Ammo, c.ammo) << c.weapon;
        EXPECT_EQ(weapons[c.weapon]->Capacity, c.ammo) << c.weapon;
    }
    ASSERT_NE(dock->pAmmo, nullptr);  // slot 0 holds the heavy missile
    EXPECT_EQ(dock->pAmmo->Alpha, 24);
    // The Hauler holds 8: 2 heavy missiles; a laser shows no number.
    Tap(layout.incShip);
    EXPECT_EQ(weapons[0]->Ammo, 2);
    Tap(layout.changeWp);
    while (dock->State != ZVShipSelect::kIdle) dock->Tick();
    Tap(layout.w[1]);
    EXPECT_EQ(dock->pAmmo, nullptr);
}

TEST_F(DockTest, InputOutsideTheIdleStateIsIgnored)
{
    WriteMission({"Corsair", "Hauler"}, kUnits);
    Enter();
    for (int tick = 0; tick < 30; ++tick) {
        Tap(layout.incShip);
        Tap(layout.changeWp);
        Tap(layout.launch);
        PressKey(5);
        PressKey(1);
        dock->Tick();
    }
    EXPECT_STREQ(Current(), "ShipSelect");
    EXPECT_EQ(dock->SelectedShip, 0);
    EXPECT_NE(dock->State, ZVShipSelect::kPanelOpens);
    // Key presses (not releases) do nothing even when idle.
    ToIdle();
    dock->OnKey(CV_KEY_DOWN, 5, 0);
    EXPECT_STREQ(Current(), "ShipSelect");
    dock->OnKey(CV_KEY_UP, 5, 0);
    EXPECT_STREQ(Current(), "Home");
}

TEST_F(DockTest, LaunchHandsTheChoiceToTheMissionState)
{
    struct Case {
        int taps;     // IncShip taps before the launch
        int third;    // the mission state's third weapon
    };
    for (const Case& c : std::vector<Case>{{0, 2}, {1, -1}}) {
        WriteMission({"Corsair", "Hauler"}, kUnits, {2, 4, 3});
        Enter();
        ToIdle();
        for (int i = 0; i < c.taps; ++i) {
            Tap(layout.incShip);
            Settle();
        }
        Tap(layout.launch);
        EXPECT_STREQ(Current(), "Battle");
        EXPECT_EQ(Mission().ChosenWeapons[0], 1);
        EXPECT_EQ(Mission().ChosenWeapons[1], 3);
        EXPECT_EQ(Mission().ChosenWeapons[2], c.third);
        EXPECT_EQ(Mission().ChosenShip, c.taps);
        EXPECT_EQ(Mission().pScene, nullptr);  // the dock's scene is gone
        game->ReturnHome();
    }
}

TEST_F(DockTest, ShipWithoutSecondaryBayLeavesTheThirdSlot)
{
    WriteMission({"Corsair", "Hauler"}, kUnits);
    Enter();
    ToIdle();
    Tap(layout.changeWp);
    while (dock->State != ZVShipSelect::kIdle) dock->Tick();
    Tap(layout.w[2]);
    EXPECT_EQ(dock->CurrentSlot, 2);
    Tap(layout.incShip);  // the Hauler has no secondary bay
    EXPECT_EQ(dock->CurrentSlot, 0);
    EXPECT_EQ(dock->pBayMarker->Phase, 0);
    Settle();
    // Its third slot cannot be chosen, nor filled: the tap does nothing.
    Tap(layout.w[2]);
    EXPECT_EQ(dock->CurrentSlot, 0);
    EXPECT_EQ(dock->pBayMarker->Phase, 0);
    dock->CurrentSlot = 2;  // had it been chosen, the weapon change would not fill it
    const int third = dock->ChosenWeapons[2];
    dock->CycleWeapon();
    EXPECT_EQ(dock->ChosenWeapons[2], third);
}

// On the sample campaign, through the dock's taps: the weapon picture of the chosen
// slot against the bay the flight then has. An empty third slot (the odd missions'
// defaults) shows no picture, on the painted frame too, and the flight's third bay is
// empty; the Viper's third slot cannot be chosen, so its panel stays on what the flight
// gets; the Hornet's third slot shows the unit its third bay then holds.
TEST_F(DockTest, EachBayShowsWhatTheFlightGets)
{
    UseSampleSet();
    struct Case {
        const char* what;
        size_t mission;
        int ship;             // 0 the Viper, 1 the Hornet
        int shownSlot;        // the slot the panel shows after BAY 2 and BAY 3 are tapped
        const char* third;    // the unit in the flight's third bay, "" for none
    };
    const Case cases[] = {
        {"odd mission, Hornet: the empty third bay", 0, 1, 2, ""},
        {"odd mission, Viper: no third bay", 0, 0, 1, ""},
        {"even mission, Hornet: its third bay's seeker", 1, 1, 2, "seeker"},
        {"even mission, Viper: no third bay", 1, 0, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnterCampaignMission(c.mission, c.ship);
        OpenPanel();
        Tap(layout.w[1]);
        ASSERT_EQ(dock->CurrentSlot, 1);
        ASSERT_TRUE(dock->pWeaponPicture->IsVisible());
        const std::set<uint16_t> secondBay = PictureColours();
        EXPECT_GT(secondBay.size(), 2u);  // the icon with its frame, colour and name
        Tap(layout.w[2]);
        ASSERT_EQ(dock->CurrentSlot, c.shownSlot);
        EXPECT_EQ(dock->pBayMarker->Phase, c.shownSlot);
        const int chosen = dock->ChosenWeapons[dock->CurrentSlot];
        const std::set<uint16_t> shown = PictureColours();
        const std::string expected = c.shownSlot == 2 ? c.third : Mission().Weapons[static_cast<size_t>(chosen)]->Name;
        const int visible = dock->pWeaponPicture->IsVisible(), phase = dock->pWeaponPicture->Phase;
        const bool ammo = dock->pAmmo != nullptr;
        ZVPlayer* ship = LaunchShip();
        ASSERT_NE(ship, nullptr);
        const ZVWeaponInfo* bay = ship->Bays[c.shownSlot + 1].get();
        EXPECT_EQ(bay ? std::string(bay->Name) : "", expected);
        EXPECT_EQ(ship->Bays[3] ? std::string(ship->Bays[3]->Name) : "", c.third);
        if (bay) {
            EXPECT_EQ(visible, 1);
            EXPECT_EQ(phase, bay->IconPhase);
            EXPECT_EQ(ammo, bay->Kind == ZVWEAPON_MISSILE);
            EXPECT_GT(shown.size(), 2u);
        } else {
            // Nothing painted over the panel's face where the picture stands.
            EXPECT_EQ(visible, 0);
            EXPECT_FALSE(ammo);
            EXPECT_EQ(shown.size(), 1u);
        }
        game->ReturnHome();
    }
}

// Each campaign mission launched with its defaults: its ship holds, in bays that key 2
// cycles to, every weapon its mails name (a missile with ammunition).
TEST_F(DockTest, EachCampaignMissionsDefaultsHoldTheWeaponsItsMailsName)
{
    UseSampleSet();
    const auto& plan = dmtools::SampleCampaignPlan();
    std::set<std::string> checked;
    for (size_t i = 0; i < plan.size(); ++i) {
        const std::vector<std::string> named = dmtools::MailWeapons(plan[i].mails);
        if (named.empty()) continue;  // nothing to hold
        SCOPED_TRACE(plan[i].title);
        EnterCampaignMission(i, 0);
        ZVPlayer* ship = LaunchShip();
        ASSERT_NE(ship, nullptr);
        // The bays key 2 selects in turn, from the first.
        std::vector<const ZVWeaponInfo*> cycle;
        ASSERT_EQ(ship->CurrentBay, 0);
        do {
            cycle.push_back(ship->CurrentWeapon());
            ship->NextWeapon();
        } while (ship->CurrentBay != 0 && cycle.size() < 8);
        for (const std::string& unit : named) {
            const bool held = std::any_of(cycle.begin(), cycle.end(), [&unit](const ZVWeaponInfo* w) {
                const bool kind = unit == dmtools::kAnyMissile ? w->Kind == ZVWEAPON_MISSILE : unit == w->Name;
                return kind && (w->Kind != ZVWEAPON_MISSILE || w->Ammo > 0);
            });
            EXPECT_TRUE(held) << unit;
            checked.insert(unit);
        }
        game->ReturnHome();
    }
    // The carrier's seekers and the courier's ion laser are among them.
    EXPECT_EQ(checked.count("seeker"), 1u);
    EXPECT_EQ(checked.count("ionlaser"), 1u);
}

TEST_F(DockTest, TenVisitsLeaveNoLiveObjects)
{
    WriteMission({"Corsair", "Hauler"}, kUnits);
    for (int visit = 0; visit < 10; ++visit) {
        Enter();
        EXPECT_EQ(dock->Objects.Count(), 2);
        for (int i = 0; i < 60; ++i) dock->Tick();
        CvPaintScreen();
        PressKey(visit % 2 ? 8 : 5);
        ASSERT_STREQ(Current(), "Home");
        EXPECT_EQ(dock->Objects.Count(), 0);
        EXPECT_EQ(dock->pScene, nullptr);
        EXPECT_EQ(dock->Windows.Count(), 0);
    }
}

TEST_F(DockTest, FlamesDrawnOnTheCampaignShipsLiveInTheDocksWorld)
{
    // The campaign's ships have engine flames, which their drawing makes as objects.
    dmtools::DataSet data = dmtools::CampaignMissionData();
    dmtools::MergeDataSet(data, dmtools::TemplateData());
    ASSERT_TRUE(dmtools::WriteDataSet(".", data));
    game->MissionFile = L"missions/pir_m1.ini";
    for (int visit = 0; visit < 2; ++visit) {
        Enter();
        for (int i = 0; i < 20; ++i) {
            dock->Tick();
            CvPaintScreen();
        }
        EXPECT_GE(dock->Objects.Count(), 2);
        EXPECT_EQ(VObjectTable::Current(), &dock->Objects);
        game->ReturnHome();
        EXPECT_EQ(dock->Objects.Count(), 0);
        EXPECT_NE(VObjectTable::Current(), &dock->Objects);
    }
}

TEST_F(DockTest, InRectIsInclusive)
{
    const ZVDOCKRECT r{10, 20, 30, 40};
    struct Case {
        int x, y, in;
    };
    for (const Case& c : std::vector<Case>{{10, 20, 1}, {30, 40, 1}, {9, 20, 0}, {31, 30, 0}, {20, 41, 0}, {20, 19, 0}})
        EXPECT_EQ(ZVShipSelect::InRect(c.x, c.y, r), c.in) << c.x << ", " << c.y;
}

}  // namespace
