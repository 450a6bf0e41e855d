#include "base/core/cvpagepresses.h"

#include "base/core/cvgamekey.h"
#include "base/core/cvscreen.h"

#include <gtest/gtest.h>

namespace {

constexpr int kReturn = 13, kEscape = 27;

bool Down(CVPAGEPRESSES& presses, int vk, int32_t page, int gameKey = -1)
{
    return presses.Key(CV_KEY_DOWN, vk, page, gameKey);
}
bool Up(CVPAGEPRESSES& presses, int vk, int32_t page) { return presses.Key(CV_KEY_UP, vk, page); }

TEST(PagePressesTest, AKeysReleaseActsOnlyOnTheShowingOfItsPress)
{
    CVPAGEPRESSES presses;
    presses.See(1);
    // Pressed and let go on one page: it acts.
    EXPECT_TRUE(Down(presses, kReturn, 1));
    EXPECT_TRUE(Up(presses, kReturn, 1));
    // Pressed on page 1, let go on page 2: it does not.
    Down(presses, kReturn, 1);
    EXPECT_FALSE(Up(presses, kReturn, 2));
    // Pressed on page 2, page 1 shown and page 2 again: another showing.
    Down(presses, kReturn, 2);
    presses.See(1);
    EXPECT_FALSE(Up(presses, kReturn, 2));
    // The press is forgotten with its release: a second release does not act.
    EXPECT_FALSE(Up(presses, kReturn, 2));
    // Each key keeps its own press.
    Down(presses, kEscape, 2);
    presses.See(3);
    Down(presses, kReturn, 3);
    EXPECT_TRUE(Up(presses, kReturn, 3));
    EXPECT_FALSE(Up(presses, kEscape, 3));
}

TEST(PagePressesTest, ThePointersReleaseActsOnlyOnTheShowingOfItsPress)
{
    CVPAGEPRESSES presses;
    EXPECT_TRUE(presses.Pointer(CV_STYLUS_DOWN, 4));
    EXPECT_TRUE(presses.Pointer(CV_STYLUS_MOVE, 4));
    EXPECT_TRUE(presses.Pointer(CV_STYLUS_UP, 4));
    // Pressed on page 4, moved and let go on page 5: neither acts there.
    presses.Pointer(CV_STYLUS_DOWN, 4);
    EXPECT_FALSE(presses.Pointer(CV_STYLUS_MOVE, 5));
    EXPECT_FALSE(presses.Pointer(CV_STYLUS_UP, 5));
    // Back to page 4 while held: still another showing than the press's.
    presses.Pointer(CV_STYLUS_DOWN, 4);
    presses.See(5);
    EXPECT_FALSE(presses.Pointer(CV_STYLUS_UP, 4));
    // Let go, nothing is held: a move acts anywhere, a second release nowhere.
    EXPECT_TRUE(presses.Pointer(CV_STYLUS_MOVE, 6));
    EXPECT_FALSE(presses.Pointer(CV_STYLUS_UP, 6));
}

// The screen switch clears the record of the screen it shows: every press held from
// before (its last showing, or another screen) acts nowhere when it is let go, and the
// pointer held meanwhile moves as one that was never pressed.
TEST(PagePressesTest, AClearedRecordLetsNoEarlierPressActButNewOnesDo)
{
    CVPAGEPRESSES presses;
    Down(presses, kReturn, 1);
    presses.Pointer(CV_STYLUS_DOWN, 1);
    presses.Clear();
    EXPECT_TRUE(presses.Pointer(CV_STYLUS_MOVE, 1));
    EXPECT_FALSE(Up(presses, kReturn, 1)) << "a key held across the clear";
    EXPECT_FALSE(presses.Pointer(CV_STYLUS_UP, 1)) << "the pointer held across the clear";
    Down(presses, kReturn, 1);
    presses.Pointer(CV_STYLUS_DOWN, 1);
    EXPECT_TRUE(Up(presses, kReturn, 1)) << "pressed and let go on the new showing";
    EXPECT_TRUE(presses.Pointer(CV_STYLUS_UP, 1));
}

TEST(PagePressesTest, OnlyTheGameKeysPressedOnThisShowingCountAsHeldHere)
{
    CVPAGEPRESSES presses;
    Down(presses, 40, 1, CV_GAMEKEY_DOWN);
    EXPECT_EQ(presses.GameKeysHeldHere(1), CvGameKeyBit(CV_GAMEKEY_DOWN));
    // Held into page 2: not page 2's.
    EXPECT_EQ(presses.GameKeysHeldHere(2), 0u);
    Down(presses, 38, 2, CV_GAMEKEY_UP);
    Down(presses, kReturn, 2);  // no game key given
    EXPECT_EQ(presses.GameKeysHeldHere(2), CvGameKeyBit(CV_GAMEKEY_UP));
    EXPECT_FALSE(Up(presses, 40, 2));
    EXPECT_TRUE(Up(presses, 38, 2));
    EXPECT_EQ(presses.GameKeysHeldHere(2), 0u);
}

// One rule in both games: a release whose press the record never saw acts nowhere,
// whether the window procedure hands the pointer's release to the screen of its press
// (the first game) or to the current one (the second), and a debug key's release (its
// press never reaches a screen) acts nowhere either.
TEST(PagePressesTest, AReleaseWithoutItsPressActsNowhere)
{
    CVPAGEPRESSES presses;
    EXPECT_FALSE(presses.Pointer(CV_STYLUS_UP, 1));
    EXPECT_FALSE(Up(presses, kReturn, 1));
    EXPECT_FALSE(Up(presses, 116, 1)) << "F5";
    presses.Pointer(CV_STYLUS_DOWN, 1);
    EXPECT_TRUE(presses.Pointer(CV_STYLUS_UP, 1));
}

// The event forms: a press is recorded and acts, a release and a move answer whether
// they act on the page.
TEST(PagePressesTest, KeyAndPointerEventsAnswerWhetherTheyActOnThePage)
{
    CVPAGEPRESSES presses;
    EXPECT_TRUE(presses.Key(CV_KEY_DOWN, kReturn, 1, CV_GAMEKEY_RETURN));
    EXPECT_EQ(presses.GameKeysHeldHere(1), CvGameKeyBit(CV_GAMEKEY_RETURN));
    EXPECT_FALSE(presses.Key(CV_KEY_UP, kReturn, 2));
    EXPECT_TRUE(presses.Pointer(CV_STYLUS_DOWN, 2));
    EXPECT_TRUE(presses.Pointer(CV_STYLUS_MOVE, 2));
    EXPECT_FALSE(presses.Pointer(CV_STYLUS_MOVE, 3));
    EXPECT_FALSE(presses.Pointer(CV_STYLUS_UP, 3));
    EXPECT_TRUE(presses.Pointer(CV_STYLUS_MOVE, 3)) << "nothing held";
}

}  // namespace
