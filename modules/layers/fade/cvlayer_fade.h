// The fade layer: tints everything below it in its window. It paints no picture
// of its own but rewrites what the lower layers have just painted: mixing it
// toward one colour by a level from 0 to 32 (alpha mode), or dividing the colour
// channels by three divisors (divisor mode). It lies above the layers it tints.
#pragma once

#include "base/core/cvlayer.h"

#include <cstdint>

class CVLAYER_FADE : public CVLAYER {
public:
    // Kind 14, flags 0x78, visible, alpha mode, level 0, black, divisors 1, 1, 1.
    CVLAYER_FADE();
    ~CVLAYER_FADE() override = default;

    // Alpha mode with this colour (RGB565); invalidates the whole window, so that
    // the layers below are painted afresh before the new tint is applied.
    void SetColor(uint16_t colour);
    // Alpha mode with this level (stored unclamped; levels outside 0..32 paint
    // nothing); invalidates the whole window.
    void SetLevel(int level);
    // level + delta limited to 0..32; 0 when that is the current level, else
    // SetLevel and 1.
    int AddLevel(int delta);
    // Divisor mode; invalidates nothing. A divisor of 0 or below counts as 1.
    void SetDivisors(int red, int green, int blue);

    void Paint(CVPAINTDATA* pPaintData) override;
    void Dump() override;

    uint16_t Colour = 0;
    int32_t Level = 0;
    int32_t DivRed = 1;
    int32_t DivGreen = 1;
    int32_t DivBlue = 1;
    int32_t Mode = 0;  // 0 alpha, 1 divisor

private:
    void InvalidateWindow();
};
