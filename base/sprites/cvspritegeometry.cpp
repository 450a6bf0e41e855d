// The turned-and-zoomed steps and box of a sprite phase, shared by the sprite
// rectangle and the rotozoom blitter.
#include "base/sprites/cvspritegeometry.h"

#include "base/libc/cvtools.h"
#include "base/libc/cvvariant.h"

#include <algorithm>

namespace {

// The product of two 16.16 values: 64-bit and divided with truncation in the
// first game, from operands cut by 8 bits in 32-bit arithmetic in the second.
int32_t FixedProduct(int32_t a, int32_t b, bool game2)
{
    if (game2) return static_cast<int32_t>(static_cast<uint32_t>(a / 256) * static_cast<uint32_t>(b / 256));
    return static_cast<int32_t>(static_cast<int64_t>(a) * b / 65536);
}

}  // namespace

bool CvRotoZoomGeometry(int32_t sizeX, int32_t sizeY, uint32_t zoom, int32_t rotation, CVROTOZOOM* out)
{
    if (static_cast<int32_t>(zoom) <= 0) return false;
    const bool game2 = CvGetVariantTable().narrowFixedProducts;
    const uint32_t inverse = 0x4000000u / zoom;  // 1024 / zoom in 16.16
    const int32_t sine = CvFixedSin(rotation);
    const int32_t cosine = CvFixedCos(rotation);
    const CVANGLE quarter = static_cast<CVANGLE>(static_cast<uint32_t>(rotation) + static_cast<uint32_t>(CV_ANGLE_90));
    if (game2) {
        const int32_t inv = static_cast<int32_t>(inverse >> 8);
        auto coefficient = [inv](int32_t f) {
            return static_cast<int32_t>(static_cast<uint32_t>(f / 256) * static_cast<uint32_t>(inv));
        };
        out->Ux = coefficient(cosine);
        out->Uy = coefficient(CvFixedCos(quarter));
        out->Vx = coefficient(sine);
        out->Vy = coefficient(CvFixedSin(quarter));
    } else {
        const int64_t inv = inverse;
        out->Ux = static_cast<int32_t>(cosine * inv / 65536);
        out->Uy = static_cast<int32_t>(CvFixedCos(quarter) * inv / 65536);
        out->Vx = static_cast<int32_t>(sine * inv / 65536);
        out->Vy = static_cast<int32_t>(CvFixedSin(quarter) * inv / 65536);
    }

    // The corners of the phase in 16.16 (halves kept), turned and scaled by zoom / 1024.
    const int32_t zc = static_cast<int32_t>(static_cast<int64_t>(cosine) * zoom / 1024);
    const int32_t zs = static_cast<int32_t>(static_cast<int64_t>(sine) * zoom / 1024);
    const int32_t hx = sizeX * 32768, hy = sizeY * 32768;
    int32_t minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool first = true;
    for (int32_t u : {-hx, hx}) {
        for (int32_t v : {-hy, hy}) {
            const int32_t x = FixedProduct(u, zc, game2) + FixedProduct(v, zs, game2);
            const int32_t y = FixedProduct(v, zc, game2) - FixedProduct(u, zs, game2);
            minX = first ? x : std::min(minX, x);
            maxX = first ? x : std::max(maxX, x);
            minY = first ? y : std::min(minY, y);
            maxY = first ? y : std::max(maxY, y);
            first = false;
        }
    }
    out->MinX = minX / 65536;
    out->MaxX = maxX / 65536;
    out->MinY = minY / 65536;
    out->MaxY = maxY / 65536;
    return true;
}
