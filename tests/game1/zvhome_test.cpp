// The home screen on the sample pages: the mission and mail lists by the pilot's
// progress (with the empty packs), the pilot's name in the mails, the difficulty
// buttons and the face, the row glide, the mail scroll (its end, and its stop
// wherever its key or button is let go), the tab keys and the lit row's text after
// them, Escape, the start of the chosen mission, the pilot tab's rows on their panel, and a
// release that acts only on the tab of its press.
#include "base/core/cvwndproc.h"
#include "base/libc/cvtools.h"
#include "base/sprites/cvsprite.h"
#include "base/sprites/cvspritebase.h"
#include "game1/zvhome.h"
#include "game1/zvmenu.h"
#include "game1/zvmissionpack.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/ui/uimenu.h"
#include "modules/ui/uiobj_bitmap.h"
#include "modules/ui/uiobj_text.h"
#include "modules/ui/uipage.h"
#include "tests/game1/game1screen.h"
#include "tests/support/sampleset.h"
#include "platform/platform.h"
#include "tools/sampledata/campaign.h"
#include "tools/sampledata/menu.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class HomeTest : public g1test::Game1ScreenTest {
protected:
    const dmtools::HomeLayout layout{};
    ZVHome* home = nullptr;

    void SetUp() override
    {
        Game1ScreenTest::SetUp();
        StandIn("ShipSelect");
        home = dynamic_cast<ZVHome*>(game->FindScreen("Home"));
        ASSERT_NE(home, nullptr);
    }
    // Rewrites the pack file with these mail thresholds (one mail page for all).
    void WritePack(const std::vector<int>& thresholds, bool withMissions = true)
    {
        dmtools::PackSpec pack = dmtools::SamplePack();
        if (!withMissions) pack.missions.clear();
        pack.mailSections.clear();
        if (!thresholds.empty()) pack.mailSections.emplace_back();
        for (int t : thresholds)
            pack.mailSections[0].push_back({t, "MAIL", "FROM", "DAY", "ui/mails/mail1.def"});
        ASSERT_TRUE(dmtools::WriteDataSet(".", dmtools::PackFiles(pack)));
    }
    void Tap(int x, int y)
    {
        home->OnStylus(CV_STYLUS_DOWN, x, y, -1);
        home->OnStylus(CV_STYLUS_UP, x, y, -1);
    }
    void Tap(const dmtools::HomeRect& r) { Tap(dmtools::HomeTapX(r), dmtools::HomeTapY(r)); }
    const std::wstring& BodyPage() const { return home->pBody->CurrentPageObject()->Name; }
    // The row sprites: dimmed flags per row (the first column of each row).
    std::vector<bool> Dimmed(int columns) const
    {
        std::vector<bool> out;
        for (int i = 0; i < home->pRowGroup->Members.Count(); i += columns) {
            const CVSPRITE* s = home->pRowGroup->Members[i]->pSprite;
            const bool dim = (s->Flags & ALPHA_LAYER) != 0 && s->Alpha == 16;
            EXPECT_NE(s->Flags & BLT_LIGHTEN, 0u);
            out.push_back(dim);
        }
        return out;
    }
    UIOBJECT_BITMAP* Face() const
    {
        return dynamic_cast<UIOBJECT_BITMAP*>(home->pBody->FindObjectOnPage(L"*PINFO", L"FACE"));
    }
    std::wstring BodyText(const wchar_t* page, const wchar_t* name) const
    {
        auto* text = dynamic_cast<UIOBJECT_TEXT*>(home->pBody->FindObjectOnPage(page, name));
        return text && text->GetText() ? text->GetText() : L"";
    }
    // The sample set's mission files beside the screens' pieces, so that Return really
    // starts a campaign mission (the whole set only where the CTest run wrote none).
    void UseSampleMissions()
    {
        const std::string shared = dmtest::SharedSampleFolder(1);
        if (shared.empty()) {
            ASSERT_TRUE(dmtest::WriteSampleSet(1));
            return;
        }
        std::error_code error;
        std::filesystem::copy(shared + "/missions", "missions", std::filesystem::copy_options::recursive, error);
        ASSERT_FALSE(error) << error.message();
    }
    void Press(int key)
    {
        home->OnKey(CV_KEY_DOWN, key, 0);
        home->OnKey(CV_KEY_UP, key, 0);
    }
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i) home->Tick();
    }
    // The painted frame (the engine's 16-bit frame buffer) after a paint pass.
    std::vector<uint16_t> Painted()
    {
        CvPaintScreen();
        std::vector<uint16_t> frame;
        for (int y = 0; y < 272; ++y)
            for (int x = 0; x < 480; ++x) frame.push_back(hd->Frame(x, y));
        return frame;
    }
    // The texts of the opened mail's page, one a line.
    std::wstring MailText() const
    {
        std::wstring all;
        if (!home->pMail || home->pMail->Pages.Count() == 0) return all;
        const UIPAGE* page = home->pMail->Pages[0];
        for (int i = 0; i < page->Objects.Count(); ++i)
            if (auto* text = dynamic_cast<UIOBJECT_TEXT*>(page->Objects[i]); text && text->Text) all += *text->Text + L"\n";
        return all;
    }
    // The lit row of the list shown: the one drawn at the row base.
    int LitRow(int columns) const
    {
        for (int i = 0; i < home->pRowGroup->Members.Count(); i += columns)
            if (home->pRowGroup->Members[i]->pSprite->PosY == layout.rowBase) return i / columns;
        return -1;
    }
    std::wstring Description(int mission) const
    {
        return CvWiden(game->pMissionPack->Missions[static_cast<size_t>(mission)]->Description);
    }
    // The body's panel colour in the frame (RGB565).
    static uint16_t Panel()
    {
        constexpr uint32_t rgb = dmtools::kHomePanel;
        return static_cast<uint16_t>(((rgb >> 19) & 0x1F) << 11 | ((rgb >> 10) & 0x3F) << 5 | ((rgb >> 3) & 0x1F));
    }
};

TEST_F(HomeTest, OpensOnTheMailsWithTheNewestMail)
{
    ASSERT_EQ(game->GoHome(), 1);
    ASSERT_STREQ(Current(), "Home");
    EXPECT_EQ(home->Tab, ZVHome::kTabMails);
    EXPECT_EQ(BodyPage(), L"*MESSAGE");
    EXPECT_EQ(home->pHeadLayer->SizeY, 44u);
    EXPECT_EQ(home->pBodyLayer->PosY, 44);
    EXPECT_EQ(home->pHead->FindObjectOnPage(L"MAIN", L"MESSAGE")->Visible, 0);
    ASSERT_NE(home->pMail, nullptr);
    EXPECT_EQ(home->pListLayer->Visible, 1u);
    EXPECT_EQ(home->pMailLayer->Visible, 1u);
    EXPECT_EQ(home->RowHeight, layout.rowHeight);
    EXPECT_EQ(home->RowBase, layout.rowBase);
    EXPECT_EQ(BodyText(L"*PINFO", L"INF_NAME"), L"TESS");
    EXPECT_EQ(BodyText(L"*PINFO", L"INF_RANK"), L"Deckhand");
    EXPECT_EQ(BodyText(L"*PINFO", L"INF_DIFF"), L"Recruit");
    EXPECT_EQ(BodyText(L"*PINFO", L"INF_MISSIONS"), L"0");
    CvPaintScreen();
}

TEST_F(HomeTest, MissionListByProgress)
{
    struct Case {
        int progress;
        std::vector<bool> dimmed;
        int cursor;
    };
    // The sample pack holds sixteen missions.
    const std::vector<bool> flown(16, true);
    const std::vector<Case> cases = {
        {0, {false}, 0},
        {1, {true, false}, 1},
        {15, [] { std::vector<bool> d(16, true); d.back() = false; return d; }(), 15},
        {16, flown, 15},
        {20, flown, 15},
    };
    for (const Case& c : cases) {
        Pilot().Progress = c.progress;
        game->GoHome();
        home->SetListMode(ZVHome::kTabMissions);
        EXPECT_EQ(Dimmed(1), c.dimmed) << c.progress;
        EXPECT_EQ(home->MissionRows, static_cast<int>(c.dimmed.size())) << c.progress;
        EXPECT_EQ(home->MissionCursor, c.cursor) << c.progress;
        // The cursor row is drawn at the row base.
        const CVSPRITE* row = home->pRowGroup->Members[c.cursor]->pSprite;
        EXPECT_EQ(row->PosY, layout.rowBase) << c.progress;
        EXPECT_EQ(row->PosX, layout.listX) << c.progress;
    }
}

TEST_F(HomeTest, MailListByThresholds)
{
    struct Case {
        std::vector<int> thresholds;
        int progress;
        std::vector<bool> dimmed;
        int cursor;
        bool page;
    };
    const std::vector<Case> cases = {
        {{0, 0, 2, 3}, 2, {true, true, false}, 2, true},
        {{0, 0, 1}, 2, {true, true, false}, 2, true},   // every mail below the progress: the last
        {{0, 0, 1}, 0, {false, false}, 0, true},
        {{0, 0, 5}, 2, {true, true}, 1, true},          // no mail at the progress: the last released one
        {{}, 0, {}, 0, false},                          // no mails
        {{1, 2}, 0, {}, 0, false},                      // the first mail not yet released
    };
    for (const Case& c : cases) {
        WritePack(c.thresholds);
        Pilot().Progress = c.progress;
        ASSERT_EQ(game->GoHome(), 1);
        EXPECT_EQ(Dimmed(3), c.dimmed) << c.thresholds.size() << " at " << c.progress;
        EXPECT_EQ(home->pRowGroup->Members.Count(), 3 * static_cast<int>(c.dimmed.size()));
        EXPECT_EQ(home->MailRows, static_cast<int>(c.dimmed.size()));
        EXPECT_EQ(home->MailCursor, c.cursor);
        EXPECT_EQ(home->pMail != nullptr, c.page);
        // Moving in an empty list does nothing.
        home->OnKey(CV_KEY_DOWN, 1, 0);
        home->OnKey(CV_KEY_DOWN, 0, 0);
        EXPECT_GE(home->MailCursor, 0);
    }
}

TEST_F(HomeTest, PackWithoutMissionsShowsNoRowAndStartsNothing)
{
    WritePack({0}, false);
    ASSERT_EQ(game->GoHome(), 1);
    Press(9);
    EXPECT_EQ(home->MissionRows, 0);
    EXPECT_EQ(home->pRowGroup->Members.Count(), 0);
    EXPECT_EQ(home->MissionCursor, 0);
    Tap(layout.select);
    home->OnKey(CV_KEY_DOWN, 6, 0);
    EXPECT_STREQ(Current(), "Home");
    EXPECT_EQ(game->pMissionState, nullptr);
}

TEST_F(HomeTest, MailNameKeepsTheFirstLetter)
{
    const std::vector<std::pair<std::wstring, std::wstring>> cases = {
        {L"Tom", L"Tom"},
        {L"ACE", L"Ace"},
        {L"aBC", L"abc"},
        {L"ABCDEFGHIJKLMNOPQRSTUVWXY", L"Abcdefghijklmnopqrstuvwxy"},
        {L"", L""},
    };
    for (const auto& [name, shown] : cases) EXPECT_EQ(ZVHome::MailName(name), shown);
    EXPECT_EQ(ZVHome::FillPlayerName(L"[PlayerName], [PlayerName]!", L"Ace"), L"Ace, Ace!");
    const std::wstring longName(25, L'Q');
    EXPECT_EQ(ZVHome::FillPlayerName(L"Hi [PlayerName].", longName), L"Hi " + longName + L".");
}

TEST_F(HomeTest, MailPageShowsThePilotsName)
{
    Pilot().Name = L"ABCDEFGHIJKLMNOPQRSTUVWXY";
    ASSERT_EQ(game->GoHome(), 1);
    ASSERT_NE(home->pMail, nullptr);
    const UIPAGE* page = home->pMail->Pages[0];
    std::wstring all;
    for (int i = 0; i < page->Objects.Count(); ++i) {
        if (auto* text = dynamic_cast<UIOBJECT_TEXT*>(page->Objects[i])) all += *text->Text + L"\n";
    }
    EXPECT_EQ(all.find(L"[PlayerName]"), std::wstring::npos);
    EXPECT_NE(all.find(L"TO Abcdefghijklmnopqrstuvwxy\n"), std::wstring::npos) << std::string(all.begin(), all.end());
    CvPaintScreen();
}

TEST_F(HomeTest, DifficultyButtonsWrapAndSetTheFace)
{
    struct Case {
        int difficulty;
        const dmtools::HomeRect dmtools::HomeLayout::*button;
        int expected;
    };
    const std::vector<Case> cases = {
        {4, &dmtools::HomeLayout::levelUp, 0},
        {0, &dmtools::HomeLayout::levelDown, 4},
        {2, &dmtools::HomeLayout::levelUp, 3},
    };
    for (const Case& c : cases) {
        Pilot().Difficulty = c.difficulty;
        ASSERT_EQ(game->GoHome(), 1);
        // After Create: Face value 1 (0 in the sample data) plus the difficulty.
        EXPECT_EQ(Face()->BasePhase, c.difficulty);
        Press(11);
        ASSERT_EQ(BodyPage(), L"*PINFO");
        Tap(layout.*c.button);
        EXPECT_EQ(Pilot().Difficulty, c.expected);
        EXPECT_EQ(Face()->BasePhase, c.expected);
        EXPECT_EQ(BodyText(L"*PINFO", L"INF_DIFF"), ZvDifficultyRow(c.expected).Name);
    }
}

TEST_F(HomeTest, FacePhaseAfterCreateCountsTheResourceValue)
{
    // A Face value 1 of 10: Create adds it, the pilot tab and the buttons do not.
    std::string resources = dmtest::ReadFile("packs/pir/resources.ini");
    const std::string face = "\"gfx/home/face.spr\", 0";
    const size_t at = resources.find(face);
    ASSERT_NE(at, std::string::npos);
    resources.replace(at, face.size(), "\"gfx/home/face.spr\", 10");
    dmtest::WriteFile("packs/pir/resources.ini", resources);
    Pilot().Difficulty = 1;
    ASSERT_EQ(game->GoHome(), 1);
    EXPECT_EQ(Face()->BasePhase, 11);
    Tap(dmtools::HomeTapX(layout.tabs[2]), dmtools::HomeTapY(layout.tabs[2]) - 44);
    EXPECT_EQ(home->Tab, ZVHome::kTabPilot);
    EXPECT_EQ(Face()->BasePhase, 1);
    Tap(layout.levelUp);
    EXPECT_EQ(Face()->BasePhase, 2);
}

TEST_F(HomeTest, RowsGlideTwoPixelsATickToTheirPlace)
{
    Pilot().Progress = 1;
    ASSERT_EQ(game->GoHome(), 1);
    Press(9);
    ASSERT_EQ(home->MissionCursor, 1);
    const CVSPRITE* first = home->pRowGroup->Members[0]->pSprite;
    for (int direction : {-1, 1}) {
        const int before = first->PosY;
        if (direction < 0)
            home->OnKey(CV_KEY_DOWN, 2, 0);  // up: the rows move down by a row
        else
            home->OnKey(CV_KEY_DOWN, 3, 0);
        const int place = before - direction * layout.rowHeight;
        EXPECT_EQ(home->GlideOffset, direction * layout.rowHeight);
        std::vector<int> seen;
        for (int t = 0; t < 10; ++t) {
            home->Tick();
            seen.push_back(first->PosY);
        }
        const int steps = layout.rowHeight / 2;
        for (int t = 0; t < 10; ++t) {
            const int left = std::max(layout.rowHeight - 2 * (t + 1), 0);
            EXPECT_EQ(seen[static_cast<size_t>(t)], place + direction * left) << "tick " << t;
        }
        EXPECT_EQ(first->PosY, place);
        EXPECT_EQ(home->GlideOffset, 0);
        EXPECT_GT(steps, 0);
    }
}

TEST_F(HomeTest, MailScrollsWhileMailDownIsHeld)
{
    // At progress 3 the newest mail (Seekers) is 30 pixels longer than its window.
    Pilot().Progress = 3;
    ASSERT_EQ(game->GoHome(), 1);
    const int x = dmtools::HomeTapX(layout.mailDown), y = dmtools::HomeTapY(layout.mailDown);
    home->OnStylus(CV_STYLUS_DOWN, x, y, -1);
    EXPECT_EQ(home->MailScroll, 1);
    for (int t = 1; t <= 5; ++t) {
        home->Tick();
        EXPECT_EQ(home->pMailLayer->ShiftY, 2 * t);
    }
    home->OnStylus(CV_STYLUS_UP, x, y, -1);
    EXPECT_EQ(home->MailScroll, 0);
    home->Tick();
    EXPECT_EQ(home->pMailLayer->ShiftY, 10);
    // Up scrolls back and stops at 0.
    const int ux = dmtools::HomeTapX(layout.mailUp), uy = dmtools::HomeTapY(layout.mailUp);
    home->OnStylus(CV_STYLUS_DOWN, ux, uy, -1);
    for (int t = 0; t < 8; ++t) home->Tick();
    EXPECT_EQ(home->pMailLayer->ShiftY, 0);
    home->OnStylus(CV_STYLUS_UP, ux, uy, -1);
    // The Down key scrolls too, until it is let go.
    home->OnKey(CV_KEY_DOWN, 3, 0);
    home->Tick();
    home->OnKey(CV_KEY_UP, 3, 0);
    home->Tick();
    EXPECT_EQ(home->pMailLayer->ShiftY, 2);
}

TEST_F(HomeTest, TabKeysSwitchTabs)
{
    ASSERT_EQ(game->GoHome(), 1);
    struct Case {
        int key;
        int tab;
        const wchar_t* page;
        const wchar_t* hidden;
        unsigned listVisible, mailVisible;
    };
    const std::vector<Case> cases = {
        {9, 0, L"*MISSION", L"MISSION", 1, 0},
        {11, 2, L"*PINFO", L"PINFO", 0, 0},
        {10, 1, L"*MESSAGE", L"MESSAGE", 1, 1},
    };
    for (const Case& c : cases) {
        Press(c.key);
        EXPECT_EQ(home->Tab, c.tab);
        EXPECT_EQ(BodyPage(), c.page);
        for (const wchar_t* tab : {L"MISSION", L"MESSAGE", L"PINFO"})
            EXPECT_EQ(home->pHead->FindObjectOnPage(L"MAIN", tab)->Visible, std::wstring(tab) == c.hidden ? 0 : 1);
        EXPECT_EQ(home->pListLayer->Visible, c.listVisible);
        EXPECT_EQ(home->pMailLayer->Visible, c.mailVisible);
    }
    // The head's tab buttons do the same.
    Tap(dmtools::HomeTapX(layout.tabs[0]), dmtools::HomeTapY(layout.tabs[0]) - 44);
    EXPECT_EQ(home->Tab, 0);
    EXPECT_EQ(BodyPage(), L"*MISSION");
}

TEST_F(HomeTest, EscapeIsATapOnBackAndKey8GoesToTheMenu)
{
    for (int key : {5, 8}) {
        ASSERT_EQ(game->GoHome(), 1);
        Press(key);
        EXPECT_STREQ(Current(), "Menu") << key;
        EXPECT_EQ(game->pMissionPack, nullptr);
        EXPECT_EQ(home->pWindow, nullptr);
        EXPECT_EQ(home->pBody, nullptr);
    }
}

TEST_F(HomeTest, SelectStartsTheMissionUnderTheCursor)
{
    // The first mission of the pack, as small as the mission state takes it.
    dmtest::WriteFile("w.ini", "[lasers]\nlasergun = 0, 1, HIT, 100, 40, 4, 0, 0, \"l.wav\"\n");
    dmtest::WriteFile("t.ini", "[Ship]\nClass = \"ZVPlayer\"\n");
    dmtest::WriteFile("missions/pir_m1.ini", "[$$Settings]\nSelectableShips = \"Ship\"\nSelectableUnits = \"lasergun\"\n"
                                             "WeaponSystem = \"w.ini\"\n[$$Templates]\nships = \"t.ini\"\n");
    Pilot().Progress = 1;
    ASSERT_EQ(game->GoHome(), 1);
    Press(9);
    home->OnKey(CV_KEY_DOWN, 2, 0);  // back to the first mission
    const std::string& briefing = dmtools::SampleCampaignPlan()[0].briefing;
    EXPECT_EQ(BodyText(L"*MISSION", L"MISSIONDESC"), std::wstring(briefing.begin(), briefing.end()));
    EXPECT_EQ(home->pBody->GetVar(L"MISSP"), 0);
    Tap(layout.select);
    EXPECT_STREQ(Current(), "ShipSelect");
    EXPECT_EQ(game->MissionFile, L"missions/pir_m1.ini");
    EXPECT_EQ(game->nMissionIndex, 0);
    ASSERT_NE(game->pMissionState, nullptr);
}

TEST_F(HomeTest, SecondListRowsAndItsStartWithoutCampaignProgress)
{
    // The pack never fills the second list; filled here, its rows and start work.
    dmtest::WriteFile("w.ini", "[lasers]\nlasergun = 0, 1, HIT, 100, 40, 4, 0, 0, \"l.wav\"\n");
    dmtest::WriteFile("t.ini", "[Ship]\nClass = \"ZVPlayer\"\n");
    dmtest::WriteFile("missions/train.ini", "[$$Settings]\nSelectableShips = \"Ship\"\nSelectableUnits = \"lasergun\"\n"
                                            "WeaponSystem = \"w.ini\"\n[$$Templates]\nships = \"t.ini\"\n");
    ASSERT_EQ(game->GoHome(), 1);
    for (const char* title : {"Drill", "Range"}) {
        auto info = std::make_unique<ZVMissionInfo>();
        info->Title = title;
        info->Description = std::string(title) + " practice";
        info->MissionFile = "missions/train.ini";
        game->pMissionPack->SecondMissions.push_back(std::move(info));
    }
    home->SetListMode(ZVHome::kTabSecondList);
    ASSERT_EQ(home->SecondRows, 2);
    for (int i = 0; i < 2; ++i) {
        const CVSPRITE* row = home->pRowGroup->Members[i]->pSprite;
        EXPECT_EQ(row->Alpha, 16);
        EXPECT_EQ(row->Flags & ALPHA_LAYER, 0u);
        EXPECT_NE(row->Flags & BLT_LIGHTEN, 0u);
    }
    home->pBody->SetPage(L"*TRAINING");
    home->CursorDown();
    EXPECT_EQ(home->SecondCursor, 1);
    EXPECT_EQ(BodyText(L"*TRAINING", L"TRAINDESC"), L"Range practice");
    EXPECT_EQ(home->pBody->GetVar(L"MISSP"), 1);
    Tap(layout.training);
    EXPECT_STREQ(Current(), "ShipSelect");
    EXPECT_EQ(game->MissionFile, L"missions/train.ini");
    EXPECT_EQ(game->nMissionIndex, -1);
}

TEST_F(HomeTest, ListTapsAboveAndBelowTheCursorRowMoveIt)
{
    Pilot().Progress = 1;
    ASSERT_EQ(game->GoHome(), 1);
    Press(9);
    Tap(100, 44 + 30);  // above the cursor row
    EXPECT_EQ(home->MissionCursor, 0);
    Tap(100, 44 + 50);  // on the cursor row: nothing
    EXPECT_EQ(home->MissionCursor, 0);
    Tap(100, 44 + 70);
    EXPECT_EQ(home->MissionCursor, 1);
    Tap(dmtools::HomeTapX(layout.menuUp), dmtools::HomeTapY(layout.menuUp));
    EXPECT_EQ(home->MissionCursor, 0);
}

TEST_F(HomeTest, VisitsLeaveNothingBehind)
{
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(game->GoHome(), 1);
        CvPaintScreen();
        Press(9);
        Press(11);
        game->BackToMenu();
    }
    EXPECT_EQ(home->Windows.Count(), 0);
}

}  // namespace

namespace {

// With every mail released, each text of the mail list ends before the next column,
// and the day inside the list (the list layer clips it): "DAY 42", not "DAY 4".
TEST_F(HomeTest, TheMailListShowsEveryMailsTextsWhole)
{
    Pilot().Progress = static_cast<int>(dmtools::SampleCampaignPlan().size()) - 1;
    ASSERT_EQ(game->GoHome(), 1);
    CvPaintScreen();
    const int columns[3] = {home->ListX, home->ListX + dmtools::kHomeMailColumn2, home->ListX + dmtools::kHomeMailColumn3};
    const int count = home->pRowGroup->Members.Count();
    ASSERT_EQ(count, 3 * home->MailRows);
    ASSERT_GE(home->MailRows, 16);
    for (int i = 0; i < count; ++i) {
        const CVSPRITE* s = home->pRowGroup->Members[i]->pSprite;
        const int column = i % 3;
        EXPECT_EQ(s->PosX, columns[column]) << i;
        const int end = column < 2 ? columns[column + 1] : static_cast<int>(home->pListLayer->SizeX);
        EXPECT_LE(s->PosX + static_cast<int>(s->SizeX), end) << "row " << i / 3 << " column " << column;
    }
}

// The pilot tab's eight rows lie on their panel: the painted frame just under each
// row's letters shows the panel's colour.
TEST_F(HomeTest, ThePilotTabsRowsLieOnTheirPanel)
{
    ASSERT_EQ(game->GoHome(), 1);
    home->Tab = ZVHome::kTabPilot;
    home->SelectTab();
    CvPaintScreen();
    const dmtools::HomeRect& panel = layout.pilotPanel;
    const UIPAGE* page = home->pBody->CurrentPageObject();
    ASSERT_EQ(page->Name, L"*PINFO");
    constexpr uint32_t rgb = dmtools::kHomePanel;
    const auto colour = static_cast<uint16_t>(((rgb >> 19) & 0x1F) << 11 | ((rgb >> 10) & 0x3F) << 5 | ((rgb >> 3) & 0x1F));
    int rows = 0;
    for (int i = 0; i < page->Objects.Count(); ++i) {
        const UIOBJECT* object = page->Objects[i];
        if (object->Kind != UIKIND_TEXT || object->X > panel.x + panel.w) continue;
        ++rows;
        const int below = object->Y + 11;  // the row under the pack font's ten glyph rows
        EXPECT_GE(object->X, panel.x) << object->X << ", " << object->Y;
        EXPECT_LT(below, panel.y + panel.h) << object->X << ", " << object->Y;
        EXPECT_EQ(hd->Frame(object->X + 1, below + 44), colour) << "under the row at " << object->X << ", " << object->Y;
    }
    EXPECT_EQ(rows, 16) << "eight captions and eight values";
}


// The pilot tab's rank lies on its panel with the widest sample rank: along the rank's
// row, the frame right of the panel is the frame painted with the narrowest rank, and
// inside the panel the widest rank's letters reach past the narrowest one's.
TEST_F(HomeTest, ThePilotTabsWidestRankLiesOnItsPanel)
{
    const std::vector<std::string> ranks = dmtools::SamplePack().rankNames;
    const auto byWidth = [](const std::string& a, const std::string& b) {
        return dmtools::HomeTextWidth(a) < dmtools::HomeTextWidth(b);
    };
    const auto narrowest = std::min_element(ranks.begin(), ranks.end(), byWidth);
    const auto widest = std::max_element(ranks.begin(), ranks.end(), byWidth);
    const dmtools::HomeRect& panel = layout.pilotPanel;
    int rowX = 0, rowY = 0;
    // The rank's row painted into band (the home screen's members exist only while it is shown).
    const auto paint = [&](std::vector<std::string>::const_iterator rank, std::vector<uint16_t>& band) {
        Pilot().Rank = static_cast<int>(rank - ranks.begin());
        ASSERT_EQ(game->GoHome(), 1);
        home->Tab = ZVHome::kTabPilot;
        home->SelectTab();
        CvPaintScreen();
        EXPECT_EQ(BodyText(L"*PINFO", L"INF_RANK"), CvWiden(*rank));
        const UIOBJECT* row = home->pBody->FindObjectOnPage(L"*PINFO", L"INF_RANK");
        rowX = row ? row->X : 0;
        rowY = row ? row->Y + 44 : 0;
        for (int y = rowY; y <= rowY + 10; ++y)  // the pack font's ten glyph rows and the row under them
            for (int x = 0; x < 480; ++x) band.push_back(hd->Frame(x, y));
        game->BackToMenu();
    };
    std::vector<uint16_t> shortRow, longRow;
    ASSERT_NO_FATAL_FAILURE(paint(narrowest, shortRow));
    ASSERT_NO_FATAL_FAILURE(paint(widest, longRow));
    ASSERT_EQ(shortRow.size(), longRow.size());
    ASSERT_GT(rowY, 44);
    const int right = panel.x + panel.w;
    int reach = -1;  // the rightmost column where the two ranks paint differently
    for (size_t i = 0; i < longRow.size(); ++i)
        if (shortRow[i] != longRow[i]) reach = std::max(reach, static_cast<int>(i % 480));
    EXPECT_LT(reach, right) << *widest << " runs past its panel's right edge";
    EXPECT_GT(reach, rowX + dmtools::HomeTextWidth(*narrowest)) << *widest;
}

}  // namespace

namespace {

// The lit row's text after a tab key: on the mails tab its page, on the missions tab
// its description (and what Return then starts), each as a fresh visit paints it.
TEST_F(HomeTest, AfterATabKeyTheBodyShowsTheLitRowsText)
{
    UseSampleMissions();
    Pilot().Progress = 8;
    // A fresh visit on each tab: the frames the sequences must end on.
    ASSERT_EQ(game->GoHome(), 1);
    ASSERT_EQ(home->MailCursor, 9);
    const std::wstring tallis = MailText();
    const std::vector<uint16_t> freshMails = Painted();
    Press(CV_GAMEKEY_KEY2);
    ASSERT_EQ(home->MissionCursor, 8);
    const std::vector<uint16_t> freshMissions = Painted();
    Press(CV_GAMEKEY_KEY3);

    // Mails: Left (Carrier), then a tab sequence back to the mails: Tallis lit and shown.
    const std::vector<std::vector<int>> sequences = {
        {CV_GAMEKEY_KEY3}, {CV_GAMEKEY_KEY2, CV_GAMEKEY_KEY3}, {CV_GAMEKEY_KEY4, CV_GAMEKEY_KEY3}};
    for (const std::vector<int>& keys : sequences) {
        Press(CV_GAMEKEY_LEFT);
        Ticks(8);  // the rows' glide
        ASSERT_EQ(home->MailCursor, 8);
        EXPECT_NE(MailText(), tallis);
        EXPECT_NE(MailText().find(L"FROM MERETH"), std::wstring::npos) << "the Carrier mail";
        for (int key : keys) Press(key);
        EXPECT_EQ(home->MailCursor, 9) << keys.size() << " keys";
        EXPECT_EQ(LitRow(3), 9);
        EXPECT_EQ(MailText(), tallis) << keys.front();
        EXPECT_EQ(Painted(), freshMails) << "the mails tab after Left and " << keys.front();
    }

    // Missions: 2, Up (Carrier Sighted), 3, 2: Broken Ring lit and described.
    Press(CV_GAMEKEY_KEY2);
    home->OnKey(CV_KEY_DOWN, CV_GAMEKEY_UP, 0);
    Ticks(8);
    ASSERT_EQ(home->MissionCursor, 7);
    EXPECT_EQ(BodyText(L"*MISSION", L"MISSIONDESC"), Description(7));
    EXPECT_NE(Painted(), freshMissions);
    Press(CV_GAMEKEY_KEY3);
    Press(CV_GAMEKEY_KEY2);
    EXPECT_EQ(home->MissionCursor, 8);
    EXPECT_EQ(LitRow(1), 8);
    EXPECT_EQ(home->pBody->GetVar(L"MISSP"), 8);
    EXPECT_EQ(BodyText(L"*MISSION", L"MISSIONDESC"), Description(8));
    EXPECT_EQ(Painted(), freshMissions) << "the missions tab after 2, Up, 3, 2";
    // Return starts the mission whose description is shown.
    home->OnKey(CV_KEY_DOWN, CV_GAMEKEY_RETURN, 0);
    EXPECT_STREQ(Current(), "ShipSelect");
    EXPECT_EQ(game->nMissionIndex, 8);
    EXPECT_EQ(game->MissionFile, CvWiden(dmtools::CampaignMissionFile(8)));
}

// A held scroll stops when its key or button is let go on another tab or over the
// tabs, and the mail is at rest when its tab is shown again.
TEST_F(HomeTest, TheMailsScrollStopsWhereverItsKeyOrButtonIsLetGo)
{
    Pilot().Progress = 3;  // the Seekers mail, longer than its window
    const int downX = dmtools::HomeTapX(layout.mailDown), downY = dmtools::HomeTapY(layout.mailDown);
    const int tabX = dmtools::HomeTapX(layout.tabs[0]), tabY = dmtools::HomeTapY(layout.tabs[0]) - 44;
    struct Case {
        const char* name;
        std::function<void()> hold, leave, letGo;
    };
    const std::vector<Case> cases = {
        {"Down let go on the missions tab", [&] { home->OnKey(CV_KEY_DOWN, CV_GAMEKEY_DOWN, 0); },
         [&] { Press(CV_GAMEKEY_KEY2); }, [&] { home->OnKey(CV_KEY_UP, CV_GAMEKEY_DOWN, 0); }},
        {"Down let go on the pilot tab", [&] { home->OnKey(CV_KEY_DOWN, CV_GAMEKEY_DOWN, 0); },
         [&] { Press(CV_GAMEKEY_KEY4); }, [&] { home->OnKey(CV_KEY_UP, CV_GAMEKEY_DOWN, 0); }},
        {"DN released over the tab strip", [&] { home->OnStylus(CV_STYLUS_DOWN, downX, downY, -1); },
         [] {}, [&] { home->OnStylus(CV_STYLUS_UP, tabX, tabY, -1); }},
        // Let go on a tab it was not pressed on, the pointer taps nothing there but
        // still ends the scroll.
        {"DN released on the missions tab", [&] { home->OnStylus(CV_STYLUS_DOWN, downX, downY, -1); },
         [&] { Press(CV_GAMEKEY_KEY2); }, [&] { home->OnStylus(CV_STYLUS_UP, downX, downY, -1); }},
    };
    ASSERT_EQ(game->GoHome(), 1);
    for (const Case& c : cases) {
        c.hold();
        Ticks(2);
        ASSERT_EQ(home->pMailLayer->ShiftY, 4) << c.name;
        c.leave();
        c.letGo();
        EXPECT_EQ(home->MailScroll, 0) << c.name;
        const int shift = home->pMailLayer->ShiftY;
        Ticks(20);
        EXPECT_EQ(home->pMailLayer->ShiftY, shift) << c.name;
        // Back on the mails tab: the mail at its top, at rest, painted as on entry.
        Press(CV_GAMEKEY_KEY3);
        const std::vector<uint16_t> back = Painted();
        Ticks(20);
        EXPECT_EQ(home->pMailLayer->ShiftY, 0) << c.name;
        EXPECT_EQ(Painted(), back) << c.name;
    }
}

// Down held into a mission's start (and let go in the dock): the home screen entered
// again shows its newest mail at rest.
TEST_F(HomeTest, AHomeScreenEnteredAgainHasItsMailAtRest)
{
    UseSampleMissions();
    Pilot().Progress = 3;
    ASSERT_EQ(game->GoHome(), 1);
    const std::vector<uint16_t> entry = Painted();
    home->OnKey(CV_KEY_DOWN, CV_GAMEKEY_DOWN, 0);
    Ticks(2);
    Press(CV_GAMEKEY_KEY2);
    home->OnKey(CV_KEY_DOWN, CV_GAMEKEY_RETURN, 0);
    ASSERT_STREQ(Current(), "ShipSelect");
    // Down is let go in the dock; Escape there leads home.
    ASSERT_EQ(game->ReturnHome(), 1);
    EXPECT_EQ(home->MailScroll, 0);
    Ticks(20);
    EXPECT_EQ(home->pMailLayer->ShiftY, 0);
    EXPECT_EQ(Painted(), entry);
}

// The mail's text stops where its last line is in the mail's window (a mail that
// fits does not move), and back at its top.
TEST_F(HomeTest, TheMailStopsWithItsLastLineInItsWindow)
{
    Pilot().Progress = 3;
    ASSERT_EQ(game->GoHome(), 1);
    struct Case {
        int mail;
        int end;  // the last line's bottom less the window's height; 0 when the mail fits
    };
    // The newest mail (Seekers) runs past its window; Left opens Rocks, which fits.
    for (const Case c : {Case{4, 30}, Case{3, 0}}) {
        ASSERT_EQ(home->MailCursor, c.mail);
        // The last line of the mail's page, in the mail layer.
        const UIPAGE* page = home->pMail->Pages[0];
        const UIOBJECT* last = page->Objects[page->Objects.Count() - 1];
        EXPECT_EQ(std::max(last->PlacedY + last->SizeY - layout.mail.h, 0), c.end) << c.mail;
        home->OnKey(CV_KEY_DOWN, CV_GAMEKEY_DOWN, 0);
        Ticks(40);
        EXPECT_EQ(home->pMailLayer->ShiftY, c.end) << c.mail;
        const std::vector<uint16_t> atEnd = Painted();
        Ticks(5);
        EXPECT_EQ(Painted(), atEnd) << c.mail;
        // The last line painted inside the window: its glyphs leave pixels that are
        // not the panel's colour in its rows.
        const int top = layout.mail.y + 44 + last->PlacedY - c.end;
        int ink = 0;
        for (int y = top; y < top + last->SizeY; ++y)
            for (int x = layout.mail.x; x < layout.mail.x + layout.mail.w; ++x)
                if (atEnd[static_cast<size_t>(y * 480 + x)] != Panel()) ++ink;
        EXPECT_GT(ink, 0) << c.mail;
        EXPECT_LE(top + last->SizeY, layout.mail.y + 44 + layout.mail.h) << c.mail;
        home->OnKey(CV_KEY_UP, CV_GAMEKEY_DOWN, 0);
        home->OnKey(CV_KEY_DOWN, CV_GAMEKEY_UP, 0);
        Ticks(40);
        EXPECT_EQ(home->pMailLayer->ShiftY, 0) << c.mail;
        home->OnKey(CV_KEY_UP, CV_GAMEKEY_UP, 0);
        Press(CV_GAMEKEY_LEFT);
        Ticks(8);
    }
}

}  // namespace

namespace {

// What a release may change on the home screen: the tab, the lit rows, the pilot's
// difficulty and the screen shown.
struct HomeState {
    int tab, mission, mail, difficulty;
    std::string screen;
    bool operator==(const HomeState&) const = default;
};
void PrintTo(const HomeState& s, std::ostream* os)
{
    *os << "{tab " << s.tab << ", mission " << s.mission << ", mail " << s.mail << ", difficulty " << s.difficulty
        << ", screen " << s.screen << "}";
}

class HomePressTest : public HomeTest {
protected:
    HomeState State()
    {
        return {home->Tab, home->MissionCursor, home->MailCursor, Pilot().Difficulty, Current()};
    }
    // At the sample campaign's last mission (LAST LIGHT lit, VARN GATE above it), on
    // the tab of that key (its press and release).
    void Open(int tabKey)
    {
        Pilot().Progress = 15;
        ASSERT_EQ(game->GoHome(), 1);
        Press(tabKey);
    }
    void Key(int type, int gameKey, int vk) { home->OnKey(type, gameKey, vk); }
    void TapTab(int tab) { Tap(dmtools::HomeTapX(layout.tabs[tab]), dmtools::HomeTapY(layout.tabs[tab]) - 44); }
};

// The pointer pressed on one tab and let go after a tab key brought another taps nothing
// there: the missions' lit row stays (LAST LIGHT, the one Return starts), the mails'
// too, the difficulty and the tab stay. Pressed and let go on that tab, the same point
// acts.
TEST_F(HomePressTest, APointerPressLetGoOnATabAKeyBroughtTapsNothing)
{
    struct Case {
        const char* name;
        int from;     // the tab key of the press's tab
        int x, y;     // where the pointer is pressed and let go (frame)
        int key, vk;  // the tab key pressed and let go while the pointer is held
        int tab;      // the tab it brings
        // What a tap at that point does there, from the state before it.
        std::function<bool(const HomeState& before, const HomeState& now)> tapped;
    };
    const int upX = dmtools::HomeTapX(layout.menuUp), upY = dmtools::HomeTapY(layout.menuUp);
    const std::vector<Case> cases = {
        {"the mails' up arrow, 2", CV_GAMEKEY_KEY3, upX, upY, CV_GAMEKEY_KEY2, '2', ZVHome::kTabMissions,
         [](const HomeState&, const HomeState& s) { return s.mission == 14; }},
        {"the missions' up arrow, 3", CV_GAMEKEY_KEY2, upX, upY, CV_GAMEKEY_KEY3, '3', ZVHome::kTabMails,
         [](const HomeState& before, const HomeState& s) { return s.mail == before.mail - 1; }},
        {"the mail over LEVEL UP, 4", CV_GAMEKEY_KEY3, dmtools::HomeTapX(layout.levelUp),
         dmtools::HomeTapY(layout.levelUp), CV_GAMEKEY_KEY4, '4', ZVHome::kTabPilot,
         [](const HomeState&, const HomeState& s) { return s.difficulty == 1; }},
        {"the MISSION tab, 4", CV_GAMEKEY_KEY3, dmtools::HomeTapX(layout.tabs[0]), dmtools::HomeTapY(layout.tabs[0]) - 44,
         CV_GAMEKEY_KEY4, '4', ZVHome::kTabPilot,
         [](const HomeState&, const HomeState& s) { return s.tab == ZVHome::kTabMissions; }},
    };
    for (const Case& c : cases) {
        Open(c.from);
        home->OnStylus(CV_STYLUS_DOWN, c.x, c.y, -1);
        Key(CV_KEY_DOWN, c.key, c.vk);
        Key(CV_KEY_UP, c.key, c.vk);
        ASSERT_EQ(home->Tab, c.tab) << c.name;
        const HomeState before = State();
        ASSERT_FALSE(c.tapped(before, before)) << c.name;
        home->OnStylus(CV_STYLUS_UP, c.x, c.y, -1);
        EXPECT_EQ(State(), before) << c.name << ": the release taps nothing";
        if (c.tab == ZVHome::kTabMissions) {
            EXPECT_EQ(home->MissionCursor, 15);
            EXPECT_EQ(game->pMissionPack->Missions[15]->Title, "Last Light");
            EXPECT_EQ(BodyText(L"*MISSION", L"MISSIONDESC"), Description(15)) << "the lit mission's text";
        }
        // The control: pressed and let go on this tab, the same point acts.
        Tap(c.x, c.y);
        EXPECT_TRUE(c.tapped(before, State())) << c.name << ": a tap on one tab";
    }
    EXPECT_EQ(game->pMissionPack->Missions[14]->Title, "Varn Gate");
}

// A tab key, Back or Escape pressed on one tab and let go after a tap on the head
// brought another acts nowhere: the tab stays and the screen too. Pressed and let go
// on that tab, the key acts.
TEST_F(HomePressTest, AKeyLetGoOnATabThePointerBroughtActsNowhere)
{
    struct Case {
        const char* name;
        int from;     // the tab key of the press's tab
        int key, vk;  // pressed, and let go after the tap
        int tab;      // the head's tab tapped while the key is held
        std::function<bool(const HomeState&)> released;  // what the key's release does there
    };
    const auto tab = [](int t) { return [t](const HomeState& s) { return s.tab == t; }; };
    const auto menu = [](const HomeState& s) { return s.screen == "Menu"; };
    const std::vector<Case> cases = {
        {"2 on the mails, PILOT", CV_GAMEKEY_KEY3, CV_GAMEKEY_KEY2, '2', ZVHome::kTabPilot, tab(ZVHome::kTabMissions)},
        {"3 on the missions, PILOT", CV_GAMEKEY_KEY2, CV_GAMEKEY_KEY3, '3', ZVHome::kTabPilot, tab(ZVHome::kTabMails)},
        {"4 on the mails, MISSION", CV_GAMEKEY_KEY3, CV_GAMEKEY_KEY4, '4', ZVHome::kTabMissions, tab(ZVHome::kTabPilot)},
        {"1 on the mails, MISSION", CV_GAMEKEY_KEY3, CV_GAMEKEY_BACK, '1', ZVHome::kTabMissions, menu},
        {"Escape on the pilot tab, MESSAGE", CV_GAMEKEY_KEY4, CV_GAMEKEY_ESCAPE, 27, ZVHome::kTabMails, menu},
    };
    for (const Case& c : cases) {
        Open(c.from);
        Key(CV_KEY_DOWN, c.key, c.vk);
        TapTab(c.tab);
        ASSERT_EQ(home->Tab, c.tab) << c.name;
        const HomeState before = State();
        ASSERT_FALSE(c.released(before)) << c.name;
        Key(CV_KEY_UP, c.key, c.vk);
        ASSERT_EQ(State(), before) << c.name << ": the release acts nowhere";
        // The control: pressed and let go on this tab, the key acts.
        Key(CV_KEY_DOWN, c.key, c.vk);
        Key(CV_KEY_UP, c.key, c.vk);
        EXPECT_TRUE(c.released(State())) << c.name << ": the key on one tab";
    }
}

// A pointer release goes only to the screen that got its press: pressed at home where
// the pilot list's DELETE stands, Escape back to the pilot list, let go there: both
// pilots stay. Pressed and let go on the pilot list, DELETE deletes the lit one.
TEST_F(HomePressTest, APointerPressedAtHomeDeletesNoPilotWhenLetGoOnThePilotList)
{
    auto second = std::make_unique<ZVPilot>();
    second->Faction = L"PIR";
    second->Name = L"RONA";
    game->Settings.Pilots.push_back(std::move(second));
    ASSERT_EQ(game->GoHome(), 1);
    const auto send = [](UINT message, WPARAM wParam, LPARAM lParam) { CvWindowProc(nullptr, message, wParam, lParam); };
    const dmtools::MenuPoint del = dmtools::SampleMenuLayout().deletePilot;
    const auto at = static_cast<LPARAM>((del.y << 16) | del.x);
    send(WM_LBUTTONDOWN, 0, at);
    send(WM_KEYDOWN, VK_ESCAPE, 0);
    send(WM_KEYUP, VK_ESCAPE, 0);
    ASSERT_STREQ(Current(), "Menu");
    const auto* menu = dynamic_cast<ZVMenu*>(game->pCurrent);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->CurrentPageName(), L"SELECTPILOT");
    send(WM_LBUTTONUP, 0, at);
    EXPECT_EQ(game->Settings.Pilots.size(), 2u) << "the release of a press made at home";
    send(WM_LBUTTONDOWN, 0, at);
    send(WM_LBUTTONUP, 0, at);
    EXPECT_EQ(game->Settings.Pilots.size(), 1u) << "a tap on the pilot list's DELETE";
}

}  // namespace
