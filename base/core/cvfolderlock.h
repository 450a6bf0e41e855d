// One running copy per game folder: two copies in one folder would each save
// their own pilots and settings, and the last to end would lose the other's.
#pragma once

#include <string>

// Takes an advisory lock on "corvane.lock" in the working directory (made when
// missing) and holds it until the process ends; the system lets go of it when the
// process ends in any way, so the lock of a copy that died never blocks. Answers
// false when another process holds it, with why saying which one; the lock is
// not taken then. A process holds one such lock, in the folder of its first
// call: later calls answer true.
bool CvLockGameFolder(std::string& why);
