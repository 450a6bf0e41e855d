// The HQ mail page: the mail texts with the pilot's name, the list of a mission's
// mails (at most five, none), the sender's face, the selection by keys and taps, the
// selection kept over a re-entry, opening, scrolling and closing a mail (a scroll let
// go while the mail was closed stays stopped when it opens again; the release of a
// pointer pressed on the main page stops none), the reading area unrolling to its
// height and no further, an open mail's lines apart and whole in the sample's fonts,
// and the leave.
#include "base/core/cvlayer_window.h"
#include "base/core/cvscreen.h"
#include "game2/zvhqpage.h"
#include "tests/game2/menuscreentest.h"
#include "tools/sampledata/hqpage2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using namespace game2;
using dmtools::SampleMail;

SampleMail Mail(const std::string& from, const std::string& subject, const std::string& email = "Short.")
{
    return {from, "% <%.crew>", subject, "Day 1", email};
}

class HQPageTest : public g2test::MenuScreenTest {
protected:
    ZVHQPage* hq = nullptr;

    void SetUp() override
    {
        MenuScreenTest::SetUp();
        hq = menu->pHQPage.get();
    }
    // The mails of the pilot's next mission (mission 1) written anew.
    void WriteMails(const std::vector<SampleMail>& mails)
    {
        ASSERT_TRUE(dmtools::WriteDataSet(".", {{"emails.ini", dmtools::EmailsFile({mails})}}));
    }
    void WriteMailCount(int count)
    {
        std::vector<SampleMail> mails;
        for (int i = 0; i < count; ++i) mails.push_back(Mail("Kara Voss <kara>", "Mail " + std::to_string(i)));
        WriteMails(mails);
    }
    // From the main page to the HQ page through the page machine.
    void EnterHQ()
    {
        At(ZV_PAGE_MAIN);
        menu->RequestedPage = ZV_PAGE_HQ;
        Settle();
        ASSERT_EQ(menu->CurrentPage, ZV_PAGE_HQ);
    }
    // Back to the main page and into the HQ page again.
    void ReenterHQ()
    {
        menu->RequestedPage = ZV_PAGE_MAIN;
        Settle();
        menu->RequestedPage = ZV_PAGE_HQ;
        Settle();
        ASSERT_EQ(menu->CurrentPage, ZV_PAGE_HQ);
    }
    void Press(int gameKey) { menu->OnKey(CV_KEY_DOWN, gameKey, 0); }
    void Release(int gameKey) { menu->OnKey(CV_KEY_UP, gameKey, 0); }
    void TapAt(int x, int y) { menu->OnStylus(CV_STYLUS_DOWN, x, y, 0); }
    int BarY() const { return hq->pSelectionBar->PosY; }
};

TEST(HQMailText, PercentBecomesThePilotsName)
{
    struct Case {
        const char* source;
        const char* pilot;
        std::wstring expanded;
    };
    const std::string sixty = "Orders for % and % about the convoy at the dust lanes now!!";
    ASSERT_EQ(sixty.size(), 59u);
    const Case cases[] = {
        {"Dear %,", "ACE", L"Dear Ace,"},
        {"<%@fleet>", "ACE", L"<ace@fleet>"},
        {"% <%.crew>", "ACE", L"Ace <ace.crew>"},
        {"%", " ACE", L" ace"},        // a leading blank stays, nothing becomes character 0
        {"%", "7UP", L"7up"},          // only a letter becomes a capital
        {"%!", "", L"!"},
        {"no name here", "ACE", L"no name here"},
        {"\xE9%", "ACE", std::wstring(1, static_cast<wchar_t>(0xE9)) + L"Ace"},
        {sixty.c_str(), "KESTRELWINGS", L"Orders for Kestrelwings and Kestrelwings about the convoy at the dust lanes now!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(ZVHQPage::ExpandMailText(c.source, c.pilot), c.expanded);
    }
    // Whole texts: a subject of 59 characters with two names of 15 passes 64.
    EXPECT_EQ(ZVHQPage::ExpandMailText(sixty.c_str(), "ABCDEFGHIJKLMNO").size(), 59u - 2u + 30u);
}

TEST_F(HQPageTest, EnteringListsTheMissionsMailsInCampaignMode)
{
    WriteMails({Mail("Kara Voss <kara>", "Orders for %"), Mail("Unknown sender", "Hello"),
                Mail("<anon>", "Blank")});
    menu->Mode = ZV_MODE_REPLAY;
    EnterHQ();
    EXPECT_EQ(menu->Mode, ZV_MODE_CAMPAIGN);
    ASSERT_NE(game->pMissionPack, nullptr);
    EXPECT_EQ(hq->MailCount, 3);
    EXPECT_EQ(hq->Mails[0].Subject, L"Orders for Tess");
    EXPECT_EQ(hq->Mails[0].To, L"Tess <tess.crew>");
    EXPECT_EQ(hq->Mails[0].Sender, L"Kara Voss ");
    EXPECT_EQ(hq->Mails[1].Sender, L"Unknown sender");  // no '<': the whole From
    EXPECT_EQ(hq->Mails[2].Sender, L"");
    EXPECT_TRUE(hq->Mails[3].Subject.empty());
    EXPECT_TRUE(hq->Mails[4].Body.empty());
    // Five rows exist, the last two empty; all in the list layer at their rows.
    for (int i = 0; i < ZVHQPage::kSlots; ++i) {
        ASSERT_NE(hq->SubjectSprites[i], nullptr);
        ASSERT_NE(hq->DateSprites[i], nullptr);
        EXPECT_EQ(hq->DateSprites[i]->PosY, hq->RowY(i));
    }
    EXPECT_TRUE(InWindow(hq->pListLayer));
    EXPECT_TRUE(InWindow(hq->pReadLayer));
    EXPECT_EQ(hq->pReadLayer->PosX, hq->hq_area_x);
    EXPECT_EQ(hq->Reading, 0u);
    EXPECT_EQ(hq->pReadLayer->LayerAlpha, ZVHQPage::kDimmedAlpha);
}

TEST_F(HQPageTest, MailsOfTheActivePilotsNextMissionAndAtMostFive)
{
    // The sample: mission 2 has five mails, the others two or three.
    Pilot().CampaignMission = 1;
    EnterHQ();
    EXPECT_EQ(hq->MailCount, 5);
    // Six blocks list five, and the selection never passes the fifth (the sample
    // writer refuses six, so the file is written by hand).
    std::string six = "[MISSION1]\n";
    for (int i = 0; i < 6; ++i) six += "From = \"Kara <k>\"\nSubject = \"Mail " + std::to_string(i) + "\"\n";
    ASSERT_TRUE(dmtools::WriteDataSet(".", {{"emails.ini", six}}));
    Pilot().CampaignMission = 0;
    ReenterHQ();
    EXPECT_EQ(hq->MailCount, 5);
    for (int i = 0; i < 7; ++i) Press(3);
    EXPECT_GE(hq->Selected, 0);
    EXPECT_LT(hq->Selected, 5);
}

TEST_F(HQPageTest, TheFirstMatchingFaceShowsTheSender)
{
    ASSERT_TRUE(dmtools::WriteDataSet(
        ".", {{"ui/emailfacephase.ini", dmtools::EmailFacesFile({{"Rook", 1}, {"Kara", 2}, {"Kara Voss the Third", 3}})}}));
    WriteMails({Mail("Kara Voss <kara>", "A"), Mail("Kara Voss the Third <k3>", "B"), Mail("Nobody <n>", "C"),
                Mail("Ro", "D")});
    EnterHQ();
    EXPECT_EQ(hq->pFace->Phase, 2);  // "Kara" is a prefix of "Kara Voss ": the first block wins
    Press(3);
    EXPECT_EQ(hq->pFace->Phase, 2);  // "Kara" again, before "Kara Voss the Third"
    Press(3);
    EXPECT_EQ(hq->pFace->Phase, 0);  // no match: the phase stays
    Press(3);
    EXPECT_EQ(hq->pFace->Phase, 1);  // "Ro" is a prefix of "Rook"
    // The longer face first: "Kara Voss " is a prefix of "Kara Voss the Third", so it wins.
    ASSERT_TRUE(dmtools::WriteDataSet(
        ".", {{"ui/emailfacephase.ini", dmtools::EmailFacesFile({{"Kara Voss the Third", 3}, {"Kara", 2}})}}));
    ReenterHQ();
    ASSERT_EQ(hq->Selected, 3);
    Press(3);
    EXPECT_EQ(hq->pFace->Phase, 3);
}

TEST_F(HQPageTest, UpAndDownWrapWithAJumpAndGlideOtherwise)
{
    WriteMailCount(3);
    EnterHQ();
    ASSERT_EQ(hq->Selected, 0);
    Press(3);
    EXPECT_EQ(hq->Selected, 1);
    EXPECT_EQ(hq->SelectionTargetY, hq->RowY(1) - 4);
    EXPECT_EQ(BarY(), hq->RowY(0) - 4);  // it glides there
    for (int i = 0; i < 40; ++i) menu->Tick();
    EXPECT_EQ(BarY(), hq->RowY(1) - 4);
    Press(3);
    Press(3);  // on the third: the first, with a jump
    EXPECT_EQ(hq->Selected, 0);
    EXPECT_EQ(BarY(), hq->RowY(0) - 4);
    Press(2);  // before the first: the last, with a jump
    EXPECT_EQ(hq->Selected, 2);
    EXPECT_EQ(BarY(), hq->RowY(2) - 4);
}

TEST_F(HQPageTest, TheSelectionSurvivesAReentryWhileItStaysBelowTheMailCount)
{
    WriteMailCount(5);
    EnterHQ();
    for (int i = 0; i < 4; ++i) Press(3);
    ASSERT_EQ(hq->Selected, 4);
    ReenterHQ();
    EXPECT_EQ(hq->Selected, 4);
    EXPECT_EQ(BarY(), hq->RowY(4) - 4);
    WriteMailCount(3);
    ReenterHQ();
    EXPECT_EQ(hq->Selected, 0);
}

TEST_F(HQPageTest, AMissionWithoutMailsListsNothingAndKeysDoNothing)
{
    WriteMails({});
    EnterHQ();
    EXPECT_EQ(hq->MailCount, 0);
    const int bar = BarY();
    for (int key : {2, 3, 6}) {
        Press(key);
        Release(key);
    }
    EXPECT_EQ(hq->Selected, 0);
    EXPECT_EQ(hq->Reading, 0u);
    // Nor does a tap on the label or on a row.
    TapAt(hq->pEnterLabel->PosX + 1, hq->pEnterLabel->PosY + 1);
    TapAt(hq->hq_butt_x + 1, hq->RowY(0) + 1);
    EXPECT_EQ(hq->Reading, 0u);
    EXPECT_EQ(BarY(), bar);
    EXPECT_EQ(menu->CurrentPage, ZV_PAGE_HQ);
}

TEST_F(HQPageTest, ReturnOpensAndClosesTheMail)
{
    WriteMailCount(2);
    EnterHQ();
    Press(6);
    EXPECT_EQ(hq->Reading, 1u);
    EXPECT_EQ(hq->pReadLayer->LayerAlpha, ZVHQPage::kOpenAlpha);
    EXPECT_FALSE(hq->pEnterLabel->IsVisible());
    EXPECT_TRUE(hq->pOkLabel->IsVisible());
    EXPECT_TRUE(hq->pUpArrow->IsVisible());
    EXPECT_TRUE(hq->pDownArrow->IsVisible());
    EXPECT_EQ(BarY(), hq->pOkLabel->PosY - 4);
    // Up and Down scroll now, they do not select.
    Press(3);
    Release(3);
    EXPECT_EQ(hq->Selected, 0);
    Press(6);
    EXPECT_EQ(hq->Reading, 0u);
    EXPECT_EQ(hq->pReadLayer->LayerAlpha, ZVHQPage::kDimmedAlpha);
    EXPECT_TRUE(hq->pEnterLabel->IsVisible());
    EXPECT_FALSE(hq->pOkLabel->IsVisible());
    EXPECT_EQ(BarY(), hq->RowY(0) - 4);
}

TEST_F(HQPageTest, TapsSelectAndOpenARowOrTheLabelAndOkCloses)
{
    WriteMailCount(3);
    EnterHQ();
    TapAt(5, hq->RowY(2) + 1);  // x is not tested
    EXPECT_EQ(hq->Selected, 2);
    EXPECT_EQ(hq->Reading, 1u);
    TapAt(hq->pOkLabel->PosX + 1, hq->pOkLabel->PosY + 1);
    EXPECT_EQ(hq->Reading, 0u);
    EXPECT_EQ(BarY(), hq->RowY(2) - 4);
    TapAt(hq->pEnterLabel->PosX + 1, hq->pEnterLabel->PosY + 1);
    EXPECT_EQ(hq->Reading, 1u);
    EXPECT_EQ(hq->Selected, 2);
}

TEST_F(HQPageTest, TheReadingAreaUnrollsInScrollSteps)
{
    WriteMailCount(1);
    EnterHQ();
    ASSERT_EQ(hq->ScrollStep, 7.0f);  // hq_area_dy 14 / 2
    Press(3);  // one mail: Down shows it again and restarts the unrolling
    EXPECT_EQ(hq->RevealHeight, 4);
    int expected = 4;
    while (expected < hq->hq_area_sy) {
        menu->Tick();
        expected += 7;
        EXPECT_EQ(hq->RevealHeight, expected);
        EXPECT_EQ(static_cast<int>(hq->pReadLayer->SizeY), std::min(expected, hq->hq_area_sy))
            << "the area never grows past its layout height";
    }
    menu->Tick();
    EXPECT_EQ(hq->RevealHeight, expected);
    EXPECT_GE(hq->RevealHeight, hq->hq_area_sy);
    EXPECT_EQ(static_cast<int>(hq->pReadLayer->SizeY), hq->hq_area_sy);
}

TEST_F(HQPageTest, AnOpenMailsLinesStandApartAndNoneIsCutAtTheAreasFoot)
{
    WriteMails({dmtools::SampleMails()[0][0]});  // the long orders
    EnterHQ();
    Press(6);
    for (int i = 0; i < 200 && hq->RevealHeight < hq->hq_area_sy; ++i) menu->Tick();
    menu->pWindow->InvalidateAll();
    CvPaintScreen();
    // The rows holding the text's white, from the text's first row to below the area.
    const int top = hq->hq_area_y + hq->hq_area_startrow * hq->hq_area_dy;
    const int bottom = hq->hq_area_y + hq->hq_area_sy;
    auto white = [this](int y) {
        for (int x = hq->hq_area_x; x < hq->hq_area_x + hq->hq_area_sx; ++x) {
            const uint16_t px = hd->Frame(x, y);
            if ((px >> 11) >= 28 && ((px >> 5) & 63) >= 56 && (px & 31) >= 28) return true;
        }
        return false;
    };
    std::vector<std::pair<int, int>> lines;  // first row, row after
    for (int y = top; y < bottom + 8; ++y) {
        if (!white(y)) continue;
        if (!lines.empty() && lines.back().second == y)
            lines.back().second = y + 1;
        else
            lines.push_back({y, y + 1});
    }
    ASSERT_GE(lines.size(), 3u) << "lines that touch read as one";
    const int glyph = lines.front().second - lines.front().first;
    const int step = lines[1].first - lines[0].first;
    EXPECT_GT(step, glyph) << "a gap under every line";
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].second - lines[i].first, glyph) << "line " << i << " at row " << lines[i].first;
        if (i > 0) EXPECT_EQ(lines[i].first - lines[i - 1].first, step) << "line " << i;
        EXPECT_LE(lines[i].second, bottom) << "nothing of a line below the area";
    }
    EXPECT_GT(lines.back().first + step + glyph, bottom) << "the area shows every line that fits";
}

TEST_F(HQPageTest, HeldDownScrollsAStepATickUntilTheEndAndReleaseStopsAtOnce)
{
    std::string body;
    for (int i = 0; i < 40; ++i) body += "Line of the long orders number " + std::to_string(i) + ". ";
    WriteMails({Mail("Kara Voss <kara>", "Long", body)});
    EnterHQ();
    Press(6);
    const float step = hq->ScrollStep;
    const float end = static_cast<float>(hq->hq_area_startrow * hq->hq_area_dy + hq->BodyHeight() - hq->hq_area_sy);
    const float arrowEnd =
        static_cast<float>((hq->hq_area_startrow - 1) * hq->hq_area_dy + hq->BodyHeight() - hq->hq_area_sy);
    ASSERT_GT(end, 4 * step);
    Press(3);
    menu->Tick();
    EXPECT_EQ(hq->ScrollY, step);
    EXPECT_EQ(hq->pReadLayer->ShiftY, static_cast<int>(step));
    EXPECT_EQ(hq->pUpArrow->Phase, 1);
    Release(3);
    menu->Tick();
    EXPECT_EQ(hq->ScrollY, step);  // stopped at once
    Press(3);
    float last = hq->ScrollY;
    for (int i = 0; i < 400; ++i) {
        menu->Tick();
        EXPECT_TRUE(hq->ScrollY == last + step || (hq->ScrollY == last && last >= end));
        EXPECT_EQ(hq->pDownArrow->Phase, arrowEnd > hq->ScrollY ? 1 : 0);
        last = hq->ScrollY;
    }
    EXPECT_GE(last, end);
    EXPECT_LT(last, end + step);
    EXPECT_EQ(hq->pDownArrow->Phase, 0);
    // Up scrolls back to the top and stops there.
    Release(3);
    Press(2);
    for (int i = 0; i < 400; ++i) menu->Tick();
    EXPECT_LE(hq->ScrollY, 0.0f);
    EXPECT_GT(hq->ScrollY, -step);
    EXPECT_EQ(hq->pUpArrow->Phase, 0);
}

TEST_F(HQPageTest, APressInTheReadingAreaScrollsByItsHalfAndAReleaseStops)
{
    WriteMailCount(1);
    EnterHQ();
    Press(6);
    const RECT area = hq->pReadLayer->GetRect();
    TapAt(area.left + 5, area.bottom - 5);
    EXPECT_EQ(hq->ScrollPending, hq->ScrollStep);
    menu->OnStylus(CV_STYLUS_UP, area.left + 5, area.bottom - 5, 0);
    EXPECT_EQ(hq->ScrollPending, 0.0f);
    TapAt(area.left + 5, area.top + 2);
    EXPECT_EQ(hq->ScrollPending, -hq->ScrollStep);
}

// Open the mail, hold Down (or press the pointer on the down arrow), close the mail
// with Return while it is held, let it go, open the mail again: the mail stands still,
// on the painted frame too.
TEST_F(HQPageTest, AScrollLetGoWhileTheMailIsClosedDoesNotGoOnWhenItOpensAgain)
{
    std::string body;
    for (int i = 0; i < 40; ++i) body += "Line of the long orders number " + std::to_string(i) + ". ";
    WriteMails({Mail("Kara Voss <kara>", "Long", body)});
    EnterHQ();
    for (int tick = 0; tick < 40; ++tick) menu->Tick();  // the reading area unrolled
    auto readingArea = [this] { return PaintedArea(hq->hq_area_x, hq->hq_area_y, hq->hq_area_sx, hq->hq_area_sy); };
    struct Case {
        const char* what;
        bool pointer;
    };
    const Case cases[] = {{"Down held", false}, {"the down arrow pressed", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Press(6);
        ASSERT_EQ(hq->Reading, 1u);
        const int arrowX = Mid(hq->pDownArrow, false), arrowY = Mid(hq->pDownArrow, true);
        if (c.pointer)
            TapAt(arrowX, arrowY);
        else
            Press(3);
        for (int tick = 0; tick < 3; ++tick) menu->Tick();
        const float scrolled = hq->ScrollY;
        EXPECT_GT(scrolled, 0.0f) << "the mail scrolls while held";
        Press(6);  // closed while held
        Release(6);
        ASSERT_EQ(hq->Reading, 0u);
        if (c.pointer)
            menu->OnStylus(CV_STYLUS_UP, 5, 5, 0);  // let go away from the arrow
        else
            Release(3);
        Press(6);  // open again
        Release(6);
        ASSERT_EQ(hq->Reading, 1u);
        const std::vector<uint16_t> shown = readingArea();
        for (int tick = 0; tick < 20; ++tick) menu->Tick();
        EXPECT_EQ(hq->ScrollY, scrolled) << "at rest where the scroll stopped";
        EXPECT_EQ(hq->pReadLayer->ShiftY, static_cast<int>(scrolled));
        EXPECT_TRUE(readingArea() == shown) << "the painted mail has not moved";
        Press(6);
        Release(6);
    }
}

// The pointer pressed on the main page's HQ entry (the press opens HQ) and held until
// HQ shows, let go while Down scrolls the open mail: the mail scrolls on, as the key
// is still held. Pressed on HQ, its release stops the scroll (every release there does).
TEST_F(HQPageTest, APointerPressedOnTheMainPageStopsNoScrollWhenLetGo)
{
    std::string body;
    for (int i = 0; i < 40; ++i) body += "Line of the long orders number " + std::to_string(i) + ". ";
    WriteMails({Mail("Kara Voss <kara>", "Long", body)});
    struct Case {
        const char* what;
        bool fromMain, scrollsOn;
    };
    const Case cases[] = {{"pressed on the main page's HQ", true, true}, {"pressed on HQ", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.fromMain) {
            At(ZV_PAGE_MAIN);
            const CVSPRITE* entry = menu->MainEntrySprites[0];
            ASSERT_NE(entry, nullptr);
            TapAt(Mid(entry, false), Mid(entry, true));
            Settle();
            ASSERT_EQ(menu->CurrentPage, ZV_PAGE_HQ);
        } else {
            EnterHQ();
            TapAt(5, 5);  // over nothing of the page
        }
        menu->OnKey(CV_KEY_DOWN, 6, 13);
        menu->OnKey(CV_KEY_UP, 6, 13);
        ASSERT_EQ(hq->Reading, 1u);
        menu->OnKey(CV_KEY_DOWN, 3, 0x28);
        menu->Tick();
        ASSERT_EQ(hq->ScrollY, hq->ScrollStep) << "Down scrolls";
        menu->OnStylus(CV_STYLUS_UP, 5, 5, 0);
        for (int tick = 0; tick < 3; ++tick) menu->Tick();
        EXPECT_EQ(hq->ScrollY, hq->ScrollStep * (c.scrollsOn ? 4.0f : 1.0f));
        menu->OnKey(CV_KEY_UP, 3, 0x28);
    }
}

TEST_F(HQPageTest, LeavingDeletesTheRowsAndTakesTheLayersOut)
{
    WriteMailCount(3);
    EnterHQ();
    const int listSprites = hq->pListLayer->Sprites.Count();
    menu->RequestedPage = ZV_PAGE_MAIN;
    Settle();
    EXPECT_FALSE(InWindow(hq->pListLayer));
    EXPECT_FALSE(InWindow(hq->pReadLayer));
    EXPECT_EQ(hq->pReadLayer->Sprites.Count(), 0);
    EXPECT_EQ(hq->pListLayer->Sprites.Count(), listSprites - 2 * ZVHQPage::kSlots);
    for (int i = 0; i < ZVHQPage::kSlots; ++i) EXPECT_EQ(hq->SubjectSprites[i], nullptr);
    // Entering again builds the same list.
    menu->RequestedPage = ZV_PAGE_HQ;
    Settle();
    EXPECT_EQ(hq->pListLayer->Sprites.Count(), listSprites);
}

}  // namespace
