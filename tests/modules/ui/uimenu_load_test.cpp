/*
 * Checks how UIMENU reads a tag file into pages, widgets and variables, and how the loaded set
 * answers events, lookups and draws. Each test writes a small tag file through UiTest::Load, which
 * replaces menu, then reads back page and widget fields. The tests fix parsing rules: names
 * matched without case, the first attribute winning, a running Z per page, lines cut at 2047
 * characters, and a language file read ahead of the plain one. They also cover fatal reports for
 * widgets ahead of any page, page switching on command answers, hit testing, lookups by name, and
 * what Draw returns.
 */
#include "base/core/cvglobals.h"
#include "base/core/cvscreen.h"
#include "base/sprites/cvfont.h"
#include "modules/ui/uiobj_bitmap.h"
#include "modules/ui/uiobj_empty.h"
#include "modules/ui/uiobj_selectline.h"
#include "modules/ui/uiobj_text.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/modules/ui/uifixture.h"

#include <string>

namespace {

using dmtest::UiTest;

// Returns null for a widget of another kind, which the first test checks before using it.
UIOBJECT_TEXT* AsText(UIOBJECT* object) { return dynamic_cast<UIOBJECT_TEXT*>(object); }

// Lower-case tag and attribute names are accepted. A PAGE without NAME is called unnamed, an unset
// Y stays -1, and with no FONT the page's default font is the one GetFont finds as FONT1, the only
// font cached.
TEST_F(UiTest, TextTagWithQuotedTitleAndLowerCaseNames)
{
    Load("<PAGE>\n  <text TITLE=\"Two words\" x=10>\n");
    ASSERT_EQ(menu->Pages.Count(), 1);
    EXPECT_EQ(Page(0)->Name, L"unnamed");
    UIOBJECT_TEXT* text = AsText(Object(0, 0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text, L"Two words");
    EXPECT_EQ(text->X, 10);
    EXPECT_EQ(text->Y, -1);
    EXPECT_EQ(text->pFont, menu->GetFont(L"FONT1")) << "the page's default font, cached without case";
    EXPECT_EQ(menu->Fonts.Count(), 1);
}

TEST_F(UiTest, TitleBackslashNBecomesANewline)
{
    // CRLF line ends are read like LF. In the second title the parser sees a\\nb\n: a doubled
    // backslash is no escape, so the first backslash stays and the second with n still becomes a
    // newline.
    Load("<PAGE>\r\n<TEXT TITLE=One\\nTwo>\r\n<TEXT TITLE=\"a\\\\nb\\n\">\r\n");
    EXPECT_EQ(AsText(Object(0, 0))->Text, L"One\nTwo");
    EXPECT_EQ(AsText(Object(0, 1))->Text, L"a\\\nb\n");
}

TEST_F(UiTest, ConstTypesItsVariables)
{
    // N is the number 12. S is quoted text whose number is 0, W is unquoted and gives a number 0
    // with no text, E has no value, and Q is an empty quoted string. The second CONST adds a
    // second N instead of replacing the first, hence six entries.
    Load("<CONST N=12 S=\"abc\" W=abc E >\n<CONST N=99 Q=\"\">\n");
    EXPECT_EQ(menu->GetVar(L"n"), 12) << "lookups find the first of a name";
    EXPECT_EQ(menu->Vars.Count(), 6);
    EXPECT_STREQ(menu->GetVarText(L"S"), L"abc");
    EXPECT_EQ(menu->GetVar(L"S"), 0);
    EXPECT_EQ(menu->GetVar(L"W"), 0);
    EXPECT_EQ(menu->GetVarText(L"W"), nullptr);
    EXPECT_EQ(menu->GetVar(L"E"), 0);
    EXPECT_STREQ(menu->GetVarText(L"Q"), L"");
    // A number stored over a string keeps the text: the two live side by side.
    EXPECT_EQ(menu->SetVar(L"S", 77), 0);
    EXPECT_EQ(menu->GetVar(L"S"), 77);
    EXPECT_STREQ(menu->GetVarText(L"S"), L"abc");
    *menu->GetVarPtr(L"S") = 5;
    EXPECT_STREQ(menu->GetVarText(L"S"), L"abc");
}

// GetVarPtr makes a variable on first use with the value 0 and gives null for a null name. SetVar
// answers the old number, 4 when 9 replaces it, with names matched without case. Fifty more
// variables leave A's pointer unchanged, so pointers held by widgets stay valid as variables are
// added. GetVar of an unknown name gives 0.
TEST_F(UiTest, VariablesAreMadeOnDemandAndKeepTheirAddress)
{
    UIMENU set(&layer);
    EXPECT_EQ(set.GetVarPtr(nullptr), nullptr);
    int32_t* a = set.GetVarPtr(L"A");
    EXPECT_EQ(*a, 0);
    EXPECT_EQ(set.SetVar(L"B", 4), 0);
    EXPECT_EQ(set.SetVar(L"b", 9), 4);
    for (int i = 0; i < 50; ++i) set.GetVarPtr(std::to_wstring(i).c_str());
    EXPECT_EQ(set.GetVarPtr(L"a"), a);
    EXPECT_EQ(set.GetVar(L"B"), 9);
    EXPECT_EQ(set.GetVar(L"none"), 0);
}

TEST_F(UiTest, FirstAttributeWinsAndAValuelessFirstGivesTheDefault)
{
    // With a repeated X the first, 1, wins. In the second line the first X has no value, which
    // gives the default -1 although X=2 follows.
    Load("<PAGE>\n<TEXT TITLE=x X=1 X=2>\n<TEXT X X=2 TITLE=y>\n");
    EXPECT_EQ(Object(0, 0)->X, 1);
    EXPECT_EQ(Object(0, 1)->X, -1);
}

TEST_F(UiTest, RunningZPerPage)
{
    // Z runs from 1 on each page. An explicit Z=10 also moves the running value, so the next
    // widget gets 11. A new page starts again at 1, and after INT32_MAX the next widget gets
    // INT32_MIN.
    Load("<PAGE NAME=A>\n<TEXT>\n<TEXT>\n<TEXT Z=10>\n<TEXT>\n<PAGE NAME=B>\n<TEXT>\n<TEXT Z=2147483647>\n<TEXT>\n");
    EXPECT_EQ(Object(0, 0)->Z, 1);
    EXPECT_EQ(Object(0, 1)->Z, 2);
    EXPECT_EQ(Object(0, 2)->Z, 10);
    EXPECT_EQ(Object(0, 3)->Z, 11);
    EXPECT_EQ(Object(1, 0)->Z, 1);
    EXPECT_EQ(Object(1, 1)->Z, INT32_MAX);
    EXPECT_EQ(Object(1, 2)->Z, INT32_MIN) << "the running z wraps";
}

TEST_F(UiTest, PageDefaultsAndCommonFields)
{
    // The page's ALIGN and WIDTH become each widget's defaults: CENTER gives Align 2, right gives
    // 3, justify gives 4. An unset HEIGHT is -1, a negative Y is kept as written, and KEYFOCUS
    // without a value gives 1. HOTKEY is a bit set: 1 fills hotkey 1, 3 fills both, and the later
    // widget b takes both slots.
    Load("<PAGE NAME=Main ALIGN=CENTER WIDTH=100 FONT=font1 IMG=ui\\menu_bg.bmp>\n"
         "<TEXT TITLE=a HOTKEY=1 KEYFOCUS=0 NOHEIGHT=3 HEIGHT=9 Y=-30>\n"
         "<TEXT TITLE=b ALIGN=right WIDTH=7 HOTKEY=3 KEYFOCUS=1>\n"
         "<TEXT TITLE=c ALIGN=justify KEYFOCUS >\n");
    UIPAGE* page = Page(0);
    EXPECT_EQ(page->Name, L"Main");
    EXPECT_EQ(page->BackgroundName, L"ui\\menu_bg.bmp");
    UIOBJECT* a = Object(0, 0);
    UIOBJECT* b = Object(0, 1);
    UIOBJECT* c = Object(0, 2);
    EXPECT_EQ(a->Align, 2);
    EXPECT_EQ(a->Width, 100);
    EXPECT_EQ(a->Height, 9);
    EXPECT_EQ(a->NoHeight, 3);
    EXPECT_EQ(a->Y, -30);
    EXPECT_EQ(a->KeyFocus, 0);
    EXPECT_EQ(b->Align, 3);
    EXPECT_EQ(b->Width, 7);
    EXPECT_EQ(b->Height, -1);
    EXPECT_EQ(b->KeyFocus, 1);
    EXPECT_EQ(c->Align, 4);
    EXPECT_EQ(c->KeyFocus, 1);
    EXPECT_EQ(page->pHotKey1, b) << "a later widget with the same bit replaces an earlier one";
    EXPECT_EQ(page->pHotKey2, b);
}

TEST_F(UiTest, WidgetTagsBuildTheirWidgets)
{
    Load("<PAGE>\n"
         "<EMPTY PAGE=NEXT OBJNAME=area X=3>\n"
         "<EMPTY>\n"
         "<RULER>\n"
         "<BITMAP SPR=ui\\lamp.spr PHASE=LEVEL BASEPHASE=1 PAGE=*GO OBJNAME=lamp>\n"
         "<BITMAP IMG=ui\\logo.bmp>\n"
         "<SELECTLINE TITLE=one VALUE=3>\n"
         "<SELECTLINE TITLE=two VALUE=4 IMG=ui\\ui_radio.spr>\n"
         "<SELECTLINE TITLE=three VAR=LEVEL>\n");
    auto* area = dynamic_cast<UIOBJECT_EMPTY*>(Object(0, 0));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->Target, L"NEXT");
    EXPECT_EQ(area->Name, L"area");
    EXPECT_EQ(area->Kind, UIKIND_EMPTY);
    EXPECT_EQ(dynamic_cast<UIOBJECT_EMPTY*>(Object(0, 1))->Target, L"") << "PAGE defaults to an empty text";
    auto* ruler = dynamic_cast<UIOBJECT_BITMAP*>(Object(0, 2));
    ASSERT_NE(ruler, nullptr);
    EXPECT_EQ(ruler->ImageName, L"ruler.zbm");
    EXPECT_FALSE(ruler->SpriteFile || ruler->Target || ruler->Name || ruler->pPhaseVar);
    auto* lamp = dynamic_cast<UIOBJECT_BITMAP*>(Object(0, 3));
    EXPECT_EQ(lamp->SpriteFile, L"ui\\lamp.spr");
    EXPECT_EQ(lamp->pPhaseVar, menu->GetVarPtr(L"level"));
    EXPECT_EQ(lamp->BasePhase, 1);
    EXPECT_EQ(lamp->Target, L"*GO");
    EXPECT_EQ(lamp->Name, L"lamp");
    EXPECT_EQ(dynamic_cast<UIOBJECT_BITMAP*>(Object(0, 4))->pPhaseVar, nullptr) << "PHASE binds only when given";
    auto* one = dynamic_cast<UIOBJECT_SELECTLINE*>(Object(0, 5));
    auto* two = dynamic_cast<UIOBJECT_SELECTLINE*>(Object(0, 6));
    auto* three = dynamic_cast<UIOBJECT_SELECTLINE*>(Object(0, 7));
    EXPECT_EQ(one->Text, L"one");
    EXPECT_EQ(one->Value, 3);
    EXPECT_EQ(one->ImageName, L"ui\\ui_check.spr");
    EXPECT_EQ(two->ImageName, L"ui\\ui_radio.spr");
    EXPECT_EQ(one->pVar, two->pVar) << "without VAR both bind to the variable with the empty name";
    EXPECT_EQ(one->pVar, menu->GetVarPtr(L""));
    EXPECT_EQ(three->pVar, lamp->pPhaseVar);
}

TEST_F(UiTest, OptionsWithoutSelectionAndKeyfocusAreSkipped)
{
    // Only two widgets result: the OPTION before the page, the OPTION outside a selection and the
    // KEYFOCUS add none, and the plain text line is skipped.
    Load("<OPTION TITLE=a>\n<KEYFOCUS>\n<PAGE>\n<OPTION TITLE=b>\n<BUTTON TITLE=y>\n<TEXT>\n<LABEL>\njust a comment\n");
    ASSERT_EQ(menu->Pages.Count(), 1);
    EXPECT_EQ(Page(0)->Objects.Count(), 2);
}

TEST_F(UiTest, ControlBeforeAnyPageIsFatal)
{
    // Each control tag ahead of any PAGE ends the load with a fatal report naming the pPage !=
    // NULL condition.
    for (const char* tag : {"<BUTTON TITLE=x>\n", "<CHECK>\n", "<SLIDER>\n", "<SELECTION>\n"}) {
        DM_EXPECT_FATAL(Load(tag), 1);
        EXPECT_TRUE(Reported(L"pPage != NULL")) << tag;
    }
}

TEST_F(UiTest, TextBeforeAnyPageIsFatal)
{
    // A CONST before the TEXT opens no page, so TEXT still finds none.
    DM_EXPECT_FATAL(Load("<CONST A=1>\n<TEXT TITLE=x>\n"), 1);
    EXPECT_TRUE(Reported(L"pPage != NULL"));
}

TEST_F(UiTest, LanguageFileIsReadFirst)
{
    // The _en suffix goes in before the first dot of the file name, so a.b.def is read as
    // a_en.b.def and menu/menu.def as menu/menu_en.def.
    dmtest::WriteFile("menu/menu_en.def", "<PAGE NAME=English>\n");
    dmtest::WriteFile("a_en.b.def", "<PAGE NAME=Dotted>\n");
    Load("<PAGE NAME=Plain>\n", "menu/menu.def");
    EXPECT_EQ(Page(0)->Name, L"English");
    Load("<PAGE NAME=Plain>\n", "a.b.def");
    EXPECT_EQ(Page(0)->Name, L"Dotted");

    dmtest::WriteFile("t.def", "<PAGE NAME=Plain>\n");
    UIMENU german(&layer);
    // After SetLanguage the two-letter code comes back through GetLanguage into a 3-character
    // buffer. With no t_de.def present, t.def itself is read.
    german.SetLanguage(L"de");
    wchar_t code[3];
    german.GetLanguage(code);
    EXPECT_STREQ(code, L"de");
    german.Load(L"t.def");
    EXPECT_EQ(german.Pages[0]->Name, L"Plain");
}

TEST_F(UiTest, MissingFileReportNamesTheGivenName)
{
    UIMENU set(&layer);
    // When no file opens, the report names the path as given, not its language form.
    DM_EXPECT_FATAL(set.Load(L"menus\\missing.def"), 1);
    EXPECT_TRUE(Reported(L"Failed to open file:\nmenus\\missing.def\n"));
}

TEST_F(UiTest, EachGamesRulesAreThePageSetsDefault)
{
    dmtest::WriteFile("t_en.def", "<PAGE NAME=English>\n<BITMAP IMG=ui\\logo.bmp BASEPHASE=4>\n<EMPTY PAGE=p OBJNAME=n>\n");
    dmtest::WriteFile("t.def", "<PAGE NAME=Plain>\n<BITMAP IMG=ui\\logo.bmp BASEPHASE=4>\n<EMPTY PAGE=p OBJNAME=n>\n");
    struct Case {
        CvVariant game;
        const wchar_t* page;
        int basePhase;
        bool emptyName;
    };
    // The second game reads only the given name, no BASEPHASE and no name of an EMPTY.
    const Case cases[] = {{CvVariant::Game1, L"English", 4, true}, {CvVariant::Game2, L"Plain", 0, false}};
    // The variant is process-wide, so it is set back to Game1 as soon as the load is done, before
    // the checks, leaving later tests on the default rules.
    for (const Case& c : cases) {
        CvSetVariant(c.game);
        UIMENU set(&layer);
        set.Load(L"t.def");
        CvSetVariant(CvVariant::Game1);
        EXPECT_EQ(set.Pages[0]->Name, c.page);
        EXPECT_EQ(dynamic_cast<UIOBJECT_BITMAP*>(set.Pages[0]->Objects[0])->BasePhase, c.basePhase);
        auto* empty = dynamic_cast<UIOBJECT_EMPTY*>(set.Pages[0]->Objects[1]);
        EXPECT_EQ(empty->Name.has_value(), c.emptyName);
        EXPECT_EQ(empty->Target, L"p");
    }
}

// The 3000-character line is cut at 2047 characters; take away the 13 characters of <TEXT TITLE="
// and 2034 remain for the title. The rest of that line is dropped and the next line is read
// normally.
TEST_F(UiTest, LongLinesAreCutAt2047Characters)
{
    Load("<PAGE>\n<TEXT TITLE=\"" + std::string(3000, 'A') + "\">\n<TEXT TITLE=b>\n");
    EXPECT_EQ(AsText(Object(0, 0))->Text->size(), 2047u - 13u);
    EXPECT_EQ(AsText(Object(0, 1))->Text, L"b");
}

// A second Load appends its pages after those of the first file and puts CurrentPage back to 0.
// FindPage ignores case and gives -1 when nothing matches.
TEST_F(UiTest, SecondLoadAppendsAndGoesBackToTheFirstPage)
{
    Load("<PAGE NAME=A>\n<PAGE NAME=B>\n");
    menu->CurrentPage = 1;
    dmtest::WriteFile("more.def", "<PAGE NAME=C>\n");
    menu->Load(L"more.def");
    EXPECT_EQ(menu->Pages.Count(), 3);
    EXPECT_EQ(menu->CurrentPage, 0);
    EXPECT_EQ(menu->FindPage(L"c"), 2);
    EXPECT_EQ(menu->FindPage(L"D"), -1);
}

// A tap on a widget whose target names a page answers UIRES_COMMAND with that name as the text and
// switches to the page, matched without case. The old page's widgets are left (Inited 0) and the
// new page's entered (Inited 1). The *EXIT target answers a command but keeps the page, and
// SetPage with an unknown name keeps the current page.
TEST_F(UiTest, ResultThreeSwitchesPagesUnlessItIsACommand)
{
    Load("<PAGE NAME=MAIN>\n<EMPTY PAGE=settings X=0 WIDTH=100 HEIGHT=20>\n<EMPTY PAGE=*EXIT X=0 WIDTH=100 "
         "HEIGHT=20>\n<PAGE NAME=SETTINGS>\n<EMPTY PAGE=*EXIT X=0 WIDTH=100 HEIGHT=20>\n");
    menu->Activate();
    menu->Draw();
    const wchar_t* text = nullptr;
    EXPECT_EQ(menu->Event(UIEV_TAP, UiPackPoint(10, 5), &text), UIRES_COMMAND);
    EXPECT_STREQ(text, L"settings");
    EXPECT_EQ(menu->CurrentPage, 1);
    EXPECT_EQ(Object(0, 0)->Inited, 0) << "the old page was left";
    EXPECT_EQ(Object(1, 0)->Inited, 1) << "the new page was entered";
    menu->Draw();
    EXPECT_EQ(menu->Event(UIEV_TAP, UiPackPoint(10, 5), nullptr), UIRES_COMMAND);
    EXPECT_EQ(menu->CurrentPage, 1) << "a command leaves the page as it is";
    menu->SetPage(L"main");
    EXPECT_EQ(menu->CurrentPage, 0);
    menu->SetPage(L"nowhere");
    EXPECT_EQ(menu->CurrentPage, 0);
}

// An empty set answers 1 to an event, finds no object and hits nothing. Activate loads the check
// picture even with no pages, and Deactivate releases both the check and radio pictures. Draw
// clears the sprite added beforehand and returns the tick count even with CvCurrentScreen null.
TEST_F(UiTest, EmptySetAnswersOneAndDrawsNothingWithoutACurrentScreen)
{
    UIMENU set(&layer);
    layer.AddSprite(dmtest::MakeSprite(2, 2, 0x1234), 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(set.Event(UIEV_TAP, 0, nullptr), 1);
    EXPECT_EQ(set.FindObject(L"x"), nullptr);
    EXPECT_EQ(set.HitTest(1, 1, nullptr), nullptr);
    set.Activate();
    ASSERT_EQ(CvCurrentScreen, nullptr);
    headless::Reset();
    EXPECT_EQ(set.Draw(), GetTickCount()) << "the tick count, even with no current screen";
    EXPECT_EQ(layer.Sprites.Count(), 0);
    EXPECT_NE(set.pCheckSprite, nullptr);
    set.Deactivate();
    EXPECT_EQ(set.pCheckSprite, nullptr);
    EXPECT_EQ(set.pRadioSprite, nullptr);
}

// With a current screen, Draw sets NextTick and NextTick2 to the tick it returns and draws the one
// text sprite. CvCurrentScreen is cleared before the checks so no later test sees this local
// screen.
TEST_F(UiTest, DrawRestartsTheCurrentScreensClocks)
{
    headless::Reset();
    CVSCREEN screen(nullptr, "menu");
    screen.NextTick = 1;
    screen.NextTick2 = 2;
    CvCurrentScreen = &screen;
    Load("<PAGE>\n<TEXT TITLE=A>\n");
    menu->Activate();
    headless::Advance(500);
    const uint32_t now = menu->Draw();
    CvCurrentScreen = nullptr;
    EXPECT_EQ(now, GetTickCount());
    EXPECT_EQ(screen.NextTick, now);
    EXPECT_EQ(screen.NextTick2, now);
    EXPECT_EQ(layer.Sprites.Count(), 1);
}

// Names match without case. FindObject searches only the current page, so page B's label is found
// only through FindObjectOnPage. Both 50 by 20 areas cover (10, 10): HitTest returns the first hit
// after the widget passed in and records its index in LastHit. ShowObject returns the widget it
// changed, or null for an unknown name.
TEST_F(UiTest, FindAndShowObjectsAndHitTest)
{
    Load("<PAGE NAME=A>\n<EMPTY OBJNAME=one PAGE=x X=0 WIDTH=50 HEIGHT=20>\n<EMPTY OBJNAME=two PAGE=x X=0 Y=0 "
         "WIDTH=50 HEIGHT=20>\n<PAGE NAME=B>\n<TEXT OBJNAME=label>\n");
    menu->Activate();
    menu->Draw();
    UIOBJECT* one = Object(0, 0);
    UIOBJECT* two = Object(0, 1);
    EXPECT_EQ(menu->FindObject(L"ONE"), one);
    EXPECT_EQ(menu->FindObject(L"label"), nullptr);
    EXPECT_EQ(menu->FindObjectOnPage(L"b", L"LABEL"), Object(1, 0));
    EXPECT_EQ(menu->FindObjectOnPage(L"c", L"label"), nullptr);
    EXPECT_EQ(menu->HitTest(10, 10, nullptr), one);
    EXPECT_EQ(menu->LastHit, 0);
    EXPECT_EQ(menu->HitTest(10, 10, one), two);
    EXPECT_EQ(menu->LastHit, 1);
    EXPECT_EQ(menu->HitTest(10, 30, nullptr), nullptr);
    EXPECT_EQ(menu->ShowObject(L"two", 0), two);
    EXPECT_EQ(two->Visible, 0);
    EXPECT_EQ(menu->ShowObject(L"three", 0), nullptr);
}

}  // namespace
