// Reading a generated set back as the games read it, for the checks that run on the
// whole set (the texts' fonts, the sprites' phases): a file looked up as the file
// stores look it up, the key lines of a definition file and the attributes of a UI tag.
#pragma once

#include "tools/sampledata/sampledata.h"

#include <string>
#include <vector>

namespace dmtools {

// A file of the set, looked up as the game's stores look it up (case and slashes
// aside); null when the set has none.
const std::string* FindFile(const DataSet& set, const std::string& name);

// Every cockpit file of the set: the ones the ships' templates name live in gfx/cockpit.
std::vector<std::string> CockpitFiles(const DataSet& set);

// One key line of a definition file: its section, its key and its values (quoted
// strings unquoted, anything else as written).
struct IniLine {
    std::string section, key;
    std::vector<std::string> values;
};

std::vector<IniLine> ReadIni(const std::string& text);

// The values of a key in a section (the first such line), or none.
std::vector<std::string> IniValues(const DataSet& set, const std::string& file, const std::string& section,
                                   const std::string& key);
// The first value of that key, or "".
std::string IniString(const DataSet& set, const std::string& file, const std::string& section, const std::string& key);

// An attribute of a UI tag ("<TEXT TITLE=\"...\" FONT=x ...>"): its value, quoted or
// up to the next blank; empty when the tag has none.
std::string TagAttribute(const std::string& tag, const std::string& name);

// The tags of a UI tag file, each with the font its text is drawn in: the tag's FONT,
// else its page's FONT, else the toolkit's default "font1".
struct UiTag {
    std::string tag, font;
};

std::vector<UiTag> UiTags(const std::string& def);

}  // namespace dmtools
