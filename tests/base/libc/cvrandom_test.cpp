/*
 * Pins CvRand's output for fixed seeds so random sequences stay reproducible. Seed 1 starts 41,
 * 18467, and each value lies in 0..CV_RAND_MAX. Reseeding with the same value repeats the sequence
 * exactly.
 */
#include "base/libc/cvrandom.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> Draw(int n)
{
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(CvRand());
    return out;
}

TEST(Random, SequencesOfTheEngineGenerator)
{
    CvSrand(1);
    EXPECT_EQ(Draw(5), (std::vector<int>{41, 18467, 6334, 26500, 19169}));
    CvSrand(0);
    EXPECT_EQ(Draw(3), (std::vector<int>{38, 7719, 21238}));
    CvSrand(0xFFFFFFFFu);
    for (int v : Draw(1000)) {
        ASSERT_GE(v, 0);
        ASSERT_LE(v, CV_RAND_MAX);
    }
}

TEST(Random, SameSeedSameSequence)
{
    CvSrand(1234);
    std::vector<int> first = Draw(20);
    CvSrand(1234);
    EXPECT_EQ(Draw(20), first);
}

}  // namespace
