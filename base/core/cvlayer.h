// Windows of a screen: z-sorted sets of layers with a dirty region.
//
// STAND-IN: a window that only records that it was invalidated whole. The layer
// base class and the compositing window replace it.
#pragma once

class CVSCREEN;

class CVWINDOW {
public:
    virtual ~CVWINDOW() = default;
    // Marks the whole window for repainting.
    void InvalidateAll() { bInvalidAll = 1; }
    void ClearDirty() { bInvalidAll = 0; }

    CVSCREEN* pOwner = nullptr;
    int bInvalidAll = 0;
};
