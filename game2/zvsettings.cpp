#include "game2/zvsettings.h"

#include "base/tools/cviniread.h"

#include <algorithm>
#include <string>

namespace game2 {

namespace {

// Game keys run from 0 to this.
constexpr int kLastGameKey = 15;

// The integer at a value index of a key in a block of the selected section, or the
// default when the section, key or value is missing or the value is no integer.
int ReadInt(CVINISECTION& section, int block, const std::string& key, int valueIndex, int def)
{
    CVINIGROUP* group = section.Group();
    CVINIVALUE* value = group ? group->FindValue(block, key.c_str(), valueIndex) : nullptr;
    return value ? value->GetInt(def) : def;
}

void ReadOptions(ZVSettings& s, CVINISECTION& section)
{
    section.SelectSection("SETTINGS");
    auto get = [&section](const char* key, int def) { return ReadInt(section, 0, key, 0, def); };
    s.ModLod = std::clamp(get("ModLod", s.ModLod), 0, ZV_MODLOD_MAX);
    s.IsLight = get("IsLight", s.IsLight);
    s.DrawNebulas = get("DrawNebulas", s.DrawNebulas);
    s.EngineTrails = get("EngineTrails", s.EngineTrails);
    s.SoundVolume = std::clamp(get("SoundVolume", s.SoundVolume), 0, ZV_VOLUME_MAX);
    s.MusicVolume = std::clamp(get("MusicVolume", s.MusicVolume), 0, ZV_VOLUME_MAX);
    s.SoundQuality = get("SoundQuality", s.SoundQuality);
    s.ReverseControl = get("ReverseControl", s.ReverseControl);
    s.DrawGradient = get("DrawGradient", s.DrawGradient);
    s.AutoTarget = get("AutoTarget", s.AutoTarget);
    s.ActPilot = get("ActPilot", s.ActPilot);
    s.FirstRun = get("FirstRun", s.FirstRun);
    s.DitherTextures = get("DitherTextures", s.DitherTextures);
}

void ReadPilots(ZVSettings& s, CVINISECTION& section)
{
    s.Pilots.clear();
    if (section.SelectSection("PILOTS")) {
        for (int block = 0; block < section.BlockCount(); ++block) {
            // A line whose first value is no text (a number) ends the list.
            CVINIVALUE* name = section.Group()->FindValue(block, "Pilot", 0);
            if (!name || name->Type != CVINI_STRING) break;
            auto pilot = std::make_unique<ZVPilot>();
            pilot->Name = ZvPilotName(name->Str);
            for (int n = 1; n <= ZVPilot::SAVED_COUNTERS; ++n)
                *pilot->SavedCounter(n) = ReadInt(section, block, "Pilot", n, 0);
            pilot->Hiscore = ReadInt(section, block, "Pilot", ZVPilot::SAVED_COUNTERS + 1, 0);
            s.Pilots.push_back(std::move(pilot));
        }
    }
    // The pilot page names an empty entry by its slot; so do the fresh profiles, and
    // ActPilot always names one of them.
    if (s.Pilots.empty()) {
        for (int slot = 1; slot <= ZV_FRESH_PILOTS; ++slot) {
            auto pilot = std::make_unique<ZVPilot>();
            pilot->Name = "PLAYER" + std::to_string(slot);
            s.Pilots.push_back(std::move(pilot));
        }
    }
    if (s.ActPilot < 0 || s.ActPilot >= static_cast<int>(s.Pilots.size())) s.ActPilot = 0;
}

void ReadControls(ZVSettings& s, CVINISECTION& section)
{
    ZVControlTables& c = s.Controls;
    c.SetDefaultKeys();
    if (!section.SelectSection("CONTROLS")) return;
    for (int row = 0; row < ZV_CONTROL_ROWS; ++row) {
        const int entry = ZVControlTables::EntryOfRow(row);
        const std::string number = std::to_string(row);
        c.KeyTable[entry].VirtualKey = ReadInt(section, 0, "Key" + number, 0, c.KeyTable[entry].VirtualKey);
        const int gameKey = ReadInt(section, 0, "KeyIsNormal" + number, 0, c.KeyIsNormal[entry]);
        if (gameKey >= 0 && gameKey <= kLastGameKey) c.KeyIsNormal[entry] = gameKey;
    }
    for (int key = 0; key < ZV_KEY_ENTRIES; ++key)
        c.BattleKeyTable[key] = ReadInt(section, 0, "g_BattleKeyTable" + std::to_string(key), 0, c.BattleKeyTable[key]);
}

}  // namespace

ZVSettings::ZVSettings() { Controls.SetDefaultKeys(); }

void ZvReadSettings(ZVSettings& settings, CVINISECTION& section)
{
    ReadOptions(settings, section);
    ReadPilots(settings, section);
    ReadControls(settings, section);
}

int ZvLoadSettingsFile(ZVSettings& settings, const char* fileName)
{
    CVINISECTION section;
    const int loaded = section.Open(fileName);
    ZvReadSettings(settings, section);
    return loaded;
}

std::string ZvSettingsText(const ZVSettings& s)
{
    std::string out = "[SETTINGS]\n";
    auto line = [&out](const std::string& key, int value) { out += key + "=" + std::to_string(value) + "\n"; };
    line("ModLod", s.ModLod);
    line("IsLight", s.IsLight);
    line("DrawNebulas", s.DrawNebulas);
    line("EngineTrails", s.EngineTrails);
    line("SoundVolume", s.SoundVolume);
    line("MusicVolume", s.MusicVolume);
    line("SoundQuality", s.SoundQuality);
    line("ReverseControl", s.ReverseControl != 0);
    line("DrawGradient", s.DrawGradient != 0);
    line("AutoTarget", s.AutoTarget != 0);
    line("ActPilot", s.ActPilot);
    line("FirstRun", 0);
    line("DitherTextures", s.DitherTextures != 0);

    out += "\n[PILOTS]\n";
    for (const auto& pilot : s.Pilots) {
        out += "Pilot=" + CvIniQuote(pilot->Name.c_str());
        for (int n = 1; n <= ZVPilot::SAVED_COUNTERS; ++n) out += "," + std::to_string(pilot->SavedValue(n));
        out += "," + std::to_string(pilot->Hiscore) + "\n";
    }

    out += "\n[CONTROLS]\n";
    const ZVControlTables& c = s.Controls;
    for (int row = 0; row < ZV_CONTROL_ROWS; ++row)
        line("Key" + std::to_string(row), c.KeyTable[ZVControlTables::EntryOfRow(row)].VirtualKey);
    for (int row = 0; row < ZV_CONTROL_ROWS; ++row)
        line("KeyIsNormal" + std::to_string(row), c.KeyIsNormal[ZVControlTables::EntryOfRow(row)]);
    for (int key = 0; key < ZV_KEY_ENTRIES; ++key) line("g_BattleKeyTable" + std::to_string(key), c.BattleKeyTable[key]);
    return out;
}

int ZvWriteSettings(const ZVSettings& settings, const wchar_t* fileName)
{
    return CvIniWriteFile(fileName, ZvSettingsText(settings)) ? 0 : -1;
}

}  // namespace game2
