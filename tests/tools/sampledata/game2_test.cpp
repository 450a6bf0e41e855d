// The second game's sample settings file and its writer's refusals.
#include "tools/sampledata/game2.h"

#include "tools/sampledata/sampledata.h"

#include <gtest/gtest.h>

#include <regex>

#include <stdexcept>
#include <string>

namespace {

TEST(Game2SampleData, SettingsFileWithFourPilotsHalfVolumesAndPastTheFirstRun)
{
    ASSERT_TRUE(dmtools::SampleData(2).count("gamesettings.ini"));
    const std::string text = dmtools::Game2Data().at("gamesettings.ini");
    for (const char* line : {"SoundVolume = 2\n", "MusicVolume = 2\n", "FirstRun = 0\n", "Key0 = 38\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    size_t pilots = 0;
    for (size_t at = text.find("\nPilot = "); at != std::string::npos; at = text.find("\nPilot = ", at + 1)) ++pilots;
    EXPECT_EQ(pilots, 4u);
}

// With sound on the game asks for the sounds and songs its mission files name: each
// one named in quotes by a file under missions/ is in the set.
TEST(Game2SampleData, EverySoundAndSongTheMissionFilesNameIsInTheSet)
{
    const dmtools::DataSet set = dmtools::SampleData(2);
    const std::regex named("\"([^\"]+\\.(wav|xm))\"");
    int found = 0;
    for (const auto& [file, text] : set) {
        if (file.rfind("missions/", 0) != 0) continue;
        for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it, ++found)
            EXPECT_TRUE(set.count((*it)[1].str())) << file << " names " << (*it)[1].str();
    }
    EXPECT_GT(found, 0);
}

TEST(Game2SampleData, WriterRefusesLongNamesAndMissingKeys)
{
    dmtools::GameSettingsSpec spec = dmtools::SampleGameSettings();
    spec.pilots[0].name = std::string(15, 'A');
    EXPECT_NO_THROW(dmtools::GameSettingsFile(spec));
    spec.pilots[0].name = std::string(16, 'A');
    EXPECT_THROW(dmtools::GameSettingsFile(spec), std::runtime_error);

    for (auto list : {&dmtools::GameSettingsSpec::settings, &dmtools::GameSettingsSpec::controls}) {
        dmtools::GameSettingsSpec missing = dmtools::SampleGameSettings();
        (missing.*list).erase((missing.*list).begin() + 3);
        EXPECT_THROW(dmtools::GameSettingsFile(missing), std::runtime_error);
    }
}

}  // namespace
