/*
 * Checks how a UIPAGE routes input among its widgets and paints them, using probe widgets that
 * record every event they get and answer with preset results. The PageRouting fixture builds the
 * page row by row and calls Enter. It then drives the page through Event and reads back the page's
 * Focus index, each probe's HasFocus and event counts, and the text pointer a widget's answer
 * fills in. Focus is set by pointer downs, arrow keys, hot keys and name lookups, and dropped by
 * releases, empty space or re-entry. The last two tests load a page definition through the shared
 * UiTest fixture to check how long a page background lives and what a missing image does.
 */
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "tests/modules/ui/probewidget.h"
#include "tests/modules/ui/uifixture.h"

#include <gtest/gtest.h>

namespace {

using dmtest::AddProbe;
using dmtest::ProbeWidget;
using PageBackground = dmtest::UiTest;

// Game keys.
constexpr uintptr_t kLeft = 0, kRight = 1, kUp = 2, kDown = 3, kSelect = 6, kHot1 = 8, kHot2 = 11;

// A page of probe widgets, entered, each placed in its own row 20 pixels high.
class PageRouting : public ::testing::Test {
protected:
    // The row is the widget's index just after it is added, so the third widget spans y 40 to 59
    // at width 100; tests that need widgets on top of each other re-place them at row 0
    // afterwards.
    ProbeWidget* Add(int kind = UIKIND_SELECT)
    {
        ProbeWidget* w = AddProbe(page, kind);
        const int row = page.Objects.Count() - 1;
        w->Place(0, row * 20, 100, 20);
        return w;
    }
    // Packs the middle of a row: row 1 gives the point (50, 30), well inside that row's 20-pixel
    // band.
    static uintptr_t RowPoint(int row) { return UiPackPoint(50, row * 20 + 10); }
    // Passing &text lets answers that carry a string, such as commands, be checked after the call.
    int Event(int type, uintptr_t param) { return page.Event(type, param, &text); }

    UIPAGE page{nullptr, L"page"};
    // Holds the last string a widget handed back through the page; it stays null until some widget
    // sets it.
    const wchar_t* text = nullptr;
};

TEST_F(PageRouting, EmptyPageAnswersOne)
{
    // 99 is no known event type, and the empty page answers it like the rest.
    for (int type : {UIEV_KEY, UIEV_TAP, UIEV_POINTER, UIEV_RELEASE, UIEV_VARCHANGED, 99})
        EXPECT_EQ(Event(type, 0), UIRES_IGNORED);
}

TEST_F(PageRouting, PointerDownFocusesAndReleaseClears)
{
    ProbeWidget* a = Add();
    ProbeWidget* b = Add();
    page.Enter();
    // Entering leaves no widget focused.
    EXPECT_EQ(page.Focus, -1);
    EXPECT_EQ(Event(UIEV_POINTER, RowPoint(1)), UIRES_FOCUSCHANGED);
    EXPECT_EQ(page.Focus, 1);
    EXPECT_EQ(b->HasFocus, 1);
    EXPECT_EQ(Event(UIEV_POINTER, RowPoint(1)), UIRES_IGNORED) << "a second down on the focused widget";
    EXPECT_EQ(Event(UIEV_POINTER, RowPoint(0)), UIRES_FOCUSCHANGED);
    EXPECT_EQ(b->HasFocus, 0);
    EXPECT_EQ(b->Count(UIEV_FOCUSLOST), 1);
    EXPECT_EQ(a->HasFocus, 1);
    // y 100 is below both rows, which together cover y 0 to 39.
    EXPECT_EQ(Event(UIEV_POINTER, UiPackPoint(50, 100)), UIRES_FOCUSCHANGED) << "empty space drops the focus";
    EXPECT_EQ(page.Focus, -1);
    EXPECT_EQ(a->HasFocus, 0);
    EXPECT_EQ(Event(UIEV_POINTER, UiPackPoint(50, 100)), UIRES_IGNORED);
    // A release with nothing focused changes nothing.
    EXPECT_EQ(Event(UIEV_RELEASE, 0), UIRES_IGNORED);
    Event(UIEV_POINTER, RowPoint(0));
    // The release clears the focus, so a loses it a second time: once to the empty-space down and
    // once here.
    EXPECT_EQ(Event(UIEV_RELEASE, 0), UIRES_FOCUSCHANGED);
    EXPECT_EQ(page.Focus, -1);
    EXPECT_EQ(a->Count(UIEV_FOCUSLOST), 2);
}

TEST_F(PageRouting, PointerPassesOverWidgetsThatRefuseOrCannotTakeTheFocus)
{
    ProbeWidget* refuses = Add();
    ProbeWidget* noKeys = Add();
    ProbeWidget* disabled = Add();
    ProbeWidget* hidden = Add();
    ProbeWidget* hot = Add();
    // All but refuses now overlap row 0, so one pointer down is offered to each of them in list
    // order.
    for (ProbeWidget* w : {noKeys, disabled, hidden, hot}) w->Place(0, 0, 100, 20);
    refuses->focusAnswer = UIRES_IGNORED;
    noKeys->KeyFocus = 0;
    disabled->Enabled = 0;
    hidden->Visible = 0;
    page.pHotKey1 = hot;
    page.Enter();
    // refuses is asked and declines, so the down moves on; the next three are passed over, and hot
    // at index 4 takes the focus.
    EXPECT_EQ(Event(UIEV_POINTER, RowPoint(0)), UIRES_FOCUSCHANGED);
    EXPECT_EQ(page.Focus, 4) << "hot-key widgets are not excluded from pointer focus";
    // Ineligible widgets are skipped before any focus query reaches them.
    EXPECT_EQ(noKeys->Count(UIEV_FOCUSQUERY) + disabled->Count(UIEV_FOCUSQUERY) + hidden->Count(UIEV_FOCUSQUERY), 0);
}

TEST_F(PageRouting, TapsGoInListOrderUntilOneAnswers)
{
    ProbeWidget* first = Add();
    ProbeWidget* second = Add();
    ProbeWidget* disabled = Add();
    ProbeWidget* noKeys = Add();
    // first alone keeps its own row; the others are moved on top of it.
    for (ProbeWidget* w : {second, disabled, noKeys}) w->Place(0, 0, 100, 20);
    disabled->Enabled = 0;
    noKeys->KeyFocus = 0;
    page.Enter();
    // No widget answers, so the tap comes back ignored after reaching every enabled widget, noKeys
    // included.
    EXPECT_EQ(Event(UIEV_TAP, RowPoint(0)), UIRES_IGNORED);
    EXPECT_EQ(first->Count(UIEV_TAP), 1);
    EXPECT_EQ(second->Count(UIEV_TAP), 1);
    EXPECT_EQ(disabled->Count(UIEV_TAP), 0) << "disabled widgets get no taps";
    EXPECT_EQ(noKeys->Count(UIEV_TAP), 1) << "KeyFocus 0 still receives taps";
    second->tapAnswer = UIRES_COMMAND;
    second->out = L"*GO";
    // second's command ends the walk, and its out string lands in text.
    EXPECT_EQ(Event(UIEV_TAP, RowPoint(0)), UIRES_COMMAND);
    EXPECT_STREQ(text, L"*GO");
    EXPECT_EQ(noKeys->Count(UIEV_TAP), 1) << "the later widget gets the tap only after a 1";
    first->tapAnswer = UIRES_HANDLED;
    EXPECT_EQ(Event(UIEV_TAP, RowPoint(0)), UIRES_HANDLED);
    // first now handles the tap, so second's count stays at the 2 from the earlier taps.
    EXPECT_EQ(second->Count(UIEV_TAP), 2);
}

TEST_F(PageRouting, UpAndDownSearchWithWrapAndSkipIneligibleWidgets)
{
    ProbeWidget* a = Add();
    ProbeWidget* noKeys = Add();
    ProbeWidget* disabled = Add();
    ProbeWidget* c = Add();
    ProbeWidget* hot = Add();
    noKeys->KeyFocus = 0;
    disabled->Enabled = 0;
    // As a hot-key widget, hot is left out of key navigation.
    page.pHotKey2 = hot;
    page.Enter();
    EXPECT_EQ(Event(UIEV_KEY, kDown), UIRES_IGNORED) << "no focus: 1";
    Event(UIEV_POINTER, RowPoint(0));
    // From a at 0, Down skips noKeys (KeyFocus 0) and disabled to reach c at 3.
    EXPECT_EQ(Event(UIEV_KEY, kDown), UIRES_FOCUSCHANGED);
    EXPECT_EQ(page.Focus, 3);
    EXPECT_EQ(c->HasFocus, 1);
    EXPECT_EQ(a->HasFocus, 0);
    // hot at 4 is the only later widget and is skipped, so the search wraps to index 0.
    EXPECT_EQ(Event(UIEV_KEY, kDown), UIRES_FOCUSCHANGED) << "past the last wraps to the first";
    EXPECT_EQ(page.Focus, 0);
    EXPECT_EQ(Event(UIEV_KEY, kUp), UIRES_FOCUSCHANGED) << "below the first wraps to the last eligible";
    EXPECT_EQ(page.Focus, 3);
    // hot was passed over on the way up from 0 as well.
    EXPECT_EQ(hot->HasFocus, 0);
}

TEST_F(PageRouting, LeftAndRightMoveOnlyFromPictures)
{
    ProbeWidget* field = Add(UIKIND_TEXT);
    ProbeWidget* picture = Add(UIKIND_BITMAP);
    page.Enter();
    Event(UIEV_POINTER, RowPoint(0));
    // The text field answers its own Left and Right keys, so the page returns that answer.
    field->keyAnswer = UIRES_HANDLED;
    EXPECT_EQ(Event(UIEV_KEY, kLeft), UIRES_HANDLED);
    EXPECT_EQ(Event(UIEV_KEY, kRight), UIRES_HANDLED);
    EXPECT_EQ(field->Count(UIEV_KEY), 2) << "Left and Right go to a widget that is no picture";
    EXPECT_EQ(page.Focus, 0);
    EXPECT_EQ(Event(UIEV_KEY, kDown), UIRES_FOCUSCHANGED);
    EXPECT_EQ(page.Focus, 1);
    // From the picture at 1, Right moves to the following eligible widget, which wraps round to 0.
    EXPECT_EQ(Event(UIEV_KEY, kRight), UIRES_FOCUSCHANGED);
    EXPECT_EQ(page.Focus, 0);
    Event(UIEV_KEY, kDown);
    // Left from the picture also lands on 0, the only other eligible widget.
    EXPECT_EQ(Event(UIEV_KEY, kLeft), UIRES_FOCUSCHANGED);
    EXPECT_EQ(page.Focus, 0);
    EXPECT_EQ(picture->Count(UIEV_KEY), 0);
    EXPECT_EQ(Event(UIEV_KEY, kSelect), UIRES_HANDLED);
    EXPECT_EQ(field->Count(UIEV_KEY), 3) << "other keys go to the focused widget";
}

TEST_F(PageRouting, TheOnlyEligibleWidgetRegainsTheFocus)
{
    ProbeWidget* only = Add();
    // The second widget has KeyFocus 0, so it can never take the key focus.
    Add()->KeyFocus = 0;
    page.Enter();
    Event(UIEV_POINTER, RowPoint(0));
    // Down finds no other eligible widget and comes back to the same one: it loses the focus,
    // takes it again, and the page still reports a change.
    EXPECT_EQ(Event(UIEV_KEY, kDown), UIRES_FOCUSCHANGED);
    EXPECT_EQ(only->Count(UIEV_FOCUSLOST), 1);
    EXPECT_EQ(only->HasFocus, 1);
    EXPECT_EQ(page.Focus, 0);
}

TEST_F(PageRouting, HotKeysAnswerTheSelectKeyWhateverHasTheFocus)
{
    ProbeWidget* button = Add();
    ProbeWidget* other = Add();
    ProbeWidget* second = Add();
    page.pHotKey1 = button;
    page.pHotKey2 = second;
    button->keyAnswer = UIRES_COMMAND;
    button->out = L"*FIRE";
    second->keyAnswer = 5;  // returned at once, not handled as a text for the next widget
    page.Enter();
    EXPECT_EQ(Event(UIEV_KEY, kHot1), UIRES_COMMAND);
    EXPECT_STREQ(text, L"*FIRE");
    // The hot key reaches the widget as kSelect, whatever code was pressed.
    EXPECT_EQ(button->events.back(), std::make_pair(UIEV_KEY, kSelect));
    Event(UIEV_POINTER, RowPoint(1));
    // With the focus on other, kHot1 still goes to button.
    EXPECT_EQ(Event(UIEV_KEY, kHot1), UIRES_COMMAND);
    EXPECT_EQ(Event(UIEV_KEY, kHot2), 5);
    // other, the widget after the focus, received no text from second's 5.
    EXPECT_EQ(other->first, L"");
    page.pHotKey1 = nullptr;
    EXPECT_EQ(Event(UIEV_KEY, kHot1), UIRES_IGNORED) << "without a hot-key widget the key goes to the focus";
    // The key reached other as an ordinary key.
    EXPECT_EQ(other->Count(UIEV_KEY), 1);
}

TEST_F(PageRouting, ResultFiveGoesToTheWidgetAfterTheFocusIndexAndReentersThePage)
{
    ProbeWidget* first = Add();
    ProbeWidget* selection = Add();
    ProbeWidget* third = Add();
    selection->tapAnswer = UIRES_NEXTTEXT;
    selection->keyAnswer = UIRES_NEXTTEXT;
    selection->out = L"chosen";
    page.Enter();
    // After a release the focus index is -1: the page's first widget takes the text.
    EXPECT_EQ(Event(UIEV_TAP, RowPoint(1)), UIRES_HANDLED);
    // first, at index -1 + 1 = 0, got the text, and third got none.
    EXPECT_EQ(first->first, L"chosen");
    EXPECT_EQ(third->first, L"");
    EXPECT_EQ(page.Focus, -1);
    // The page was entered again after handing on the text.
    EXPECT_EQ(first->Inited, 1);
    // With the focus on the selection, the widget after it takes the key's text.
    Event(UIEV_POINTER, RowPoint(1));
    selection->out = L"again";
    // The focus is at 1, so the text goes to index 2, which is third.
    EXPECT_EQ(Event(UIEV_KEY, kSelect), UIRES_HANDLED);
    EXPECT_EQ(third->first, L"again");
    EXPECT_EQ(page.Focus, -1) << "left and entered again";
    EXPECT_EQ(selection->HasFocus, 0);
    // Past the last widget the text is dropped; the result is still 4.
    Event(UIEV_POINTER, RowPoint(2));
    third->keyAnswer = UIRES_NEXTTEXT;
    EXPECT_EQ(Event(UIEV_KEY, kSelect), UIRES_HANDLED);
}

TEST_F(PageRouting, SetBoundValueStoresAndTellsEveryWidget)
{
    ProbeWidget* a = Add();
    ProbeWidget* b = Add();
    page.Enter();
    int32_t slot = 0;
    // Both widgets get UIEV_VARCHANGED with the slot's address as the parameter; bound widgets
    // compare that address with their own variable's.
    page.SetBoundValue(&slot, 42);
    EXPECT_EQ(slot, 42);
    const auto expected = std::make_pair(UIEV_VARCHANGED, reinterpret_cast<uintptr_t>(&slot));
    EXPECT_EQ(a->events.back(), expected);
    EXPECT_EQ(b->events.back(), expected);
}

TEST_F(PageRouting, FocusOperations)
{
    ProbeWidget* a = new ProbeWidget(&page, UIKIND_SELECT, L"Alpha");
    page.Adopt(a);
    // Alpha declines focus queries; FocusFirst respects that, but FocusByName does not.
    a->focusAnswer = UIRES_IGNORED;
    ProbeWidget* b = new ProbeWidget(&page, UIKIND_SELECT, L"Beta");
    page.Adopt(b);
    page.Enter();
    // FocusFirst asks Alpha, is refused, and settles on Beta at index 1.
    page.FocusFirst();
    EXPECT_EQ(page.Focus, 1);
    EXPECT_EQ(b->HasFocus, 1);
    EXPECT_STREQ(page.GetFocusName(), L"Beta");
    // A failed lookup leaves nothing focused and drops Beta's focus.
    page.FocusByName("beta");
    EXPECT_EQ(page.GetFocusName(), nullptr) << "names compare exactly";
    // Alpha takes the focus by name even though it refuses focus queries.
    page.FocusByName("Alpha");
    EXPECT_EQ(a->HasFocus, 1);
    EXPECT_EQ(page.Focus, 0);
    page.ClearFocus();
    EXPECT_EQ(a->HasFocus, 0);
    // Unlike FocusByName, FindObject matches names without regard to case.
    EXPECT_EQ(page.FindObject(L"BETA"), b);
    EXPECT_EQ(page.FindObject(L"gamma"), nullptr);
    // b now covers 0 to 9 on both axes, so the point (5, 5) is inside it.
    b->Place(0, 0, 10, 10);
    b->Visible = 0;
    EXPECT_EQ(page.HitTest(UiPackPoint(5, 5)), b) << "the page's hit test ignores visibility";
}

TEST_F(PageRouting, PaintRestartsTheRunningYAtAWidgetsOwnY)
{
    CVLAYER_SPRITES layer;
    layer.SizeX = 480;
    layer.SizeY = 272;
    ProbeWidget* a = Add();
    ProbeWidget* b = Add();
    ProbeWidget* hidden = Add();
    ProbeWidget* c = Add();
    ProbeWidget* d = Add();
    // Each widget is 10 high; a and c keep their default Y, while b and d get explicit values.
    for (ProbeWidget* w : {a, b, hidden, c, d}) w->SizeY = 10;
    b->Y = 50;
    hidden->Visible = 0;
    // A negative Y counts up from the layer's bottom: d is painted at -30 but placed at 272 - 30 =
    // 242.
    d->Y = -30;
    page.Enter();
    page.Paint(&layer);
    EXPECT_EQ(a->paintedAt, std::vector<int>{0});
    EXPECT_EQ(b->paintedAt, std::vector<int>{50});
    EXPECT_TRUE(hidden->paintedAt.empty());
    EXPECT_EQ(c->paintedAt, std::vector<int>{62}) << "the automatic widget follows below the one at 50";
    // b ends at 50 + 10 = 60; c is painted at 62 and placed one row lower, at 63.
    EXPECT_EQ(c->PlacedY, 63);
    EXPECT_EQ(d->paintedAt, std::vector<int>{-30});
    EXPECT_EQ(d->PlacedY, 242);
}

TEST_F(PageBackground, BackgroundIsHeldWhileThePageIsEnteredAndPaintedBehind)
{
    // Page 0 has a background image and one label.
    Load("<PAGE IMG=ui\\menu_bg.bmp>\n<TEXT TITLE=A>\n");
    UIPAGE* bgPage = Page(0);
    menu->Activate();
    ASSERT_NE(bgPage->pBackground, nullptr);
    EXPECT_GE(CvBmpStock->Find(L"ui\\menu_bg.bmp", COLORCORRECT), 0);
    menu->Draw();
    // The background sprite and the label's sprite.
    ASSERT_EQ(layer.Sprites.Count(), 2);
    EXPECT_EQ(layer.Sprites[0], bgPage->pBackgroundSprite);
    // PosZ 0 keeps the background behind the label.
    EXPECT_EQ(bgPage->pBackgroundSprite->PosZ, 0);
    menu->Deactivate();
    EXPECT_EQ(bgPage->pBackground, nullptr);
    // The sprites and both stocks are cleared, so the Find below shows whether anything still
    // holds the image after Deactivate.
    layer.DeleteAllSprites();
    CvSpriteStock->Purge();
    CvBmpStock->Purge();
    EXPECT_EQ(CvBmpStock->Find(L"ui\\menu_bg.bmp", COLORCORRECT), -1) << "released on leaving";
}

TEST_F(PageBackground, MissingBackgroundIsFatal)
{
    Load("<PAGE IMG=ui\\none.bmp>\n");
    // Activation treats the missing file as fatal rather than showing the page without it.
    DM_EXPECT_FATAL(menu->Activate(), 1);
    EXPECT_TRUE(Reported(L"ui\\none.bmp"));
}

}  // namespace
