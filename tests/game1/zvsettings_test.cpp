// The settings file: first start, missing keys, the round trip of every field,
// pilot numbering and the mended pilot lines, values out of range, the copy of a
// damaged file kept before a save, the text as written, and a failing save that
// keeps the old file.
#include "game1/zvsettings.h"
#include "tests/game1/game1test.h"

#include <unistd.h>

#include <filesystem>

namespace {

using g1test::Game1Test;

using SettingsTest = Game1Test;

// Reads each control's virtual key through its Entry into Keys, in ZvControls order. That is the
// order kDefaultCodes and the written CTRL_ lines follow.
std::vector<int> ControlCodes(const ZVSettings& s)
{
    std::vector<int> codes;
    for (const ZVCONTROL& control : ZvControls) codes.push_back(s.Keys[control.Entry].VirtualKey);
    return codes;
}

// The first-start codes in ZvControls order. They are the same numbers the written text lists from
// CTRL_Up to CTRL_Jump.
const std::vector<int> kDefaultCodes = {40, 38, 37, 39, 195, 196, 13, 193, 194, 82};

TEST_F(SettingsTest, MissingFileGivesTheFirstStartValues)
{
    ZVSettings s;
    s.Nebulas = 7;
    // Without a settings.ini the read answers 0 and fills in the first-start values. A file that
    // is present makes it answer 1.
    EXPECT_EQ(ZvReadSettings(s), 0);
    EXPECT_EQ((std::vector<int>{s.SoundVolume, s.MusicVolume, s.SoundQuality, s.MDLLod, s.IsLight, s.Trails,
                                s.SteeringMode, s.Gamma}),
              (std::vector<int>{2, 3, 2, 0, 1, 1, 0, 0}));
    EXPECT_EQ(s.Nebulas, 7) << "the game's own value stays";
    EXPECT_EQ(s.ReverseControl, 0);
    EXPECT_EQ(ControlCodes(s), kDefaultCodes);
    EXPECT_TRUE(s.Pilots.empty());
}

TEST_F(SettingsTest, MissingKeysReadZeroAndControlsKeepTheirCodes)
{
    // A file that names almost nothing: every absent number reads as 0, while absent controls keep
    // their default codes.
    dmtest::WriteFile("settings.ini", "PControl = 1\nCTRL_Fire = 70\n");
    ZVSettings s;
    EXPECT_EQ(ZvReadSettings(s), 1);
    EXPECT_EQ((std::vector<int>{s.SoundVolume, s.MusicVolume, s.SoundQuality, s.MDLLod, s.IsLight, s.Nebulas,
                                s.Trails, s.Gamma, s.ReverseControl}),
              std::vector<int>(9, 0));
    EXPECT_EQ(s.SteeringMode, 0) << "a missing CTRL_ZROT reads 1 and overrides PControl";
    std::vector<int> codes = kDefaultCodes;
    // Index 7 is CTRL_Fire in ZvControls order, the one control the file sets.
    codes[7] = 70;
    EXPECT_EQ(ControlCodes(s), codes);

    // CTRL_ZROT 0 gives SteeringMode 1 even with PControl 0. Together with the case above,
    // CTRL_ZROT decides the steering mode.
    dmtest::WriteFile("settings.ini", "PControl = 0\nCTRL_ZROT = 0\n");
    ZvReadSettings(s);
    EXPECT_EQ(s.SteeringMode, 1);
}

TEST_F(SettingsTest, SaveThenLoadReturnsEveryField)
{
    ZVSettings s;
    s.SoundVolume = 4;
    s.MusicVolume = 1;
    s.SoundQuality = 3;
    s.MDLLod = 2;
    s.IsLight = 0;
    s.Nebulas = 0;
    s.Trails = 0;
    s.Gamma = 3;
    s.ReverseControl = 1;
    s.SteeringMode = 1;
    // Codes 65 upward give each control its own code, so a swap between two controls would show.
    for (int i = 0; i < ZV_CONTROLS; ++i) s.Keys[ZvControls[i].Entry].VirtualKey = 65 + i;
    for (int n = 0; n < 3; ++n) {
        auto p = std::make_unique<ZVPilot>();
        p->Faction = n == 1 ? L"FED" : L"PIR";
        p->Name = L"Pilot " + std::to_wstring(n);
        p->MinDifficulty = n;
        p->Difficulty = n + 1;
        p->Flown = 10 + n;
        p->Successful = 5 + n;
        p->Failed = 3;
        p->Wasted = 2;
        p->Progress = n;
        p->ProgressWins = 3 + n;
        p->ProgressFailures = 1;
        p->ProgressLosses = n;
        // A negative Extra is kept as written, not held to a range.
        p->Extra = -7;
        // The reader replaces a stored rank with one computed from the progress counts. Computing
        // it the same way here lets the rank compare equal after the round trip.
        p->Rank = ZvPilotRank(p->ProgressWins, p->ProgressFailures, p->ProgressLosses);
        s.Pilots.push_back(std::move(p));
    }
    // ZvWriteSettings answers 0 on success and -1 on failure, as
    // FailingSaveKeepsTheOldFileAndAnswersFailure shows.
    ASSERT_EQ(ZvWriteSettings(s), 0);
    ZVSettings back;
    ASSERT_EQ(ZvReadSettings(back), 1);
    // The text written from what was read matches the text written from the original, key for key.
    EXPECT_EQ(ZvSettingsText(back), ZvSettingsText(s));
    EXPECT_EQ((std::vector<int>{back.SoundVolume, back.MusicVolume, back.SoundQuality, back.MDLLod, back.IsLight,
                                back.Nebulas, back.Trails, back.Gamma, back.ReverseControl, back.SteeringMode}),
              (std::vector<int>{4, 1, 3, 2, 0, 0, 0, 3, 1, 1}));
    EXPECT_EQ(ControlCodes(back), ControlCodes(s));
    ASSERT_EQ(back.Pilots.size(), 3u);
    for (size_t n = 0; n < 3; ++n) {
        const ZVPilot& a = *s.Pilots[n];
        const ZVPilot& b = *back.Pilots[n];
        EXPECT_EQ(b.Faction, a.Faction);
        EXPECT_EQ(b.Name, a.Name);
        EXPECT_EQ((std::vector<int>{b.MinDifficulty, b.Difficulty, b.Rank, b.Flown, b.Successful, b.Failed, b.Wasted,
                                    b.Progress, b.ProgressWins, b.ProgressFailures, b.ProgressLosses, b.Extra}),
                  (std::vector<int>{a.MinDifficulty, a.Difficulty, a.Rank, a.Flown, a.Successful, a.Failed, a.Wasted,
                                    a.Progress, a.ProgressWins, a.ProgressFailures, a.ProgressLosses, a.Extra}));
    }
}

TEST_F(SettingsTest, TheTextKeepsKeysOrderAndLineForm)
{
    ZVSettings s;
    // With no file, the read leaves the first-start values, so the text below shows them.
    ZvReadSettings(s);
    auto p = std::make_unique<ZVPilot>();
    p->Faction = L"PIR";
    p->Name = L"Ann";
    p->MinDifficulty = 1;
    p->Difficulty = 2;
    p->Flown = 4;
    p->Successful = 5;
    p->Failed = 6;
    p->Wasted = 7;
    p->Progress = 8;
    p->ProgressWins = 9;
    p->ProgressFailures = 10;
    p->ProgressLosses = 11;
    p->Extra = 12;
    p->Rank = 3;
    s.Pilots.push_back(std::move(p));
    // A pilot line holds faction, name, MinDifficulty, Difficulty, Rank, Flown, Successful,
    // Failed, Wasted, Progress, ProgressWins, ProgressFailures, ProgressLosses and Extra. Rank 3
    // therefore appears fifth, between 2 and 4.
    EXPECT_EQ(ZvSettingsText(s),
              "SoundVolume = 2\nMusicVolume = 3\nSoundQuality = 2\nMDLLod = 0\nIsLight = 1\nNebulas = 1\n"
              "Trails = 1\nGamma = 0\nReverseControl = 0\nPControl = 0\nCTRL_Up = 40\nCTRL_Down = 38\n"
              "CTRL_Left = 37\nCTRL_Right = 39\nCTRL_Accel = 195\nCTRL_Break = 196\nCTRL_Lock = 13\n"
              "CTRL_Fire = 193\nCTRL_Wpc = 194\nCTRL_Jump = 82\nCTRL_ZROT = 1\n"
              "Pilot1 = \"PIR\", \"Ann\", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12\n");
}

TEST_F(SettingsTest, PilotsAreCompactedAndANinthIsIgnored)
{
    // A line template whose % is replaced by the pilot's name.
    const std::string line = " = \"PIR\", \"%\", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\n";
    auto pilot = [&line](int n, const char* name) {
        std::string text = "Pilot" + std::to_string(n) + line;
        text.replace(text.find('%'), 1, name);
        return text;
    };
    // The keys are written as Pilot3, Pilot1 and Pilot9. Pilot9 is not loaded, and the other two
    // come back ordered by key number and are saved as Pilot1 and Pilot2.
    dmtest::WriteFile("settings.ini", pilot(3, "Cy") + pilot(1, "Al") + pilot(9, "Nine"));
    ZVSettings s;
    ZvReadSettings(s);
    ASSERT_EQ(s.Pilots.size(), 2u);
    EXPECT_EQ(s.Pilots[0]->Name, L"Al");
    EXPECT_EQ(s.Pilots[1]->Name, L"Cy");
    const std::string text = ZvSettingsText(s);
    EXPECT_NE(text.find("Pilot1 = \"PIR\", \"Al\""), std::string::npos);
    EXPECT_NE(text.find("Pilot2 = \"PIR\", \"Cy\""), std::string::npos);
    EXPECT_EQ(text.find("Pilot3"), std::string::npos);
}

TEST_F(SettingsTest, StoredRankIsReplacedAndFlagWordFactionsReadBack)
{
    // Factions written without quotes read back as text. Stored ranks of 30 and 0 give way to
    // ranks computed from the counts: 5 wins gives 10, and 3 wins, 2 failures and 1 loss give 4.
    dmtest::WriteFile("settings.ini",
                      "Pilot1 = FED, \"A\", 0, 0, 30, 0, 0, 0, 0, 0, 5, 0, 0, 0\n"
                      "Pilot2 = PIR, \"B\", 0, 0, 0, 0, 0, 0, 0, 0, 3, 2, 1, 0\n");
    ZVSettings s;
    ZvReadSettings(s);
    ASSERT_EQ(s.Pilots.size(), 2u);
    EXPECT_EQ(s.Pilots[0]->Faction, L"FED");
    EXPECT_EQ(s.Pilots[0]->Rank, 10);
    EXPECT_EQ(s.Pilots[1]->Faction, L"PIR");
    EXPECT_EQ(s.Pilots[1]->Rank, 4);
}

TEST_F(SettingsTest, NameWithQuoteAndCommaRoundTrips)
{
    ZVSettings s;
    auto p = std::make_unique<ZVPilot>();
    p->Faction = L"PIR";
    // A quote, a comma and a backslash in a name survive the write and the read.
    p->Name = L"O\"Neil, \\J";
    s.Pilots.push_back(std::move(p));
    ASSERT_EQ(ZvWriteSettings(s), 0);
    ZVSettings back;
    ZvReadSettings(back);
    ASSERT_EQ(back.Pilots.size(), 1u);
    EXPECT_EQ(back.Pilots[0]->Name, L"O\"Neil, \\J");
}

TEST_F(SettingsTest, MendedPilotLines)
{
    const struct {
        const char* line;
        const wchar_t* warning;  // part of the warning, or null when the pilot loads
    } cases[] = {
        {"Pilot1 = \"PIR\", \"Short\", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\n", L"Pilot1 has fewer than 14 values"},
        {"Pilot1 = \"PIR\", 17, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\n", L"Pilot1 has no name text"},
        {"Pilot1 = 5, \"N\", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\n", L"Pilot1 has no faction text"},
        {"Pilot1 = \"PIR\", \"N\", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 99, 98\n", nullptr},
    };
    for (const auto& c : cases) {
        capture.Clear();
        dmtest::WriteFile("settings.ini", c.line);
        ZVSettings s;
        ZvReadSettings(s);
        // A line that draws a warning drops the pilot entirely rather than loading part of it.
        if (c.warning) {
            EXPECT_TRUE(s.Pilots.empty()) << c.line;
            EXPECT_NE(BoxTexts().find(c.warning), std::wstring::npos) << c.line;
        } else {
            EXPECT_EQ(s.Pilots.size(), 1u) << c.line;
            EXPECT_TRUE(capture.Boxes().empty()) << c.line;
        }
    }

    // Faction and name are cut to 63 and 25 characters; difficulties held to 0-4.
    dmtest::WriteFile("settings.ini", "Pilot1 = \"" + std::string(80, 'F') + "\", \"" + std::string(40, 'n') +
                                          "\", 9, -3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\n");
    ZVSettings s;
    ZvReadSettings(s);
    ASSERT_EQ(s.Pilots.size(), 1u);
    EXPECT_EQ(s.Pilots[0]->Faction, std::wstring(63, L'F'));
    EXPECT_EQ(s.Pilots[0]->Name, std::wstring(25, L'n'));
    // MinDifficulty 9 is held to 4 and Difficulty -3 to 0.
    EXPECT_EQ(s.Pilots[0]->MinDifficulty, 4);
    EXPECT_EQ(s.Pilots[0]->Difficulty, 0);
}

TEST_F(SettingsTest, ValuesOutOfRangeTakeTheNearestValidOneWithAWarning)
{
    const struct {
        const char* text;
        const wchar_t* warning;  // part of the warning
        int (*read)(const ZVSettings&);
        int expected;
    } cases[] = {
        {"SoundVolume = 9\n", L"SoundVolume 9 -> 4", [](const ZVSettings& s) { return s.SoundVolume; }, 4},
        {"MusicVolume = -2\n", L"MusicVolume -2 -> 0", [](const ZVSettings& s) { return s.MusicVolume; }, 0},
        {"Gamma = 99999999999999999999\n", L"Gamma 2147483647 -> 4", [](const ZVSettings& s) { return s.Gamma; }, 4},
        {"SoundQuality = 5\n", L"SoundQuality 5 -> 4", [](const ZVSettings& s) { return s.SoundQuality; }, 4},
        {"MDLLod = 3\n", L"MDLLod 3 -> 2", [](const ZVSettings& s) { return s.MDLLod; }, 2},
        {"IsLight = 7\n", L"IsLight 7 -> 1", [](const ZVSettings& s) { return s.IsLight; }, 1},
        {"ReverseControl = -1\n", L"ReverseControl -1 -> 0", [](const ZVSettings& s) { return s.ReverseControl; }, 0},
        {"CTRL_Up = 99999999999999999999\n", L"CTRL_Up 2147483647 (no key) -> 40",
         [](const ZVSettings& s) { return s.Keys[ZvControls[0].Entry].VirtualKey; }, 40},
        {"CTRL_Fire = 0\n", L"CTRL_Fire 0 (no key) -> 193",
         [](const ZVSettings& s) { return s.Keys[ZvControls[7].Entry].VirtualKey; }, 193},
        {"CTRL_Fire = 255\n", L"CTRL_Fire 255 (no key) -> 193",
         [](const ZVSettings& s) { return s.Keys[ZvControls[7].Entry].VirtualKey; }, 193},
        {"Pilot1 = \"PIR\", \"N\", 0, 0, 0, -5, 0, 0, 0, 0, 0, 0, 0, 0\n", L"Pilot1 flown -5 -> 0",
         [](const ZVSettings& s) { return s.Pilots.empty() ? -99 : s.Pilots[0]->Flown; }, 0},
        {"Pilot1 = \"PIR\", \"N\", 0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0\n", L"Pilot1 progress -1 -> 0",
         [](const ZVSettings& s) { return s.Pilots.empty() ? -99 : s.Pilots[0]->Progress; }, 0},
        {"Pilot1 = \"PIR\", \"N\", 0, 0, 0, 0, 0, 0, 0, 0, -99999999999999999999, 0, 0, 0\n",
         L"Pilot1 progress wins -2147483648 -> 0",
         [](const ZVSettings& s) { return s.Pilots.empty() ? -99 : s.Pilots[0]->ProgressWins; }, 0},
    };
    for (const auto& c : cases) {
        capture.Clear();
        dmtest::WriteFile("settings.ini", c.text);
        ZVSettings s;
        // The read still answers 1 when values had to be held.
        ASSERT_EQ(ZvReadSettings(s), 1) << c.text;
        EXPECT_EQ(c.read(s), c.expected) << c.text;
        // A single out-of-range value gives exactly one box.
        ASSERT_EQ(capture.Boxes().size(), 1u) << c.text;
        EXPECT_NE(BoxTexts().find(L"settings.ini:"), std::wstring::npos) << c.text;
        EXPECT_NE(BoxTexts().find(c.warning), std::wstring::npos) << c.text << BoxTexts().c_str();
        // Removing the copy keeps one case's settings.ini.damaged from standing beside the next.
        std::filesystem::remove("settings.ini.damaged");
    }

    // Values in range give no warning; a whole file of wrapped numbers gives one.
    capture.Clear();
    // 4 and 0 are in range, and codes 254 and 1 are accepted keys.
    dmtest::WriteFile("settings.ini", "SoundVolume = 4\nGamma = 0\nCTRL_Up = 254\nCTRL_Down = 1\n");
    ZVSettings quiet;
    ZvReadSettings(quiet);
    EXPECT_TRUE(capture.Boxes().empty());
    std::string all;
    // Every control overflowing falls back to the defaults and still yields one box, not one per
    // control.
    for (const ZVCONTROL& control : ZvControls) all += std::string(control.Key) + " = 99999999999999999999\n";
    dmtest::WriteFile("settings.ini", all);
    ZVSettings wrapped;
    ZvReadSettings(wrapped);
    EXPECT_EQ(ControlCodes(wrapped), kDefaultCodes);
    EXPECT_EQ(capture.Boxes().size(), 1u);
}

TEST_F(SettingsTest, ProgressPastThePackIsHeldToIt)
{
    ZVPilot pilot;
    pilot.Name = L"Tess";
    pilot.Progress = 99;
    // ZvHoldPilotProgress answers 1 when it lowers the progress to the mission count and warns
    // with the pilot's name.
    EXPECT_EQ(ZvHoldPilotProgress(pilot, 2), 1);
    EXPECT_EQ(pilot.Progress, 2);
    EXPECT_NE(BoxTexts().find(L"settings.ini: pilot Tess progress 99 is past the 2 missions"), std::wstring::npos);
    capture.Clear();
    // Progress from 0 up to the mission count itself is left alone without a warning.
    for (int progress : {0, 1, 2}) {
        pilot.Progress = progress;
        EXPECT_EQ(ZvHoldPilotProgress(pilot, 2), 0);
        EXPECT_EQ(pilot.Progress, progress);
    }
    EXPECT_TRUE(capture.Boxes().empty());
}

TEST_F(SettingsTest, ADamagedFileIsKeptBesideItBeforeASave)
{
    // Pilot1 has six values and is dropped, while Pilot2 loads, so the file counts as damaged.
    const std::string damaged = "SoundVolume = 2\nPilot1 = \"PIR\", \"Tess\", 0, 0, 0, 4\n"
                                "Pilot2 = \"PIR\", \"Ann\", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\n";
    dmtest::WriteFile("settings.ini", damaged);
    ZVSettings s;
    ZvReadSettings(s);
    ASSERT_EQ(s.Pilots.size(), 1u);
    EXPECT_NE(BoxTexts().find(L"kept as settings.ini.damaged "), std::wstring::npos) << BoxTexts().c_str();
    EXPECT_NE(BoxTexts().find(L"Pilot1 has fewer than 14 values"), std::wstring::npos);
    // The copy is made when the file is read and holds it byte for byte.
    EXPECT_EQ(dmtest::ReadFile("settings.ini.damaged"), damaged);
    ASSERT_EQ(ZvWriteSettings(s), 0);
    EXPECT_EQ(dmtest::ReadFile("settings.ini.damaged"), damaged) << "the save leaves the copy";
    // The save writes only what loaded, so the dropped pilot is gone from settings.ini but not
    // from the copy.
    EXPECT_EQ(dmtest::ReadFile("settings.ini").find("Tess"), std::string::npos);

    // Reading the same damaged file again uses the same copy; a different damaged
    // file goes beside it, never over it.
    dmtest::WriteFile("settings.ini", damaged);
    capture.Clear();
    ZvReadSettings(s);
    EXPECT_NE(BoxTexts().find(L"kept as settings.ini.damaged "), std::wstring::npos);
    // The same damaged text reuses the existing copy instead of adding settings.ini.damaged-2.
    EXPECT_FALSE(std::filesystem::exists("settings.ini.damaged-2"));
    // A pilot line with a single value is damaged in a different way, so its copy goes to the next
    // free name.
    const std::string other = "Pilot1 = 7\n";
    dmtest::WriteFile("settings.ini", other);
    capture.Clear();
    ZvReadSettings(s);
    EXPECT_NE(BoxTexts().find(L"kept as settings.ini.damaged-2 "), std::wstring::npos);
    EXPECT_EQ(dmtest::ReadFile("settings.ini.damaged"), damaged);
    EXPECT_EQ(dmtest::ReadFile("settings.ini.damaged-2"), other);

    // A file read whole makes no copy.
    std::filesystem::remove("settings.ini.damaged");
    std::filesystem::remove("settings.ini.damaged-2");
    ASSERT_EQ(ZvWriteSettings(s), 0);
    ZvReadSettings(s);
    // After a clean save the file reads whole, and no copy is made.
    EXPECT_FALSE(std::filesystem::exists("settings.ini.damaged"));
}

TEST_F(SettingsTest, FailingSaveKeepsTheOldFileAndAnswersFailure)
{
    // Skipped where /dev/full is missing, since the failing write depends on it.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    dmtest::WriteFile("settings.ini", "SoundVolume = 1\n");
    // The temporary file's writes fail when it is closed.
    ASSERT_EQ(symlink("/dev/full", "settings.ini.tmp"), 0);
    ZVSettings s;
    EXPECT_EQ(ZvWriteSettings(s), -1);
    EXPECT_EQ(dmtest::ReadFile("settings.ini"), "SoundVolume = 1\n");

    // A rename that fails (the name is a folder) answers failure too.
    std::filesystem::remove("settings.ini.tmp");
    std::filesystem::remove("settings.ini");
    std::filesystem::create_directory("settings.ini");
    std::string why;
    // The path and a reason string can be passed. The reason holds the system's error text when
    // renaming the temporary file onto the folder fails.
    EXPECT_EQ(ZvWriteSettings(s, L"settings.ini", &why), -1);
    EXPECT_EQ(why, "Is a directory");
    EXPECT_TRUE(std::filesystem::is_directory("settings.ini"));
    // A failed rename leaves no settings.ini.tmp behind.
    EXPECT_FALSE(std::filesystem::exists("settings.ini.tmp"));
}

}  // namespace
