/*
 * Builds a test page on the menu screen and drives the menu frame over it. Build takes the
 * screen's own windows aside, opens a window of its own and stacks the page, the labels and the
 * frame's layers by depth. Everything it makes lives in the one FramePage behind gPage until
 * TakeDown frees it and gives the old windows back. Ticks runs the frame, the labels and the list
 * by hand once per menu tick, then paints. The checks read gPage with no null test, so Build must
 * come first in the route.
 */
#include "tools/game2probe/frameroute.h"

#include "base/core/cvdisplay.h"
#include "base/core/cvglobals.h"
#include "base/core/cvlayer_window.h"
#include "base/core/cvscreen.h"
#include "base/sprites/cvfont.h"
#include "base/sprites/cvsprite.h"
#include "game2/cvlayer_wipe.h"
#include "game2/zvmenuframe.h"
#include "game2/zvscrolllist.h"
#include "game2/zvtypewritertext.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"

#include <array>
#include <memory>
#include <string>

namespace dmtools {

namespace {

using game2::ZVMenuFrame;

// The layout the menu screen hands the frame ([GENERAL] of the menu layout).
constexpr int kButtonStep = 16;
// The bar's pixels per opening tick; the route's note reads 48 pixels over 8 ticks.
constexpr int kBarStep = 8;
constexpr int kWipeShift = 2;
// Height of one wipe band; the wipe check samples row 16, the first row of band 1.
constexpr int kBandHeight = 16;
// Count of list items; with three shown at a time, the list has room to slide.
constexpr int kListItems = 6;

// What the route builds on the menu screen, alive from "build" to "take down".
struct FramePage {
    // Kept in removal order so TakeDown adds the windows back in the same order.
    std::vector<CVWINDOW*> setAside;  // the screen's own windows, out while the page stands
    CVWINDOW* window = nullptr;
    CVLAYER_SPRITES* page = nullptr;
    CVLAYER_SPRITES* labels = nullptr;
    std::unique_ptr<CVFONT> font;
    std::unique_ptr<ZVMenuFrame> frame;
    std::unique_ptr<game2::ZVScrollList> list;
    std::array<game2::ZVTypewriterText, 3> texts;
    std::array<CVSPRITE*, 3> textSprites{};
    int ticks = 0;
};

// Null before Build and after TakeDown; Ticks, TakeDown and Open answer false while it is null.
FramePage* gPage = nullptr;

// Label i stands at x 40, y 120 + i * 30, so labels 0 to 2 land at y 120, 150 and 180, typed into
// the labels layer with the page's font.
void Label(int i, const char* text, int start)
{
    gPage->texts[static_cast<size_t>(i)].Init(40, 120 + i * 30, 1, text, start, gPage->labels, gPage->font.get(),
                                              &gPage->textSprites[static_cast<size_t>(i)], 1000);
}

bool Build()
{
    CVSCREEN* screen = CvCurrentScreen;
    if (!screen || !screen->pDisplay) return false;
    gPage = new FramePage;
    // The menu screen's own window (its sequence and pages) is set aside while the
    // route's page stands alone under the frame; it comes back when the page goes.
    while (screen->Windows.Count() > 0) {
        // Each pass takes index 0 because the removal shrinks the list; the loop ends only once
        // Count reaches 0.
        gPage->setAside.push_back(screen->Windows[0]);
        screen->RemoveWindow(screen->Windows[0]);
    }
    gPage->window = screen->CreateWindow();
    const int width = screen->pDisplay->Width, height = screen->pDisplay->Height;
    gPage->page = new CVLAYER_SPRITES;
    gPage->page->NewBitmapSprite(L"ui\\menu_bg.bmp", 0, 0, 0);
    gPage->page->NewBitmapSprite(L"ui\\logo.bmp", 280, 360, 1);
    gPage->window->AddLayer(gPage->page, 100);
    gPage->labels = new CVLAYER_SPRITES;
    gPage->window->AddLayer(gPage->labels, 110);
    gPage->font = std::make_unique<CVFONT>();
    gPage->font->Load(L"sp_age_mini", 0);
    gPage->frame = std::make_unique<ZVMenuFrame>(gPage->font.get(), width, height, 0, kButtonStep, kBarStep,
                                                 kWipeShift, kBandHeight);
    ZVMenuFrame& frame = *gPage->frame;
    // Depths put the wipe (190) under the scan lines (195), the bar (200) and the fade (201), and
    // all of these over the page (100) and labels (110).
    gPage->window->AddLayer(frame.pScanLayer, 195);
    gPage->window->AddLayer(frame.pWipe, 190);
    gPage->window->AddLayer(frame.pBarLayer, 200);
    gPage->window->AddLayer(frame.pFadeLayer, 201);
    // The main page's corner of random letters.
    gPage->window->AddLayerAt(frame.pTextLayer, 300, 20, 160, 90, 150);
    // The size matches the 160 x 90 area given to AddLayerAt just above.
    frame.pTextLayer->SetSize(160, 90);
    Label(0, "PILOT PROFILE", 0);
    Label(1, "HANGAR", -5);
    Label(2, "SETTINGS", -10);
    frame.SetState(ZVMenuFrame::kOpening, 0, 0);
    return true;
}

// The second page: other labels and a list of items in a column at the left.
bool ChangePage()
{
    // The old labels and the frame's effect text go before the new labels take the same three
    // slots.
    for (auto& text : gPage->texts) text.Remove();
    gPage->frame->EffectText.clear();
    Label(0, "FREE GAME", 0);
    Label(1, "REPLAY", -5);
    Label(2, "SURVIVAL", -10);
    auto list = std::make_unique<game2::ZVScrollList>();
    list->Setup(6, 0, 2, game2::ZVScrollList::kVertical, 0, 120, 14);
    for (int i = 0; i < kListItems; ++i) {
        std::wstring name = L"MISSION " + std::to_wstring(i + 1);
        CVSPRITE* item = gPage->font->CreateTextSprite(name.data(), 1000, 0, 0, 0, 0, -1, 0);
        list->AddItem(item, "mission");
    }
    list->SizeLayer();
    list->SetVisibleCount(3);
    gPage->window->AddLayer(list->pItemLayer, 120);
    // Three rows of 20 pixels show; after one Next the last step expects the layer at y 260 - 20 =
    // 240.
    list->pItemLayer->SetSize(120, 3 * 20);
    list->SetPos(40, 260);
    gPage->list = std::move(list);
    gPage->frame->SetState(ZVMenuFrame::kOpening, 1, 3);
    return true;
}

// One menu tick of everything the page runs, then a paint, n times.
ProbeStep Ticks(int n)
{
    return ProbeAct(ProbeDo::Call, ("ticks " + std::to_string(n)).c_str(), [n] {
        if (!gPage) return false;
        for (int i = 0; i < n; ++i) {
            // Frame first, then labels, then list, so each paint shows all three after the same
            // tick.
            gPage->frame->Tick();
            for (auto& text : gPage->texts) text.Tick();
            if (gPage->list) gPage->list->Tick();
            CvPaintScreen();
            ++gPage->ticks;
        }
        return true;
    });
}

bool TakeDown()
{
    if (!gPage) return false;
    // The frame and list go before the layers and window they were added to are deleted.
    gPage->frame.reset();
    gPage->list.reset();
    for (auto& text : gPage->texts) text.Remove();
    delete gPage->labels;
    delete gPage->page;
    CvCurrentScreen->DeleteWindow(gPage->window);
    // The menu screen gets back the windows it had before Build.
    for (CVWINDOW* window : gPage->setAside) CvCurrentScreen->AddWindow(window);
    delete gPage;
    gPage = nullptr;
    return true;
}

bool Open() { return gPage && gPage->frame->State == ZVMenuFrame::kIdle && gPage->frame->Open; }

}  // namespace

std::vector<ProbeStep> FrameRoute()
{
    return {
        {ProbeDo::Until, 0, 0, "MENUSCREEN"},
        ProbeAct(ProbeDo::Call, "build the frame's page", Build),
        // Opening: 8 ticks, the bar's 48 pixels by 8, the buttons' 96 by 16; then the labels type out.
        Ticks(40),
        ProbeCheck("frame_barout", Open, "the frame stands open"),
        ProbeAct(ProbeDo::Call, "close", [] {
            // Starts the close that the two 14-tick steps and the wipe and closed checks follow.
            gPage->frame->SetState(ZVMenuFrame::kClosing, 1, 2);
            return true;
        }),
        // Closing: the buttons' 6 ticks, the bar's 6, the fade's 16.
        Ticks(14),
        ProbeCheck(
            "frame_wipe",
            [] {
                // Column 479 is the right edge of a 480-wide display: black at the right in band 0
                // and black at the left in band 1.
                return gPage->frame->State == ZVMenuFrame::kClosing && gPage->frame->pWipe->Active &&
                       ProbeFramePixel(479, 0) == 0 && ProbeFramePixel(0, kBandHeight) == 0;
            },
            "the wipe runs: band 0 black at the right, band 1 black at the left"),
        Ticks(14),
        ProbeCheck(
            "frame_closed",
            [] {
                return gPage->frame->State == ZVMenuFrame::kIdle && !gPage->frame->Open &&
                       gPage->frame->pFadeLayer->LayerAlpha == 32;
            },
            "closed under the full fade"),
        ProbeAct(ProbeDo::Call, "change the page", ChangePage),
        Ticks(12),
        ProbeCheck(
            "frame_opening", [] { return gPage->frame->State == ZVMenuFrame::kOpening; }, "the frame opens"),
        Ticks(30),
        ProbeAct(ProbeDo::Call, "slide the list", [] {
            gPage->list->Next();
            // The step fails if Next did not start a slide.
            return gPage->list->Scrolling();
        }),
        Ticks(3),
        ProbeCheck(
            "frame_listslide",
            [] { return gPage->list->Scrolling() && gPage->list->FirstVisible == 2 && Open(); },
            "the list slides to its second item"),
        Ticks(10),
        ProbeAct(ProbeDo::Call, "the list stands on its second item",
                 [] { return !gPage->list->Scrolling() && gPage->list->pItemLayer->PosY == 260 - 20; }),
        ProbeAct(ProbeDo::Call, "take the frame's page down", TakeDown),
    };
}

}  // namespace dmtools
