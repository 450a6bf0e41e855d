// Where the script loader gets its files: a whole file by name into a buffer. By
// default through the engine's static file system (loose files of the working
// directory, then data.zip); a test or tool may install another source.
#pragma once

#include <cstdint>
#include <vector>

// Loads the whole named file; false when there is none.
using VFileLoadFn = bool (*)(const char* name, std::vector<uint8_t>& out);

bool VLoadWholeFile(const char* name, std::vector<uint8_t>& out);
// Installs a file source; null restores the static file system.
void VSetFileLoader(VFileLoadFn loader);
