// The engine hooks: called at fixed points (frame events, key events, clock
// steps, file loads, restoring the window) and empty in both games. They sit at
// the bottom so that any library may call them without pulling in the engine.
#pragma once

void CvEventHook();
void CvBusyHook(int busy);
void CvShowHook();
