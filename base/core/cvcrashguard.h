// The crash guards of the message loop and of the window procedure: a fatal
// signal records the exception ("crash.txt"), inside the window procedure also
// the crash header, reports it and ends the process with exit code CV_EXIT_CRASH (3).
#pragma once

void CvInstallCrashGuard();
