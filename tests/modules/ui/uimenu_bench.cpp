// A page set's redraw: Draw (every sprite of the layer rebuilt from the current
// page) plus the paint pass into the frame buffer, for the busiest page of the
// sample menu and for its main page, beside a memcpy of one frame. The first
// game's menu redraws this way on every pointer move that changes the focus.
#include <benchmark/benchmark.h>

#include "base/core/cvscreen.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/ui/uimenu.h"
#include "tests/base/core/testdisplay.h"
#include "tests/support/framecopybench.h"
#include "tests/modules/layers/support/stockscope.h"
#include "tools/sampledata/ui.h"


namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 272;

void RedrawPage(benchmark::State& state, const wchar_t* page)
{
    dmtest::StockScope stocks;
    dmtools::WriteDataSet(".", dmtools::UiData(kWidth, kHeight));
    dmtest::HeadlessDisplay hd(kWidth, kHeight);
    CVSCREEN screen(&hd.display, "menu");
    CVWINDOW* window = screen.CreateWindow();
    auto* layer = new CVLAYER_SPRITES;
    window->AddLayer(layer, 10);
    CvCurrentScreen = &screen;
    {
        UIMENU menu(layer);
        menu.Load(L"ui\\menu.def");
        menu.Activate();
        menu.SetPage(page);
        for (auto _ : state) {
            menu.Draw();
            CvPaintScreen();
        }
        state.counters["sprites"] = layer->Sprites.Count();
    }
    CvCurrentScreen = nullptr;
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 2);
}

void BM_RedrawOptionsPage(benchmark::State& state) { RedrawPage(state, L"OPTIONS"); }
BENCHMARK(BM_RedrawOptionsPage);

void BM_RedrawMainPage(benchmark::State& state) { RedrawPage(state, L"MAIN"); }
BENCHMARK(BM_RedrawMainPage);

void BM_MemcpyFrame(benchmark::State& state) { dmtest::BenchFrameCopy(state, kWidth, kHeight); }
BENCHMARK(BM_MemcpyFrame);

}  // namespace

BENCHMARK_MAIN();
