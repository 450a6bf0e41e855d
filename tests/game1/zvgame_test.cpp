// The game class: ranks, gamma levels, the first start's sound set-up, language
// texts, the key table it installs, the battle tick per difficulty, the game
// context it gives the objects, and saves that fail (a full disk, a read-only
// folder).
#include "base/core/cvlayer_blitters.h"
#include "base/core/cvscreen.h"
#include "base/sound/cvsound.h"
#include "base/sprites/bitmap/cvbitmap.h"
#include "game1/zvgame.h"
#include "campaign/mission/zvmissionstate.h"
#include "tests/game1/game1test.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using GameTest = g1test::Game1Test;

// Each case pairs wins, failures and losses with the rank ZvPilotRank must return; a count of
// INT_MAX must still give the top rank 31 for wins and 0 for failures.
TEST(PilotRank, Formula)
{
    const struct {
        int wins, failures, losses, rank;
    } cases[] = {{5, 0, 0, 10}, {20, 0, 0, 31}, {0, 1, 0, 0}, {3, 2, 1, 4}, {0x7FFFFFFF, 0, 0, 31}, {0, 0x7FFFFFFF, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(ZvPilotRank(c.wins, c.failures, c.losses), c.rank) << c.wins << " " << c.failures << " " << c.losses;
    }
}

// SetGamma writes the globals CvColorContrast and CvColorBrightness from Settings.Gamma, one pair
// per level 0 to 4 in expected.
TEST_F(GameTest, SetGammaLevels)
{
    auto game = std::make_unique<CVZVGame>();
    const int expected[5][2] = {{128, 128}, {128, 149}, {140, 170}, {128, 170}, {134, 170}};
    for (int level = 0; level < 5; ++level) {
        game->Settings.Gamma = level;
        game->SetGamma();
        EXPECT_EQ(CvColorContrast, expected[level][0]) << level;
        EXPECT_EQ(CvColorBrightness, expected[level][1]) << level;
    }
    // Level 5 lies past the table and must give level 4's pair, 134 and 170.
    game->Settings.Gamma = 5;
    game->SetGamma();
    EXPECT_EQ(CvColorContrast, 134);
    EXPECT_EQ(CvColorBrightness, 170);
    // Back at level 0, the shared globals hold 128 and 128 again for whatever runs next in the
    // process.
    game->Settings.Gamma = 0;
    game->SetGamma();
}

// A newly built game must start with the sound defaults (quality 2, music 192, sounds 128), no
// pilot chosen (index -1), nebulas and trails on, and no mission pack or mission state.
TEST_F(GameTest, FirstStart)
{
    auto game = std::make_unique<CVZVGame>();
    EXPECT_EQ(game->pSound->GetQuality(), 2);
    EXPECT_EQ(game->pSound->GetMusicVolume(), 192);
    EXPECT_EQ(game->pSound->GetSoundVolume(), 128);
    EXPECT_EQ(game->nCurrentPilot, -1);
    EXPECT_TRUE(game->Settings.Pilots.empty());
    EXPECT_EQ(game->Settings.Nebulas, 1);
    EXPECT_EQ(game->Settings.Trails, 1);
    EXPECT_EQ(game->pMissionPack, nullptr);
    EXPECT_EQ(game->pMissionState, nullptr);
    EXPECT_EQ(ZvDifficultyLevel[0].Name, L"") << "no language.ini";
}

TEST_F(GameTest, LanguageTexts)
{
    // The ini gives five difficulty names and four ship property labels; the last label is the
    // single byte 0xE9, which must become the one wide character of that same value.
    dmtest::WriteFile("language.ini",
                      "[exe]\ndifficulty = \"A\", \"B\", \"C\", \"D\", \"E\"\nshippropery = \"S\", \"H\", \"V\", \"\xE9\"\n");
    auto game = std::make_unique<CVZVGame>();
    EXPECT_EQ(ZvDifficultyLevel[4].Name, L"E");
    EXPECT_EQ(ZvShipPropertyLabel[0], L"S");
    EXPECT_EQ(ZvShipPropertyLabel[3], std::wstring(1, wchar_t{0xE9}));
}

TEST_F(GameTest, KeyTableIsInstalledAndRestored)
{
    // The settings file rebinds fire to key code 70 before the game reads it.
    dmtest::WriteFile("settings.ini", "CTRL_Fire = 70\n");
    {
        auto game = std::make_unique<CVZVGame>();
        // While the game lives, CvGameKeyTable points at the game's own table rather than the
        // engine default.
        EXPECT_NE(CvGameKeyTable, CvEngineGameKeys);
        EXPECT_EQ(CvMapGameKey(70), 8) << "the rebound fire key";
        EXPECT_EQ(CvMapGameKey(8), 15) << "Backspace keeps its meaning";
        // Walks the engine table up to its -1 sentinel row; apart from fire's old code, each row
        // must map as it did.
        for (const CVGAMEKEY* row = CvEngineGameKeys; row->VirtualKey != -1; ++row) {
            if (row->VirtualKey == 193) continue;  // fire's old code
            EXPECT_EQ(CvMapGameKey(row->VirtualKey), row->GameKey) << row->VirtualKey;
        }
        // Changing Settings.Keys alone does nothing; InstallKeyTable must run again before
        // CvMapGameKey sees 71.
        game->Settings.Keys[ZvControls[7].Entry].VirtualKey = 71;  // the controls page rebinds fire
        game->InstallKeyTable();
        EXPECT_EQ(CvMapGameKey(71), 8);
    }
    // Once the game is destroyed at the end of the block, the engine default table is installed
    // again.
    EXPECT_EQ(CvGameKeyTable, CvEngineGameKeys);
}

TEST_F(GameTest, BattleTickFollowsThePilotsDifficulty)
{
    auto game = std::make_unique<CVZVGame>();
    game->RegisterScreens(nullptr);
    game->Settings.Pilots.push_back(std::make_unique<ZVPilot>());
    game->nCurrentPilot = 0;
    game->MissionFile = L"missions/m1.ini";
    // NewMissionState copies the pilot's difficulty into the game and the mission state and sets
    // the battle tick from it: 29 at level 0, 27 at 2, 25 at 4, so two levels shorten the interval
    // by two.
    for (const auto& [level, tick] : {std::pair{0, 29}, std::pair{2, 27}, std::pair{4, 25}}) {
        game->Settings.Pilots[0]->Difficulty = level;
        CVSCREEN* battle = game->NewMissionState();
        ASSERT_NE(battle, nullptr);
        EXPECT_EQ(battle->Interval, tick) << level;
        EXPECT_EQ(game->nDifficulty, level);
        EXPECT_EQ(game->pMissionState->nDifficulty, level);
        EXPECT_EQ(game->pMissionState->MissionFile, L"missions/m1.ini");
    }
}

TEST_F(GameTest, IsTheGameContext)
{
    {
        auto game = std::make_unique<CVZVGame>();
        // While a CVZVGame exists, ZvGameContext returns that game.
        ASSERT_EQ(ZvGameContext(), game.get());
        // With no pilot chosen, the name is an empty string, which EXPECT_STREQ tells apart from
        // null.
        EXPECT_STREQ(ZvGameContext()->PilotName(), L"");
        auto pilot = std::make_unique<ZVPilot>();
        pilot->Name = L"Vera";
        game->Settings.Pilots.push_back(std::move(pilot));
        game->nCurrentPilot = 0;
        game->nDifficulty = 4;
        game->Settings.ReverseControl = 1;
        const ZVGameContext& context = *ZvGameContext();
        EXPECT_STREQ(context.PilotName(), L"Vera");
        EXPECT_EQ(context.Difficulty(), 4);
        EXPECT_EQ(context.LaserFactor(), 448);
        EXPECT_EQ(context.PropertyFactor(), 473);
        EXPECT_EQ(context.ReverseControl(), 1);
        EXPECT_EQ(context.IsLight(), 1);
        EXPECT_EQ(context.Trails(), 1);
        EXPECT_EQ(context.MDLLod(), 0);
        EXPECT_EQ(context.ControlMode(), 0);
        EXPECT_EQ(context.AutoTarget(), 0) << "the first game has no aim assist";
        EXPECT_EQ(context.Sound(), game->pSound);
    }
    // Destroying the game clears the context, so anything that asks afterwards gets null.
    EXPECT_EQ(ZvGameContext(), nullptr);
}

}  // namespace

namespace {

// A failed save: a warning names the file and the reason, the old file stays, and
// the game goes on with what it shows.
void ExpectFailedSaveReported(CVZVGame& game, const dmtest::ReportCapture& capture, const std::string& before,
                              const wchar_t* reason)
{
    // The volume is changed first, so the checks below show that a failed save neither writes the
    // new value to disk nor rolls it back in memory.
    game.Settings.SoundVolume = 4;
    // A failed save returns -1 and raises exactly one message box.
    EXPECT_EQ(game.SaveSettings(), -1);
    ASSERT_EQ(capture.Boxes().size(), 1u);
    const std::wstring& text = capture.Boxes()[0].text;
    EXPECT_NE(text.find(L"settings.ini could not be saved ("), std::wstring::npos) << text.c_str();
    EXPECT_NE(text.find(reason), std::wstring::npos) << text.c_str();
    // The file on disk must match its bytes from before the attempt, since the save writes to
    // settings.ini.tmp first.
    EXPECT_EQ(dmtest::ReadFile("settings.ini"), before);
    EXPECT_EQ(game.Settings.SoundVolume, 4);
}

}  // namespace

TEST_F(GameTest, AFailedSaveIsReportedWithFileAndReason)
{
    auto game = std::make_unique<CVZVGame>();
    capture.Clear();
    // A working save returns 0, reports nothing and writes the settings.ini whose bytes the failed
    // saves must keep.
    ASSERT_EQ(game->SaveSettings(), 0);
    EXPECT_TRUE(capture.Boxes().empty()) << "a save that works says nothing";
    const std::string before = dmtest::ReadFile("settings.ini");

    // A full disk, injected: the temporary file is the full device.
    if (std::filesystem::exists("/dev/full")) {
        // The save writes its temporary file through this link, so every write lands on /dev/full
        // and fails with ENOSPC.
        ASSERT_EQ(symlink("/dev/full", "settings.ini.tmp"), 0);
        ExpectFailedSaveReported(*game, capture, before, L"No space left on device");
        // Removing the link lets later saves create a real temporary file again.
        std::filesystem::remove("settings.ini.tmp");
        capture.Clear();
    }
    // A folder the game may not write into (root may write anywhere: then skipped).
    std::filesystem::permissions(".", std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    // Owner write is removed from the working folder; access then reports whether this process can
    // still write there.
    const bool readOnly = access(".", W_OK) != 0;
    if (readOnly) ExpectFailedSaveReported(*game, capture, before, L"Permission denied");
    // Write permission is restored whether or not the check ran, so later file work in the folder
    // still succeeds.
    std::filesystem::permissions(".", std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

// Run by tests/game1/full_disk.sh in a small file system of its own (a tmpfs in a
// mount namespace): the disk filled, a save and the blitter usage log leave their
// old files whole. Skipped anywhere else.
TEST_F(GameTest, AFullDiskLeavesTheOldFilesWhole)
{
    const char* full = std::getenv("DM_SMALL_FILESYSTEM");
    if (!full || std::string(full) != "1") GTEST_SKIP() << "run by full_disk.sh in a small file system";
    auto game = std::make_unique<CVZVGame>();
    ASSERT_EQ(game->SaveSettings(), 0);
    // The log is reset and then one value is logged, so blitters.dat holds exactly the 4 bytes
    // checked below.
    CvResetBlitterLog();
    CvLogBlitterUse(1);
    const std::string settings = dmtest::ReadFile("settings.ini");
    const std::string log = dmtest::ReadFile("blitters.dat");
    ASSERT_EQ(log.size(), 4u);
    // Fill the file system to its last byte.
    {
        std::FILE* filler = std::fopen("filler", "wb");
        ASSERT_NE(filler, nullptr);
        const std::string block(4096, 'x');
        // 4096-byte blocks go in until a write or flush fails; flushing each block makes the
        // failure show at once rather than at fclose.
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
        }
        std::fclose(filler);
        // A second file then takes single bytes to use up the space left under one block, so that
        // later writes of any size fail.
        filler = std::fopen("filler2", "wb");
        if (filler) {
            while (std::fputc('x', filler) != EOF && std::fflush(filler) == 0) {
            }
            std::fclose(filler);
        }
    }
    capture.Clear();
    game->Settings.Pilots.push_back(std::make_unique<ZVPilot>());
    // A new pilot with a 25-character name gives the save new content to write.
    game->Settings.Pilots.back()->Name = std::wstring(25, L'N');
    ExpectFailedSaveReported(*game, capture, settings, L"No space left on device");
    // Logging a new value must also fail on the full disk and leave the 4-byte log unchanged.
    CvLogBlitterUse(0x12345678);
    EXPECT_EQ(dmtest::ReadFile("blitters.dat"), log) << "the old log stays whole";
    CvResetBlitterLog();
    // Neither failed write may leave its temporary file behind.
    EXPECT_FALSE(std::filesystem::exists("settings.ini.tmp"));
    EXPECT_FALSE(std::filesystem::exists("blitters.dat.tmp"));
}
