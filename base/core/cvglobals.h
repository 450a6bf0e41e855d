// Engine globals shared by the window procedure, the reporters and the screens.
#pragma once

#include "platform/wintypes.h"

extern HWND CvMainWindow;  // the game's main window, null before it exists
extern int CvPaused;       // pause by F4, focus loss or a reporter's box: frame ticks do nothing
extern int CvSlowMode;     // F5: the clocks run ten times slower
