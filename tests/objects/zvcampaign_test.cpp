// The campaign interfaces through their doubles: what a caller sees through the
// interface pointers, and the mission host serving as the script machine's host.
#include "tests/objects/zvcampaigndoubles.h"

#include <gtest/gtest.h>

namespace {

TEST(CampaignInterfaces, MissionHostRecordsRequestsAndBuildsThroughItsFunction)
{
    dmtest::MissionHostDouble host;
    ZVMissionHost& mission = host;
    auto* given = reinterpret_cast<ZVObject*>(&host);  // never dereferenced
    // With create unset, the double hands back whatever object it was given, nullptr included, as
    // the next call shows.
    EXPECT_EQ(mission.CreateObject("Fighter_A", given), given);
    EXPECT_EQ(mission.CreateObject("Fighter_B", nullptr), nullptr);
    // Once create is set, its result wins over the object passed in, even when that object is
    // nullptr.
    host.create = [given](const char*, ZVObject*) { return given; };
    EXPECT_EQ(mission.CreateObject("Fighter_C", nullptr), given);
    // Every template name is recorded in call order, whether or not create was set at the time of
    // the call.
    EXPECT_EQ(host.templates, (std::vector<std::string>{"Fighter_A", "Fighter_B", "Fighter_C"}));

    mission.LoadBackground(nullptr, nullptr, "Nebula");
    ASSERT_EQ(host.backgrounds.size(), 1u);
    EXPECT_EQ(host.backgrounds[0].section, "Nebula");

    host.difficulty = 3;
    EXPECT_EQ(mission.Difficulty(), 3);
    VScriptHost* scriptHost = &host;
    // The mission host is reached from a script host pointer by dynamic_cast, so one object serves
    // as both hosts.
    EXPECT_EQ(dynamic_cast<ZVMissionHost*>(scriptHost), &mission);
}

TEST(CampaignInterfaces, BattleScreenRecordsTheEndAndTheDeathView)
{
    dmtest::BattleScreenDouble double_;
    ZVBattleScreen& screen = double_;
    // Defaults: no stylus deflection, and the HUD flag is on (1).
    EXPECT_EQ(screen.StylusDeflectionX(), 0);
    EXPECT_EQ(screen.IsHudActive(), 1);
    double_.stylusX = -0x10000;
    double_.stylusY = 0x8000;
    EXPECT_EQ(screen.StylusDeflectionX(), -0x10000);
    EXPECT_EQ(screen.StylusDeflectionY(), 0x8000);
    // The death view both counts a death and turns the HUD flag off, while EndMission only records
    // its result.
    screen.OnPlayerDeath();
    EXPECT_EQ(screen.IsHudActive(), 0);
    screen.EndMission(2);
    EXPECT_EQ(double_.endings, std::vector<int32_t>{2});
    EXPECT_EQ(double_.deaths, 1);
}

}  // namespace
