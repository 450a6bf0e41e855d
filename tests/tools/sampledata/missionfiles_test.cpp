// The sample pack's mission files: the generator writes them, and refuses missions and
// templates the mission state would stop on or mishandle.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tools/sampledata/missionfiles.h"

namespace {

using namespace dmtools;

TEST(MissionFiles, TheSampleIsWrittenWithItsSymbolsAndBases)
{
    const DataSet set = CampaignMissionData();
    for (const char* name : {"missions/pir_m1.ini", "missions/pir_m16.ini", "missions/pir_templates.ini",
                             "missions/pir_space.ini", "pir_m1.vrc", "pir_m1.lin", "pir_m1.var", "pir_m16.vrc"})
        EXPECT_EQ(set.count(name), 1u) << name;
    const std::string& mission = set.at("missions/pir_m1.ini");
    for (const char* text : {"HIPERJUMP", "UNDOCK", "SelectableShips = \"Viper\", \"Hornet\"", "DefaultUnits = 1, 3, 0",
                             "Arrival = \"Viper\", \"navy\", 0, _0, _0, _-20, _0, _0, _1, _0, _1, _0"})
        EXPECT_NE(mission.find(text), std::string::npos) << text << "\n" << mission;
    const std::string& templates = set.at("missions/pir_templates.ini");
    for (const char* text : {"[Viper:Hull,Guns]", "[Hornet:Viper]", "Class = \"ZVPlayer\"", "FireMode = FIREMODE2"})
        EXPECT_NE(templates.find(text), std::string::npos) << text;
    EXPECT_EQ(ClassOfTemplate(SampleMissionTemplates(), "Hornet"), "ZVPlayer");
    EXPECT_EQ(ClassOfTemplate(SampleMissionTemplates(), "Missile_Rocket"), "ZVRocket");
}

TEST(MissionFiles, RefusedMissionsAndTemplates)
{
    const struct {
        const char* what;
        std::function<void(CampaignMission&, WeaponSystem&, std::vector<MissionTemplate>&)> change;
        const char* reason;
    } cases[] = {
        {"cycle of one", [](auto&, auto&, auto& t) { t[0].bases = {"Hull"}; }, "circle: Hull -> Hull"},
        {"cycle of two", [](auto&, auto&, auto& t) { t[0].bases = {"Viper"}; }, "circle: Hull -> Viper -> Hull"},
        {"unknown class", [](auto&, auto&, auto& t) { t[0].className = "ZVNull"; }, "the factory does not know"},
        {"unknown base", [](auto&, auto&, auto& t) { t[2].bases = {"Nothing"}; }, "which is not defined"},
        {"no class", [](auto&, auto&, auto& t) { t.push_back({"Bare", {"Guns"}, "", {}}); }, "would stay null"},
        {"default unit", [](auto& m, auto&, auto&) { m.defaultUnits = {5, 1, 0}; }, "outside the selectable units"},
        {"default none", [](auto& m, auto&, auto&) { m.defaultUnits = {1, 0, 0}; }, "outside the selectable units"},
        {"no lasergun", [](auto&, auto& w, auto&) { w.lasers.erase(w.lasers.begin()); }, "lasergun"},
        {"no ship", [](auto& m, auto&, auto&) { m.ships.clear(); }, "offers no ship"},
        {"not a player", [](auto& m, auto&, auto&) { m.ships = {"Raider"}; }, "no template of class ZVPlayer"},
        {"unknown unit", [](auto& m, auto&, auto&) { m.units.push_back("blaster"); }, "not in the weapon system"},
        {"no direction", [](auto& m, auto&, auto&) { m.arrival.up = {0, 0, 0}; }, "directions"},
    };
    for (const auto& c : cases) {
        CampaignMission mission = SampleCampaignMissions()[0];
        WeaponSystem system = SampleWeaponSystem();
        std::vector<MissionTemplate> templates = SampleMissionTemplates();
        EXPECT_EQ(RefuseCampaignMission(mission, system, templates), "") << c.what;
        c.change(mission, system, templates);
        const std::string why = RefuseCampaignMission(mission, system, templates);
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
}

}  // namespace
