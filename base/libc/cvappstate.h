// The process state that the reports read and set, kept at the bottom so that
// every library can report: the main window (the owner of report boxes) and the
// pause flag (a report's box pauses the frame ticks). The engine core sets both.
#pragma once

#include "platform/wintypes.h"

extern HWND CvMainWindow;  // the game's main window, null before it exists
extern int CvPaused;       // pause by F4, focus loss or a reporter's box: frame ticks do nothing
