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

// The whole sample data set of a game (1 or 2) with its frame size. Throws
// std::runtime_error when two names are one file to the game (see OneSpelling).
DataSet SampleData(int game);

// The game's stores match names without regard to case and take '\\' and '/' alike,
// so two spellings of one name would be one file: throws std::runtime_error naming
// both.
void OneSpelling(const DataSet& set);

// Writes a set under folder (created as needed). Answers false on a write error,
// or when a name would leave the folder.
bool WriteDataSet(const std::string& folder, const DataSet& set);

// Writes the set as one archive "data.zip" (deflated entries, '/' separated names)
// in folder. False on a write error, or when a name would leave the folder.
bool WriteDataZip(const std::string& folder, const DataSet& set);

}  // namespace dmtools
