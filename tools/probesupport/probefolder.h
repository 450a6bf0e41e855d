// What the probe programs share: "--help" prints the usage text, and the data a
// probe generates goes into a temporary folder that becomes the working
// directory and is removed when the program ends, so nothing is left behind in
// the folder it was started from.
#pragma once

#include <string>

namespace dmtools {

// True (after printing usage to standard output) when the arguments ask for help.
bool ProbeWantsHelp(int argc, char** argv, const char* usage);

// Makes a fresh temporary folder the working directory; the folder is removed at
// the program's normal end (and after a fatal report) and the working directory
// restored. Answers false when no folder could be made.
bool ProbeEnterTemporaryFolder(const char* program);
// The folder the program was started from (where a probe writes what it shows).
const std::string& ProbeStartFolder();

}  // namespace dmtools
