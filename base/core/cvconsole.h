// The debug console: a second top-level window (class "Debug"), hidden until F9,
// with two status lines and a scrolling text of engine output that keeps its
// first 30,000 characters plus the newest line. Every printed line also goes to
// the debugger output.
#pragma once

#include "platform/wintypes.h"

// The console's text control "Dump" (null until a console exists).
extern HWND CvConsoleText;

// The window procedure of the class "Debug".
LRESULT CvConsoleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Appends one line (null prints "(null)"); nothing while there is no console.
void CvConsolePrint(const wchar_t* text);
// The same for a narrow text, each byte widened; cut at 999 characters.
void CvConsolePrintA(const char* text);
// F1: empties the console, then the current screen's dump.
void CvDumpScreen();
// F2: empties the console, purges the sprite stock and lists it (nothing without stocks).
void CvDumpSpriteStock();
// F3: empties the console, purges the bitmap stock and lists it (nothing without stocks).
void CvDumpBitmapStock();
// The sprite stock's listing: entries in use, "---", entries at count 0, "---".
void CvDumpSpriteStockList();
