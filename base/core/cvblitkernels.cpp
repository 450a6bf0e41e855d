// The blitter pixel loops: one template per geometry, instantiated for every
// supported selector. The selector is resolved at compile time, so no flag is
// tested per pixel.
#include "base/core/cvblitkernels.h"

#include "base/core/cvpixelops.h"
#include "base/sprites/bitmap/cvbitmap.h"

#include <array>
#include <cstring>

namespace {

// The per-pixel operation of a selector.
template <uint32_t Sel>
struct PixelOp {
    static constexpr uint32_t kAlphaMode = Sel & 7;  // 0 none, 1 layer, 2 pixel, 3 both, 4 semi
    static constexpr bool kKey = (Sel & CV_SEL_TRANS_COLOR) != 0;
    static constexpr uint32_t kBlend = Sel & (CV_SEL_LIGHTEN | CV_SEL_DARKEN);
    static constexpr bool kUsesPlane = kAlphaMode == 2 || kAlphaMode == 3;
    static constexpr bool kMixes = kAlphaMode != 0 || kBlend != 0;

    // The alpha of one source pixel from its plane byte.
    static inline uint32_t Alpha(uint32_t spriteAlpha, uint32_t plane)
    {
        if constexpr (kAlphaMode == 1) return spriteAlpha;
        else if constexpr (kAlphaMode == 2) return plane;
        else if constexpr (kAlphaMode == 3) return (plane * spriteAlpha) >> 5;
        else return CV_ALPHA_OPAQUE;
    }

    // The new destination from source s, destination d and alpha a. Blend and
    // scale are taken without their shortcuts (same results, no branches).
    static inline uint16_t Mix(uint16_t s, uint16_t d, uint32_t a)
    {
        if constexpr (kAlphaMode == 1 || kAlphaMode == 2 || kAlphaMode == 3) a = a < CV_ALPHA_OPAQUE ? a : CV_ALPHA_OPAQUE;
        if constexpr (kBlend == 0) {
            if constexpr (kAlphaMode == 0) return s;
            else if constexpr (kAlphaMode == 4) return CvHalfSum565(s, d);
            else return CvPack565((CvSpread565(s) * a + CvSpread565(d) * (CV_ALPHA_OPAQUE - a)) >> 5);
        } else {
            uint16_t t;
            if constexpr (kAlphaMode == 0) t = s;
            else if constexpr (kAlphaMode == 4) t = CvHalfSum565(s, d);
            else t = CvPack565((CvSpread565(s) * a) >> 5);
            if constexpr (kBlend == CV_SEL_LIGHTEN) return CvLighten565(d, t);
            else return CvDarken565(d, t);
        }
    }
};

inline uint16_t* TargetRow(const CVBLITJOB& job, int32_t y)
{
    return reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(job.pTarget) +
                                       static_cast<ptrdiff_t>(y) * job.Stride);
}

// Unscaled: target (X, Y) takes phase pixel (X - X0, Y - Y0).
template <uint32_t Sel>
struct NormalLoop {
    static void Run(const CVBLITJOB& job)
    {
        using Op = PixelOp<Sel>;
        const int32_t n = job.Right - job.Left;
        const uint32_t alpha = job.Alpha;
        for (int32_t y = job.Top; y < job.Bottom; ++y) {
            const ptrdiff_t index = static_cast<ptrdiff_t>(job.PhaseOffset) +
                                    static_cast<ptrdiff_t>(y - job.Y0) * job.Width + (job.Left - job.X0);
            const uint16_t* src = job.pPixels + index;
            uint16_t* dst = TargetRow(job, y) + job.Left;
            if constexpr (Sel == 0) {
                std::memcpy(dst, src, static_cast<size_t>(n) * sizeof(uint16_t));
            } else {
                const uint8_t* plane = Op::kUsesPlane ? job.pAlpha + index : nullptr;
                for (int32_t k = 0; k < n; ++k) {
                    const uint16_t s = src[k];
                    const uint16_t d = dst[k];
                    uint32_t a = 0;
                    if constexpr (Op::kUsesPlane) a = Op::Alpha(alpha, plane[k]);
                    else a = Op::Alpha(alpha, 0);
                    const uint16_t m = Op::Mix(s, d, a);
                    // The colour key keeps the destination (a select, not a branch).
                    if constexpr (Op::kKey) dst[k] = s == CV_COLORKEY ? d : m;
                    else dst[k] = m;
                }
            }
        }
    }
};

// Zoomed, nearest pixel: row (Y - Y0) * Step / 1024; in each row the k-th pixel
// takes column (Left - X0) * Step / 1024 + k * Step / 1024 (a running sum).
template <uint32_t Sel>
struct ZoomedLoop {
    static void Run(const CVBLITJOB& job)
    {
        using Op = PixelOp<Sel>;
        const int32_t n = job.Right - job.Left;
        const uint32_t step = job.Step, alpha = job.Alpha;
        const ptrdiff_t firstColumn = static_cast<ptrdiff_t>((static_cast<uint64_t>(job.Left - job.X0) * step) >> 10);
        for (int32_t y = job.Top; y < job.Bottom; ++y) {
            const ptrdiff_t row = static_cast<ptrdiff_t>((static_cast<uint64_t>(y - job.Y0) * job.Step) >> 10);
            const ptrdiff_t index = static_cast<ptrdiff_t>(job.PhaseOffset) + row * job.Width + firstColumn;
            const uint16_t* src = job.pPixels + index;
            const uint8_t* plane = Op::kUsesPlane ? job.pAlpha + index : nullptr;
            uint16_t* dst = TargetRow(job, y) + job.Left;
            uint32_t sum = 0;
            for (int32_t k = 0; k < n; ++k, sum += step) {
                const uint32_t c = sum >> 10;
                const uint16_t s = src[c];
                const uint16_t d = dst[k];
                uint16_t m = s;
                if constexpr (Op::kMixes) {
                    uint32_t a = 0;
                    if constexpr (Op::kUsesPlane) a = Op::Alpha(alpha, plane[c]);
                    else a = Op::Alpha(alpha, 0);
                    m = Op::Mix(s, d, a);
                }
                if constexpr (Op::kKey) dst[k] = s == CV_COLORKEY ? d : m;
                else dst[k] = m;
            }
        }
    }
};

// The averaged colour of four samples: red and green rounded down, blue to the
// nearest; s0 alone when one of the other three is the colour key.
inline uint16_t Average4(uint16_t s0, uint16_t s1, uint16_t s2, uint16_t s3)
{
    if (s1 == CV_COLORKEY || s2 == CV_COLORKEY || s3 == CV_COLORKEY) return s0;
    const uint32_t r = ((s0 >> 11) + (s1 >> 11) + (s2 >> 11) + (s3 >> 11)) >> 2;
    const uint32_t g = (((s0 >> 5) & 0x3F) + ((s1 >> 5) & 0x3F) + ((s2 >> 5) & 0x3F) + ((s3 >> 5) & 0x3F)) >> 2;
    const uint32_t b = ((s0 & 0x1F) + (s1 & 0x1F) + (s2 & 0x1F) + (s3 & 0x1F) + 2) >> 2;
    return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

// High-quality zoom: four samples per target pixel, S0 and S1 half a step apart
// in the row, S2 and S3 below them by the whole rows in half a step. Samples
// beyond the last column or row of the phase take the last one.
template <uint32_t Sel>
struct ZoomedHQLoop {
    static void Run(const CVBLITJOB& job)
    {
        using Op = PixelOp<Sel>;
        const int32_t n = job.Right - job.Left;
        const uint32_t step = job.Step, alpha = job.Alpha;
        const uint32_t half = step / 2;
        const uint32_t rowsInHalf = half >> 10;
        const uint32_t lastColumn = static_cast<uint32_t>(job.SizeX - 1);
        const uint32_t lastRow = static_cast<uint32_t>(job.SizeY - 1);
        const uint32_t firstColumn = static_cast<uint32_t>((static_cast<uint64_t>(job.Left - job.X0) * step) >> 10);
        for (int32_t y = job.Top; y < job.Bottom; ++y) {
            const uint32_t r0 = static_cast<uint32_t>((static_cast<uint64_t>(y - job.Y0) * step) >> 10);
            uint32_t r1 = r0 + rowsInHalf;
            if (r1 > lastRow) r1 = lastRow;
            const ptrdiff_t row0 = static_cast<ptrdiff_t>(job.PhaseOffset) + static_cast<ptrdiff_t>(r0) * job.Width;
            const ptrdiff_t row1 = static_cast<ptrdiff_t>(job.PhaseOffset) + static_cast<ptrdiff_t>(r1) * job.Width;
            uint16_t* dst = TargetRow(job, y) + job.Left;
            uint32_t sum = 0;
            for (int32_t k = 0; k < n; ++k, sum += step) {
                const uint32_t c0 = firstColumn + (sum >> 10);
                uint32_t c1 = firstColumn + ((sum + half) >> 10);
                if (c1 > lastColumn) c1 = lastColumn;
                const uint16_t s0 = job.pPixels[row0 + c0];
                // The colour key is tested on the first sample alone.
                if constexpr (Op::kKey) {
                    if (s0 == CV_COLORKEY) continue;
                }
                const uint16_t f =
                    Average4(s0, job.pPixels[row0 + c1], job.pPixels[row1 + c0], job.pPixels[row1 + c1]);
                if constexpr (!Op::kMixes) {
                    dst[k] = f;
                } else {
                    uint32_t a = 0;
                    if constexpr (Op::kUsesPlane) {
                        const uint8_t* p = job.pAlpha;
                        a = (Op::Alpha(alpha, p[row0 + c0]) + Op::Alpha(alpha, p[row0 + c1]) +
                             Op::Alpha(alpha, p[row1 + c0]) + Op::Alpha(alpha, p[row1 + c1]) + 2) >> 2;
                    } else {
                        a = Op::Alpha(alpha, 0);
                    }
                    dst[k] = Op::Mix(f, dst[k], a);
                }
            }
        }
    }
};

inline int64_t FloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Narrows [first, last] to the k for which lo < start + k * step < hi.
inline void NarrowRun(int64_t start, int64_t step, int64_t lo, int64_t hi, int64_t& first, int64_t& last)
{
    if (step == 0) {
        if (!(lo < start && start < hi)) last = first - 1;
        return;
    }
    if (step < 0) {
        const int64_t l = -hi;
        hi = -lo;
        lo = l;
        start = -start;
        step = -step;
    }
    const int64_t from = FloorDiv(lo - start, step) + 1;
    const int64_t to = -FloorDiv(-(hi - start), step) - 1;  // ceil((hi - start) / step) - 1
    if (from > first) first = from;
    if (to < last) last = to;
}

// Turned and zoomed: target (X, Y) maps back to U = (X - Cx) Ux + (Y - Cy) Uy,
// V = (X - Cx) Vx + (Y - Cy) Vy (16.16); u, v are U, V / 65536 truncated toward
// zero, and the pixel is drawn when -Hw < u < Hw and -Hh < v < Hh, from phase
// column Hw + u and row Hh + v. A turned rectangle meets every row in one run,
// which is found per row before the run is stepped through by additions.
template <uint32_t Sel>
struct RotoZoomLoop {
    static void Run(const CVBLITJOB& job)
    {
        using Op = PixelOp<Sel>;
        const int64_t uEdge = static_cast<int64_t>(job.Hw) * 65536;
        const int64_t vEdge = static_cast<int64_t>(job.Hh) * 65536;
        const ptrdiff_t centre = static_cast<ptrdiff_t>(job.PhaseOffset) +
                                 static_cast<ptrdiff_t>(job.Hh) * job.Width + job.Hw;
        const int32_t n = job.Right - job.Left;
        const uint32_t alpha = job.Alpha;
        const int64_t ux = job.Ux, vx = job.Vx;
        for (int32_t y = job.Top; y < job.Bottom; ++y) {
            const int64_t dx = job.Left - job.Cx;
            const int64_t dy = y - job.Cy;
            int64_t u = dx * job.Ux + dy * job.Uy;
            int64_t v = dx * job.Vx + dy * job.Vy;
            int64_t first = 0, last = n - 1;
            NarrowRun(u, job.Ux, -uEdge, uEdge, first, last);
            NarrowRun(v, job.Vx, -vEdge, vEdge, first, last);
            if (first > last) continue;
            u += first * job.Ux;
            v += first * job.Vx;
            uint16_t* dst = TargetRow(job, y) + job.Left;
            for (int64_t k = first; k <= last; ++k, u += ux, v += vx) {
                const ptrdiff_t index = centre + static_cast<ptrdiff_t>(v / 65536) * job.Width +
                                        static_cast<ptrdiff_t>(u / 65536);
                const uint16_t s = job.pPixels[index];
                const uint16_t d = dst[k];
                uint16_t m = s;
                if constexpr (Op::kMixes) {
                    uint32_t a = 0;
                    if constexpr (Op::kUsesPlane) a = Op::Alpha(alpha, job.pAlpha[index]);
                    else a = Op::Alpha(alpha, 0);
                    m = Op::Mix(s, d, a);
                }
                if constexpr (Op::kKey) dst[k] = s == CV_COLORKEY ? d : m;
                else dst[k] = m;
            }
        }
    }
};

template <uint32_t... S>
struct SelectorList {};

// Every selector with a loop: the 26 combinations of alpha mode, colour key and
// lighten or darken. (The colour key with ALPHA_PIXEL under lighten or darken,
// ALPHA_SEMI with another alpha mode, lighten with darken, the dynamic mode and
// the flip, turn and unnamed bits have none.)
using Supported = SelectorList<0x0000, 0x0001, 0x0002, 0x0003, 0x0004, 0x0010, 0x0011, 0x0012, 0x0013, 0x0014,
                               0x1000, 0x1001, 0x1002, 0x1003, 0x1004, 0x1010, 0x1011, 0x1014, 0x2000, 0x2001,
                               0x2002, 0x2003, 0x2004, 0x2010, 0x2011, 0x2014>;

struct Entry {
    uint32_t selector;
    CVBLITKERNEL kernel;
};

template <template <uint32_t> class Loop, uint32_t... S>
constexpr std::array<Entry, sizeof...(S)> MakeTable(SelectorList<S...>)
{
    return {{{S, &Loop<S>::Run}...}};
}

template <uint32_t... S>
constexpr std::array<uint32_t, sizeof...(S)> MakeSelectors(SelectorList<S...>)
{
    return {{S...}};
}

constexpr auto kSelectors = MakeSelectors(Supported{});
constexpr auto kNormal = MakeTable<NormalLoop>(Supported{});
constexpr auto kZoomed = MakeTable<ZoomedLoop>(Supported{});
constexpr auto kZoomedHQ = MakeTable<ZoomedHQLoop>(Supported{});
constexpr auto kRotoZoom = MakeTable<RotoZoomLoop>(Supported{});
constexpr const Entry* kTables[CV_BLIT_GEOMETRIES] = {kNormal.data(), kZoomed.data(), kZoomedHQ.data(),
                                                      kRotoZoom.data()};

}  // namespace

CVBLITKERNEL CvFindBlitKernel(int geometry, uint32_t selector)
{
    if (geometry < 0 || geometry >= CV_BLIT_GEOMETRIES) return nullptr;
    const Entry* table = kTables[geometry];
    for (size_t i = 0; i < kSelectors.size(); ++i) {
        if (table[i].selector == selector) return table[i].kernel;
    }
    return nullptr;
}

const uint32_t* CvBlitSelectors(size_t* count)
{
    if (count) *count = kSelectors.size();
    return kSelectors.data();
}
