// The second game's one pack: the sample's title, missions and mails read from the
// fixed pack file, the same pack on every build, and an empty pack where the file or
// a section is missing.
#include "game2/zvmissionpack.h"

#include "tests/game2/game2test.h"
#include "tools/sampledata/piratepack.h"

#include <gtest/gtest.h>

namespace {

using game2::ZVMissionPack;

// Fixture that writes data files into the working directory, from which the pack reads.
class Game2PackTest : public g2test::Game2Test {
protected:
    void Write(const dmtools::DataSet& set) { ASSERT_TRUE(dmtools::WriteDataSet(".", set)); }
    // The sample pack data is built once on first use and shared by every test in this fixture.
    static const dmtools::DataSet& Pack()
    {
        static const dmtools::DataSet set = dmtools::PiratePackData();
        return set;
    }
};

// The name passed in does not choose the file: "ANY" still reads the fixed pack file.
TEST_F(Game2PackTest, ReadsTheSampleMissionsAndMailsFromTheFixedFile)
{
    Write(Pack());
    const dmtools::PiratePackSpec spec = dmtools::SamplePiratePack();
    ZVMissionPack pack(L"ANY");
    EXPECT_EQ(pack.Title, "Pirate Pack");
    EXPECT_EQ(pack.ResourceFileName, "config/race/pirate.def");
    ASSERT_EQ(pack.Missions.size(), 16u);
    for (size_t i = 0; i < spec.missions.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pack.Missions[i]->Number, spec.missions[i].number);
        EXPECT_EQ(pack.Missions[i]->Title, spec.missions[i].title);
        EXPECT_EQ(pack.Missions[i]->MissionFile, spec.missions[i].file);
        // Each mission's file is part of the written data set, so the pack refers only to files
        // that exist.
        EXPECT_EQ(Pack().count(spec.missions[i].file), 1u);
    }
    ASSERT_EQ(pack.Messages.size(), spec.mails.size());
    EXPECT_EQ(pack.Messages[3]->Threshold, spec.mails[3].threshold);
    EXPECT_EQ(pack.Messages[3]->Subject, spec.mails[3].subject);
    EXPECT_EQ(pack.Messages[3]->PageFile, spec.mails[3].page);
    EXPECT_TRUE(pack.SecondMissions.empty());
    EXPECT_EQ(Pack().count(dmtools::kSurvivalMissionFile), 1u);
}

TEST_F(Game2PackTest, BuiltTwiceGivesTheSameMissionsWhateverTheName)
{
    Write(Pack());
    ZVMissionPack first(L"PIR");
    ZVMissionPack second(nullptr);
    ASSERT_EQ(first.Missions.size(), second.Missions.size());
    for (size_t i = 0; i < first.Missions.size(); ++i) {
        EXPECT_EQ(first.Missions[i]->Title, second.Missions[i]->Title);
        EXPECT_EQ(first.Missions[i]->MissionFile, second.Missions[i]->MissionFile);
    }
    EXPECT_EQ(first.Messages.size(), second.Messages.size());
}

TEST_F(Game2PackTest, AMissingFileOrSectionGivesAnEmptyList)
{
    {
        ZVMissionPack pack(L"PIR");
        // Even with no pack file, the title is set while both lists stay empty.
        EXPECT_EQ(pack.Title, "Pirate Pack");
        EXPECT_TRUE(pack.Missions.empty());
        EXPECT_TRUE(pack.Messages.empty());
    }
    // A pack file with only a messages section: the missions list stays empty and the single mail
    // is read.
    Write({{dmtools::kPiratePackFile, "[messages]\nmail1 = 0, \"Hi\", \"a\", \"b\", \"ui/x.def\"\n"}});
    // Reopened so the pack built next reads the file just written.
    ReopenFileSystem();
    ZVMissionPack pack(L"PIR");
    EXPECT_TRUE(pack.Missions.empty());
    EXPECT_EQ(pack.Messages.size(), 1u);
}

TEST(PiratePackWriter, RefusesMissionNumbersWithAGap)
{
    dmtools::PiratePackSpec spec = dmtools::SamplePiratePack();
    // Mission 5 is numbered 40, which leaves a gap in the numbering that the writer rejects with a
    // `std::runtime_error`.
    spec.missions[4].number = 40;
    EXPECT_THROW(dmtools::PiratePackFile(spec), std::runtime_error);
}

}  // namespace
