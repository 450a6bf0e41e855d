// Operations on the main window and the current screen's clocks that engine code
// calls from outside the window procedure (kept apart from it, so that code using
// them does not pull in the procedure and with it the game's hooks).
#include "base/core/cvglobals.h"
#include "base/core/cvscreen.h"
#include "base/core/cvwndproc.h"
#include "platform/platform.h"

namespace {
int gTrayIconShown = 0;
}

DWORD CvRestartScreenTimers()
{
    DWORD now = GetTickCount();
    if (CvCurrentScreen) {
        CvCurrentScreen->NextTick = now;
        CvCurrentScreen->NextTick2 = now;
    }
    return now;
}

void CvPostClose() { PostMessageW(CvMainWindow, WM_CLOSE, 0, 0); }

void CvHideWindow()
{
    CvHidden = 1;
    ShowWindow(CvMainWindow, SW_HIDE);
}

void CvShowTrayIcon(int show)
{
    // The notification area does not exist here: Shell_NotifyIconW does nothing.
    if (show && !gTrayIconShown) {
        gTrayIconShown = 1;
        Shell_NotifyIconW(0, nullptr);
    } else if (!show && gTrayIconShown) {
        gTrayIconShown = 0;
        Shell_NotifyIconW(2, nullptr);
    }
}

void CvPostActivate() { PostMessageW(CvMainWindow, CV_MSG_ACTIVATE, 0, 0); }
void CvSetRunHidden(int run) { CvRunHidden = run; }
int CvIsHidden() { return CvHidden; }
