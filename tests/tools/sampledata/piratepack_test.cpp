// The second game's pack missions as the generator writes them: the player's arrival
// under the name the second game credits, and the fighters that stand in for the
// first game's, with the refusal of fighters that would fly off and never come back
// and of a heal orb that stops the player's bolts.
#include "tools/sampledata/fighters2.h"
#include "tools/sampledata/piratepack.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using dmtools::MissionTemplate;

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
    auto set = [](std::vector<MissionTemplate>& fighters, const std::string& templ, const std::string& key,
                  const std::string& value) {
        for (MissionTemplate& t : fighters)
            if (t.name == templ)
                for (auto& k : t.keys)
                    if (k.name == key) k.values = {value};
    };
    struct Case {
        const char* what;
        std::function<void(std::vector<MissionTemplate>&)> change;
        const char* reason;  // "" when accepted
    };
    const std::vector<Case> cases = {
        {"the sample", [](auto&) {}, ""},
        {"the first game's raider alone", [](auto& f) { f.clear(); }, "the fighter Raider rolls 40 a tick and pitches 24"},
        {"a roll step above half the pitch", [&](auto& f) { set(f, "Raider", "MaxDz", "21"); }, "rolls 21 a tick and pitches 40"},
        {"a roll step of half the pitch", [&](auto& f) { set(f, "Raider", "MaxDz", "20"); }, ""},
        {"a hunter at 0.6", [&](auto& f) { set(f, "Hunter", "MaxSpeed", "_0.6"); }, "the fighter Hunter flies at 0.6"},
        {"a heal orb that stops bolts", [&](auto& f) { set(f, "Heal", "NoLaserCollide", "0"); },
         "the pick-up Heal stops the player's bolts"},
    };
    for (const Case& c : cases) {
        std::vector<MissionTemplate> fighters = dmtools::Game2FighterTemplates();
        c.change(fighters);
        const std::string why = dmtools::RefuseGame2Fighters(flown(fighters));
        if (std::string(c.reason).empty())
            EXPECT_EQ(why, "") << c.what;
        else
            EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
}

}  // namespace
