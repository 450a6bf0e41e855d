// The second game's results pages and survival script in the sample set, and the
// generator's refusals: results pages missing or out of order, and a script the
// battle could not end a flight of (no "Done_GetStatus").
#include "tests/support/sampleset.h"
#include "tools/sampledata/resultspage2.h"
#include "tools/sampledata/scene2.h"
#include "tools/sampledata/survival2.h"
#include "tools/sampledata/piratepack.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace {

TEST(ResultsPageSampleData, EightPagesInIndexOrderEachWithItsTextsAndCommands)
{
    // The results pages and the survival script belong only to the second game's sample set.
    const dmtools::DataSet& set = dmtest::SampleSet(2);
    ASSERT_TRUE(set.count(dmtools::kResultsMenuFile));
    const std::string def = set.at(dmtools::kResultsMenuFile);
    // Each search starts just after the previous page's tag, so the pages must appear in the order
    // ResultsPageNames gives.
    size_t at = 0;
    int index = 0;
    for (const std::string& page : dmtools::ResultsPageNames()) {
        // The trailing space stops a page name from matching a longer name that starts with it.
        const size_t found = def.find("<PAGE NAME=" + page + " ", at);
        ASSERT_NE(found, std::string::npos) << page;
        const size_t next = def.find("<PAGE ", found + 1);
        // A page's body runs from its own tag up to the next "<PAGE " tag, or to the end of the
        // file for the last page.
        const std::string body = def.substr(found, next == std::string::npos ? std::string::npos : next - found);
        // Each text object carries its page's index as a suffix; on the third page (index 2) the
        // test looks for "OBJNAME=<object>_2>".
        for (const std::string& object : dmtools::ResultsTextObjects())
            EXPECT_NE(body.find("OBJNAME=" + object + "_" + std::to_string(index) + ">"), std::string::npos)
                << object << " on " << page;
        for (const std::string& command : dmtools::ResultsCommands())
            EXPECT_NE(body.find("PAGE=" + command + " "), std::string::npos) << command << " on " << page;
        at = found + 1;
        ++index;
    }
    // Exactly eight names must each be found.
    EXPECT_EQ(index, 8);
}

TEST(ResultsPageSampleData, RefusesPagesMissingOrOutOfOrder)
{
    auto pages = dmtools::SampleResultsPages();
    EXPECT_NO_THROW(dmtools::ResultsMenuFile(pages));
    auto swapped = pages;
    // The first two swaps and renames make the page order wrong, and the generator must throw
    // rather than write the file.
    std::swap(swapped[1], swapped[2]);
    EXPECT_THROW(dmtools::ResultsMenuFile(swapped), std::runtime_error);
    auto missing = pages;
    missing.pop_back();
    EXPECT_THROW(dmtools::ResultsMenuFile(missing), std::runtime_error);
    auto renamed = pages;
    // Page 6 is given a name outside the expected list.
    renamed[6].name = "SURVIVAL";
    EXPECT_THROW(dmtools::ResultsMenuFile(renamed), std::runtime_error);
}

TEST(SurvivalSampleData, TheSurvivalMissionFliesItsOwnScriptWhichAnswersTheStatus)
{
    const dmtools::DataSet& set = dmtest::SampleSet(2);
    ASSERT_TRUE(set.count(dmtools::kSurvivalMissionFile));
    // The mission file's text must name the survival script, and that script must be in the set.
    EXPECT_NE(set.at(dmtools::kSurvivalMissionFile).find(dmtools::kSurvivalScript), std::string::npos);
    EXPECT_TRUE(set.count(dmtools::kSurvivalScript));
    EXPECT_EQ(dmtools::RefuseGame2Script(dmtools::SurvivalScript(), dmtools::kSurvivalScript), "");
}

TEST(SurvivalSampleData, AScriptWithoutDoneGetStatusIsRefused)
{
    // This script has Init and Done_GetText but no Done_GetStatus, so the refusal reason must name
    // Done_GetStatus.
    const std::string script = "func Init void ()\n    ret\nend\n"
                               "func Done_GetText string (long lost)\n    push.text \"x\"\n    ret\nend\n";
    EXPECT_NE(dmtools::RefuseGame2Script(script, "x.vrc").find("Done_GetStatus"), std::string::npos);
    const std::string wrongType = script + "func Done_GetStatus void (long lost)\n    ret\nend\n";
    // A Done_GetStatus that returns void is refused; the fitting version below returns long.
    EXPECT_NE(dmtools::RefuseGame2Script(wrongType, "x.vrc"), "");
    const std::string fits = script + "func Done_GetStatus long (long lost)\n    push.long 0\n    ret\nend\n";
    EXPECT_EQ(dmtools::RefuseGame2Script(fits, "x.vrc"), "");
    // The battle asks for the status only: a script without "Done_GetText" fits.
    const std::string statusOnly =
        "func Init void ()\n    ret\nend\nfunc Done_GetStatus long (long lost)\n    push.long 0\n    ret\nend\n";
    EXPECT_EQ(dmtools::RefuseGame2Script(statusOnly, "x.vrc"), "");
}

}  // namespace
