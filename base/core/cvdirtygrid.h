// Dirty cells of a screen or window.
//
// STAND-IN: only the whole-area operations the window procedure and the display
// use. The 32 x 32 grid with MarkRect and GetRects replaces this record.
#pragma once

#include "platform/wintypes.h"

class CVDIRTYGRID {
public:
    void Init(const RECT&) { bDirty = 0; }
    void Clear() { bDirty = 0; }
    void MarkAll() { bDirty = 1; }
    int IsClean() const { return bDirty ? 0 : 1; }

private:
    int bDirty = 0;
};
