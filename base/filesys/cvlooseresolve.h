// Turns a data file name into a path below the working directory: '\' and '/'
// both separate folders, each component is matched without regard to case
// (an exact match is preferred), and names that would leave the working
// directory (absolute paths, drive letters, "..") are refused.
#pragma once

#include <string>

// Longest path the loose-file store accepts, in characters.
constexpr int CV_MAX_LOOSE_PATH = 259;

// forWrite: the last component need not exist (a new file keeps the given spelling).
// Answers false when the name is refused or a component does not exist.
bool CvResolveLoosePath(const wchar_t* name, bool forWrite, std::string& path);
