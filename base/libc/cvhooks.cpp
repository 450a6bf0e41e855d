// The engine hooks have empty bodies; a file of their own keeps callers from
// pulling in anything else.
#include "base/libc/cvhooks.h"

void CvEventHook() {}
void CvBusyHook(int) {}
void CvShowHook() {}
