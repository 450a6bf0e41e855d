/*
 * Reads and writes the first game's settings file through CVINIREAD. ZvReadSettings fills a
 * ZVSettings from top-level keys, and ReadPilot turns each PilotN line into a ZVPilot. Every value
 * brought into range and every line dropped is noted in one ZVSettingsRepairs, which is reported
 * once at the end. ZvSettingsText writes the same keys back, so a read followed by ZvWriteSettings
 * keeps what was read, with the pilots renumbered. ZvHoldPilotProgress is a separate step, called
 * once the mission pack's count is known, since progress can only be bounded then.
 */
#include "game1/zvsettings.h"

#include "base/libc/cverror.h"
#include "base/libc/cvtools.h"
#include "base/tools/cviniread.h"
#include "campaign/zvsettingsfile.h"
#include "platform/platform.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

// The default binding table. ZVCONTROL::Entry and AltEntry index its rows (0 to 20 here), and the
// {-1, -1} row ends it.
const CVGAMEKEY ZvDefaultKeys[ZV_KEY_ROWS] = {
    {VK_LEFT, CV_GAMEKEY_LEFT},          {VK_RIGHT, CV_GAMEKEY_RIGHT},    {VK_DOWN, CV_GAMEKEY_DOWN},
    {VK_UP, CV_GAMEKEY_UP},              {VK_SPACE, CV_GAMEKEY_SPACE},    {VK_ESCAPE, CV_GAMEKEY_ESCAPE},
    {VK_RETURN, CV_GAMEKEY_RETURN},      {'R', CV_GAMEKEY_R},             {CV_VK_DEVICE1, CV_GAMEKEY_KEY1},
    {'1', CV_GAMEKEY_KEY1},              {CV_VK_DEVICE2, CV_GAMEKEY_KEY2}, {'2', CV_GAMEKEY_KEY2},
    {CV_VK_DEVICE3, CV_GAMEKEY_KEY3},    {'3', CV_GAMEKEY_KEY3},          {CV_VK_DEVICE4, CV_GAMEKEY_KEY4},
    {'4', CV_GAMEKEY_KEY4},              {'D', CV_GAMEKEY_D},             {'E', CV_GAMEKEY_E},
    {'M', CV_GAMEKEY_M},                 {'B', CV_GAMEKEY_BACKSPACE},     {CV_VK_DEVICER, CV_GAMEKEY_R},
    {-1, -1},
};

// Each row names a settings key and the ZvDefaultKeys row whose virtual key that key overwrites
// when read and prints when written.
const ZVCONTROL ZvControls[ZV_CONTROLS] = {
    {"CTRL_Up", 2, 2},     {"CTRL_Down", 3, 3},   {"CTRL_Left", 0, 0}, {"CTRL_Right", 1, 1}, {"CTRL_Accel", 12, 13},
    {"CTRL_Break", 14, 15}, {"CTRL_Lock", 6, 6},  {"CTRL_Fire", 8, 9}, {"CTRL_Wpc", 10, 11}, {"CTRL_Jump", 7, 20},
};

// Keys starts as the default table, so a ZVSettings that was never read still has every binding.
ZVSettings::ZVSettings() { std::copy(std::begin(ZvDefaultKeys), std::end(ZvDefaultKeys), Keys); }

namespace {

// The faction written as a flag word reads as its number.
constexpr int kFlagFED = 1;
constexpr int kFlagPIR = 2;
// One faction, one name and the twelve integers of the pilot fields.
constexpr int kPilotValues = 14;

// Undoes the byte-by-byte widening for characters 0 to 255: each wide character keeps only its low
// byte, so L"FED" gives "FED" and a character above 255 loses its high bits.
std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text) out += static_cast<char>(c & 0xFF);
    return out;
}

// The pilot of one line, or null (noted) when it cannot be read.
std::unique_ptr<ZVPilot> ReadPilot(CVINIKEY* key, const char* name, ZVSettingsRepairs& repairs)
{
    // Notes the line as skipped and yields a null that converts to an empty unique_ptr, so "return
    // skip(...)" ends the read with no pilot.
    auto skip = [&](const char* why) {
        repairs.Skip(std::string(name) + " " + why);
        return nullptr;
    };
    if (key->Count() < kPilotValues) return skip("has fewer than 14 values");
    auto pilot = std::make_unique<ZVPilot>();
    CVINIVALUE* faction = key->Values[0];
    // A quoted faction comes as a string and is cut to ZV_FACTION_MAX characters. A bare FED or
    // PIR word comes through the flags defined in ZvReadSettings as the integer 1 or 2.
    if (faction->Type == CVINI_STRING) {
        pilot->Faction = CvWiden(faction->Str).substr(0, ZV_FACTION_MAX);
    } else if (faction->Type == CVINI_INT && faction->Int == kFlagFED) {
        pilot->Faction = L"FED";
    } else if (faction->Type == CVINI_INT && faction->Int == kFlagPIR) {
        pilot->Faction = L"PIR";
    } else {
        return skip("has no faction text");
    }
    CVINIVALUE* pilotName = key->Values[1];
    if (pilotName->Type != CVINI_STRING) return skip("has no name text");
    pilot->Name = CvWiden(pilotName->Str).substr(0, ZV_PILOT_NAME_MAX);
    // The line's order: minimum difficulty, difficulty, rank, flown, successful,
    // failed, wasted, progress, progress wins, failures and losses, extra.
    int* fields[] = {&pilot->MinDifficulty,    &pilot->Difficulty,       &pilot->Rank,           &pilot->Flown,
                     &pilot->Successful,       &pilot->Failed,           &pilot->Wasted,         &pilot->Progress,
                     &pilot->ProgressWins,     &pilot->ProgressFailures, &pilot->ProgressLosses, &pilot->Extra};
    // The twelve integers sit at value positions 2 to 13, after the faction and the name.
    for (int i = 0; i < 12; ++i) *fields[i] = key->GetInt(0, i + 2);
    const std::string prefix = std::string(name) + " ";
    pilot->MinDifficulty = repairs.Hold(prefix + "minimum difficulty", pilot->MinDifficulty, 0, 4);
    pilot->Difficulty = repairs.Hold(prefix + "difficulty", pilot->Difficulty, 0, 4);
    // Counters count flights: never below 0. The progress is held to the mission
    // pack when the pack is read (ZvHoldPilotProgress).
    const struct {
        const char* what;
        int* field;
    } counters[] = {{"flown", &pilot->Flown},
                    {"successful", &pilot->Successful},
                    {"failed", &pilot->Failed},
                    {"wasted", &pilot->Wasted},
                    {"progress", &pilot->Progress},
                    {"progress wins", &pilot->ProgressWins},
                    {"progress failures", &pilot->ProgressFailures},
                    {"progress losses", &pilot->ProgressLosses}};
    // Only the lower bound matters here: flown -3, for example, is noted and becomes 0, while any
    // large count stays.
    for (const auto& counter : counters) *counter.field = repairs.Hold(prefix + counter.what, *counter.field, 0, INT_MAX);
    // The rank read from the line is replaced by one worked out from the progress counts, so an
    // edited rank does not last.
    pilot->Rank = ZvPilotRank(pilot->ProgressWins, pilot->ProgressFailures, pilot->ProgressLosses);
    return pilot;
}

}  // namespace

int ZvReadSettings(ZVSettings& settings, const wchar_t* fileName)
{
    CVINIREAD reader;
    // The flags are defined before Load so that bare FED or PIR values in pilot lines parse as
    // integers.
    reader.DefineFlag("FED", kFlagFED);
    reader.DefineFlag("PIR", kFlagPIR);
    const int loaded = reader.Load(fileName);
    ZVSettingsRepairs repairs;
    // Reads the first value of a top-level key, or def when the key is missing.
    auto get = [&reader](const char* key, int def) { return reader.GetInt(def, key, nullptr, 0, 0); };
    // A value of a key held to what it can mean.
    auto getHeld = [&](const char* key, int low, int high) { return repairs.Hold(key, get(key, 0), low, high); };
    // Options are held to their ranges only when the file was read; the first-start values below
    // match the ZVSettings member defaults.
    if (loaded) {
        settings.SoundVolume = getHeld("SoundVolume", 0, 4);
        settings.MusicVolume = getHeld("MusicVolume", 0, 4);
        settings.SoundQuality = getHeld("SoundQuality", 0, 4);
        settings.MDLLod = getHeld("MDLLod", 0, 2);
        settings.IsLight = getHeld("IsLight", 0, 1);
        settings.Nebulas = getHeld("Nebulas", 0, 1);
        settings.Trails = getHeld("Trails", 0, 1);
        settings.SteeringMode = getHeld("PControl", 0, 1);
        settings.Gamma = getHeld("Gamma", 0, 4);
    } else {
        settings.SoundVolume = 2;
        settings.MusicVolume = 3;
        settings.SoundQuality = 2;
        settings.MDLLod = 0;
        settings.IsLight = 1;
        settings.Trails = 1;
        settings.SteeringMode = 0;
        settings.Gamma = 0;
    }
    // Every entry starts at its default code, so a control that the file does not
    // bind keeps working; a code that no key has gives the default too.
    std::copy(std::begin(ZvDefaultKeys), std::end(ZvDefaultKeys), settings.Keys);
    for (const ZVCONTROL& control : ZvControls) {
        CVGAMEKEY& entry = settings.Keys[control.Entry];
        const int code = get(control.Key, entry.VirtualKey);
        // A code outside 1 to 254, for example 300, leaves the default code in place and is noted
        // as a change from 300 to that code.
        if (code < ZV_VIRTUAL_KEY_MIN || code > ZV_VIRTUAL_KEY_MAX) {
            repairs.Change(std::string(control.Key) + " " + std::to_string(code) + " (no key) -> " +
                           std::to_string(entry.VirtualKey));
            continue;
        }
        entry.VirtualKey = code;
    }
    settings.ReverseControl = loaded ? getHeld("ReverseControl", 0, 1) : 0;
    // CTRL_ZROT 0 gives steering mode 1; any other value, or a missing key (read as 1), gives 0.
    // ZvSettingsText writes 1 - SteeringMode, so the value survives a save.
    settings.SteeringMode = get("CTRL_ZROT", 1) == 0 ? 1 : 0;

    settings.Pilots.clear();
    // Missing numbers are passed over, not ended on: a file with Pilot1 and Pilot3 gives two
    // pilots, which ZvSettingsText writes back as Pilot1 and Pilot2.
    for (int n = 1; n <= ZV_MAX_PILOTS; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "Pilot%d", n);
        CVINIKEY* key = reader.FindKey(nullptr, 0, name);
        if (!key) continue;
        if (auto pilot = ReadPilot(key, name, repairs)) settings.Pilots.push_back(std::move(pilot));
    }
    if (loaded) ZvReportSettingsRepairs(fileName, repairs);
    return loaded;
}

int ZvHoldPilotProgress(ZVPilot& pilot, int missionCount, const wchar_t* fileName)
{
    // A negative missionCount bounds progress to 0. Example: progress 12 with 10 missions is held
    // to 10, warned about and answered with 1; progress 7 returns 0 with no warning.
    const int held = std::clamp(pilot.Progress, 0, std::max(missionCount, 0));
    if (held == pilot.Progress) return 0;
    const std::wstring comment = std::wstring(fileName) + L": pilot " + pilot.Name + L" progress " +
                                 std::to_wstring(pilot.Progress) + L" is past the " + std::to_wstring(missionCount) +
                                 L" missions of the pack; it is set to " + std::to_wstring(held) + L".";
    pilot.Progress = held;
    CV_WARNING(L"pilot progress", comment.c_str());
    return 1;
}

// Writes one "key = value" line each, in a fixed order. The controls follow ZvControls, and each
// pilot line carries the fourteen values ReadPilot expects, with faction and name quoted.
std::string ZvSettingsText(const ZVSettings& settings)
{
    std::string out;
    auto line = [&out](const char* key, int value) { out += std::string(key) + " = " + std::to_string(value) + "\n"; };
    line("SoundVolume", settings.SoundVolume);
    line("MusicVolume", settings.MusicVolume);
    line("SoundQuality", settings.SoundQuality);
    line("MDLLod", settings.MDLLod);
    line("IsLight", settings.IsLight);
    line("Nebulas", settings.Nebulas);
    line("Trails", settings.Trails);
    line("Gamma", settings.Gamma);
    line("ReverseControl", settings.ReverseControl);
    line("PControl", settings.SteeringMode);
    for (const ZVCONTROL& control : ZvControls) line(control.Key, settings.Keys[control.Entry].VirtualKey);
    line("CTRL_ZROT", 1 - settings.SteeringMode);
    int number = 0;
    for (const auto& pilot : settings.Pilots) {
        const ZVPilot& p = *pilot;
        // The texts are narrowed byte by byte, the inverse of the widening done on read, before
        // quoting.
        out += "Pilot" + std::to_string(++number) + " = " + CvIniQuote(Narrow(p.Faction).c_str()) + ", " +
               CvIniQuote(Narrow(p.Name).c_str());
        for (int value : {p.MinDifficulty, p.Difficulty, p.Rank, p.Flown, p.Successful, p.Failed, p.Wasted, p.Progress,
                          p.ProgressWins, p.ProgressFailures, p.ProgressLosses, p.Extra}) {
            out += ", " + std::to_string(value);
        }
        out += "\n";
    }
    return out;
}

int ZvWriteSettings(const ZVSettings& settings, const wchar_t* fileName, std::string* why)
{
    // Maps CvIniWriteFile's success to 0 and its failure to -1, passing why through for the
    // reason.
    return CvIniWriteFile(fileName, ZvSettingsText(settings), why) ? 0 : -1;
}
