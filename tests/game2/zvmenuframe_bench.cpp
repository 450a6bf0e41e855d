// The menu frame's work every 20 ms beside references timed in the same run: the
// wipe's band step on a whole 480 x 640 picture beside one memmove of the same
// bytes, and the frame's tick plus the paint of what it dirtied (standing open, and
// while the wipe tears the page, which dirties the whole window) beside a memcpy
// of one frame.
#include <benchmark/benchmark.h>

#include "base/core/cvstockseam.h"
#include "base/filesys/cvfilesys.h"
#include "base/libc/cvvariant.h"
#include "base/sprites/cvfont.h"
#include "game2/cvlayer_wipe.h"
#include "game2/zvmenuframe.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "tests/modules/layers/support/layertarget.h"
#include "tests/support/framecopybench.h"
#include "tests/support/testsupport.h"
#include "tools/sampledata/menuframe2.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 640;
constexpr int kShift = 2;
constexpr int kBand = 16;

void BM_WipeBandStep(benchmark::State& state)
{
    std::vector<uint16_t> picture(static_cast<size_t>(kWidth) * kHeight, 0x1234);
    for (auto _ : state) {
        // Every band pair moves from step kHeight on.
        game2::CVLAYER_WIPE::BandStepPixels(picture.data(), kWidth * 2, kWidth, kHeight, kShift, kBand, kHeight);
        benchmark::DoNotOptimize(picture.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 2);
}
BENCHMARK(BM_WipeBandStep);

void BM_MemmoveFrame(benchmark::State& state)
{
    std::vector<uint16_t> picture(static_cast<size_t>(kWidth) * kHeight + 2 * kShift, 0x1234);
    const size_t bytes = static_cast<size_t>(kWidth) * kHeight * 2;
    for (auto _ : state) {
        std::memmove(picture.data(), picture.data() + 2 * kShift, bytes);
        benchmark::DoNotOptimize(picture.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_MemmoveFrame);

// The frame over a page in a window of the display's size, stacked as the menu
// screen stacks it, opened; with wiping the close runs and the slide is kept going.
void FrameTickAndPaint(benchmark::State& state, bool wiping)
{
    dmtest::TempDir dir;
    CvSetVariant(CvVariant::Game2);
    dmtools::WriteDataSet(".", dmtools::MenuFrameData(kWidth, kHeight));
    CvFileSys = new CVFILESYS;
    CvCreateStocks(CvFileSys);
    {
        dmtest::FrameWindow window(kWidth, kHeight);
        auto* page = new CVLAYER_SPRITES;
        page->NewSprite(L"ui\\fade.spr", 0, 0, 0, 0, 0, 0);
        window.window.AddLayer(page, 100);
        CVFONT font;
        font.Load(L"sp_age_mini", 0);
        auto frame = std::make_unique<game2::ZVMenuFrame>(&font, kWidth, kHeight, 0, 16, 8, kShift, kBand);
        window.window.AddLayer(frame->pScanLayer, 195);
        window.window.AddLayer(frame->pWipe, 190);
        window.window.AddLayer(frame->pBarLayer, 200);
        window.window.AddLayer(frame->pFadeLayer, 201);
        window.window.AddLayerAt(frame->pTextLayer, 300, 20, 160, 90, 150);
        frame->pTextLayer->SetSize(160, 90);
        frame->SetState(game2::ZVMenuFrame::kOpening, 0, 0);
        for (int i = 0; i < 40; ++i) frame->Tick();
        window.PaintAll();
        if (wiping) {
            frame->SetState(game2::ZVMenuFrame::kClosing, 1, 1);
            window.Paint();
        }
        for (auto _ : state) {
            if (wiping) {
                frame->State = game2::ZVMenuFrame::kClosing;
                frame->Counter = 0;
                frame->pWipe->Active = 1;
            }
            frame->Tick();
            window.Paint();
        }
        frame.reset();
        delete page;
    }
    CvDeleteStocks();
    delete CvFileSys;
    CvFileSys = nullptr;
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 2);
}

void BM_FrameTickAndPaintOpen(benchmark::State& state) { FrameTickAndPaint(state, false); }
BENCHMARK(BM_FrameTickAndPaintOpen);

void BM_FrameTickAndPaintWiping(benchmark::State& state) { FrameTickAndPaint(state, true); }
BENCHMARK(BM_FrameTickAndPaintWiping);

void BM_MemcpyFrame(benchmark::State& state) { dmtest::BenchFrameCopy(state, kWidth, kHeight); }
BENCHMARK(BM_MemcpyFrame);

}  // namespace

BENCHMARK_MAIN();
