// How the sound manager reads its sample and music files: whole, by wide name.
// Until the engine's file system serves the manager, names are read as loose
// files relative to the working directory ('\' and '/' both separate folders).
#pragma once

#include <cstdint>

// 0 when the file was read, 1 when it is missing. The buffer holds length + 2
// bytes (two zero bytes after the data); the caller frees it with delete[].
int CvSoundLoadWholeFile(const wchar_t* pName, uint8_t** pData, uint32_t* pLen);
