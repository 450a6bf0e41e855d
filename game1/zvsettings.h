// The first game's settings file, "settings.ini" in the working directory: the
// options, ten control bindings and up to eight pilots, all at the top level of one
// definition file, read once at start and rewritten whole.
#pragma once

#include "base/core/cvkeymap.h"
#include "game1/zvpilot.h"

#include <memory>
#include <string>
#include <vector>

// The game's key table: 21 {virtual key, game key} pairs and the {-1, -1} row.
constexpr int ZV_KEY_ROWS = 22;
extern const CVGAMEKEY ZvDefaultKeys[ZV_KEY_ROWS];

// A control binding: the settings key, the key-table entry whose virtual key it
// holds, and a second entry of the same game key that the controls page knows too.
struct ZVCONTROL {
    const char* Key;
    int Entry;
    int AltEntry;
};
constexpr int ZV_CONTROLS = 10;
extern const ZVCONTROL ZvControls[ZV_CONTROLS];

struct ZVSettings {
    int SoundVolume = 2;   // 0-4; the sound manager gets value x 64
    int MusicVolume = 3;   // 0-4
    int SoundQuality = 2;  // row of the sound manager's quality table
    int MDLLod = 0;
    int IsLight = 1;
    int Nebulas = 1;
    int Trails = 1;
    int Gamma = 0;           // 0-4
    int ReverseControl = 0;  // the player's pitch input is reversed
    int SteeringMode = 0;    // which turning method the player's ship applies to horizontal input
    CVGAMEKEY Keys[ZV_KEY_ROWS];
    std::vector<std::unique_ptr<ZVPilot>> Pilots;  // at most ZV_MAX_PILOTS

    ZVSettings();
};

// Virtual-key codes a key can have; a control bound outside them gets its default.
constexpr int ZV_VIRTUAL_KEY_MIN = 1;
constexpr int ZV_VIRTUAL_KEY_MAX = 254;

// Reads the file into settings. A missing file gives the first-start values; a key
// missing from an existing file reads 0 (CTRL_ZROT 1), a missing control keeps its
// default code. A value outside what its key can mean takes the nearest valid one
// (volumes, gamma and sound quality 0-4, model detail 0-2, switches 0-1, pilot
// difficulties 0-4, pilot counters and progress from 0) and a control whose code
// no key has keeps its default code; a pilot line with fewer than 14 values, or
// whose faction or name cannot be read, is skipped. One warning names the file and
// every line skipped and value changed; as a later save writes only what was read,
// the file as it was is first kept beside it as "<file>.damaged" (or
// "<file>.damaged-2", "-3", ...: an existing copy is never overwritten, one with
// the same bytes is used again), and the warning says under which name. Answers 1
// when the file was read.
int ZvReadSettings(ZVSettings& settings, const wchar_t* fileName = L"settings.ini");
// Holds a pilot's progress to the missions of the pack ([0, missionCount]), with
// a warning naming the file when it was past them. 1 when it was changed.
int ZvHoldPilotProgress(ZVPilot& pilot, int missionCount, const wchar_t* fileName = L"settings.ini");
// The file's text.
std::string ZvSettingsText(const ZVSettings& settings);
// Writes it through a temporary file renamed over the old one. 0 on success, -1
// when the write, close or rename failed (the old file stays; the reason in why).
int ZvWriteSettings(const ZVSettings& settings, const wchar_t* fileName = L"settings.ini", std::string* why = nullptr);
