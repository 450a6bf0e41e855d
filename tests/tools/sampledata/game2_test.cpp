// The second game's sample settings file and its writer's refusals.
#include "tools/sampledata/game2.h"

#include <gtest/gtest.h>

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
