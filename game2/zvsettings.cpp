/*
 * Reads and writes the second game's settings text, whose sections [SETTINGS], [PILOTS] and
 * [CONTROLS] hold key=value lines. ZvLoadSettingsFile loads the file's bytes and hands them to
 * ZvReadSettings. Its Reader clears the pilots and resets the keys to their defaults, then reads
 * each line according to its section, holding values to their ranges. Every skipped line and every
 * changed value goes into a ZVSettingsRepairs, which is reported only when a file was loaded.
 * ZvSettingsText writes the three sections back in the same layout, and ZvWriteSettings saves that
 * text.
 */
#include "game2/zvsettings.h"

#include "base/filesys/cvfilesys.h"
#include "base/libc/cvtools.h"
#include "base/tools/cviniread.h"
#include "campaign/zvsettingsfile.h"

#include <strings.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace game2 {

namespace {

// Game keys run from 0 to this; virtual-key codes a key can have.
constexpr int kLastGameKey = 15;
// A Key line with a code outside this range keeps its default code.
constexpr int kVirtualKeyMin = 1;
constexpr int kVirtualKeyMax = 254;
// A value as a report shows it: at most this many characters.
constexpr size_t kShownMax = 24;

// An option of [SETTINGS]: its field and what it can mean. ActPilot is held to the
// pilots once they are read.
struct Option {
    const char* key;
    int ZVSettings::*field;
    // The inclusive bounds given to Hold for the option's value.
    int low, high;
};
// Keys are matched without regard to case, and each may be given only once. ActPilot gets INT_MAX
// here because Finish later holds it to the pilots that were read.
const Option kOptions[] = {
    {"ModLod", &ZVSettings::ModLod, 0, ZV_MODLOD_MAX},
    {"IsLight", &ZVSettings::IsLight, 0, 1},
    {"DrawNebulas", &ZVSettings::DrawNebulas, 0, 1},
    {"EngineTrails", &ZVSettings::EngineTrails, 0, 1},
    {"SoundVolume", &ZVSettings::SoundVolume, 0, ZV_VOLUME_MAX},
    {"MusicVolume", &ZVSettings::MusicVolume, 0, ZV_VOLUME_MAX},
    {"SoundQuality", &ZVSettings::SoundQuality, 0, ZV_SOUND_QUALITY_MAX},
    {"ReverseControl", &ZVSettings::ReverseControl, 0, 1},
    {"DrawGradient", &ZVSettings::DrawGradient, 0, 1},
    {"AutoTarget", &ZVSettings::AutoTarget, 0, 1},
    {"ActPilot", &ZVSettings::ActPilot, 0, INT_MAX},
    {"FirstRun", &ZVSettings::FirstRun, 0, 1},
    {"DitherTextures", &ZVSettings::DitherTextures, 0, 1},
};

// The names of a pilot line's values 1 to 13, as reports give them.
const char* const kPilotValueNames[ZVPilot::SAVED_COUNTERS] = {
    "CampaignMission", "Difficulty", "MissionsPlayed", "MissionsCompleted", "Status2Count", "Status1Count", "FlightTime",
    "LasersFired",     "MissilesFired", "LaserHits",   "MissileHits",       "LaserKills",   "MissileKills"};

// Other covers any bracketed name that is not one of the three; None is the state before the first
// section.
enum class Section { None, Settings, Pilots, Controls, Other };

// Text from the file as a report shows it: printable characters, cut short.
std::string Shown(const std::string& text)
{
    std::string out;
    // For example, a 30-character value shows its first 24 characters followed by "...", and a tab
    // or a byte above 0x7E shows as "?".
    for (char c : text.substr(0, kShownMax)) out += (c >= 0x20 && c < 0x7F) ? c : '?';
    return text.size() > kShownMax ? out + "..." : out;
}

std::string Trimmed(const std::string& text)
{
    // Only spaces and tabs are trimmed, and an all-blank text gives an empty one.
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool Same(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// The comma-separated fields of a value list as the file wrote them, trimmed and shown
// for a report; a comma inside double quotes belongs to its text.
std::vector<std::string> WrittenFields(const std::string& rest)
{
    // Starting with one empty field means an empty rest gives one field and n commas give n+1. For
    // example, "Ann",1,2 gives "Ann" with its quotes kept, then 1 and 2.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (char c : rest) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) {
            fields.emplace_back();
            continue;
        }
        fields.back() += c;
    }
    for (std::string& field : fields) field = Shown(Trimmed(field));
    return fields;
}

// Reads one file's text, line by line, noting what it mends.
class Reader {
public:
    Reader(ZVSettings& settings, ZVSettingsRepairs& repairs, int missionCount)
        : s_(settings), repairs_(repairs), lastMission_(ZV_CAMPAIGN_LAST)
    {
        // A pilot's campaign mission may go up to ZV_CAMPAIGN_LAST, lowered to missionCount - 1
        // when a positive count is given.
        if (missionCount > 0) lastMission_ = std::min(lastMission_, missionCount - 1);
    }

    void Read(const std::string& text)
    {
        // Only the pilots and the keys are reset. The [SETTINGS] options keep whatever the object
        // held, so a file that omits an option leaves it unchanged.
        s_.Pilots.clear();
        s_.Controls.SetDefaultKeys();
        size_t start = 0;
        // Lines are numbered from 1 for the reports. A final line without a newline is still read,
        // and a CR before the newline is dropped.
        for (int number = 1; start < text.size(); ++number) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            ReadLine(number, line);
            start = end + 1;
        }
        Finish();
    }

private:
    void Skip(int number, const std::string& why) { repairs_.Skip("line " + std::to_string(number) + " " + why); }

    void ReadLine(int number, const std::string& line)
    {
        // A byte that ends a line for the definition reader, or ends its text, inside
        // a line: the line cannot be read as it stands.
        if (line.find('\0') != std::string::npos || line.find('\r') != std::string::npos)
            return Skip(number, "cannot be read");
        // Blank lines and lines starting with ";" are passed over without a note. A blank before
        // ";" or "[" makes the line an ordinary one.
        if (Trimmed(line).empty() || line[0] == ';') return;
        if (line[0] == '[') return EnterSection(line);
        const size_t eq = line.find('=');
        if (eq == std::string::npos) return Skip(number, "is no setting: " + Shown(line));
        // Only trailing blanks are cut from the key, so " ModLod=1" matches no option.
        std::string key = line.substr(0, eq);
        while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
        const std::string rest = line.substr(eq + 1);
        switch (section_) {
        case Section::Settings: return ReadOption(number, key, rest);
        case Section::Pilots:
            // In [PILOTS] only Pilot keys are read; any other key falls through to the skip below.
            if (Same(key, "Pilot")) return ReadPilot(number, rest);
            break;
        case Section::Controls: return ReadControl(number, key, rest);
        default: break;
        }
        Skip(number, Shown(key) + (section_ == Section::None ? " stands before every section"
                                                             : " is no setting of [" + Shown(sectionName_) + "]"));
    }

    void EnterSection(const std::string& line)
    {
        const size_t close = line.find(']');
        // The name runs from after "[" to the first "]", or to the end of the line when there is
        // no "]"; anything after "]" is ignored.
        sectionName_ = line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        section_ = Same(sectionName_, "SETTINGS")   ? Section::Settings
                   : Same(sectionName_, "PILOTS")   ? Section::Pilots
                   : Same(sectionName_, "CONTROLS") ? Section::Controls
                                                    : Section::Other;
    }

    // The values of a line after its "=", as the definition reader reads them; a word
    // that names no flag is kept as a word, unreported.
    std::unique_ptr<CVINIREAD> Values(const std::string& rest) const
    {
        auto values = std::make_unique<CVINIREAD>();
        values->KeepUnknownWords(true);
        // The "v=" prefix lets the definition reader parse the value list as the values of a key
        // named v.
        values->Parse(("v=" + rest).c_str());
        return values;
    }

    // A key of [SETTINGS] or [CONTROLS] given once; a second line of it is skipped.
    bool FirstOf(int number, const std::string& key)
    {
        std::string upper;
        // Keys are upper-cased in ASCII, so a later "modlod" line counts as a repeat of "ModLod"
        // and the first value stays. One list serves both [SETTINGS] and [CONTROLS].
        for (char c : key) upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        if (std::find(seen_.begin(), seen_.end(), upper) != seen_.end()) {
            Skip(number, "gives " + Shown(key) + " again");
            return false;
        }
        seen_.push_back(upper);
        return true;
    }

    // The single integer of a key's line; a line whose value is no number (a word, a
    // text, nothing) gives the default, noted.
    int Number(const std::string& key, const std::string& rest, int def, bool& isNumber)
    {
        const auto values = Values(rest);
        const CVINIVALUE* value = values->FindValue(nullptr, 0, "v", 0);
        // An empty value counts as no number, even if the reader gives an integer for it.
        isNumber = value && value->Type == CVINI_INT && !Trimmed(rest).empty();
        if (isNumber) return value->Int;
        repairs_.Change(key + " " + Shown(Trimmed(rest)) + " (no number) -> " + std::to_string(def));
        return def;
    }

    void ReadOption(int number, const std::string& key, const std::string& rest)
    {
        for (const Option& option : kOptions) {
            if (!Same(key, option.key)) continue;
            if (!FirstOf(number, key)) return;
            int& field = s_.*option.field;
            bool isNumber = false;
            // The field's current value is the default for a non-number, so ModLod=abc leaves
            // ModLod as it was. A number goes through Hold with the option's bounds and the
            // written text.
            const int value = Number(option.key, rest, field, isNumber);
            field = isNumber ? repairs_.Hold(option.key, value, option.low, option.high, Shown(Trimmed(rest))) : value;
            return;
        }
        Skip(number, Shown(key) + " is no setting of [SETTINGS]");
    }

    void ReadControl(int number, const std::string& key, const std::string& rest)
    {
        ZVControlTables& c = s_.Controls;
        for (int row = 0; row < ZV_CONTROL_ROWS; ++row) {
            // EntryOfRow maps the file's row number to a table entry, so KeyN names row N rather
            // than entry N.
            const int entry = ZVControlTables::EntryOfRow(row);
            const std::string digits = std::to_string(row);
            if (Same(key, ("Key" + digits).c_str()))
                return ReadCode(number, "Key" + digits, rest, c.KeyTable[entry].VirtualKey, kVirtualKeyMin,
                                kVirtualKeyMax, "no key");
            if (Same(key, ("KeyIsNormal" + digits).c_str()))
                return ReadCode(number, "KeyIsNormal" + digits, rest, c.KeyIsNormal[entry], 0, kLastGameKey,
                                "no game key");
        }
        for (int gameKey = 0; gameKey < ZV_KEY_ENTRIES; ++gameKey) {
            const std::string name = "g_BattleKeyTable" + std::to_string(gameKey);
            if (!Same(key, name.c_str())) continue;
            if (!FirstOf(number, key)) return;
            bool isNumber = false;
            // These values take any number without a range; only a non-number keeps the current
            // value.
            c.BattleKeyTable[gameKey] = Number(name, rest, c.BattleKeyTable[gameKey], isNumber);
            return;
        }
        Skip(number, Shown(key) + " is no setting of [CONTROLS]");
    }

    // A code that no key (or game key) has keeps the default code.
    template <typename T>
    void ReadCode(int number, const std::string& key, const std::string& rest, T& field, int low, int high,
                  const char* none)
    {
        if (!FirstOf(number, key)) return;
        bool isNumber = false;
        const int code = Number(key, rest, static_cast<int>(field), isNumber);
        // Number has already noted a non-number, and the field keeps its value. An out-of-range
        // code is noted here and also kept, so Key3=300 keeps its default key.
        if (!isNumber) return;
        if (code < low || code > high) {
            repairs_.Change(key + " " + Shown(Trimmed(rest)) + " (" + none + ") -> " + std::to_string(field));
            return;
        }
        field = code;
    }

    void ReadPilot(int number, const std::string& rest)
    {
        const auto values = Values(rest);
        CVINIKEY* key = values->FindKey(nullptr, 0, "v");
        const CVINIVALUE* name = key ? key->FindValue(0) : nullptr;
        // Without a text value first, the whole line is skipped and no pilot is added.
        if (!name || name->Type != CVINI_STRING) return Skip(number, "Pilot has no name text: " + Shown(Trimmed(rest)));
        auto pilot = std::make_unique<ZVPilot>();
        pilot->Name = ZvPilotName(name->Str);
        const std::string prefix = "line " + std::to_string(number) + " pilot " + Shown(pilot->Name) + " ";
        if (pilot->Name.size() < std::string(name->Str).size())
            repairs_.Change(prefix + "name cut to " + std::to_string(ZV_PILOT_NAME_MAX) + " characters");
        const std::vector<std::string> written = WrittenFields(rest);
        int missing = 0;
        // Values 1 to SAVED_COUNTERS are the counters named in kPilotValueNames, and the one after
        // them is the hiscore. A missing value reads 0 and is counted for a single note at the
        // end; a value that is not an integer reads 0 with its own note.
        for (int n = 1; n <= ZVPilot::SAVED_COUNTERS + 1; ++n) {
            const CVINIVALUE* value = key->FindValue(n);
            const bool hiscore = n > ZVPilot::SAVED_COUNTERS;
            const std::string what = prefix + (hiscore ? "Hiscore" : kPilotValueNames[n - 1]);
            // written[n] lines up with value n because field 0 is the name; a line with fewer
            // fields gives an empty text.
            const std::string& text = static_cast<size_t>(n) < written.size() ? written[n] : std::string();
            int read = 0;
            if (!value) {
                ++missing;
            } else if (value->Type != CVINI_INT) {
                repairs_.Change(what + " (no number) -> 0");
            } else {
                read = value->Int;
            }
            if (hiscore) {
                pilot->Hiscore = read;  // any pattern: compared as unsigned
            } else if (n == 1) {
                // The campaign mission is held to 0 through lastMission_, the difficulty to 0
                // through ZV_DIFFICULTY_HARD, and the counters to 0 through INT_MAX, so a negative
                // counter is noted.
                pilot->CampaignMission = repairs_.Hold(what, read, 0, lastMission_, text);
            } else if (n == 2) {
                pilot->Difficulty = repairs_.Hold(what, read, 0, ZV_DIFFICULTY_HARD, text);
            } else {
                *pilot->SavedCounter(n) = repairs_.Hold(what, read, 0, INT_MAX, text);
            }
        }
        if (missing) {
            repairs_.Change(prefix + std::to_string(missing) + " of its " + std::to_string(ZVPilot::SAVED_COUNTERS + 1) +
                            " values missing -> 0");
        }
        // Each readable Pilot line adds a pilot in file order, and pilots with the same name are
        // all kept.
        s_.Pilots.push_back(std::move(pilot));
    }

    // The pilot page names an empty entry by its slot; so do the fresh profiles, and
    // ActPilot always names one of them.
    void Finish()
    {
        // With no pilot read, ZV_FRESH_PILOTS profiles named PLAYER1, PLAYER2 and so on are made.
        if (s_.Pilots.empty()) {
            for (int slot = 1; slot <= ZV_FRESH_PILOTS; ++slot) {
                auto pilot = std::make_unique<ZVPilot>();
                pilot->Name = "PLAYER" + std::to_string(slot);
                s_.Pilots.push_back(std::move(pilot));
            }
        }
        const int last = static_cast<int>(s_.Pilots.size()) - 1;
        // For example, with 3 pilots ActPilot=5 becomes 0 and is noted.
        if (s_.ActPilot < 0 || s_.ActPilot > last) {
            repairs_.Change("ActPilot " + std::to_string(s_.ActPilot) + " (no such pilot) -> 0");
            s_.ActPilot = 0;
        }
    }

    ZVSettings& s_;
    ZVSettingsRepairs& repairs_;
    int lastMission_;
    Section section_ = Section::None;
    std::string sectionName_;
    std::vector<std::string> seen_;  // the [SETTINGS] and [CONTROLS] keys read, upper case
};

}  // namespace

ZVSettings::ZVSettings() { Controls.SetDefaultKeys(); }

void ZvReadSettings(ZVSettings& settings, const std::string& text, ZVSettingsRepairs& repairs, int missionCount)
{
    Reader(settings, repairs, missionCount).Read(text);
}

int ZvLoadSettingsFile(ZVSettings& settings, const char* fileName, int missionCount)
{
    const std::wstring wide = CvWiden(fileName);
    uint8_t* data = nullptr;
    uint32_t length = 0;
    // loaded is 1 only when a file system exists and LoadWholeFile returns 0. Otherwise the text
    // is empty and the read still runs, leaving default keys and fresh pilots.
    const int loaded = CvFileSys && CvFileSys->LoadWholeFile(wide.c_str(), &data, &length) == 0 ? 1 : 0;
    const std::string bytes = loaded ? std::string(reinterpret_cast<const char*>(data), length) : std::string();
    // The buffer is freed once its bytes are copied; when loading failed it is still null, which
    // delete[] accepts.
    delete[] data;
    ZVSettingsRepairs repairs;
    ZvReadSettings(settings, bytes, repairs, missionCount);
    if (loaded) ZvReportSettingsRepairs(wide.c_str(), repairs, &bytes);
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
    // Flags are written as 0 or 1 whatever nonzero value they hold, and FirstRun is always written
    // as 0.
    line("ReverseControl", s.ReverseControl != 0);
    line("DrawGradient", s.DrawGradient != 0);
    line("AutoTarget", s.AutoTarget != 0);
    line("ActPilot", s.ActPilot);
    line("FirstRun", 0);
    line("DitherTextures", s.DitherTextures != 0);

    out += "\n[PILOTS]\n";
    for (const auto& pilot : s.Pilots) {
        // The name is quoted so ReadPilot finds a text value. The counters from 1 to
        // SAVED_COUNTERS and the hiscore follow in the order ReadPilot reads them.
        out += "Pilot=" + CvIniQuote(pilot->Name.c_str());
        for (int n = 1; n <= ZVPilot::SAVED_COUNTERS; ++n) out += "," + std::to_string(pilot->SavedValue(n));
        out += "," + std::to_string(pilot->Hiscore) + "\n";
    }

    out += "\n[CONTROLS]\n";
    const ZVControlTables& c = s.Controls;
    // Rows go through EntryOfRow, the same mapping ReadControl uses when reading them.
    for (int row = 0; row < ZV_CONTROL_ROWS; ++row)
        line("Key" + std::to_string(row), c.KeyTable[ZVControlTables::EntryOfRow(row)].VirtualKey);
    for (int row = 0; row < ZV_CONTROL_ROWS; ++row)
        line("KeyIsNormal" + std::to_string(row), c.KeyIsNormal[ZVControlTables::EntryOfRow(row)]);
    for (int key = 0; key < ZV_KEY_ENTRIES; ++key) line("g_BattleKeyTable" + std::to_string(key), c.BattleKeyTable[key]);
    return out;
}

int ZvWriteSettings(const ZVSettings& settings, const wchar_t* fileName, std::string* why)
{
    // Gives 0 on success and -1 when CvIniWriteFile fails; why is passed straight through to it.
    return CvIniWriteFile(fileName, ZvSettingsText(settings), why) ? 0 : -1;
}

}  // namespace game2
