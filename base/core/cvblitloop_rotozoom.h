// The turned and zoomed blitter loop.
// Included only by its two row files, one per kernel table.
#pragma once

#include "base/core/cvblitloops.h"

namespace {

inline int64_t FloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// One edge pair of the turned draw: the k of a row for which
// lo < start + k * step < hi, as the interval [from, to]. From one row to the
// next, start moves by delta. When delta is at most a few steps the bounds are
// moved by single steps, each one an exact test, instead of divided anew.
struct RunEdge {
    static constexpr int64_t kWalkSteps = 8;
    static constexpr int64_t kAll = int64_t(1) << 40;  // beyond any row
    int64_t start = 0, step = 0, delta = 0, lo = 0, hi = 0;
    int64_t from = 0, to = -1;
    bool walk = false;

    void Begin(int64_t s, int64_t st, int64_t rowDelta, int64_t l, int64_t h)
    {
        if (st < 0) {  // mirrored, so that the step is positive
            const int64_t t = -h;
            h = -l;
            l = t;
            s = -s;
            st = -st;
            rowDelta = -rowDelta;
        }
        start = s;
        step = st;
        delta = rowDelta;
        lo = l;
        hi = h;
        walk = st != 0 && (rowDelta < 0 ? -rowDelta : rowDelta) <= kWalkSteps * st;
        Solve();
    }

    void Solve()
    {
        if (step == 0) {
            const bool inside = lo < start && start < hi;
            from = inside ? -kAll : 1;
            to = inside ? kAll : 0;
            return;
        }
        from = FloorDiv(lo - start, step) + 1;
        to = -FloorDiv(start - hi, step) - 1;  // ceil((hi - start) / step) - 1
    }

    void NextRow()
    {
        start += delta;
        if (!walk) {
            Solve();
            return;
        }
        while (start + from * step <= lo) ++from;
        while (start + (from - 1) * step > lo) --from;
        while (start + to * step >= hi) --to;
        while (start + (to + 1) * step < hi) ++to;
    }
};

// The source offsets (from the phase centre) of m target pixels of a turned row:
// trunc(v / 65536) * width + trunc(u / 65536) with u, v starting at the given values
// and stepping by ux, vx. Every u and v of the m pixels fits 32 bits and so does
// every offset (RotoZoomLoop checks); lanes past m are computed with wrapping sums
// and not used. out has room for m rounded up to whole vectors.
inline void TurnedOffsets(int32_t u, int32_t v, int32_t ux, int32_t vx, int32_t width, int32_t m, int32_t* out)
{
    constexpr int32_t kWords = kLanes / 2;
    typedef uint32_t Words __attribute__((vector_size(4 * kWords)));
    typedef int32_t SignedWords __attribute__((vector_size(4 * kWords)));
    Words lane;
    for (int32_t j = 0; j < kWords; ++j) lane[j] = static_cast<uint32_t>(j);
    Words uu = static_cast<uint32_t>(u) + lane * static_cast<uint32_t>(ux);
    Words vv = static_cast<uint32_t>(v) + lane * static_cast<uint32_t>(vx);
    const uint32_t uStep = static_cast<uint32_t>(ux) * kWords, vStep = static_cast<uint32_t>(vx) * kWords;
    // Truncation toward zero: a negative value is moved up by 65535 before the shift.
    const auto whole = [](Words x) {
        const Words up = (Words)((SignedWords)x >> 31) & 0xFFFF;
        return (SignedWords)(x + up) >> 16;
    };
    for (int32_t i = 0; i < m; i += kWords, uu += uStep, vv += vStep) {
        const Words offset = (Words)whole(vv) * static_cast<uint32_t>(width) + (Words)whole(uu);
        std::memcpy(out + i, &offset, sizeof offset);
    }
}

// Turned and zoomed: target (X, Y) maps back to U = (X - Cx) Ux + (Y - Cy) Uy,
// V = (X - Cx) Vx + (Y - Cy) Vy (16.16); u, v are U, V / 65536 truncated toward
// zero, and the pixel is drawn when -Hw < u < Hw and -Hh < v < Hh, from phase
// column Hw + u and row Hh + v. A turned rectangle meets every row in one run;
// the run's ends follow from row to row (RunEdge).
//
// The target is walked in bands of kBandRows rows and, inside a band, in tiles of
// kTileColumns columns, so that the source pixels one tile reads (a small turned
// square) stay in the first-level cache; each band's rows are then blended whole.
// The source offsets of a tile's row come from 32-bit vector sums (TurnedOffsets)
// when every value fits 32 bits, else from the 64-bit sums one pixel at a time.
template <uint32_t Sel>
struct RotoZoomLoop {
    static constexpr int32_t kBandRows = 16;
    static constexpr int32_t kTileColumns = 32;

    static void Run(const CVBLITJOB& job)
    {
        using Op = PixelOp<Sel>;
        constexpr bool kBuffered = Op::kMixes || Op::kKey;
        const int64_t uEdge = static_cast<int64_t>(job.Hw) * 65536;
        const int64_t vEdge = static_cast<int64_t>(job.Hh) * 65536;
        const ptrdiff_t centre = static_cast<ptrdiff_t>(job.PhaseOffset) +
                                 static_cast<ptrdiff_t>(job.Hh) * job.Width + job.Hw;
        const uint16_t* pixelsAt = job.pPixels + centre;
        const uint8_t* alphasAt = Op::kUsesPlane ? job.pAlpha + centre : nullptr;
        const int32_t n = job.Right - job.Left;
        const int64_t ux = job.Ux, vx = job.Vx;
        const int64_t dx = job.Left - job.Cx;
        const int64_t dy = job.Top - job.Cy;
        // Inside the run |u| < uEdge and |v| < vEdge; the offsets stay below
        // (Hh + 1) * Width + Hw.
        const bool words = uEdge < (int64_t(1) << 31) && vEdge < (int64_t(1) << 31) &&
                           (static_cast<int64_t>(job.Hh) + 1) * job.Width + job.Hw < (int64_t(1) << 31);
        RunEdge uRun, vRun;
        uRun.Begin(dx * job.Ux + dy * job.Uy, job.Ux, job.Uy, -uEdge, uEdge);
        vRun.Begin(dx * job.Vx + dy * job.Vy, job.Vx, job.Vy, -vEdge, vEdge);
        int64_t u0 = dx * job.Ux + dy * job.Uy;
        int64_t v0 = dx * job.Vx + dy * job.Vy;

        int64_t first[kBandRows], last[kBandRows], uRow[kBandRows], vRow[kBandRows];
        uint16_t pixels[kBuffered ? kBandRows : 1][kChunk];
        uint8_t alphas[Op::kUsesPlane ? kBandRows : 1][kChunk];
        int32_t offsets[kTileColumns + kLanes];
        for (int32_t y0 = job.Top; y0 < job.Bottom; y0 += kBandRows) {
            const int32_t rows = Smaller(kBandRows, job.Bottom - y0);
            int64_t bandFirst = n, bandLast = -1;
            for (int32_t r = 0; r < rows; ++r, u0 += job.Uy, v0 += job.Vy, uRun.NextRow(), vRun.NextRow()) {
                first[r] = uRun.from > vRun.from ? uRun.from : vRun.from;
                last[r] = uRun.to < vRun.to ? uRun.to : vRun.to;
                if (first[r] < 0) first[r] = 0;
                if (last[r] > n - 1) last[r] = n - 1;
                uRow[r] = u0;
                vRow[r] = v0;
                if (first[r] > last[r]) continue;
                if (first[r] < bandFirst) bandFirst = first[r];
                if (last[r] > bandLast) bandLast = last[r];
            }
            for (int64_t c0 = bandFirst; c0 <= bandLast; c0 += kChunk) {
                const int64_t c1 = c0 + kChunk - 1 < bandLast ? c0 + kChunk - 1 : bandLast;
                for (int64_t t0 = c0; t0 <= c1; t0 += kTileColumns) {
                    const int64_t t1 = t0 + kTileColumns - 1 < c1 ? t0 + kTileColumns - 1 : c1;
                    for (int32_t r = 0; r < rows; ++r) {
                        const int64_t a = first[r] > t0 ? first[r] : t0;
                        const int64_t b = last[r] < t1 ? last[r] : t1;
                        if (a > b) continue;
                        const int32_t m = static_cast<int32_t>(b - a + 1);
                        uint16_t* out = kBuffered ? pixels[kBuffered ? r : 0] + (a - c0)
                                                  : TargetRow(job, y0 + r) + job.Left + a;
                        uint8_t* outAlpha = alphas[Op::kUsesPlane ? r : 0] + (a - c0);
                        int64_t u = uRow[r] + a * ux, v = vRow[r] + a * vx;
                        if (words) {
                            TurnedOffsets(static_cast<int32_t>(u), static_cast<int32_t>(v), job.Ux, job.Vx, job.Width,
                                          m, offsets);
                            for (int32_t i = 0; i < m; ++i) {
                                out[i] = pixelsAt[offsets[i]];
                                if constexpr (Op::kUsesPlane) outAlpha[i] = alphasAt[offsets[i]];
                            }
                            continue;
                        }
                        for (int32_t i = 0; i < m; ++i, u += ux, v += vx) {
                            const ptrdiff_t offset =
                                static_cast<ptrdiff_t>(v / 65536) * job.Width + static_cast<ptrdiff_t>(u / 65536);
                            out[i] = pixelsAt[offset];
                            if constexpr (Op::kUsesPlane) outAlpha[i] = alphasAt[offset];
                        }
                    }
                }
                if constexpr (kBuffered) {
                    for (int32_t r = 0; r < rows; ++r) {
                        const int64_t a = first[r] > c0 ? first[r] : c0;
                        const int64_t b = last[r] < c1 ? last[r] : c1;
                        if (a > b) continue;
                        MixRow<Sel, uint8_t>(TargetRow(job, y0 + r) + job.Left + a, pixels[r] + (a - c0),
                                             pixels[r] + (a - c0), alphas[Op::kUsesPlane ? r : 0] + (a - c0),
                                             job.Alpha, static_cast<int32_t>(b - a + 1));
                    }
                }
            }
        }
    }
};

}  // namespace
