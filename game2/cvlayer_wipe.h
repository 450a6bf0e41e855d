// The page wipe of the second game's menu: a layer that, when asked, copies the
// frame as it stands below it into the bitmap of a picture and then tears that
// picture apart in horizontal bands that slide left and right by turns.
#pragma once

#include "base/core/cvlayer.h"

#include <cstddef>
#include <cstdint>

class CVSPRITE;

namespace game2 {

class CVLAYER_WIPE : public CVLAYER {
public:
    // Kind 14, flags 0x68 (size and shift follow the window, a shift invalidates),
    // visible. The source's bitmap receives the captured frame.
    CVLAYER_WIPE(CVSPRITE* source, int width, int height, int shift, int bandHeight);

    // With Capture at 2: the frame's Width x Height pixels (as far as the layer
    // reaches) go into the source's bitmap, Step 0, Active 1; then Capture counts
    // down. Draws nothing itself.
    void Paint(CVPAINTDATA* pPaintData) override;
    void PrePaint() override {}

    // While a capture was taken and the slide is active: TickCount rises, one
    // band step on the source's bitmap, the layer invalidates itself.
    void Tick();

    // The source's pixels when its bitmap is Width x Height plain 16-bit pixels,
    // else null. Taken at each use, so a reloaded picture is never written through
    // an old pointer.
    uint16_t* SourcePixels() const;

    // One band step: Step rises, then every band pair i with Step >= i moves.
    void BandStep();

    // The band step on any buffer of 16-bit pixels, rows strideBytes apart. Shift
    // counts words of two pixels and is clamped to 0..width / 2; a band height
    // below 1 moves nothing.
    static void BandStepPixels(uint16_t* pixels, ptrdiff_t strideBytes, int width, int height, int shift,
                               int bandHeight, int step);

    CVSPRITE* pSource;
    uint32_t Captured = 0;  // a capture has been taken since construction
    int32_t TickCount = 0;
    int32_t Capture = 0;    // 2: capture on the next paint, then counts down to 0
    uint32_t Active = 0;    // the band slide runs
    int32_t Width;
    int32_t Height;
    int32_t Shift;          // words of two pixels a band moves per step
    int32_t BandHeight;     // rows per band
    int32_t Step = 0;       // band steps since the capture
};

}  // namespace game2
