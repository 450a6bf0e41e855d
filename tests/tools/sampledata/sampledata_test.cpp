// The sample-data generator: the game sets, the player's sounds, and the writer refusing names that leave the folder.
#include "tools/sampledata/sampledata.h"
#include "tools/sampledata/playersounds.h"

#include "base/filesys/cvfilesys.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace {

TEST(SampleData, BothGamesHaveTheGameFrameSet)
{
    for (int game : {1, 2}) {
        dmtools::DataSet set = dmtools::SampleData(game);
        EXPECT_TRUE(set.count("title/loading1.spr")) << "game " << game;
        EXPECT_TRUE(set.count("fonts/version.fnt")) << "game " << game;
    }
    EXPECT_TRUE(dmtools::SampleData(1).count("sample.vrc"));
    EXPECT_NE(dmtools::SampleData(1).at("title/loading1.bmp"), dmtools::SampleData(2).at("title/loading1.bmp"))
        << "each game's pictures fill its own frame";
}

TEST(SampleData, ThePlayersSoundsAreWaves)
{
    const dmtools::DataSet set = dmtools::SampleData(1);
    for (const char* name : dmtools::kPlayerSounds) {
        ASSERT_TRUE(set.count(name)) << name;
        EXPECT_EQ(set.at(name).substr(0, 4), "RIFF") << name;
        EXPECT_GT(set.at(name).size(), 4000u) << name;
    }
}

TEST(SampleData, WriterKeepsNamesInsideTheFolder)
{
    dmtest::TempDir dir;
    EXPECT_TRUE(dmtools::WriteDataSet("out", {{"a/b.txt", "x"}}));
    EXPECT_TRUE(std::filesystem::exists("out/a/b.txt"));
    EXPECT_FALSE(dmtools::WriteDataSet("out", {{"../escape.txt", "x"}}));
    EXPECT_FALSE(dmtools::WriteDataSet("out", {{"/tmp/escape.txt", "x"}}));
    EXPECT_FALSE(std::filesystem::exists("escape.txt"));
}

// data.zip holds the whole set, and the engine's file system delivers every file of
// it by the name the set gives, with '\\' for '/' and in any case.
TEST(SampleData, DataZipDeliversTheWholeSet)
{
    dmtest::TempDir dir;
    const dmtools::DataSet set = dmtools::SampleData(1);
    ASSERT_TRUE(dmtools::WriteDataZip(".", set));
    ASSERT_TRUE(std::filesystem::exists("data.zip"));
    CVFILESYS files;
    for (const auto& [name, bytes] : set) {
        std::wstring asked;
        for (char c : name) asked += static_cast<wchar_t>(c == '/' ? '\\' : (c >= 'a' && c <= 'z' ? c - 32 : c));
        uint8_t* data = nullptr;
        uint32_t length = 0;
        ASSERT_EQ(files.LoadWholeFile(asked.c_str(), &data, &length), 0) << name;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(data), length), bytes) << name;
        delete[] data;
    }
}

// Two spellings of one file (as the stores compare names) and names outside the
// folder are refused, naming them.
TEST(SampleData, DataZipRefusesTwoSpellingsOfOneFile)
{
    const struct {
        dmtools::DataSet set;
        const char* named;
    } cases[] = {
        {{{"gfx/HUD/hud.ini", "a"}, {"gfx/hud/hud.ini", "b"}}, "gfx/HUD/hud.ini and gfx/hud/hud.ini"},
        {{{"menu\\menu.def", "a"}, {"menu/menu.def", "b"}}, "menu.def"},
        {{{"../up.txt", "a"}}, "../up.txt"},
        {{{"..\\up.txt", "a"}}, "up.txt"},
    };
    for (const auto& c : cases) {
        try {
            dmtools::DataZip(c.set);
            ADD_FAILURE() << c.named << " was not refused";
        } catch (const std::invalid_argument& refusal) {
            EXPECT_NE(std::string(refusal.what()).find(c.named), std::string::npos) << refusal.what();
        }
    }
    EXPECT_NO_THROW(dmtools::DataZip({{"a/b.txt", "x"}, {"a/c.txt", "y"}}));
}

// What a run asked that the set does not write, as the stores compare names, besides
// the files the game may miss by design.
TEST(SampleData, UnwrittenReadsLeaveOutWhatTheGameMayMiss)
{
    const dmtools::DataSet set = {{"menu/menu.def", "x"}, {"sounds/ingame/message2.wav", "y"}};
    const std::vector<std::string> asked = {
        "MENU\\Menu.def", "menu/menu_en.def", "menu/menu_de.def", "settings.ini", "CVkeymap.txt",
        "sounds/ingame/message2.wav", "sounds/speech/message2.wav", "ui/home_en.def", "menu/menu_english.def"};
    EXPECT_EQ(dmtools::UnwrittenReads(set, asked),
              (std::vector<std::string>{"sounds/speech/message2.wav", "ui/home_en.def", "menu/menu_english.def"}));
}

}  // namespace
