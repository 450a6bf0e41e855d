// The second game's settings file: the text as written and its round trip, the
// pilot lines, the mended reads (lines skipped, values that are no number or mean
// nothing, cut names, fresh profiles) with the copy of the file as it was and the
// one warning that says so, the default controls, a failing save, and a file read
// from data.zip.
#include "game2/zvsettings.h"
#include "tests/game2/game2test.h"
#include "tools/sampledata/game2.h"
#include "tools/zipwriter.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace game2;
using SettingsTest = g2test::Game2Test;

// Writes the text as gamesettings.ini in the working directory and loads it into fresh settings.
// The loader's answer is dropped, so tests that check it call ZvLoadSettingsFile themselves.
ZVSettings Load(const std::string& text)
{
    dmtest::WriteFile("gamesettings.ini", text);
    ZVSettings s;
    ZvLoadSettingsFile(s);
    return s;
}

std::vector<std::string> Names(const ZVSettings& s)
{
    std::vector<std::string> names;
    for (const auto& pilot : s.Pilots) names.push_back(pilot->Name);
    return names;
}

// Gives the options in a fixed order, which kDefaultOptions and the `with` indices below follow: 0
// is ModLod, 4 and 5 are the volumes, and 10 is ActPilot.
std::vector<int> Options(const ZVSettings& s)
{
    return {s.ModLod,       s.IsLight,        s.DrawNebulas, s.EngineTrails, s.SoundVolume, s.MusicVolume,
            s.SoundQuality, s.ReverseControl, s.DrawGradient, s.AutoTarget,  s.ActPilot,    s.FirstRun,
            s.DitherTextures};
}

// The defaults of a first start: ModLod 0, IsLight 1, DrawNebulas 1, EngineTrails 1,
// volumes 0, quality 0, the switches off, ActPilot 0, FirstRun 1.
const std::vector<int> kDefaultOptions = {0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0};

// Settings with a value of its own in every field that is saved.
ZVSettings Distinct()
{
    ZVSettings s;
    s.ModLod = 2;
    s.IsLight = 0;
    s.DrawNebulas = 0;
    s.EngineTrails = 0;
    s.SoundVolume = 3;
    s.MusicVolume = 4;
    s.SoundQuality = 1;
    s.ReverseControl = 1;
    s.DrawGradient = 1;
    s.AutoTarget = 1;
    s.DitherTextures = 1;
    s.FirstRun = 0;
    // Three pilots: a 15-character name, the longest kept whole; a name whose quotes and comma
    // must be escaped to survive the line; and a one-character name.
    for (const char* name : {"ABCDEFGHIJKLMNO", "Say \"hi\", ok", "x"}) {
        auto pilot = std::make_unique<ZVPilot>();
        pilot->Name = name;
        const int index = static_cast<int>(s.Pilots.size());
        // Counter n of pilot i gets n*10 + i, so no two values are alike. The CampaignMission and
        // Difficulty set next take the first two places, since the written line shows 13,0 where
        // 10,20 would stand.
        for (int n = 1; n <= ZVPilot::SAVED_COUNTERS; ++n) *pilot->SavedCounter(n) = n * 10 + index;
        pilot->CampaignMission = 13 + index;  // 13 to 15
        pilot->Difficulty = index;            // easy, normal, hard
        pilot->Hiscore = -5;  // above every other as unsigned
        s.Pilots.push_back(std::move(pilot));
    }
    // ActPilot 2 is the last of the three pilots, so it stays valid on reading.
    s.ActPilot = 2;
    // One changed entry in each control table, so the round trip also covers the [CONTROLS]
    // section.
    s.Controls.KeyTable[ZVControlTables::EntryOfRow(7)].VirtualKey = 70;
    s.Controls.KeyIsNormal[ZVControlTables::EntryOfRow(7)] = 12;
    s.Controls.BattleKeyTable[21] = 0x4000;
    return s;
}

// The file written equals ZvSettingsText byte for byte. It uses LF line ends, puts the [SETTINGS]
// keys first in a fixed order, and sets a blank line before each later section.
TEST_F(SettingsTest, SaveLoadSaveGivesOneText)
{
    const ZVSettings first = Distinct();
    ASSERT_EQ(ZvWriteSettings(first), 0);
    const std::string text = dmtest::ReadFile("gamesettings.ini");
    EXPECT_EQ(text, ZvSettingsText(first));
    EXPECT_EQ(text.find('\r'), std::string::npos) << "LF line ends";
    EXPECT_EQ(text.rfind("[SETTINGS]\nModLod=2\nIsLight=0\nDrawNebulas=0\nEngineTrails=0\nSoundVolume=3\nMusicVolume=4\n"
                         "SoundQuality=1\nReverseControl=1\nDrawGradient=1\nAutoTarget=1\nActPilot=2\nFirstRun=0\n"
                         "DitherTextures=1\n\n[PILOTS]\n",
                         0),
              0u)
        << text;
    // A pilot line is the quoted name with backslash-escaped quotes, then CampaignMission,
    // Difficulty, counters 3 to 13 and the Hiscore. The Hiscore is written signed, as -5.
    EXPECT_NE(text.find("\n[PILOTS]\n"
                        "Pilot=\"ABCDEFGHIJKLMNO\",13,0,30,40,50,60,70,80,90,100,110,120,130,-5\n"
                        "Pilot=\"Say \\\"hi\\\", ok\",14,1,31,"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\n\n[CONTROLS]\nKey0=38\n"), std::string::npos);

    ZVSettings second;
    // Loading answers 1 for a file found. The options, names, counters and Hiscore come back
    // unchanged, and the text made from them equals the file again.
    ASSERT_EQ(ZvLoadSettingsFile(second), 1);
    EXPECT_EQ(Options(second), Options(first));
    ASSERT_EQ(Names(second), (std::vector<std::string>{"ABCDEFGHIJKLMNO", "Say \"hi\", ok", "x"}));
    for (size_t i = 0; i < first.Pilots.size(); ++i) {
        for (int n = 1; n <= ZVPilot::SAVED_COUNTERS; ++n)
            EXPECT_EQ(second.Pilots[i]->SavedValue(n), first.Pilots[i]->SavedValue(n)) << i << " " << n;
        EXPECT_EQ(second.Pilots[i]->Hiscore, -5);
    }
    EXPECT_EQ(ZvSettingsText(second), text);
}

TEST_F(SettingsTest, FirstRunIsReadButAlwaysWrittenAsZero)
{
    // FirstRun is read as stored but saved as 0.
    ZVSettings s = Load("[SETTINGS]\nFirstRun=1\n");
    EXPECT_EQ(s.FirstRun, 1);
    EXPECT_NE(ZvSettingsText(s).find("\nFirstRun=0\n"), std::string::npos);
    EXPECT_EQ(Load("[SETTINGS]\nFirstRun=0\n").FirstRun, 0);
}

TEST_F(SettingsTest, SwitchesWriteAsZeroOrOne)
{
    // Each switch is written as 1 for any nonzero value, negative ones included.
    ZVSettings s;
    s.ReverseControl = 5;
    s.DrawGradient = -2;
    s.AutoTarget = 7;
    s.DitherTextures = 3;
    const std::string text = ZvSettingsText(s);
    for (const char* line : {"\nReverseControl=1\n", "\nDrawGradient=1\n", "\nAutoTarget=1\n", "\nDitherTextures=1\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST_F(SettingsTest, PilotLines)
{
    struct Case {
        const char* what;
        std::string pilots;
        std::vector<std::string> names;
    };
    // Extra or missing values after the name are accepted. A line whose first value isn't quoted
    // text is skipped, and a name is cut to 15 characters. An escaped quote and a comma stay
    // inside the name, and a quoted -9999 stays a name. When no pilot line is read, the four
    // PLAYER defaults are made.
    const Case cases[] = {
        {"three lines", "Pilot=\"A\",1\nPilot=\"B\"\nPilot=\"C\",0,2\n", {"A", "B", "C"}},
        {"a line without a name is skipped", "Pilot=\"A\"\nPilot=5,\"B\"\nPilot=\"C\"\n", {"A", "C"}},
        {"15 characters are kept", "Pilot=\"ABCDEFGHIJKLMNO\"\n", {"ABCDEFGHIJKLMNO"}},
        {"16 characters are cut to 15", "Pilot=\"ABCDEFGHIJKLMNOP\"\n", {"ABCDEFGHIJKLMNO"}},
        {"quotes and commas", "Pilot=\"a\\\"b,c\"\n", {"a\"b,c"}},
        {"a text that reads like the missing number", "Pilot=\"-9999\"\n", {"-9999"}},
        {"no pilot", "", {"PLAYER1", "PLAYER2", "PLAYER3", "PLAYER4"}},
        {"the first line numeric", "Pilot=1\n", {"PLAYER1", "PLAYER2", "PLAYER3", "PLAYER4"}},
    };
    for (const Case& c : cases) {
        ZVSettings s = Load("[SETTINGS]\nActPilot=2\n[PILOTS]\n" + c.pilots);
        EXPECT_EQ(Names(s), c.names) << c.what;
        // ActPilot 2 is kept only when a third pilot exists; otherwise it falls to 0.
        EXPECT_EQ(s.ActPilot, c.names.size() > 2 ? 2 : 0) << c.what << ": ActPilot names a profile";
    }
    // The values after the name fill the 13 saved values in order, and a 14th is the Hiscore. In
    // the second line, text where Difficulty belongs reads 0 and MissionsPlayed still gets its 3,
    // so one bad value doesn't shift the rest.
    ZVSettings s = Load("[PILOTS]\nPilot=\"A\",1,2,3,4,5,6,7,8,9,10,11,12,13,14\nPilot=\"B\",1,\"x\",3\n");
    std::vector<int> values;
    for (int n = 1; n <= ZVPilot::SAVED_COUNTERS; ++n) values.push_back(s.Pilots[0]->SavedValue(n));
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(s.Pilots[0]->Hiscore, 14);
    EXPECT_EQ(s.Pilots[1]->Difficulty, 0) << "a value that is no number reads 0";
    EXPECT_EQ(s.Pilots[1]->MissionsPlayed, 3);
    EXPECT_EQ(s.Pilots[1]->Hiscore, 0) << "a missing value reads 0";
}

TEST_F(SettingsTest, MissingOrBadOptionsTakeTheirDefaults)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<int> options;
    };
    auto with = [](std::vector<int> options, size_t at, int value) {
        options[at] = value;
        return options;
    };
    // Quoted numbers, words and _1.5 count as no number and leave the default. Volumes above 4 are
    // held at 4 and ModLod above 2 at 2, and values below range end at 0, which is also these
    // options' default. ActPilot is a 0-based index into the four default pilots, so 3 is kept and
    // 4 falls to 0.
    const Case cases[] = {
        {"empty file", "", kDefaultOptions},
        {"other section", "[OTHER]\nModLod=2\n", kDefaultOptions},
        {"not integers", "[SETTINGS]\nModLod=\"2\"\nIsLight=\"x\"\nSoundVolume=_1.5\nActPilot=\"1\"\n", kDefaultOptions},
        {"volumes below 0", "[SETTINGS]\nSoundVolume=-9999\nMusicVolume=-1\n", kDefaultOptions},
        {"volumes above 4", "[SETTINGS]\nSoundVolume=9\nMusicVolume=5\n", with(with(kDefaultOptions, 4, 4), 5, 4)},
        {"ModLod above 2", "[SETTINGS]\nModLod=7\n", with(kDefaultOptions, 0, 2)},
        {"ModLod below 0", "[SETTINGS]\nModLod=-3\n", kDefaultOptions},
        {"ActPilot past the list", "[SETTINGS]\nActPilot=4\n", kDefaultOptions},
        {"ActPilot below 0", "[SETTINGS]\nActPilot=-1\n", kDefaultOptions},
        {"ActPilot in the list", "[SETTINGS]\nActPilot=3\n", with(kDefaultOptions, 10, 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(Options(Load(c.text)), c.options) << c.what;

    // With no file the loader answers 0 and leaves the first-start defaults and the four PLAYER
    // pilots.
    std::filesystem::remove("gamesettings.ini");
    ZVSettings none;
    EXPECT_EQ(ZvLoadSettingsFile(none), 0) << "no file";
    EXPECT_EQ(Options(none), kDefaultOptions);
    EXPECT_EQ(Names(none), (std::vector<std::string>{"PLAYER1", "PLAYER2", "PLAYER3", "PLAYER4"}));
}

// The sample's four pilots, the second one's line replaced by `damaged`.
std::string FourPilots(const std::string& damaged)
{
    const std::string zeros = ",0,0,0,0,0,0,0,0,0,0,0,0,0\n";
    return "[SETTINGS]\nActPilot=3\n[PILOTS]\nPilot=\"VESNA\",0" + zeros + damaged + "\nPilot=\"TAMSIN\",2" + zeros +
           "Pilot=\"KESTREL\",3" + zeros + "[CONTROLS]\nKey0=38\n";
}

// Lines that cannot be read are skipped and named in one warning, the file as it was
// is kept beside it first, and the pilots after a skipped pilot line are kept.
TEST_F(SettingsTest, DamagedLinesAreSkippedNamedAndTheFileKept)
{
    struct Case {
        const char* what;
        std::string text;
        const wchar_t* warning;  // part of the warning
        std::vector<std::string> pilots;
    };
    const std::vector<std::string> others = {"VESNA", "TAMSIN", "KESTREL"};
    // Each case damages one line in its own way and expects it skipped, the other pilots kept, and
    // the line named by number in the warning; long text there is cut and ended with "...". The
    // zero-byte text is built with an explicit length of 14, because a std::string made from a
    // char pointer alone stops at the zero.
    const Case cases[] = {
        {"a pilot line of numbers", FourPilots("Pilot=0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"),
         L"line 5 Pilot has no name text: 0,0,0,0,0,0,0,0,0,0,0,0,...", others},
        {"a pilot line without values", FourPilots("Pilot="), L"line 5 Pilot has no name text", others},
        {"a pilot name as a word", FourPilots("Pilot=ORLIK,1"), L"line 5 Pilot has no name text: ORLIK,1", others},
        {"a zero byte", FourPilots(std::string("Pilot=\"OR\0LIK\"", 14)), L"line 5 cannot be read", others},
        {"a lone carriage return", FourPilots("Pilot=\"OR\rLIK\""), L"line 5 cannot be read", others},
        {"a line without =", FourPilots("ORLIK"), L"line 5 is no setting: ORLIK", others},
        {"an unknown key", FourPilots("Pilots=\"ORLIK\""), L"line 5 Pilots is no setting of [PILOTS]", others},
        {"an unknown option", "[SETTINGS]\nVolume=3\n", L"line 2 Volume is no setting of [SETTINGS]", {}},
        {"an unknown section", "[SOUND]\nSoundVolume=3\n", L"line 2 SoundVolume is no setting of [SOUND]", {}},
        {"before every section", "SoundVolume=3\n", L"line 1 SoundVolume stands before every section", {}},
        {"a key given twice", "[SETTINGS]\nSoundVolume=3\nSoundVolume=1\n", L"line 3 gives SoundVolume again", {}},
    };
    for (const Case& c : cases) {
        capture.Clear();
        // The copy from the previous case is removed, so each case's copy takes the plain .damaged
        // name.
        std::filesystem::remove("gamesettings.ini.damaged");
        const ZVSettings s = Load(c.text);
        const std::vector<std::string> pilots =
            c.pilots.empty() ? std::vector<std::string>{"PLAYER1", "PLAYER2", "PLAYER3", "PLAYER4"} : c.pilots;
        EXPECT_EQ(Names(s), pilots) << c.what;
        ASSERT_EQ(capture.Boxes().size(), 1u) << c.what;
        const std::wstring text = BoxTexts();
        EXPECT_NE(text.find(L"gamesettings.ini: the file as it was is kept as gamesettings.ini.damaged "),
                  std::wstring::npos)
            << c.what << "\n" << std::string(text.begin(), text.end());
        EXPECT_NE(text.find(c.warning), std::wstring::npos) << c.what << "\n" << std::string(text.begin(), text.end());
        // The warning never shows the definition reader's flag wording.
        EXPECT_EQ(text.find(L"Flag '"), std::wstring::npos) << c.what;
        // The kept copy is the file as loaded, byte for byte.
        EXPECT_EQ(dmtest::ReadFile("gamesettings.ini.damaged"), c.text) << c.what;
    }
    // The pilots after a skipped line keep their values; ActPilot names a pilot read.
    capture.Clear();
    std::filesystem::remove("gamesettings.ini.damaged");
    // A skipped pilot line drops only that pilot: KESTREL is now Pilots[2] with its
    // CampaignMission 3. ActPilot 3 names no pilot of three, so it falls to 0 and the warning says
    // so.
    const ZVSettings s = Load(FourPilots("Pilot=0,1"));
    EXPECT_EQ(s.ActPilot, 0) << "ActPilot 3 names no pilot of three";
    EXPECT_EQ(s.Pilots[2]->CampaignMission, 3);
    EXPECT_NE(BoxTexts().find(L"ActPilot 3 (no such pilot) -> 0"), std::wstring::npos);

    // Only one copy of the same damaged file; a different one goes beside it; a file
    // read whole makes no copy and says nothing.
    capture.Clear();
    // The .damaged copy from the last load holds different text, so this file's copy goes to
    // .damaged-2. Loading the same file again finds an identical copy and makes no -3.
    const std::string other = "[SETTINGS]\nSoundVolume=zz\n";
    ASSERT_TRUE(std::filesystem::exists("gamesettings.ini.damaged"));
    Load(other);
    EXPECT_NE(BoxTexts().find(L"kept as gamesettings.ini.damaged-2 "), std::wstring::npos);
    EXPECT_EQ(dmtest::ReadFile("gamesettings.ini.damaged-2"), other);
    Load(other);
    EXPECT_FALSE(std::filesystem::exists("gamesettings.ini.damaged-3"));
    capture.Clear();
    // A file just written by ZvWriteSettings loads whole, with no warning box.
    ASSERT_EQ(ZvWriteSettings(Distinct()), 0);
    ZVSettings whole;
    ZvLoadSettingsFile(whole);
    EXPECT_TRUE(capture.Boxes().empty()) << std::string(BoxTexts().begin(), BoxTexts().end());
}

// A file of random bytes does not silently become the first start's settings.
TEST_F(SettingsTest, RandomBytesAreReportedAndKept)
{
    // Fills 4096 bytes from a linear congruential generator with a fixed seed, each byte taking
    // bits 16 to 23 of the state, so every run gets the same bytes.
    std::string bytes(4096, '\0');
    uint32_t state = 62;
    for (char& c : bytes) {
        state = state * 214013 + 2531011;
        c = static_cast<char>(state >> 16);
    }
    dmtest::WriteFile("gamesettings.ini", bytes);
    ZVSettings s;
    EXPECT_EQ(ZvLoadSettingsFile(s), 1);
    ASSERT_EQ(capture.Boxes().size(), 1u);
    EXPECT_NE(BoxTexts().find(L"kept as gamesettings.ini.damaged "), std::wstring::npos);
    EXPECT_NE(BoxTexts().find(L"Lines skipped: line 1 "), std::wstring::npos);
    EXPECT_EQ(dmtest::ReadFile("gamesettings.ini.damaged"), bytes);
}

// Values no player can have meant: a word or text where a number belongs takes the
// option's default, a number is held to what its key can mean; all in one warning,
// with no word of the definition reader's flags.
TEST_F(SettingsTest, ValuesAreHeldToWhatTheirKeyCanMean)
{
    // Text that is no number takes the option's default, marked "(no number)". A number out of
    // range, even one too long for an int like -99999999999, is held to the nearest end and shown
    // as old -> new. A key code the table can't use (0, 255, or too long) takes the row's default,
    // marked "(no key)", and a KeyIsNormal outside the game keys takes its default, marked "(no
    // game key)".
    struct Case {
        std::string text;
        const wchar_t* warning;  // part of the warning
        int (*read)(const ZVSettings&);
        int expected;
    };
    auto pilot = [](const std::string& values) { return "[PILOTS]\nPilot=\"VESNA\"," + values + "\n"; };
    auto first = [](const ZVSettings& s) { return s.Pilots.empty() ? -99 : s.Pilots[0]->CampaignMission; };
    const int keyOf3 = ZVSettings().Controls.KeyTable[ZVControlTables::EntryOfRow(3)].VirtualKey;
    // For pilots, CampaignMission is held to 0 through 15, Difficulty to 0 through 2, and counters
    // to 0 and up; a space before a value is accepted. A line with fewer than its 14 values fills
    // the rest with 0 and says how many were missing. keyOf3 takes the expected default from fresh
    // settings.
    const Case cases[] = {
        {"[SETTINGS]\nSoundVolume=abc\n", L"SoundVolume abc (no number) -> 0",
         [](const ZVSettings& s) { return s.SoundVolume; }, 0},
        {"[SETTINGS]\nIsLight=zz\n", L"IsLight zz (no number) -> 1", [](const ZVSettings& s) { return s.IsLight; }, 1},
        {"[SETTINGS]\nActPilot=zz\n", L"ActPilot zz (no number) -> 0", [](const ZVSettings& s) { return s.ActPilot; }, 0},
        {"[SETTINGS]\nMusicVolume=\"3\"\n", L"MusicVolume \"3\" (no number) -> 0",
         [](const ZVSettings& s) { return s.MusicVolume; }, 0},
        {"[SETTINGS]\nSoundVolume=\n", L"SoundVolume  (no number) -> 0", [](const ZVSettings& s) { return s.SoundVolume; },
         0},
        {"[SETTINGS]\nSoundVolume=9\n", L"SoundVolume 9 -> 4", [](const ZVSettings& s) { return s.SoundVolume; }, 4},
        {"[SETTINGS]\nSoundVolume=-99999999999\n", L"SoundVolume -99999999999 -> 0",
         [](const ZVSettings& s) { return s.SoundVolume; }, 0},
        {pilot("0, 5"), L"line 2 pilot VESNA Difficulty 5 -> 2",
         [](const ZVSettings& s) { return s.Pilots.empty() ? -99 : s.Pilots[0]->Difficulty; }, 2},
        {"[SETTINGS]\nSoundQuality=7\n", L"SoundQuality 7 -> 4", [](const ZVSettings& s) { return s.SoundQuality; }, 4},
        {"[SETTINGS]\nModLod=-3\n", L"ModLod -3 -> 0", [](const ZVSettings& s) { return s.ModLod; }, 0},
        {"[SETTINGS]\nReverseControl=5\n", L"ReverseControl 5 -> 1", [](const ZVSettings& s) { return s.ReverseControl; },
         1},
        {"[SETTINGS]\nFirstRun=2\n", L"FirstRun 2 -> 1", [](const ZVSettings& s) { return s.FirstRun; }, 1},
        {"[SETTINGS]\nActPilot=4\n", L"ActPilot 4 (no such pilot) -> 0", [](const ZVSettings& s) { return s.ActPilot; }, 0},
        {"[CONTROLS]\nKey0=99999999999999999999\n", L"Key0 99999999999999999999 (no key) -> 38",
         [](const ZVSettings& s) { return s.Controls.KeyTable[ZVControlTables::EntryOfRow(0)].VirtualKey; }, 38},
        {"[CONTROLS]\nKey3=abc\n", L"Key3 abc (no number) -> 39",
         [](const ZVSettings& s) { return s.Controls.KeyTable[ZVControlTables::EntryOfRow(3)].VirtualKey; }, keyOf3},
        {"[CONTROLS]\nKey7=255\n", L"Key7 255 (no key) -> 49",
         [](const ZVSettings& s) { return s.Controls.KeyTable[ZVControlTables::EntryOfRow(7)].VirtualKey; }, 49},
        {"[CONTROLS]\nKey7=0\n", L"Key7 0 (no key) -> 49",
         [](const ZVSettings& s) { return s.Controls.KeyTable[ZVControlTables::EntryOfRow(7)].VirtualKey; }, 49},
        {"[CONTROLS]\nKeyIsNormal1=16\n", L"KeyIsNormal1 16 (no game key) -> 3",
         [](const ZVSettings& s) { return s.Controls.KeyIsNormal[ZVControlTables::EntryOfRow(1)]; }, 3},
        {"[CONTROLS]\ng_BattleKeyTable6=fire\n", L"g_BattleKeyTable6 fire (no number) -> 64",
         [](const ZVSettings& s) { return s.Controls.BattleKeyTable[6]; }, 64},
        {pilot("-7"), L"line 2 pilot VESNA CampaignMission -7 -> 0", first, 0},
        {pilot("99999999999999999999"), L"line 2 pilot VESNA CampaignMission 99999999999999999999 -> 15", first, 15},
        {pilot("16"), L"line 2 pilot VESNA CampaignMission 16 -> 15", first, 15},
        {pilot("zz"), L"line 2 pilot VESNA CampaignMission (no number) -> 0", first, 0},
        {pilot("0,3"), L"line 2 pilot VESNA Difficulty 3 -> 2",
         [](const ZVSettings& s) { return s.Pilots.empty() ? -99 : s.Pilots[0]->Difficulty; }, 2},
        {pilot("0,0,-5"), L"line 2 pilot VESNA MissionsPlayed -5 -> 0",
         [](const ZVSettings& s) { return s.Pilots.empty() ? -99 : s.Pilots[0]->MissionsPlayed; }, 0},
        {pilot("0,0,0,0,0,0,0,0,0,0,0,0,-1"), L"line 2 pilot VESNA MissileKills -1 -> 0",
         [](const ZVSettings& s) { return s.Pilots.empty() ? -99 : s.Pilots[0]->MissileKills; }, 0},
        {"[PILOTS]\nPilot=\"ABCDEFGHIJKLMNOPQ\"," + std::string("0,0,0,0,0,0,0,0,0,0,0,0,0,0\n"),
         L"line 2 pilot ABCDEFGHIJKLMNO name cut to 15 characters",
         [](const ZVSettings& s) { return static_cast<int>(s.Pilots[0]->Name.size()); }, 15},
        {pilot("1,2"), L"line 2 pilot VESNA 12 of its 14 values missing -> 0", first, 1},
    };
    // Every case gives a single warning box that names the value, notes the kept copy and shows no
    // flag wording.
    for (const Case& c : cases) {
        capture.Clear();
        std::filesystem::remove("gamesettings.ini.damaged");
        const ZVSettings s = Load(c.text);
        EXPECT_EQ(c.read(s), c.expected) << c.text;
        ASSERT_EQ(capture.Boxes().size(), 1u) << c.text;
        const std::wstring text = BoxTexts();
        EXPECT_NE(text.find(c.warning), std::wstring::npos) << c.text << std::string(text.begin(), text.end());
        EXPECT_NE(text.find(L"kept as gamesettings.ini.damaged "), std::wstring::npos) << c.text;
        EXPECT_EQ(text.find(L"Flag '"), std::wstring::npos) << c.text;
    }

    // A pilot's campaign mission is held below the pack's missions; all the values of
    // one file go into one warning.
    dmtest::WriteFile("gamesettings.ini", "[SETTINGS]\nSoundVolume=abc\nActPilot=zz\n" + pilot("12,7") +
                                              "[CONTROLS]\nKey3=abc\nKey0=99999999999999999999\n");
    capture.Clear();
    ZVSettings s;
    ZvLoadSettingsFile(s, "gamesettings.ini", 10);
    EXPECT_EQ(s.Pilots[0]->CampaignMission, 9);
    ASSERT_EQ(capture.Boxes().size(), 1u);
    for (const wchar_t* part : {L"SoundVolume abc", L"ActPilot zz", L"CampaignMission 12 -> 9", L"Difficulty 7 -> 2",
                                L"Key3 abc", L"Key0 99999999999999999999 (no key)"})
        EXPECT_NE(BoxTexts().find(part), std::wstring::npos) << std::string(part, part + wcslen(part));
}

TEST_F(SettingsTest, DefaultKeysAsSaved)
{
    ZVSettings s;
    // SetDefaultKeys overwrites entries changed before it, so KeyTable[2] and BattleKeyTable[4]
    // show their defaults in the text.
    s.Controls.KeyTable[2].VirtualKey = 99;
    s.Controls.BattleKeyTable[4] = 7;
    s.Controls.SetDefaultKeys();
    const std::string text = ZvSettingsText(s);
    for (const char* line : {"\nKey0=38\n", "\nKey4=51\n", "\nKey9=82\n", "\nKeyIsNormal0=2\n", "\nKeyIsNormal4=10\n",
                             "\ng_BattleKeyTable0=1\n", "\ng_BattleKeyTable4=0\n", "\ng_BattleKeyTable11=2048\n",
                             "\ng_BattleKeyTable21=0\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // GameKey is the other half of a key table entry, and SetDefaultKeys sets it too.
    EXPECT_EQ(s.Controls.KeyTable[12].GameKey, 10) << "the game-key half of an entry";
}

TEST_F(SettingsTest, ControlsKeepTheirDefaultsForMissingValuesAndBadGameKeys)
{
    ZVSettings defaults;
    // File rows and table entries differ: Key0 and KeyIsNormal0 land in entry 2, Key1 and
    // KeyIsNormal1 in entry 3, KeyIsNormal2 in entry 0, and KeyIsNormal3 in entry 1. A value that
    // is no number, a missing key, or a KeyIsNormal outside the game keys (16 or -1) leaves the
    // default, while 0 is accepted.
    ZVSettings s = Load(
        "[CONTROLS]\nKey0=65\nKey1=\"x\"\nKeyIsNormal0=15\nKeyIsNormal1=16\nKeyIsNormal2=-1\nKeyIsNormal3=0\n"
        "g_BattleKeyTable5=9\ng_BattleKeyTable6=\"y\"\n");
    const ZVControlTables& c = s.Controls;
    const ZVControlTables& d = defaults.Controls;
    EXPECT_EQ(c.KeyTable[2].VirtualKey, 65);
    EXPECT_EQ(c.KeyTable[3].VirtualKey, 0x28) << "not an integer";
    EXPECT_EQ(c.KeyTable[0].VirtualKey, 0x25) << "missing";
    EXPECT_EQ(c.KeyIsNormal[2], 15);
    EXPECT_EQ(c.KeyIsNormal[3], d.KeyIsNormal[3]) << "16 is no game key";
    EXPECT_EQ(c.KeyIsNormal[0], d.KeyIsNormal[0]) << "-1 is no game key";
    EXPECT_EQ(c.KeyIsNormal[1], 0);
    // Reading a row sets only the VirtualKey half, so GameKey keeps its default. Battle entries
    // read as given, and ones left out keep their defaults.
    EXPECT_EQ(c.KeyTable[2].GameKey, 2) << "the game-key half keeps its default";
    EXPECT_EQ(c.BattleKeyTable[5], 9);
    EXPECT_EQ(c.BattleKeyTable[6], 0x40);
    EXPECT_EQ(c.BattleKeyTable[7], 0x80);
}

TEST_F(SettingsTest, FailingSaveKeepsTheOldFileAndAnswersFailure)
{
    // Writes to /dev/full fail with no space left on the device, so the test needs it and skips
    // without it.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    dmtest::WriteFile("gamesettings.ini", "[SETTINGS]\nModLod=1\n");
    // The save goes through gamesettings.ini.tmp, so linking that name to /dev/full makes the
    // write fail. The save then answers -1, and gamesettings.ini still holds its old text.
    ASSERT_EQ(symlink("/dev/full", "gamesettings.ini.tmp"), 0);
    ZVSettings s;
    EXPECT_EQ(ZvWriteSettings(s), -1);
    EXPECT_EQ(dmtest::ReadFile("gamesettings.ini"), "[SETTINGS]\nModLod=1\n");
}

TEST_F(SettingsTest, FileOnlyInTheArchiveIsReadAndTheSavedLooseFileWins)
{
    // Puts a settings file only inside data.zip and reopens the file system so the archive is
    // seen. Loading then finds the file and answers 1.
    dmtools::ZipWriter zip;
    zip.Add("gamesettings.ini", "[SETTINGS]\nModLod=1\n[PILOTS]\nPilot=\"Zipped\"\n");
    ASSERT_TRUE(zip.Write("data.zip"));
    ReopenFileSystem();
    ZVSettings s;
    EXPECT_EQ(ZvLoadSettingsFile(s), 1);
    EXPECT_EQ(s.ModLod, 1);
    ASSERT_EQ(Names(s), std::vector<std::string>{"Zipped"});

    s.ModLod = 2;
    s.Pilots[0]->Name = "Loose";
    // The save writes a loose gamesettings.ini, and the next load reads that file rather than the
    // archive's.
    ASSERT_EQ(ZvWriteSettings(s), 0);
    ZVSettings again;
    ZvLoadSettingsFile(again);
    EXPECT_EQ(again.ModLod, 2);
    EXPECT_EQ(Names(again), std::vector<std::string>{"Loose"});
}

}  // namespace

namespace {

TEST_F(SettingsTest, TheSampleFileReadsAsWritten)
{
    // The sample file from the tool's game data loads with no warning and no copy. Its options
    // differ from the first-start defaults only in the four fields set on defaults here, and its
    // text from [CONTROLS] to the end matches the defaults'.
    game2::ZVSettings s = Load(dmtools::Game2Data().at("gamesettings.ini"));
    EXPECT_EQ(Names(s), (std::vector<std::string>{"VESNA", "ORLIK", "TAMSIN", "KESTREL"}));
    EXPECT_TRUE(capture.Boxes().empty()) << "the sample file needs no mending";
    EXPECT_FALSE(std::filesystem::exists("gamesettings.ini.damaged"));
    EXPECT_EQ(s.SoundVolume, 2);
    EXPECT_EQ(s.MusicVolume, 2);
    EXPECT_EQ(s.FirstRun, 0);
    game2::ZVSettings defaults;
    defaults.SoundQuality = 2;
    defaults.DrawGradient = 1;
    defaults.FirstRun = 0;
    defaults.SoundVolume = defaults.MusicVolume = 2;
    EXPECT_EQ(Options(s), Options(defaults));
    const std::string text = game2::ZvSettingsText(s);
    EXPECT_EQ(text.substr(text.find("[CONTROLS]")),
              game2::ZvSettingsText(defaults).substr(game2::ZvSettingsText(defaults).find("[CONTROLS]")))
        << "the sample's controls are the defaults";
}

}  // namespace
