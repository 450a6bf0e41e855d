// Mission packs: the sample pack, missions by key number, mails of every
// [messages] section in order, rank names cut at 63, and the fallbacks for what
// is missing or short.
#include "base/sprites/cvfont.h"
#include "game1/zvmissionpack.h"
#include "tests/game1/game1test.h"
#include "tools/sampledata/game1.h"
#include "tools/sampledata/ui.h"

#include <memory>

namespace {

// Fixture whose helpers write the sample data and the pack files into the working folder. Each
// test writes its files first, because a ZVMissionPack is checked right after it is built from
// them.
class PackTest : public g1test::Game1Test {
protected:
    // The sample fonts' glyph strip and missions.def naming pack.ini and res.ini.
    void WriteBase(bool withPackRow = true)
    {
        // The UI data set goes first and the Game1 set second. Game1Data carries its own
        // missions.def with the PIR row, which SamplePack relies on.
        dmtools::WriteDataSet(".", dmtools::UiData(480, 272));
        dmtools::WriteDataSet(".", dmtools::Game1Data());
        // With the row, missions.def is replaced by a single FED row. A PIR pack then finds no
        // row, as WithoutRowOrFilesThePackIsEmpty expects.
        if (withPackRow) {
            // The row gives the title, the resource file, the pack file and a number.
            // MissionsByKeyNumberAndMailsInFileOrder shows that the number changes nothing.
            dmtest::WriteFile("missions.def",
                              "[MissionPacks]\nFED = \"Fleet\", \"res.ini\", \"pack.ini\", 77\n");
        }
    }
    // Builds a res.ini [gfx] section that holds all three font keys. Any extra lines are appended
    // to the same section, so RankNames lands inside [gfx].
    static std::string Gfx(const std::string& extra = "")
    {
        return "[gfx]\nDockBG = \"dock.bmp\"\nStandardFont = \"pack_standard\"\nHudFont = \"pack_hud\"\n"
               "TimeFont = \"pack_time\"\nHomeUIHead = \"head.def\"\n" + extra;
    }
    // Pairs each mission's number with its title, so one vector comparison checks both the order
    // and the key numbers.
    std::vector<std::string> Titles(const ZVMissionPack& pack) const
    {
        std::vector<std::string> titles;
        for (const auto& m : pack.Missions) titles.push_back(std::to_string(m->Number) + " " + m->Title);
        return titles;
    }
};

TEST_F(PackTest, SamplePack)
{
    // No FED row is written, so the sample missions.def and its PIR pack are read as the data set
    // wrote them.
    WriteBase(false);
    ZVMissionPack pack(L"PIR");
    EXPECT_EQ(pack.Title, "Free Traders of the Rim");
    // Sixteen missions, the last with the final screen after it; two mails before the
    // first mission and one before each of the others.
    ASSERT_EQ(pack.Missions.size(), 16u);
    EXPECT_EQ(pack.Missions[15]->Number, 16);
    EXPECT_EQ(pack.Missions[15]->MissionFile, "missions/pir_m16.ini");
    // Seventeen mails: two before mission 1 and one before each of missions 2 to 16.
    ASSERT_EQ(pack.Messages.size(), 17u);
    EXPECT_EQ(pack.Messages[0]->Threshold, 0);
    EXPECT_EQ(pack.Messages[0]->Subject, "Welcome");
    EXPECT_EQ(pack.Messages[2]->PageFile, "ui/mails/mail3.def");
    // The last mail's threshold is 15, one less than the number of the mission it comes before.
    EXPECT_EQ(pack.Messages[16]->Threshold, 15);
    EXPECT_TRUE(pack.SecondMissions.empty());
    EXPECT_EQ(pack.RankNames[0], "Deckhand");
    EXPECT_EQ(pack.RankNames[31], "Rim Legend");
    EXPECT_EQ(pack.DockBG, L"gfx/dock/dock_bg.spr");
    EXPECT_EQ(pack.HomeUIMail, L"ui/home_mail.def");
    ASSERT_TRUE(pack.StandardFont && pack.HudFont && pack.TimeFont);
    EXPECT_GT(pack.StandardFont->GlyphWidth('A'), 0);
    // Loading the sample pack raises no message box.
    EXPECT_TRUE(capture.Boxes().empty());
}

TEST_F(PackTest, MissionsByKeyNumberAndMailsInFileOrder)
{
    WriteBase();
    // The [missions] keys are written 3, 1, 2, and the mail keys are b, a, z across two [messages]
    // sections. Missions come back ordered by the number in the key, while mails keep the order
    // they were written in, through both sections.
    dmtest::WriteFile("pack.ini",
                      "[messages]\nb = 0, \"first\", \"x\", \"y\", \"p1\"\na = 2, \"second\", \"x\", \"y\", \"p2\"\n"
                      "[missions]\nmission3 = \"C\", \"c\", \"m3\"\nmission1 = \"A\", \"a\", \"m1\"\n"
                      "mission2 = \"B\", \"b\", \"m2\"\n"
                      "[messages]\nz = 1, \"third\", \"x\", \"y\", \"p3\"\n");
    dmtest::WriteFile("res.ini", Gfx());
    ZVMissionPack pack(L"FED");
    EXPECT_EQ(Titles(pack), (std::vector<std::string>{"1 A", "2 B", "3 C"}));
    std::vector<std::string> subjects;
    for (const auto& m : pack.Messages) subjects.push_back(m->Subject);
    EXPECT_EQ(subjects, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(pack.Title, "Fleet") << "the row's number has no effect";
}

TEST_F(PackTest, MissingAndShortKeysAreSkippedWithAWarning)
{
    WriteBase();
    // mission3 has only two values, mission2 is absent and mission9 stands alone. Only mission1
    // loads, and neither mission3 nor mission9 appears in the list.
    dmtest::WriteFile("pack.ini",
                      "[missions]\nmission1 = \"A\", \"a\", \"m1\"\nmission3 = \"C\", \"c\"\nmission9 = \"X\", \"x\", \"x\"\n"
                      "[messages]\nok = 0, \"s\", \"x\", \"y\", \"p\"\nshort = 0, \"s\", \"x\", \"y\"\n");
    dmtest::WriteFile("res.ini", Gfx());
    ZVMissionPack pack(L"FED");
    EXPECT_EQ(Titles(pack), (std::vector<std::string>{"1 A"}));
    EXPECT_EQ(pack.Messages.size(), 1u);
    // Each warning names the file, the section and the key, and says what is wrong.
    const std::wstring boxes = BoxTexts();
    EXPECT_NE(boxes.find(L"pack.ini: [missions] mission2 is missing"), std::wstring::npos) << boxes;
    EXPECT_NE(boxes.find(L"pack.ini: [missions] mission3 has fewer than 3 values"), std::wstring::npos) << boxes;
    EXPECT_NE(boxes.find(L"pack.ini: [messages] short has fewer than 5 values"), std::wstring::npos) << boxes;
}

TEST_F(PackTest, RankNamesAreCutAndMissingNamesAreEmpty)
{
    WriteBase();
    dmtest::WriteFile("pack.ini", "[missions]\n");
    // The first rank name has 70 characters and comes back cut to 63. The second is kept whole,
    // and every later slot is empty.
    dmtest::WriteFile("res.ini", Gfx("RankNames = \"" + std::string(70, 'r') + "\", \"Two\"\n"));
    ZVMissionPack pack(L"FED");
    EXPECT_EQ(pack.RankNames[0], std::string(63, 'r'));
    EXPECT_EQ(pack.RankNames[1], "Two");
    EXPECT_EQ(pack.RankNames[2], "");
    // Keys absent from res.ini leave empty paths rather than failing the load.
    EXPECT_EQ(pack.BriefingBG, L"");
    EXPECT_EQ(pack.HomeUIBody, L"");
    // An empty [missions] section gives an empty mission list without a warning.
    EXPECT_TRUE(pack.Missions.empty());
}

TEST_F(PackTest, WithoutRowOrFilesThePackIsEmpty)
{
    {
        ZVMissionPack pack(L"PIR");  // no missions.def
        EXPECT_TRUE(pack.Missions.empty());
        EXPECT_EQ(pack.StandardFont, nullptr);
    }
    WriteBase();
    {
        ZVMissionPack pack(L"PIR");  // no row for the faction
        EXPECT_TRUE(pack.Missions.empty() && pack.Messages.empty());
        EXPECT_EQ(pack.Title, "");
        EXPECT_EQ(pack.StandardFont, nullptr);
    }
    // From here the FED row finds res.ini, but pack.ini was never written.
    dmtest::WriteFile("res.ini", Gfx());
    {
        ZVMissionPack pack(L"FED");  // no pack file: the resources still load
        EXPECT_TRUE(pack.Missions.empty() && pack.Messages.empty());
        EXPECT_NE(pack.StandardFont, nullptr);
    }
    // None of the three stages raises a message box.
    EXPECT_TRUE(capture.Boxes().empty());
}

TEST_F(PackTest, AMissingFontKeyIsTheFileReport)
{
    WriteBase();
    dmtest::WriteFile("pack.ini", "[missions]\n");
    // HudFont is missing, and the last box names that file, section and key. The pack's
    // construction ends through the harness's FatalExit instead of returning.
    dmtest::WriteFile("res.ini", "[gfx]\nStandardFont = \"pack_standard\"\nTimeFont = \"pack_time\"\n");
    bool ended = false;
    try {
        ZVMissionPack pack(L"FED");
    } catch (const dmtest::FatalExit&) {
        ended = true;
    }
    EXPECT_TRUE(ended) << "the program ends";
    ASSERT_FALSE(capture.Boxes().empty());
    EXPECT_NE(capture.Boxes().back().text.find(L"res.ini [gfx] HudFont"), std::wstring::npos);
}

// The writer refuses mission numbers that leave a gap and rank names over 63 characters. The
// latter is the same length the reader cuts to in RankNamesAreCutAndMissingNamesAreEmpty.
TEST(SamplePackWriter, RefusesGapsAndLongRankNames)
{
    dmtools::PackSpec gap = dmtools::SamplePack();
    // Giving the second mission the number 3 makes the gap the writer refuses.
    gap.missions[1].number = 3;
    EXPECT_THROW(
        {
            try {
                dmtools::PackFiles(gap);
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("without a gap"), std::string::npos) << e.what();
                throw;
            }
        },
        std::runtime_error);
    dmtools::PackSpec longName = dmtools::SamplePack();
    longName.rankNames[5] = std::string(64, 'x');
    EXPECT_THROW(dmtools::PackFiles(longName), std::runtime_error);
    // Exactly 63 characters is accepted.
    longName.rankNames[5] = std::string(63, 'x');
    EXPECT_NO_THROW(dmtools::PackFiles(longName));
    const dmtools::DataSet data = dmtools::Game1Data();
    // The Game1 data set holds language.ini with this key, plus missions.def and the PIR pack's
    // two files.
    EXPECT_NE(data.at("language.ini").find("shippropery = "), std::string::npos);
    EXPECT_TRUE(data.count("missions.def") && data.count("packs/pir/pack.ini") && data.count("packs/pir/resources.ini"));
}

}  // namespace
