// The refusals of the home and dock sample data: a back button that Escape's tap
// misses, ships without the texts and bays the dock shows (set or inherited), a
// missile of size 0.
#include "tools/sampledata/dock.h"
#include "tools/sampledata/home.h"
#include "tools/sampledata/weapons.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(HomeSampleData, BodyRefusesABackButtonThatEscapeMisses)
{
    const std::vector<std::pair<dmtools::HomeRect, bool>> cases = {
        {{240, 196, 100, 28}, true},
        {{260, 196, 100, 28}, false},  // right of the point
        {{255, 196, 100, 28}, false},  // the left column is no hit
        {{240, 207, 100, 28}, false},  // nor the top row
        {{240, 150, 100, 28}, false},
    };
    for (const auto& [back, good] : cases) {
        dmtools::HomeLayout layout;
        layout.back = back;
        if (good)
            EXPECT_NO_THROW(dmtools::HomeBodyPages(layout));
        else
            EXPECT_THROW(dmtools::HomeBodyPages(layout), std::runtime_error) << back.x << ", " << back.y;
    }
}

TEST(DockSampleData, ShipsWithoutTheDocksKeysAreRefused)
{
    EXPECT_NO_THROW(dmtools::DockShipTemplates(dmtools::SampleDockShips()));
    const std::vector<std::pair<std::string, void (*)(dmtools::DockShip&)>> cases = {
        {"DescName", [](dmtools::DockShip& s) { s.descName.clear(); }},
        {"Description4", [](dmtools::DockShip& s) { s.descriptions.pop_back(); }},
        {"MissileCapacity", [](dmtools::DockShip& s) { s.missileCapacity = -1; }},
        {"HasSecondaryWeaponBay", [](dmtools::DockShip& s) { s.hasSecondaryBay = -1; }},
    };
    for (const auto& [key, damage] : cases) {
        std::vector<dmtools::DockShip> ships = dmtools::SampleDockShips();
        damage(ships[1]);
        try {
            dmtools::DockShipTemplates(ships);
            ADD_FAILURE() << key;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(key), std::string::npos) << e.what();
        }
    }
    // The campaign's ships set or inherit every key; one that lacks a key is refused.
    std::vector<dmtools::MissionTemplate> templates = dmtools::SampleMissionTemplates();
    for (const auto& mission : dmtools::SampleCampaignMissions())
        for (const std::string& ship : mission.ships) EXPECT_EQ(dmtools::RefuseDockShip(templates, ship), "") << ship;
    templates.push_back({"Bare", {"Hull"}, "", {}});
    EXPECT_NE(dmtools::RefuseDockShip(templates, "Bare").find("DescName"), std::string::npos);
    templates.push_back({"Ring", {"Ring"}, "", {}});
    EXPECT_NE(dmtools::RefuseDockShip(templates, "Ring"), "");
    EXPECT_NE(dmtools::RefuseDockShip(templates, "Missing"), "");
    // A missile of size 0 is refused by the weapon-system writer.
    dmtools::WeaponSystem system = dmtools::SampleWeaponSystem();
    system.missiles[0].ammoCost = 0;
    std::string text, why;
    EXPECT_FALSE(dmtools::WriteWeaponSystem(system, text, why));
}

}  // namespace
