/*
 * Defines the shared main-window handle and pause flag, both cleared at start.
 */
#include "base/libc/cvappstate.h"

HWND CvMainWindow = nullptr;
int CvPaused = 0;
