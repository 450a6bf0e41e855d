#include "game2/cvlayer_ripple.h"

#include <algorithm>
#include <cstddef>

#include "base/libc/cverror.h"
#include "base/libc/cvtools.h"
#include "base/sprites/bitmap/cvbitmap.h"

namespace game2 {

namespace {

constexpr int32_t kRippleKind = 14;
constexpr uint32_t kRippleFlags = 0x30;

// A texel darkened by t / 32 (t 1 to 31).
uint16_t Darken(uint16_t texel, int32_t t)
{
    const uint32_t spread = (static_cast<uint32_t>(texel >> 11) << 21) | (static_cast<uint32_t>((texel >> 5) & 63) << 10) |
                            (texel & 31u);
    const uint32_t d = (spread * static_cast<uint32_t>(t)) >> 5;
    return static_cast<uint16_t>((((d >> 21) & 31) << 11) | (((d >> 10) & 63) << 5) | (d & 31));
}

}  // namespace

CVLAYER_RIPPLE::CVLAYER_RIPPLE()
{
    nKind = kRippleKind;
    Flags = kRippleFlags;
    Visible = 1;
    for (int32_t i = 0; i < 512; ++i) {
        const int32_t amplitude = std::clamp((416 - i) / 8, 0, 32);
        const int32_t degrees = ((i * 8) & 511) * 360 / 512;
        const int64_t sine = CvFixedSin(static_cast<CVANGLE>(degrees) << 16);
        RippleTable[static_cast<size_t>(i)] = static_cast<int32_t>(amplitude * sine / 65536);
    }
}

void CVLAYER_RIPPLE::SetTexture(CVBITMAP* bitmap)
{
    const bool fits = bitmap && bitmap->pPixels && !(bitmap->Flags & GFX_RLE) && bitmap->Width >= kTextureSide &&
                      bitmap->Height >= kTextureSide;
    if (!fits && bitmap)
        CV_WARNING(L"ripple texture", L"The ripple needs a plain picture of 512 x 512 pixels or more; it paints "
                                      L"nothing");
    pTexture = fits ? bitmap : nullptr;
}

bool CVLAYER_RIPPLE::StepUp()
{
    if (Strength > kFull - 1)
        return true;
    ++Strength;
    Invalidate();
    return false;
}

bool CVLAYER_RIPPLE::StepDown()
{
    if (Strength < kLowest + 1)
        return true;
    --Strength;
    Invalidate();
    return false;
}

void CVLAYER_RIPPLE::Reset()
{
    Strength = 0;
    Invalidate();
}

void CVLAYER_RIPPLE::SetFull()
{
    Strength = kFull;
    Invalidate();
}

void CVLAYER_RIPPLE::BuildMaps(int32_t width, int32_t height)
{
    if (!Directions.empty() && MapWidth == width && MapHeight == height)
        return;
    const size_t count = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
    Directions.assign(count, 0);
    Distances.assign(count, 0);
    MapWidth = width;
    MapHeight = height;
    const int64_t cx = static_cast<int64_t>(width) * 65536 / 2, cy = static_cast<int64_t>(height) * 65536 / 2;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            if (x == width / 2 && y == height / 2)
                continue;
            const int64_t d = CvFixedDistance(static_cast<CVFIXED>(cx), static_cast<CVFIXED>(cy),
                                              static_cast<CVFIXED>(static_cast<int64_t>(x) * 65536),
                                              static_cast<CVFIXED>(static_cast<int64_t>(y) * 65536));
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
            Distances[i] = static_cast<uint16_t>(std::clamp<int64_t>((d / 65536) * 256 / 120, 0, 0xFFFF));
            const int64_t unit = d / 4096;
            if (unit == 0)
                continue;
            auto direction = [unit](int64_t offset) {
                return static_cast<int32_t>(std::clamp<int64_t>((offset * (1 << 20) / unit) * 128 / 65536, -128, 127));
            };
            const int32_t dx = direction(x - width / 2), dy = direction(y - height / 2);
            Directions[i] = static_cast<int16_t>((dx & 0xFF) | ((dy & 0xFF) << 8));
        }
    }
}

void CVLAYER_RIPPLE::Paint(CVPAINTDATA* pPaintData)
{
    const auto w = static_cast<int32_t>(SizeX), h = static_cast<int32_t>(SizeY);
    BuildMaps(w, h);
    const int32_t e = std::clamp(Strength, 0, 128);
    Interlace ^= 1;
    if (!pTexture || w <= 0 || h <= 0)
        return;
    const int32_t g = (e + 128) * 2;
    const bool full = Strength >= 64;
    const int32_t texWidth = pTexture->Width;
    const uint16_t* texels = pTexture->pPixels;
    // Window coordinates that may be written: the layer inside the paint clip.
    const RECT& clip = pPaintData->Clip;
    const int32_t left = std::max<int32_t>(clip.left, PosX), right = std::min<int32_t>(clip.right, PosX + w);
    const int32_t top = std::max<int32_t>(clip.top, PosY), bottom = std::min<int32_t>(clip.bottom, PosY + h);

    for (int32_t r = -h / 2 + Interlace; r < h / 2; r += 2) {
        const int32_t y = r + h / 2;
        if (PosY + y < top || PosY + y >= bottom)
            continue;
        const int32_t v = r * g;
        uint16_t* row = CvPaintPixel(pPaintData, PosX, PosY + y);
        const size_t mapRow = static_cast<size_t>(y) * static_cast<size_t>(w);
        const int32_t step = full ? 1 : 2;
        for (int32_t x = 0; x < w; x += step) {
            const int32_t c = x - w / 2;
            const size_t m = mapRow + static_cast<size_t>(x);
            const int32_t distance = Distances[m];
            const int32_t t = std::clamp(e - 1 - distance / 8, 0, 32);
            uint16_t pixel = 0;
            if (t != 0) {
                const int32_t index = std::min((255 - distance) * 256 / 512 + 4 * e, 511);
                const int32_t a = RippleTable[static_cast<size_t>(std::max(index, 0))];
                const auto dx = static_cast<int8_t>(Directions[m] & 0xFF);
                const auto dy = static_cast<int8_t>((Directions[m] >> 8) & 0xFF);
                const int32_t u = c * g;
                const int32_t ty = (v / 512 + dy * a / 128 + 256) & 511;
                const int32_t tx = (u / 512 + dx * a / 128 + 256) & 511;
                pixel = texels[static_cast<size_t>(ty) * static_cast<size_t>(texWidth) + static_cast<size_t>(tx)];
                if (t != 32 && pixel != 0)
                    pixel = Darken(pixel, t);
            }
            for (int32_t k = 0; k < step; ++k) {
                const int32_t px = PosX + x + k;
                if (x + k < w && px >= left && px < right)
                    row[x + k] = pixel;
            }
        }
    }
}

}  // namespace game2
