// The triangle setup and span coverage that every filler shares: corners ordered by
// y, edge steps from the reciprocal table, the upper and lower part walked row by row
// inside the clip rectangle, and the two coverage rules of a row.
#pragma once

#include <cstdint>

#include "g3d/g3draster.h"
#include "g3d/g3dwrap.h"

// How a value is interpolated: whole units (texels, light levels) start at value << 16
// and step by delta * R(h); depths start as given and step by ((delta >> 8) * R(h)) >> 8.
enum class G3DLerp { Whole, Depth };

template <int N>
struct G3DEdge {
    int32_t x, dx;
    int32_t q[N], dq[N];

    void Start(const G3DScreenVertex& from, const int32_t* rawFrom, const G3DScreenVertex& to, const int32_t* rawTo,
               const G3DLerp* kinds)
    {
        const int32_t h = to.y - from.y;
        const int32_t deltaX = G3DWrapSub(to.x, from.x);
        x = G3DWrapShl(from.x, 16);
        for (int i = 0; i < N; ++i)
            q[i] = kinds[i] == G3DLerp::Whole ? G3DWrapShl(rawFrom[i], 16) : rawFrom[i];
        if (h == 0) {
            dx = deltaX >= 0 ? INT32_MAX : INT32_MIN;
            for (int i = 0; i < N; ++i)
                dq[i] = 0;
            return;
        }
        const int32_t r = G3DRaster::Recip(h);
        dx = G3DWrapMul(deltaX, r);
        for (int i = 0; i < N; ++i) {
            const int32_t delta = G3DWrapSub(rawTo[i], rawFrom[i]);
            dq[i] = kinds[i] == G3DLerp::Whole ? G3DWrapMul(delta, r) : G3DWrapMul(delta >> 8, r) >> 8;
        }
    }

    // k steps at once give exactly what k single steps give (the sums wrap alike).
    void Advance(int32_t k)
    {
        x = G3DWrapAdd(x, G3DWrapMul(dx, k));
        for (int i = 0; i < N; ++i)
            q[i] = G3DWrapAdd(q[i], G3DWrapMul(dq[i], k));
    }
};

// Walks the rows of the triangle (a, b, c). load(vertex, raw) gives a corner's N raw
// values; span(xL, xR, row, qL, qR) fills one row. With RowParity, G3DRowParity is the
// screen row's parity while a span runs and flips after each one (the setups of the
// fillers that can dither keep it so whether they dither or not).
template <int N, bool RowParity = false, class Load, class Span>
void G3DFillTriangle(const G3DScreenVertex* a, const G3DScreenVertex* b, const G3DScreenVertex* c,
                     const G3DLerp (&kinds)[N], Load load, Span span)
{
    const G3DScreenVertex *top, *mid, *bot;
    if (a->y <= b->y) {
        if (a->y > c->y) {
            top = c; mid = a; bot = b;
        } else if (b->y <= c->y) {
            top = a; mid = b; bot = c;
        } else {
            top = a; mid = c; bot = b;
        }
    } else if (c->y <= b->y) {
        top = c; mid = b; bot = a;
    } else if (a->y <= c->y) {
        top = b; mid = a; bot = c;
    } else {
        top = b; mid = c; bot = a;
    }

    int32_t rawTop[N > 0 ? N : 1], rawMid[N > 0 ? N : 1], rawBot[N > 0 ? N : 1];
    load(*top, rawTop);
    load(*mid, rawMid);
    load(*bot, rawBot);

    G3DEdge<N> shortEdge, longEdge;
    shortEdge.Start(*top, rawTop, *mid, rawMid, kinds);
    longEdge.Start(*top, rawTop, *bot, rawBot, kinds);
    const bool shortIsRight = shortEdge.dx > longEdge.dx;

    const int32_t clipTop = G3DClipRect.top, clipBottom = G3DClipRect.bottom;
    const int32_t width = G3DFrameWidth;
    int32_t y = top->y;
    int32_t row = G3DWrapMul(y, width);

    auto drawRow = [&]() {
        if constexpr (RowParity)
            G3DRowParity = y & 1;
        if (shortIsRight)
            span(longEdge.x, shortEdge.x, row, longEdge.q, shortEdge.q);
        else
            span(shortEdge.x, longEdge.x, row, shortEdge.q, longEdge.q);
        if constexpr (RowParity)
            G3DRowParity ^= 1;
        shortEdge.Advance(1);
        longEdge.Advance(1);
        row = G3DWrapAdd(row, width);
        ++y;
    };
    auto skip = [&](int32_t k) {
        shortEdge.Advance(k);
        longEdge.Advance(k);
        row = G3DWrapAdd(row, G3DWrapMul(k, width));
        y += k;
    };

    if (mid->y != top->y) {
        if (y < clipTop)
            skip(mid->y <= clipTop ? mid->y - y : clipTop - y);
        while (y < mid->y && y < clipBottom)
            drawRow();
        if (y < mid->y)
            return; // stopped by the clip bottom
    }

    shortEdge.Start(*mid, rawMid, *bot, rawBot, kinds);
    if (y < clipTop) {
        if (bot->y <= clipTop)
            return;
        skip(clipTop - y);
    }
    while (y < bot->y && y < clipBottom)
        drawRow();
}

// First pixel and count of a row by the floor rule (sprite, laser, textured spans):
// the pixel under the right edge is included.
inline void G3DCoverFloor(int32_t xL, int32_t xR, int32_t& x, int32_t& n)
{
    x = xL >> 16;
    n = (G3DWrapSub(xR, xL) >> 16) + 1;
}

// First pixel and count by the rounding rule (flat and Gouraud spans).
inline void G3DCoverRound(int32_t xL, int32_t xR, int32_t& x, int32_t& n)
{
    x = G3DWrapAdd(xL, 0x8000) >> 16;
    n = (G3DWrapAdd(xR, 0x8000) >> 16) - x;
}

// The per-pixel step of a value across a span of n > 0 pixels.
inline int32_t G3DSpanStep(int32_t recip, int32_t qL, int32_t qR)
{
    return G3DWrapMul(recip, G3DWrapSub(qR, qL) >> 8) >> 8;
}

// Clips the span [x, x + n) to the clip rectangle's columns; returns the number of
// pixels cut at the left (the values must advance by that many steps). n <= 0 after the
// call means nothing is drawn.
inline int32_t G3DClipSpan(int32_t& x, int32_t& n)
{
    int32_t cut = 0;
    if (x < G3DClipRect.left) {
        cut = G3DClipRect.left - x;
        n -= cut;
        x = G3DClipRect.left;
    }
    if (x + n > G3DClipRect.right)
        n = G3DClipRect.right - x;
    return cut;
}

// The dither offsets (1/65536 texel) of the first and the second pixel of a pair, from
// the row's parity p and the parity s of the span's unclipped first column.
inline void G3DDitherOffsets(int32_t p, int32_t s, int32_t& first, int32_t& second)
{
    const int32_t base = s * 0x2000 + (1 - p) * 0x4000;
    first = base + p * 0x2000;
    second = (base ^ 0x6000) + p * 0x2000;
}

// The stored depth of a view z: z >> 10 unsigned, saturated to 0xFFFF.
inline uint32_t G3DDepthOf(int32_t z)
{
    const uint32_t d = static_cast<uint32_t>(z) >> 10;
    return d < 0xFFFFu ? d : 0xFFFFu;
}

struct G3DSpanRun;

// The run of a sprite or additive span (frame, depth, u and v after clipping, the
// texels' masks and the dither offsets for the row); false when nothing is to be drawn
// (or, for a sprite span, the row went to G3DRaster::SpriteCoverage).
bool G3DSpriteRun(int32_t xL, int32_t xR, int32_t row, const G3DTexels* bitmap, int32_t uL, int32_t vL,
                  int32_t uR, int32_t vR, G3DSpanRun& run, bool sprite);
// Whether every texel index a sprite span can form lies inside the texels.
bool G3DTexelsAreSafe(const G3DTexels* bitmap);

using G3DTexelSpan = void (*)(int32_t xL, int32_t xR, int32_t row, const G3DTexels* bitmap, int32_t uL,
                              int32_t vL, int32_t uR, int32_t vR);

// The setup of the texel fillers (sprite, additive): u and v in whole texels, the row
// parity kept for the dithered spans.
inline void G3DFillTexelTriangle(const G3DScreenVertex* a, const G3DScreenVertex* b, const G3DScreenVertex* c,
                                 const G3DTexels* bitmap, G3DTexelSpan span)
{
    static constexpr G3DLerp kinds[2] = {G3DLerp::Whole, G3DLerp::Whole};
    G3DFillTriangle<2, true>(
        a, b, c, kinds,
        [](const G3DScreenVertex& v, int32_t* raw) {
            raw[0] = v.u;
            raw[1] = v.v;
        },
        [bitmap, span](int32_t xL, int32_t xR, int32_t row, const int32_t* qL, const int32_t* qR) {
            span(xL, xR, row, bitmap, qL[0], qL[1], qR[0], qR[1]);
        });
}
