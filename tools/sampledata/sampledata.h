// The sample-data generator: an original, small data set in the games' own formats,
// for the tests, the probes and the programs. Each area of the engine adds one file
// here with a function that answers its files; SampleData gathers them all.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace dmtools {

// Relative file name ('/' separated) -> file bytes.
using DataSet = std::map<std::string, std::string>;

// Adds every file of `more` to `set` (a name already present is replaced).
void MergeDataSet(DataSet& set, const DataSet& more);

// Every module's files for a game (1 or 2) with its frame size, merged in order.
DataSet ModuleData(int game);

// The whole sample data set of a game (1 or 2): ModuleData, for the second game less
// the shared files it never asks for (CutToGame2, game2cut.h). Throws
// std::runtime_error when two names are one file to the game (see OneSpelling), and
// std::invalid_argument when a text has no glyph in its font (textfonts.h), a sprite
// description is not cut into the phases its users show (spritecuts.h), or, for the
// second game, a model is over its limits.
DataSet SampleData(int game);

// The game's stores match names without regard to case and take '\\' and '/' alike,
// so two spellings of one name would be one file: throws std::runtime_error naming
// both.
void OneSpelling(const DataSet& set);

// Writes a set under folder (created as needed). Answers false on a write error,
// or when a name would leave the folder.
bool WriteDataSet(const std::string& folder, const DataSet& set);

// The name as the file stores compare it: '\\' as '/', lower case.
std::string StoreSpelling(const std::string& name);

// The names among `asked` (names a run asked of the game's file system) that the set
// does not write, compared as the stores compare them; besides what the game may
// miss by design: settings.ini (the game writes it), the optional key map
// cvkeymap.txt, and a language-suffixed name ("menu/menu_en.def") tried before the
// plain name the set writes.
std::vector<std::string> UnwrittenReads(const DataSet& set, const std::vector<std::string>& asked);

// Writes the set as one archive "data.zip" (deflated entries, '/' separated names)
// in folder. False on a write error, or when a name would leave the folder.
bool WriteDataZip(const std::string& folder, const DataSet& set);

}  // namespace dmtools
