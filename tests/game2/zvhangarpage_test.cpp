// The hangar page: the mission's four ships with their phases and bays, the shown
// names, the statistics and their masks (every sample ship's bars filled), the slide
// and the turn, the choice handed to the mission state, what may be launched (the
// lit ship, also before the slide shows it, with its bay panel), the way back by mode, the weapon pictures
// and bay counts (none on the frame for a ship that cannot fly), and ten visits that
// leave nothing behind.
#include "base/core/cvscreen.h"
#include "base/libc/cvrandom.h"
#include "base/sprites/cvbmpstock.h"
#include "base/sprites/cvspritestock.h"
#include "campaign/mission/zvmissionstate.h"
#include "g3d/cvlayer_3d.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3draster.h"
#include "game2/cvlayer_3dbackground.h"
#include "game2/cvlayer_wipe.h"
#include "game2/zvhangarpage.h"
#include "game2/zvscene.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "objects/zvobject.h"
#include "objects/zvscene.h"
#include "tests/game2/menuscreentest.h"
#include "tools/sampledata/hangarpage2.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace game2;

class HangarPageTest : public g2test::MenuScreenTest {
protected:
    ZVHangarPage* hangar = nullptr;

    bool SampleSetFirst() const override { return true; }
    void SetUp() override
    {
        MenuScreenTest::SetUp();
        hangar = menu->pHangarPage.get();
    }
    // From the main page through the HQ page into the hangar (campaign mode).
    void EnterHangar()
    {
        At(ZV_PAGE_MAIN);
        menu->RequestedPage = ZV_PAGE_HQ;
        Settle();
        menu->RequestedPage = ZV_PAGE_HANGAR;
        Settle();
        ASSERT_EQ(menu->CurrentPage, ZV_PAGE_HANGAR);
    }
    ZVMissionState& State() { return *game->pMissionState; }
    // Ticks until the slide is over (at most `limit`); answers the ticks.
    int FinishSlide(int limit = 100)
    {
        int ticks = 0;
        while (hangar->SlideState != ZVHangarPage::kStill && ticks < limit) {
            menu->Tick();
            ++ticks;
        }
        return ticks;
    }
    // Pixels of the upper frame that the ships change (painted with them in place and
    // with them moved far away).
    int ShipPixels()
    {
        auto paint = [this] {
            menu->pWindow->InvalidateAll();
            CvPaintScreen();
            std::vector<uint16_t> frame;
            for (int y = 0; y < 400; ++y)
                for (int x = 0; x < 480; ++x) frame.push_back(hd->Frame(x, y));
            return frame;
        };
        const std::vector<uint16_t> with = paint();
        std::vector<G3DPosition> places;
        for (ZVObject* model : hangar->Models) {
            places.push_back(model->Pos);
            model->Pos.y += int64_t{1} << 40;  // far out of every view
        }
        const std::vector<uint16_t> without = paint();
        for (size_t i = 0; i < places.size(); ++i) hangar->Models[i]->Pos = places[i];
        int changed = 0;
        for (size_t i = 0; i < with.size(); ++i) changed += with[i] != without[i];
        return changed;
    }
    // What `paint` gives with the bay pictures as they are, and with the three hidden.
    using Paint = std::function<std::vector<uint16_t>()>;
    std::pair<std::vector<uint16_t>, std::vector<uint16_t>> WithAndWithoutBayPictures(const Paint& paint)
    {
        std::vector<uint16_t> with = paint();
        int shown[ZVHangarPage::kBays];
        for (int b = 0; b < ZVHangarPage::kBays; ++b) {
            shown[b] = hangar->BayPictures[b]->IsVisible();
            hangar->BayPictures[b]->Show(0);
        }
        std::vector<uint16_t> without = paint();
        for (int b = 0; b < ZVHangarPage::kBays; ++b) hangar->BayPictures[b]->Show(shown[b]);
        return {std::move(with), std::move(without)};
    }
    // The bay pictures' places on the painted frame differ from the same frame painted
    // with the three pictures hidden: a weapon picture shows there.
    bool BayPicturesOnFrame()
    {
        // The frame closed on the way here without a paint: its wipe would take its
        // capture at the first paint now and slide it over the page.
        menu->pFrame->pWipe->Capture = 0;
        const auto [with, without] = WithAndWithoutBayPictures([this] {
            menu->pWindow->InvalidateAll();
            CvPaintScreen();
            std::vector<uint16_t> places;
            for (int b = 0; b < ZVHangarPage::kBays; ++b)
                for (int y = hangar->BayPicY[b]; y < hangar->BayPicY[b] + 32; ++y)
                    for (int x = hangar->BayPicX[b]; x < hangar->BayPicX[b] + 32; ++x) places.push_back(hd->Frame(x, y));
            return places;
        });
        return with != without;
    }
    // What the bay panel shows: the pixels that the three bay pictures paint in the
    // page's sprite layer (painted alone into a black frame, with them and with them
    // hidden; the frame's scan line sweeps over the window's other layers), each with
    // its place, and the three bay texts ("" for none).
    struct BayPanel {
        std::vector<std::pair<size_t, uint16_t>> pictures;
        std::vector<std::wstring> texts;
        bool operator==(const BayPanel&) const = default;
    };
    BayPanel PanelShown()
    {
        CVLAYER_SPRITES* layer = hangar->pSpriteLayer;
        const auto [with, without] = WithAndWithoutBayPictures([layer] {
            const RECT r = layer->GetRect();
            std::vector<uint16_t> frame(static_cast<size_t>(r.right) * static_cast<size_t>(r.bottom), 0);
            CVPAINTDATA data{16, 2, static_cast<int32_t>(r.right) * 2, frame.data(), r};
            layer->PrePaint();
            layer->Paint(&data);
            return frame;
        });
        BayPanel panel;
        for (size_t i = 0; i < with.size(); ++i)
            if (with[i] != without[i]) panel.pictures.emplace_back(i, with[i]);
        for (const auto& text : hangar->BayTypewriters) panel.texts.push_back(text ? text->Text : L"");
        return panel;
    }
    int Draws()
    {
        // The engine's generator: every page-change sound draws from it once.
        return CvRand();
    }
};

TEST(HangarShownName, CutsEightAfterSAndElseSix)
{
    struct Case {
        const char* name;
        const char* shown;
    };
    const Case cases[] = {
        {"S_Player_Owl", "_Owl"}, {"Player_Sloop", "_Sloop"}, {"Brig5", ""},     {"Player", ""},
        {"S_Player", ""},         {"S_", ""},                 {"", ""},          {"S_Player_X", "_X"},
    };
    for (const Case& c : cases) EXPECT_EQ(ZVHangarPage::ShownName(c.name), c.shown) << c.name;
}

TEST_F(HangarPageTest, EnteringListsTheFourShipsAndChoosesTheFirstAvailable)
{
    EnterHangar();
    ASSERT_EQ(hangar->ShipCount, 4);
    const int phases[4] = {1, 1, 2, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(hangar->Ships[i].Phase, phases[i]) << i;
        ASSERT_NE(hangar->Models[static_cast<size_t>(i)], nullptr);
        EXPECT_STREQ(hangar->Models[static_cast<size_t>(i)]->Name, State().Ships[static_cast<size_t>(i)].c_str());
        EXPECT_EQ(hangar->Models[static_cast<size_t>(i)]->IsVisible, i == 0 ? 1 : 0);
    }
    // Bays are stored 0-based.
    EXPECT_EQ(hangar->Ships[0].Bay[0], 0);
    EXPECT_EQ(hangar->Ships[0].Bay[1], 2);
    EXPECT_EQ(hangar->Ships[0].Bay[2], 3);
    EXPECT_EQ(hangar->NameTexts[0]->Text, L"_Owl");
    EXPECT_EQ(hangar->NameTexts[1]->Text, L"_Sloop");
    EXPECT_EQ(hangar->CurrentShip, 0);
    EXPECT_EQ(hangar->pCurrentModel, hangar->Models[0]);
    EXPECT_EQ(game->ChosenShipName, "S_Player_Owl");
    EXPECT_EQ(State().ChosenShip, 0);
    EXPECT_EQ(State().ChosenWeapons[1], 2);
    EXPECT_EQ(State().pScene, hangar->pScene.get());
    EXPECT_EQ(hangar->Ships[0].Stats[ZV_STAT_HULL], 20);
    EXPECT_TRUE(InWindow(hangar->pViewLayer));
    EXPECT_TRUE(InWindow(hangar->pBackLayer));
    EXPECT_TRUE(InWindow(hangar->pTitleLayer));
    EXPECT_EQ(menu->pHangarViewLayer, hangar->pViewLayer);
    EXPECT_EQ(hangar->pViewLayer->pScene, hangar->pScene.get());
}

TEST_F(HangarPageTest, EnteringSetsTheRenderersDitherFromTheGamesSetting)
{
    const int32_t saved = G3DDitherTextures;
    game->Settings.DitherTextures = 1;
    G3DDitherTextures = 0;
    EnterHangar();
    EXPECT_EQ(G3DDitherTextures, 1);
    G3DDitherTextures = saved;
}

TEST_F(HangarPageTest, TheShipIsSeenFromTheStartDirectionAndFromATurnedCamera)
{
    EnterHangar();
    EXPECT_GT(ShipPixels(), 2000) << "along z, from the start position";
    // The camera turned a quarter to look along x at the ship from its side.
    constexpr int32_t kOne = 0x10000;
    const G3DPosition ship = hangar->Models[0]->Pos;
    hangar->pCamera->SetAxes(G3DVector(kOne, 0, 0), G3DVector(0, -kOne, 0));
    hangar->pCamera->SetPosition(G3DPosition(ship.x - (ship.z - 8192), ship.y, ship.z));
    EXPECT_GT(ShipPixels(), 1000) << "along x, from the side";
    hangar->pCamera->SetAxes(G3DVector(-kOne, 0, 0), G3DVector(0, -kOne, 0));
    EXPECT_LT(ShipPixels(), 50) << "looking away";
}

TEST_F(HangarPageTest, StatisticsAreClippedAt31AndZeroAtTheirMasks)
{
    EnterHangar();
    ZVObject& ship = *hangar->Models[0];
    struct Case {
        const char* what;
        int32_t ZVObject::*field;
        int32_t value;
        int stat;
        int32_t shown;
    };
    const Case cases[] = {
        {"hull 6600", &ZVObject::MaxHull, 6600, ZV_STAT_HULL, 20},
        {"hull 3000", &ZVObject::MaxHull, 3000, ZV_STAT_HULL, 0},
        {"hull 10000", &ZVObject::MaxHull, 10000, ZV_STAT_HULL, 31},
        {"speed below its mask", &ZVObject::MaxSpeed, 10737418, ZV_STAT_SPEED, 31},
        {"speed at its mask", &ZVObject::MaxSpeed, 10737419, ZV_STAT_SPEED, 0},
        {"speed 0.1", &ZVObject::MaxSpeed, 6553, ZV_STAT_SPEED, 19},
        {"handling below its mask", &ZVObject::MaxDx, 429496749, ZV_STAT_HANDLING, 31},
        {"handling at its mask", &ZVObject::MaxDx, 429496770, ZV_STAT_HANDLING, 0},
        {"handling negative", &ZVObject::MaxDx, 10, ZV_STAT_HANDLING, 0},
        {"handling 30", &ZVObject::MaxDx, 30, ZV_STAT_HANDLING, 25},
        {"shield 9000", &ZVObject::MaxShield, 9000, ZV_STAT_SHIELD, 12},
        {"shield below 6000", &ZVObject::MaxShield, 5000, ZV_STAT_SHIELD, 0},
        {"laser 1500", &ZVObject::LaserPower, 1500, ZV_STAT_LASER, 20},
        {"laser negative", &ZVObject::LaserPower, -100, ZV_STAT_LASER, 0},
        {"laser large", &ZVObject::LaserPower, 2300 * 40, ZV_STAT_LASER, 31},
    };
    for (const Case& c : cases) {
        const int32_t kept = ship.*c.field;
        ship.*c.field = c.value;
        int32_t stats[ZV_STAT_COUNT] = {};
        ZVHangarPage::Statistics(ship, stats);
        EXPECT_EQ(stats[c.stat], c.shown) << c.what;
        ship.*c.field = kept;
    }
}

TEST_F(HangarPageTest, EveryShipOfTheSampleFillsEachOfItsBars)
{
    EnterHangar();
    for (int ship = 0; ship < 4; ++ship) {
        if (hangar->Ships[ship].Phase == 0) continue;
        hangar->SelectShip(ship);
        for (int t = 0; t < 40; ++t) menu->Tick();  // the sliders step up to their values
        for (int stat = 0; stat < ZV_STAT_COUNT; ++stat) {
            EXPECT_GT(hangar->Ships[ship].Stats[stat], 0) << "ship " << ship << ", statistic " << stat;
            EXPECT_EQ(hangar->Sliders[stat]->Phase, hangar->Ships[ship].Stats[stat]) << "ship " << ship;
        }
    }
}

TEST_F(HangarPageTest, APhaseZeroShipsSelectionOnlySetsTheIndex)
{
    EnterHangar();
    hangar->Ships[1].Phase = 0;
    hangar->SelectShip(1);
    EXPECT_EQ(hangar->CurrentShip, 1);
    EXPECT_EQ(hangar->pCurrentModel, hangar->Models[0]);
    EXPECT_EQ(game->ChosenShipName, "S_Player_Owl");
    EXPECT_EQ(State().ChosenShip, 0);
    // What launches is the lit row's ship, the first one, which is still shown.
    EXPECT_EQ(hangar->CursorRow, 0);
    EXPECT_EQ(hangar->CanLaunch(), 1);
}

TEST_F(HangarPageTest, TheSlideDoublesItsStepsOutTurnsNotAndComesBack)
{
    EnterHangar();
    menu->Tick();
    const G3DMatrix before = hangar->Models[0]->Orientation;
    menu->Tick();
    EXPECT_NE(std::memcmp(&before, &hangar->Models[0]->Orientation, sizeof before), 0) << "the ship turns";
    Key(3);  // Down: the next available row
    ASSERT_EQ(hangar->SlideState, ZVHangarPage::kSlidingOut);
    EXPECT_EQ(hangar->CursorRow, 1);
    EXPECT_EQ(hangar->ShipToShow, 1);
    float step = 196.0f, depth = 0.0f;
    for (int tick = 1; tick <= 11; ++tick) {
        const G3DMatrix held = hangar->Models[0]->Orientation;
        menu->Tick();
        step *= 2.0f;
        depth -= step;
        if (tick < 11) {
            ASSERT_EQ(hangar->SlideState, ZVHangarPage::kSlidingOut) << tick;
            EXPECT_EQ(hangar->CameraDepth, depth) << tick;
            EXPECT_EQ(hangar->pCamera->Pos.z, static_cast<int64_t>(depth));
            EXPECT_EQ(std::memcmp(&held, &hangar->Models[0]->Orientation, sizeof held), 0) << "no turn sliding out";
            EXPECT_EQ(hangar->CurrentShip, 0);
        }
    }
    EXPECT_EQ(depth, -802424.0f);
    EXPECT_EQ(hangar->SlideState, ZVHangarPage::kSlidingIn);
    EXPECT_EQ(hangar->SlideStep, 2046.0f);
    EXPECT_EQ(hangar->CurrentShip, 1);
    EXPECT_EQ(hangar->pCurrentModel, hangar->Models[1]);
    EXPECT_EQ(game->ChosenShipName, "Player_Sloop");
    EXPECT_EQ(hangar->Models[0]->IsVisible, 0);
    EXPECT_EQ(hangar->Models[1]->IsVisible, 1);
    EXPECT_EQ(FinishSlide(), 8);
    EXPECT_EQ(hangar->CameraDepth, 0.0f);
    EXPECT_EQ(hangar->SlideStep, 196.0f);
    EXPECT_EQ(hangar->pCamera->Pos.z, 0);
    // The turn of the shown ship reaches all four models.
    EXPECT_EQ(std::memcmp(&hangar->Models[1]->Orientation, &hangar->Models[3]->Orientation, sizeof(G3DMatrix)), 0);
}

TEST_F(HangarPageTest, APhaseTwoShipShowsItsStatisticsButNoBaysAndNeverLaunches)
{
    EnterHangar();
    ASSERT_NE(hangar->BayTypewriters[0], nullptr);
    EXPECT_TRUE(BayPicturesOnFrame()) << "the first ship's bay pictures";
    Key(3);
    FinishSlide();
    EXPECT_TRUE(BayPicturesOnFrame()) << "the second ship's";
    Key(3);  // row 2: listed, not available
    FinishSlide();
    ASSERT_EQ(hangar->CurrentShip, 2);
    EXPECT_EQ(hangar->Ships[2].Stats[ZV_STAT_HULL], 31);
    EXPECT_EQ(State().ChosenShip, 2);
    for (const auto& bay : hangar->BayTypewriters) EXPECT_EQ(bay, nullptr);
    EXPECT_FALSE(BayPicturesOnFrame()) << "no bay picture, neither its own nor the ship's before it";
    EXPECT_EQ(hangar->CanLaunch(), 0);
    Key(6);
    EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_HANGAR));
    TapNext();
    EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_HANGAR));
    // Tapping its row starts nothing.
    menu->OnStylus(CV_STYLUS_DOWN, 5, hangar->RowY(2) + 2, 0);
    EXPECT_EQ(hangar->SlideState, ZVHangarPage::kStill);
    // The bar on an available row while the slide still shows the unavailable ship:
    // the lit ship is the flight's at once and launches.
    Key(2);
    ASSERT_EQ(hangar->CursorRow, 1);
    EXPECT_EQ(hangar->CurrentShip, 2);
    Key(6);
    EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_LAUNCH));
    EXPECT_EQ(State().ChosenShip, 1);
}

// Down (or Up, or a tap on a row) and at once Return, the next button or '4', within
// a tenth of a second: the bar lights the new row while the slide still shows the
// ship before it, and the flight takes the lit ship with its bays.
TEST_F(HangarPageTest, TheShipLitLaunchesWithItsBaysBeforeTheSlideShowsIt)
{
    struct Case {
        const char* what;
        std::function<void()> choose, launch;
        int row;
    };
    const Case cases[] = {
        {"Down, then Return", [this] { Key(3); }, [this] { Key(6); }, 1},
        {"Up, then the next button", [this] { Key(2); }, [this] { TapNext(); }, 0},
        {"a tap on the last row, then '4'", [this] { menu->OnStylus(CV_STYLUS_DOWN, 5, hangar->RowY(3) + 2, 0); },
         [this] { Key(11); }, 3},
    };
    EnterHangar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = hangar->CurrentShip;
        ASSERT_NE(before, c.row);
        c.choose();
        for (int tick = 0; tick < 5; ++tick) menu->Tick();
        // Shown: the bar's row is the new one, the model still the one before it.
        EXPECT_EQ(hangar->CursorRow, c.row);
        EXPECT_EQ(hangar->SelectionTargetY, hangar->RowY(c.row) - 3);
        EXPECT_EQ(hangar->pCurrentModel, hangar->Models[static_cast<size_t>(before)]);
        c.launch();
        ASSERT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_LAUNCH));
        // Done: the flight's ship and bays are the lit row's.
        EXPECT_EQ(State().ChosenShip, c.row);
        for (int b = 0; b < ZVHangarPage::kBays; ++b) EXPECT_EQ(State().ChosenWeapons[b], hangar->Ships[c.row].Bay[b]);
        EXPECT_EQ(game->ChosenShipName, State().Ships[static_cast<size_t>(c.row)]);
        if (&c == &cases[std::size(cases) - 1]) break;
        // Not launched after all: the slide ends on the lit ship.
        menu->RequestedPage = ZV_PAGE_HANGAR;
        FinishSlide();
        EXPECT_EQ(hangar->CurrentShip, c.row);
    }
    // The last case flies: the battle takes over with the lit ship.
    Settle();
    EXPECT_EQ(game->pCurrent, battle);
    EXPECT_EQ(State().ChosenShip, 3);
    EXPECT_STREQ(State().ChosenShipTemplate(), State().Ships[3].c_str());
    EXPECT_EQ(State().ChosenWeapons[1], hangar->Ships[3].Bay[1]);
}

// Down and at once Return, through the menu screen's key handler: the flight starts
// while the slide still shows the OWL, and the bay panel painted then (what the launch
// wipe takes along) is the lit SLOOP's, as the SLOOP's panel shows at rest, not the
// OWL's. Moved on to a ship that cannot fly, the panel empties as the bar lights it.
TEST_F(HangarPageTest, TheBayPanelFollowsTheLitShipBeforeTheSlideShowsIt)
{
    EnterHangar();
    ASSERT_EQ(hangar->CursorRow, 0);
    ASSERT_STREQ(State().Ships[0].c_str(), "S_Player_Owl");
    ASSERT_STREQ(State().Ships[1].c_str(), "Player_Sloop");
    const BayPanel owl = PanelShown();
    // The control: each ship's panel once its slide is over.
    Key(3);
    FinishSlide();
    const BayPanel sloop = PanelShown();
    ASSERT_NE(sloop.pictures, owl.pictures) << "the two ships' bays differ";
    ASSERT_NE(sloop.texts, owl.texts);
    Key(2);
    FinishSlide();
    ASSERT_EQ(PanelShown(), owl);

    Key(3);
    Key(6);
    ASSERT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_LAUNCH));
    EXPECT_EQ(hangar->pCurrentModel, hangar->Models[0]) << "the slide still shows the OWL";
    const BayPanel launched = PanelShown();
    EXPECT_EQ(launched.texts, sloop.texts);
    EXPECT_TRUE(launched.pictures == sloop.pictures) << "the SLOOP's weapon pictures";
    EXPECT_EQ(State().ChosenShip, 1);

    // The slide ends on the SLOOP without typing its bays again; Down lights row 2,
    // whose ship cannot fly: its panel is empty at once.
    menu->RequestedPage = ZV_PAGE_HANGAR;
    for (int tick = 0; tick < 3; ++tick) menu->Tick();
    const ZVTypewriterText* typing = hangar->BayTypewriters[0].get();
    FinishSlide();
    EXPECT_EQ(hangar->BayTypewriters[0].get(), typing) << "the slide's end keeps the panel's texts";
    Key(3);
    ASSERT_EQ(hangar->CursorRow, 2);
    ASSERT_NE(hangar->Ships[2].Phase, 1);
    for (const auto& bay : hangar->BayTypewriters) EXPECT_EQ(bay, nullptr);
    for (CVSPRITE* picture : hangar->BayPictures) EXPECT_FALSE(picture->IsVisible());
}

TEST_F(HangarPageTest, TappingTheChosenRowRestartsTheSlide)
{
    EnterHangar();
    menu->OnStylus(CV_STYLUS_DOWN, 400, hangar->RowY(0) + 2, 0);  // x is not tested
    EXPECT_EQ(hangar->SlideState, ZVHangarPage::kSlidingOut);
    EXPECT_EQ(hangar->ShipToShow, 0);
    EXPECT_EQ(FinishSlide(), 19);
    EXPECT_EQ(hangar->CurrentShip, 0);
    menu->OnStylus(CV_STYLUS_DOWN, 5, hangar->RowY(3) + 2, 0);
    EXPECT_EQ(hangar->CursorRow, 3);
    EXPECT_EQ(hangar->SelectionTargetY, hangar->RowY(3) - 3);
    FinishSlide();
    EXPECT_EQ(hangar->CurrentShip, 3);
}

TEST_F(HangarPageTest, UpAndDownPassOverPhaseZeroRowsAndStayWithoutAny)
{
    EnterHangar();
    Key(2);  // Up from row 0 wraps to row 3
    EXPECT_EQ(hangar->CursorRow, 3);
    FinishSlide();
    for (ZVHangarShip& ship : hangar->Ships) ship.Phase = 0;
    hangar->Ships[3].Phase = 1;
    Key(3);
    EXPECT_EQ(hangar->CursorRow, 3);
    EXPECT_EQ(hangar->SlideState, ZVHangarPage::kStill) << "the same row: no slide";
    hangar->Ships[3].Phase = 0;
    Key(2);
    Key(3);
    EXPECT_EQ(hangar->CursorRow, 3) << "no row at all: the cursor stays";
}

TEST_F(HangarPageTest, TheSpecialPilotMakesEveryShipAvailable)
{
    Pilot().Name = ZVHangarPage::kAllShipsPilot;
    EnterHangar();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(hangar->Ships[i].Phase, 1) << i;
        EXPECT_EQ(hangar->NameTexts[i]->pFont, menu->Fonts[ZV_FONT_AGE_YE_16].get()) << i;
    }
}

TEST_F(HangarPageTest, BaysShowTheirPictureAndAMissilesSizeOrALasersOne)
{
    ASSERT_TRUE(dmtools::WriteDataSet(
        ".", {{"ui/weaponphase.ini", dmtools::WeaponPhaseFile({{"seeker", 3}, {"seeker", 1}, {"rocket", 2}})}}));
    EnterHangar();
    const ZVWeaponInfo& seeker = *State().Weapons[2];
    ASSERT_STREQ(seeker.Name, "seeker");
    ASSERT_EQ(seeker.Kind, ZVWEAPON_MISSILE);
    const int size = State().FindWeapon("seeker")->AmmoCost;
    EXPECT_EQ(seeker.Ammo, size);
    EXPECT_EQ(seeker.Capacity, size);
    EXPECT_EQ(hangar->BayTypewriters[1]->Text, L"seeker: " + std::to_wstring(size));
    EXPECT_EQ(hangar->BayTypewriters[0]->Text, L"lasergun: 1");
    EXPECT_EQ(hangar->BayPictures[1]->Phase, 3) << "the first matching row";
    EXPECT_EQ(hangar->BayPictures[2]->Phase, 2);
    EXPECT_EQ(hangar->BayPictures[0]->Phase, 0) << "no row: the phase stays";
    // A flight's changed ammunition is not the count shown: the row's size is.
    State().Weapons[2]->Ammo = 1;
    hangar->ShowBayUnit(1, 2);
    EXPECT_EQ(State().Weapons[2]->Ammo, size);
}

TEST_F(HangarPageTest, ABayOutsideTheUnitsIsAFatalReportNamingFileShipAndKey)
{
    EnterHangar();
    DM_EXPECT_FATAL(hangar->ShowBayUnit(0, 4), CV_EXIT_FAILURE);
    const std::wstring text = BoxTexts();
    EXPECT_NE(text.find(L"missions/piratepack/scenes/campaign/m01.def"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"[S_Player_Owl] Bay"), std::wstring::npos) << text;
}

TEST_F(HangarPageTest, BackGoesToThePageOfTheModeAndBothHandlersPlayTheSound)
{
    const int back[] = {0, ZV_PAGE_HQ, ZV_PAGE_REPLAY, ZV_PAGE_FREEGAME};
    EnterHangar();
    for (int mode = 1; mode <= 3; ++mode) {
        menu->Mode = mode;
        menu->RequestedPage = ZV_PAGE_HANGAR;
        CvSrand(77);
        Key(0);
        EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(back[mode])) << mode;
        const int next = Draws();
        CvSrand(77);
        Draws();
        Draws();
        EXPECT_EQ(next, Draws()) << "the page's key and the machine's key each play the page-change sound";
    }
}

TEST_F(HangarPageTest, LeavingKeepsTheShipViewUntilTheNextEntryAndTenVisitsLeaveNothing)
{
    EnterHangar();
    game2::ZVScene* scene = hangar->pScene.get();
    menu->RequestedPage = ZV_PAGE_HQ;
    Settle();
    EXPECT_EQ(hangar->pViewLayer, nullptr);
    EXPECT_EQ(hangar->pScene.get(), scene);
    EXPECT_EQ(State().pScene, scene) << "the mission state holds the scene";
    EXPECT_FALSE(InWindow(hangar->pTitleLayer));
    EXPECT_EQ(menu->pHangarViewLayer, nullptr);
    int objects = -1, bitmaps = -1, sprites = -1;
    for (int visit = 0; visit < 10; ++visit) {
        menu->RequestedPage = ZV_PAGE_HANGAR;
        Settle();
        for (int tick = 0; tick < 5; ++tick) {
            menu->Tick();
            CvPaintScreen();
        }
        menu->RequestedPage = ZV_PAGE_HQ;
        Settle();
        if (visit == 1) {
            objects = hangar->pObjects->Count();
            bitmaps = CVBMPSTOCK::HeldObjects();
            sprites = CVSPRITESTOCK::HeldObjects();
        } else if (visit > 1) {
            EXPECT_EQ(hangar->pObjects->Count(), objects) << visit;
            EXPECT_EQ(CVBMPSTOCK::HeldObjects(), bitmaps) << visit;
            EXPECT_EQ(CVSPRITESTOCK::HeldObjects(), sprites) << visit;
        }
    }
}

TEST_F(HangarPageTest, TheLaunchTakesTheChosenShipAndItsBays)
{
    EnterHangar();
    Key(3);
    FinishSlide();
    TapNext();
    ASSERT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_LAUNCH));
    Settle();
    EXPECT_EQ(game->pCurrent, battle);
    EXPECT_EQ(State().ChosenShip, 1);
    EXPECT_STREQ(State().ChosenShipTemplate(), "Player_Sloop");
    EXPECT_EQ(State().ChosenWeapons[0], 1);
    EXPECT_EQ(hangar->pSpriteLayer, nullptr);
}

}  // namespace
