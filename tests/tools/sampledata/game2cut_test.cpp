// The second game's cut of the sample set: the shared files it never asks for leave
// its set, and only those; the first game's set keeps everything its modules write.
#include "tools/sampledata/game2cut.h"
#include "tools/sampledata/sampledata.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

TEST(Game2Cut, TheSecondGamesSetIsItsModulesLessTheDroppedNames)
{
    const dmtools::DataSet modules = dmtools::ModuleData(2);
    const dmtools::DataSet set = dmtools::SampleData(2);
    dmtools::DataSet expected = modules;
    for (const dmtools::Game2Drop& drop : dmtools::Game2Drops()) {
        EXPECT_FALSE(drop.names.empty()) << drop.why;
        for (const std::string& name : drop.names) {
            EXPECT_TRUE(modules.count(name)) << "no module writes " << name << " any more";
            EXPECT_FALSE(set.count(name)) << name << " stays in the second game's set";
            expected.erase(name);
        }
    }
    EXPECT_TRUE(set == expected) << "the cut removes the dropped names and nothing else";
}

TEST(Game2Cut, TheFirstGamesSetIsUncutAndHoldsEveryDroppedName)
{
    const dmtools::DataSet set = dmtools::SampleData(1);
    EXPECT_TRUE(set == dmtools::ModuleData(1));
    for (const dmtools::Game2Drop& drop : dmtools::Game2Drops())
        for (const std::string& name : drop.names) EXPECT_TRUE(set.count(name)) << name;
}

// No file the second game keeps names a dropped file (as the stores spell names: any
// case, '\\' or '/'), so nothing it reads can lead to one.
TEST(Game2Cut, NoKeptFileNamesADroppedFile)
{
    const dmtools::DataSet set = dmtools::SampleData(2);
    auto partOfName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (const auto& [file, bytes] : set) {
        const std::string text = dmtools::StoreSpelling(bytes);
        for (const dmtools::Game2Drop& drop : dmtools::Game2Drops())
            for (const std::string& name : drop.names) {
                for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
                    const bool alone = (at == 0 || !partOfName(text[at - 1])) &&
                                       (at + name.size() == text.size() || !partOfName(text[at + name.size()]));
                    EXPECT_FALSE(alone) << file << " names the dropped " << name;
                }
            }
    }
}

TEST(Game2Cut, CutLeavesOtherNamesAndSkipsMissingOnes)
{
    dmtools::DataSet set = {{"missions/battle1.ini", "x"}, {"missions/templates2.ini", "y"}};
    dmtools::CutToGame2(set);
    EXPECT_EQ(set, (dmtools::DataSet{{"missions/templates2.ini", "y"}}));
}

}  // namespace
