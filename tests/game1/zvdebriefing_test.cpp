// The debriefing: the booking of each status into the pilot, the background picture
// by status (and no picture for a name the pack lacks), the final screen with its
// fireworks, the scrolling end text with REPLAY and the pause box, the ways home (a key
// or the pointer pressed before the screen was shown goes nowhere), and what leaving
// deletes.
#include "base/core/cvglobals.h"
#include "base/libc/cvrandom.h"
#include "base/sprites/bitmap/cvbitmap.h"
#include "base/sprites/cvsprite.h"
#include "base/sprites/cvspritebase.h"
#include "g3d/cvlayer_3d.h"
#include "g3d/cvlayer_qbitmap.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3dtables.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/ui/uimenu.h"
#include "modules/ui/uiobj.h"
#include "objects/zvfireworks.h"
#include "objects/zvscene.h"
#include "platform/platform.h"
#include "tests/game1/debriefingtest.h"
#include "tools/sampledata/debriefing.h"
#include "tools/sampledata/gameframe.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

using g1test::DebriefingTest;

// Snapshot of every field a debriefing books into the pilot. A whole case can then be checked with
// one defaulted equality instead of ten separate expectations.
struct Counters {
    // The order matches Read and the columns of the case table below: flown, successful, wasted,
    // failed, progress, wins, losses, failures, difficulty, rank.
    int flown, successful, wasted, failed, progress, wins, losses, failures, difficulty, rank;
    bool operator==(const Counters&) const = default;
};

Counters Read(const ZVPilot& p)
{
    return {p.Flown,        p.Successful,       p.Wasted,         p.Failed,     p.Progress,
            p.ProgressWins, p.ProgressLosses, p.ProgressFailures, p.Difficulty, p.Rank};
}

// Lets gtest print a mismatched snapshot field by field instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const Counters& c)
{
    return out << "flown " << c.flown << " successful " << c.successful << " wasted " << c.wasted << " failed "
               << c.failed << " progress " << c.progress << " wins " << c.wins << " losses " << c.losses
               << " failures " << c.failures << " difficulty " << c.difficulty << " rank " << c.rank;
}

// In each case the pilot starts at progress 3. Index 3 is therefore the progress mission and index
// 1 an older one. For example, a progress win moves progress 3 to 4, wins 1 to 2 and rank 2 to 4,
// and brings a raised difficulty back to 1.
TEST_F(DebriefingTest, BooksEachStatusOnce)
{
    struct Case {
        int status;
        bool progressMission;
        bool raised;  // the difficulty was raised above the pilot's minimum before the flight
        // Values the pilot must hold right after Debrief, and still hold after leaving.
        Counters expected;
    };
    // The pilot starts at progress 3 with one progress win (rank 2), minimum difficulty 1.
    const Case cases[] = {
        {0, true, false, {1, 1, 0, 0, 4, 2, 0, 0, 1, 4}},
        {0, true, true, {1, 1, 0, 0, 4, 2, 0, 0, 1, 4}},  // the win falls back to the minimum
        {0, false, false, {1, 1, 0, 0, 3, 1, 0, 0, 1, 2}},
        {0, false, true, {1, 1, 0, 0, 3, 1, 0, 0, 3, 2}},  // an old mission changes only flown, successful
        {1, true, false, {1, 0, 1, 0, 3, 1, 1, 0, 1, 1}},  // (131072 - 52428) >> 16
        {1, false, true, {1, 0, 1, 0, 3, 1, 0, 0, 3, 2}},
        {2, true, true, {1, 0, 0, 1, 3, 1, 0, 1, 3, 1}},   // (131072 - 32768) >> 16
        {2, false, false, {1, 0, 0, 1, 3, 1, 0, 0, 1, 2}},
        {5, true, true, {1, 0, 0, 0, 3, 1, 0, 0, 3, 2}},   // another status counts only as flown
        {5, false, false, {1, 0, 0, 0, 3, 1, 0, 0, 1, 2}},
    };
    // The pilot is rebuilt from scratch for every case, so no booking carries over into the next
    // one.
    for (const Case& c : cases) {
        *pilot = ZVPilot{};
        pilot->Faction = L"PIR";
        pilot->Progress = 3;
        pilot->ProgressWins = 1;
        pilot->Rank = 2;
        pilot->MinDifficulty = 1;
        // Difficulty 3 stands above the minimum of 1. Only a progress win brings it back down;
        // every other outcome keeps the 3.
        pilot->Difficulty = c.raised ? 3 : 1;
        Debrief(c.progressMission ? 3 : 1, c.status);
        EXPECT_EQ(Read(*pilot), c.expected) << "status " << c.status << (c.progressMission ? ", progress mission" : "")
                                            << (c.raised ? ", raised" : "");
        // Progress 3 is far from the campaign's last mission, so no case reaches the final screen.
        EXPECT_EQ(debriefing->Final, 0);
        // A key pressed and released on the screen leaves it. The second check proves the booking
        // happened once, in Debrief, and not again on the way home.
        PressAndRelease(6, 13);
        EXPECT_TRUE(AtHome());
        EXPECT_EQ(Read(*pilot), c.expected) << "leaving books nothing more";
    }
}

TEST_F(DebriefingTest, RankNeverFallsBelowZeroAndMissionsOutsideTheOrderNeverCount)
{
    // Three progress failures in a row, with a return home between them. Each return leaves the
    // screen so that the next Debrief books afresh.
    for (int i = 0; i < 3; ++i) {
        Debrief(0, 2);
        game->ReturnHome();
    }
    EXPECT_EQ(pilot->ProgressFailures, 3);
    // However far the losses would take it, the rank stops at 0.
    EXPECT_EQ(pilot->Rank, 0);
    // Index -1 lies outside the mission order: the win counts toward flown and successful, but not
    // toward progress or progress wins.
    Debrief(-1, 0);
    EXPECT_EQ(pilot->Progress, 0);
    EXPECT_EQ(pilot->ProgressWins, 0);
    EXPECT_EQ(pilot->Successful, 1);
    // Three failures plus this win.
    EXPECT_EQ(pilot->Flown, 4);
}

TEST_F(DebriefingTest, SettingsHoldTheBookingOnceHome)
{
    Debrief(0, 0);
    // Leaving with key 32 is what writes the settings file. It is read back whole straight after,
    // and the mission state must already be cleared.
    PressAndRelease(-1, 32);
    std::ifstream in("settings.ini");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\"Tess\""), std::string::npos);
    EXPECT_EQ(game->pMissionState, nullptr);
}

// The colour of the status panel a sprite shows (its inside, at (20, 20)).
uint16_t PanelColour(const CVSPRITE* sprite)
{
    // Pixels are stored row by row, so (20, 20) is at index 20 * Width + 20, for example 4820 when
    // the width is 240. Each pixel is one 16-bit value, compared against Rgb565 of the expected
    // colour.
    const CVBITMAP* bitmap = sprite->pBase->pBmp;
    return bitmap->pPixels[20 * bitmap->Width + 20];
}

// The background layer's sprite at z 1000 (the status panel), or null.
const CVSPRITE* Panel(const ZVDebriefing& d)
{
    // Linear scan that returns the first sprite at z 1000. The monitor sprite in the same layer
    // sits at another depth.
    for (int i = 0; i < d.pBackgroundLayer->Sprites.Count(); ++i)
        if (d.pBackgroundLayer->Sprites[i]->PosZ == 1000) return d.pBackgroundLayer->Sprites[i];
    return nullptr;
}

TEST_F(DebriefingTest, BackgroundPictureByStatus)
{
    struct Case {
        int status;
        int index;  // -1: no picture
    };
    // Status 1 shows picture 3 and status 2 shows picture 4. Statuses 5 and 7 show nothing. A win
    // (status 0) picks one of pictures 0 to 2 at random.
    const Case cases[] = {{1, 3}, {2, 4}, {5, -1}, {7, -1}, {0, 0}};
    for (const Case& c : cases) {
        // A win chooses from the engine's generator seeded with the tick count.
        CvSrand(GetTickCount());
        const int index = c.status == 0 ? CvRand() % 3 : c.index;
        Debrief(1, c.status);
        const CVSPRITE* panel = Panel(*debriefing);
        if (index < 0) {
            EXPECT_EQ(panel, nullptr) << "status " << c.status;
            // With no status panel, only the monitor sprite is left in the background layer.
            EXPECT_EQ(debriefing->pBackgroundLayer->Sprites.Count(), 1) << "the monitor alone";
        } else {
            ASSERT_NE(panel, nullptr) << "status " << c.status;
            EXPECT_EQ(PanelColour(panel), dmtools::Rgb565(dmtools::kDebPanelColour[index])) << "status " << c.status;
            EXPECT_EQ(panel->PosX, 0);
            EXPECT_EQ(panel->PosY, 0);
        }
        // The cover layer holds two sprites whatever the status.
        EXPECT_EQ(debriefing->pCoverLayer->Sprites.Count(), 2);
        game->ReturnHome();
    }
    // No message box may be raised by any of the cases.
    EXPECT_TRUE(capture.Boxes().empty()) << BoxTexts();
}

TEST_F(DebriefingTest, WinsSpreadOverTheThreeSuccessPictures)
{
    bool seen[3] = {};
    // 63 seeds are plenty to see each of the three results of rand % 3 at least once.
    for (unsigned seed = 1; seed < 64; ++seed) {
        CvSrand(seed);
        const int index = ZVDebriefing::BackgroundIndex(0);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 3);
        seen[index] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    EXPECT_EQ(ZVDebriefing::BackgroundIndex(1), 3);
    EXPECT_EQ(ZVDebriefing::BackgroundIndex(2), 4);
    // Status 5 still maps to index 7, but the pack has no picture there, so nothing is shown (see
    // the previous test).
    EXPECT_EQ(ZVDebriefing::BackgroundIndex(5), 7);
}

// The pack's resource file without the debriefing's picture keys.
void DropPictureKeys()
{
    // The file is rewritten in place: read fully, closed, then overwritten.
    const char* const name = "packs/pir/resources.ini";
    std::ifstream in(name);
    std::string line, kept;
    while (std::getline(in, line)) {
        bool picture = false;
        for (const auto& [key, values] : dmtools::DebriefingGfxKeys())
            picture = picture || line.rfind(key + " ", 0) == 0 || line.rfind(key + "=", 0) == 0;
        if (!picture) kept += line + "\n";
    }
    in.close();
    // The temporary ofstream truncates the file and writes back only the kept lines.
    std::ofstream(name) << kept;
}

TEST_F(DebriefingTest, PicturesThePackLacksAreNotShown)
{
    DropPictureKeys();
    // Going home again makes the game read the trimmed resource file.
    ASSERT_EQ(game->GoHome(), 1);
    for (int status : {0, 1, 2}) {
        Debrief(1, status);
        // Neither layer gets a sprite, but the end text is still made.
        EXPECT_EQ(debriefing->pBackgroundLayer->Sprites.Count(), 0) << "status " << status;
        EXPECT_EQ(debriefing->pCoverLayer->Sprites.Count(), 0);
        EXPECT_NE(debriefing->pTextSprite, nullptr);
        game->ReturnHome();
    }
    // The final screen needs index 15 won with progress 15, so progress is set first.
    pilot->Progress = 15;
    Debrief(15, 0);
    EXPECT_EQ(debriefing->Final, 1);
    EXPECT_EQ(debriefing->pFinalPicture, nullptr);
    EXPECT_EQ(debriefing->pBackgroundLayer->Sprites.Count(), 0);
    // Forty ticks and a paint with no final picture must still run without raising a box.
    for (int i = 0; i < 40; ++i) debriefing->Tick();
    CvPaintScreen();
    EXPECT_TRUE(capture.Boxes().empty()) << BoxTexts();
}

TEST_F(DebriefingTest, FinalScreenAfterTheSixteenthMissionAndOnLaterWinsOfIt)
{
    struct Case {
        int progress, index, status;
        bool final;
        int progressAfter;
    };
    // Only a win at index 15, with progress 15 or 16, reaches the final screen. Progress rises by
    // one on a progress win and stops at 16.
    const Case cases[] = {
        {15, 15, 0, true, 16},   // the last campaign mission won as the progress mission
        {16, 15, 0, true, 16},   // won again later: the progress stays 16
        {16, 15, 1, false, 16},  // lost
        {15, 15, 2, false, 15},
        {16, 14, 0, false, 16},  // another old mission
        {14, 14, 0, false, 15},
    };
    for (const Case& c : cases) {
        pilot->Progress = c.progress;
        Debrief(c.index, c.status);
        EXPECT_EQ(debriefing->Final, c.final ? 1 : 0) << "progress " << c.progress << " index " << c.index;
        EXPECT_EQ(pilot->Progress, c.progressAfter);
        ASSERT_EQ(debriefing->pFinalScene != nullptr, c.final);
        ASSERT_EQ(debriefing->pFinalPicture != nullptr, c.final);
        if (c.final) {
            EXPECT_EQ(Panel(*debriefing), nullptr) << "no status panel on the final screen";
            ASSERT_NE(debriefing->pFinalCamera, nullptr);
            EXPECT_EQ(debriefing->pFinalScene->pCamera, debriefing->pFinalCamera);
            EXPECT_EQ(debriefing->pFinalScene->pOwner, debriefing->pFinalView);
            EXPECT_EQ(debriefing->pFinalScene->CollisionsOn, 0);
            // The final view is 180 by 240 and its background is 240 wide. The camera is flagged
            // as changed so that the first frame uses it.
            EXPECT_EQ(debriefing->pFinalView->SizeX, 180u);
            EXPECT_EQ(debriefing->pFinalView->SizeY, 240u);
            EXPECT_EQ(debriefing->pFinalBackground->SizeX, 240u);
            EXPECT_EQ(debriefing->pFinalCamera->Changed, 1);
            EXPECT_EQ(debriefing->pFinalPicture->Runs.empty(), false);
        }
        game->ReturnHome();
    }
}

TEST_F(DebriefingTest, FireworksLaunchOneTickInTwentyFive)
{
    pilot->Progress = 15;
    Debrief(15, 0);
    ASSERT_EQ(debriefing->Final, 1);
    // Seeds whose first number launches and one whose first number does not.
    unsigned launching = 0, quiet = 0;
    // Seeds start at 1, so 0 can mean "not found yet". The loop ends once one seed of each kind is
    // known.
    for (unsigned seed = 1; !launching || !quiet; ++seed) {
        CvSrand(seed);
        // A launch happens when the first draw is a multiple of 25, one chance in 25.
        if (CvRand() % 25 == 0) {
            if (!launching) launching = seed;
        } else if (!quiet) {
            quiet = seed;
        }
    }
    // A quiet seed's first draw is not a multiple of 25, so no shell is made.
    CvSrand(quiet);
    EXPECT_EQ(debriefing->LaunchFirework(), nullptr);

    CvSrand(launching);
    // The launch check's draw is skipped, then the following draws are replayed in
    // LaunchFirework's order. Style comes out as 1 to 5 and TTL as 25 to 39. Heading is (0..2047)
    // / 8 - 128, giving -128 to 127, and roll is (0..2047) / 4, giving 0 to 511.
    CvRand();
    const int style = CvRand() % 5 + 1;
    const int ttl = 25 + CvRand() % 15;
    const int heading = (CvRand() % 2048) / 8 - 128;
    const int roll = (CvRand() % 2048) / 4;
    const int along = CvRand();
    // Reseeding with the same seed makes LaunchFirework draw exactly the sequence traced above.
    CvSrand(launching);
    ZVFireworks* shell = debriefing->LaunchFirework();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->Stage, ZVFIREWORK_SHELL);
    EXPECT_EQ(shell->Style, style);
    EXPECT_EQ(shell->Speed, 0x4000);
    EXPECT_EQ(shell->TTL, ttl);
    EXPECT_GE(shell->TTL, 25);
    EXPECT_LE(shell->TTL, 39);
    // Angles are 16.16 fixed point, so each whole value is shifted left by 16.
    EXPECT_EQ(shell->AngleX, -1024 << 16);
    EXPECT_EQ(shell->AngleY, heading << 16);
    EXPECT_EQ(shell->AngleZ, roll << 16);
    // Removing the along offset leaves the launch point, which lies on a circle of radius 21 in
    // 16.16 units. The hypot check below confirms this to within 0.01.
    const int64_t x0 = shell->Pos.x - int64_t{along} * 8;
    EXPECT_EQ(x0, int64_t{G3DSinTable[2303] >> 14} * 21);
    // 0x28000 / 65536 = 2.5.
    EXPECT_EQ(shell->Pos.y, 0x28000);
    EXPECT_EQ(shell->Pos.z, int64_t{G3DSinTable[1279] >> 14} * 21);
    EXPECT_NEAR(std::hypot(double(x0), double(shell->Pos.z)) / 65536.0, 21.0, 0.01);
    // The new shell becomes the head of the scene's object list.
    EXPECT_EQ(debriefing->pFinalScene->pObjects, shell);

    // Ticks launch and burst them; the frame shows the view.
    CvSrand(1);
    // 300 ticks at about one launch in 25 leave shells or bursts alive in the scene.
    for (int i = 0; i < 300; ++i) debriefing->Tick();
    int objects = 0;
    // Counts the objects by walking the scene's singly linked pNext list.
    for (G3DObject* o = debriefing->pFinalScene->pObjects; o; o = o->pNext) ++objects;
    EXPECT_GT(objects, 0);
    CvPaintScreen();
    EXPECT_TRUE(capture.Boxes().empty()) << BoxTexts();
}

// Taps the named widget of the page set at its middle (down, then up).
void Tap(ZVDebriefing& d, const wchar_t* name)
{
    UIOBJECT* widget = d.pMenu->FindObject(name);
    ASSERT_NE(widget, nullptr);
    // Centre of the widget, for example PlacedX 100 with SizeX 41 gives x 120.
    const int x = widget->PlacedX + widget->SizeX / 2, y = widget->PlacedY + widget->SizeY / 2;
    // Both the press and the release land on the widget. Device -1 is passed through unchanged to
    // OnStylus.
    d.OnStylus(CV_STYLUS_DOWN, x, y, -1);
    d.OnStylus(CV_STYLUS_UP, x, y, -1);
}

TEST_F(DebriefingTest, EndTextScrollsAndReplaysAndPauses)
{
    Debrief(1, 0, "THE CONVOY REACHED THE RELAY. WELL FLOWN. THE DOCK MASTER SENDS HIS THANKS.");
    CVSPRITE* text = debriefing->pTextSprite;
    ASSERT_NE(text, nullptr);
    // The text starts half its height above the bottom of the layer, for example 200 - 60 / 2 =
    // 170.
    const int start = static_cast<int>(debriefing->pTextLayer->SizeY) - static_cast<int>(text->SizeY) / 2;
    EXPECT_EQ(text->PosX, 20);
    EXPECT_EQ(text->PosY, start);
    EXPECT_EQ(text->PosZ, 10);
    EXPECT_NE(text->Flags & 0x1000, 0u) << "drawn lightening";
    EXPECT_EQ(debriefing->pTextLayer->PosX, dmtools::kDebTextX);
    EXPECT_EQ(debriefing->pTextLayer->SizeX, static_cast<uint32_t>(dmtools::kDebTextWidth));
    // One tick every 33 ms.
    EXPECT_EQ(debriefing->Interval, 33);

    // The text moves one pixel every third tick, so 3 ticks give 1 pixel and 33 ticks give 11.
    for (int i = 0; i < 3; ++i) debriefing->Tick();
    EXPECT_EQ(text->PosY, start - 1) << "one pixel every third tick";
    for (int i = 0; i < 30; ++i) debriefing->Tick();
    EXPECT_EQ(text->PosY, start - 11);

    Tap(*debriefing, L"replay");
    ASSERT_EQ(game->pCurrent, debriefing) << "REPLAY is no page of the set and stays";
    // REPLAY puts the text back at its starting height without leaving the screen.
    EXPECT_EQ(text->PosY, start) << "REPLAY starts the scroll again";
    EXPECT_EQ(text->PosX, 20);

    Tap(*debriefing, L"pause");
    // The pause button sets the menu variable PSD as well as the screen's own Paused flag.
    EXPECT_EQ(debriefing->pMenu->GetVar(L"PSD"), 1);
    EXPECT_EQ(debriefing->Paused, 1);
    for (int i = 0; i < 30; ++i) debriefing->Tick();
    EXPECT_EQ(text->PosY, start) << "paused";
    Tap(*debriefing, L"pause");
    EXPECT_EQ(debriefing->Paused, 0);
    for (int i = 0; i < 30; ++i) debriefing->Tick();
    // After resuming, 30 ticks give 10 pixels.
    EXPECT_EQ(text->PosY, start - 10);

    // A pause does not outlast the page set it was set on.
    Tap(*debriefing, L"pause");
    // The screen is left while paused. The next Debrief must start unpaused and scroll again.
    game->ReturnHome();
    Debrief(1, 0);
    EXPECT_EQ(debriefing->Paused, 0);
    const int y = debriefing->pTextSprite->PosY;
    for (int i = 0; i < 3; ++i) debriefing->Tick();
    EXPECT_EQ(debriefing->pTextSprite->PosY, y - 1);
}

TEST_F(DebriefingTest, NextOrAnyKeyReleaseGoesHome)
{
    Debrief(1, 0);
    // A key press alone returns 0 and keeps the screen.
    EXPECT_EQ(debriefing->OnKey(CV_KEY_DOWN, 6, 13), 0);
    EXPECT_EQ(game->pCurrent, debriefing) << "a key press does nothing";
    // A pointer move is reported as handled (1) but does not leave.
    EXPECT_EQ(debriefing->OnStylus(CV_STYLUS_MOVE, 5, 5, -1), 1);
    ASSERT_EQ(game->pCurrent, debriefing);
    Tap(*debriefing, L"next");
    EXPECT_TRUE(AtHome());
    // Leaving drops the window, the menu, all windows and the end text.
    EXPECT_EQ(debriefing->pWindow, nullptr);
    EXPECT_EQ(debriefing->pMenu, nullptr);
    EXPECT_EQ(debriefing->Windows.Count(), 0);
    EXPECT_TRUE(debriefing->Text.empty());

    Debrief(1, 1);
    // The release returns 1 and takes the game home.
    EXPECT_EQ(PressAndRelease(-1, 'A'), 1);
    EXPECT_TRUE(AtHome());
}

TEST_F(DebriefingTest, OnlyAKeyPressedOnTheScreenLeavesIt)
{
    // An arrow and the fire key held as the mission ended are let go on the
    // debriefing: it stays. A key both pressed and released there leaves it.
    Debrief(1, 0);
    // Releases whose presses came before the screen was shown return 0 and are ignored.
    EXPECT_EQ(debriefing->OnKey(CV_KEY_UP, 2, 38), 0);
    EXPECT_EQ(debriefing->OnKey(CV_KEY_UP, 8, 49), 0);
    EXPECT_EQ(game->pCurrent, debriefing) << "a release whose press came in the battle";
    EXPECT_EQ(debriefing->OnKey(CV_KEY_DOWN, 2, 38), 0);
    // The release of a key other than the one pressed here does not count.
    EXPECT_EQ(debriefing->OnKey(CV_KEY_UP, 3, 40), 0);
    EXPECT_EQ(game->pCurrent, debriefing) << "another key's release";
    // The release matching this screen's press returns 1 and leaves.
    EXPECT_EQ(debriefing->OnKey(CV_KEY_UP, 2, 38), 1);
    EXPECT_TRUE(AtHome());

    // A key pressed on the last debriefing and let go on the next one does not count there.
    Debrief(1, 0);
    // The press is recorded on one debriefing. The next one starts with no remembered press, so
    // the release returns 0.
    debriefing->OnKey(CV_KEY_DOWN, -1, 'A');
    game->ReturnHome();
    Debrief(2, 0);
    EXPECT_EQ(debriefing->OnKey(CV_KEY_UP, -1, 'A'), 0);
    EXPECT_EQ(game->pCurrent, debriefing);
}

// The pointer pressed at NEXT on the last debriefing and let go on the next one taps
// nothing there; pressed and let go there, NEXT goes home.
TEST_F(DebriefingTest, OnlyAPointerPressedSinceTheScreenWasShownTapsIt)
{
    Debrief(1, 0);
    const UIOBJECT* next = debriefing->pMenu->FindObject(L"next");
    ASSERT_NE(next, nullptr);
    const int x = next->PlacedX + next->SizeX / 2, y = next->PlacedY + next->SizeY / 2;
    debriefing->OnStylus(CV_STYLUS_DOWN, x, y, -1);
    game->ReturnHome();
    Debrief(2, 0);
    // A release with no press on this screen still returns 1, but taps nothing.
    EXPECT_EQ(debriefing->OnStylus(CV_STYLUS_UP, x, y, -1), 1);
    ASSERT_EQ(game->pCurrent, debriefing) << "a release whose press came on the last debriefing";
    Tap(*debriefing, L"next");
    EXPECT_TRUE(AtHome());
}

TEST_F(DebriefingTest, LeavingDeletesTheFinalSceneWithItsFireworks)
{
    // Object count before any debriefing. Every round must end back at this number.
    const int before = game->Objects.Count();
    pilot->Progress = 15;
    for (int round = 0; round < 10; ++round) {
        // Even rounds reach the final screen. From the second round on, progress is 16, so the
        // final screen comes from a later win of index 15.
        const bool final = round % 2 == 0;
        Debrief(final ? 15 : 2, 0, "ROUND");
        EXPECT_EQ(debriefing->Final, final ? 1 : 0);
        // A different seed each round varies how many fireworks are alive when the screen is left.
        CvSrand(static_cast<unsigned>(round) + 7);
        for (int i = 0; i < 120; ++i) debriefing->Tick();
        if (final) {
            EXPECT_GT(game->Objects.Count(), before) << "fireworks fly";
        }
        CvPaintScreen();
        PressAndRelease(-1, 27);
        ASSERT_TRUE(AtHome());
        // Leaving with key 27 deletes the final scene, its camera and every firework object.
        EXPECT_EQ(game->Objects.Count(), before) << "round " << round;
        EXPECT_EQ(debriefing->pFinalScene, nullptr);
        EXPECT_EQ(debriefing->pFinalCamera, nullptr);
        pilot->Progress = 16;
    }
    EXPECT_TRUE(capture.Boxes().empty()) << BoxTexts();
}

TEST_F(DebriefingTest, WithoutADisplayOnlyTheBookingHappens)
{
    // A debriefing built with no display replaces the registered one.
    auto* headless = new ZVDebriefing(nullptr);
    CVSCREEN* old = game->FindScreen("Debriefing");
    game->RemoveScreen(old);
    delete old;
    game->AddScreen(headless);
    game->nMissionIndex = 0;
    // ShowDebriefing still books the win and keeps the text, but makes no windows.
    ASSERT_EQ(game->ShowDebriefing(0, "DONE", 0), 1);
    EXPECT_EQ(pilot->Successful, 1);
    EXPECT_EQ(headless->Windows.Count(), 0);
    EXPECT_EQ(headless->Text, "DONE");
    // With no display, a pointer release still returns 1, and Tick is still called on the headless
    // screen.
    EXPECT_EQ(headless->OnStylus(CV_STYLUS_UP, 10, 10, -1), 1);
    headless->Tick();
}

}  // namespace
