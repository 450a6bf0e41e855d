// The second game's class factory: the eight class names, exactly.
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "game2/zvclassfactory2.h"
#include "game2/zvfighter.h"
#include "game2/zvmenuscreen.h"
#include "game2/zvrocket.h"
#include "objects/zvasteroid.h"
#include "objects/zvmine.h"
#include "objects/zvpickup.h"
#include "objects/zvproperties.h"
#include "tests/game2/zvplayer2test.h"

namespace g2player {
namespace {

using ClassFactoryTest = PlayerFixture;

TEST_F(ClassFactoryTest, TheEightNamesMakeTheSecondGamesClasses)
{
    // Each name is paired with the exact dynamic type the factory must return, so a base or
    // related class would fail the check.
    const struct {
        const char* name;
        const std::type_info& type;
    } cases[] = {
        {"ZVAsteroid", typeid(ZVAsteroid)},
        {"ZVFighter", typeid(game2::ZVFighter)},
        {"ZVRocket", typeid(game2::ZVRocket)},
        {"ZVPlayer", typeid(game2::ZVPlayer)},
        {"ZVHeal", typeid(ZVHeal)},
        {"ZVCapitalShip", typeid(game2::ZVCapitalShip)},
        {"ZVMine", typeid(ZVMine)},
        {"ZVNULL", typeid(ZVNULL)},
    };
    for (const auto& c : cases) {
        // The factory returns an owning raw pointer, which the unique_ptr deletes at the end of
        // each pass.
        std::unique_ptr<ZVObject> object(game2::ZvCreateGame2Object(c.name, scene_.get()));
        ASSERT_NE(object, nullptr) << c.name;
        const ZVObject& made = *object;
        // typeid of a reference to a polymorphic object yields its dynamic type, so this checks
        // the exact class made.
        EXPECT_EQ(typeid(made), c.type) << c.name;
        ASSERT_NE(game2::Record2(*object), nullptr) << c.name << " follows the second game's rules";
        // Of the eight classes, only the asteroid carries bNoKillCredit = 1.
        EXPECT_EQ(game2::Record2(*object)->bNoKillCredit, std::string(c.name) == "ZVAsteroid" ? 1 : 0) << c.name;
        // Only the player keeps the scene it was made with and is marked as the player in its
        // record.
        if (auto* player = dynamic_cast<game2::ZVPlayer*>(object.get())) {
            EXPECT_EQ(player->pScene, scene_.get());
            EXPECT_EQ(game2::Record2(*player)->bIsPlayer, 1);
        }
    }
    // The menu's flight factory pointer starts out pointing at this same factory function.
    EXPECT_EQ(game2::ZvFlightClassFactory, &game2::ZvCreateGame2Object) << "the menu's default";
}

// A script reading AIStatus of a second-game ship gets its AI state as a long: the
// fighter's first state, the capital ship's course kept, and what a script wrote.
TEST_F(ClassFactoryTest, EveryFighterClassTellsItsAIState)
{
    const struct {
        const char* name;
        int32_t initial;
    } cases[] = {{"ZVFighter", ZVAI_INTERCEPT}, {"ZVCapitalShip", ZVAI_KEEPCOURSE}, {"ZVPlayer", ZVAI_INTERCEPT}};
    for (const auto& c : cases) {
        std::unique_ptr<ZVObject> object(game2::ZvCreateGame2Object(c.name, scene_.get()));
        ASSERT_NE(object, nullptr) << c.name;
        VValue read;
        // A failed read means the class gives no AI status; a successful one must come back typed
        // as a long.
        ASSERT_TRUE(ZvGetPropertyValue(*object, ZVPROP_AISTATUS, 0, read)) << c.name << " answers nothing";
        EXPECT_EQ(read.type, VT_LONG) << c.name;
        EXPECT_EQ(read.l, c.initial) << c.name;
        // Setting the status and reading it back checks that the value a script writes is what the
        // next read returns.
        ZvSetPropertyValue(*object, ZVPROP_AISTATUS, VValue::Long(ZVAI_CRUISE), scene_.get());
        ASSERT_TRUE(ZvGetPropertyValue(*object, ZVPROP_AISTATUS, 0, read)) << c.name;
        EXPECT_EQ(read.l, ZVAI_CRUISE) << c.name;
    }
}

TEST_F(ClassFactoryTest, OtherNamesAndOtherSpellingsMakeNothing)
{
    // Matching is exact and case-sensitive: other casings, a trailing space, the empty name and
    // first-game-only or base class names all yield null.
    for (const char* name : {"zvfighter", "ZVFIGHTER", "ZvPlayer", "ZVNull", "ZVFighter ", "", "ZVLaser", "ZVObject"})
        EXPECT_EQ(game2::ZvCreateGame2Object(name, scene_.get()), nullptr) << name;
    // A null name is handled as well and also makes nothing.
    EXPECT_EQ(game2::ZvCreateGame2Object(nullptr, scene_.get()), nullptr);
}

}  // namespace
}  // namespace g2player
