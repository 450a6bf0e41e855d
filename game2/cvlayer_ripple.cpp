/*
 * Fills the layer with a rippled, zoomed and darkened sample of a 512 x 512 texture. BuildMaps
 * computes each pixel's distance entry and unit direction from the centre, once per layer size.
 * Each paint clamps Strength to e in 0 to 128 and turns every distance entry into a brightness and
 * a ripple amplitude. It then samples the texture at a scaled coordinate pushed along the pixel's
 * direction by that amplitude. Interlace flips on every paint so that alternate rows are drawn.
 * Below strength 64, each sample fills two columns.
 */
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
    // Red moves to bit 21, green to bit 10 and blue stays at bit 0. The gaps are wide enough that
    // multiplying by t up to 31 cannot spill into the next field; for example, blue 31 * 31 = 961
    // stays under bit 10. Shifting right by 5 then divides every field by 32 at once. With t = 16,
    // pure green 63 becomes 31.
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
        // The amplitude is 32 for i up to 160, falls by 1 every 8 entries, and is 0 from i = 416
        // on.
        const int32_t amplitude = std::clamp((416 - i) / 8, 0, 32);
        // (i * 8) & 511 repeats every 64 entries, so the sine runs through 8 periods across the
        // table.
        const int32_t degrees = ((i * 8) & 511) * 360 / 512;
        const int64_t sine = CvFixedSin(static_cast<CVANGLE>(degrees) << 16);
        RippleTable[static_cast<size_t>(i)] = static_cast<int32_t>(amplitude * sine / 65536);
    }
}

void CVLAYER_RIPPLE::SetTexture(CVBITMAP* bitmap)
{
    const bool fits = bitmap && bitmap->pPixels && !(bitmap->Flags & GFX_RLE) && bitmap->Width >= kTextureSide &&
                      bitmap->Height >= kTextureSide;
    // A null bitmap clears the texture without a warning.
    if (!fits && bitmap)
        CV_WARNING(L"ripple texture", L"The ripple needs a plain picture of 512 x 512 pixels or more; it paints "
                                      L"nothing");
    pTexture = fits ? bitmap : nullptr;
}

bool CVLAYER_RIPPLE::StepUp()
{
    // Strengths from 128 to 160 paint like 128, and those from -32 to 0 paint like 0, because
    // Paint clamps the strength. The extra steps therefore change nothing on screen.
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
    MaxDistance = 0;
    const int64_t cx = static_cast<int64_t>(width) * 65536 / 2, cy = static_cast<int64_t>(height) * 65536 / 2;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // The centre pixel keeps distance 0 and direction 0.
            if (x == width / 2 && y == height / 2)
                continue;
            const int64_t d = CvFixedDistance(static_cast<CVFIXED>(cx), static_cast<CVFIXED>(cy),
                                              static_cast<CVFIXED>(static_cast<int64_t>(x) * 65536),
                                              static_cast<CVFIXED>(static_cast<int64_t>(y) * 65536));
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
            // A pixel 60 units from the centre gets 60 * 256 / 120 = 128.
            Distances[i] = static_cast<uint16_t>(std::clamp<int64_t>((d / 65536) * 256 / 120, 0, 0xFFFF));
            MaxDistance = std::max<int32_t>(MaxDistance, Distances[i]);
            // Offset * 2^20 / (d / 4096) * 128 / 65536 works out to offset / distance * 128. A
            // pixel straight right of the centre gives 128, which is clamped to 127. Distances
            // below 1/16 unit keep direction 0, which also avoids dividing by zero.
            const int64_t unit = d / 4096;
            if (unit == 0)
                continue;
            auto direction = [unit](int64_t offset) {
                return static_cast<int32_t>(std::clamp<int64_t>((offset * (1 << 20) / unit) * 128 / 65536, -128, 127));
            };
            const int32_t dx = direction(x - width / 2), dy = direction(y - height / 2);
            // Masking with 0xFF stores each signed value as a two's-complement byte.
            Directions[i] = static_cast<int16_t>((dx & 0xFF) | ((dy & 0xFF) << 8));
        }
    }
}

void CVLAYER_RIPPLE::Paint(CVPAINTDATA* pPaintData)
{
    const auto w = static_cast<int32_t>(SizeX), h = static_cast<int32_t>(SizeY);
    BuildMaps(w, h);
    const int32_t e = std::clamp(Strength, 0, 128);
    // The flip comes before the early return, so the row parity keeps alternating even while
    // nothing is painted.
    Interlace ^= 1;
    if (!pTexture || w <= 0 || h <= 0)
        return;
    // g runs from 256 at e = 0 to 512 at e = 128. A screen offset becomes offset * g / 512 texels,
    // so it is half at e = 0 and one to one at e = 128.
    const int32_t g = (e + 128) * 2;
    const bool full = Strength >= 64;
    const int32_t texWidth = pTexture->Width;
    const uint16_t* texels = pTexture->pPixels;
    // Window coordinates that may be written: the layer inside the paint clip.
    const RECT& clip = pPaintData->Clip;
    const int32_t left = std::max<int32_t>(clip.left, PosX), right = std::min<int32_t>(clip.right, PosX + w);
    const int32_t top = std::max<int32_t>(clip.top, PosY), bottom = std::min<int32_t>(clip.bottom, PosY + h);
    // What a pixel's distance entry gives at this strength: its brightness t and its
    // ripple amplitude, looked up once per distance instead of once per pixel.
    brightness_.resize(static_cast<size_t>(MaxDistance) + 1);
    amplitude_.resize(brightness_.size());
    for (int32_t distance = 0; distance <= MaxDistance; ++distance) {
        // With e = 40, distance entry 128 gets 40 - 1 - 16 = 23. The centre reaches full
        // brightness 32 once e is 33.
        brightness_[static_cast<size_t>(distance)] = static_cast<uint8_t>(std::clamp(e - 1 - distance / 8, 0, 32));
        // With e = 40 and distance 128: 127 * 256 / 512 + 160 = 223, whose amplitude is (416 -
        // 223) / 8 = 24. At e = 128, every entry of 255 or less indexes 511, whose amplitude is 0,
        // so there is no distortion there.
        const int32_t index = std::min((255 - distance) * 256 / 512 + 4 * e, 511);
        amplitude_[static_cast<size_t>(distance)] = RippleTable[static_cast<size_t>(std::max(index, 0))];
    }
    const int32_t step = full ? 1 : 2;
    // Starting at Interlace (0 or 1) and stepping by 2 draws the other row parity on the next
    // paint.
    for (int32_t r = -h / 2 + Interlace; r < h / 2; r += 2) {
        const int32_t y = r + h / 2;
        if (PosY + y < top || PosY + y >= bottom)
            continue;
        const int32_t v = r * g / 512;
        uint16_t* row = CvPaintPixel(pPaintData, PosX, PosY + y);
        const uint16_t* distances = Distances.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        const int16_t* directions = Directions.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        // The columns that may be written, and the first pair that reaches them.
        const int32_t first = std::max(left - PosX, 0), last = std::min(right - PosX, w);
        // Starting at an even column keeps the pairs aligned. A pair that begins just left of the
        // clip computes its sample but writes only its second column.
        for (int32_t x = first - (first % step); x < last; x += step) {
            const int32_t distance = distances[x];
            const int32_t t = brightness_[static_cast<size_t>(distance)];
            uint16_t pixel = 0;
            if (t != 0) {
                const int32_t a = amplitude_[static_cast<size_t>(distance)];
                const auto dx = static_cast<int8_t>(directions[x] & 0xFF);
                const auto dy = static_cast<int8_t>((directions[x] >> 8) & 0xFF);
                // Adding 256 makes the layer's centre sample texel 256. The & 511 wraps the
                // coordinate inside the 512 square, while texWidth is the row stride, so wider
                // textures also work.
                const int32_t ty = (v + dy * a / 128 + 256) & 511;
                const int32_t tx = ((x - w / 2) * g / 512 + dx * a / 128 + 256) & 511;
                pixel = texels[static_cast<size_t>(ty) * static_cast<size_t>(texWidth) + static_cast<size_t>(tx)];
                // Full brightness 32 and black texels are kept as they are.
                if (t != 32 && pixel != 0)
                    pixel = Darken(pixel, t);
            }
            if (x >= first)
                row[x] = pixel;
            if (step == 2 && x + 1 < last)
                row[x + 1] = pixel;
        }
    }
}

}  // namespace game2
