/*
 * Formats values for definition files and joins sections of keys into their text. WriteIni writes
 * each value as given, so callers format values first.
 */
#include "tools/iniwriter.h"

#include <cstdio>

namespace dmtools {

std::string IniText(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string IniNumber(int64_t value) { return std::to_string(value); }

std::string IniReal(double value)
{
    char text[64];
    // Four decimals, then trailing zeros and a bare point are dropped: 40.0 gives "40.0000", then
    // "40", written "_40".
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string t = text;
    while (t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
    return "_" + t;
}

std::string WriteIni(const std::vector<IniSection>& sections)
{
    std::string out;
    for (const IniSection& section : sections) {
        if (!section.name.empty()) out += "[" + section.name + "]\n";
        for (const IniKey& key : section.keys) {
            out += key.name + " =";
            // The first value follows " = " and later ones follow ", "; a key with no values ends
            // at "k =".
            for (size_t i = 0; i < key.values.size(); ++i) out += (i ? ", " : " ") + key.values[i];
            out += "\n";
        }
    }
    return out;
}

}  // namespace dmtools
