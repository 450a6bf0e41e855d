// The main menu's work every 15 ms on page MAIN: its tick (camera turn, stations'
// spin, light pulse) plus the paint pass (the title view and its star background are
// redrawn whole every frame), beside a memcpy of one frame in the same run.
#include <benchmark/benchmark.h>

#include "base/core/cvglobals.h"
#include "base/core/cvscreen.h"
#include "base/core/cvstockseam.h"
#include "base/filesys/cvfilesys.h"
#include "base/libc/cvvariant.h"
#include "game1/zvgame.h"
#include "game1/zvmenu.h"
#include "platform/sound/fsound.h"
#include "tests/base/core/testdisplay.h"
#include "tests/support/framecopybench.h"
#include "tests/support/testsupport.h"
#include "tools/sampledata/sampledata.h"

#include <memory>

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 272;

void BM_MenuTickAndPaint(benchmark::State& state)
{
    dmtest::TempDir dir;
    CvSetVariant(CvVariant::Game1);
    dmtools::WriteDataSet(".", dmtools::SampleData(1));
    CvFileSys = new CVFILESYS;
    CvCreateStocks(CvFileSys);
    {
        dmtest::HeadlessDisplay hd(kWidth, kHeight);
        auto game = std::make_unique<CVZVGame>();
        game->RegisterScreens(&hd.display);
        game->SetScreen("Menu", game.get());
        auto* menu = dynamic_cast<ZVMenu*>(game->FindScreen("Menu"));
        CvCurrentScreen = menu;
        for (auto _ : state) {
            menu->Tick();
            CvPaintScreen();
        }
        game->CloseScreens();
        CvCurrentScreen = nullptr;
    }
    CvDeleteStocks();
    delete CvFileSys;
    CvFileSys = nullptr;
    FSOUND_Close();
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 2);
}
BENCHMARK(BM_MenuTickAndPaint);

void BM_MemcpyFrame(benchmark::State& state) { dmtest::BenchFrameCopy(state, kWidth, kHeight); }
BENCHMARK(BM_MemcpyFrame);

}  // namespace

BENCHMARK_MAIN();
