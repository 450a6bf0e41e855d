/*
 * Checks the individual widget kinds — labels, pictures, empty areas and select lines. Each test
 * loads a small page definition through the UiTest fixture, activates the menu, draws it onto the
 * fixture's sprite layer, then inspects both the widgets and the sprites they leave on that layer.
 * Pictures use a generated seven-phase sprite file so the chosen phase can be read back, and
 * select lines are found by their 12 by 12 mark sprites. Events go either straight to one widget
 * or through the menu, which routes them to the page. The last suite loads the sample menu data
 * set at two frame heights and walks both of its pages.
 */
#include "base/sprites/bitmap/cvbitmap.h"
#include "base/sprites/cvfont.h"
#include "base/sprites/cvsprite.h"
#include "modules/ui/uiobj_bitmap.h"
#include "modules/ui/uiobj_empty.h"
#include "modules/ui/uiobj_selectline.h"
#include "modules/ui/uiobj_text.h"
#include "tests/modules/ui/uifixture.h"
#include "tools/bmpwriter.h"

#include <string>
#include <vector>

namespace {

using dmtest::UiTest;

// A sprite file of seven 4 x 4 phases, each of its own colour.
void WriteSevenPhases()
{
    dmtools::BmpImage image;
    image.width = 4;
    image.height = 28;
    image.bits = 24;
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 4; ++x) image.pixels.push_back(0x100000u * static_cast<uint32_t>(y / 4 + 1));
    dmtest::WriteFile("p7.bmp", dmtools::WriteBmp(image));
    // The sprite file names the bitmap; pictures built from it come out 4 by 4 with seven phases.
    dmtest::WriteFile("p7.spr", "bmp = \"p7.bmp\"\nStripes = 4\n");
}

// The sprites of the layer with the given size.
std::vector<CVSPRITE*> SpritesOfSize(CVLAYER_SPRITES& layer, int w, int h)
{
    std::vector<CVSPRITE*> found;
    for (int i = 0; i < layer.Sprites.Count(); ++i) {
        CVSPRITE* s = layer.Sprites[i];
        // Size is the only filter; select-line marks are told apart from text by being 12 by 12.
        if (s->SizeX == w && s->SizeY == h) found.push_back(s);
    }
    return found;
}

// A label's attributes after TITLE, the wrap width expected on a 480-wide layer, and its X.
struct WrapCase {
    const char* attrs;
    int32_t width;
    int32_t x;  // X after the first Paint
};

class LabelWrap : public UiTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(LabelWrap, WidthFollowsAlignAndX)
{
    Load(std::string("<PAGE>\n<TEXT TITLE=\"A B\" ") + GetParam().attrs + ">\n");
    menu->Activate();
    auto* label = dynamic_cast<UIOBJECT_TEXT*>(Object(0, 0));
    // For centred labels the width follows from X: X=100 gives 200, twice X, and X=400 gives 160,
    // twice the 80 pixels to the right edge.
    EXPECT_EQ(label->WrapWidth(480), GetParam().width);
    EXPECT_EQ(label->X, GetParam().x);
    menu->Draw();
    ASSERT_EQ(layer.Sprites.Count(), 1);
    // A one-line label draws exactly one sprite, the one it keeps as pTextSprite.
    EXPECT_EQ(layer.Sprites[0], label->pTextSprite);
}

// Without X the label keeps -1; with X=2147483647 the width comes out as -32767.
INSTANTIATE_TEST_SUITE_P(
    Widths, LabelWrap,
    ::testing::Values(WrapCase{"ALIGN=CENTER", 480, 240}, WrapCase{"ALIGN=CENTER X=100", 200, 100},
                      WrapCase{"ALIGN=CENTER X=400", 160, 400}, WrapCase{"ALIGN=CENTER X=-20", 1000, -20},
                      WrapCase{"", 477, -1}, WrapCase{"ALIGN=RIGHT X=100", 376, 100},
                      WrapCase{"WIDTH=90 ALIGN=CENTER", 90, -1},
                      // The wrap width stays within 32767 either way (a justified text is
                      // made as wide as its width).
                      WrapCase{"ALIGN=JUSTIFIED WIDTH=2000000000", 32767, -1},
                      WrapCase{"ALIGN=JUSTIFIED X=2147483647", -32767, 2147483647},
                      WrapCase{"ALIGN=CENTER X=2147483647", -32767, 2147483647}));

TEST_F(UiTest, LabelIsPaintedInTheHighlightedLookAndItsColour)
{
    Load("<PAGE>\n<TEXT TITLE=A X=10 Y=20 Z=7>\n");
    menu->Activate();
    auto* label = dynamic_cast<UIOBJECT_TEXT*>(Object(0, 0));
    CVFONT* font = menu->GetFont(L"font1");
    // The font is left in phase 1, so the draw's switch to phase 0, the highlighted look, can be
    // seen.
    font->pSprite->SetPhase(1);
    label->SetColor(1, 0x0000FF);
    menu->Draw();
    EXPECT_EQ(font->pSprite->Phase, 0);
    CVSPRITE* sprite = label->pTextSprite;
    EXPECT_EQ(sprite->PosX, 10);
    EXPECT_EQ(sprite->PosY, 20);
    EXPECT_EQ(sprite->PosZ, 7);
    // The label's width is taken from the sprite its text produced.
    EXPECT_EQ(label->SizeX, sprite->SizeX);
    const CVBITMAP* bmp = sprite->pBase->pBmp;
    bool red = false;
    // Scans the text bitmap for at least one pixel of 0xF800, the 16-bit value the colour is
    // expected to take.
    for (int i = 0; i < bmp->Width * bmp->Height; ++i) red |= bmp->pPixels[i] == 0xF800;
    EXPECT_TRUE(red) << "0x0000FF is red in the low byte";
    label->SetNumber(-42);
    EXPECT_STREQ(label->GetText(), L"-42");
    // Labels take neither taps nor the focus, even at a point inside them.
    EXPECT_EQ(label->Event(UIEV_TAP, UiPackPoint(12, 22), nullptr), UIRES_IGNORED);
    EXPECT_EQ(label->Event(UIEV_FOCUSQUERY, 0, nullptr), UIRES_IGNORED);
}

TEST_F(UiTest, LabelWithoutTextIsFatalWhenPainted)
{
    Load("<PAGE>\n<TEXT TITLE=A>\n");
    menu->Activate();
    // Clearing the text after activation is allowed; only painting it is fatal.
    dynamic_cast<UIOBJECT_TEXT*>(Object(0, 0))->SetText(nullptr);
    DM_EXPECT_FATAL(menu->Draw(), 1);
    // The report names pText on a line of its own.
    EXPECT_TRUE(Reported(L"\npText\n"));
}

TEST_F(UiTest, InitTwiceIsFatalForEveryWidget)
{
    Load("<PAGE>\n<TEXT TITLE=A>\n<BITMAP IMG=ui\\logo.bmp>\n<EMPTY>\n<SELECTLINE TITLE=B>\n");
    menu->Activate();
    // The four objects are the text, picture, empty area and select line; Activate has already
    // initialised each one, so a second Init must be fatal.
    for (int i = 0; i < 4; ++i) {
        DM_EXPECT_FATAL(Object(0, i)->Init(), 1);
        EXPECT_TRUE(Reported(L"!Inited")) << i;
    }
}

// Picture attributes after SPR and PAGE, the widget's Enabled and HasFocus, the value of V, and
// the phase expected after drawing.
struct PhaseCase {
    const char* attrs;
    int enabled, focus, var;
    int phase;
};

class PicturePhase : public UiTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(PicturePhase, FromBasePhaseFocusOrVariable)
{
    WriteSevenPhases();
    Load(std::string("<PAGE>\n<BITMAP SPR=p7.spr PAGE=NEXT ") + GetParam().attrs + ">\n");
    menu->Activate();
    auto* picture = dynamic_cast<UIOBJECT_BITMAP*>(Object(0, 0));
    picture->Enabled = GetParam().enabled;
    picture->HasFocus = GetParam().focus;
    // V is set even where no PHASE binds it, and those cases show it has no effect.
    menu->SetVar(L"V", GetParam().var);
    menu->Draw();
    ASSERT_NE(picture->pShown, nullptr);
    EXPECT_EQ(picture->pShown->Phase, GetParam().phase);
    EXPECT_EQ(picture->pShown->pBase, picture->pSprite->pBase) << "the shown copy shares the description";
    EXPECT_EQ(picture->SizeX, 4);
    EXPECT_EQ(picture->SizeY, 4);
}

// An enabled picture shows its base phase, one more with the focus (3, then 4); bound to V it
// shows base plus V, 1 + 5 = 6, and the focus adds nothing there (1 + 2 = 3).
INSTANTIATE_TEST_SUITE_P(Phases, PicturePhase,
                         ::testing::Values(PhaseCase{"BASEPHASE=3", 1, 0, 0, 3}, PhaseCase{"BASEPHASE=3", 1, 1, 0, 4},
                                           PhaseCase{"BASEPHASE=3", 0, 1, 0, 2}, PhaseCase{"", 1, 0, 0, 0},
                                           PhaseCase{"", 1, 1, 0, 1}, PhaseCase{"", 0, 0, 0, 2},
                                           PhaseCase{"PHASE=V BASEPHASE=1", 1, 0, 5, 6},
                                           PhaseCase{"PHASE=V BASEPHASE=1", 1, 1, 2, 3},
                                           PhaseCase{"PHASE=V BASEPHASE=2147483647", 1, 0, 1, 0}));

TEST_F(UiTest, PictureEventsNeedATarget)
{
    WriteSevenPhases();
    Load("<PAGE>\n<BITMAP SPR=p7.spr PAGE=*GO PHASE=V>\n<BITMAP SPR=p7.spr>\n");
    auto* button = dynamic_cast<UIOBJECT_BITMAP*>(Object(0, 0));
    auto* inert = dynamic_cast<UIOBJECT_BITMAP*>(Object(0, 1));
    // Before Activate the picture is not initialised, so any event is fatal and the report names
    // Inited.
    DM_EXPECT_FATAL(button->Event(UIEV_TAP, 0, nullptr), 1);
    EXPECT_TRUE(Reported(L"\nInited\n"));
    menu->Activate();
    const wchar_t* text = nullptr;
    EXPECT_EQ(button->Event(UIEV_FOCUSQUERY, 0, nullptr), UIRES_HANDLED);
    // The focus query hands out the target string when a text pointer is given, and still succeeds
    // without one.
    EXPECT_EQ(button->Event(UIEV_FOCUSQUERY, 0, &text), UIRES_HANDLED);
    EXPECT_STREQ(text, L"*GO");
    // Key 6 (kSelect in the page tests) fires the target; key 3 does not.
    EXPECT_EQ(button->Event(UIEV_KEY, 6, &text), UIRES_COMMAND);
    EXPECT_EQ(button->Event(UIEV_KEY, 3, &text), UIRES_IGNORED);
    text = nullptr;
    EXPECT_EQ(button->Event(UIEV_TAP, 0, &text), UIRES_COMMAND);
    EXPECT_STREQ(text, L"*GO");
    // Only the address of V, the variable the picture is bound to, counts as a change.
    EXPECT_EQ(button->Event(UIEV_VARCHANGED, reinterpret_cast<uintptr_t>(menu->GetVarPtr(L"V")), nullptr),
              UIRES_HANDLED);
    EXPECT_EQ(button->Event(UIEV_VARCHANGED, reinterpret_cast<uintptr_t>(menu->GetVarPtr(L"W")), nullptr),
              UIRES_IGNORED);
    EXPECT_EQ(button->Event(99, 0, &text), UIRES_IGNORED);
    // A picture with no PAGE target ignores every one of these event types.
    for (int type : {UIEV_FOCUSQUERY, UIEV_KEY, UIEV_TAP, UIEV_VARCHANGED})
        EXPECT_EQ(inert->Event(type, type == UIEV_KEY ? 6 : 0, &text), UIRES_IGNORED) << type;
}

TEST_F(UiTest, BoundPictureShowsAChangedVariableAtTheNextPaint)
{
    WriteSevenPhases();
    Load("<PAGE>\n<BITMAP SPR=p7.spr PHASE=V>\n");
    menu->Activate();
    menu->Draw();
    auto* picture = dynamic_cast<UIOBJECT_BITMAP*>(Object(0, 0));
    EXPECT_EQ(picture->pShown->Phase, 0);
    Page(0)->SetBoundValue(menu->GetVarPtr(L"V"), 4);
    // Storing the value alone does not change the shown phase; the picture picks it up at the next
    // draw.
    EXPECT_EQ(picture->pShown->Phase, 0);
    menu->Draw();
    EXPECT_EQ(picture->pShown->Phase, 4);
}

TEST_F(UiTest, ImagePictureIsAColourCorrectedOnePhaseSpriteWithoutFlags)
{
    // The colour globals are restored before Draw, so the correction seen below was applied when
    // Activate loaded the image.
    const int contrast = CvColorContrast, brightness = CvColorBrightness;
    CvColorContrast = 128;
    CvColorBrightness = 170;
    Load("<PAGE>\n<BITMAP IMG=ui\\logo.bmp X=0 Y=0>\n<BITMAP IMG=\"\" X=0 Y=0>\n");
    menu->Activate();
    CvColorContrast = contrast;
    CvColorBrightness = brightness;
    menu->Draw();
    auto* picture = dynamic_cast<UIOBJECT_BITMAP*>(Object(0, 0));
    ASSERT_NE(picture->pShown, nullptr);
    // No flags on the shown sprite and a single phase: a plain image, not a sprite file.
    EXPECT_EQ(picture->pShown->Flags, 0u);
    EXPECT_EQ(picture->SizeX, 32);
    EXPECT_EQ(picture->SizeY, 32);
    EXPECT_EQ(picture->pShown->pBase->PhaseCount(), 1);
    // The corner pixel 0x102030 is brightened by 42 per channel.
    EXPECT_EQ(picture->pShown->pBase->pBmp->pPixels[0], CvMakeColor(0x800, 0x10 + 42, 0x20 + 42, 0x30 + 42));
    EXPECT_EQ(dynamic_cast<UIOBJECT_BITMAP*>(Object(0, 1))->pSprite, nullptr) << "an empty IMG loads nothing";
}

TEST_F(UiTest, PictureWithoutSpriteOrImageDrawsNothingAndIsNeverHit)
{
    // The picture has a target but no image, and a label follows it.
    Load("<PAGE>\n<BITMAP PAGE=x X=0 Y=0>\n<TEXT TITLE=A>\n");
    menu->Activate();
    menu->Draw();
    auto* picture = dynamic_cast<UIOBJECT_BITMAP*>(Object(0, 0));
    EXPECT_EQ(picture->pShown, nullptr);
    EXPECT_EQ(picture->SizeX, 0);
    EXPECT_EQ(picture->SizeY, 0);
    // Only the label drew a sprite.
    EXPECT_EQ(layer.Sprites.Count(), 1);
    EXPECT_EQ(Object(0, 1)->PlacedY, 3) << "the empty picture took its margins only";
    // Points at the picture's own position still miss it, so its target never fires.
    EXPECT_EQ(menu->Event(UIEV_TAP, UiPackPoint(0, 0), nullptr), UIRES_IGNORED);
    EXPECT_EQ(menu->Event(UIEV_TAP, UiPackPoint(1, 1), nullptr), UIRES_IGNORED);
    menu->Deactivate();
    // Deactivate leaves the picture uninitialised again.
    EXPECT_EQ(picture->Inited, 0);
}

TEST_F(UiTest, EmptyWidgetAnswersTapsWithItsTarget)
{
    // Four objects: a tappable area at X=10, a NOHEIGHT area, an area of huge height, then a
    // label.
    Load("<PAGE>\n<EMPTY PAGE=*BACK X=10 WIDTH=100 HEIGHT=30>\n<EMPTY X=0 WIDTH=5 HEIGHT=5 NOHEIGHT=1>\n"
         "<EMPTY X=0 WIDTH=5 HEIGHT=2147483647>\n<TEXT TITLE=A>\n");
    menu->Activate();
    menu->Draw();
    auto* area = dynamic_cast<UIOBJECT_EMPTY*>(Object(0, 0));
    EXPECT_EQ(area->PlacedX, 10);
    EXPECT_EQ(area->PlacedY, 0);
    EXPECT_EQ(area->SizeX, 100);
    EXPECT_EQ(area->SizeY, 30);
    // The first area takes y 0 to 29, so the next starts at 30 with no margin added.
    EXPECT_EQ(Object(0, 1)->PlacedY, 30);
    EXPECT_EQ(Object(0, 2)->PlacedY, 30) << "NOHEIGHT keeps the running y";
    EXPECT_EQ(Object(0, 3)->PlacedY, INT32_MIN + 30) << "a huge height wraps";
    EXPECT_EQ(layer.Sprites.Count(), 1) << "empty widgets draw nothing";
    const wchar_t* text = nullptr;
    EXPECT_EQ(area->Event(UIEV_FOCUSQUERY, 0, nullptr), UIRES_HANDLED);
    // Empty areas take the focus but ignore keys; only taps fire the target.
    EXPECT_EQ(area->Event(UIEV_KEY, 6, &text), UIRES_IGNORED);
    // (50, 15) lies inside the first area, x 10 to 109 and y 0 to 29.
    EXPECT_EQ(menu->Event(UIEV_TAP, UiPackPoint(50, 15), &text), UIRES_COMMAND);
    EXPECT_STREQ(text, L"*BACK");
    // Built with no parent and no target, an area ignores all three event types.
    UIOBJECT_EMPTY bare(nullptr, nullptr);
    for (int type : {UIEV_FOCUSQUERY, UIEV_KEY, UIEV_TAP}) EXPECT_EQ(bare.Event(type, 6, &text), UIRES_IGNORED);
}

TEST_F(UiTest, SelectLinesSharingAVariableShowTheChosenOne)
{
    // Both lines bind LEVEL, with values 1 and 2; only the first has a Y.
    Load("<PAGE>\n<SELECTLINE TITLE=ONE VAR=LEVEL VALUE=1 X=10 Y=10>\n<SELECTLINE TITLE=TWO VAR=LEVEL VALUE=2 X=10>\n");
    menu->Activate();
    menu->Draw();
    auto* one = dynamic_cast<UIOBJECT_SELECTLINE*>(Object(0, 0));
    auto* two = dynamic_cast<UIOBJECT_SELECTLINE*>(Object(0, 1));
    std::vector<CVSPRITE*> marks = SpritesOfSize(layer, 12, 12);
    ASSERT_EQ(marks.size(), 2u);
    // Neither mark shows the chosen phase yet.
    EXPECT_EQ(marks[0]->Phase, 0);
    EXPECT_EQ(marks[1]->Phase, 0);
    EXPECT_EQ(one->SizeY, 12);
    EXPECT_EQ(two->PlacedY, 10 + 1 + 12 + 1 + 1);
    // Pointer down, release, then the tap at the same point: the protocol of a screen.
    const uintptr_t point = UiPackPoint(20, two->PlacedY + 6);
    const wchar_t* text = nullptr;
    EXPECT_EQ(menu->Event(UIEV_POINTER, point, &text), UIRES_FOCUSCHANGED);
    EXPECT_EQ(two->HasFocus, 1);
    EXPECT_EQ(menu->Event(UIEV_RELEASE, point, &text), UIRES_FOCUSCHANGED);
    EXPECT_EQ(menu->Event(UIEV_TAP, point, &text), UIRES_HANDLED);
    // The tap stores the line's VALUE in the shared variable.
    EXPECT_EQ(menu->GetVar(L"LEVEL"), 2);
    menu->Draw();
    marks = SpritesOfSize(layer, 12, 12);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0]->PosY, one->PlacedY);
    EXPECT_EQ(marks[0]->Phase, 0);
    // Only the line whose value matches LEVEL shows phase 1.
    EXPECT_EQ(marks[1]->Phase, 1);
    // Select (key 6) on the first line writes its value back; Down (key 3) is ignored.
    EXPECT_EQ(one->Event(UIEV_KEY, 6, nullptr), UIRES_HANDLED);
    EXPECT_EQ(menu->GetVar(L"LEVEL"), 1);
    EXPECT_EQ(one->Event(UIEV_KEY, 3, nullptr), UIRES_IGNORED);
    EXPECT_EQ(one->Event(UIEV_FOCUSQUERY, 0, nullptr), UIRES_HANDLED);
}

TEST_F(UiTest, SelectLineMarkComesFirstUnlessRightAlignedAndTheShorterIsCentred)
{
    Load("<PAGE>\n<SELECTLINE TITLE=AB X=100 Y=10 ALIGN=LEFT>\n<SELECTLINE TITLE=AB X=100 Y=40 ALIGN=RIGHT>\n");
    menu->Activate();
    CVFONT* font = menu->GetFont(L"font1");
    menu->Draw();
    // Unlike labels, select lines without the focus leave the font in phase 1.
    EXPECT_EQ(font->pSprite->Phase, 1) << "lines without the focus use the normal look";
    std::vector<CVSPRITE*> marks = SpritesOfSize(layer, 12, 12);
    ASSERT_EQ(marks.size(), 2u);
    auto* left = Object(0, 0);
    auto* right = Object(0, 1);
    std::vector<CVSPRITE*> texts;
    // Text sprites are the 10-row ones; marks are the 12-row ones.
    for (int i = 0; i < layer.Sprites.Count(); ++i)
        if (layer.Sprites[i]->SizeY == 10) texts.push_back(layer.Sprites[i]);
    ASSERT_EQ(texts.size(), 2u);
    const int textWidth = texts[0]->SizeX;
    // The width is mark, text and a 2-pixel gap.
    EXPECT_EQ(left->SizeX, 12 + textWidth + 2);
    EXPECT_EQ(marks[0]->PosX, 100);
    EXPECT_EQ(marks[0]->PosY, 10);
    EXPECT_EQ(texts[0]->PosX, 100 + 12 + 2);
    EXPECT_EQ(texts[0]->PosY, 11) << "the text, 2 rows shorter, is centred on the mark";
    // Right alignment makes X the right edge: the line starts SizeX to the left, with the text
    // first and the mark after the text and the gap.
    EXPECT_EQ(right->PlacedX, 100 - right->SizeX);
    EXPECT_EQ(texts[1]->PosX, right->PlacedX);
    EXPECT_EQ(texts[1]->PosY, 41);
    EXPECT_EQ(marks[1]->PosX, right->PlacedX + textWidth + 2);
    EXPECT_EQ(marks[1]->PosY, 40);
}

}  // namespace

namespace {

// The sample menu of either frame: every page loads, enters and draws on a layer of
// that frame's size, and the back area sits at the bottom edge.
class SampleMenu : public ::testing::TestWithParam<int> {};

TEST_P(SampleMenu, EveryPageDrawsOnItsFrame)
{
    const int height = GetParam();
    dmtest::StockScope stocks;
    // Writes the sample data set for a 480-wide frame of this height into the working directory
    // before loading it.
    ASSERT_TRUE(dmtools::WriteDataSet(".", dmtools::UiData(480, height)));
    CVLAYER_SPRITES layer;
    layer.SizeX = 480;
    layer.SizeY = static_cast<uint32_t>(height);
    UIMENU menu(&layer);
    menu.Load(L"ui\\menu.def");
    menu.Activate();
    // Two pages, plus variables set by the definition: LAMPX is 320 and GREETING holds a text.
    ASSERT_EQ(menu.Pages.Count(), 2);
    EXPECT_EQ(menu.GetVar(L"LAMPX"), 320);
    EXPECT_STREQ(menu.GetVarText(L"GREETING"), L"SAMPLE MENU");
    menu.Draw();
    // The main page draws nine sprites and the options page eleven.
    EXPECT_EQ(layer.Sprites.Count(), 9);
    menu.SetPage(L"OPTIONS");
    menu.Draw();
    EXPECT_EQ(layer.Sprites.Count(), 11);
    const dmtools::UiSampleLayout at = dmtools::UiSampleLayoutFor(480, height);
    const wchar_t* text = nullptr;
    // The back area's position comes from the layout helper that generated the data, so the tap
    // hits it at either height, and its command names MAIN.
    EXPECT_EQ(menu.Event(UIEV_TAP, UiPackPoint(at.backX, at.backY), &text), UIRES_COMMAND);
    EXPECT_STREQ(text, L"MAIN");
    EXPECT_EQ(menu.CurrentPage, 0);
}

INSTANTIATE_TEST_SUITE_P(Frames, SampleMenu, ::testing::Values(272, 640));

}  // namespace
