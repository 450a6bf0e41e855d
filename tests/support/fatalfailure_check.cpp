// A program whose first case fails on purpose: an ASSERT in a helper, then a line that
// would read through the null pointer the helper left. CTest runs it and passes when
// the second case still ran and no sanitizer report came (tests/support/CMakeLists.txt):
// the fatal failure ended its own case only.
#include <gtest/gtest.h>

namespace {

struct Screen {
    const int* menu = nullptr;
};

void Show(Screen& screen, bool shown)
{
    static const int kMenu = 7;
    ASSERT_TRUE(shown) << "failed on purpose: the screen was not shown";
    screen.menu = &kMenu;
}

TEST(FatalFailure, InAHelperEndsItsCase)
{
    Screen screen;
    Show(screen, false);
    EXPECT_EQ(*screen.menu, 7);
}

TEST(FatalFailure, TheNextCaseRuns)
{
    Screen screen;
    Show(screen, true);
    EXPECT_EQ(*screen.menu, 7);
}

}  // namespace
