/*
 * Writes the second game's gamesettings.ini from a GameSettingsSpec. [SETTINGS] and [CONTROLS] are
 * written as name and number pairs, each checked against the key list the game reads. [PILOTS] is
 * written as one Pilot key per pilot. SampleGameSettings builds the default spec, and Game2Data
 * wraps the single file in a data set. Any failed check throws before the text is written.
 */
#include "tools/sampledata/game2.h"

#include "tools/iniwriter.h"

#include <algorithm>
#include <stdexcept>

namespace dmtools {

namespace {

// The game keeps this many characters of a name.
constexpr size_t kNameMax = 15;

bool Has(const std::vector<std::pair<std::string, int>>& keys, const std::string& name)
{
    return std::any_of(keys.begin(), keys.end(), [&name](const auto& key) { return key.first == name; });
}

// This only checks that each required key is present. Extra keys, repeats and the order are
// written as given, each with a single integer value.
IniSection Section(const std::string& name, const std::vector<std::pair<std::string, int>>& keys,
                   const std::vector<std::string>& required)
{
    for (const std::string& key : required) {
        if (!Has(keys, key)) throw std::runtime_error("gamesettings.ini: [" + name + "] has no key " + key);
    }
    IniSection section{name, {}};
    for (const auto& [key, value] : keys) section.keys.push_back({key, {IniNumber(value)}});
    return section;
}

}  // namespace

std::vector<std::string> GameSettingsKeys()
{
    return {"ModLod",         "IsLight",      "DrawNebulas", "EngineTrails", "SoundVolume", "MusicVolume",  "SoundQuality",
            "ReverseControl", "DrawGradient", "AutoTarget",  "ActPilot",     "FirstRun",    "DitherTextures"};
}

// The list has 42 keys: Key0 to Key9, KeyIsNormal0 to KeyIsNormal9 and g_BattleKeyTable0 to
// g_BattleKeyTable21.
std::vector<std::string> GameControlKeys()
{
    std::vector<std::string> keys;
    for (int row = 0; row < 10; ++row) keys.push_back("Key" + std::to_string(row));
    for (int row = 0; row < 10; ++row) keys.push_back("KeyIsNormal" + std::to_string(row));
    for (int key = 0; key < 22; ++key) keys.push_back("g_BattleKeyTable" + std::to_string(key));
    return keys;
}

std::string GameSettingsFile(const GameSettingsSpec& spec)
{
    IniSection pilots{"PILOTS", {}};
    for (const GameSettingsPilot& pilot : spec.pilots) {
        // Length is counted in bytes, so a 16-byte name throws. The pilot check runs before the
        // two section checks, so a long name is the error reported first.
        if (pilot.name.size() > kNameMax)
            throw std::runtime_error("gamesettings.ini: the pilot name \"" + pilot.name + "\" is over 15 characters");
        // Each line holds the name, the thirteen values and the hiscore: 15 values under the
        // repeated key Pilot, so the pilots' order is kept.
        IniKey line{"Pilot", {IniText(pilot.name)}};
        for (int value : pilot.values) line.values.push_back(IniNumber(value));
        line.values.push_back(IniNumber(pilot.hiscore));
        pilots.keys.push_back(line);
    }
    // Sections are written in the order SETTINGS, PILOTS, CONTROLS.
    return WriteIni({Section("SETTINGS", spec.settings, GameSettingsKeys()), pilots,
                     Section("CONTROLS", spec.controls, GameControlKeys())});
}

GameSettingsSpec SampleGameSettings()
{
    GameSettingsSpec spec;
    spec.settings = {{"ModLod", 0},       {"IsLight", 1},      {"DrawNebulas", 1}, {"EngineTrails", 1},
                     {"SoundVolume", 2},  {"MusicVolume", 2},  {"SoundQuality", 2}, {"ReverseControl", 0},
                     {"DrawGradient", 1}, {"AutoTarget", 0},   {"ActPilot", 0},     {"FirstRun", 0},
                     {"DitherTextures", 0}};
    // Every sample pilot starts with all thirteen values and the hiscore at 0.
    for (const char* name : {"VESNA", "ORLIK", "TAMSIN", "KESTREL"}) spec.pilots.push_back({name, {}, 0});
    // The default controls: arrows, '3', '4', Return, '1', '2' and 'R' by row; each
    // row's game key; the action bit of each game key that has one.
    const int virtualKeys[10] = {0x26, 0x28, 0x25, 0x27, 0x33, 0x34, 0x0D, 0x31, 0x32, 0x52};
    const int gameKeys[10] = {2, 3, 0, 1, 10, 11, 6, 8, 9, 7};
    for (int row = 0; row < 10; ++row) spec.controls.push_back({"Key" + std::to_string(row), virtualKeys[row]});
    for (int row = 0; row < 10; ++row) spec.controls.push_back({"KeyIsNormal" + std::to_string(row), gameKeys[row]});
    // g_BattleKeyTableN is 1 << N when N is some row's game key, and 0 otherwise. For example, key
    // 10 (the '3' row) gives 1024, and keys 4, 5 and 12 to 21 give 0. The largest value is 1 <<
    // 11, which is 2048.
    for (int key = 0; key < 22; ++key) {
        const bool acts = std::find(std::begin(gameKeys), std::end(gameKeys), key) != std::end(gameKeys);
        spec.controls.push_back({"g_BattleKeyTable" + std::to_string(key), acts ? 1 << key : 0});
    }
    return spec;
}

DataSet Game2Data() { return {{"gamesettings.ini", GameSettingsFile(SampleGameSettings())}}; }

}  // namespace dmtools
