// The second game's pack missions as the generator writes them: the player's arrival
// under the name the second game credits, and the fighters that stand in for the
// first game's, with the refusal of fighters that would fly off and never come back
// and of a heal orb that stops the player's bolts; the target kinds the stand-ins give,
// with the refusal of an enemy ship that is not of the hostile kind.
#include "tools/sampledata/fighters2.h"
#include "tools/sampledata/hangarpage2.h"
#include "tools/sampledata/piratepack.h"
#include "tools/sampledata/targetkinds2.h"
#include "tools/sampledata/templates2.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using dmtools::MissionTemplate;
using TemplateChange = std::function<void(std::vector<MissionTemplate>&)>;

// The change that gives the named template's key one value.
TemplateChange KeyTo(const std::string& templ, const std::string& key, const std::string& value)
{
    return [templ, key, value](std::vector<MissionTemplate>& set) {
        for (MissionTemplate& t : set)
            if (t.name == templ)
                for (auto& k : t.keys)
                    if (k.name == key) k.values = {value};
    };
}

// The change that gives the named template the Rotation 0, 0, z (added when it has none).
TemplateChange SpinOf(const std::string& templ, const std::string& z)
{
    return [templ, z](std::vector<MissionTemplate>& set) {
        for (MissionTemplate& t : set)
            if (t.name == templ) dmtools::SetValues(t.keys, "Rotation", {"_0", "_0", z});
    };
}

struct RefusalCase {
    const char* what;
    TemplateChange change;
    const char* reason;  // "" when accepted
};

// Each case's change made to the sample set, then the refusal's reason checked: none
// when accepted, else one holding the case's words.
void ExpectRefusals(const std::vector<RefusalCase>& cases, const std::function<std::vector<MissionTemplate>()>& sample,
                    const std::function<std::string(const std::vector<MissionTemplate>&)>& refuse)
{
    for (const RefusalCase& c : cases) {
        std::vector<MissionTemplate> set = sample();
        c.change(set);
        const std::string why = refuse(set);
        if (std::string(c.reason).empty())
            EXPECT_EQ(why, "") << c.what;
        else
            EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
}

TEST(PiratePackSampleData, EveryPackMissionAndTheSurvivalMissionArriveAsThePlayerWithTheSecondGamesFightersFirst)
{
    const dmtools::DataSet set = dmtools::PiratePackData();
    std::vector<std::string> files;
    for (const auto& m : dmtools::SamplePiratePack().missions) files.push_back(m.file);
    files.push_back(dmtools::kSurvivalMissionFile);
    ASSERT_EQ(files.size(), 17u);
    for (const std::string& file : files) {
        const std::string& text = set.at(file);
        EXPECT_NE(text.find("Arrival = \"ThePlayer\", \"navy\""), std::string::npos) << file;
        // The first template file holds the second game's fighters.
        EXPECT_NE(text.find(std::string("file1 = \"") + dmtools::kGame2StandInFile + "\""), std::string::npos) << file;
        // The last the second game's own templates (the Blinker), behind every other name.
        EXPECT_NE(text.find(std::string("file4 = \"") + dmtools::kTemplates2File + "\""), std::string::npos) << file;
    }
    ASSERT_TRUE(set.count(dmtools::kGame2StandInFile));
    EXPECT_NE(set.at(dmtools::kGame2StandInFile).find("[Raider]"), std::string::npos);
}

TEST(PiratePackSampleData, FightersThatRollFasterThanHalfTheirPitchOrFlyTooFastAndOrbsThatStopBoltsAreRefused)
{
    // As a pack mission reads them: the second game's fighters before the first game's.
    auto flown = [](const std::vector<MissionTemplate>& fighters) {
        std::vector<MissionTemplate> all = fighters;
        for (const MissionTemplate& t : dmtools::SampleMissionTemplates()) all.push_back(t);
        return all;
    };
    const std::vector<RefusalCase> cases = {
        {"the sample", [](auto&) {}, ""},
        {"the first game's raider alone", [](auto& f) { f.clear(); }, "the fighter Raider rolls 40 a tick and pitches 24"},
        {"a roll step above half the pitch", KeyTo("Raider", "MaxDz", "21"), "rolls 21 a tick and pitches 40"},
        {"a roll step of half the pitch", KeyTo("Raider", "MaxDz", "20"), ""},
        {"a hunter at 0.6", KeyTo("Hunter", "MaxSpeed", "_0.6"), "the fighter Hunter flies at 0.6"},
        {"a heal orb that stops bolts", KeyTo("Heal", "NoLaserCollide", "0"),
         "the pick-up Heal stops the player's bolts"},
        // A ship turns by the whole part of its Rotation, rounded down; an asteroid by all of it.
        {"the carrier spinning 0.5 a tick (the first game's)", SpinOf("Carrier", "_0.5"),
         "the template Carrier spins by 0, 0, 0.5 a tick: it turns by the whole part of each rate only"},
        {"the carrier spinning -0.5 a tick (-1)", SpinOf("Carrier", "_-0.5"), ""},
        {"the carrier spinning 1 a tick", SpinOf("Carrier", "_1"), ""},
        {"a rock standing in, spinning 0.5 a tick",
         [](auto& f) {
             for (MissionTemplate t : dmtools::SampleMissionTemplates())
                 if (t.name == "Asteroid") {
                     dmtools::SetValues(t.keys, "Rotation", {"_0", "_0", "_0.5"});
                     f.push_back(t);
                 }
         },
         ""},
    };
    ExpectRefusals(cases, dmtools::Game2FighterTemplates,
                   [&](const std::vector<MissionTemplate>& fighters) { return dmtools::RefuseGame2Fighters(flown(fighters)); });
}

// As a pack mission lists its template files: the stand-ins with their target kinds,
// the first game's templates, the hangar's ships.
std::vector<MissionTemplate> PackTemplates(std::vector<MissionTemplate> standIns)
{
    for (const MissionTemplate& t : dmtools::SampleMissionTemplates()) standIns.push_back(t);
    for (const MissionTemplate& t : dmtools::HangarShipTemplates(dmtools::SampleHangarShips())) standIns.push_back(t);
    return standIns;
}

TEST(PiratePackSampleData, EveryObjectHasTheTargetKindOfItsRoleAndAnEnemyShipThatIsNotHostileIsRefused)
{
    const std::vector<MissionTemplate> flown = PackTemplates(dmtools::WithGame2TargetKinds(dmtools::Game2FighterTemplates()));
    const struct {
        const char* templ;
        const char* kind;  // as the template resolves it; "" for none (0)
    } kinds[] = {
        {"Raider", "1"}, {"RaiderLeader", "1"}, {"Scout", "1"}, {"Striker", "1"}, {"Hunter", "1"},
        {"Carrier", "1"}, {"Mine", "1"}, {"Wingman", "2"}, {"Heal", "3"}, {"Asteroid", ""},
        {"Missile_Seeker", ""}, {"Missile_Rocket", ""}, {"Viper", ""},
    };
    for (const auto& k : kinds) {
        EXPECT_EQ(dmtools::TemplateKeyValue(flown, k.templ, "TargetType"), k.kind) << k.templ;
        // A seeker locks on every hostile in its time.
        if (std::string(k.kind) == "1") EXPECT_GT(std::atoi(dmtools::TemplateKeyValue(flown, k.templ, "LockTime").c_str()), 0) << k.templ;
    }
    for (const MissionTemplate& ship : dmtools::HangarShipTemplates(dmtools::SampleHangarShips()))
        EXPECT_EQ(dmtools::TemplateKeyValue(flown, ship.name, "TargetType"), "") << ship.name << " is the player's";

    auto kindOf = [](const std::string& templ, const std::string& kind) { return KeyTo(templ, "TargetType", kind); };
    const std::vector<RefusalCase> cases = {
        {"the sample", [](auto&) {}, ""},
        {"no target kinds (the set before)", [](auto& s) { s = dmtools::Game2FighterTemplates(); },
         "the ship Raider of the player's enemy group pirates is of target kind 0"},
        {"a raider of the escorted kind", kindOf("Raider", "2"), "the ship Raider of the player's enemy group pirates is of target kind 2"},
        {"a scout of its own kind none",
         [](auto& s) {
             for (MissionTemplate& t : s)
                 if (t.name == "Scout") t.keys.push_back({"TargetType", {"0"}});
         },
         "the ship Scout of the player's enemy group pirates is of target kind 0"},
        {"a carrier marked as a pick-up", kindOf("Carrier", "3"), "the ship Carrier"},
        {"a mine of no kind", kindOf("Mine", "0"), "the ship Mine"},
        {"a wingman of no kind (the player's own group)", kindOf("Wingman", "0"), ""},
        {"a heal orb of no kind (no ship)", kindOf("Heal", "0"), ""},
        {"a mine a seeker never locks on",
         KeyTo("Mine", "LockTime", "0"),
         "the hostile Mine has no LockTime"},
        {"a carrier locked within the seeker bay's wait",
         KeyTo("Carrier", "LockTime", "30"),
         "the hostile Carrier is locked in 30 frames, within the 30"},
    };
    ExpectRefusals(cases, [] { return dmtools::WithGame2TargetKinds(dmtools::Game2FighterTemplates()); },
                   [](const std::vector<MissionTemplate>& standIns) { return dmtools::RefuseGame2Targets(PackTemplates(standIns)); });
    // An enemy group the player does not fight is no one's enemy: its ships need no kind.
    std::vector<MissionTemplate> peace = PackTemplates(dmtools::Game2FighterTemplates());
    for (MissionTemplate& t : peace)
        for (auto& k : t.keys)
            if (t.name == "Hull" && k.name == "EnemyGroup") k.values = {"\"smugglers\""};
    EXPECT_EQ(dmtools::RefuseGame2Targets(peace), "");
}

}  // namespace
