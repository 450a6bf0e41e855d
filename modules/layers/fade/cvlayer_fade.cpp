/*
 * Rewrites the pixels the lower layers left in the paint buffer, over the whole clip rectangle
 * rather than only the layer's own area. In alpha mode, each clip row goes to CvBlendColorRow565
 * with Colour and Level. In divisor mode, each RGB565 pixel has its channels divided: three common
 * combinations have loops with constant divisors, and a general loop handles the rest. SetColor
 * and SetLevel switch to alpha mode and invalidate the whole parent window. SetDivisors only
 * switches the mode, so its effect shows at the next paint.
 */
#include "modules/layers/fade/cvlayer_fade.h"

#include "base/core/cvlayer_window.h"
#include "base/core/cvpixelops.h"
#include "base/libc/cverror.h"

#include <cwchar>
#include <cstddef>

namespace {

struct Rows {
    CVPAINTDATA* target;
    int32_t left, top, right, bottom;

    // Hands every row to op(first pixel, count).
    template <typename Op>
    void ForEachRow(Op op) const
    {
        // An empty or inverted width hands over no row at all, so op never sees a zero or wrapped
        // count.
        if (right <= left) return;
        for (int32_t y = top; y < bottom; ++y) op(CvPaintPixel(target, left, y), static_cast<size_t>(right - left));
    }

    template <typename Op>
    void ForEach(Op op) const
    {
        for (int32_t y = top; y < bottom; ++y) {
            uint16_t* p = CvPaintPixel(target, left, y);
            for (int32_t x = left; x < right; ++x, ++p) *p = op(*p);
        }
    }
};

// Keeps each divisor at 1 or more, so a setting of 0 or below can never divide by zero.
int Divisor(int d) { return d <= 0 ? 1 : d; }

// Every channel divided by its divisor; green and red lose their lowest bit.
inline uint16_t DivideChannels(uint16_t p, uint32_t r, uint32_t g, uint32_t b)
{
    // Each field is divided in place and then masked, so quotient bits that slide into the next
    // lower field are cut off together with that field's lowest bit. With all divisors 2, white
    // (31, 63, 31) becomes (14, 30, 15).
    return static_cast<uint16_t>(((p & 0x1Fu) / b) | (((p & 0x7E0u) / g) & 0x7C0) | (((p & 0xF800u) / r) & 0xF000));
}

template <uint32_t R, uint32_t G, uint32_t B>
uint16_t DivideChannels(uint16_t p)
{
    return DivideChannels(p, R, G, B);
}

}  // namespace

CVLAYER_FADE::CVLAYER_FADE()
{
    nKind = 14;
    Flags = 0x78;
}

void CVLAYER_FADE::InvalidateWindow()
{
    // Without a parent window, nothing is invalidated.
    if (pParent) pParent->InvalidateAll();
}

void CVLAYER_FADE::SetColor(uint16_t colour)
{
    Mode = 0;
    Colour = colour;
    InvalidateWindow();
}

void CVLAYER_FADE::SetLevel(int level)
{
    Mode = 0;
    Level = level;
    InvalidateWindow();
}

int CVLAYER_FADE::AddLevel(int delta)
{
    // For example, Level 30 and delta 5 give 32 and answer 1, and a further call answers 0. A
    // stored level of 40 is pulled back to 32 even by delta 0.
    int level = Level + delta;
    if (level > 32) level = 32;
    if (level < 0) level = 0;
    if (level == Level) return 0;
    SetLevel(level);
    return 1;
}

void CVLAYER_FADE::SetDivisors(int red, int green, int blue)
{
    DivRed = red;
    DivGreen = green;
    DivBlue = blue;
    Mode = 1;
}

void CVLAYER_FADE::Paint(CVPAINTDATA* pPaintData)
{
    CV_ASSERT(pPaintData);
    if (SizeX == 0 || SizeY == 0) return;
    const RECT& c = pPaintData->Clip;
    const Rows rows{pPaintData, c.left, c.top, c.right, c.bottom};

    if (Mode == 0) {
        // Levels outside 0..32 tint nothing, toward black or toward a colour.
        if (Level <= 0 || Level > 32) return;
        // Toward black too: a blend with colour 0 is the scale by 32 - level.
        const uint16_t colour = Colour;
        const uint32_t level = static_cast<uint32_t>(Level);
        rows.ForEachRow([colour, level](uint16_t* row, size_t n) { CvBlendColorRow565(row, n, colour, level); });
        return;
    }

    const uint32_t r = static_cast<uint32_t>(Divisor(DivRed));
    const uint32_t g = static_cast<uint32_t>(Divisor(DivGreen));
    const uint32_t b = static_cast<uint32_t>(Divisor(DivBlue));
    // Each divisor is at least 1, so a product of 1 means all three are 1 and the pixels would
    // stay as they are.
    if (r * g * b == 1) return;
    // The common combinations have loops of their own with constant divisors,
    // which the compiler turns into shifts.
    if (r == 2 && g == 2 && b == 2) {
        rows.ForEach(DivideChannels<2, 2, 2>);
    } else if (r == 2 && g == 2 && b == 1) {
        rows.ForEach(DivideChannels<2, 2, 1>);
    } else if (r == 1 && g == 2 && b == 2) {
        // This loop keeps red whole, its lowest bit included.
        rows.ForEach([](uint16_t p) { return static_cast<uint16_t>((p & 0xF800) | DivideChannels<1, 2, 2>(p & 0x7FF)); });
    } else {
        // Any other combination divides at run time, pixel by pixel.
        rows.ForEach([r, g, b](uint16_t p) { return DivideChannels(p, r, g, b); });
    }
}

void CVLAYER_FADE::Dump()
{
    wchar_t line[256];
    if (Mode == 0) {
        // Level is printed under the name Alpha; the divisors appear only in divisor mode.
        std::swprintf(line, 256, L"Fade Layer: Alpha(%d) Pos(%d,%d,%d), Size(%d,%d), Shift(%d,%d)", Level, PosX, PosY,
                      static_cast<int>(PosZ), static_cast<int>(SizeX), static_cast<int>(SizeY), ShiftX, ShiftY);
    } else {
        std::swprintf(line, 256,
                      L"Fade Layer: Alpha(%d) Pos(%d,%d,%d), Size(%d,%d), Shift(%d,%d) ColorDiv(%d,%d,%d)", Level,
                      PosX, PosY, static_cast<int>(PosZ), static_cast<int>(SizeX), static_cast<int>(SizeY), ShiftX,
                      ShiftY, DivRed, DivGreen, DivBlue);
    }
    CvDumpLine(line);
}
