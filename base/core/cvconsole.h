// The debug console: a hidden second window with a scrolling text of engine output.
//
// STAND-IN: the console window has no controls yet; the text is kept in memory
// (and sent to the debugger output). The console window with its edit controls,
// the 30,000-character limit and the stock dumps replace the bodies.
#pragma once

#include "platform/wintypes.h"

#include <string>

LRESULT CvConsoleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void CvConsolePrint(const wchar_t* text);
void CvConsolePrintA(const char* text);
void CvDumpScreen();
void CvDumpSpriteStock();
void CvDumpBitmapStock();
// The console's text so far.
const std::wstring& CvConsoleText();
void CvConsoleClear();
