/*
 * Manages a window's layer stack and dirty grid. Adding a layer sets its parent and z before
 * positioning it, so the layer's own setters already invalidate into this window. Invalidations
 * land in the window grid and, offset by the window position, in the owner screen's grid. Paint
 * first runs PrePaint on the visible layers, then collects the dirty rectangles, then gives each
 * visible layer, lowest z first, every dirty rectangle it overlaps as its clip.
 */
#include "base/core/cvlayer_window.h"

#include "base/core/cvscreen.h"

#include <cwchar>

CVWINDOW::~CVWINDOW()
{
    // Layers are detached first, so a layer's destructor finds no parent and does not call
    // RemoveLayer on the list being deleted.
    for (int i = 0; i < Layers.Count(); ++i) Layers[i]->SetParent(nullptr);
    Layers.DeleteAll();
}

void CVWINDOW::AddLayerAt(CVLAYER* layer, int x, int y, int w, int h, int z)
{
    // Parent and z are set before SetPos so that the move already marks the layer's rectangle in
    // this window.
    layer->SetParent(this);
    layer->PosZ = static_cast<uint32_t>(z);
    Layers.Add(layer, static_cast<uint32_t>(z));
    layer->SetPos(x, y);
    if (layer->Flags & LAYER_FOLLOWSIZE) layer->SetSize(static_cast<uint32_t>(w), static_cast<uint32_t>(h));
    if (layer->Flags & LAYER_FOLLOWSHIFT) layer->SetShift(ShiftX, ShiftY);
}

void CVWINDOW::AddLayer(CVLAYER* layer, int z) { AddLayerAt(layer, 0, 0, SizeX, SizeY, z); }

int CVWINDOW::RemoveLayer(CVLAYER* layer)
{
    // A layer this window does not hold keeps its parent untouched.
    if (!Layers.Remove(layer)) return 0;
    layer->SetParent(nullptr);
    return 1;
}

int CVWINDOW::DeleteLayer(CVLAYER* layer)
{
    if (!RemoveLayer(layer)) return 0;
    delete layer;
    // The whole window is marked because the area the deleted layer covered must be redrawn from
    // the layers below it.
    InvalidateAll();
    return 1;
}

void CVWINDOW::ResetGrid() { DirtyGrid.Init(RECT{PosX, PosY, PosX + SizeX, PosY + SizeY}); }

void CVWINDOW::SetPos(int x, int y)
{
    PosX = x;
    PosY = y;
    ResetGrid();
}

void CVWINDOW::SetSize(int w, int h)
{
    SizeX = w;
    SizeY = h;
    ResetGrid();
    for (int i = 0; i < Layers.Count(); ++i) {
        CVLAYER* layer = Layers[i];
        if (layer->Flags & LAYER_FOLLOWSIZE) layer->SetSize(static_cast<uint32_t>(w), static_cast<uint32_t>(h));
    }
}

void CVWINDOW::SetShift(int x, int y)
{
    ShiftX = x;
    ShiftY = y;
    for (int i = 0; i < Layers.Count(); ++i) {
        CVLAYER* layer = Layers[i];
        if (layer->Flags & LAYER_FOLLOWSHIFT) layer->SetShift(x, y);
    }
}

void CVWINDOW::InvalidateRect(const RECT& rect)
{
    DirtyGrid.MarkRect(rect);
    if (pOwner) {
        // The same rectangle moved into screen coordinates: with the window at (100,50), the
        // window rectangle (0,0,10,10) becomes (100,50,110,60).
        const RECT onScreen{rect.left + PosX, rect.top + PosY, rect.right + PosX, rect.bottom + PosY};
        pOwner->InvalidateRect(onScreen);
    }
}

void CVWINDOW::InvalidateAll() { InvalidateRect(RECT{0, 0, SizeX, SizeY}); }

void CVWINDOW::Paint(CVPAINTDATA* pPaintData)
{
    for (int i = 0; i < Layers.Count(); ++i) {
        CVLAYER* layer = Layers[i];
        if (layer->IsVisible()) layer->PrePaint();
    }

    LISTOFV<RECT> dirty;
    DirtyGrid.GetRects(dirty, RECT{0, 0, SizeX, SizeY});
    // With nothing dirty no layer is painted, although PrePaint has already run for every visible
    // layer.
    if (dirty.Count() == 0) return;

    uint16_t* const base = pPaintData->pPixels;
    for (int i = 0; i < Layers.Count(); ++i) {
        CVLAYER* layer = Layers[i];
        if (!layer->IsVisible()) continue;
        const RECT layerRect = layer->GetRect();
        for (int r = 0; r < dirty.Count(); ++r) {
            // Each call starts from the frame origin moved to the window's top-left pixel,
            // whatever the previous Paint left in the record, so layers address pixels in window
            // coordinates.
            pPaintData->pPixels = base;
            pPaintData->pPixels = CvPaintPixel(pPaintData, PosX, PosY);
            // The clip is the overlap of the layer and the dirty rectangle; an empty overlap skips
            // this layer for that rectangle.
            if (!CvIntersectRect(&pPaintData->Clip, layerRect, *dirty[r])) continue;
            layer->Paint(pPaintData);
        }
    }
    // Restores the frame origin, as the header promises the caller.
    pPaintData->pPixels = base;
}

void CVWINDOW::ClearDirty() { ResetGrid(); }

void CVWINDOW::Dump()
{
    wchar_t line[96];
    std::swprintf(line, sizeof line / sizeof line[0], L"--Window (%d,%d)-(%d,%d):", PosX, PosY, SizeX, SizeY);
    CvDumpLine(line);
    for (int i = 0; i < Layers.Count(); ++i) Layers[i]->Dump();
}
