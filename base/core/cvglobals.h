// Engine globals shared by the entry, the window procedure and the screens (the
// main window and the pause flag, which the reports use too, are in base/libc).
#pragma once

#include "base/libc/cvappstate.h"
#include "platform/wintypes.h"

class CVSCREEN;
class CVSCREENSTATE;

extern HINSTANCE CvInstance;         // the instance handed to WinMain
extern HWND CvConsoleWindow;         // the debug console window
extern CVSCREEN* CvCurrentScreen;    // the screen that receives ticks and input
extern char CvDeviceName[8];         // "PC_EMU": selects the key-map section
extern int CvRestart;                // set when the message loop ends: WinMain runs another pass
extern wchar_t CvExeFolder[256];     // the executable's folder with a trailing separator
extern int CvSlowMode;               // F5: the clocks run ten times slower
extern int CvHidden;                 // the main window is hidden: no ticks, no paint, no pause on focus loss
extern int CvRunHidden;              // lets frame-timer events run while hidden
extern CVSCREEN* CvStylusScreen;     // the screen that received the last stylus down (game 1)
extern CVSCREENSTATE* CvStylusState; // the state that received the last stylus down (game 1)
extern int CvScreenshotRequest;      // F8: the display's present writes a screenshot
extern int CvConsoleVisible;         // F9: the console is shown
extern int CvLowMemory;              // memory ran out since the last recovery
