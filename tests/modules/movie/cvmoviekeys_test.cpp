/*
 * Tests the cut-scene key helpers. CVMOVIEVALUE is checked for set, get and a stepped blend toward
 * a target. CvMovieTime is checked for turning a key name into a time. CvMovieReadKeys is checked
 * for gathering a group's lines into keys ordered by time and then by block.
 */
#include "modules/movie/cvmoviekeys.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(MovieValue, SetGetAndBlendReachTheTarget)
{
    CVMOVIEVALUE v;
    v.Set(-7);
    EXPECT_EQ(v.Get(), -7);
    v.Set(0);
    v.BlendTo(100, 50);
    // A 50-step blend run for exactly 50 Steps must land on the target exactly.
    for (int i = 0; i < 50; ++i) v.Step();
    EXPECT_EQ(v.Get(), 100);
    v.Step();
    EXPECT_EQ(v.Get(), 100) << "no steps are left";
}

TEST(MovieValue, ExtremesWrapInsteadOfOverflowing)
{
    CVMOVIEVALUE v;
    // A blend from INT_MAX to INT_MIN in one step must run without trapping; this test checks only
    // that the value wraps.
    v.Set(INT_MAX);
    v.BlendTo(INT_MIN, 1);
    v.Step();
    v.Set(40000);  // beyond 16 bits: the 16.16 value is cut to 32 bits
    // 40000 << 16 is 2621440000, which is past INT32_MAX and reads as -1673527296; dividing by
    // 65536 gives the expected -25536.
    EXPECT_EQ(v.Get(), static_cast<int32_t>(static_cast<uint32_t>(40000u << 16)) / 65536);
}

struct TimeCase {
    const char* name;
    int32_t time;
};

class MovieTimeTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(MovieTimeTest, KeyNameIsADecimalTime)
{
    EXPECT_EQ(CvMovieTime(GetParam().name), GetParam().time);
}

// The digits are read up to the first non-digit, and a leading space is skipped. Null, empty and
// non-numeric names give 0. 4294967306 is 2^32 + 10, so it wraps to 10.
INSTANTIATE_TEST_SUITE_P(Names, MovieTimeTest,
                         ::testing::Values(TimeCase{"10", 10}, TimeCase{" 7x", 7}, TimeCase{"-3", -3},
                                           TimeCase{"abc", 0}, TimeCase{"", 0}, TimeCase{nullptr, 0},
                                           TimeCase{"4294967306", 10}));

TEST(MovieKeys, SortedByTimeThenBlockWithoutALimitPerTime)
{
    CVINIREAD reader;
    reader.SetFlagTable(CvMovieKeywords);
    std::string text = "[A]\n5 = SET, POS\n";
    // 150 keys share time 1, so any cap on keys per time would drop some of them.
    for (int i = 0; i < 150; ++i) text += "1 = SET, EVENT, \"e" + std::to_string(i) + "\"\n";
    text += "2 = FINISH\n[B]\n[A]\n0 = START, SCRIPT, \"B\"\n";
    reader.Parse(text.c_str());
    // The second [A] block follows an empty [B], and its lines join the group found by name.
    const auto keys = CvMovieReadKeys(reader.FindGroup("A"));
    // 153 keys are 1 at time 5, 150 at time 1, 1 at time 2, and 1 at time 0 from the repeated [A]
    // block.
    ASSERT_EQ(keys.size(), 153u);
    EXPECT_EQ(keys[0].time, 0);
    EXPECT_EQ(keys[0].verb, CVMOVIE_START);
    EXPECT_EQ(keys[0].keyword, CVMOVIE_SCRIPT);
    for (int i = 0; i < 150; ++i) {
        EXPECT_EQ(keys[1 + i].time, 1);
        // Field 2 of each key is the quoted name after SET and EVENT, and the keys keep their
        // written order within time 1.
        EXPECT_STREQ(CvMovieText(keys[1 + i].pKey, 2, ""), ("e" + std::to_string(i)).c_str());
    }
    EXPECT_EQ(keys[151].time, 2);
    EXPECT_EQ(keys[151].keyword, 0) << "a line of one value has keyword 0";
    EXPECT_EQ(keys[152].time, 5);
}

}  // namespace
