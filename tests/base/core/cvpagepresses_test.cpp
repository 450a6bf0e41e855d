#include "base/core/cvpagepresses.h"

#include "base/core/cvgamekey.h"
#include "base/core/cvscreen.h"
#include "base/libc/cvvariant.h"

#include <gtest/gtest.h>

namespace {

constexpr int kReturn = 13, kEscape = 27;

TEST(PagePressesTest, AKeysReleaseActsOnlyOnTheShowingOfItsPress)
{
    CVPAGEPRESSES presses;
    presses.See(1);
    // Pressed and let go on one page: it acts.
    presses.KeyDown(kReturn, 1);
    EXPECT_TRUE(presses.KeyUp(kReturn, 1));
    // Pressed on page 1, let go on page 2: it does not.
    presses.KeyDown(kReturn, 1);
    EXPECT_FALSE(presses.KeyUp(kReturn, 2));
    // Pressed on page 2, page 1 shown and page 2 again: another showing.
    presses.KeyDown(kReturn, 2);
    presses.See(1);
    EXPECT_FALSE(presses.KeyUp(kReturn, 2));
    // The press is forgotten with its release, and a release never pressed acts.
    EXPECT_TRUE(presses.KeyUp(kReturn, 2));
    // Each key keeps its own press.
    presses.KeyDown(kEscape, 2);
    presses.See(3);
    presses.KeyDown(kReturn, 3);
    EXPECT_TRUE(presses.KeyUp(kReturn, 3));
    EXPECT_FALSE(presses.KeyUp(kEscape, 3));
}

TEST(PagePressesTest, ThePointersReleaseActsOnlyOnTheShowingOfItsPress)
{
    CVPAGEPRESSES presses;
    presses.StylusDown(4);
    EXPECT_FALSE(presses.StylusHeldFromElsewhere(4));
    EXPECT_TRUE(presses.StylusUp(4));
    presses.StylusDown(4);
    EXPECT_TRUE(presses.StylusHeldFromElsewhere(5));
    EXPECT_FALSE(presses.StylusUp(5));
    // Back to page 4 while held: still another showing than the press's.
    presses.StylusDown(4);
    presses.See(5);
    EXPECT_FALSE(presses.StylusUp(4));
    // Released, nothing is held; a release without a press acts.
    EXPECT_FALSE(presses.StylusHeldFromElsewhere(6));
    EXPECT_TRUE(presses.StylusUp(6));
}

TEST(PagePressesTest, ClearForgetsEveryPress)
{
    CVPAGEPRESSES presses;
    presses.KeyDown(kReturn, 1);
    presses.StylusDown(1);
    presses.Clear();
    EXPECT_FALSE(presses.StylusHeldFromElsewhere(2));
    EXPECT_TRUE(presses.KeyUp(kReturn, 2));
    EXPECT_TRUE(presses.StylusUp(2));
}

TEST(PagePressesTest, OnlyTheGameKeysPressedOnThisShowingCountAsHeldHere)
{
    CVPAGEPRESSES presses;
    presses.KeyDown(40, 1, CV_GAMEKEY_DOWN);
    EXPECT_EQ(presses.GameKeysHeldHere(1), CvGameKeyBit(CV_GAMEKEY_DOWN));
    // Held into page 2: not page 2's.
    EXPECT_EQ(presses.GameKeysHeldHere(2), 0u);
    presses.KeyDown(38, 2, CV_GAMEKEY_UP);
    presses.KeyDown(kReturn, 2);  // no game key given
    EXPECT_EQ(presses.GameKeysHeldHere(2), CvGameKeyBit(CV_GAMEKEY_UP));
    EXPECT_FALSE(presses.KeyUp(40, 2));
    EXPECT_TRUE(presses.KeyUp(38, 2));
    EXPECT_EQ(presses.GameKeysHeldHere(2), 0u);
}

// The second game hands every pointer release to the current screen: one whose press
// the screen did not see came from another screen and does not act there.
TEST(PagePressesTest, ThePointersReleaseWithoutItsPressActsOnlyWhereReleasesFollowTheirPress)
{
    for (const CvVariant variant : {CvVariant::Game1, CvVariant::Game2}) {
        CvSetVariant(variant);
        CVPAGEPRESSES presses;
        EXPECT_EQ(presses.StylusUp(1), variant == CvVariant::Game1);
        presses.StylusDown(1);
        EXPECT_TRUE(presses.StylusUp(1));
        EXPECT_TRUE(presses.KeyUp(kReturn, 1)) << "the window procedure hands on only keys pressed here";
    }
    CvSetVariant(CvVariant::Game1);
}

// The event forms: a press is recorded and acts, a release and a move answer as the
// calls above.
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
