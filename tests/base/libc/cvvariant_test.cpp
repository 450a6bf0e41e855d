// The variant tables of both games, the running game's table and the game hooks.
#include "base/libc/cvvariant.h"

#include "base/libc/cvgamehooks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each row must agree between the CV_VARIANT_* constants and CvBuiltInVariant for the same game.
TEST(VariantTable, RowsOfBothGames)
{
    // `of` reads one field and converts it to int, so fields of different types share one loop and
    // one comparison.
    struct Row {
        const char* name;
        int game1, game2;
        int (*of)(const CvVariantTable&);
    } rows[] = {
        {"variant", 1, 2, [](const CvVariantTable& t) { return int(t.variant); }},
        {"frameWidth", 480, 480, [](const CvVariantTable& t) { return int(t.frameWidth); }},
        {"frameHeight", 272, 640, [](const CvVariantTable& t) { return int(t.frameHeight); }},
        {"recipEntries", 512, 2048, [](const CvVariantTable& t) { return int(t.recipEntries); }},
        {"clip3D.left", 10, 10, [](const CvVariantTable& t) { return int(t.clip3D.left); }},
        {"clip3D.top", 10, 10, [](const CvVariantTable& t) { return int(t.clip3D.top); }},
        {"clip3D.right", 470, 470, [](const CvVariantTable& t) { return int(t.clip3D.right); }},
        {"clip3D.bottom", 262, 630, [](const CvVariantTable& t) { return int(t.clip3D.bottom); }},
        {"bracketTop", 18, 17, [](const CvVariantTable& t) { return int(t.bracketTop); }},
        {"bracketBottom", 227, 495, [](const CvVariantTable& t) { return int(t.bracketBottom); }},
        {"limitVolumes", 1, 0, [](const CvVariantTable& t) { return int(t.limitVolumes); }},
        {"soundInitFlags", 1, 0, [](const CvVariantTable& t) { return int(t.soundInitFlags); }},
        {"sectionMissingNumber", 0, -9999, [](const CvVariantTable& t) { return int(t.sectionMissingNumber); }},
        {"stylusFollowsPress", 1, 0, [](const CvVariantTable& t) { return int(t.stylusFollowsPress); }},
        {"blitterLog", 1, 0, [](const CvVariantTable& t) { return int(t.blitterLog); }},
        {"fullRedrawPeriod", 0, 200, [](const CvVariantTable& t) { return int(t.fullRedrawPeriod); }},
        {"spriteBitmapWholeName", 0, 1, [](const CvVariantTable& t) { return int(t.spriteBitmapWholeName); }},
        {"narrowFixedProducts", 0, 1, [](const CvVariantTable& t) { return int(t.narrowFixedProducts); }},
        {"uiLoadRules.languageFile", 1, 0, [](const CvVariantTable& t) { return int(t.uiLoadRules.languageFile); }},
        {"uiLoadRules.basePhase", 1, 0, [](const CvVariantTable& t) { return int(t.uiLoadRules.basePhase); }},
        {"uiLoadRules.emptyName", 1, 0, [](const CvVariantTable& t) { return int(t.uiLoadRules.emptyName); }},
        {"cameraShift", 8, 9, [](const CvVariantTable& t) { return int(t.cameraShift); }},
        {"cameraNearZ", 256, 512, [](const CvVariantTable& t) { return int(t.cameraNearZ); }},
        {"laserPixelBottom", 272, 480, [](const CvVariantTable& t) { return int(t.laserPixelBottom); }},
        {"laserEndRowLimit", 400, 640, [](const CvVariantTable& t) { return int(t.laserEndRowLimit); }},
        {"modelLimit", 0, 1500, [](const CvVariantTable& t) { return int(t.modelLimit); }},
    };
    for (const Row& row : rows) {
        // SCOPED_TRACE names the row in any failure message from this loop.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.of(CV_VARIANT_GAME1), row.game1);
        EXPECT_EQ(row.of(CV_VARIANT_GAME2), row.game2);
        EXPECT_EQ(row.of(CvBuiltInVariant(CvVariant::Game1)), row.game1);
        EXPECT_EQ(row.of(CvBuiltInVariant(CvVariant::Game2)), row.game2);
    }
    // These titles are the captions checked in the fatal-report tests.
    EXPECT_EQ(std::wstring(CV_VARIANT_GAME1.title), L"Dravimont: The Vessaric Accord");
    EXPECT_EQ(std::wstring(CV_VARIANT_GAME2.title), L"Dravimont 2");
}

TEST(VariantTable, TheRunningGamesRowsAreACopyOfTheTableSet)
{
    // CvSetVariant makes the built-in table of that game the running one, which frameHeight and
    // CvGameTitle then read.
    CvSetVariant(CvVariant::Game2);
    EXPECT_EQ(CvGetVariant(), CvVariant::Game2);
    EXPECT_EQ(CvGetVariantTable().frameHeight, 640);
    EXPECT_EQ(std::wstring(CvGameTitle()), L"Dravimont 2");

    {
        // The table starts as a copy of Game1, so its variant field, and with it CvGetVariant,
        // becomes Game1.
        CvVariantTable own = CV_VARIANT_GAME1;
        own.title = L"Own";
        own.fullRedrawPeriod = 7;
        CvSetVariantTable(own);
        // CvSetVariantTable keeps its own copy: changing `own` afterwards and letting it go out of
        // scope leaves the running value at 7.
        own.fullRedrawPeriod = 9;  // the running game keeps what was set
    }
    EXPECT_EQ(CvGetVariant(), CvVariant::Game1);
    EXPECT_EQ(CvGetVariantTable().fullRedrawPeriod, 7);
    EXPECT_EQ(std::wstring(CvGameTitle()), L"Own");
    // Selecting the variant again brings back the built-in title in place of "Own".
    CvSetVariant(CvVariant::Game1);
    EXPECT_EQ(std::wstring(CvGameTitle()), L"Dravimont: The Vessaric Accord");
}

// The hook lambdas have no captures, so they reach this counter through a global.
int gCreated = 0;

TEST(GameHooks, SetGameSetsTheHooksAndTheVariantAndFillsMissingHooks)
{
    CvGameHooks hooks;
    hooks.create = [] {
        ++gCreated;
        return 5;
    };
    hooks.destroy = [] { return 6; };
    hooks.lowMemory = [] { gCreated = -1; };
    // CvSetGame installs the hooks and the variant together: the Game2 table also switches
    // CvGetVariant.
    CvSetGame(hooks, CV_VARIANT_GAME2);
    EXPECT_EQ(CvGetVariant(), CvVariant::Game2);
    EXPECT_EQ(CvGetGameHooks().create(), 5);
    EXPECT_EQ(gCreated, 1);
    EXPECT_EQ(CvGetGameHooks().destroy(), 6);
    CvGetGameHooks().lowMemory();
    EXPECT_EQ(gCreated, -1);

    // Hooks left empty are filled in: create and destroy then return 1, and lowMemory does
    // nothing, so gCreated stays −1.
    CvSetGame(CvGameHooks{}, CV_VARIANT_GAME1);  // an empty game
    EXPECT_EQ(CvGetVariant(), CvVariant::Game1);
    EXPECT_EQ(CvGetGameHooks().create(), 1);
    EXPECT_EQ(CvGetGameHooks().destroy(), 1);
    CvGetGameHooks().lowMemory();
    EXPECT_EQ(gCreated, -1);
}

}  // namespace
