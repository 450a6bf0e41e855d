// The engine hooks: called at fixed points (frame events, key events, clock steps,
// file loads, restoring the window) and empty in both games. They live in a file
// of their own so that code calling them pulls in nothing else.
#include "base/core/cvwndproc.h"

void CvEventHook() {}
void CvBusyHook(int) {}
void CvShowHook() {}
