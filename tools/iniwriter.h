// Writes definition files (the engine's "key = value, value" text in [sections])
// for tests and sample data, from sections, keys and values. The sprite
// description and font writers build on it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dmtools {

// A text value in quotes, with '\', '"' and line ends escaped as the reader expects.
std::string IniText(const std::string& text);
// A whole number as the reader reads it.
std::string IniNumber(int64_t value);
// A real number ("_40", "_-0.8"): the shortest form with at most four decimals. The
// reader takes every digit into one integer that must stay below 32768 when the text
// has a point, so no needless zeros are written.
std::string IniReal(double value);

// One key and its values, each as it stands in the file: IniText(...),
// IniNumber(...) or a flag expression such as "TRANS_COLOR | GRAB_CENTER".
struct IniKey {
    std::string name;
    std::vector<std::string> values;
};

// A section and its keys; the section without a name holds the keys before the
// first header (write it first).
struct IniSection {
    std::string name;
    std::vector<IniKey> keys;
};

// "[name]" lines and "key = v1, v2" lines, LF line ends.
std::string WriteIni(const std::vector<IniSection>& sections);

}  // namespace dmtools
