// The main window procedure: start-up timer, frame clock and paint pass, debug
// keys, key and stylus delivery to the current screen, focus pause and close.
#pragma once

#include "base/libc/cvhooks.h"
#include "platform/wintypes.h"

// Timers of the main window.
constexpr uintptr_t CV_TIMER_SLOW = 2;      // 5000 ms: the clock step, never re-armed
constexpr uintptr_t CV_TIMER_STARTUP = 3;   // 100 ms: start-up, killed on its first served event
constexpr uintptr_t CV_TIMER_FRAME = 275;   // the clock step on a 5 ms chain, armed for the next due tick

// Messages of the engine's own.
constexpr UINT CV_MSG_ACTIVATE = 3499;     // bring the window to the front and focus it
constexpr UINT CV_MSG_PCCOMMAND = 11025;   // external control (restart, close)
constexpr UINT CV_MSG_TRAYICON = 55556;    // notification-area icon callback
constexpr UINT CV_TRAYICON_ID = 55555;

LRESULT CvWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Arms the frame timer (once start-up has started it) for the first point of its
// 5 ms chain at which a clock of the current screen is due; every point while no
// clock can run. The message loop calls it after each message and idle pass,
// since either may move the clocks.
void CvArmFrameTimer();
// Both clocks of the current screen (when there is one) become due now; answers
// the tick count.
DWORD CvRestartScreenTimers();
// Posts WM_CLOSE to the main window.
void CvPostClose();


// Hiding to the notification area (no game calls these).
void CvHideWindow();
void CvShowTrayIcon(int show);
void CvPostActivate();
void CvSetRunHidden(int run);
int CvIsHidden();

// Depth of calls into CvWindowProc on the stack (the crash guard's choice of report).
extern volatile int CvWindowProcDepth;
