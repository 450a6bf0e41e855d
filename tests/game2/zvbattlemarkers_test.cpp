// The arrows of out-of-view targets on the generated sample set: the battle screen
// paints each marker's whole arrow, in the colour of its phase (the current target's
// kind, or a tracked enemy's grey), turned as the player ship turns it, at the view's
// edge where the player ship puts it.
#include "game2/zvobject2record.h"
#include "game2/zvplayer.h"
#include "tests/game2/battle2test.h"
#include "tools/sampledata/player2.h"

#include <cmath>
#include <sstream>
#include <string>

namespace {

using g2test::Battle2Test;

// 0xRRGGBB as the frame holds it.
uint16_t To565(uint32_t rgb)
{
    return static_cast<uint16_t>(((rgb >> 8) & 0xF800) | ((rgb >> 5) & 0x07E0) | ((rgb >> 3) & 0x001F));
}

class BattleMarkerTest : public Battle2Test {
protected:
    game2::ZVPlayer* Ship() const { return dynamic_cast<game2::ZVPlayer*>(Player()); }
    void Paint()
    {
        battle->PrePaint();
        CvPaintScreen();
    }
    // Puts an object `ahead` units along the ship's nose and `right` units to its right.
    void PlaceFromShip(ZVObject* o, int64_t ahead, int64_t right)
    {
        const G3DMatrix& m = Ship()->Orientation;
        o->Pos.Set(Ship()->Pos.GetX() + ((int64_t{m.m[0][2]} * ahead + int64_t{m.m[0][0]} * right) >> 14),
                   Ship()->Pos.GetY() + ((int64_t{m.m[1][2]} * ahead + int64_t{m.m[1][0]} * right) >> 14),
                   Ship()->Pos.GetZ() + ((int64_t{m.m[2][2]} * ahead + int64_t{m.m[2][0]} * right) >> 14));
    }
    // The sample flight with its first target chosen and every other object put in view.
    ZVObject* FlightWithATarget()
    {
        Launch();
        if (!Ship()) return nullptr;
        Ticks(3);
        ZVObject* target = Ship()->pTarget.Get();
        for (ZVObject* o = Scene()->pObjects; o; o = static_cast<ZVObject*>(o->pNext))
            if (o != Ship() && o != target) PlaceFromShip(o, 60, 0);
        return target;
    }

    // Compares the painted arrow of a marker with the marker picture's cell of that
    // phase turned by the marker's rotation about its place: the pixels of the phase's
    // colour within the reach of the place against the cell's arrow pixels so turned.
    // Answers why they differ, "" when the frame shows the whole arrow.
    std::string WholeArrow(const CVSPRITE& marker, int phase)
    {
        const uint16_t colour = To565(dmtools::kTargetMarkerColours[phase]);
        const CVBITMAP& picture = *marker.pBase->pBmp;
        const int side = dmtools::kTargetMarkerSize, reach = side;
        const double turn = marker.Rotation / 65536.0 * M_PI / 180.0;
        int painted = 0, expected = 0, both = 0, arrowPixels = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                arrowPixels += picture.pPixels[(phase * side + y) * picture.Width + x] != CV_COLORKEY;
        for (int y = marker.PosY - reach; y <= marker.PosY + reach; ++y) {
            for (int x = marker.PosX - reach; x <= marker.PosX + reach; ++x) {
                if (x < 0 || x >= 480 || y < 0 || y >= 640) continue;
                // The cell's pixel that this frame pixel shows once turned (screen y downwards).
                const double dx = x - marker.PosX, dy = y - marker.PosY;
                const int cx = static_cast<int>(std::floor(dx * std::cos(turn) - dy * std::sin(turn) + side / 2.0));
                const int cy = static_cast<int>(std::floor(dx * std::sin(turn) + dy * std::cos(turn) + side / 2.0));
                const bool inCell = cx >= 0 && cx < side && cy >= 0 && cy < side;
                const bool arrow =
                    inCell && picture.pPixels[(phase * side + cy) * picture.Width + cx] != CV_COLORKEY;
                const bool shown = hd->Frame(x, y) == colour;
                expected += arrow;
                painted += shown;
                both += arrow && shown;
            }
        }
        const int either = painted + expected - both;
        std::ostringstream why;
        if (painted * 4 < arrowPixels * 3 || both * 10 < either * 7)
            why << "at (" << marker.PosX << ", " << marker.PosY << ") " << painted << " pixels of 0x" << std::hex
                << colour << std::dec << " where the turned arrow has " << expected << " (" << arrowPixels
                << " in the picture), " << both << " in common";
        return why.str();
    }
};

// The current target behind the ship, to its right: marker 0 stands at the right edge
// of the view, in the phase of the target's kind, as a whole 24-pixel arrow.
TEST_F(BattleMarkerTest, TheCurrentTargetOutOfViewShowsTheWholeArrowOfItsKind)
{
    ZVObject* target = FlightWithATarget();
    ASSERT_NE(target, nullptr) << "the flight's first target";
    const struct {
        int32_t kind;
        int phase;
    } cases[] = {{game2::ZVTARGET_HOSTILE, 1}, {game2::ZVTARGET_KIND3, 2}, {game2::ZVTARGET_KIND2, 3}};
    for (const auto& c : cases) {
        game2::Record2(*target)->TargetType = c.kind;
        PlaceFromShip(target, -20, 3);
        Paint();
        const CVSPRITE& marker = *Ship()->Marker(0);
        ASSERT_TRUE(marker.IsVisible()) << "kind " << c.kind;
        EXPECT_EQ(marker.Phase, c.phase) << "kind " << c.kind;
        EXPECT_EQ(marker.PosX, 480 - 3 - dmtools::kTargetMarkerSize / 2) << "at the right edge";
        EXPECT_EQ(marker.SizeY, dmtools::kTargetMarkerSize) << "a phase is one whole arrow";
        EXPECT_EQ(WholeArrow(marker, c.phase), "") << "kind " << c.kind;
    }
}

// A tracked enemy behind the ship, to its left, while the target is in view: its
// marker stands at the left edge with the whole grey arrow of phase 0.
TEST_F(BattleMarkerTest, ATrackedEnemyOutOfViewShowsTheWholeGreyArrow)
{
    ZVObject* target = FlightWithATarget();
    ASSERT_NE(target, nullptr) << "the flight's first target";
    ZVObject* enemy = nullptr;
    for (ZVObject* o = Scene()->pObjects; o && !enemy; o = static_cast<ZVObject*>(o->pNext))
        if (o != Ship() && o != target && game2::Record2(*o)->TargetType == game2::ZVTARGET_HOSTILE) enemy = o;
    ASSERT_NE(enemy, nullptr) << "a second hostile in the flight";
    PlaceFromShip(target, 40, 0);
    PlaceFromShip(enemy, -20, -3);
    Ticks(1);  // the player's update tracks it
    PlaceFromShip(target, 40, 0);
    PlaceFromShip(enemy, -20, -3);
    int slot = -1;
    for (int i = 0; i < game2::ZV_TRACKED; ++i)
        if (Ship()->Tracked[i].object.Get() == enemy) slot = i;
    ASSERT_GE(slot, 0) << "the enemy is tracked";
    Paint();
    const CVSPRITE& marker = *Ship()->Marker(slot + 1);
    ASSERT_TRUE(marker.IsVisible());
    EXPECT_EQ(marker.Phase, 0);
    EXPECT_EQ(marker.PosX, 3 + dmtools::kTargetMarkerSize / 2) << "at the left edge";
    EXPECT_EQ(WholeArrow(marker, 0), "");
}

}  // namespace
