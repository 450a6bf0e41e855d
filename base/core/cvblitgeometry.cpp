// The brightness measure of the dynamic blend mode (the turned-and-zoomed
// geometry the blitters share with the sprite rectangle is in base/sprites).
#include "base/core/cvlayer_blitters.h"

#include "base/core/cvpixelops.h"

#include <cstddef>

uint32_t CvMeasureBrightness(const uint16_t* origin, int32_t strideBytes, int32_t left, int32_t top, int32_t right,
                             int32_t bottom)
{
    uint32_t sum = 0;
    for (int32_t y = top; y < bottom; ++y) {
        const uint16_t* row = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(origin) +
                                                                static_cast<ptrdiff_t>(y) * strideBytes);
        for (int32_t x = left; x < right; ++x) sum += CvPixelBrightness(row[x]);
    }
    return sum / (static_cast<uint32_t>(bottom - top) * 3u * static_cast<uint32_t>(right - left));
}
