// The solid layer: covers its part of the window with one colour or with a
// background bitmap. Meant as the lowest layer of a window.
#pragma once

#include "base/core/cvlayer.h"

#include <cstdint>

class CVBITMAP;

class CVLAYER_SOLID : public CVLAYER {
public:
    // Kind 14, flags 0x78, visible, black until SetColor.
    CVLAYER_SOLID();
    // Releases the background bitmap in the bitmap stock.
    ~CVLAYER_SOLID() override;

    // Stores the colour (RGB565) and invalidates the layer, even when unchanged.
    void SetColor(uint16_t colour);
    // Paints the bitmap instead of the colour: takes over one reference that the
    // caller holds, sizes the layer to the bitmap and invalidates it. An earlier
    // bitmap is not released. The bitmap must be a plain one (not run-length).
    void SetBitmap(CVBITMAP* bitmap);

    void Paint(CVPAINTDATA* pPaintData) override;
    void Dump() override;

    uint16_t Colour = 0;
    CVBITMAP* pBitmap = nullptr;
};
