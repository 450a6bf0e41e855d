// Arbitrary bytes as a UI tag file ("f.def") beside the generated UI and main-menu
// sample files (fonts, marks, ruler, pictures) and the second game's results pages
// with their fonts, loaded once under each game's tag-file rules (the first game's
// on a 480 x 272 layer, the second's on 480 x 640): the page set is loaded, activated and drawn, then
// every widget of the current page is pressed, released and tapped, a few keys are
// sent, and the set is drawn again after each answer that asks for it. Fatal
// reports (missing files, widget tags before a page) are refusals.
#include "fuzz/fuzzstocks.h"
#include "fuzz/fuzzsupport.h"

#include "base/libc/cvvariant.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/ui/uimenu.h"
#include "modules/ui/uiobj.h"
#include "modules/ui/uipage.h"
#include "tests/support/testsupport.h"
#include "tools/sampledata/menu.h"
#include "tools/sampledata/menuscreen2.h"
#include "tools/sampledata/resultspage2.h"
#include "tools/sampledata/ui.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

void EnterScratchFolder()
{
    if (!dmfuzz::EnterScratchFolder("uidef")) return;
    dmtools::WriteDataSet(".", dmtools::UiData(480, 272));
    dmtools::WriteDataSet(".", dmtools::MenuData());
    dmtools::WriteDataSet(".", dmtools::MenuScreenData());
    dmtools::WriteDataSet(".", dmtools::ResultsPageData());
}

void Answer(UIMENU& menu, int result)
{
    if (result == UIRES_FOCUSCHANGED || result == UIRES_COMMAND || result == UIRES_HANDLED) menu.Draw();
}

void Play(UIMENU& menu)
{
    menu.Activate();
    menu.Draw();
    for (int round = 0; round < 8; ++round) {
        UIPAGE* page = menu.CurrentPageObject();
        if (!page || round >= page->Objects.Count()) break;
        UIOBJECT* object = page->Objects[round];
        const uintptr_t point = UiPackPoint(static_cast<int>(static_cast<uint32_t>(object->PlacedX) + 1u),
                                            static_cast<int>(static_cast<uint32_t>(object->PlacedY) + 1u));
        const wchar_t* text = nullptr;
        Answer(menu, menu.Event(UIEV_POINTER, point, &text));
        Answer(menu, menu.Event(UIEV_RELEASE, point, &text));
        Answer(menu, menu.Event(UIEV_TAP, point, &text));
    }
    for (uintptr_t key : {3u, 3u, 1u, 2u, 0u, 6u, 8u, 11u}) Answer(menu, menu.Event(UIEV_KEY, key, nullptr));
    if (UIPAGE* page = menu.CurrentPageObject()) page->SetBoundValue(menu.GetVarPtr(L"LEVEL"), 2);
    menu.Draw();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dmfuzz::QuietReports();
    EnterScratchFolder();
    dmtest::WriteFile("f.def", std::string(reinterpret_cast<const char*>(data), size));

    for (const CvVariant game : {CvVariant::Game1, CvVariant::Game2}) {
        CvSetVariant(game);
        dmfuzz::EngineStocks stocks;
        CVLAYER_SPRITES layer;
        layer.SizeX = 480;
        layer.SizeY = game == CvVariant::Game2 ? 640 : 272;
        try {
            UIMENU menu(&layer);
            try {
                menu.Load(L"f.def");
                Play(menu);
            } catch (const dmfuzz::Exit&) {
            }
        } catch (const dmfuzz::Exit&) {
        }
    }
    CvSetVariant(CvVariant::Game1);
    return 0;
}

std::vector<std::string> DmFuzzSeeds()
{
    const dmtools::DataSet sample = dmtools::UiData(480, 272);
    return {
        sample.at("ui/menu.def"),
        sample.at("ui/widgets.def"),
        dmtools::SampleMenuDef(),
        dmtools::ResultsPageData().at(dmtools::kResultsMenuFile),
        "",
        "<TEXT TITLE=x>\n",
        "<PAGE>\n<TEXT TITLE=\"open\n<TEXT X=2147483647 Y=-2147483648 WIDTH=-5 ALIGN=JUSTIFIED TITLE=\"A B C\">\n",
        "<PAGE NAME=a>\n<EMPTY PAGE=b X=0 WIDTH=480 HEIGHT=2147483647>\n<PAGE NAME=b>\n<EMPTY PAGE=a X=-1 "
        "WIDTH=-480 HEIGHT=-1>\n",
        "<PAGE>\n<BITMAP PAGE=x>\n<BITMAP IMG=ui\\missing.bmp>\n",
        "<PAGE>\n<BITMAP SPR=ui\\lamp.spr PHASE=LEVEL BASEPHASE=-2147483648 HOTKEY=3>\n<SELECTLINE VAR=LEVEL "
        "VALUE=2 ALIGN=RIGHT X=-1>\n<RULER NOHEIGHT=1 Z=-1>\n",
        "<CONST A=\"x\" B=1 C>\n<PAGE FONT=none>\n<TEXT>\n",
        "<PAGE IMG=f.def>\n",
        "<PAGE>\n<OPTION TITLE=x>\n<KEYFOCUS>\n<BUTTON>\n<SELECTION>\n<TEXT TITLE=\"" + std::string(3000, 'W') +
            "\">\n",
    };
}
