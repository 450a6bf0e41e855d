#include "game1/zvsettings.h"

#include "base/libc/cverror.h"
#include "base/libc/cvtools.h"
#include "base/tools/cviniread.h"
#include "platform/platform.h"

#include <algorithm>
#include <cstdio>
#include <string>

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

const ZVCONTROL ZvControls[ZV_CONTROLS] = {
    {"CTRL_Up", 2, 2},     {"CTRL_Down", 3, 3},   {"CTRL_Left", 0, 0}, {"CTRL_Right", 1, 1}, {"CTRL_Accel", 12, 13},
    {"CTRL_Break", 14, 15}, {"CTRL_Lock", 6, 6},  {"CTRL_Fire", 8, 9}, {"CTRL_Wpc", 10, 11}, {"CTRL_Jump", 7, 20},
};

ZVSettings::ZVSettings() { std::copy(std::begin(ZvDefaultKeys), std::end(ZvDefaultKeys), Keys); }

namespace {

// The faction written as a flag word reads as its number.
constexpr int kFlagFED = 1;
constexpr int kFlagPIR = 2;
constexpr int kPilotValues = 14;

std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text) out += static_cast<char>(c & 0xFF);
    return out;
}

void SkipPilot(const char* key, const wchar_t* why)
{
    std::wstring comment = L"settings.ini: " + CvWiden(key).substr(0, 16) + L" " + why + L"; the pilot is skipped";
    CV_WARNING(L"pilot line", comment.c_str());
}

// The pilot of one line, or null (with a warning) when it cannot be read.
std::unique_ptr<ZVPilot> ReadPilot(CVINIKEY* key, const char* name)
{
    if (key->Count() < kPilotValues) {
        SkipPilot(name, L"has fewer than 14 values");
        return nullptr;
    }
    auto pilot = std::make_unique<ZVPilot>();
    CVINIVALUE* faction = key->Values[0];
    if (faction->Type == CVINI_STRING) {
        pilot->Faction = CvWiden(faction->Str).substr(0, ZV_FACTION_MAX);
    } else if (faction->Type == CVINI_INT && faction->Int == kFlagFED) {
        pilot->Faction = L"FED";
    } else if (faction->Type == CVINI_INT && faction->Int == kFlagPIR) {
        pilot->Faction = L"PIR";
    } else {
        SkipPilot(name, L"has no faction text");
        return nullptr;
    }
    CVINIVALUE* pilotName = key->Values[1];
    if (pilotName->Type != CVINI_STRING) {
        SkipPilot(name, L"has no name text");
        return nullptr;
    }
    pilot->Name = CvWiden(pilotName->Str).substr(0, ZV_PILOT_NAME_MAX);
    // The line's order: minimum difficulty, difficulty, rank, flown, successful,
    // failed, wasted, progress, progress wins, failures and losses, extra.
    int* fields[] = {&pilot->MinDifficulty,    &pilot->Difficulty,       &pilot->Rank,           &pilot->Flown,
                     &pilot->Successful,       &pilot->Failed,           &pilot->Wasted,         &pilot->Progress,
                     &pilot->ProgressWins,     &pilot->ProgressFailures, &pilot->ProgressLosses, &pilot->Extra};
    for (int i = 0; i < 12; ++i) *fields[i] = key->GetInt(0, i + 2);
    pilot->MinDifficulty = std::clamp(pilot->MinDifficulty, 0, 4);
    pilot->Difficulty = std::clamp(pilot->Difficulty, 0, 4);
    pilot->Rank = ZvPilotRank(pilot->ProgressWins, pilot->ProgressFailures, pilot->ProgressLosses);
    return pilot;
}

}  // namespace

int ZvReadSettings(ZVSettings& settings, const wchar_t* fileName)
{
    CVINIREAD reader;
    reader.DefineFlag("FED", kFlagFED);
    reader.DefineFlag("PIR", kFlagPIR);
    const int loaded = reader.Load(fileName);
    auto get = [&reader](const char* key, int def) { return reader.GetInt(def, key, nullptr, 0, 0); };
    if (loaded) {
        settings.SoundVolume = std::clamp(get("SoundVolume", 0), 0, 4);
        settings.MusicVolume = std::clamp(get("MusicVolume", 0), 0, 4);
        settings.SoundQuality = get("SoundQuality", 0);
        settings.MDLLod = get("MDLLod", 0);
        settings.IsLight = get("IsLight", 0);
        settings.Nebulas = get("Nebulas", 0);
        settings.Trails = get("Trails", 0);
        settings.SteeringMode = get("PControl", 0);
        settings.Gamma = get("Gamma", 0);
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
    // bind keeps working.
    std::copy(std::begin(ZvDefaultKeys), std::end(ZvDefaultKeys), settings.Keys);
    for (const ZVCONTROL& control : ZvControls) {
        CVGAMEKEY& entry = settings.Keys[control.Entry];
        entry.VirtualKey = get(control.Key, entry.VirtualKey);
    }
    settings.ReverseControl = get("ReverseControl", 0);
    settings.SteeringMode = get("CTRL_ZROT", 1) == 0 ? 1 : 0;

    settings.Pilots.clear();
    for (int n = 1; n <= ZV_MAX_PILOTS; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "Pilot%d", n);
        CVINIKEY* key = reader.FindKey(nullptr, 0, name);
        if (!key) continue;
        if (auto pilot = ReadPilot(key, name)) settings.Pilots.push_back(std::move(pilot));
    }
    return loaded;
}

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

int ZvWriteSettings(const ZVSettings& settings, const wchar_t* fileName)
{
    return CvIniWriteFile(fileName, ZvSettingsText(settings)) ? 0 : -1;
}
