/*
 * Reads back what a DataSet holds. FindFile looks a name up the way the game's stores do, and
 * ReadIni splits INI text into section, key and values. IniValues and IniString combine the two to
 * fetch one key from one file. TagAttribute and UiTags pull tags and their fonts out of UI
 * definition text.
 */
#include "tools/sampledata/setread.h"

namespace dmtools {

namespace {

std::string Trim(const std::string& s)
{
    // Strips spaces, tabs and carriage returns at both ends, and a line made only of these becomes
    // empty.
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

const std::string* FindFile(const DataSet& set, const std::string& name)
{
    // An exact match is tried first. Only then is every name compared in store spelling, and the
    // first match in name order is returned. The pointer points into the set and is null when
    // nothing matches.
    if (const auto found = set.find(name); found != set.end()) return &found->second;
    const std::string spelling = StoreSpelling(name);
    for (const auto& [file, bytes] : set)
        if (StoreSpelling(file) == spelling) return &bytes;
    return nullptr;
}

std::vector<std::string> CockpitFiles(const DataSet& set)
{
    std::vector<std::string> files;
    for (const auto& [name, bytes] : set) {
        const std::string spelling = StoreSpelling(name);
        // The prefix test also takes files in subfolders of gfx/cockpit/. Names are returned as
        // written, in set order.
        if (spelling.rfind("gfx/cockpit/", 0) == 0 && spelling.size() > 4 && spelling.substr(spelling.size() - 4) == ".ini")
            files.push_back(name);
    }
    return files;
}

std::vector<IniLine> ReadIni(const std::string& text)
{
    std::vector<IniLine> lines;
    std::string section;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        // A last line without a '\n' is still read.
        if (end == std::string::npos) end = text.size();
        const std::string line = Trim(text.substr(at, end - at));
        at = end + 1;
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            // The section is the text between '[' and the first ']', so "[Pirate2:Raider]" gives
            // "Pirate2:Raider". Without a ']' the rest of the line is taken. Keys before any
            // section get an empty section.
            section = line.substr(1, line.find(']') - 1);
            continue;
        }
        const size_t equals = line.find('=');
        // Lines without '=' are skipped silently.
        if (equals == std::string::npos) continue;
        IniLine entry{section, Trim(line.substr(0, equals)), {}};
        for (size_t i = equals + 1; i < line.size();) {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
            if (i >= line.size()) break;
            std::string value;
            if (line[i] == '"') {
                for (++i; i < line.size() && line[i] != '"'; ++i) {
                    // A backslash makes the next character count as it is, except that "\n"
                    // becomes a newline.
                    if (line[i] == '\\' && i + 1 < line.size()) {
                        ++i;
                        value += line[i] == 'n' ? '\n' : line[i];
                    } else {
                        value += line[i];
                    }
                }
                // Anything between the closing quote and the next comma is dropped.
                i = line.find(',', i);
            } else {
                const size_t comma = line.find(',', i);
                // Unquoted values are trimmed, and an empty field still counts, so "1,,2" gives
                // "1", "" and "2".
                value = Trim(line.substr(i, comma == std::string::npos ? std::string::npos : comma - i));
                i = comma;
            }
            entry.values.push_back(value);
            // A trailing comma adds no empty value, so "1," gives only "1".
            if (i == std::string::npos) break;
            ++i;
        }
        lines.push_back(entry);
    }
    return lines;
}

std::vector<std::string> IniValues(const DataSet& set, const std::string& file, const std::string& section,
                                   const std::string& key)
{
    const std::string* text = FindFile(set, file);
    // A missing file and a missing key both give an empty list.
    if (!text) return {};
    for (const IniLine& line : ReadIni(*text))
        if (line.section == section && line.key == key) return line.values;
    return {};
}

std::string IniString(const DataSet& set, const std::string& file, const std::string& section, const std::string& key)
{
    const std::vector<std::string> values = IniValues(set, file, section, key);
    // Gives "" both when the key is absent and when it has no values.
    return values.empty() ? "" : values[0];
}

std::string TagAttribute(const std::string& tag, const std::string& name)
{
    for (size_t at = tag.find(name + "="); at != std::string::npos; at = tag.find(name + "=", at + 1)) {
        // The name must start the tag or follow a space or '<', so "FONT=" is not found inside
        // "XFONT=". Matching is case-sensitive.
        if (at > 0 && tag[at - 1] != ' ' && tag[at - 1] != '<') continue;
        size_t i = at + name.size() + 1;
        if (i < tag.size() && tag[i] == '"') {
            const size_t close = tag.find('"', i + 1);
            // A quoted value runs to the closing quote, and an unclosed quote takes the rest of
            // the tag. An unquoted value stops at a space or '>', so in <TEXT FONT=font2> the FONT
            // attribute gives font2.
            return tag.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
        }
        const size_t stop = tag.find_first_of(" >", i);
        return tag.substr(i, stop == std::string::npos ? std::string::npos : stop - i);
    }
    return "";
}

std::vector<UiTag> UiTags(const std::string& def)
{
    std::vector<UiTag> tags;
    // Tags before the first PAGE use "font1".
    std::string pageFont = "font1";
    for (size_t at = def.find('<'); at != std::string::npos; at = def.find('<', at + 1)) {
        const size_t close = def.find('>', at);
        // An unclosed '<' ends the scan.
        if (close == std::string::npos) break;
        const std::string tag = def.substr(at, close - at + 1);
        if (tag.rfind("<PAGE", 0) == 0) {
            const std::string font = TagAttribute(tag, "FONT");
            // Each PAGE resets the default, so a page without FONT falls back to "font1" rather
            // than the previous page's font.
            pageFont = font.empty() ? "font1" : font;
        }
        const std::string font = TagAttribute(tag, "FONT");
        // The PAGE tag itself is recorded too, with its own font.
        tags.push_back({tag, font.empty() ? pageFont : font});
    }
    return tags;
}

}  // namespace dmtools
