// Where the script loader gets its files: a whole file by name into a buffer.
// By default plain files relative to the working directory; the program (or a
// test) may install another source.
#pragma once

#include <cstdint>
#include <vector>

// Loads the whole named file; false when there is none.
using VFileLoadFn = bool (*)(const char* name, std::vector<uint8_t>& out);

bool VLoadWholeFile(const char* name, std::vector<uint8_t>& out);
// Installs a file source; null restores the default.
void VSetFileLoader(VFileLoadFn loader);
