// Writes the second game's own files: gamesettings.ini with its options, four pilot
// profiles and the controls. The writer refuses a pilot name over 15 characters (the
// game keeps 15) and a settings file that leaves out a key the game reads.
#pragma once

#include "tools/sampledata/sampledata.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace dmtools {

struct GameSettingsPilot {
    std::string name;
    std::array<int, 13> values{};  // campaign mission, difficulty and the eleven counters
    int hiscore = 0;
};

struct GameSettingsSpec {
    std::vector<std::pair<std::string, int>> settings;  // [SETTINGS], in order
    std::vector<GameSettingsPilot> pilots;              // [PILOTS]
    std::vector<std::pair<std::string, int>> controls;  // [CONTROLS], in order
};

// The keys the game reads from [SETTINGS] and from [CONTROLS].
std::vector<std::string> GameSettingsKeys();
std::vector<std::string> GameControlKeys();

// The file's text. Throws std::runtime_error, naming the reason, for a name over 15
// characters or a key of GameSettingsKeys or GameControlKeys that the given settings leave out.
std::string GameSettingsFile(const GameSettingsSpec& spec);

// The sample: four pilots, both volumes 2 (of 0-4), FirstRun 0, the default controls.
GameSettingsSpec SampleGameSettings();

// Every file of the second game's own data.
DataSet Game2Data();

}  // namespace dmtools
