// The sample-data generator: the game sets, the player's sounds, and the writer refusing names that leave the folder.
#include "tools/sampledata/sampledata.h"
#include "tools/sampledata/game1.h"
#include "tools/sampledata/home.h"
#include "tools/sampledata/playersounds.h"
#include "tools/sampledata/textfonts.h"

#include "tools/sampledata/debriefing.h"

#include "base/filesys/cvfilesys.h"
#include "tests/support/testsupport.h"
#include "tests/support/sampleset.h"
#include "tests/tools/sampledata/plantedfaults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

TEST(SampleData, BothGamesHaveTheGameFrameSet)
{
    for (int game : {1, 2}) {
        dmtools::DataSet set = dmtest::SampleSet(game);
        EXPECT_TRUE(set.count("title/loading1.spr")) << "game " << game;
        EXPECT_TRUE(set.count("fonts/version.fnt")) << "game " << game;
    }
    EXPECT_TRUE(dmtest::SampleSet(1).count("sample.vrc"));
    EXPECT_NE(dmtest::SampleSet(1).at("title/loading1.bmp"), dmtest::SampleSet(2).at("title/loading1.bmp"))
        << "each game's pictures fill its own frame";
}

// The set the tests share (written once per CTest run by the `sampledata` program and
// read back, or made in the test program) is the generator's set, file for file.
TEST(SampleData, TheSharedSetIsTheGeneratorsSet)
{
    for (int game : {1, 2}) {
        const dmtools::DataSet& shared = dmtest::SampleSet(game);
        const dmtools::DataSet made = dmtools::SampleData(game);
        EXPECT_EQ(shared.size(), made.size()) << "game " << game;
        EXPECT_TRUE(shared == made) << "game " << game;
        if (!dmtest::SharedSampleFolder(game).empty()) {
            dmtest::TempDir dir;
            ASSERT_TRUE(dmtest::WriteSampleSet(game, "copy"));
            for (const auto& [name, bytes] : made) EXPECT_EQ(dmtest::ReadFile("copy/" + name), bytes) << name;
        }
    }
}

TEST(SampleData, ThePlayersSoundsAreWaves)
{
    const dmtools::DataSet set = dmtest::SampleSet(1);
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

TEST(SampleData, OneSpellingPerName)
{
    EXPECT_NO_THROW(dmtools::OneSpelling({{"gfx/hud/hud.ini", ""}, {"gfx/hud/hud2.ini", ""}}));
    EXPECT_THROW(dmtools::OneSpelling({{"gfx/HUD/hud.ini", ""}, {"gfx/hud/hud.ini", ""}}), std::runtime_error);
    EXPECT_THROW(dmtools::OneSpelling({{"menu\\menu.def", ""}, {"menu/menu.def", ""}}), std::runtime_error);
}

TEST(SampleData, ZipWriterPacksTheSetIntoDataZip)
{
    dmtest::TempDir dir;
    ASSERT_TRUE(dmtools::WriteDataZip("out", {{"a/b.txt", "hello"}, {"c.txt", std::string(3000, 'x')}}));
    ASSERT_TRUE(std::filesystem::exists("out/data.zip"));
    EXPECT_FALSE(std::filesystem::exists("out/a/b.txt")) << "no loose files";
    std::ifstream in("out/data.zip", std::ios::binary);
    const std::string zip((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(zip.compare(0, 4, "PK\x03\x04"), 0);
    EXPECT_NE(zip.find("a/b.txt"), std::string::npos);
    EXPECT_LT(zip.size(), 1000u) << "entries are deflated";
    EXPECT_FALSE(dmtools::WriteDataZip("bad", {{"../escape.txt", "x"}}));
    EXPECT_FALSE(std::filesystem::exists("bad/data.zip"));
}

TEST(SampleData, TheDebriefingsPicturesAreWrittenAndNamedByThePack)
{
    const dmtools::DataSet set = dmtest::SampleSet(1);
    ASSERT_TRUE(set.count("menu/deb_menu.def"));
    const std::string& resources = set.at("packs/pir/resources.ini");
    for (const auto& [key, names] : dmtools::DebriefingGfxKeys()) {
        EXPECT_NE(resources.find(key + " = \"" + names[0] + "\""), std::string::npos) << key;
        for (const std::string& name : names) EXPECT_TRUE(set.count(name)) << name;
    }
    EXPECT_EQ(dmtools::DebriefingGfxKeys()[0].second.size(), 5u) << "five DebriefingBG values";
}

// data.zip holds the whole set, and the engine's file system delivers every file of
// it by the name the set gives, with '\\' for '/' and in any case.
TEST(SampleData, DataZipDeliversTheWholeSet)
{
    dmtest::TempDir dir;
    const dmtools::DataSet set = dmtest::SampleSet(1);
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

// A text is refused when its font has no glyph for a character of it (the game
// would leave it out), or when the set lacks its font or the font's glyph list;
// blanks and line breaks need no glyph.
TEST(SampleData, EachTextIsCheckedAgainstTheGlyphListOfItsFont)
{
    const dmtools::DataSet set = {
        {"fonts/caps.fnt", "Chars = \"fonts/caps.txt\"\nSprite = \"fonts/caps.spr\"\n"},
        {"fonts/caps.txt", "ABC."},
        {"fonts/both.fnt", "Chars = \"fonts/both.txt\"\n"},
        {"fonts/both.txt", "ABCabc."},
        {"fonts/nolist.fnt", "Chars = \"fonts/gone.txt\"\n"},
    };
    const struct {
        const char* font;
        const char* text;
        const char* refusal;  // a part of the refusal; "" accepted
    } cases[] = {
        {"caps", "ABC. CAB.", ""},
        {"caps", "Abc.", "a top message holds 'b', which its font caps has no glyph for"},
        {"both", "Abc. cab\nA\r", ""},
        {"both", "Abc, cab", "holds ','"},
        {"gone", "ABC", "fonts/gone.fnt or glyph list the set lacks"},
        {"nolist", "ABC", "fonts/nolist.fnt or glyph list the set lacks"},
        {"", "ABC", "has no font to draw it"},
    };
    for (const auto& c : cases) {
        const std::string why = dmtools::RefuseUndrawnTexts(set, {{"a top message", c.font, c.text}});
        if (*c.refusal == '\0') {
            EXPECT_EQ(why, "") << c.font << ": " << c.text;
        } else {
            EXPECT_NE(why.find(c.refusal), std::string::npos) << c.font << ": " << c.text << " -> " << why;
            EXPECT_NE(why.find(c.text), std::string::npos) << "the refusal names the text: " << why;
        }
    }
    EXPECT_EQ(dmtools::FontGlyphList(set, "both"), "ABCabc.");
}

// Both games' sets pass, and the check follows each text to the font the game draws
// it in, as the set names it: a set whose font for one kind of text lacks a glyph that
// text needs is refused for that text.
TEST(SampleData, TheSetsTextsAreCheckedInTheFontsThatReallyDrawThem)
{
    for (int game : {1, 2}) {
        const dmtools::DataSet& set = dmtest::SampleSet(game);
        EXPECT_EQ(dmtools::RefuseUndrawnTexts(set, dmtools::SampleDrawnTexts(set, game)), "") << "game " << game;
    }
    sampledatatest::ExpectPlantedFaultsRefused(
        {
            {1, "packs/pir/resources.ini", "HudFont = \"pack_hud\"", "HudFont = \"font1\"",
             "a top message holds 'e', which its font font1 has no glyph for (the game leaves it out): \"Mereth: The "
             "Halden is under way. Stay with her.\""},
            {1, "gfx/cockpit/cockpit1.ini", "HudFont = \"cockpit_hud\"", "HudFont = \"font1\"",
             "a radio line holds "},
            {1, "ui/home_body.def", "OBJNAME=MISSIONDESC", "OBJNAME=MISSIONDESC FONT=font1", "a briefing holds "},
            {1, "ui/home_body.def", "OBJNAME=INF_RANK", "OBJNAME=INF_RANK FONT=font1", "a rank holds 'e'"},
            {1, "fonts/pack_standard.fnt", "fonts/pack.txt", "fonts/font1.txt", "which its font pack_standard"},
            {1, "ui/mails/mail1.def", "FONT=pack_standard", "FONT=font1",
             "a text of the UI page ui/mails/mail1.def holds 'e', which its font font1"},
            {2, "gfx/cockpit/cockpit1.ini", "TopMsgFont = \"hud2top\"", "TopMsgFont = \"font1\"", "a top message holds "},
            {2, "fonts/11pt_tahomawhite.txt", ",", "", "a mail's text holds ','"},
        },
        [](const dmtools::DataSet& set, int game) {
            return dmtools::RefuseUndrawnTexts(set, dmtools::SampleDrawnTexts(set, game));
        });
}

}  // namespace

namespace {

// Mail rows fit the page: every wrapped row of every sample mail is within the page's
// width (the pilot's name counted at its longest), and a word wider than the page is refused.
TEST(HomeMailPages, RowsFitThePageAndOverlongWordsAreRefused)
{
    const dmtools::HomeLayout layout;
    for (const auto& section : dmtools::SamplePack().mailSections)
        for (const dmtools::PackMail& mail : section)
            for (const std::string& line : mail.lines) {
                std::string measured = line;
                const size_t at = measured.find("[PlayerName]");
                if (at != std::string::npos) measured.replace(at, 12, "WWWWWWWW");
                for (const std::string& row : dmtools::HomeWrap(measured, layout.mail.w - 8))
                    EXPECT_LE(dmtools::HomeTextWidth(row), layout.mail.w - 8) << row;
            }
    const std::string page = dmtools::HomeMailPage({"TO [PlayerName]", "A LINE THAT IS FAR TOO LONG FOR ONE ROW"}, 120);
    EXPECT_NE(page.find("TITLE=\"TO [PlayerName]\" X=4 Y=4"), std::string::npos) << page;
    EXPECT_NE(page.find("Y=36"), std::string::npos) << "the long line takes more rows:\n" << page;
    EXPECT_THROW(dmtools::HomeMailPage({"UNBREAKABLEWORDUNBREAKABLE"}, 120), std::runtime_error);
}

}  // namespace

namespace {

// A mail's address lines stand each on its own; after the first empty line its lines
// run on as paragraphs, so the page wraps sentences, not the rows they were typed in.
TEST(HomeMailPages, LinesRunOnAsParagraphsAfterTheAddress)
{
    EXPECT_EQ(dmtools::HomeMailParagraphs({"TO [PlayerName]", "FROM THE DOCKS", "", "The Halden leaves at dawn.",
                                           "Stay with her until she is", "clear of the belt.", "", "Fly safe."}),
              (std::vector<std::string>{"TO [PlayerName]", "FROM THE DOCKS", "", 
                                        "The Halden leaves at dawn. Stay with her until she is clear of the belt.", "",
                                        "Fly safe."}));
}

// No row of a paragraph of several words holds a word alone, and a key's name stays
// with the word after it ("2 changes"): in the sample mails and in the cases below.
TEST(HomeMailPages, NoWordStandsAloneOnARow)
{
    const dmtools::HomeLayout layout;
    const int width = layout.mail.w - 8;
    const struct {
        std::string text;
        int width;
        std::vector<std::string> rows;
    } cases[] = {
        {"STAY WITH HER UNTIL SHE IS", dmtools::HomeTextWidth("STAY WITH HER UNTIL SHE"), {"STAY WITH HER UNTIL", "SHE IS"}},
        {"ARROWS STEER. 1 FIRES. 2 CHANGES", dmtools::HomeTextWidth("ARROWS STEER. 1 FIRES. 2"),
         {"ARROWS STEER. 1 FIRES.", "2 CHANGES"}},
        {"ONE", 100, {"ONE"}},
        {"AB CDEFGHIJ", dmtools::HomeTextWidth("CDEFGHIJ"), {"AB", "CDEFGHIJ"}},  // no room to take a word down
    };
    for (const auto& c : cases) EXPECT_EQ(dmtools::HomeWrap(c.text, c.width), c.rows) << c.text;
    for (const auto& section : dmtools::SamplePack().mailSections)
        for (const dmtools::PackMail& mail : section)
            for (std::string paragraph : dmtools::HomeMailParagraphs(mail.lines)) {
                const size_t at = paragraph.find("[PlayerName]");
                if (at != std::string::npos) paragraph.replace(at, 12, "WWWWWWWW");
                if (paragraph.find(' ') == std::string::npos) continue;
                for (const std::string& row : dmtools::HomeWrap(paragraph, width)) {
                    EXPECT_NE(row.find(' '), std::string::npos) << mail.subject << ": \"" << row << "\" alone";
                    EXPECT_NE(row[row.size() - 2], ' ') << mail.subject << ": \"" << row << "\" ends in a lone letter";
                }
            }
}

// The mail list's columns hold the sample's subjects, senders and days whole; a text
// that would run into the next column or out of the list is refused.
TEST(HomeMailPages, TheMailListRefusesTextsItWouldCut)
{
    const dmtools::HomeLayout layout;
    EXPECT_EQ(dmtools::RefuseHomeMailList(layout, dmtools::SamplePack().mailSections), "");
    const struct {
        dmtools::PackMail mail;
        const char* reason;
    } cases[] = {
        {{0, "Seekers", "Mereth", "Day 45", "m.def"}, ""},
        {{0, "Missiles", "Mereth", "Day 9", "m.def"}, "subject \"Missiles\""},
        {{0, "Jump", "The Docks", "Day 9", "m.def"}, "sender \"The Docks\""},
        {{0, "Jump", "Tovin", "Day 100", "m.def"}, "day \"Day 100\""},
    };
    for (const auto& c : cases) {
        const std::string why = dmtools::RefuseHomeMailList(layout, {{c.mail}});
        if (*c.reason == 0)
            EXPECT_EQ(why, "") << c.mail.subject;
        else
            EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
    dmtools::HomeLayout wide = layout;
    wide.listX = 24;  // the day's column then ends past the list: "DAY 42" shows "DAY 4"
    EXPECT_NE(dmtools::RefuseHomeMailList(wide, {{{0, "Hideout", "Mereth", "Day 42", "m.def"}}}).find("day"),
              std::string::npos);
}

// The pilot tab holds every sample rank on its panel, a glyph (8) inside its right edge;
// a rank one pixel wider than that room, or the long rank that ran into the mail panel,
// is refused by name.
TEST(HomePilotTab, TheRankRowRefusesRanksThatRunOffThePanel)
{
    const dmtools::HomeLayout layout;
    EXPECT_EQ(dmtools::RefuseHomePilotRanks(layout, dmtools::SamplePack().rankNames), "");
    dmtools::HomeLayout tight = layout;  // "Deckhand" fills the room exactly
    tight.pilotValueX = layout.pilotPanel.w - 8 - dmtools::HomeTextWidth("Deckhand");
    dmtools::HomeLayout tighter = tight;
    ++tighter.pilotValueX;
    const struct {
        const dmtools::HomeLayout& layout;
        std::vector<std::string> ranks;
        const char* reason;
    } cases[] = {
        {tight, {"Deckhand", "Spacer"}, ""},
        {tighter, {"Spacer", "Deckhand"}, "rank \"Deckhand\""},
        {layout, {"Deckhand", "Admiral of the Rim"}, "rank \"Admiral of the Rim\""},
    };
    for (const auto& c : cases) {
        const std::string why = dmtools::RefuseHomePilotRanks(c.layout, c.ranks);
        if (*c.reason == 0)
            EXPECT_EQ(why, "") << c.ranks.back();
        else
            EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

}  // namespace
