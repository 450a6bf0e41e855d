// A window: a rectangle of a screen that composites a z-sorted stack of layers.
// It owns its layers, records in its own dirty grid (window coordinates) what
// needs repainting, and forwards every invalidation to its screen, whose grid
// decides what the display copies to the window on screen.
#pragma once

#include "base/core/cvdirtygrid.h"
#include "base/core/cvlayer.h"
#include "base/libc/listof.h"

#include <cstdint>

class CVSCREEN;

class CVWINDOW {
public:
    CVWINDOW() = default;
    // Deletes every layer (after detaching them, so no layer calls back).
    ~CVWINDOW();
    CVWINDOW(const CVWINDOW&) = delete;
    CVWINDOW& operator=(const CVWINDOW&) = delete;

    // Takes ownership; the layer goes after the layers of equal z (keys compare
    // unsigned), moves to (0, 0) and, by its flags, follows size and shift.
    void AddLayer(CVLAYER* layer, int z);
    // As AddLayer at (x, y); a LAYER_FOLLOWSIZE layer gets the size (w, h).
    void AddLayerAt(CVLAYER* layer, int x, int y, int w, int h, int z);
    // Hands the layer back to the caller; invalidates nothing. 0 when not held.
    int RemoveLayer(CVLAYER* layer);
    // Deletes the layer and invalidates the whole window. 0 when not held.
    int DeleteLayer(CVLAYER* layer);

    // Position and size reset the dirty grid to the window rectangle.
    void SetPos(int x, int y);
    void SetSize(int w, int h);
    void SetShift(int x, int y);

    // rect in window coordinates; marked here and, moved to screen coordinates,
    // in the owner screen's grid.
    void InvalidateRect(const RECT& rect);
    void InvalidateAll();

    // Composites the visible layers over the dirty rectangles into the target,
    // whose pixel pointer addresses the frame origin (and does so again after).
    void Paint(CVPAINTDATA* pPaintData);
    void ClearDirty();
    void Dump();

    SORTEDLISTOF<CVLAYER*> Layers;  // owning, by z
    int32_t PosX = 0;              // screen coordinates
    int32_t PosY = 0;
    int32_t SizeX = 0;
    int32_t SizeY = 0;
    int32_t ShiftX = 0;
    int32_t ShiftY = 0;
    // Sized by the first SetPos or SetSize; until then it has zero-sized cells,
    // which mark nothing.
    CVDIRTYGRID DirtyGrid{};
    CVSCREEN* pOwner = nullptr;

private:
    void ResetGrid();
};
