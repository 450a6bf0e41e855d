// The check of the sprite descriptions against their bitmaps and the phases their users
// show: a table of small descriptions refused and accepted, and both games' sample sets
// passing it, with faults planted in copies of them refused for the sprite they hit.
#include "tools/sampledata/spritecuts.h"

#include "tests/support/sampleset.h"
#include "tests/tools/sampledata/plantedfaults.h"
#include "tools/bmpwriter.h"
#include "tools/sprwriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A 24-pixel-wide BMP of the given height.
std::string Picture(int height)
{
    // Only the row count matters to the checks below, so every picture is 24 pixels wide in a
    // single colour.
    dmtools::BmpImage image;
    image.width = 24;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(24 * height), 0xFF00FF);
    return dmtools::WriteBmp(image);
}

// Stripes is the height of one phase in pixels, so the 96 rows give 96 / Stripes phases: 24 gives
// 4, 12 gives 8, 48 gives 2, and 0 or 96 gives 1; with 30 there are 3 phases and 96 - 90 = 6 rows
// left over. A use marked true must match the count exactly, while one marked false only needs
// that many phases: 3 of 4 pass, but 5 needs phases up to 4.
TEST(SpriteCuts, EachDescriptionIsCutIntoThePhasesItsUsersShow)
{
    using D = dmtools::SpriteDescription;
    using U = dmtools::SpritePhaseUse;
    const struct {
        const char* what;
        // Animation letters count phases from 'A', so 'E' is phase 4, one past the last of 4
        // phases.
        D spr;  // as gfx/hud/target.spr; "gfx/hud/target.bmp" is 96 rows high
        std::vector<U> uses;
        // Cases that give only three fields are checked under the second game's rules.
        int game = 2;
        // An empty refusal means the case must be accepted; otherwise this text must appear
        // somewhere in the refusal.
        const char* refusal = "";  // a part of it; "" accepted
    } cases[] = {
        {"four arrows of 24 rows", {.bmp = "gfx/hud/target.bmp", .stripes = 24},
         {{"the marker", "gfx/hud/target.spr", 4, true}}},
        {"the phase count as Stripes", {.bmp = "gfx/hud/target.bmp", .stripes = 4},
         {{"the marker", "gfx/hud/target.spr", 4, true}},
         2,
         "gfx/hud/target.spr: Stripes 4 cuts the 96 rows of gfx/hud/target.bmp into 24 phases, but the marker shows 4 "
         "phases (Stripes 24 cuts it so)"},
        {"more phases than a whole use", {.bmp = "gfx/hud/target.bmp", .stripes = 12},
         {{"the marker", "gfx/hud/target.spr", 4, true}}, 2, "into 8 phases"},
        {"fewer phases than a whole use", {.bmp = "gfx/hud/target.bmp", .stripes = 48},
         {{"the marker", "gfx/hud/target.spr", 4, true}}, 2, "into 2 phases"},
        {"at least the phases named", {.bmp = "gfx/hud/target.bmp", .stripes = 24},
         {{"the icon", "gfx/hud/target.spr", 3, false}}},
        {"fewer than the phases named", {.bmp = "gfx/hud/target.bmp", .stripes = 24},
         {{"the icon", "gfx/hud/target.spr", 5, false}}, 2, "into 4 phases, but the icon shows phases up to 4"},
        {"one phase: Stripes 0", {.bmp = "gfx/hud/target.bmp"}, {{"a picture", "gfx/hud/target.spr", 1, true}}},
        {"one phase: Stripes the height", {.bmp = "gfx/hud/target.bmp", .stripes = 96}, {}},
        {"Stripes over the height", {.bmp = "gfx/hud/target.bmp", .stripes = 100}, {}, 2,
         "Stripes 100 (the height of one phase in pixels) is over the 96 rows of its bitmap gfx/hud/target.bmp: no "
         "whole phase"},
        {"rows of no phase", {.bmp = "gfx/hud/target.bmp", .stripes = 30}, {}, 2,
         "does not divide the 96 rows of its bitmap gfx/hud/target.bmp: the last 6 rows belong to no phase"},
        {"Stripes below 0", {.bmp = "gfx/hud/target.bmp", .stripes = -24}, {}, 2,
         "Stripes -24 (the height of one phase in pixels) is below 0"},
        {"a random first phase", {.bmp = "gfx/hud/target.bmp", .stripes = 24, .defPhase = -1}, {}},
        {"a first phase past the last", {.bmp = "gfx/hud/target.bmp", .stripes = 24, .defPhase = 4}, {}, 2,
         "DefPhase 4 names no phase of its 4"},
        {"an animation within the phases",
         {.bmp = "gfx/hud/target.bmp", .stripes = 24, .animations = {{.name = "spin", .intro = "A@", .loop = "BCD"}}},
         {}},
        {"an animation past the phases",
         {.bmp = "gfx/hud/target.bmp", .stripes = 24, .animations = {{.name = "spin", .loop = "ABCDE"}}}, {}, 2,
         "the animation \"spin\" shows phase 4 ('E'), past its 4 phases"},
        {"no bitmap", {.stripes = 24}, {}, 2, "gfx/hud/target.spr names no bitmap"},
        {"a bitmap the set lacks", {.bmp = "gfx/hud/gone.bmp", .stripes = 24}, {}, 2,
         "its bitmap gfx/hud/gone.bmp is not in the set"},
        {"a bitmap that is no BMP", {.bmp = "gfx/hud/target.txt", .stripes = 24}, {}, 2,
         "its bitmap gfx/hud/target.txt is no BMP picture"},
        {"the second game's fallback: the whole name in the description's folder",
         {.bmp = "old/only.bmp", .stripes = 24}, {}},
        {"the first game's fallback: the last part in the description's folder",
         {.bmp = "art/deep/target.bmp", .stripes = 24}, {}, 1},
        {"the second game's fallback does not take the last part", {.bmp = "art/deep/target.bmp", .stripes = 24}, {}, 2,
         "its bitmap art/deep/target.bmp is not in the set"},
        {"the first game's fallback does not take the whole name", {.bmp = "old/only.bmp", .stripes = 24}, {}, 1,
         "its bitmap old/only.bmp is not in the set"},
        {"a use of a sprite the set lacks", {.bmp = "gfx/hud/target.bmp", .stripes = 24},
         {{"the digit", "gfx/score_numbers.spr", 10, true}}, 2,
         "the digit shows phases of gfx/score_numbers.spr, which the set lacks"},
        {"a use named in the game's spelling", {.bmp = "gfx/hud/target.bmp", .stripes = 24},
         {{"the marker", "GFX\\HUD\\Target.spr", 4, true}}},
    };
    for (const auto& c : cases) {
        // The set has a second bitmap for the fallback cases. The second game looks up the whole
        // name in the description's folder, so old/only.bmp is found as gfx/hud/old/only.bmp. The
        // first game looks up only the last part, so art/deep/target.bmp is found as
        // gfx/hud/target.bmp. gfx/hud/target.txt has a name but is not a BMP.
        const dmtools::DataSet set = {{"gfx/hud/target.bmp", Picture(96)},
                                      {"gfx/hud/old/only.bmp", Picture(96)},
                                      {"gfx/hud/target.txt", "Stripes = 24\n"},
                                      {"gfx/hud/target.spr", dmtools::WriteSpr(c.spr)}};
        // The check gets the game number because the two games resolve bitmap names differently.
        const std::string why = dmtools::RefuseSpriteCuts(set, c.game, c.uses);
        if (*c.refusal == '\0')
            EXPECT_EQ(why, "") << c.what;
        else
            EXPECT_NE(why.find(c.refusal), std::string::npos) << c.what << ": " << why;
    }
}

// Both sample sets pass, and the uses are found as the games find the sprites: a fault
// planted in a copy of a set is refused for the sprite it hits.
TEST(SpriteCuts, TheSampleSetsPassAndTheirUsersAreFoundAsTheGamesFindThem)
{
    // Each game's set is checked against the uses that SampleSpritePhaseUses finds in that same
    // set for that game.
    for (int game : {1, 2}) {
        const dmtools::DataSet& set = dmtest::SampleSet(game);
        EXPECT_EQ(dmtools::RefuseSpriteCuts(set, game, dmtools::SampleSpritePhaseUses(set, game)), "")
            << "game " << game;
    }
    // Each row names a game, a file of its set, a text in that file, the text that replaces it,
    // and a part of the expected refusal. For example, pointing the jump button at weaponicon.spr
    // gives 288 / 36 = 8 phases against the button's 2. In the menu row, 60 rows at Stripes 12
    // give 5 phases, fewer than the 6 states. Sprites are named in the game's spelling, as in
    // menu\gamma.spr.
    sampledatatest::ExpectPlantedFaultsRefused(
        {
            {2, "gfx/hud/target.spr", "Stripes = 24", "Stripes = 4",
             "gfx/hud/target.spr: Stripes 4 cuts the 96 rows of gfx/hud/target.bmp into 24 phases, but the "
             "player's target marker"},
            {1, "gfx/cockpit/THull.spr", "Stripes = 4", "Stripes = 20",
             "the target's THull bar (0 to 19) shows 20 phases"},
            {2, "gfx/cockpit/cockpit1.ini", "gfx/cockpit2/jumpbutton.spr", "gfx/cockpit2/weaponicon.spr",
             "gfx/cockpit2/weaponicon.spr: Stripes 36 cuts the 288 rows of gfx/cockpit2/weaponicon.bmp into 8 "
             "phases, but the HUD of gfx/cockpit/cockpit1.ini: the jump button (off, on) shows 2 phases"},
            {1, "missions/weapons.ini", "rocket = 3,", "rocket = 4,",
             "the weapon icon (the weapons' icons) shows phases up to 4"},
            {2, "ui/emailfacephase.ini", "\"Rook\", 3", "\"Rook\", 4", "gfx/pilotfaces.spr"},
            {1, "menu/menu.def", "STATENUM=5", "STATENUM=6", "menu\\gamma.spr: Stripes 12 cuts the 60 rows"},
            {2, "ui/menu.def", "NAME=KEYS FONT=sp_age_wh_16", "NAME=KEYS FONT=version",
             "fonts/version.spr: Stripes 0 cuts the 8 rows of fonts/version.bmp into 1 phase, but the caption of "
             "a BUTTON"},
        },
        [](const dmtools::DataSet& set, int game) {
            // The uses are found again in each altered copy, so a fault planted in a file that
            // only names a sprite moves the use and is refused for the sprite it now points at.
            return dmtools::RefuseSpriteCuts(set, game, dmtools::SampleSpritePhaseUses(set, game));
        });
}

}  // namespace
