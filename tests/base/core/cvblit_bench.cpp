// Fill rates of the blitter loops on a full 480x272 frame, beside memset of the
// same bytes and a row-by-row memcpy of the same rows (the machine's copy speed,
// the measure the loops are compared with): the unscaled copy, the colour-keyed copy, the layer-alpha and
// pixel-alpha blends, lighten, the zoomed copy and blend, the high-quality zoom
// and the turned draw, each with the baseline loop table (/0) and the x86-64-v3
// one (/1); then the same through the layer's blitters with a sprite (the table
// chosen at start-up). Counters are target pixels per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "base/core/cvblitkernels.h"
#include "base/core/cvlayer.h"
#include "base/core/cvlayer_blitters.h"
#include "base/core/cvpixelops.h"
#include "base/libc/cvvariant.h"
#include "base/sprites/cvsprite.h"

namespace {

constexpr int kW = 480, kH = 272;
constexpr int64_t kPixels = int64_t(kW) * kH;

struct Frame {
    std::vector<uint16_t> target, source;
    std::vector<uint8_t> alpha;
    Frame() : target(size_t(kPixels)), source(size_t(kPixels) * 4), alpha(size_t(kPixels) * 4)
    {
        uint32_t s = 1;
        for (size_t i = 0; i < source.size(); ++i) {
            s = s * 1664525u + 1013904223u;
            source[i] = (s >> 20) % 7 == 0 ? 0xF81F : uint16_t(s >> 8);
            alpha[i] = uint8_t((s >> 12) % 33);
        }
        for (size_t i = 0; i < target.size(); ++i) target[i] = uint16_t(i * 2654435761u >> 16);
    }
    // A job that covers the whole frame; the source is kW x kH (or larger for zoom < 1).
    CVBLITJOB Job(int srcW, int srcH)
    {
        CVBLITJOB job;
        job.pTarget = target.data();
        job.Stride = kW * 2;
        job.Left = 0;
        job.Top = 0;
        job.Right = kW;
        job.Bottom = kH;
        job.pPixels = source.data();
        job.pAlpha = alpha.data();
        job.Width = srcW;
        job.SizeX = srcW;
        job.SizeY = srcH;
        job.Alpha = 20;
        return job;
    }
};

void Report(benchmark::State& state)
{
    state.counters["pixels"] = benchmark::Counter(double(kPixels) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
    state.SetBytesProcessed(int64_t(state.iterations()) * kPixels * 2);
}

void BM_Memset(benchmark::State& state)
{
    Frame f;
    for (auto _ : state) {
        std::memset(f.target.data(), int(state.iterations() & 0xFF), size_t(kPixels) * 2);
        benchmark::ClobberMemory();
    }
    Report(state);
}
BENCHMARK(BM_Memset);

// The same rows the unscaled blit reads and writes, copied one memcpy per row.
void BM_RowMemcpy(benchmark::State& state)
{
    Frame f;
    for (auto _ : state) {
        for (int y = 0; y < kH; ++y)
            std::memcpy(f.target.data() + size_t(y) * kW, f.source.data() + size_t(y) * kW, size_t(kW) * 2);
        benchmark::ClobberMemory();
    }
    Report(state);
}
BENCHMARK(BM_RowMemcpy);

void RunUpright(benchmark::State& state, int geometry, uint32_t selector, uint32_t zoom)
{
    Frame f;
    const int srcW = int((uint64_t(kW) * 1024 + zoom - 1) / zoom), srcH = int((uint64_t(kH) * 1024 + zoom - 1) / zoom);
    CVBLITJOB job = f.Job(srcW, srcH);
    job.Step = 0x100000u / zoom;
    const CvBlitTable table = static_cast<CvBlitTable>(state.range(0));
    if (!CvBlitTableAvailable(table)) {
        state.SkipWithError("the processor does not run this table");
        return;
    }
    CVBLITKERNEL kernel = CvFindBlitKernelIn(table, geometry, selector);
    for (auto _ : state) {
        kernel(job);
        benchmark::ClobberMemory();
    }
    Report(state);
}

void BM_Plain(benchmark::State& state) { RunUpright(state, CV_BLIT_NORMAL, 0x0, 1024); }
void BM_ColourKey(benchmark::State& state) { RunUpright(state, CV_BLIT_NORMAL, 0x10, 1024); }
void BM_AlphaLayer(benchmark::State& state) { RunUpright(state, CV_BLIT_NORMAL, 0x1, 1024); }
void BM_AlphaPixel(benchmark::State& state) { RunUpright(state, CV_BLIT_NORMAL, 0x2, 1024); }
void BM_Lighten(benchmark::State& state) { RunUpright(state, CV_BLIT_NORMAL, 0x1000, 1024); }
void BM_Darken(benchmark::State& state) { RunUpright(state, CV_BLIT_NORMAL, 0x2000, 1024); }
void BM_ZoomedPlain(benchmark::State& state) { RunUpright(state, CV_BLIT_ZOOMED, 0x0, 2048); }
void BM_ZoomedAlpha(benchmark::State& state) { RunUpright(state, CV_BLIT_ZOOMED, 0x1, 2048); }
void BM_ZoomedHalfSize(benchmark::State& state) { RunUpright(state, CV_BLIT_ZOOMED, 0x0, 512); }
void BM_ZoomedHQ(benchmark::State& state) { RunUpright(state, CV_BLIT_ZOOMEDHQ, 0x0, 512); }
void BM_ZoomedHQAlpha(benchmark::State& state) { RunUpright(state, CV_BLIT_ZOOMEDHQ, 0x1, 512); }
BENCHMARK(BM_Plain)->Arg(CV_BLIT_TABLE_BASELINE)->Arg(CV_BLIT_TABLE_X86V3);
BENCHMARK(BM_ColourKey)->Arg(CV_BLIT_TABLE_BASELINE)->Arg(CV_BLIT_TABLE_X86V3);
BENCHMARK(BM_AlphaLayer)->Arg(CV_BLIT_TABLE_BASELINE)->Arg(CV_BLIT_TABLE_X86V3);
BENCHMARK(BM_AlphaPixel)->Arg(CV_BLIT_TABLE_BASELINE)->Arg(CV_BLIT_TABLE_X86V3);
BENCHMARK(BM_Lighten)->Arg(CV_BLIT_TABLE_BASELINE)->Arg(CV_BLIT_TABLE_X86V3);
BENCHMARK(BM_Darken)->Arg(CV_BLIT_TABLE_BASELINE)->Arg(CV_BLIT_TABLE_X86V3);
BENCHMARK(BM_ZoomedPlain)->Arg(CV_BLIT_TABLE_BASELINE)->Arg(CV_BLIT_TABLE_X86V3);
BENCHMARK(BM_ZoomedAlpha)->Arg(CV_BLIT_TABLE_BASELINE)->Arg(CV_BLIT_TABLE_X86V3);
BENCHMARK(BM_ZoomedHalfSize)->Arg(CV_BLIT_TABLE_BASELINE)->Arg(CV_BLIT_TABLE_X86V3);
BENCHMARK(BM_ZoomedHQ)->Arg(CV_BLIT_TABLE_BASELINE)->Arg(CV_BLIT_TABLE_X86V3);
BENCHMARK(BM_ZoomedHQAlpha)->Arg(CV_BLIT_TABLE_BASELINE)->Arg(CV_BLIT_TABLE_X86V3);

// The fade layer's row operation (a blend of every pixel toward one colour) over
// the frame; it is compiled for the baseline instruction set only.
void BM_FadeRows(benchmark::State& state)
{
    Frame f;
    for (auto _ : state) {
        for (int y = 0; y < kH; ++y) CvBlendColorRow565(f.target.data() + size_t(y) * kW, kW, 0x1234, 13);
        benchmark::ClobberMemory();
    }
    Report(state);
}
BENCHMARK(BM_FadeRows);

// A 480 x 480 phase turned by 30 degrees at zoom 1.0, centred: the box covers
// the whole frame and most of it is drawn.
void RunRotoZoom(benchmark::State& state, uint32_t selector)
{
    Frame f;
    CVBLITJOB job = f.Job(480, 480);
    job.Cx = kW / 2;
    job.Cy = kH / 2;
    job.Ux = 0xDDB3;
    job.Uy = -0x8000;
    job.Vx = 0x8000;
    job.Vy = 0xDDB3;
    job.Hw = 240;
    job.Hh = 240;
    const CvBlitTable table = static_cast<CvBlitTable>(state.range(0));
    if (!CvBlitTableAvailable(table)) {
        state.SkipWithError("the processor does not run this table");
        return;
    }
    CVBLITKERNEL kernel = CvFindBlitKernelIn(table, CV_BLIT_ROTOZOOMED, selector);
    for (auto _ : state) {
        kernel(job);
        benchmark::ClobberMemory();
    }
    Report(state);
}
void BM_RotoZoom(benchmark::State& state) { RunRotoZoom(state, 0x0); }
void BM_RotoZoomAlpha(benchmark::State& state) { RunRotoZoom(state, 0x1); }
BENCHMARK(BM_RotoZoom)->Arg(CV_BLIT_TABLE_BASELINE)->Arg(CV_BLIT_TABLE_X86V3);
BENCHMARK(BM_RotoZoomAlpha)->Arg(CV_BLIT_TABLE_BASELINE)->Arg(CV_BLIT_TABLE_X86V3);

// The same fills through the layer's blitters with a 480 x 272 sprite: placement,
// clip, flag handling and the loop together (the second game: no usage log).
class BenchLayer : public CVLAYER {
public:
    void Paint(CVPAINTDATA*) override {}
};

void RunSprite(benchmark::State& state, uint32_t flags, uint32_t zoom, bool hq)
{
    CvSetVariant(CvVariant::Game2);
    Frame f;
    CVBITMAP* bmp = new CVBITMAP;
    bmp->Width = kW;
    bmp->Height = kH;
    bmp->pPixels = new uint16_t[size_t(kPixels)];
    bmp->pAlpha = new uint8_t[size_t(kPixels)];
    std::memcpy(bmp->pPixels, f.source.data(), size_t(kPixels) * 2);
    std::memcpy(bmp->pAlpha, f.alpha.data(), size_t(kPixels));
    CVSPRITEBASE* base = new CVSPRITEBASE;
    base->pBmp = bmp;
    {
        CVSPRITE sprite;
        sprite.pBase = base;
        sprite.KeepBase = 1;
        sprite.ApplyBase();
        sprite.Flags = flags;
        sprite.Alpha = 20;
        sprite.Zoom = zoom;
        BenchLayer layer;
        CVPAINTDATA paint{16, 2, kW * 2, f.target.data(), RECT{0, 0, kW, kH}};
        CVBLITCLIP clip{0, 0, 0, 0, kW, kH};
        for (auto _ : state) {
            if (hq) layer.BlitZoomedHQ(&paint, &sprite, &clip);
            else if (flags & RZ_ZOOMED) layer.BlitZoomed(&paint, &sprite, &clip);
            else layer.BlitNormal(&paint, &sprite, &clip);
            benchmark::ClobberMemory();
        }
    }
    base->pBmp = nullptr;
    delete base;
    delete bmp;
    CvSetVariant(CvVariant::Game1);
    Report(state);
}

void BM_SpritePlain(benchmark::State& state) { RunSprite(state, 0, 1024, false); }
void BM_SpriteAlphaLayer(benchmark::State& state) { RunSprite(state, ALPHA_LAYER, 1024, false); }
void BM_SpriteAlphaPixelKeyed(benchmark::State& state) { RunSprite(state, ALPHA_PIXEL | TRANS_COLOR, 1024, false); }
void BM_SpriteZoomed(benchmark::State& state) { RunSprite(state, RZ_ZOOMED, 2048, false); }
void BM_SpriteZoomedAlpha(benchmark::State& state) { RunSprite(state, RZ_ZOOMED | ALPHA_LAYER, 2048, false); }
BENCHMARK(BM_SpritePlain);
BENCHMARK(BM_SpriteAlphaLayer);
BENCHMARK(BM_SpriteAlphaPixelKeyed);
BENCHMARK(BM_SpriteZoomed);
BENCHMARK(BM_SpriteZoomedAlpha);

}  // namespace

BENCHMARK_MAIN();
