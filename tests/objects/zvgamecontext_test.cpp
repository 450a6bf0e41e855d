// The game context: one global that the game sets; the test double installs itself
// and restores what was there before.
#include "objects/zvgamecontext.h"
#include "tests/objects/zvgamecontextdouble.h"

#include <gtest/gtest.h>

namespace {

TEST(GameContext, DoubleIsTheContextWhileItLives)
{
    ASSERT_EQ(ZvGameContext(), nullptr);
    {
        dmtest::GameContextDouble outer;
        EXPECT_EQ(ZvGameContext(), &outer);
        {
            dmtest::GameContextDouble inner;
            inner.difficulty = 4;
            inner.pilotName = L"ACE";
            ASSERT_EQ(ZvGameContext(), &inner);
            EXPECT_EQ(ZvGameContext()->Difficulty(), 4);
            EXPECT_STREQ(ZvGameContext()->PilotName(), L"ACE");
            EXPECT_EQ(ZvGameContext()->Sound(), nullptr);
        }
        EXPECT_EQ(ZvGameContext(), &outer);
        EXPECT_EQ(ZvGameContext()->LaserFactor(), 742);
    }
    EXPECT_EQ(ZvGameContext(), nullptr);
}

TEST(GameContext, SetAndClear)
{
    dmtest::GameContextDouble context;
    ZvSetGameContext(nullptr);
    EXPECT_EQ(ZvGameContext(), nullptr);
    ZvSetGameContext(&context);
    EXPECT_EQ(ZvGameContext(), &context);
}

}  // namespace
