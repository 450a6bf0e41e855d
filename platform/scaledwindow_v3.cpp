// The 8-8-8 row of the window copy compiled for x86-64-v3: sixteen pixels a step.
// Only called when the processor has those features.
#include "platform/scaledwindow.h"

#include <cstring>
#include <immintrin.h>

#if !defined(__AVX2__)
#error "this file is compiled with -march=x86-64-v3"
#endif

void PlatXrgbRowX86V3(const uint16_t* source, int width, uint32_t alpha, uint8_t* out, int scale)
{
    const __m256i alphaHigh = _mm256_set1_epi16(static_cast<short>(alpha >> 16));
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        // The quarters of the sixteen pixels in the order 0, 2, 1, 3, so that the
        // interleaves within each 128-bit half give pixels 0-7 and 8-15 in order.
        const __m256i c =
            _mm256_permute4x64_epi64(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + x)), 0xD8);
        // The low words (green and blue) and high words (alpha and red) of the
        // values: a channel widened to 8 bits is the channel times 33 / 4 (5 bits)
        // or 65 / 16 (6 bits) rounded down (see scaledwindow.cpp).
        const __m256i b = _mm256_srli_epi16(
            _mm256_mullo_epi16(_mm256_and_si256(c, _mm256_set1_epi16(0x001F)), _mm256_set1_epi16(33)), 2);
        const __m256i g = _mm256_slli_epi16(
            _mm256_mulhi_epu16(_mm256_and_si256(c, _mm256_set1_epi16(0x07E0)), _mm256_set1_epi16(static_cast<short>(8320))),
            8);
        const __m256i low = _mm256_or_si256(g, b);
        const __m256i high = _mm256_or_si256(
            _mm256_mulhi_epu16(_mm256_and_si256(c, _mm256_set1_epi16(static_cast<short>(0xF800))), _mm256_set1_epi16(264)),
            alphaHigh);
        const __m256i first = _mm256_unpacklo_epi16(low, high), second = _mm256_unpackhi_epi16(low, high);
        __m256i* at = reinterpret_cast<__m256i*>(out + static_cast<size_t>(x) * scale * 4);
        if (scale == 1) {
            _mm256_storeu_si256(at, first);
            _mm256_storeu_si256(at + 1, second);
        } else {
            // Each value twice: 0,0,1,1 | 4,4,5,5 and 2,2,3,3 | 6,6,7,7 (then 8-15).
            const __m256i a0 = _mm256_unpacklo_epi32(first, first), a1 = _mm256_unpackhi_epi32(first, first);
            const __m256i z0 = _mm256_unpacklo_epi32(second, second), z1 = _mm256_unpackhi_epi32(second, second);
            _mm256_storeu_si256(at, _mm256_permute2x128_si256(a0, a1, 0x20));      // 0-3
            _mm256_storeu_si256(at + 1, _mm256_permute2x128_si256(a0, a1, 0x31));  // 4-7
            _mm256_storeu_si256(at + 2, _mm256_permute2x128_si256(z0, z1, 0x20));  // 8-11
            _mm256_storeu_si256(at + 3, _mm256_permute2x128_si256(z0, z1, 0x31));  // 12-15
        }
    }
    PlatXrgbPixels(source, x, width, alpha, out, scale);
}
