// The main menu on the sample menu data, without a display (or on a headless one where
// the painted frame is read): the light pulse, the pilot list and its buttons, name
// entry and the new pilot's difficulty, options reaching the game, the steering radios
// (the mode each tap gives and the radio lit after a new start), the controls page
// and its KEY line's place, Escape on every page and after Help, the credits scroll, a page set that lacks the named widgets,
// rounds of the way home and back, and a release that acts only on the page of its press.
#include "base/core/cvkeymap.h"
#include "base/libc/cvtools.h"
#include "base/sound/cvsound.h"
#include "base/sprites/bitmap/cvbitmap.h"
#include "base/sprites/cvbmpstock.h"
#include "base/sprites/cvspritestock.h"
#include "base/sprites/cvsprite.h"
#include "g3d/cvlayer_3d.h"
#include "g3d/cvlayer_qbitmap.h"
#include "g3d/g3dbgstars.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3dtables.h"
#include "game1/zvgame.h"
#include "game1/zvmenu.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/ui/uimenu.h"
#include "modules/ui/uiobj_bitmap.h"
#include "modules/ui/uiobj_text.h"
#include "objects/zvscene.h"
#include "plugins/script/vobjecttable.h"
#include "tests/base/core/testdisplay.h"
#include "tests/game1/game1test.h"
#include "tests/game1/zvstubscreen.h"
#include "tools/sampledata/gameframe.h"
#include "tools/sampledata/menu.h"
#include "tools/sampledata/ui.h"

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kUp = 2, kDown = 3, kLeft = 0, kRight = 1, kReturn = 6, kEscape = 5, kBack = 8;

class MenuTest : public g1test::Game1Test {
protected:
    std::unique_ptr<dmtest::HeadlessDisplay> hd;  // only for the tests that read the painted frame
    std::unique_ptr<CVZVGame> game;
    ZVMenu* menu = nullptr;
    const dmtools::MenuLayout layout = dmtools::SampleMenuLayout();

    void SetUp() override
    {
        Game1Test::SetUp();
        dmtools::WriteDataSet(".", dmtools::MenuData());
        dmtools::WriteDataSet(".", dmtools::UiData(480, 272));
    }
    void TearDown() override
    {
        if (game) game->CloseScreens();
        game.reset();
        hd.reset();
        Game1Test::TearDown();
    }
    // The game with the given number of pilots, on the menu; painted: on a headless
    // 480 x 272 display, whose frame CvPaintScreen paints.
    void Start(int pilots = 0, bool painted = false)
    {
        std::filesystem::remove("settings.ini");
        Open(pilots, painted);
    }
    // The game made again, as a new start makes it on the settings.ini it left.
    void Restart(bool painted = false)
    {
        game->CloseScreens();
        game.reset();
        Open(0, painted);
    }
    void Open(int pilots, bool painted)
    {
        if (painted && !hd) hd = std::make_unique<dmtest::HeadlessDisplay>(480, 272);
        game = std::make_unique<CVZVGame>();
        for (int i = 0; i < pilots; ++i) {
            auto pilot = std::make_unique<ZVPilot>();
            pilot->Faction = L"PIR";
            pilot->Name = L"P" + std::to_wstring(i);
            game->Settings.Pilots.push_back(std::move(pilot));
        }
        game->RegisterScreens(hd ? &hd->display : nullptr);
        // The home screen needs its pages and a display: a counting stand-in takes its place.
        CVSCREEN* home = game->FindScreen("Home");
        game->RemoveScreen(home);
        delete home;
        game->AddScreen(new ZVStubScreen(nullptr, "Home", 0));
        game->SetScreen("Menu", game.get());
        menu = dynamic_cast<ZVMenu*>(game->FindScreen("Menu"));
        ASSERT_NE(menu, nullptr);
    }
    // The pilot page with its list, the buttons brought up to date.
    void ShowPilots(int current)
    {
        game->nCurrentPilot = current;
        menu->OnCommand(L"SELECTPILOT");
        menu->SetPage(L"SELECTPILOT");
        menu->UpdatePilotButtons();
    }
    UIOBJECT* Widget(const wchar_t* page, const wchar_t* name)
    {
        return menu->pPages->FindObjectOnPage(page, name);
    }
    bool Shown(const wchar_t* name) { return Widget(L"SELECTPILOT", name)->Visible != 0; }
    // A key pressed and let go on the menu; the release's answer.
    int PressAndRelease(int gameKey, int vk = 0)
    {
        menu->OnKey(CV_KEY_DOWN, gameKey, vk);
        return menu->OnKey(CV_KEY_UP, gameKey, vk);
    }
    std::wstring NameField()
    {
        auto* text = dynamic_cast<UIOBJECT_TEXT*>(Widget(L"ADDPILOT", L"NAMEFIELD"));
        return text && text->Text ? *text->Text : L"(none)";
    }
    bool OnMenu() const { return game->pCurrent == menu; }
    // A tap as the pointer gives it: down, then up at the same point.
    void Tap(dmtools::MenuPoint p)
    {
        menu->OnStylus(CV_STYLUS_DOWN, p.x, p.y, -1);
        menu->OnStylus(CV_STYLUS_UP, p.x, p.y, -1);
    }
    void TypeName(const std::string& name)
    {
        for (char c : name) Tap(dmtools::MenuKeyPoint(c));
    }
    // The painted frame's pixel (after CvPaintScreen).
    uint16_t Frame(int x, int y) { return hd->Frame(x, y); }
    // The leftmost column from x = from on of the rows top to top + rows - 1 that the
    // frame paints in another colour than the row's background at x = 0; -1 when none.
    int LeftEdge(int top, int rows, int from = 1)
    {
        int left = -1;
        for (int y = top; y < top + rows; ++y)
            for (int x = from; x < 480; ++x)
                if (Frame(x, y) != Frame(0, y)) {
                    if (left < 0 || x < left) left = x;
                    break;
                }
        return left;
    }
};

TEST_F(MenuTest, LightPulsesOnEvenCountsAndRestartsAt126)
{
    Start();
    std::map<int, int> alpha;  // counter value -> alpha set at it, first cycle
    std::vector<int> cycles;
    int ticks = 0;
    while (cycles.size() < 3) {
        const int before = menu->LightCounter;
        menu->Tick();
        ++ticks;
        if (cycles.empty() && before % 2 == 0) alpha[before] = menu->pLight->Alpha;
        if (menu->LightCounter == 1 && before != 0) {
            cycles.push_back(ticks);
            ticks = 0;
        }
    }
    const std::vector<std::pair<int, int>> table = {{0, 10},  {2, 10},  {4, 11},  {6, 12},  {8, 12},  {10, 13},
                                                    {62, 31}, {64, 32}, {66, 31}, {68, 30}, {124, 11}, {126, 10}};
    for (const auto& [count, expected] : table) EXPECT_EQ(alpha[count], expected) << "count " << count;
    EXPECT_EQ(alpha.count(128), 0u) << "the reset at 126 ends the cycle";
    EXPECT_EQ(cycles, (std::vector<int>{127, 126, 126}));

    // After the reset the next alpha is set at count 2 (count 1 is odd).
    const int before = menu->LightCounter;
    menu->pLight->SetAlpha(20);
    menu->Tick();
    EXPECT_EQ(before, 1);
    EXPECT_EQ(menu->pLight->Alpha, 20);
    menu->Tick();
    EXPECT_EQ(menu->pLight->Alpha, 10);
}

TEST_F(MenuTest, TitleSceneTurnsOnlyOnMain)
{
    Start();
    EXPECT_EQ(menu->OrbitAngle, 1950);
    EXPECT_EQ(menu->pTitleObjects->Count(), 3);
    menu->Tick();
    EXPECT_EQ(menu->OrbitAngle, 1949);
    EXPECT_EQ(menu->CameraForward.x, G3DSinTable[(1950 + 1024) & 4095] >> 14);
    menu->OnCommand(L"*CREDITS");
    EXPECT_EQ(menu->SceneMode, ZV_MENU_NOTITLE);
    EXPECT_EQ(menu->pViewLayer->Visible & 1, 0u);
    menu->Tick();
    EXPECT_EQ(menu->OrbitAngle, 1949);
    menu->OnCommand(L"*CLOSECREDITS");
    EXPECT_EQ(menu->SceneMode, ZV_MENU_TITLE);
    EXPECT_EQ(menu->pViewLayer->Visible & 1, 1u);
}

TEST_F(MenuTest, PilotButtonsFollowTheListAndItsSelection)
{
    struct Case {
        int pilots, current;
        bool add, del;
    };
    for (const Case c : {Case{0, -1, true, false}, Case{3, -1, true, false}, Case{3, 1, true, true},
                         Case{8, 7, false, true}}) {
        Start(c.pilots);
        ShowPilots(c.current);
        EXPECT_EQ(Shown(L"OBJ_ADD"), c.add) << c.pilots;
        EXPECT_EQ(Shown(L"OBJ_DEL"), c.del) << c.pilots;
        EXPECT_EQ(Shown(L"OBJ_PS"), c.del) << c.pilots;
        game->CloseScreens();
    }
}

TEST_F(MenuTest, ReturnWithoutAPilotStaysAndAddPilotAtEightDoesNothing)
{
    Start(0);
    ShowPilots(-1);
    EXPECT_EQ(PressAndRelease(kReturn, 13), 1);
    EXPECT_TRUE(OnMenu());
    game->CloseScreens();

    Start(8);
    ShowPilots(0);
    menu->OnCommand(L"*ADDPILOT");
    EXPECT_EQ(menu->CurrentPageName(), L"SELECTPILOT");
    // Even when the button were shown, a ninth pilot is never made.
    Widget(L"SELECTPILOT", L"OBJ_ADD")->Visible = 1;
    menu->Name = L"NINTH";
    menu->OnCommand(L"*NEWPILOT");
    EXPECT_EQ(game->Settings.Pilots.size(), 8u);
}

TEST_F(MenuTest, SelectionIsPlacedByRowAndHiddenWithoutAPilot)
{
    Start(3);
    ShowPilots(-1);
    const int height = menu->pSelection->SizeY;
    const int top = menu->PilotMissionY - height / 4;
    for (int current : {-1, 0, 2}) {
        game->nCurrentPilot = current;
        menu->PlaceSelection();
        EXPECT_EQ(menu->pSelection->PosX, menu->SelectionX);
        EXPECT_EQ(menu->pSelection->PosY, top + (current < 0 ? 0 : current * menu->PilotRowDist)) << current;
        EXPECT_EQ(menu->pSelection->IsVisible(), current >= 0 ? 1 : 0) << current;
    }
}

TEST_F(MenuTest, ArrowKeysStopAtBothEnds)
{
    struct Case {
        int from, key, to;
    };
    Start(3);
    ShowPilots(0);
    for (const Case c : {Case{0, kUp, 0}, Case{0, kLeft, 0}, Case{1, kUp, 0}, Case{1, kLeft, 0}, Case{2, kDown, 2},
                         Case{2, kRight, 2}, Case{1, kDown, 2}, Case{0, kRight, 1}, Case{-1, kDown, -1},
                         Case{-1, kUp, -1}}) {
        game->nCurrentPilot = c.from;
        EXPECT_EQ(PressAndRelease(c.key), 1);
        EXPECT_EQ(game->nCurrentPilot, c.to) << c.from << " key " << c.key;
        if (c.from >= 0) {
            EXPECT_TRUE(Shown(L"OBJ_DEL"));
        }
    }
    // Presses do nothing: only releases act.
    game->nCurrentPilot = 0;
    menu->OnKey(CV_KEY_DOWN, kDown, 0);
    EXPECT_EQ(game->nCurrentPilot, 0);
}

TEST_F(MenuTest, ATapOnARowSelectsItsPilotButItsEdgesMiss)
{
    Start(3);
    ShowPilots(-1);
    const int* row = game->Settings.Pilots[1]->Row;
    struct Case {
        int x, y, expected;
    };
    for (const Case c : {Case{row[0], row[1] + 2, -1}, Case{row[0] + 2, row[1], -1}, Case{row[2], row[1] + 2, -1},
                         Case{row[0] + 2, row[3], -1}, Case{row[0] + 1, row[1] + 1, 1}, Case{row[2] - 1, row[3] - 1, 1}}) {
        game->nCurrentPilot = -1;
        Tap({c.x, c.y});
        EXPECT_EQ(game->nCurrentPilot, c.expected) << c.x << "," << c.y;
    }
    EXPECT_TRUE(menu->pSelection->IsVisible());
}

TEST_F(MenuTest, DeletePilotRemovesTheCurrentOneAndRebuildsTheList)
{
    Start(3);
    ShowPilots(1);
    menu->OnCommand(L"*DELPILOT");
    ASSERT_EQ(game->Settings.Pilots.size(), 2u);
    EXPECT_EQ(game->Settings.Pilots[0]->Name, L"P0");
    EXPECT_EQ(game->Settings.Pilots[1]->Name, L"P2");
    EXPECT_EQ(game->nCurrentPilot, -1);
    EXPECT_TRUE(menu->HasPilotList());
    EXPECT_FALSE(menu->pSelection->IsVisible());
    // The delete button is hidden now: another delete does nothing.
    EXPECT_FALSE(Shown(L"OBJ_DEL"));
    menu->OnCommand(L"*DELPILOT");
    EXPECT_EQ(game->Settings.Pilots.size(), 2u);
}

TEST_F(MenuTest, NewPilotTakesItsDifficultyAndQuorbexItsHeadStart)
{
    struct Case {
        std::wstring name;
        int diff, counters;
    };
    for (const Case& c : {Case{L"TESS", 3, 0}, Case{L"QUORBEX", 1, 15}, Case{L"QUORBEXX", 0, 0}}) {
        Start(1);
        ShowPilots(0);
        menu->OnCommand(L"*ADDPILOT");
        ASSERT_EQ(menu->CurrentPageName(), L"ADDPILOT");
        EXPECT_FALSE(menu->HasPilotList());
        for (wchar_t ch : c.name) menu->OnCommand(std::wstring(L"*BUTTON_") + ch);
        menu->pPages->SetVar(L"DIFF", c.diff);
        menu->OnCommand(L"*NEWPILOT");
        ASSERT_EQ(game->Settings.Pilots.size(), 2u);
        const ZVPilot& p = *game->Settings.Pilots[1];
        EXPECT_EQ(p.Name, c.name.substr(0, 8));
        EXPECT_EQ(p.Faction, L"PIR");
        EXPECT_EQ(p.Difficulty, c.diff);
        EXPECT_EQ(p.MinDifficulty, c.diff);
        EXPECT_EQ(p.Rank, 0);
        for (int v : {p.Progress, p.Flown, p.Successful, p.ProgressWins}) EXPECT_EQ(v, c.counters);
        for (int v : {p.Failed, p.Wasted, p.Extra, p.ProgressFailures, p.ProgressLosses}) EXPECT_EQ(v, 0);
        EXPECT_EQ(game->nCurrentPilot, 1);
        EXPECT_EQ(menu->CurrentPageName(), L"SELECTPILOT");
        EXPECT_TRUE(menu->HasPilotList());
        game->CloseScreens();
    }
}

TEST_F(MenuTest, NameEntryKeepsEightCharactersAndShowsAPromptWhileEmpty)
{
    struct Case {
        std::vector<std::wstring> commands;
        std::wstring name, field;
    };
    const std::vector<Case> cases = {
        {{}, L"", L"<ENTER NAME>"},
        {{L"*BUTTON_<"}, L"", L"<ENTER NAME>"},
        {{L"*BUTTON_A", L"*BUTTON_B"}, L"AB", L"AB"},
        {{L"*BUTTON_A", L"*BUTTON_<"}, L"", L"<ENTER NAME>"},
        {{L"*BUTTON_A", L"*BUTTON_B", L"*BUTTON_C", L"*BUTTON_D", L"*BUTTON_E", L"*BUTTON_F", L"*BUTTON_G",
          L"*BUTTON_H", L"*BUTTON_I"},
         L"ABCDEFGH", L"ABCDEFGH"},
        {{L"*BUTTON_A", L"*BUTTON"}, L"A", L"A"},
        {{L"*BUTTON_A", L"*BUTTON_"}, L"A", L"A"},
        {{L"*BUTTON_Z", L"*BUTTON_Q9"}, L"ZQ", L"ZQ"},
    };
    Start(0);
    for (const Case& c : cases) {
        ShowPilots(-1);
        menu->OnCommand(L"*ADDPILOT");
        for (const std::wstring& command : c.commands) menu->OnCommand(command);
        EXPECT_EQ(menu->Name, c.name) << c.commands.size();
        EXPECT_EQ(NameField(), c.field) << c.commands.size();
    }
    // An empty name makes no pilot.
    ShowPilots(-1);
    menu->OnCommand(L"*ADDPILOT");
    menu->OnCommand(L"*NEWPILOT");
    EXPECT_TRUE(game->Settings.Pilots.empty());
}

TEST_F(MenuTest, DifficultyButtonsTurnTheFace)
{
    Start();
    for (int level = 1; level <= 5; ++level) {
        menu->OnCommand(L"LEV" + std::to_wstring(level));
        EXPECT_EQ(dynamic_cast<UIOBJECT_BITMAP*>(Widget(L"ADDPILOT", L"KFACE"))->BasePhase, level - 1);
    }
    menu->OnCommand(L"LEV6");
    EXPECT_EQ(dynamic_cast<UIOBJECT_BITMAP*>(Widget(L"ADDPILOT", L"KFACE"))->BasePhase, 4);
}

// Every visit to NEW PILOT starts at RECRUIT with its face, whatever the visit before
// chose: on the painted frame the lit difficulty (the radio showing the mark's inside)
// and the face agree, and OK makes the pilot at that difficulty.
TEST_F(MenuTest, NewPilotIsMadeAtTheLitDifficultyWithItsFace)
{
    Start(0, true);
    // The face pictures' colour at the point sampled, level by level.
    CVBITMAP* faces = CvBmpStock->Load(L"menu/faces.bmp", 0, 1);
    ASSERT_NE(faces, nullptr);
    constexpr int kFaceX = 420, kFaceY = 74, kFaceSample = 6;  // KFACE's place; a row above the eyes
    std::vector<uint16_t> faceColour;
    for (int level = 0; level < 5; ++level)
        faceColour.push_back(faces->pPixels[(level * 32 + kFaceSample) * faces->Width + 16]);
    CvBmpStock->Release(faces);
    const uint16_t markOn = dmtools::Rgb565(dmtools::kUiMarkOn);
    // The levels the painted frame shows: the lit radios, and the face's level (-1: none).
    const auto shown = [&](std::vector<int>& lit, int& face) {
        CvPaintScreen();
        ASSERT_EQ(menu->ShownPage, L"ADDPILOT");
        lit.clear();
        for (int level = 0; level < 5; ++level)
            if (Frame(layout.difficulty[level].x, layout.difficulty[level].y) == markOn) lit.push_back(level);
        face = -1;
        for (int level = 0; level < 5; ++level)
            if (Frame(kFaceX + 16, kFaceY + kFaceSample) == faceColour[level]) face = level;
    };
    struct Visit {
        std::string name;
        int tap;      // the difficulty tapped before OK (-1: none)
        bool leave;   // first a visit that taps LEGEND and leaves by BACK
        int made;
    };
    const std::vector<Visit> visits = {{"ACE", 4, false, 4}, {"BO", -1, false, 0}, {"CY", 2, false, 2},
                                       {"DEE", -1, true, 0}, {"EVE", 1, false, 1}};
    Tap(layout.play);
    ASSERT_EQ(menu->CurrentPageName(), L"SELECTPILOT");
    for (size_t i = 0; i < visits.size(); ++i) {
        const Visit& v = visits[i];
        std::vector<int> lit;
        int face = -1;
        if (v.leave) {
            Tap(layout.addPilot);
            Tap(layout.difficulty[4]);
            shown(lit, face);
            EXPECT_EQ(lit, std::vector<int>{4});
            EXPECT_EQ(face, 4);
            Tap(layout.backToList);
            ASSERT_EQ(menu->CurrentPageName(), L"SELECTPILOT");
        }
        Tap(layout.addPilot);
        ASSERT_EQ(menu->CurrentPageName(), L"ADDPILOT") << v.name;
        TypeName(v.name);
        shown(lit, face);
        EXPECT_EQ(lit, std::vector<int>{0}) << v.name << ": a visit starts at RECRUIT";
        EXPECT_EQ(face, 0) << v.name;
        if (v.tap >= 0) {
            Tap(layout.difficulty[v.tap]);
            shown(lit, face);
            EXPECT_EQ(lit, std::vector<int>{v.tap}) << v.name;
            EXPECT_EQ(face, v.tap) << v.name;
        }
        Tap(layout.ok);
        ASSERT_EQ(game->Settings.Pilots.size(), i + 1) << v.name;
        const ZVPilot& pilot = *game->Settings.Pilots[i];
        EXPECT_EQ(pilot.Name, CvWiden(v.name));
        EXPECT_EQ(pilot.Difficulty, v.made) << v.name;
        EXPECT_EQ(pilot.MinDifficulty, v.made) << v.name;
        ASSERT_FALSE(lit.empty());
        EXPECT_EQ(pilot.Difficulty, lit.back()) << v.name << ": the pilot is made at the lit difficulty";
    }
}

// ROLL and TURN on the settings page: each tap gives the steering mode it names (0:
// Left and Right roll the ship, 1: they turn it) and lights its radio, and the page
// lights the mode in force when it is entered again and after a new start on the
// settings.ini left behind. A fresh folder rolls, with ROLL lit.
TEST_F(MenuTest, RollAndTurnGiveTheirModeAndThePageLightsTheModeInForce)
{
    Start(0, true);
    const uint16_t markOn = dmtools::Rgb565(dmtools::kUiMarkOn);
    // The radios the painted settings page shows lit.
    const auto lit = [&]() {
        CvPaintScreen();
        EXPECT_EQ(menu->ShownPage, L"SETTINGS");
        std::string radios;
        if (Frame(layout.roll.x, layout.roll.y) == markOn) radios += "ROLL";
        if (Frame(layout.turn.x, layout.turn.y) == markOn) radios += "TURN";
        return radios;
    };
    Tap(layout.settings);
    EXPECT_EQ(game->Settings.SteeringMode, 0) << "a fresh folder";
    EXPECT_EQ(lit(), "ROLL") << "a fresh folder";
    struct Case {
        std::string radio;
        dmtools::MenuPoint point;
        int mode;
    };
    for (const Case& c : {Case{"ROLL", layout.roll, 0}, Case{"TURN", layout.turn, 1}, Case{"ROLL", layout.roll, 0},
                          Case{"TURN", layout.turn, 1}}) {
        Tap(c.point);
        EXPECT_EQ(game->Settings.SteeringMode, c.mode) << c.radio;
        EXPECT_EQ(lit(), c.radio) << c.radio << " tapped";
        Tap(layout.back);
        ASSERT_EQ(menu->CurrentPageName(), L"MAIN");
        Tap(layout.settings);
        EXPECT_EQ(lit(), c.radio) << c.radio << ": the page entered again";
        ASSERT_EQ(game->SaveSettings(), 0);
        Restart(true);
        EXPECT_EQ(game->Settings.SteeringMode, c.mode) << c.radio << " after a new start";
        Tap(layout.settings);
        EXPECT_EQ(lit(), c.radio) << c.radio << " after a new start";
    }
}

TEST_F(MenuTest, OptionVariablesReachTheGameBeforeEveryCommand)
{
    Start();
    struct Case {
        int lod, light, nebulas, trails;
    };
    for (const Case c : {Case{1, 1, 1, 1}, Case{0, 0, 0, 0}, Case{1, 0, 1, 0}}) {
        menu->pPages->SetVar(L"ModelLOD", c.lod);
        menu->pPages->SetVar(L"IsLight", c.light ? 5 : 0);
        menu->pPages->SetVar(L"Nebulas", c.nebulas);
        menu->pPages->SetVar(L"EngineTrail", c.trails);
        menu->OnCommand(L"*ANYTHING");
        EXPECT_EQ(game->Settings.MDLLod, c.lod ? 0 : 1);
        EXPECT_EQ(game->Settings.IsLight, c.light);
        EXPECT_EQ(game->Settings.Nebulas, c.nebulas);
        EXPECT_EQ(game->Settings.Trails, c.trails);
        EXPECT_EQ(menu->pScene->IsLight, c.light);
        EXPECT_EQ((menu->pBackLayer->pStars->Flags & G3DBG_PICTURES) != 0, c.nebulas != 0);
    }
}

TEST_F(MenuTest, VolumesAndQualityReachTheSoundManager)
{
    Start();
    struct Case {
        const wchar_t *var, *command;
        int value;
        int ZVSettings::*field;
    };
    for (const Case& c : {Case{L"MUSICVOLUME", L"*MVOLUME", 2, &ZVSettings::MusicVolume},
                          Case{L"SOUNDVOLUME", L"*SVOLUME", 4, &ZVSettings::SoundVolume},
                          Case{L"SOUNDQUALITY", L"*SQUALITY", 1, &ZVSettings::SoundQuality}}) {
        menu->pPages->SetVar(c.var, c.value);
        menu->OnCommand(c.command);
        EXPECT_EQ(game->Settings.*c.field, c.value) << c.command;
    }
    EXPECT_EQ(game->pSound->GetMusicVolume(), 128);
    EXPECT_EQ(game->pSound->GetSoundVolume(), 256);
    EXPECT_EQ(game->pSound->GetQuality(), 1);
}

TEST_F(MenuTest, GammaChangeReloadsWithTheNewCorrection)
{
    Start();
    const int table[5][2] = {{128, 128}, {128, 149}, {140, 170}, {128, 170}, {134, 170}};
    for (int level : {3, 1, 4, 0, 2}) {
        menu->pPages->SetVar(L"GAMMA", level);
        menu->OnCommand(L"*CHGAMMA");
        EXPECT_EQ(game->Settings.Gamma, level);
        EXPECT_EQ(CvColorContrast, table[level][0]);
        EXPECT_EQ(CvColorBrightness, table[level][1]);
        EXPECT_EQ(menu->pCamera->BackColor, CvMakeColor(COLORCORRECT | GFX_RGB565, 0, 0, 0));
        // The redraw took the wait picture away with the page's other sprites.
        for (int i = 0; i < menu->pUiLayer->Sprites.Count(); ++i)
            EXPECT_NE(menu->pUiLayer->Sprites[i]->PosZ, 1000);
    }
    CvColorContrast = CvColorBrightness = 128;
}

TEST_F(MenuTest, ControlsPageShowsTheCapturedKey)
{
    EXPECT_EQ(ZvOtherKeyText(0xBA), "Other :ba");
    EXPECT_EQ(ZvOtherKeyText(27), "Other :1b");
    Start();
    menu->OnCommand(L"*TOCONTROLS");
    ASSERT_EQ(menu->CurrentPageName(), L"CONTROLS");
    // A row is chosen from the start: the first (Up). Escape released on entry binds
    // it, and the page stays (OK leaves it).
    EXPECT_EQ(menu->pPages->GetVar(L"DIR"), 0);
    EXPECT_EQ(PressAndRelease(kEscape, 27), 1);
    EXPECT_EQ(menu->CurrentPageName(), L"CONTROLS");
    EXPECT_EQ(game->Settings.Keys[ZvControls[0].Entry].VirtualKey, 27);
    struct Case {
        int dir, gameKey, vk, d1;
    };
    // Fire gets an unmapped key; Up gets Down's default key; Escape is captured too.
    for (const Case c : {Case{7, -1, 0xBA, -1}, Case{0, 3, 38, 1}, Case{0, 2, 40, 0}, Case{4, kEscape, 27, -1},
                         Case{9, -1, 'R', 9}}) {
        menu->pPages->SetVar(L"DIR", c.dir);
        EXPECT_EQ(PressAndRelease(c.gameKey, c.vk), 1);
        EXPECT_EQ(menu->CurrentPageName(), L"CONTROLS");
        EXPECT_EQ(game->Settings.Keys[ZvControls[c.dir].Entry].VirtualKey, c.vk);
        EXPECT_EQ(game->Settings.Keys[ZvControls[c.dir].AltEntry].VirtualKey, c.vk);
        EXPECT_EQ(menu->pPages->GetVar(L"D1"), c.d1) << c.vk;
        EXPECT_EQ(menu->pOtherKey != nullptr, c.d1 == -1) << c.vk;
    }
    // The captured key now gives the control's game key.
    EXPECT_EQ(CvMapGameKey(0xBA), ZvDefaultKeys[ZvControls[7].Entry].GameKey);
    menu->OnCommand(L"*CONTROL_DEFAULT");
    EXPECT_EQ(game->Settings.Keys[ZvControls[7].Entry].VirtualKey, ZvDefaultKeys[ZvControls[7].Entry].VirtualKey);
    EXPECT_EQ(CvMapGameKey(0xBA), 0xBA) << "an unmapped key maps to itself";
    menu->OnCommand(L"*CTRL_OK");
    EXPECT_EQ(menu->pOtherKey, nullptr);
    EXPECT_EQ(menu->CurrentPageName(), L"MAIN");
}

// The chosen control is a variable of the menu's page set: the page opened again while
// the menu stays shown keeps the control chosen last; the menu shown anew (after a visit
// home) starts again at the first control (Up).
TEST_F(MenuTest, TheChosenControlStaysWhileTheMenuIsShownAndIsUpWhenItIsShownAgain)
{
    Start(1);
    game->nCurrentPilot = 0;
    Tap(layout.controls);
    ASSERT_EQ(menu->CurrentPageName(), L"CONTROLS");
    EXPECT_EQ(menu->pPages->GetVar(L"DIR"), 0);
    Tap(layout.control[3]);
    EXPECT_EQ(menu->pPages->GetVar(L"DIR"), 3);
    Tap(layout.controlOk);
    ASSERT_EQ(menu->CurrentPageName(), L"MAIN");
    Tap(layout.controls);
    ASSERT_EQ(menu->CurrentPageName(), L"CONTROLS");
    EXPECT_EQ(menu->pPages->GetVar(L"DIR"), 3) << "opened again while the menu stays shown";
    Tap(layout.controlOk);
    ASSERT_EQ(game->GoHome(), 1);
    ASSERT_EQ(game->BackToMenu(), 1);
    menu->OnCommand(L"*TOCONTROLS");
    ASSERT_EQ(menu->CurrentPageName(), L"CONTROLS");
    EXPECT_EQ(menu->pPages->GetVar(L"DIR"), 0) << "the menu shown anew";
}

TEST_F(MenuTest, EscapeOnEveryPage)
{
    struct Case {
        const wchar_t* open;  // the command that reaches the page
        bool help;
        std::wstring after;
        int result;
        bool list;  // the pilot list is shown afterwards
    };
    const std::vector<Case> cases = {
        {L"SETTINGS", false, L"MAIN", 0, false},    {L"*CREDITS", false, L"MAIN", 0, false},
        {L"SELECTPILOT", false, L"MAIN", 0, false}, {L"HELP", true, L"MAIN", 0, false},
        {L"*TOCONTROLS", false, L"CONTROLS", 1, false},
        // NEW PILOT goes back to the pilots, as its BACK does.
        {L"*ADDPILOT", false, L"SELECTPILOT", 0, true},
    };
    Start(1);
    for (const Case& c : cases) {
        menu->SetPage(L"MAIN");
        menu->OnCommand(L"MAIN");
        if (std::wstring(c.open) == L"*ADDPILOT") ShowPilots(0);
        menu->SetPage(c.open[0] == L'*' ? L"" : c.open);
        menu->OnCommand(c.open);
        EXPECT_EQ(menu->HelpFlag, c.help ? 1 : 0) << c.open;
        EXPECT_EQ(PressAndRelease(kEscape, 27), c.result) << c.open;
        EXPECT_EQ(menu->CurrentPageName(), c.after) << c.open;
        EXPECT_EQ(menu->pCreditsLayer, nullptr) << c.open;
        EXPECT_EQ(menu->HasPilotList(), c.list) << c.open;
        EXPECT_EQ(menu->HelpFlag, 0) << c.open;
    }
    // MAIN: the game frame quits (none here), the menu stays as it is.
    menu->SetPage(L"MAIN");
    EXPECT_EQ(PressAndRelease(kEscape, 27), 0);
    EXPECT_TRUE(OnMenu());
}

// Help's meaning of Escape ends when Help is left, by Escape or by its BACK: then on
// CONTROLS Escape binds the chosen control (Up) and the page stays, and on NEW PILOT
// Escape goes back to the pilots, as Help says.
TEST_F(MenuTest, EscapeAfterHelpBindsOnControlsAndGoesBackFromNewPilot)
{
    Start(1, true);
    for (const bool byEscape : {true, false}) {
        const std::string how = byEscape ? "Help left by Escape" : "Help left by BACK";
        Tap(layout.help);
        ASSERT_EQ(menu->CurrentPageName(), L"HELP");
        EXPECT_EQ(menu->HelpFlag, 1);
        if (byEscape)
            EXPECT_EQ(PressAndRelease(kEscape, 27), 0);
        else
            Tap(layout.back);
        ASSERT_EQ(menu->CurrentPageName(), L"MAIN") << how;
        EXPECT_EQ(menu->HelpFlag, 0) << how;

        Tap(layout.controls);
        ASSERT_EQ(menu->CurrentPageName(), L"CONTROLS") << how;
        ASSERT_EQ(menu->pPages->GetVar(L"DIR"), 0) << how;
        game->Settings.Keys[ZvControls[0].Entry].VirtualKey = 0;
        EXPECT_EQ(PressAndRelease(kEscape, 27), 1) << how;
        CvPaintScreen();
        EXPECT_EQ(menu->ShownPage, L"CONTROLS") << how;
        EXPECT_EQ(game->Settings.Keys[ZvControls[0].Entry].VirtualKey, 27) << how;
        EXPECT_EQ(game->Settings.Keys[ZvControls[0].AltEntry].VirtualKey, 27) << how;
        Tap(layout.controlDefault);
        Tap(layout.controlOk);
        ASSERT_EQ(menu->CurrentPageName(), L"MAIN") << how;

        Tap(layout.help);
        if (byEscape)
            PressAndRelease(kEscape, 27);
        else
            Tap(layout.back);
        Tap(layout.play);
        Tap(layout.addPilot);
        ASSERT_EQ(menu->CurrentPageName(), L"ADDPILOT") << how;
        EXPECT_EQ(PressAndRelease(kEscape, 27), 0) << how;
        CvPaintScreen();
        EXPECT_EQ(menu->ShownPage, L"SELECTPILOT") << how;
        EXPECT_TRUE(menu->HasPilotList()) << how;
        Tap(layout.back);
        ASSERT_EQ(menu->CurrentPageName(), L"MAIN") << how;
    }
}

// The controls page's KEY line starts at the page's margin, as the line above it does,
// and a key without a name of its own shows its code where the names stand.
TEST_F(MenuTest, TheControlsKeyLineStartsAtThePageMargin)
{
    Start(0, true);
    Tap(layout.controls);
    ASSERT_EQ(menu->CurrentPageName(), L"CONTROLS");
    CvPaintScreen();
    const int rows = dmtools::kUiGlyphStripRows;
    const int margin = LeftEdge(layout.controlsHintY, rows);
    EXPECT_EQ(LeftEdge(layout.controlsKeyY, rows), margin) << "the KEY line";
    EXPECT_EQ(LeftEdge(layout.control[0].y - 6, rows), margin) << "the first radio";
    // The key's name after the label: Up's default key, then a key without a name.
    const int afterLabel = margin + 3 * 8 + 2;
    const int named = LeftEdge(layout.controlsKeyY, rows, afterLabel);
    EXPECT_GT(named, afterLabel);
    EXPECT_EQ(PressAndRelease(-1, 0xBA), 1);
    ASSERT_NE(menu->pOtherKey, nullptr);
    CvPaintScreen();
    EXPECT_EQ(LeftEdge(layout.controlsKeyY, rows), margin) << "the KEY line";
    EXPECT_EQ(LeftEdge(layout.controlsKeyY, rows, afterLabel), named) << "\"Other\" stands where the names do";
}

TEST_F(MenuTest, BackKeyLeavesSettingsCreditsAndPilots)
{
    Start(1);
    for (const wchar_t* open : {L"SETTINGS", L"*CREDITS", L"SELECTPILOT"}) {
        menu->SetPage(open[0] == L'*' ? L"" : open);
        menu->OnCommand(open);
        EXPECT_EQ(PressAndRelease(kBack), 1);
        EXPECT_EQ(menu->CurrentPageName(), L"MAIN") << open;
        EXPECT_EQ(menu->pCreditsLayer, nullptr);
        EXPECT_FALSE(menu->HasPilotList());
        EXPECT_EQ(menu->SceneMode, ZV_MENU_TITLE);
    }
    ShowPilots(0);
    menu->OnCommand(L"*ADDPILOT");
    EXPECT_EQ(PressAndRelease(kBack), 1);
    EXPECT_EQ(menu->CurrentPageName(), L"SELECTPILOT");
    EXPECT_TRUE(menu->HasPilotList());
}

TEST_F(MenuTest, CreditsMoveEverySecondTickAndStop)
{
    Start();
    menu->OnCommand(L"*CREDITS");
    ASSERT_NE(menu->pCredits, nullptr);
    const int start = menu->pCredits->PosY;
    const int stop = 272 - menu->pCredits->SizeY;
    ASSERT_GT(start, stop);
    menu->Tick();
    EXPECT_EQ(menu->pCredits->PosY, start);
    menu->Tick();
    EXPECT_EQ(menu->pCredits->PosY, start - 1);
    for (int i = 0; i < 2 * (start - stop) + 20; ++i) menu->Tick();
    EXPECT_EQ(menu->pCredits->PosY, stop);
}

TEST_F(MenuTest, WidgetsMissingFromThePageSetCountAsHidden)
{
    dmtest::WriteFile("menu/menu.def",
                      "<PAGE NAME=MAIN FONT=9pt_tahoma>\n<TEXT TITLE=\"MAIN\">\n"
                      "<PAGE NAME=SELECTPILOT FONT=9pt_tahoma>\n<TEXT TITLE=\"PILOTS\">\n"
                      "<PAGE NAME=ADDPILOT FONT=9pt_tahoma>\n<TEXT TITLE=\"NEW\">\n");
    Start(2);
    ShowPilots(1);
    menu->OnCommand(L"*ADDPILOT");
    EXPECT_EQ(menu->CurrentPageName(), L"SELECTPILOT");
    menu->OnCommand(L"*DELPILOT");
    EXPECT_EQ(game->Settings.Pilots.size(), 2u);
    menu->OnCommand(L"LEV2");
    menu->UpdateNameField();
    // The add page was not reached: the list is still there, and the first key
    // text only drops it.
    EXPECT_TRUE(menu->HasPilotList());
    menu->OnCommand(L"*BUTTON_A");
    EXPECT_FALSE(menu->HasPilotList());
    EXPECT_EQ(menu->Name, L"");
    menu->OnCommand(L"*BUTTON_A");
    EXPECT_EQ(menu->Name, L"A");
}

TEST_F(MenuTest, ChoosingAPilotSavesAndGoesHome)
{
    Start(2);
    ShowPilots(1);
    menu->OnCommand(L"*PILOTSELECTED");
    EXPECT_EQ(game->pCurrent, game->FindScreen("Home"));
    EXPECT_NE(dmtest::ReadFile("settings.ini").find("\"P1\""), std::string::npos);
}

// The live objects of a run: stock entries and references, title-scene objects.
struct Live {
    int bitmaps, sprites, references;
    bool operator==(const Live&) const = default;
};
Live Count()
{
    Live live{CvBmpStock->Entries.Count(), CvSpriteStock->Entries.Count(), 0};
    for (int i = 0; i < CvBmpStock->Entries.Count(); ++i) live.references += CvBmpStock->Entries[i]->nRefCount;
    for (int i = 0; i < CvSpriteStock->Entries.Count(); ++i) live.references += CvSpriteStock->Entries[i]->nRefCount;
    return live;
}

TEST_F(MenuTest, TwentyRoundsHomeAndBackLeaveNothingBehind)
{
    Start(1);
    game->nCurrentPilot = 0;
    std::vector<Live> rounds;
    for (int round = 0; round < 20; ++round) {
        ASSERT_EQ(game->GoHome(), 1);
        EXPECT_EQ(menu->pWindow, nullptr);
        EXPECT_EQ(menu->pTitleObjects, nullptr);
        ASSERT_EQ(game->BackToMenu(), 1);
        EXPECT_EQ(menu->CurrentPageName(), L"SELECTPILOT");
        EXPECT_TRUE(menu->HasPilotList());
        EXPECT_EQ(menu->pViewLayer->Visible & 1, 0u);
        EXPECT_EQ(menu->pTitleLayer->Visible & 1, 0u);
        EXPECT_EQ(menu->pTitleObjects->Count(), 3);
        EXPECT_EQ(menu->Windows.Count(), 1);
        rounds.push_back(Count());
    }
    for (const Live& live : rounds) EXPECT_TRUE(live == rounds.front());
}

TEST_F(MenuTest, MenuDataRefusesAPageSetWithoutFontOrBackControls)
{
    EXPECT_EQ(dmtools::RefuseMenuDef(dmtools::SampleMenuDef()), "");
    EXPECT_NE(dmtools::RefuseMenuDef("<PAGE NAME=MAIN>\n<EMPTY PAGE=X X=0 Y=0 WIDTH=9 HEIGHT=9>\n").find("font"),
              std::string::npos);
    std::string def = dmtools::SampleMenuDef();
    const std::string back = "Y=236 WIDTH=120";
    const size_t at = def.find(back, def.find("NAME=CREDITS"));
    def.replace(at, back.size(), "Y=252 WIDTH=120");
    EXPECT_NE(dmtools::RefuseMenuDef(def).find("CREDITS"), std::string::npos);
}

// The steering radios must light the mode in force: the page that lit ROLL whichever
// was tapped (ROLL storing 1, TURN through "*ROTO") is refused, and so is each of its
// faults alone.
TEST_F(MenuTest, MenuDataRefusesSteeringRadiosThatLightAnotherMode)
{
    const std::string sample = dmtools::SampleMenuDef();
    const std::string roll = "TITLE=\"ROLL\" VAR=ISMOVE PAGE=*TURNROLL X=40 Y=140 NOHEIGHT=1 VALUE=0";
    const std::string turn = "TITLE=\"TURN\" VAR=ISMOVE PAGE=*TURNROLL X=140 Y=140 NOHEIGHT=1 VALUE=1";
    ASSERT_NE(sample.find(roll), std::string::npos);
    ASSERT_NE(sample.find(turn), std::string::npos);
    struct Case {
        const char* what;
        std::string roll, turn, refused;  // refused: a word of the reason, empty when accepted
    };
    const std::vector<Case> cases = {
        {"the sample", roll, turn, ""},
        {"ROLL storing turn", "TITLE=\"ROLL\" VAR=ISMOVE PAGE=*TURNROLL X=40 Y=140 NOHEIGHT=1 VALUE=1", turn, "ROLL"},
        {"TURN through *ROTO", roll, "TITLE=\"TURN\" VAR=ismove PAGE=*ROTO X=140 Y=140 NOHEIGHT=1 VALUE=0", "*ROTO"},
        {"the old page", "TITLE=\"ROLL\" VAR=ISMOVE PAGE=*TURNROLL X=40 Y=140 NOHEIGHT=1 VALUE=1",
         "TITLE=\"TURN\" VAR=ISMOVE PAGE=*ROTO X=140 Y=140 NOHEIGHT=1 VALUE=0", "ROLL"},
    };
    for (const Case& c : cases) {
        std::string def = sample;
        def.replace(def.find(roll), roll.size(), c.roll);
        def.replace(def.find(turn), turn.size(), c.turn);
        const std::string why = dmtools::RefuseMenuDef(def);
        if (c.refused.empty()) {
            EXPECT_EQ(why, "") << c.what;
        } else {
            EXPECT_NE(why.find(c.refused), std::string::npos) << c.what << ": " << why;
        }
    }
}

}  // namespace

namespace {

// What a release may change on the menu: the page, the pilots and the lit one, the
// screen shown, the settings saved (EXIT saves them; the fixture starts without the
// file) and the key bound to Up (the controls page's first row).
struct MenuState {
    std::wstring page;
    size_t pilots;
    int current;
    std::string screen;
    bool saved;
    int upKey;
    bool operator==(const MenuState&) const = default;
};
void PrintTo(const MenuState& s, std::ostream* os)
{
    *os << "{" << std::string(s.page.begin(), s.page.end()) << ", " << s.pilots << " pilots, lit " << s.current
        << ", screen " << s.screen << (s.saved ? ", saved" : "") << ", Up on " << s.upKey << "}";
}

class MenuPressTest : public MenuTest {
protected:
    MenuState State() const
    {
        return {menu->CurrentPageName(),
                game->Settings.Pilots.size(),
                game->nCurrentPilot,
                game->pCurrent ? game->pCurrent->GetName() : "",
                std::filesystem::exists("settings.ini"),
                game->Settings.Keys[ZvControls[0].Entry].VirtualKey};
    }
    // The game with that many pilots and that one lit (-1: none), on the page the taps
    // from MAIN reach, without a settings file (reaching NEW PILOT saves one).
    void Open(int pilots, int current, const std::vector<dmtools::MenuPoint>& taps)
    {
        Start(pilots);
        game->nCurrentPilot = current;
        for (const dmtools::MenuPoint& p : taps) Tap(p);
        std::filesystem::remove("settings.ini");
    }
    int Key(int type, int gameKey, int vk) { return menu->OnKey(type, gameKey, vk); }
};

// The pointer pressed on one page and let go after a key brought another taps nothing
// there: no pilot deleted, no quit, no page opened. The same press and release on
// that page does tap it, and the key still brings its page.
TEST_F(MenuPressTest, APointerPressLetGoOnAPageAKeyBroughtTapsNothing)
{
    const auto pilots = [](size_t n) { return [n](const MenuState& s) { return s.pilots == n; }; };
    const auto page = [](const wchar_t* name) { return [name](const MenuState& s) { return s.page == name; }; };
    struct Case {
        const char* name;
        int pilots, current;
        std::vector<dmtools::MenuPoint> open;  // the taps from MAIN to the page of the press
        dmtools::MenuPoint at;                 // where the pointer is pressed and let go
        int key, vk;                           // pressed and let go while the pointer is held
        std::wstring after;                    // the page the key brings
        std::function<bool(const MenuState&)> tapped;  // what a tap at that point does there
    };
    // Where NEW PILOT is empty the pilots' DELETE stands; the pilot page is empty where
    // MAIN's EXIT stands; CREDITS stands on the eighth pilot's row; HELP is empty
    // where MAIN's SETTINGS stands.
    const std::vector<Case> cases = {
        {"NEW PILOT, Escape", 2, 0, {layout.play, layout.addPilot}, {270, 220}, kEscape, 27, L"SELECTPILOT", pilots(1)},
        {"NEW PILOT, Back", 2, 0, {layout.play, layout.addPilot}, {270, 220}, kBack, '1', L"SELECTPILOT", pilots(1)},
        {"the pilots, Escape", 1, 0, {layout.play}, {270, 208}, kEscape, 27, L"MAIN",
         [](const MenuState& s) { return s.saved; }},
        {"SETTINGS, Back", 0, -1, {layout.settings}, layout.exit, kBack, '1', L"MAIN",
         [](const MenuState& s) { return s.saved; }},
        {"a pilot's row, Escape", 8, 0, {layout.play}, layout.credits, kEscape, 27, L"MAIN", page(L"CREDITS")},
        {"HELP, Escape", 0, -1, {layout.help}, layout.settings, kEscape, 27, L"MAIN", page(L"SETTINGS")},
    };
    for (const Case& c : cases) {
        Open(c.pilots, c.current, c.open);
        menu->OnStylus(CV_STYLUS_DOWN, c.at.x, c.at.y, -1);
        Key(CV_KEY_DOWN, c.key, c.vk);
        Key(CV_KEY_UP, c.key, c.vk);
        ASSERT_EQ(menu->CurrentPageName(), c.after) << c.name;
        const MenuState before = State();
        ASSERT_FALSE(c.tapped(before)) << c.name;
        menu->OnStylus(CV_STYLUS_UP, c.at.x, c.at.y, -1);
        EXPECT_EQ(State(), before) << c.name << ": the release taps nothing";
        EXPECT_TRUE(OnMenu()) << c.name;
        // The control: pressed and let go on this page, the same point taps it.
        Tap(c.at);
        EXPECT_TRUE(c.tapped(State())) << c.name << ": a tap on one page";
        game->CloseScreens();
    }
}

// A key pressed on one page and let go after the pointer brought another acts nowhere:
// no pilot chosen or moved, no control bound, no page left, no quit. The same key
// pressed and let go on that page acts.
TEST_F(MenuPressTest, AKeyLetGoOnAPageThePointerBroughtActsNowhere)
{
    struct Case {
        const char* name;
        int pilots, current;
        std::vector<dmtools::MenuPoint> open;  // the taps from MAIN to the page of the press
        int key, vk;
        std::vector<dmtools::MenuPoint> taps;  // the pointer's taps while the key is held
        std::wstring after;                    // the page they bring
        // What the key's release does on that page; a quit answers 0 (no game frame here).
        std::function<bool(const MenuState&, int)> released;
    };
    const auto quits = [](const MenuState&, int result) { return result == 0; };
    const std::vector<Case> cases = {
        {"Return on MAIN, PLAY", 1, 0, {}, kReturn, 13, {layout.play}, L"SELECTPILOT",
         [](const MenuState& s, int) { return s.screen == "Home"; }},
        {"Down on MAIN, PLAY", 2, 0, {}, kDown, 40, {layout.play}, L"SELECTPILOT",
         [](const MenuState& s, int) { return s.current == 1; }},
        {"Up on the pilots, BACK and PLAY", 2, 1, {layout.play}, kUp, 38, {layout.back, layout.play}, L"SELECTPILOT",
         [](const MenuState& s, int) { return s.current == 0; }},
        {"a key on MAIN, CONTROLS", 0, -1, {}, -1, 0xBA, {layout.controls}, L"CONTROLS",
         [](const MenuState& s, int) { return s.upKey == 0xBA; }},
        {"Escape on MAIN, SETTINGS", 0, -1, {}, kEscape, 27, {layout.settings}, L"SETTINGS",
         [](const MenuState& s, int) { return s.page == L"MAIN"; }},
        {"Escape on SETTINGS, BACK", 0, -1, {layout.settings}, kEscape, 27, {layout.back}, L"MAIN", quits},
        {"Escape on CONTROLS, OK", 0, -1, {layout.controls}, kEscape, 27, {layout.controlOk}, L"MAIN", quits},
        {"Back on NEW PILOT, BACK", 1, 0, {layout.play, layout.addPilot}, kBack, '1', {layout.backToList},
         L"SELECTPILOT", [](const MenuState& s, int) { return s.page == L"MAIN"; }},
    };
    for (const Case& c : cases) {
        Open(c.pilots, c.current, c.open);
        Key(CV_KEY_DOWN, c.key, c.vk);
        for (const dmtools::MenuPoint& p : c.taps) Tap(p);
        ASSERT_EQ(menu->CurrentPageName(), c.after) << c.name;
        const MenuState before = State();
        EXPECT_EQ(Key(CV_KEY_UP, c.key, c.vk), 1) << c.name;
        EXPECT_EQ(State(), before) << c.name << ": the release acts nowhere";
        // The control: pressed and let go on this page, the key acts.
        Key(CV_KEY_DOWN, c.key, c.vk);
        const int result = Key(CV_KEY_UP, c.key, c.vk);
        EXPECT_TRUE(c.released(State(), result)) << c.name << ": the key on one page";
        game->CloseScreens();
    }
}

}  // namespace
