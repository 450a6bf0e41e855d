// The menu screen's main page every 20 ms beside a reference timed in the same run:
// one page-machine tick (typewriters, arrow animation, the bar's glide, the frame's
// effects) plus the engine's paint pass of what it dirtied, the full redraw of every
// 200th pass included, beside a memcpy of one 480 x 640 frame.
#include <benchmark/benchmark.h>

#include "base/core/cvglobals.h"
#include "base/core/cvscreen.h"
#include "base/core/cvstockseam.h"
#include "base/filesys/cvfilesys.h"
#include "base/libc/cvvariant.h"
#include "game2/zvmenuframe.h"
#include "game2/zvmenuscreen.h"
#include "game2/zvscreens.h"
#include "tests/base/core/testdisplay.h"
#include "tests/game2/menuscreenfiles.h"
#include "tests/support/framecopybench.h"
#include "tests/support/testsupport.h"

#include <memory>

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 640;

void BM_MainPageTickAndPaint(benchmark::State& state)
{
    dmtest::TempDir dir;
    CvSetVariant(CvVariant::Game2);
    // Every file the screen's pages read when it is built, as its tests write them.
    if (!dmtools::WriteDataSet(".", g2test::MenuScreenFiles())) {
        state.SkipWithError("cannot write the menu's files");
        return;
    }
    CvFileSys = new CVFILESYS;
    CvCreateStocks(CvFileSys);
    {
        dmtest::HeadlessDisplay hd(kWidth, kHeight);
        auto menu = std::make_unique<game2::ZVMenuScreen>(&hd.display);
        CvCurrentScreen = menu.get();
        menu->Activate(game2::ZvScreenParam(1));  // the main page at once
        // The frame open and every entry typed out: the page as it idles.
        for (int i = 0; i < 100; ++i) {
            menu->Tick();
            CvPaintScreen();
        }
        for (auto _ : state) {
            menu->Tick();
            CvPaintScreen();
        }
        menu->Deactivate();
        CvCurrentScreen = nullptr;
    }
    CvDeleteStocks();
    delete CvFileSys;
    CvFileSys = nullptr;
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 2);
}
BENCHMARK(BM_MainPageTickAndPaint);

void BM_MemcpyFrame(benchmark::State& state) { dmtest::BenchFrameCopy(state, kWidth, kHeight); }
BENCHMARK(BM_MemcpyFrame);

}  // namespace

BENCHMARK_MAIN();
