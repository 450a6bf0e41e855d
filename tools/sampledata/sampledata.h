// The sample-data generator: an original, small data set in the games' own formats,
// for the tests, the probes and the programs. Each area of the engine adds one file
// here with a function that answers its files; SampleData gathers them all.
#pragma once

#include <map>
#include <string>

namespace dmtools {

// Relative file name ('/' separated) -> file bytes.
using DataSet = std::map<std::string, std::string>;

// Adds every file of `more` to `set` (a name already present is replaced).
void MergeDataSet(DataSet& set, const DataSet& more);

// The whole sample data set of a game (1 or 2) with its frame size.
DataSet SampleData(int game);

// Writes a set under folder (created as needed). Answers false on a write error,
// or when a name would leave the folder.
bool WriteDataSet(const std::string& folder, const DataSet& set);

// The name as the file stores compare it: '\\' as '/', lower case.
std::string StoreSpelling(const std::string& name);

// The set as one data.zip archive (deflated entries, names as in the set). Throws
// std::invalid_argument naming both spellings when two names are one file to the
// stores (they match '\\' and '/' and any case), or naming a name that would leave
// the game's folder.
std::string DataZip(const DataSet& set);

// Writes DataZip(set) as folder/data.zip (the folder is created as needed); false
// when it cannot be written.
bool WriteDataZip(const std::string& folder, const DataSet& set);

}  // namespace dmtools
