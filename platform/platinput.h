// Input of the SDL2 backend in Windows terms: key positions (SDL scancodes) to
// virtual-key codes of the US layout, key events to key messages, and window
// pixels to stylus positions of the frame.
#pragma once

#include "platform/wintypes.h"

struct PlatKeyMessage {
    UINT message;
    LPARAM lParam;
};

// 0 for a key without a virtual-key code.
int PlatVirtualKey(int scancode);
// A key pressed while Alt is held, Alt itself and F10 are system keys
// (WM_SYSKEYDOWN/WM_SYSKEYUP). lParam: repeat count 1, scancode in bits 16-23,
// bit 29 while Alt is held, bit 30 on repeats and releases, bit 31 on releases.
PlatKeyMessage PlatMakeKeyMessage(int vk, int scancode, bool down, bool altHeld, bool repeat);
// lParam of a mouse message: (y << 16) | (x & 0xFFFF) in frame pixels of a window
// shown at a whole scale factor (coordinates left of or above it stay negative).
LPARAM PlatStylusPosition(int windowX, int windowY, int scale);
