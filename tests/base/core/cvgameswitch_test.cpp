// One program holding both games' hooks (test doubles) and switching between
// them at run time: the engine calls the running game's hooks, and the shared
// code reads the running game's variant rows.
#include "base/core/cvengine.h"

#include "base/core/cvglobals.h"
#include "base/core/cvlayer_blitters.h"
#include "base/libc/cvgamehooks.h"
#include "platform/platform.h"
#include "tests/base/core/enginetest.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> gCalls;

namespace first {
int Create()
{
    gCalls.push_back("first create");
    return 1;
}
int Destroy()
{
    gCalls.push_back("first destroy");
    return 11;
}
void LowMemory() { gCalls.push_back("first low memory"); }
}  // namespace first

namespace second {
int Create()
{
    gCalls.push_back("second create");
    return 1;
}
int Destroy()
{
    gCalls.push_back("second destroy");
    return 22;
}
void LowMemory() { gCalls.push_back("second low memory"); }
}  // namespace second

const CvGameHooks kFirst{first::Create, first::Destroy, first::LowMemory};
const CvGameHooks kSecond{second::Create, second::Destroy, second::LowMemory};

class GameSwitchTest : public ::testing::Test {
protected:
    dmtest::TempDir dir;
    void SetUp() override
    {
        enginetest::ResetEngine();
        CvFreeMemoryReserve();
        CvResetBlitterLog();
        gCalls.clear();
    }
    void TearDown() override
    {
        CvFreeMemoryReserve();
        CvResetBlitterLog();
        enginetest::ResetEngine();
        PlatShutdown();
    }
    // One pass of the running game: start, a low-memory recovery, stop.
    int Pass()
    {
        EXPECT_EQ(CvEngineStart(), 1);
        CvLowMemory = 1;
        CvRecoverMemory();
        return CvEngineStop();
    }
};

TEST_F(GameSwitchTest, TheEngineCallsTheRunningGamesHooksAndTheCodeReadsItsRows)
{
    CvSetGame(kFirst, CV_VARIANT_GAME1);
    EXPECT_EQ(Pass(), 11);
    EXPECT_EQ(std::wstring(CvGameTitle()), L"Dravimont: The Vessaric Accord");
    CvLogBlitterUse(0x11);  // the first game keeps its blitter log
    EXPECT_EQ(dmtest::ReadFile("blitters.dat").size(), 4u);

    CvSetGame(kSecond, CV_VARIANT_GAME2);
    EXPECT_EQ(Pass(), 22);
    EXPECT_EQ(std::wstring(CvGameTitle()), L"Dravimont 2");
    CvLogBlitterUse(0x22);  // the second game logs nothing
    EXPECT_EQ(dmtest::ReadFile("blitters.dat").size(), 4u);

    CvSetGame(kFirst, CV_VARIANT_GAME1);
    EXPECT_EQ(Pass(), 11);
    CvLogBlitterUse(0x33);
    EXPECT_EQ(dmtest::ReadFile("blitters.dat").size(), 8u);

    const std::vector<std::string> expected{
        "first create",  "first low memory",  "first destroy",
        "second create", "second low memory", "second destroy",
        "first create",  "first low memory",  "first destroy",
    };
    EXPECT_EQ(gCalls, expected);
}

}  // namespace
