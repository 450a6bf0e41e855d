// The unscaled blitter loop.
// Included only by its two row files, one per kernel table.
#pragma once

#include "base/core/cvblitloops.h"

namespace {

// Unscaled: target (X, Y) takes phase pixel (X - X0, Y - Y0).
template <uint32_t Sel>
struct NormalLoop {
    static void Run(const CVBLITJOB& job)
    {
        const int32_t n = job.Right - job.Left;
        for (int32_t y = job.Top; y < job.Bottom; ++y) {
            const ptrdiff_t index = static_cast<ptrdiff_t>(job.PhaseOffset) +
                                    static_cast<ptrdiff_t>(y - job.Y0) * job.Width + (job.Left - job.X0);
            const uint16_t* src = job.pPixels + index;
            uint16_t* dst = TargetRow(job, y) + job.Left;
            if constexpr (Sel == 0) {
                std::memcpy(dst, src, static_cast<size_t>(n) * sizeof(uint16_t));
            } else {
                const uint8_t* plane = PixelOp<Sel>::kUsesPlane ? job.pAlpha + index : nullptr;
                MixRow<Sel, uint8_t>(dst, src, src, plane, job.Alpha, n);
            }
        }
    }
};

}  // namespace
