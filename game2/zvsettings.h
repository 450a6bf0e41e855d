// The second game's settings file, "gamesettings.ini" in the working directory: the
// options ([SETTINGS]), the pilot profiles ([PILOTS], one "Pilot" line each) and the
// controls ([CONTROLS]), read once at start and rewritten whole.
#pragma once

#include "game2/zvcontrols.h"
#include "game2/zvpilot.h"

#include <memory>
#include <string>
#include <vector>

struct ZVSettingsRepairs;

namespace game2 {

// Volume levels run from 0 to this; the sound manager gets level << 6.
constexpr int ZV_VOLUME_MAX = 4;
// Model detail levels run from 0 to this.
constexpr int ZV_MODLOD_MAX = 2;
// Sound quality is a row of the sound manager's table, 0 to this.
constexpr int ZV_SOUND_QUALITY_MAX = 4;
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

// Reads the text of a settings file into settings, noting in repairs each line it
// skips and each value it changes. Lines are taken one by one: a section header, a
// known key of its section ([SETTINGS] options, [PILOTS] "Pilot" lines, [CONTROLS]
// key rows), an empty or ";" line; any other line (a byte it cannot read, no "=", an
// unknown section or key, a key given twice) is skipped. A key missing from the
// text keeps the option's default. A value that is no number (a word, a text)
// takes the option's default; a number is held to what its key can mean: volumes
// and sound quality 0-4, ModLod 0-2, switches 0-1, ActPilot to the pilots read; a
// control's virtual key outside 1-254 or game key outside 0-15 keeps its default.
// A pilot line whose name is no text is skipped and the lines after it read on; a
// name is cut to 15 characters; the thirteen values read 0 where missing or no
// number, CampaignMission held to the pack's missions (0 to ZV_CAMPAIGN_LAST, and
// below missionCount when that is above 0), Difficulty to 0-2, the counters from 0.
// No pilot gives ZV_FRESH_PILOTS fresh profiles.
void ZvReadSettings(ZVSettings& settings, const std::string& text, ZVSettingsRepairs& repairs, int missionCount = 0);
// Reads the file through the file system (a loose file, else data.zip); answers 1
// when a file was read (without one the settings are as after a read of nothing).
// When the read mended anything, the file as read is kept beside it and one warning
// says what (ZvReportSettingsRepairs).
int ZvLoadSettingsFile(ZVSettings& settings, const char* fileName = "gamesettings.ini", int missionCount = 0);
// The file's text (LF line ends).
std::string ZvSettingsText(const ZVSettings& settings);
// Writes it through a temporary file renamed over the old one: 0 on success, -1 when
// the write, close or rename failed (the old file stays; the reason in why).
int ZvWriteSettings(const ZVSettings& settings, const wchar_t* fileName = L"gamesettings.ini",
                    std::string* why = nullptr);

}  // namespace game2
