// The sample data sets the tests share, made once and read-only to the tests.
//
// A CTest run writes each game's set once, before the tests that need it: the
// fixture tests "sampledata_game1" and "sampledata_game2" (tests/support/CMakeLists.txt)
// run the `sampledata` program into the build tree, and the tests of a program
// declared with dm_test(... SAMPLE_DATA) require them and find the folder in
// DM_SAMPLE_DATA. A test program run by hand, without that variable, makes the set
// itself, once per program. Nothing here depends on what the set contains.
#pragma once

#include "tools/sampledata/sampledata.h"

#include <string>

namespace dmtest {

// The whole sample data set of a game (1 or 2): the files the CTest run wrote, or
// dmtools::SampleData(game) made on first use. The same object for the whole program.
const dmtools::DataSet& SampleSet(int game);

// Writes the game's sample set into folder (created as needed; the working folder
// by default): copies of the shared files where the CTest run wrote them, else the
// set made once. False on a write error.
bool WriteSampleSet(int game, const std::string& folder = ".");

// The folder where the CTest run wrote the game's set, or "" when there is none
// (a test program run by hand).
std::string SharedSampleFolder(int game);

}  // namespace dmtest
