// Controls of the headless backend, for tests and runs without a display. Time is
// a manual clock: it moves only when a test advances it or when the message loop
// would wait for the next timer (it then jumps to that timer's due time). A
// program started headless through DRAVIMONT_HEADLESS=1 (PlatStart's automatic
// choice) runs on the real clock instead and sleeps until its next timer, until
// it drives the clock itself: Advance, SetNow, a wait hook or UseManualClock put
// it on the manual clock, which goes on from the time of that call. Reset and an
// explicit PlatStart(PlatBackendKind::Headless) start on the manual clock.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace headless {

// Starts the layer on the headless backend (stopping any previous state first):
// no windows, no timers, an empty queue, the clock at its start value, no boxes,
// no memory override, no wait hook.
void Reset();

DWORD Now();
void Advance(DWORD milliseconds);
void SetNow(DWORD tickCount);
// Puts the backend on the manual clock (a probe that runs through its frames
// as fast as it can).
void UseManualClock();
// True while the headless backend runs on the real clock.
bool RealClock();

// Called when the message loop finds nothing to deliver, with the milliseconds
// until the next timer is due (INFINITE_WAIT when no timer runs). It may post
// messages or move the clock. When it changes neither, the clock jumps to the
// next timer; with no timer at all the loop receives WM_QUIT (a headless run
// never hangs).
void SetWaitHook(std::function<void(DWORD untilNextTimer)> hook);

// Message boxes shown so far (never displayed).
struct Box {
    std::wstring text;
    std::wstring caption;
    UINT type;
    HWND owner;
};
const std::vector<Box>& Boxes();
void ClearBoxes();

// The figure GlobalMemoryStatus reports as available physical memory (in both
// backends, for tests of the memory check); a negative value restores the real one.
void SetAvailableMemory(int64_t bytes);

// What has been copied to a window's client area (RGB565, client width x height).
std::vector<uint16_t> WindowPixels(HWND window);
// The rectangles of a window's surface reported as changed to the backend (what
// a real window would be sent) since the last call, in order.
std::vector<RECT> TakeUpdates(HWND window);
int WindowWidth(HWND window);
int WindowHeight(HWND window);
// Windows still alive with the given class name (in creation order).
std::vector<HWND> Windows(const wchar_t* className);

}  // namespace headless
