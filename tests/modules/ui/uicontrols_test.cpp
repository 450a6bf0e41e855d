// The button, check box, slider and selection widgets, their tag lines and the
// sample widgets page.
#include "modules/ui/uiobj_btn.h"
#include "modules/ui/uiobj_check.h"
#include "modules/ui/uiobj_select.h"
#include "modules/ui/uiobj_sld.h"
#include "modules/ui/uiobj_bitmap.h"
#include "tests/modules/ui/uifixture.h"

#include <gtest/gtest.h>

#include <string>

namespace dmtest {
namespace {

// Adds to UiTest a one-call page builder and a sprite lookup shared by the check box, slider,
// selection and button tests below. Widget state is read through menu and the drawn result through
// layer.Sprites.
class UiControls : public UiTest {
protected:
    // Loads one page with the given lines, activates it and draws it.
    UIPAGE& Page(const std::string& lines)
    {
        // Load replaces menu with a new set on each call, so the returned page reference stays
        // valid only until the next Page or Load. Draw fills layer.Sprites, which PhaseAt and the
        // tests then read.
        Load("<PAGE NAME=P FONT=font1>\n" + lines);
        menu->Activate();
        menu->Draw();
        return *menu->Pages[0];
    }
    // The phase of the layer's sprite at z whose top-left corner is (x, y).
    int PhaseAt(int x, int y)
    {
        // Only 12-pixel-wide sprites match, the width a check mark has in
        // CheckBoxSizeAndCaptionPlace, so a caption sprite sharing the corner is passed over. The
        // -1 for no match fails any expected phase of 0, 1 or 2.
        for (int i = 0; i < layer.Sprites.Count(); ++i) {
            const CVSPRITE* s = layer.Sprites[i];
            if (s->PosX == x && s->PosY == y && s->SizeX == 12) return s->Phase;
        }
        return -1;
    }
};

// One row of the check box table: the extra tag attributes, the variable's value before the event,
// the event, and the expected variable and answer afterwards.
struct CheckCase {
    const char* attrs;  // VALUE, STATENUM, PAGE
    int start;
    int type;
    // Either a game key or a point packed by UiPackPoint, depending on type.
    uintptr_t param;
    int stored;  // the variable afterwards
    int result;
};

class CheckModes : public UiControls, public ::testing::WithParamInterface<CheckCase> {};

// The event goes straight to the widget instead of through menu->Event, so no hit test or focus
// change takes part.
TEST_P(CheckModes, StoresByMode)
{
    const CheckCase& c = GetParam();
    UIPAGE& page = Page(std::string("<CHECK VAR=V X=10 Y=10 ") + c.attrs + ">\n");
    *menu->GetVarPtr(L"V") = c.start;
    const wchar_t* text = nullptr;
    EXPECT_EQ(page.Objects[0]->Event(c.type, c.param, &text), c.result);
    EXPECT_EQ(menu->GetVar(L"V"), c.stored);
    // Only command rows check the text; for the other answers text may stay null.
    if (c.result == UIRES_COMMAND) {
        EXPECT_STREQ(text, L"*CHANGED");
    }
}

// A plain box toggles between 0 and 1 on select, tap, left and right, and any nonzero start such
// as 5 taps to 0; up, down and a variable change are ignored. With VALUE=2 a tap stores 2 from 1
// and leaves 2 as 2. With STATENUM=3 select cycles 0, 1, 2, 0, but an out-of-range 5 steps to 6
// rather than wrapping. PAGE turns the handled answer into a command with the target as text, and
// with VALUE=3 right stores 3.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckModes,
    ::testing::Values(CheckCase{"", 0, UIEV_KEY, CV_GAMEKEY_SELECT, 1, UIRES_HANDLED},
                      CheckCase{"", 1, UIEV_KEY, CV_GAMEKEY_SELECT, 0, UIRES_HANDLED},
                      CheckCase{"", 5, UIEV_TAP, UiPackPoint(12, 12), 0, UIRES_HANDLED},
                      CheckCase{"", 0, UIEV_KEY, CV_GAMEKEY_LEFT, 1, UIRES_HANDLED},
                      CheckCase{"", 0, UIEV_KEY, CV_GAMEKEY_RIGHT, 1, UIRES_HANDLED},
                      CheckCase{"", 0, UIEV_KEY, CV_GAMEKEY_UP, 0, UIRES_IGNORED},
                      CheckCase{"", 0, UIEV_KEY, CV_GAMEKEY_DOWN, 0, UIRES_IGNORED},
                      CheckCase{"", 0, UIEV_VARCHANGED, 0, 0, UIRES_IGNORED},
                      CheckCase{"VALUE=2", 1, UIEV_TAP, UiPackPoint(12, 12), 2, UIRES_HANDLED},
                      CheckCase{"VALUE=2", 2, UIEV_TAP, UiPackPoint(12, 12), 2, UIRES_HANDLED},
                      CheckCase{"STATENUM=3", 0, UIEV_KEY, CV_GAMEKEY_SELECT, 1, UIRES_HANDLED},
                      CheckCase{"STATENUM=3", 1, UIEV_KEY, CV_GAMEKEY_SELECT, 2, UIRES_HANDLED},
                      CheckCase{"STATENUM=3", 2, UIEV_KEY, CV_GAMEKEY_SELECT, 0, UIRES_HANDLED},
                      CheckCase{"STATENUM=3", 5, UIEV_KEY, CV_GAMEKEY_SELECT, 6, UIRES_HANDLED},
                      CheckCase{"PAGE=*CHANGED", 0, UIEV_TAP, UiPackPoint(12, 12), 1, UIRES_COMMAND},
                      CheckCase{"VALUE=3 PAGE=*CHANGED", 0, UIEV_KEY, CV_GAMEKEY_RIGHT, 3, UIRES_COMMAND}));

// Tag attributes, the value set before the second draw, and the phase expected on the mark at (10,
// 10).
struct MarkCase {
    const char* attrs;
    int value;
    int phase;
};

class CheckMarks : public UiControls, public ::testing::WithParamInterface<MarkCase> {};

// Page drew once with V at 0; SetVar and another Draw are needed before the new value reaches the
// mark's phase.
TEST_P(CheckMarks, PaintShowsTheModesPhase)
{
    Page(std::string("<CHECK VAR=V X=10 Y=10 ") + GetParam().attrs + ">\n");
    menu->SetVar(L"V", GetParam().value);
    menu->Draw();
    EXPECT_EQ(PhaseAt(10, 10), GetParam().phase);
}

// A plain box shows phase 1 for any nonzero value, 5 included; with VALUE=2 it shows 1 only while
// the variable equals 2; a three-state picture shows the value itself, 2, as its phase.
INSTANTIATE_TEST_SUITE_P(Table, CheckMarks,
                         ::testing::Values(MarkCase{"", 0, 0}, MarkCase{"", 1, 1}, MarkCase{"", 5, 1},
                                           MarkCase{"VALUE=2", 2, 1}, MarkCase{"VALUE=2", 1, 0},
                                           MarkCase{"STATENUM=3 IMG=ui\\tristate.spr", 2, 2}));

// Two boxes with VALUE=1 and VALUE=2 share S. A tap at (42, 12), inside the second mark at x 40,
// stores 2; the first then draws unchecked and the second checked. Tapping the checked radio box
// again keeps S at 2.
TEST_F(UiControls, RadioBoxesOnOneVariableAreExclusive)
{
    UIPAGE& page = Page("<CHECK VAR=S VALUE=1 X=10 Y=10>\n<CHECK VAR=S VALUE=2 X=40 Y=10>\n");
    EXPECT_EQ(menu->Event(UIEV_TAP, UiPackPoint(42, 12), nullptr), UIRES_HANDLED);
    EXPECT_EQ(menu->GetVar(L"S"), 2);
    menu->Draw();
    EXPECT_EQ(PhaseAt(10, 10), 0);
    EXPECT_EQ(PhaseAt(40, 10), 1);
    EXPECT_EQ(page.Objects[1]->Event(UIEV_TAP, 0, nullptr), UIRES_HANDLED);
    EXPECT_EQ(menu->GetVar(L"S"), 2) << "a radio box cannot clear itself";
}

// A bare box is just the 12 by 12 mark. A titled box adds a 2-pixel gap and the caption, so SizeX
// - 12 - 2 recovers the caption width used below.
TEST_F(UiControls, CheckBoxSizeAndCaptionPlace)
{
    UIPAGE& page = Page("<CHECK VAR=A X=10 Y=10>\n<CHECK TITLE=\"AB\" VAR=B X=10 Y=40>\n"
                        "<CHECK TITLE=\"AB\" VAR=C X=400 Y=70 ALIGN=RIGHT>\n");
    EXPECT_EQ(page.Objects[0]->SizeX, 12);
    EXPECT_EQ(page.Objects[0]->SizeY, 12);
    const int captionWidth = page.Objects[1]->SizeX - 12 - 2;
    EXPECT_GT(captionWidth, 0);
    // The 10-pixel caption is centred on the 12-pixel mark: one pixel down.
    bool captionCentred = false, markAfterCaption = false;
    for (int i = 0; i < layer.Sprites.Count(); ++i) {
        const CVSPRITE* s = layer.Sprites[i];
        // Left-aligned, the caption starts after the mark and gap at 10 + 12 + 2 = 24, one pixel
        // below the box top of 40.
        if (s->PosX == 10 + 12 + 2 && s->PosY == 41) captionCentred = true;
        // With ALIGN=RIGHT the order flips: the mark sits at the placed x plus the caption width
        // plus the 2-pixel gap.
        if (s->SizeX == 12 && s->PosY == 70 && s->PosX == page.Objects[2]->PlacedX + captionWidth + 2) markAfterCaption = true;
    }
    EXPECT_TRUE(captionCentred);
    EXPECT_TRUE(markAfterCaption);
}

// A pointer event over the mark moves the focus to it and answers UIRES_FOCUSCHANGED. The next
// Draw adds exactly one sprite, the FOCUS picture, to those drawn before.
TEST_F(UiControls, FocusedCheckBoxShowsItsOverlay)
{
    UIPAGE& page = Page("<CHECK VAR=A X=10 Y=10 FOCUS=ui\\check_focus.spr>\n");
    const int before = layer.Sprites.Count();
    EXPECT_EQ(menu->Event(UIEV_POINTER, UiPackPoint(12, 12), nullptr), UIRES_FOCUSCHANGED);
    EXPECT_EQ(page.Objects[0]->HasFocus, 1);
    menu->Draw();
    EXPECT_EQ(layer.Sprites.Count(), before + 1);
}

// The picture has 10 phases and is 100 pixels wide, so the value runs 0 to 9. Right at 9 and left
// at 0 keep the value but still answer a command with the PAGE target; select steps up by one; up
// is ignored. Increment and Decrement stop at the ends too: three steps down from 2 end at 0.
TEST_F(UiControls, SliderOfTenPhases)
{
    UIPAGE& page = Page("<SLIDER SPR=ui\\slider.spr VAR=VOL PAGE=*VOL X=40 Y=100>\n");
    auto* slider = static_cast<UIOBJECT_SLIDER*>(page.Objects[0]);
    ASSERT_EQ(slider->PhaseCount(), 10);
    ASSERT_EQ(slider->SizeX, 100);
    const wchar_t* text = nullptr;
    // A tap 50 pixels into the 100-pixel slider, half way, gives the value 5 of 10 phases.
    EXPECT_EQ(menu->Event(UIEV_TAP, UiPackPoint(40 + 50, 105), &text), UIRES_COMMAND);
    EXPECT_STREQ(text, L"*VOL");
    EXPECT_EQ(menu->GetVar(L"VOL"), 5);
    menu->SetVar(L"VOL", 9);
    text = nullptr;
    EXPECT_EQ(slider->Event(UIEV_KEY, CV_GAMEKEY_RIGHT, &text), UIRES_COMMAND);
    EXPECT_STREQ(text, L"*VOL");
    EXPECT_EQ(menu->GetVar(L"VOL"), 9);
    menu->SetVar(L"VOL", 0);
    EXPECT_EQ(slider->Event(UIEV_KEY, CV_GAMEKEY_LEFT, &text), UIRES_COMMAND);
    EXPECT_EQ(menu->GetVar(L"VOL"), 0);
    EXPECT_EQ(slider->Event(UIEV_KEY, CV_GAMEKEY_SELECT, &text), UIRES_COMMAND);
    EXPECT_EQ(menu->GetVar(L"VOL"), 1);
    EXPECT_EQ(slider->Event(UIEV_KEY, CV_GAMEKEY_UP, &text), UIRES_IGNORED);
    slider->Increment();
    EXPECT_EQ(menu->GetVar(L"VOL"), 2);
    slider->Decrement();
    slider->Decrement();
    slider->Decrement();
    EXPECT_EQ(menu->GetVar(L"VOL"), 0);
    menu->SetVar(L"VOL", 7);
    menu->Draw();
    bool shown = false;
    // Matching on the 100-pixel width singles out the slider sprite, whose phase is the value 7.
    for (int i = 0; i < layer.Sprites.Count(); ++i) shown = shown || (layer.Sprites[i]->SizeX == 100 && layer.Sprites[i]->Phase == 7);
    EXPECT_TRUE(shown);
}

// Without PAGE the slider answers UIRES_IGNORED to every event type tried, a focus query included,
// and the right key leaves VOL at 0.
TEST_F(UiControls, SliderWithoutTargetAnswersNothing)
{
    UIPAGE& page = Page("<SLIDER SPR=ui\\slider.spr VAR=VOL X=40 Y=100>\n");
    for (int type : {UIEV_FOCUSQUERY, UIEV_KEY, UIEV_TAP, UIEV_VARCHANGED})
        EXPECT_EQ(page.Objects[0]->Event(type, CV_GAMEKEY_RIGHT, nullptr), UIRES_IGNORED) << type;
    EXPECT_EQ(menu->GetVar(L"VOL"), 0);
}

TEST_F(UiControls, SliderWithoutPictureOrSizeIsSafe)
{
    UIPAGE& page = Page("<SLIDER PAGE=*VOL VAR=VOL X=40 Y=100>\n<SLIDER SPR=ui\\slider.spr PAGE=*V X=1 Y=1>\n");
    // The first slider has no SPR and draws nothing, so the single sprite comes from the second
    // slider.
    EXPECT_EQ(layer.Sprites.Count(), 1) << "no sprite file: nothing drawn";
    EXPECT_EQ(page.Objects[0]->Event(UIEV_FOCUSQUERY, 0, nullptr), UIRES_IGNORED);
    auto* slider = static_cast<UIOBJECT_SLIDER*>(page.Objects[1]);
    // The width is forced to 0 to check that PositionAt gives 0 for the point tried.
    slider->SizeX = 0;
    EXPECT_EQ(slider->PositionAt(UiPackPoint(30, 5)), 0) << "a width of 0 gives 0";
}

// The event, the option index expected in Current afterwards, and the expected answer.
struct SelectionCase {
    int type;
    uintptr_t param;
    int current;
    int result;
};

class SelectionSteps : public UiControls, public ::testing::WithParamInterface<SelectionCase> {};

// Three options valued 10, 20 and 30 start at Current 0 with V at 0. Right steps to 1, left from 0
// wraps to the last option 2, and a tap with point 0 also lands on 2. Down is ignored and a focus
// query is handled without moving.
TEST_P(SelectionSteps, StepsAndStores)
{
    UIPAGE& page = Page("<SELECTION TITLE=\"PICK\" VAR=V>\n<OPTION TITLE=\"A\" VALUE=10>\n"
                        "<OPTION TITLE=\"B\" VALUE=20>\n<OPTION TITLE=\"C\" VALUE=30>\n");
    auto* selection = static_cast<UIOBJECT_SELECTION*>(page.Objects[0]);
    ASSERT_EQ(selection->Options.Count(), 3);
    EXPECT_EQ(selection->Event(GetParam().type, GetParam().param, nullptr), GetParam().result);
    EXPECT_EQ(selection->Current, GetParam().current);
    const int values[3] = {10, 20, 30};
    // A handled step stores the new option's value, for example Current 1 stores 20; a focus query
    // stores nothing, so V stays 0.
    const bool stepped = GetParam().type != UIEV_FOCUSQUERY && GetParam().result == UIRES_HANDLED;
    EXPECT_EQ(menu->GetVar(L"V"), stepped ? values[GetParam().current] : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, SelectionSteps,
                         ::testing::Values(SelectionCase{UIEV_KEY, CV_GAMEKEY_RIGHT, 1, UIRES_HANDLED},
                                           SelectionCase{UIEV_KEY, CV_GAMEKEY_LEFT, 2, UIRES_HANDLED},
                                           SelectionCase{UIEV_TAP, 0, 2, UIRES_HANDLED},
                                           SelectionCase{UIEV_KEY, CV_GAMEKEY_DOWN, 0, UIRES_IGNORED},
                                           SelectionCase{UIEV_FOCUSQUERY, 0, 0, UIRES_HANDLED}));

// Draw matches V against the option values, so 20 selects option 1. The value 99 matches no
// option: option 1 stays and V is not overwritten. Two sprites are drawn, the label and the
// current option.
TEST_F(UiControls, SelectionFollowsItsVariableAndLeavesAnUnmatchedOne)
{
    UIPAGE& page = Page("<SELECTION TITLE=\"PICK\" VAR=V>\n<OPTION TITLE=\"A\" VALUE=10>\n"
                        "<OPTION TITLE=\"B\" VALUE=20>\n");
    auto* selection = static_cast<UIOBJECT_SELECTION*>(page.Objects[0]);
    menu->SetVar(L"V", 20);
    menu->Draw();
    EXPECT_EQ(selection->Current, 1);
    menu->SetVar(L"V", 99);
    menu->Draw();
    EXPECT_EQ(selection->Current, 1) << "no match keeps the current option";
    EXPECT_EQ(menu->GetVar(L"V"), 99);
    EXPECT_EQ(layer.Sprites.Count(), 2) << "the label and the option";
}

TEST_F(UiControls, SelectionPassesTheImageOfANextBmpOption)
{
    UIPAGE& page = Page("<BITMAP IMG=ui\\planet_a.bmp X=300 Y=10>\n<SELECTION TITLE=\"PICK\" VAR=V Y=100>\n"
                        "<OPTION TITLE=\"A\" VALUE=0 IMG=ui\\planet_a.bmp NEXTBMP=1>\n"
                        "<OPTION TITLE=\"B\" VALUE=1 IMG=ui\\planet_b.bmp>\n"
                        "<OPTION TITLE=\"C\" VALUE=2 IMG=ui\\planet_c.bmp NEXTBMP=1>\n");
    auto* selection = static_cast<UIOBJECT_SELECTION*>(page.Objects[1]);
    // Option B has no NEXTBMP, so its flag is 0.
    EXPECT_EQ(selection->Options[1]->NextBmp, 0);
    const wchar_t* text = nullptr;
    // Left from option 0 wraps to C, whose NEXTBMP makes the answer UIRES_NEXTTEXT with C's image
    // name as the text; the next left reaches B and is only handled.
    EXPECT_EQ(selection->Event(UIEV_KEY, CV_GAMEKEY_LEFT, &text), UIRES_NEXTTEXT);
    EXPECT_STREQ(text, L"ui\\planet_c.bmp");
    EXPECT_EQ(selection->Event(UIEV_KEY, CV_GAMEKEY_LEFT, &text), UIRES_HANDLED) << "NextBmp 0";
    // A tap on the page: the focus index is -1 after the release, so the first
    // widget, the picture, takes the image.
    EXPECT_EQ(menu->Event(UIEV_TAP, UiPackPoint(selection->PlacedX + 2, selection->PlacedY + 2), &text),
              UIRES_HANDLED);
    auto* picture = static_cast<UIOBJECT_BITMAP*>(page.Objects[0]);
    ASSERT_TRUE(picture->ImageName);
    // The tap stepped from B back to A; A has NEXTBMP, so its image name reached the picture, and
    // V holds A's value 0.
    EXPECT_EQ(*picture->ImageName, L"ui\\planet_a.bmp");
    EXPECT_EQ(menu->GetVar(L"V"), 0);
}

// With no options only the label is drawn, and a focus query, a key and a tap each answer 1.
TEST_F(UiControls, SelectionWithoutOptionsShowsItsLabel)
{
    UIPAGE& page = Page("<SELECTION TITLE=\"EMPTY\" VAR=V>\n");
    EXPECT_EQ(layer.Sprites.Count(), 1);
    for (int type : {UIEV_FOCUSQUERY, UIEV_KEY, UIEV_TAP}) EXPECT_EQ(page.Objects[0]->Event(type, 1, nullptr), 1);
}

// The OPTION ahead of any SELECTION is dropped, so the selection holds only Y; NEXTBMP=1 without
// IMG leaves NextBmp at 0.
TEST_F(UiControls, OptionBeforeAnySelectionIsIgnored)
{
    UIPAGE& page = Page("<OPTION TITLE=\"X\">\n<SELECTION TITLE=\"S\">\n<OPTION TITLE=\"Y\" VALUE=4 NEXTBMP=1>\n");
    auto* selection = static_cast<UIOBJECT_SELECTION*>(page.Objects[0]);
    ASSERT_EQ(selection->Options.Count(), 1);
    EXPECT_EQ(selection->Options[0]->Value, 4);
    EXPECT_EQ(selection->Options[0]->NextBmp, 0) << "NextBmp needs IMG";
}

// The select key and a tap through the menu both answer a command with the PAGE target. A button
// without PAGE still answers a command, with an empty text. A focus query is handled; other keys,
// such as right, are ignored.
TEST_F(UiControls, ButtonAnswersSelectAndTapWithItsTarget)
{
    UIPAGE& page = Page("<BUTTON TITLE=\"GO\" PAGE=*GO X=10 Y=10>\n<BUTTON TITLE=\"NONE\" X=10 Y=40>\n");
    const wchar_t* text = nullptr;
    EXPECT_EQ(page.Objects[0]->Event(UIEV_KEY, CV_GAMEKEY_SELECT, &text), UIRES_COMMAND);
    EXPECT_STREQ(text, L"*GO");
    text = nullptr;
    EXPECT_EQ(menu->Event(UIEV_TAP, UiPackPoint(12, 12), &text), UIRES_COMMAND);
    EXPECT_STREQ(text, L"*GO");
    EXPECT_EQ(page.Objects[1]->Event(UIEV_TAP, 0, &text), UIRES_COMMAND);
    EXPECT_STREQ(text, L"") << "a button without PAGE returns an empty text";
    EXPECT_EQ(page.Objects[0]->Event(UIEV_FOCUSQUERY, 0, nullptr), UIRES_HANDLED);
    EXPECT_EQ(page.Objects[0]->Event(UIEV_KEY, CV_GAMEKEY_RIGHT, &text), UIRES_IGNORED);
    EXPECT_EQ(page.Objects[0]->Kind, UIKIND_BUTTON);
}

// Built through AddButton with an icon instead of from a tag. The button is 12 pixels high, the
// check mark picture's height, and wider than 12 + 2 because the caption follows the icon; icon
// and caption are the two sprites.
TEST_F(UiControls, ButtonWithIconStandsBesideIt)
{
    Load("<PAGE NAME=P FONT=font1>\n");
    UIPAGE& page = *menu->Pages[0];
    CVSPRITE icon;
    icon.Load(L"ui\\ui_check.spr", 1, 0);
    page.AddButton(menu->GetFont(L"font1"), L"AB", &icon, L"*X", nullptr);
    menu->Activate();
    menu->Draw();
    auto* button = static_cast<UIOBJECT_BUTTON*>(page.Objects[0]);
    EXPECT_EQ(button->SizeY, 12);
    EXPECT_GT(button->SizeX, 14);
    EXPECT_EQ(layer.Sprites.Count(), 2);
}

// Loads the sample widgets file instead of a tag file written by the test.
TEST_F(UiControls, SampleWidgetsPageLoads)
{
    menu = std::make_unique<UIMENU>(&layer);
    menu->Load(L"ui\\widgets.def");
    menu->Activate();
    menu->Draw();
    UIPAGE& page = *menu->Pages[0];
    int kinds[8] = {};
    // Counts widgets by Kind, so every Kind on the page must be below 8.
    for (int i = 0; i < page.Objects.Count(); ++i) ++kinds[page.Objects[i]->Kind];
    EXPECT_EQ(kinds[UIKIND_CHECKBOX], 4);
    EXPECT_EQ(kinds[UIKIND_SLIDER], 1);
    EXPECT_EQ(kinds[UIKIND_BUTTON], 1);
    EXPECT_EQ(page.Objects[0]->Kind, UIKIND_BITMAP) << "the picture a NextBmp selection feeds comes first";
}

}  // namespace
}  // namespace dmtest
