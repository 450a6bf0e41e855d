// The cut-scene sample: the written script and the writer's refusals.
#include "tools/sampledata/movie.h"
#include "tests/support/sampleset.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using dmtools::CutScript;
using dmtools::CutText;

// The second game plays no cut-scene: only the first game's set holds it.
TEST(CutSample, TheFirstGameHoldsTheScriptAndItsFiles)
{
    // SampleSet(1) is the first game's sample set; the cut-scene script and every file it uses
    // must be in it for RefuseCut to accept the script.
    const dmtools::DataSet& set = dmtest::SampleSet(1);
    ASSERT_TRUE(set.count("movies/intro.cut"));
    EXPECT_TRUE(set.count("fonts/font2.fnt"));
    EXPECT_TRUE(set.count("sound/beep.wav"));
    EXPECT_TRUE(set.count("music/movie.xm"));
    // RefuseCut returns an empty string when it accepts a script; any other result is the reason
    // it was refused.
    EXPECT_EQ(dmtools::RefuseCut(dmtools::SampleCutScript(), set), "");
    EXPECT_FALSE(dmtest::SampleSet(2).count("movies/intro.cut"));
    // WriteCut writes each section as a bracketed header followed by lines of "time = words joined
    // by comma and space", so MAIN with time 5 and SET POS 1 -2 gives "[MAIN]\n5 = SET, POS, 1,
    // -2\n".
    const std::string text = dmtools::WriteCut({{"MAIN", {{5, {"SET", "POS", "1", "-2"}}}}});
    EXPECT_NE(text.find("[MAIN]\n5 = SET, POS, 1, -2\n"), std::string::npos);
}

// Pairs one script with a fragment that its refusal reason must contain.
struct RefusalCase {
    CutScript script;
    const char* why;
};

class CutRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(CutRefusal, NamesTheFault)
{
    // The set holds only a.spr, so every other file a case names, such as b.spr, m.xm or c.cut, is
    // missing from it.
    const dmtools::DataSet files = {{"a.spr", "x"}};
    const std::string why = dmtools::RefuseCut(GetParam().script, files);
    // The test looks for the fragment inside the reason, so the reason can carry more words; it
    // prints the full reason when the check fails.
    EXPECT_NE(why.find(GetParam().why), std::string::npos) << why;
}

// A chain MAIN to A to B to A counts as starting itself, as MAIN starting MAIN does; file and
// section names are wrapped in CutText, and a time of -1 is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, CutRefusal,
    ::testing::Values(
        RefusalCase{{{"INTRO", {{0, {"SET", "POS", "1", "1"}}}}}, "no MAIN"},
        RefusalCase{{{"MAIN", {}}}, "no lines"},
        RefusalCase{{{"MAIN", {{0, {"START", "SCRIPT", CutText("NONE")}}}}}, "unknown section NONE"},
        RefusalCase{{{"MAIN", {{0, {"SET", "MOUSE", "SCRIPT", CutText("NONE")}}}}}, "unknown section NONE"},
        RefusalCase{{{"MAIN", {{0, {"START", "SCRIPT", CutText("A")}}}},
                     {"A", {{5, {"START", "SCRIPT", CutText("B")}}}},
                     {"B", {{0, {"START", "SCRIPT", CutText("A")}}}}},
                    "starts itself"},
        RefusalCase{{{"MAIN", {{0, {"START", "SCRIPT", CutText("MAIN")}}}}}, "starts itself"},
        RefusalCase{{{"MAIN", {{0, {"SET", "SPRITE", CutText("b.spr")}}}}}, "b.spr, which the set does not hold"},
        RefusalCase{{{"MAIN", {{0, {"START", "MUSIC", CutText("m.xm")}}}}}, "m.xm"},
        RefusalCase{{{"MAIN", {{0, {"SET", "MOUSE", "FILE", CutText("c.cut")}}}}}, "c.cut"},
        RefusalCase{{{"MAIN", {{0, {"SET", "POSITION", "1"}}}}}, "unknown word POSITION"},
        RefusalCase{{{"MAIN", {{-1, {"SET", "POS", "1", "1"}}}}}, "negative time"}));

}  // namespace
