// The zoomed blitter loop (nearest source pixel).
// Included only by its two row files, one per kernel table.
#pragma once

#include "base/core/cvblitloops.h"

namespace {

// Zoomed, nearest pixel: row (Y - Y0) * Step / 1024; in each row the k-th pixel
// takes column (Left - X0) * Step / 1024 + k * Step / 1024 (a running sum). The
// columns are worked out once per stretch of the target and serve every row.
template <uint32_t Sel>
struct ZoomedLoop {
    static void Run(const CVBLITJOB& job)
    {
        using Op = PixelOp<Sel>;
        const int32_t n = job.Right - job.Left;
        const uint32_t step = job.Step;
        const ptrdiff_t firstColumn = static_cast<ptrdiff_t>((static_cast<uint64_t>(job.Left - job.X0) * step) >> 10);
        ZoomColumns columns;
        uint16_t pixels[kChunk];
        uint8_t alphas[kChunk];
        for (int32_t k0 = 0; k0 < n; k0 += kChunk) {
            const int32_t m = Smaller(kChunk, n - k0);
            columns.Fill(step, k0, m, static_cast<int64_t>(job.SizeX) - firstColumn);
            for (int32_t y = job.Top; y < job.Bottom; ++y) {
                const ptrdiff_t row = static_cast<ptrdiff_t>((static_cast<uint64_t>(y - job.Y0) * step) >> 10);
                const ptrdiff_t index = static_cast<ptrdiff_t>(job.PhaseOffset) + row * job.Width + firstColumn;
                const uint8_t* plane = Op::kUsesPlane ? job.pAlpha + index : nullptr;
                uint16_t* dst = TargetRow(job, y) + job.Left + k0;
                // A plain copy gathers straight into the target.
                uint16_t* out = Op::kMixes || Op::kKey ? pixels : dst;
                columns.Gather<Op::kUsesPlane>(job.pPixels + index, plane, m, out, alphas);
                if constexpr (Op::kMixes || Op::kKey) MixRow<Sel, uint8_t>(dst, pixels, pixels, alphas, job.Alpha, m);
            }
        }
    }
};

}  // namespace
