// The hangar page's sample: every pack mission offers four ships of the HUD's hull
// table with their bays and phases, and the writer's refusals.
#include "tools/sampledata/hangarpage2.h"
#include "tools/sampledata/piratepack.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Every sample ship's name must appear as a section header in the survival mission's text, exactly
// one ship may sit at phase 2, and the hangar ship file must carry a MaxHull of 6600.
TEST(HangarPageSampleData, EveryPackMissionOffersTheFourShipsWithTheirSections)
{
    const dmtools::DataSet set = dmtools::PiratePackData();
    // Asserted, not expected, because the last check reads this file with at(), which throws when
    // the name is absent.
    ASSERT_TRUE(set.count(dmtools::kHangarShipFile));
    const std::string mission = set.at(dmtools::kSurvivalMissionFile);
    for (const auto& ship : dmtools::SampleHangarShips())
        EXPECT_NE(mission.find("[" + ship.name + "]"), std::string::npos) << ship.name;
    int phaseTwo = 0;
    // Adding each comparison counts the ships whose phase is 2.
    for (const auto& ship : dmtools::SampleHangarShips()) phaseTwo += ship.phase == 2;
    EXPECT_EQ(phaseTwo, 1);
    EXPECT_NE(set.at(dmtools::kHangarShipFile).find("MaxHull = 6600"), std::string::npos);
}

TEST(HangarPageSampleData, WriterRefusesOtherThanFourShipsUnknownHullsAndBaysOutsideTheUnits)
{
    dmtools::CampaignMission mission;
    mission.file = "m.def";
    mission.units = {"lasergun", "seeker"};
    auto ships = dmtools::SampleHangarShips();
    // With the mission's two units, bays 1 and 2 are accepted here, while a bay of 0 or 3 is
    // refused further down.
    for (auto& ship : ships) ship.bay = {1, 2, 2};
    EXPECT_NO_THROW(dmtools::AddHangarShips(mission, ships));
    EXPECT_EQ(mission.ships.size(), 4u);
    auto three = ships;
    three.pop_back();
    EXPECT_THROW(dmtools::AddHangarShips(mission, three), std::runtime_error);
    auto unknown = ships;
    unknown[1].name = "Player_Junk";
    EXPECT_THROW(dmtools::AddHangarShips(mission, unknown), std::runtime_error);
    for (int bay : {0, 3}) {
        auto outside = ships;
        outside[2].bay[1] = bay;
        EXPECT_THROW(dmtools::AddHangarShips(mission, outside), std::runtime_error) << bay;
    }
}

}  // namespace
