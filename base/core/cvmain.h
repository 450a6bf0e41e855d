// The program's entry: memory check, window classes, the debug console and the
// main window, the message loop with its idle path, restart and the external
// control message.
#pragma once

#include "base/core/cvengine.h"
#include "base/libc/cvgamehooks.h"
#include "platform/wintypes.h"

#include <initializer_list>

// Starts the platform layer, makes its message box the reporters' box and builds
// the engine's static objects (CvCreateStaticObjects). Each program calls it
// (after setting its game with CvSetGame) before WinMain.
void CvStartPlatform();

int WinMain(HINSTANCE instance, HINSTANCE previous, char* commandLine, int show);

// A game program's whole run: takes the game folder's lock (when another copy holds
// it, says so on standard error as "<program>: <why>" and answers 1), sets the game's
// hooks and variant, lets the modules above the engine join its start, starts the
// platform, runs WinMain and shuts the platform down; answers WinMain's code.
int CvRunGameProgram(const char* program, const CvGameHooks& hooks, const CvVariantTable& variant,
                     std::initializer_list<CVSTATICOBJECTSHOOK> staticObjectsHooks);
extern "C" int MyWinMain(HINSTANCE instance, HINSTANCE previous, char* commandLine, int show);

// 1: close and start engine and game again in the same process; 0: close.
void CvRequestRestart(int restart);
// The external control message 11025 (command: low 16 bits of wParam).
void CvPcCommand(HWND window, short command, LPARAM lParam);

void CvSetBasePath(const wchar_t* path);
const wchar_t* CvGetBasePath();

// Free physical memory below which the program refuses to start.
constexpr uint64_t CV_MIN_FREE_MEMORY = 0x600000;
