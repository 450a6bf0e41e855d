/*
 * Paint only captures: while Capture is 2 it copies the frame below into the source bitmap and
 * starts the slide, and every paint counts Capture down. Each Tick after that moves the bands of
 * that bitmap one step. BandStepPixels treats a row as 4-byte words of two pixels, so with an odd
 * width the last pixel never moves.
 */
#include "game2/cvlayer_wipe.h"

#include "base/sprites/bitmap/cvbitmap.h"
#include "base/sprites/cvsprite.h"
#include "base/sprites/cvspritebase.h"

#include <algorithm>
#include <cstring>

namespace game2 {

namespace {
constexpr int32_t kKind2D = 14;
constexpr size_t kWordBytes = 4;  // one word holds two 16-bit pixels
}  // namespace

CVLAYER_WIPE::CVLAYER_WIPE(CVSPRITE* source, int width, int height, int shift, int bandHeight)
    : pSource(source), Width(width), Height(height), Shift(shift), BandHeight(bandHeight)
{
    nKind = kKind2D;
    Flags = LAYER_SHIFTREDRAW | LAYER_FOLLOWSIZE | LAYER_FOLLOWSHIFT;
    Visible = 1;
}

uint16_t* CVLAYER_WIPE::SourcePixels() const
{
    if (!pSource || !pSource->pBase) return nullptr;
    const CVBITMAP* bmp = pSource->pBase->pBmp;
    // The bitmap must be exactly Width x Height and not RLE-coded; any other bitmap is never
    // written.
    if (!bmp || !bmp->pPixels || (bmp->Flags & GFX_RLE) || bmp->Width != Width || bmp->Height != Height)
        return nullptr;
    return bmp->pPixels;
}

void CVLAYER_WIPE::Paint(CVPAINTDATA* pPaintData)
{
    if (Capture == 2) {
        uint16_t* target = SourcePixels();
        if (target) {
            // The window's origin is the frame's; copy what the layer covers.
            const int w = std::min<int>(Width, static_cast<int>(SizeX));
            const int h = std::min<int>(Height, static_cast<int>(SizeY));
            for (int y = 0; y < h; ++y)
                std::memcpy(target + static_cast<size_t>(y) * Width, CvPaintPixel(pPaintData, 0, y),
                            static_cast<size_t>(std::max(w, 0)) * 2);
            Captured = 1;
            Step = 0;
            Active = 1;
        }
    }
    // Capture falls 2, 1, 0. A source that does not fit takes no capture, and because the count
    // still falls, the capture is not retried.
    if (Capture > 0) --Capture;
}

void CVLAYER_WIPE::Tick()
{
    if (!Captured || !Active) return;
    ++TickCount;
    BandStep();
    Invalidate();
}

void CVLAYER_WIPE::BandStep()
{
    // Returns before Step rises, so a zero band height leaves Step alone.
    if (BandHeight < 1) return;
    ++Step;
    uint16_t* pixels = SourcePixels();
    if (pixels)
        BandStepPixels(pixels, static_cast<ptrdiff_t>(Width) * 2, Width, Height, Shift, BandHeight, Step);
}

void CVLAYER_WIPE::BandStepPixels(uint16_t* pixels, ptrdiff_t strideBytes, int width, int height, int shift,
                                  int bandHeight, int step)
{
    if (bandHeight < 1 || width < 2) return;
    const int words = width / 2;
    // With width 320 and shift 4: 160 words, 16 bytes cleared and 624 bytes moved per row.
    const int s = std::clamp(shift, 0, words);
    const size_t clearBytes = static_cast<size_t>(s) * kWordBytes;
    const size_t moveBytes = static_cast<size_t>(words - s) * kWordBytes;
    auto row = [pixels, strideBytes](int y) {
        return reinterpret_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * strideBytes;
    };
    // With 240 rows and bands of 16 there are 7 pairs; rows 224 to 239 never move.
    const int pairs = height / (2 * bandHeight);
    // Pair i joins at step i, so the tear spreads downward one pair per step. Step 1 moves pairs 0
    // and 1.
    for (int i = 0; i < pairs && i <= step; ++i) {
        const int even = 2 * i * bandHeight;
        for (int y = even; y < even + bandHeight; ++y) {
            uint8_t* r = row(y);
            // Black at the right end first, then the content moves left over it.
            std::memset(r + moveBytes, 0, clearBytes);
            std::memmove(r, r + clearBytes, moveBytes);
        }
        // The second band of each pair slides the other way, to the right.
        for (int y = even + bandHeight; y < even + 2 * bandHeight; ++y) {
            uint8_t* r = row(y);
            std::memset(r, 0, clearBytes);
            std::memmove(r + clearBytes, r, moveBytes);
        }
    }
}

}  // namespace game2
