// A press held while a screen is left and shown again acts nowhere when it is let go
// there: the pointer held on the pilot list's DELETE over a visit home deletes no
// pilot, held on the home screen's list arrows over a visit to the pilots or the dock
// moves no lit row, held on the dock's LAUNCH over a visit home launches nothing, and
// a key held over a visit home moves no lit pilot. The first game hands the pointer's
// release to the screen that got its press, which by then shows itself anew. Each
// beside its control: the same tap (or key) made on the new showing acts. The game
// runs on the sample set as the engine runs it, its input given through the window
// procedure.
#include "game1/zvdock.h"
#include "game1/zvgame.h"
#include "game1/zvhome.h"
#include "game1/zvpilot.h"
#include "tests/game1/game1run.h"
#include "tools/sampledata/dock.h"
#include "tools/sampledata/home.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class RoundTripTest : public g1test::Game1RunTest {
protected:
    ZVMenu* menu = nullptr;
    const dmtools::HomeLayout home{};
    const dmtools::DockLayout dock{};

    // The game on a fresh folder with pilots AB and AC made on NEW PILOT, AC lit, on
    // the pilot list.
    void StartWithTwoPilots()
    {
        std::filesystem::remove("settings.ini");
        menu = StartGame();
        ASSERT_NE(menu, nullptr);
        Tap(layout.play);
        for (const char* name : {"AB", "AC"}) {
            Tap(layout.addPilot);
            ASSERT_EQ(menu->CurrentPageName(), L"ADDPILOT");
            for (const char* c = name; *c; ++c) Tap(dmtools::MenuKeyPoint(*c));
            Tap(layout.ok);
        }
        ASSERT_EQ(menu->CurrentPageName(), L"SELECTPILOT");
        ASSERT_EQ(Names(Game().Settings), (std::vector<std::wstring>{L"AB", L"AC"}));
        ASSERT_EQ(Game().nCurrentPilot, 1) << "AC lit";
    }
    CVZVGame& Game() const { return *menu->pZvGame; }
    static std::vector<std::wstring> Names(const ZVSettings& settings)
    {
        std::vector<std::wstring> names;
        for (const auto& pilot : settings.Pilots) names.push_back(pilot->Name);
        return names;
    }
    static std::string Shown() { return CvCurrentScreen ? CvCurrentScreen->GetName() : ""; }
    ZVHome* Home() const { return dynamic_cast<ZVHome*>(Game().FindScreen("Home")); }
    // The game's frame buffer as the paint pass leaves it now.
    static std::vector<uint16_t> Painted()
    {
        CvPaintScreen();
        const CVDISPLAY* display = CvCurrentScreen->pDisplay;
        std::vector<uint16_t> frame;
        for (int y = 0; y < display->Height; ++y)
            for (int x = 0; x < display->Width; ++x) frame.push_back(display->pFrame[y * (display->nStride / 2) + x]);
        return frame;
    }
    // Ticks the dock until its carousel stands and it takes input.
    void DockIdle()
    {
        const auto* shipSelect = dynamic_cast<const ZVShipSelect*>(CvCurrentScreen);
        ASSERT_NE(shipSelect, nullptr);
        for (int i = 0; i < 300 && shipSelect->State != ZVShipSelect::kIdle; ++i) CvCurrentScreen->Tick();
        ASSERT_EQ(shipSelect->State, ZVShipSelect::kIdle);
    }
};

// Pressed on DELETE, Return (home), Escape (the pilot list again), let go: both pilots
// stay, on the list as it was painted and in the settings.ini the window's close
// leaves. The control: DELETE tapped on the list shown again deletes AC.
TEST_F(RoundTripTest, APointerHeldOnDeleteOverAVisitHomeDeletesNoPilot)
{
    for (const bool roundTrip : {true, false}) {
        const char* what = roundTrip ? "held over the visit home" : "a tap on the list shown again";
        StartWithTwoPilots();
        const dmtools::MenuPoint del = layout.deletePilot;
        if (roundTrip) {
            PointerDown(del.x, del.y);
            Press(VK_RETURN);
            ASSERT_EQ(Shown(), "Home");
            Press(VK_ESCAPE);
        } else {
            Press(VK_RETURN);
            Press(VK_ESCAPE);
            PointerDown(del.x, del.y);
        }
        ASSERT_EQ(Shown(), "Menu") << what;
        ASSERT_EQ(menu->CurrentPageName(), L"SELECTPILOT") << what;
        ASSERT_EQ(Game().nCurrentPilot, 1) << what;
        const std::vector<uint16_t> before = Painted();
        PointerUp(del.x, del.y);
        const std::vector<std::wstring> kept =
            roundTrip ? std::vector<std::wstring>{L"AB", L"AC"} : std::vector<std::wstring>{L"AB"};
        EXPECT_EQ(Names(Game().Settings), kept) << what;
        EXPECT_EQ(Painted() == before, roundTrip) << what << ": the pilot list painted as it was";
        EXPECT_EQ(Send(WM_CLOSE), 1);
        EXPECT_EQ(Names(NextStart()), kept) << what << ": settings.ini";
        window.reset();
    }
}

// The home screen's list arrows held over a visit elsewhere: the lit mail or mission
// stays (and with it what Return starts); tapped on the home screen shown again, the
// arrow moves the lit row.
TEST_F(RoundTripTest, AListArrowHeldOverAVisitElsewhereMovesNoLitRowAtHome)
{
    struct Case {
        const char* what;
        int progress;               // the pilot's campaign progress
        int tabKey;                 // '2' missions, 0 the mails (the tab home opens on)
        dmtools::HomeRect arrow;    // where the pointer is held
        std::vector<int> away;      // the keys that leave home and come back
    };
    const std::vector<Case> cases = {
        {"the mails' up arrow, Escape and Return", 3, 0, home.menuUp, {VK_ESCAPE, VK_RETURN}},
        {"the missions' up arrow, Return and Escape", 3, '2', home.menuUp, {VK_RETURN, VK_ESCAPE}},
    };
    for (const Case& c : cases) {
        StartWithTwoPilots();
        Game().Settings.Pilots[1]->Progress = c.progress;
        Press(VK_RETURN);
        ASSERT_EQ(Shown(), "Home") << c.what;
        if (c.tabKey) Press(c.tabKey);
        const int tab = Home()->Tab;
        const int x = dmtools::HomeTapX(c.arrow), y = dmtools::HomeTapY(c.arrow);
        PointerDown(x, y);
        for (int vk : c.away) {
            if (Shown() == "ShipSelect") DockIdle();
            Press(vk);
        }
        ASSERT_EQ(Shown(), "Home") << c.what;
        if (c.tabKey) Press(c.tabKey);  // home shown again opens on the mails tab
        ASSERT_EQ(Home()->Tab, tab) << c.what;
        const int mission = Home()->MissionCursor, mail = Home()->MailCursor;
        const std::vector<uint16_t> before = Painted();
        PointerUp(x, y);
        EXPECT_EQ(Home()->MissionCursor, mission) << c.what << ": the release moves no lit mission";
        EXPECT_EQ(Home()->MailCursor, mail) << c.what << ": nor the lit mail";
        for (int i = 0; i < 20; ++i) Home()->Tick();  // the rows would glide to a new place
        EXPECT_EQ(Painted(), before) << c.what << ": home as it was shown";
        if (c.tabKey == '2') {
            // Return starts the mission the player chose.
            Press(VK_RETURN);
            EXPECT_EQ(Shown(), "ShipSelect") << c.what;
            EXPECT_EQ(Game().nMissionIndex, mission) << c.what;
            DockIdle();
            Press(VK_ESCAPE);
            ASSERT_EQ(Shown(), "Home") << c.what;
            Press(c.tabKey);
        }
        // The control: the arrow tapped on the home screen shown again moves the lit row.
        Tap(x, y);
        EXPECT_TRUE(Home()->MissionCursor != mission || Home()->MailCursor != mail) << c.what << ": a tap";
        GameDestroy();
        window.reset();
    }
}

// Pressed on the dock's LAUNCH, Escape (home), 2 and Return (the dock again), let go:
// no flight. LAUNCH tapped there launches.
TEST_F(RoundTripTest, APointerHeldOnLaunchOverAVisitHomeLaunchesNothing)
{
    StartWithTwoPilots();
    Press(VK_RETURN);
    Press('2');
    Press(VK_RETURN);
    ASSERT_EQ(Shown(), "ShipSelect");
    DockIdle();
    const int x = dmtools::DockTapX(dock.launch), y = dmtools::DockTapY(dock.launch);
    PointerDown(x, y);
    Press(VK_ESCAPE);
    ASSERT_EQ(Shown(), "Home");
    Press('2');
    Press(VK_RETURN);
    ASSERT_EQ(Shown(), "ShipSelect");
    DockIdle();
    PointerUp(x, y);
    EXPECT_EQ(Shown(), "ShipSelect") << "the release launches nothing";
    // The control: LAUNCH tapped on the dock shown again.
    Tap(x, y);
    EXPECT_EQ(Shown(), "Battle");
}

// Down held on the pilot list while the pointer flies the lit pilot home and taps
// home's BACK: let go on the list shown again, the lit pilot stays. Pressed and let
// go there, Down lights the next pilot.
TEST_F(RoundTripTest, AKeyHeldOverAVisitHomeMovesNoLitPilot)
{
    StartWithTwoPilots();
    Press(VK_UP);
    ASSERT_EQ(Game().nCurrentPilot, 0);
    Send(WM_KEYDOWN, VK_DOWN);
    Tap(layout.fly);
    ASSERT_EQ(Shown(), "Home");
    Tap(dmtools::HomeTapX(home.back), dmtools::HomeTapY(home.back));
    ASSERT_EQ(Shown(), "Menu");
    ASSERT_EQ(menu->CurrentPageName(), L"SELECTPILOT");
    Send(WM_KEYUP, VK_DOWN);
    EXPECT_EQ(Game().nCurrentPilot, 0) << "the release lights no other pilot";
    Press(VK_DOWN);
    EXPECT_EQ(Game().nCurrentPilot, 1);
}

}  // namespace
