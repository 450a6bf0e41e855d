// The mission's settings: selectable ships and units, default units, music, the weapon
// descriptors from the weapon-system file with the difficulty's laser factor, and the
// mission files the state refuses.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/campaign/mission/missiontest.h"

namespace {

// Three lasers whose third field is HIT, EMP or the bare number 5, and three missiles; the last
// missile has no template and too few values.
const char* const kWeapons =
    "[lasers]\n"
    "lasergun = 0, 1, HIT, 100, 40, 4, 6, 7, \"sfx/laser.wav\"\n"
    "ion = 0, 2, EMP, 100, 30, 9, 0, 1, \"sfx/ion.wav\"\n"
    "odd = 0, 3, 5, 100, 30, 9, 0, 1, \"sfx/odd.wav\"\n"
    "[missiles]\n"
    "seeker = 2, 3, \"Missile\", 4, 5, 6, TRUE\n"
    "dumb = 7, 1, \"Rocket\", 8, 8, 8, FALSE\n"
    "bare = 2, 3\n";

// Two ships and seven units in this order. nosuch is in no section of w.ini and bare is
// incomplete, so five weapons remain.
std::string Mission(const std::string& settings)
{
    return "[$$Settings]\nSelectableShips = \"Ship\", \"Heavy\"\nWeaponSystem = \"w.ini\"\n"
           "SelectableUnits = \"lasergun\", \"ion\", \"odd\", \"nosuch\", \"seeker\", \"bare\", \"dumb\"\n" +
           settings;
}

class SettingsTest : public mstest::MissionTest {
protected:
    void SetUp() override
    {
        MissionTest::SetUp();
        Write("w.ini", kWeapons);
    }
};

TEST_F(SettingsTest, ReadsShipsUnitsAndMusic)
{
    auto state = Load(Mission("Music = \"music/battle.xm\"\n"));
    state->LoadSettings();
    // Ships keep the order of the list.
    EXPECT_EQ(state->Ships, (std::vector<std::string>{"Ship", "Heavy"}));
    EXPECT_EQ(state->Music, L"music/battle.xm");
    std::string names;
    // Weapons follow the SelectableUnits order, so seeker ends up at index 3.
    for (const auto& w : state->Weapons) names += std::string(w->Name) + " ";
    // An unknown unit and a missile without a template are skipped (the latter with a warning).
    EXPECT_EQ(names, "lasergun ion odd seeker dumb ");
    EXPECT_NE(Boxes().find("bare"), std::string::npos) << Boxes();
    // No DefaultUnits: the first unit for each bay.
    EXPECT_EQ(state->ChosenWeapons[0], 0);
    EXPECT_EQ(state->ChosenWeapons[1], 0);
    EXPECT_EQ(state->ChosenWeapons[2], 0);
    ASSERT_NE(state->pDefaultLaser, nullptr);
    EXPECT_STREQ(state->pDefaultLaser->Name, "lasergun");
    EXPECT_EQ(state->FindWeapon("seeker"), state->Weapons[3].get());
    // FindWeapon compares names exactly, so a change of case finds nothing.
    EXPECT_EQ(state->FindWeapon("Seeker"), nullptr);
    EXPECT_STREQ(state->GetSettingsString(state->Mission, "$$Settings", "WeaponSystem"), "w.ini");
    // A missing key reads as an empty string rather than null.
    EXPECT_STREQ(state->GetSettingsString(state->Mission, "$$Settings", "Nothing"), "");
}

TEST_F(SettingsTest, LaserKindsAndMissileValues)
{
    auto state = Load(Mission(""));
    state->LoadSettings();
    ASSERT_EQ(state->Weapons.size(), 5u);
    const struct {
        int index;
        // HIT gives ZVHIT_HULL, while both EMP and the number 5 give ZVHIT_SYSTEM. The icon, TTL,
        // colour and HUD phase are a laser's 2nd, 5th, 6th and 8th values.
        int32_t hitKind, icon, ttl, colour, hud;
    } lasers[] = {{0, ZVHIT_HULL, 1, 40, 4, 7}, {1, ZVHIT_SYSTEM, 2, 30, 9, 1}, {2, ZVHIT_SYSTEM, 3, 30, 9, 1}};
    for (const auto& l : lasers) {
        const ZVWeaponInfo& w = *state->Weapons[static_cast<size_t>(l.index)];
        EXPECT_EQ(w.Kind, ZVWEAPON_LASER) << w.Name;
        EXPECT_EQ(w.HitKind, l.hitKind) << w.Name;
        EXPECT_EQ(w.IconPhase, l.icon) << w.Name;
        EXPECT_EQ(w.LaserTTL, l.ttl) << w.Name;
        EXPECT_EQ(w.Color, l.colour) << w.Name;
        EXPECT_EQ(w.HudPhase, l.hud) << w.Name;
    }
    // seeker's values map in order to icon, ammo cost, template, the three HUD phases and the lock
    // flag; TRUE gives 1, and dumb's FALSE gives 0.
    const ZVWeaponInfo& m = *state->Weapons[3];
    EXPECT_EQ(m.Kind, ZVWEAPON_MISSILE);
    EXPECT_EQ(m.IconPhase, 2);
    EXPECT_EQ(m.AmmoCost, 3);
    EXPECT_STREQ(m.pTemplate.get(), "Missile");
    EXPECT_EQ(m.HudPhase, 4);
    EXPECT_EQ(m.HudPhaseLocking, 5);
    EXPECT_EQ(m.HudPhaseLocked, 6);
    EXPECT_EQ(m.NeedsLock, 1);
    EXPECT_EQ(state->Weapons[4]->NeedsLock, 0);
}

TEST_F(SettingsTest, LaserPowerFollowsThePolicyAndDifficulty)
{
    const struct {
        ZVMissionPolicy policy;
        int difficulty;
        int32_t power;
    } cases[] = {
        {ZvGame1MissionPolicy(), 0, 289}, {ZvGame1MissionPolicy(), 4, 175}, {mstest::Game2Policy(), 0, 100},
        {mstest::Game2Policy(), 4, 100},
    };
    for (const auto& c : cases) {
        auto state = Load(Mission(""), c.policy, c.difficulty);
        state->LoadSettings();
        EXPECT_EQ(state->Weapons[0]->Power, c.power) << c.difficulty;
        // The default laser carries the same power as the first weapon.
        EXPECT_EQ(state->pDefaultLaser->Power, c.power) << c.difficulty;
    }
}

TEST_F(SettingsTest, DefaultUnitsAreOneBased)
{
    // 2 and 4 become indices 1 and 3, and 0 becomes -1, meaning no unit for that bay.
    auto state = Load(Mission("DefaultUnits = 2, 4, 0\n"));
    state->LoadSettings();
    EXPECT_EQ(state->ChosenWeapons[0], 1);
    EXPECT_EQ(state->ChosenWeapons[1], 3);
    EXPECT_EQ(state->ChosenWeapons[2], -1);
    // Bay 1's index 3 is seeker, and bay 2's -1 answers null.
    EXPECT_EQ(state->ChosenWeapon(1), state->Weapons[3].get());
    EXPECT_EQ(state->ChosenWeapon(2), nullptr);
    // Index 5 lies past the five weapons and ship 2 past the two ships, so both calls are fatal;
    // the ship report names SelectableShips.
    state->ChosenWeapons[0] = 5;
    DM_EXPECT_FATAL(state->ChosenWeapon(0), CV_EXIT_FAILURE);
    state->ChosenShip = 2;
    DM_EXPECT_FATAL(state->ChosenShipTemplate(), CV_EXIT_FAILURE);
    EXPECT_NE(Boxes().find("m.ini [$$Settings] SelectableShips"), std::string::npos) << Boxes();
}

TEST_F(SettingsTest, RefusedMissions)
{
    const struct {
        std::string mission;
        const char* key;
    } cases[] = {
        {"[$$Settings]\nWeaponSystem = \"w.ini\"\nSelectableUnits = \"ion\"\n", "SelectableShips"},
        {Mission("DefaultUnits = 6\n"), "DefaultUnits"},
        {Mission("DefaultUnits = 1, 0\n"), "DefaultUnits"},
        {Mission("DefaultUnits = -2147483648\n"), "DefaultUnits"},
        {"[$$Settings]\nSelectableShips = \"Ship\"\nWeaponSystem = \"none.ini\"\n", "WeaponSystem"},
        {"[$$Settings]\nSelectableShips = \"Ship\"\nWeaponSystem = \"w.ini\"\n", "DefaultUnits"},
    };
    for (const auto& c : cases) {
        capture_.Clear();
        auto state = Load(c.mission);
        DM_EXPECT_FATAL(state->LoadSettings(), CV_EXIT_FAILURE);
        EXPECT_NE(Boxes().find(std::string("m.ini [$$Settings] ") + c.key), std::string::npos) << c.key << Boxes();
    }
}

TEST_F(SettingsTest, MissingFilesLeaveTheirReadersEmpty)
{
    // A missing file loads as 0, yet the state still records its name and keeps an empty reader.
    auto state = std::make_unique<ZVMissionState>(ZvGame1MissionPolicy());
    EXPECT_EQ(state->LoadMission(L"nothing.ini"), 0);
    EXPECT_EQ(state->Mission.Groups.Count(), 0);
    EXPECT_EQ(state->MissionFile, L"nothing.ini");
}

TEST_F(SettingsTest, SymbolsAsSpelled)
{
    auto state = Load("[x]\nk = CDIR_FRONT, CDIR_BACK, CDIR_LEFT, CDIR_RIGHT, FIREMODE1, FIREMODE2, FIREMODE4, TRUE, "
                      "FALSE, HIPERJUMP, UNDOCK\n");
    // The value each symbol reads as, in the order written. None of them may raise a report.
    const int expected[] = {1, 2, 3, 4, 1, 2, 4, 1, 0, 2, 1};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(state->Mission.GetInt(-1, "k", "x", 0, i), expected[i]) << i;
    EXPECT_TRUE(capture_.Boxes().empty()) << Boxes();
}

}  // namespace
