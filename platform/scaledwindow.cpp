/*
 * Converts rectangles of an RGB565 frame into a window surface of any pixel format, enlarging each
 * pixel to a scale × scale block. PlatMakePixelTable builds a 65,536-entry lookup for the surface
 * format and marks surfaces laid out as 8-8-8. PlatScaledCopy converts one surface line per source
 * row and copies it down to the other scale - 1 lines. It converts through the table, or for those
 * 8-8-8 surfaces at scale 1 or 2 through a computed row in the active form. That form is picked
 * once from what the processor runs and can be overridden with PlatUseCopyForm.
 */
#include "platform/scaledwindow.h"

#include "platform/platcpu.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// An 8-bit channel placed in a mask of any width.
uint32_t Place(uint32_t value8, uint32_t mask)
{
    // A channel the surface lacks contributes nothing.
    if (!mask) return 0;
    int shift = std::countr_zero(mask);
    uint32_t top = mask >> shift;  // all ones, as wide as the channel
    // Rounds the 0–255 value to the channel's width: for the mask 0xF800, shift is 11 and top is
    // 31, so 128 gives (128 × 31 + 127) / 255 = 16, shifted to 0x8000, and 255 gives 31, the full
    // mask.
    return ((value8 * top + 127) / 255) << shift;
}

#if defined(__SSE2__)
// Eight pixels: the low words (green and blue) and the high words (alpha and red)
// of their 8-8-8 values, computed in 16-bit lanes. A channel of n bits widened to
// 8 repeats its top bits below it, which is the channel times 33 / 4 (5 bits) or
// 65 / 16 (6 bits) rounded down: a multiplication, the high half of one for the
// channels that sit high in the word.
inline void Xrgb8888Words(__m128i c, __m128i alphaHigh, __m128i& low, __m128i& high)
{
    // Blue sits at bit 0, so its 5 bits times 33 fit in 16 bits and a shift by 2 finishes it: 31
    // gives 1023 >> 2 = 255.
    const __m128i b = _mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(c, _mm_set1_epi16(0x001F)), _mm_set1_epi16(33)), 2);
    // Green is masked in place as g6 << 5, and since 32 × 8320 = 65 × 4096 the high half of the
    // product is g6 × 65 / 16; the shift by 8 moves it to the upper byte of the low word.
    const __m128i g = _mm_slli_epi16(
        _mm_mulhi_epu16(_mm_and_si128(c, _mm_set1_epi16(0x07E0)), _mm_set1_epi16(static_cast<short>(8320))), 8);
    low = _mm_or_si128(g, b);
    // Red, masked as r5 << 11, times 264 has high half r5 × 33 / 4 (31 gives 255), landing in the
    // low byte of the high word with the alpha's upper bits above it.
    high = _mm_or_si128(
        _mm_mulhi_epu16(_mm_and_si128(c, _mm_set1_epi16(static_cast<short>(0xF800))), _mm_set1_epi16(264)), alphaHigh);
}
#endif

// One row of an 8-8-8 surface, each source pixel repeated scale (1 or 2) times.
void Xrgb8888RowBaseline(const uint16_t* source, int width, uint32_t alpha, uint8_t* out, int scale)
{
    int x = 0;
#if defined(__SSE2__)
    // Only the upper 16 bits of alpha are kept, which holds both 0 and 0xFF000000.
    const __m128i alphaHigh = _mm_set1_epi16(static_cast<short>(alpha >> 16));
    for (; x + 8 <= width; x += 8) {
        __m128i low, high;
        Xrgb8888Words(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x)), alphaHigh, low, high);
        // Interleaving low and high words gives the 32-bit values of pixels 0–3 and 4–7 in order.
        const __m128i first = _mm_unpacklo_epi16(low, high), second = _mm_unpackhi_epi16(low, high);
        __m128i* at = reinterpret_cast<__m128i*>(out + static_cast<size_t>(x) * scale * 4);
        if (scale == 1) {
            _mm_storeu_si128(at, first);
            _mm_storeu_si128(at + 1, second);
        } else {
            // At scale 2 each value is stored twice side by side, so eight pixels fill 64 bytes.
            _mm_storeu_si128(at, _mm_unpacklo_epi32(first, first));
            _mm_storeu_si128(at + 1, _mm_unpackhi_epi32(first, first));
            _mm_storeu_si128(at + 2, _mm_unpacklo_epi32(second, second));
            _mm_storeu_si128(at + 3, _mm_unpackhi_epi32(second, second));
        }
    }
#endif
    // Finishes the width % 8 pixels the vector loop leaves, or the whole row when SSE2 is not
    // compiled in.
    PlatXrgbPixels(source, x, width, alpha, out, scale);
}

using XrgbRow = void (*)(const uint16_t*, int, uint32_t, uint8_t*, int);

PlatCopyForm ChooseForm()
{
    return PlatCopyFormAvailable(PlatCopyForm::X86V3) ? PlatCopyForm::X86V3 : PlatCopyForm::Baseline;
}

PlatCopyForm& ActiveForm()
{
    // Set once, on first use, from the processor's features; later PlatUseCopyForm calls overwrite
    // it.
    static PlatCopyForm active = ChooseForm();
    return active;
}

XrgbRow RowOf(PlatCopyForm form)
{
#if defined(DM_COPY_X86V3)
    if (form == PlatCopyForm::X86V3) return PlatXrgbRowX86V3;
#else
    (void)form;
#endif
    return Xrgb8888RowBaseline;
}

}  // namespace

bool PlatCopyFormAvailable(PlatCopyForm form)
{
    if (form == PlatCopyForm::Baseline) return true;
#if defined(DM_COPY_X86V3)
    return PlatHasX86V3();
#else
    return false;
#endif
}

PlatCopyForm PlatActiveCopyForm() { return ActiveForm(); }

bool PlatUseCopyForm(PlatCopyForm form)
{
    if (!PlatCopyFormAvailable(form)) return false;
    ActiveForm() = form;
    return true;
}

PlatPixelTable PlatMakePixelTable(int bytesPerPixel, uint32_t redMask, uint32_t greenMask, uint32_t blueMask,
                                  uint32_t alphaMask)
{
    PlatPixelTable table;
    table.bytesPerPixel = bytesPerPixel;
    table.values.resize(65536);
    for (uint32_t c = 0; c < 65536; ++c) {
        uint32_t r5 = c >> 11, g6 = (c >> 5) & 63, b5 = c & 31;
        // Each channel is widened by repeating its top bits below it, so 0 stays 0 and the maximum
        // becomes 255: r5 = 16 gives 128 | 4 = 132.
        uint32_t r = (r5 << 3) | (r5 >> 2), g = (g6 << 2) | (g6 >> 4), b = (b5 << 3) | (b5 >> 2);
        // The alpha mask is ORed in whole, so every entry is opaque where the surface has alpha.
        table.values[c] = Place(r, redMask) | Place(g, greenMask) | Place(b, blueMask) | alphaMask;
    }
    // For exactly this layout Place leaves each 8-bit channel unchanged, so the computed row gives
    // the same values as the table.
    table.xrgb8888 = bytesPerPixel == 4 && redMask == 0xFF0000 && greenMask == 0xFF00 && blueMask == 0xFF &&
                     (alphaMask == 0 || alphaMask == 0xFF000000u);
    table.alpha = alphaMask;
    return table;
}

void PlatScaledCopy(const PlatPixelTable& table, const uint16_t* frame, int frameWidth, const RECT& rect, int scale,
                    uint8_t* surface, int pitch)
{
    const int width = rect.right - rect.left;
    // Empty or inverted rectangles and scales below 1 copy nothing.
    if (width <= 0 || rect.bottom <= rect.top || scale < 1) return;
    const int bpp = table.bytesPerPixel;
    const size_t rowBytes = static_cast<size_t>(width) * scale * bpp;
    const uint32_t* values = table.values.data();
    for (int y = rect.top; y < rect.bottom; ++y) {
        const uint16_t* source = frame + static_cast<size_t>(y) * frameWidth + rect.left;
        // Source row y starts at surface line y × scale and byte rect.left × scale × bpp: scale 2,
        // pitch 2560, bpp 4, left 10, y 3 gives 3 × 2 × 2560 + 10 × 2 × 4 = 15440.
        uint8_t* row = surface + static_cast<size_t>(y) * scale * pitch + static_cast<size_t>(rect.left) * scale * bpp;
        uint8_t* out = row;
        // Scales above 2 take the table path even on 8-8-8 surfaces, as the row forms only repeat
        // a pixel once or twice.
        if (table.xrgb8888 && scale <= 2) {
            RowOf(ActiveForm())(source, width, table.alpha, row, scale);
            // The scaled lines of a source row are identical, so the first is copied down;
            // rowBytes covers only the rectangle's width.
            for (int k = 1; k < scale; ++k) std::memcpy(row + static_cast<size_t>(k) * pitch, row, rowBytes);
            continue;
        }
        for (int x = 0; x < width; ++x) {
            uint32_t value = values[source[x]];
            for (int k = 0; k < scale; ++k, out += bpp) {
                if (bpp == 4) {
                    std::memcpy(out, &value, 4);
                } else if (bpp == 2) {
                    uint16_t v16 = static_cast<uint16_t>(value);
                    std::memcpy(out, &v16, 2);
                } else {
                    out[0] = static_cast<uint8_t>(value);
                    out[1] = static_cast<uint8_t>(value >> 8);
                    out[2] = static_cast<uint8_t>(value >> 16);
                }
            }
        }
        for (int k = 1; k < scale; ++k) std::memcpy(row + static_cast<size_t>(k) * pitch, row, rowBytes);
    }
}

int PlatScaledPosition(int position, int size, int scale, int desktopSize)
{
    const int scaled = size * scale;
    const int centred = position + size / 2 - scaled / 2;
    if (scaled >= desktopSize) return 0;
    // With position 500, size 320, scale 2 and desktop 1920, centred is 500 + 160 - 320 = 340,
    // within 0..1280; position 100 gives -60, clamped to 0.
    return std::clamp(centred, 0, desktopSize - scaled);
}
