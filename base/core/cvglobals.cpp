#include "base/core/cvglobals.h"

HWND CvMainWindow = nullptr;
int CvPaused = 0;
int CvSlowMode = 0;
