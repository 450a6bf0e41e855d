// The second game's settings file, "gamesettings.ini" in the working directory: the
// options ([SETTINGS]), the pilot profiles ([PILOTS], one "Pilot" line each) and the
// controls ([CONTROLS]), read once at start and rewritten whole.
#pragma once

#include "game2/zvcontrols.h"
#include "game2/zvpilot.h"

#include <memory>
#include <string>
#include <vector>

class CVINISECTION;

namespace game2 {

// Volume levels run from 0 to this; the sound manager gets level << 6.
constexpr int ZV_VOLUME_MAX = 4;
// Model detail levels run from 0 to this.
constexpr int ZV_MODLOD_MAX = 2;
// A file that names no pilot gives this many fresh profiles, "PLAYER1" and on.
constexpr int ZV_FRESH_PILOTS = 4;

struct ZVSettings {
    int ModLod = 0;
    int IsLight = 1;
    int DrawNebulas = 1;
    int EngineTrails = 1;
    int MusicVolume = 0;
    int SoundVolume = 0;
    int SoundQuality = 0;  // a row of the sound manager's quality table
    int DrawGradient = 0;
    int FirstRun = 1;      // while set, the menu shows the controls first; always saved as 0
    int DitherTextures = 0;
    int ReverseControl = 0;
    int AutoTarget = 0;
    int ActPilot = 0;      // index into Pilots
    std::vector<std::unique_ptr<ZVPilot>> Pilots;  // in file order
    ZVControlTables Controls;

    ZVSettings();
};

// Reads what the section reader holds (a loaded file, or nothing) into settings. A
// missing key or a value that is not an integer keeps the option's default; volumes
// are held to 0-ZV_VOLUME_MAX and ModLod to 0-ZV_MODLOD_MAX. Pilots are read from the
// "Pilot" lines until a line whose first value is not a text; names are cut to 15
// characters; no pilot gives ZV_FRESH_PILOTS fresh profiles; an ActPilot outside the
// list becomes 0. The controls start at their defaults; a missing value, or a game
// key outside 0-15, keeps the default.
void ZvReadSettings(ZVSettings& settings, CVINISECTION& section);
// Reads the file through the file system (a loose file, else data.zip); answers 1
// when a file was read (without one the settings are as after a read of nothing).
int ZvLoadSettingsFile(ZVSettings& settings, const char* fileName = "gamesettings.ini");
// The file's text (LF line ends).
std::string ZvSettingsText(const ZVSettings& settings);
// Writes it through a temporary file renamed over the old one: 0 on success, -1 when
// the write, close or rename failed (the old file stays).
int ZvWriteSettings(const ZVSettings& settings, const wchar_t* fileName = L"gamesettings.ini");

}  // namespace game2
