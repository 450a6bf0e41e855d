// The end of a second-game flight without the screen: which results page a flight
// shows and when it marks a new hiscore, the lives a death costs, the statistics
// texts, the flight time booked, the bays refilled and the ship put back at the
// arrival point on a respawn, and the results page set filled from the pilot.
#include "campaign/mission/zvmissionstate.h"
#include "game2/zvmissionend.h"
#include "game2/zvpilot.h"
#include "game2/zvresultspage.h"
#include "game2/zvscreens.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/ui/uimenu.h"
#include "base/libc/cvtools.h"
#include "modules/ui/uiobj_bitmap.h"
#include "modules/ui/uiobj_btn.h"
#include "modules/ui/uiobj_text.h"
#include "modules/ui/uipage.h"
#include "objects/zvplayer.h"
#include "objects/zvweaponinfo.h"
#include "plugins/script/vobjecttable.h"
#include "tests/game2/game2test.h"
#include "tests/support/sampleset.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace game2;
// Fixture for the tests that need a script object table; the plain TEST cases run without one.
class MissionEndTest : public g2test::Game2Test {
protected:
    VObjectTable table_;
    // Members are built in declaration order and torn down in reverse, so `table_` must stay above
    // `scope_`: the scope is built from a table that already exists and ends before that table
    // does.
    VObjectTable::Scope scope_{table_};
};

// One row: the mode, the flight status, the campaign and replay missions and the score and hiscore
// go in, and the expected page name and hiscore mark come out.
struct PageCase {
    int mode;
    int32_t status;
    int campaignMission, replayMission;
    int score, hiscore;
    const wchar_t* page;
    bool newHiscore;
};

TEST(MissionEnd, ThePageFollowsModeResultMissionAndHiscore)
{
    // In campaign, status 0 gives a GOOD page and 1 or 2 a BAD one, with the mission picking the
    // variant. In the replay row, campaign mission 7 is ignored and replay mission 11 gives the
    // same GOOD3 that campaign mission 12 gives. In survival, -1 against 5 compares as 0xFFFFFFFF
    // > 5, so it marks a hiscore, while 5 against -1 does not. In these rows, SURVGOOD appears
    // exactly when the mark is set.
    const PageCase cases[] = {
        {ZV_MODE_CAMPAIGN, 0, 7, 0, 0, 0, L"GOOD", false},
        {ZV_MODE_CAMPAIGN, 1, 2, 0, 0, 0, L"BAD2", false},
        {ZV_MODE_CAMPAIGN, 0, 12, 0, 0, 0, L"GOOD3", false},
        {ZV_MODE_CAMPAIGN, 0, 4, 0, 0, 0, L"GOOD2", false},
        {ZV_MODE_CAMPAIGN, 2, 15, 0, 0, 0, L"BAD", false},
        // Replay takes the replay page's mission, not the campaign's.
        {ZV_MODE_REPLAY, 0, 7, 11, 0, 0, L"GOOD3", false},
        {ZV_MODE_REPLAY, 1, 12, 0, 0, 0, L"BAD2", false},
        // Missions outside the sixteen read the nearest entry instead of memory past the table.
        {ZV_MODE_CAMPAIGN, 0, 16, 0, 0, 0, L"GOOD", false},
        {ZV_MODE_REPLAY, 1, 0, -1, 0, 0, L"BAD2", false},
        {ZV_MODE_REPLAY, 1, 0, 1000000, 0, 0, L"BAD", false},
        // Survival: only a score above the hiscore is a new one (unsigned).
        {ZV_MODE_SURVIVAL, 1, 0, 0, 500, 500, L"SURVBAD", false},
        {ZV_MODE_SURVIVAL, 1, 0, 0, 501, 500, L"SURVGOOD", true},
        {ZV_MODE_SURVIVAL, 0, 0, 0, 0, 0, L"SURVBAD", false},
        {ZV_MODE_SURVIVAL, 1, 0, 0, 5, -1, L"SURVBAD", false},
        {ZV_MODE_SURVIVAL, 1, 0, 0, -1, 5, L"SURVGOOD", true},
    };
    // A fresh pilot for each row, so no score or mission carries over from the row before.
    for (const PageCase& c : cases) {
        ZVPilot pilot;
        pilot.CampaignMission = c.campaignMission;
        pilot.Score = c.score;
        pilot.Hiscore = c.hiscore;
        const ZVResultsChoice choice = ZvChooseResultsPage(c.mode, c.status, c.replayMission, pilot);
        // The bounds are checked first, so a bad index fails the row instead of reading past
        // `kResultsPageNames`.
        ASSERT_GE(choice.Page, 0);
        ASSERT_LT(choice.Page, ZV_RESULTS_PAGES);
        // The page is compared by name, so the rows do not depend on the order of the page
        // indices.
        EXPECT_STREQ(kResultsPageNames[choice.Page], c.page)
            << "mode " << c.mode << " status " << c.status << " mission " << c.campaignMission << "/" << c.replayMission;
        EXPECT_EQ(choice.NewHiscore, c.newHiscore) << "score " << c.score << " hiscore " << c.hiscore;
    }
}

// `ZvLoseLife(pilot, survival lives on, camera present)` returns whether the ship respawns; the
// count after the decrement decides.
TEST(MissionEnd, ADeathCostsALifeAndRespawnsOnlyInSurvivalWithLivesLeftAndACamera)
{
    // From 3 lives, the first two deaths leave 2 and 1 and respawn; the third leaves 0 and ends
    // the flight.
    ZVPilot pilot;
    pilot.Lives = 3;
    EXPECT_TRUE(ZvLoseLife(pilot, true, true));
    EXPECT_EQ(pilot.Lives, 2);
    EXPECT_TRUE(ZvLoseLife(pilot, true, true));
    EXPECT_EQ(pilot.Lives, 1);
    EXPECT_FALSE(ZvLoseLife(pilot, true, true)) << "the third death shows the page";
    EXPECT_EQ(pilot.Lives, 0);

    pilot.Lives = 1;
    // With survival lives off, one life or three, no respawn follows.
    EXPECT_FALSE(ZvLoseLife(pilot, false, true)) << "campaign and replay give one life";
    pilot.Lives = 3;
    EXPECT_FALSE(ZvLoseLife(pilot, false, true)) << "lives count only with survival lives on";
    EXPECT_EQ(pilot.Lives, 2) << "the life falls first in every case";
    pilot.Lives = 3;
    EXPECT_FALSE(ZvLoseLife(pilot, true, false)) << "no camera, no respawn";
    pilot.Lives = 0;  // a script's AddLife can leave any count: below 0 still a life left
    EXPECT_TRUE(ZvLoseLife(pilot, true, true));
    EXPECT_EQ(pilot.Lives, -1);
}

TEST(MissionEnd, TimeAndHitTexts)
{
    // 3725 s = 1 h, 2 min, 5 s.
    EXPECT_EQ(ZvFlightTimeText(3725), "01:02:05");
    EXPECT_EQ(ZvFlightTimeText(0), "00:00:00");
    // 359999 s = 99:59:59, the largest time that shows as it is.
    EXPECT_EQ(ZvFlightTimeText(359999), "99:59:59");
    EXPECT_EQ(ZvFlightTimeText(360000), "99:00:00") << "hours above 99 read 99";
    // 2^40 seconds: the hours read 99, while the minutes and seconds still come from the remainder
    // mod 3600. `substr(3)` drops the remainder text's own "00:" hours.
    EXPECT_EQ(ZvFlightTimeText(int64_t{1} << 40), "99:" + ZvFlightTimeText(((int64_t{1} << 40) % 3600)).substr(3));
    // A negative time reads as zero.
    EXPECT_EQ(ZvFlightTimeText(-5), "00:00:00");

    // 7 × 100 / 9 = 77.7, truncated to 77; two spaces come before the percentage.
    EXPECT_EQ(ZvHitsText(7, 9), "7/9  77%");
    // With nothing fired, the percentage is 0 rather than a division by zero, even when hits are
    // above zero.
    EXPECT_EQ(ZvHitsText(0, 0), "0/0  0%") << "none fired";
    EXPECT_EQ(ZvHitsText(3, 0), "3/0  0%");
    // 2000000000 × 100 does not fit in 32 bits, so the percentage must be worked in a wider type
    // to read 100.
    EXPECT_EQ(ZvHitsText(2000000000, 2000000000), "2000000000/2000000000  100%") << "no overflow of hits x 100";
}

// `ZvResultsTexts(page, pilot, marked)` gives name/value pairs in page order, each name suffixed
// with "_" and the page index.
TEST(MissionEnd, TheTextsAreNamedAfterThePageAndTheHiscoreLineNeedsANewHiscore)
{
    ZVPilot pilot;
    pilot.MissionLaserKills = 3;
    pilot.MissionMissileKills = 2;
    pilot.MissionLaserHits = 7;
    pilot.MissionLasersFired = 9;
    pilot.MissionMissileHits = 1;
    pilot.MissionMissilesFired = 4;
    pilot.MissionTime = 3725;
    pilot.MissionReplays = 2;
    pilot.Score = 1234;
    // SHIPS is laser plus missile kills, 3 + 2 = 5; MISSILEHIT is 1 × 100 / 4 = 25%. Unmarked,
    // there are six pairs and no HISCORE entry.
    const auto texts = ZvResultsTexts(4, pilot, false);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"SHIPS_4", "5"},          {"LASERHIT_4", "7/9  77%"}, {"MISSILEHIT_4", "1/4  25%"},
        {"TIME_4", "01:02:05"},    {"REPLAYED_4", "2"},        {"SCORE_4", "1234"}};
    EXPECT_EQ(texts, expected);
    const auto marked = ZvResultsTexts(7, pilot, true);
    // The size is checked before `back()` so an empty list cannot be read.
    ASSERT_EQ(marked.size(), 7u);
    EXPECT_EQ(marked.back(), (std::pair<std::string, std::string>{"HISCORE_7", "New Hiscore:"}));
}

// 149000 frames × 25 = 3,725,000, per thousand 3725. MissionTime is replaced (the old 77 is
// dropped), and FlightTime adds it: 100 + 3725 = 3825.
TEST(MissionEnd, TheFlightTimeIsBookedFromFramesAndTheTickInterval)
{
    ZVPilot pilot;
    pilot.FlightTime = 100;
    pilot.MissionTime = 77;
    ZvBookFlightTime(pilot, 149000, 25);
    EXPECT_EQ(pilot.MissionTime, 3725);
    EXPECT_EQ(pilot.FlightTime, 3825);
    // 64-bit: frames x interval beyond 32 bits.
    ZvBookFlightTime(pilot, int64_t{1} << 32, 1000);
    // 2^32 frames × 1000 per thousand is 2^32, whose low 32 bits are zero.
    EXPECT_EQ(static_cast<int64_t>(pilot.MissionTime) & 0xFFFFFFFF, 0);
}

// Builds a weapon for a bay. The last argument is stored in `AmmoCost`, which the refill test
// treats as the bay's size.
std::unique_ptr<ZVWeaponInfo> Weapon(int32_t kind, const char* name, const char* missile, int32_t ammo,
                                     int32_t capacity, int32_t size)
{
    auto w = std::make_unique<ZVWeaponInfo>();
    w->Kind = kind;
    // Copies at most one byte less than the name buffer.
    std::strncpy(w->Name, name, sizeof w->Name - 1);
    if (missile) {
        // The missile template gets its own array, one byte longer for the terminator; a null
        // missile leaves `pTemplate` empty.
        w->pTemplate.reset(new char[std::strlen(missile) + 1]);
        std::strcpy(w->pTemplate.get(), missile);
    }
    w->Ammo = ammo;
    w->Capacity = capacity;
    w->AmmoCost = size;
    return w;
}

// The refill brings a bay with ammo below its size up to that size in both ammo and capacity. It
// leaves bay 0, smart bombs and bays already at or above their size alone, and sets `BaysChanged`.
TEST_F(MissionEndTest, TheRespawnRefillsBaysBelowTheirSizeButKeepsBayZeroAndSmartBombs)
{
    ZVPlayer ship;
    ship.Bays[0] = Weapon(ZVWEAPON_LASER, "lasergun", nullptr, 0, 0, 5);
    ship.Bays[1] = Weapon(ZVWEAPON_MISSILE, "seeker", "Missile_Seeker", 1, 9, 6);
    ship.Bays[2] = Weapon(ZVWEAPON_MISSILE, "SMARTBOMB", "SMARTBOMB", 0, 2, 3);
    ship.Bays[3] = Weapon(ZVWEAPON_MISSILE, "rocket", "Rocket", 8, 11, 6);
    ship.BaysChanged = 0;
    ZvRefillBaysForRespawn(ship);
    EXPECT_EQ(ship.Bays[0]->Ammo, 0);
    EXPECT_EQ(ship.Bays[0]->Capacity, 0);
    EXPECT_EQ(ship.Bays[1]->Ammo, 6) << "below its size: refilled to the size value, not to the capacity 9";
    EXPECT_EQ(ship.Bays[1]->Capacity, 6);
    EXPECT_EQ(ship.Bays[2]->Ammo, 0) << "a smart bomb is never refilled";
    EXPECT_EQ(ship.Bays[2]->Capacity, 2);
    EXPECT_EQ(ship.Bays[3]->Ammo, 8) << "at or above its size: kept";
    EXPECT_EQ(ship.Bays[3]->Capacity, 11);
    EXPECT_EQ(ship.BaysChanged, 1);

    // An empty bay is skipped.
    ship.Bays[3].reset();
    // With bay 3 now empty, a second refill still refills bay 1 from 0 to 6 and does not touch the
    // missing bay.
    ship.Bays[1]->Ammo = 0;
    ZvRefillBaysForRespawn(ship);
    EXPECT_EQ(ship.Bays[1]->Ammo, 6);
}

TEST_F(MissionEndTest, TheRespawnPutsTheShipBackAtTheArrivalAliveAndFull)
{
    dmtest::WriteFile("m.ini",
                      "[$$Settings]\nArrival = \"Viper\", \"navy\", 0, _1.5, -2, 30, 0, 0, 1, 0, 1, 0\n");
    // A mission state with a default policy, loaded from the ini written just above.
    ZVMissionState mission{ZVMissionPolicy{}};
    mission.Mission.Load(L"m.ini");
    ZVPlayer ship;
    ship.Pos.Set(1, 2, 3);
    ship.IsDying = 1;
    ship.IsCollide = 0;
    ship.BurstNum = 3;
    ship.MaxShield = 100;
    ship.MaxHull = 200;
    ship.MaxSystem = 300;
    ship.Shield = ship.Hull = ship.System = -1;
    ship.Bays[1] = Weapon(ZVWEAPON_MISSILE, "seeker", "Missile_Seeker", 0, 4, 4);
    // The ship starts dying, not colliding, with drained stats; the respawn must undo all of it
    // and refill the bays.
    ZvRespawnShip(ship, mission);
    // The arrival's position reads in 16.16 fixed point: 1.5 × 65536 = 98304, -2 × 65536 = -131072
    // and 30 × 65536 for z.
    EXPECT_EQ(ship.Pos.x, 98304);
    EXPECT_EQ(ship.Pos.y, -131072);
    EXPECT_EQ(ship.Pos.z, 30 * 65536);
    // Forward +z, up given as (0, 1, 0) and negated: the rows are u x f, u, f (2.30).
    EXPECT_EQ(ship.Orientation.m[2][2], 1 << 30);
    EXPECT_EQ(ship.Orientation.m[1][1], -(1 << 30));
    EXPECT_EQ(ship.Orientation.m[1][2], 0);
    EXPECT_EQ(ship.IsDying, 0);
    EXPECT_EQ(ship.IsCollide, 1);
    EXPECT_EQ(ship.BurstNum, 0);
    EXPECT_EQ(ship.Shield, 100);
    EXPECT_EQ(ship.Hull, 200);
    EXPECT_EQ(ship.System, 300);
    // Ammo 0 is below size 4, so the respawn's refill brings it to 4.
    EXPECT_EQ(ship.Bays[1]->Ammo, 4);
}

TEST_F(MissionEndTest, TheResultsFileHoldsEightPagesInIndexOrderWithTheirTextsAndCommands)
{
    // Writes the sample data set that holds the results menu file.
    ASSERT_TRUE(dmtest::WriteSampleSet(2));
    CVLAYER_SPRITES layer;
    layer.SizeX = 480;
    layer.SizeY = 640;
    UIMENU menu(&layer);
    ZvLoadResultsMenu(menu);
    // One page is loaded for each entry of `kResultsPageNames`.
    ASSERT_EQ(menu.Pages.Count(), ZV_RESULTS_PAGES);
    const char* const objects[] = {"SHIPS", "LASERHIT", "MISSILEHIT", "TIME", "REPLAYED", "SCORE", "HISCORE"};
    for (int n = 0; n < ZV_RESULTS_PAGES; ++n) {
        // The page found by the n-th name sits at index n, so page indices and names line up.
        EXPECT_EQ(menu.FindPage(kResultsPageNames[n]), n);
        for (const char* object : objects) {
            const std::wstring name = CvWiden(std::string(object) + "_" + std::to_string(n));
            UIOBJECT* found = menu.FindObjectOnPage(kResultsPageNames[n], name.c_str());
            ASSERT_NE(found, nullptr) << object << " on page " << n;
            EXPECT_EQ(found->Kind, UIKIND_TEXT);
        }
        // The commands are buttons or picture buttons.
        int commands = 0;
        for (int i = 0; i < menu.Pages[n]->Objects.Count(); ++i) {
            UIOBJECT* object = menu.Pages[n]->Objects[i];
            std::wstring target;
            if (object->Kind == UIKIND_BUTTON)
                target = static_cast<UIOBJECT_BUTTON*>(object)->Target.value_or(L"");
            else if (object->Kind == UIKIND_BITMAP)
                target = static_cast<UIOBJECT_BITMAP*>(object)->Target.value_or(L"");
            // Each matching target adds 1, and an object without a target counts as an empty one.
            commands += target == L"*CONTINUE" || target == L"*REPLAY" || target == L"*EXIT";
        }
        EXPECT_EQ(commands, 3) << "page " << n;
    }

    // The chosen page shows the pilot's figures; the hiscore line only when marked.
    ZVPilot pilot;
    pilot.MissionLaserHits = 7;
    pilot.MissionLasersFired = 9;
    pilot.MissionTime = 3725;
    pilot.Score = 900;
    // Returns "(none)" when the object or its text is missing, so an unset text is told apart from
    // an empty one.
    auto text = [&menu](const wchar_t* name) {
        const auto* object = static_cast<const UIOBJECT_TEXT*>(menu.FindObject(name));
        return object && object->Text ? *object->Text : std::wstring(L"(none)");
    };
    // SURVGOOD is page 7, so its texts carry the "_7" suffix.
    ZvShowResultsPage(menu, {ZV_RESULTS_SURVGOOD, true}, pilot);
    EXPECT_EQ(menu.CurrentPage, ZV_RESULTS_SURVGOOD);
    EXPECT_EQ(text(L"LASERHIT_7"), L"7/9  77%");
    EXPECT_EQ(text(L"TIME_7"), L"01:02:05");
    EXPECT_EQ(text(L"SCORE_7"), L"900");
    EXPECT_EQ(text(L"HISCORE_7"), L"New Hiscore:");
    ZvShowResultsPage(menu, {ZV_RESULTS_SURVBAD, false}, pilot);
    EXPECT_EQ(text(L"SCORE_6"), L"900");
    // Unmarked, the hiscore line is set to an empty text rather than left as it was.
    EXPECT_EQ(text(L"HISCORE_6"), L"");
    ASSERT_NE(menu.CurrentPageObject(), nullptr);
    // Showing a page also gives the focus to a control on it.
    EXPECT_TRUE(menu.GetFocusName()) << "the first button has the focus";
}

}  // namespace
