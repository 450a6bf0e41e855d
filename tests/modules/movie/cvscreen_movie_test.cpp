/*
 * Tests CVSCREEN_MOVIE with no cut-scene files written. It covers the starting state, and
 * TakeEvent consuming raised event names one at a time. It also covers Deactivate dropping raised
 * events, and Load failing while still emptying the sprite layer. Finally, it checks LocalisedName
 * inserting the language code into a file name.
 */
#include "modules/movie/cvscreen_movie.h"

#include "base/sprites/cvsprite.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Events are given heap copies made with strdup rather than string literals.
char* Dup(const char* text) { return strdup(text); }

TEST(MovieScreen, StartsWithoutLayerEventsOrScript)
{
    CVSCREEN_MOVIE movie(nullptr, "movie");
    EXPECT_EQ(movie.sName, "movie");
    EXPECT_EQ(movie.pSpriteLayer, nullptr);
    EXPECT_EQ(movie.sLanguage, L"en");
    EXPECT_EQ(movie.Events.Count(), 0);
    EXPECT_EQ(movie.bRunning, 0);
}

TEST(MovieScreen, TakeEventAnswersOnceForAnExactName)
{
    CVSCREEN_MOVIE movie(nullptr, "movie");
    movie.Events.Add(Dup("MUSIC"));
    movie.Events.Add(Dup("CHANGESCREEN"));
    movie.Events.Add(Dup("CHANGESCREEN"));
    // A lower-case name, a prefix and a null name all match nothing. The two CHANGESCREEN entries
    // are then taken by one call each, and MUSIC is left in place.
    EXPECT_EQ(movie.TakeEvent("changescreen"), 0) << "names compare with case";
    EXPECT_EQ(movie.TakeEvent("CHANGE"), 0);
    EXPECT_EQ(movie.TakeEvent(nullptr), 0);
    EXPECT_EQ(movie.TakeEvent("CHANGESCREEN"), 1);
    EXPECT_EQ(movie.TakeEvent("CHANGESCREEN"), 1) << "each raise is taken once";
    EXPECT_EQ(movie.TakeEvent("CHANGESCREEN"), 0);
    ASSERT_EQ(movie.Events.Count(), 1);
    EXPECT_STREQ(movie.Events[0], "MUSIC");
}

TEST(MovieScreen, DeactivateDropsRaisedEvents)
{
    CVSCREEN_MOVIE movie(nullptr, "movie");
    movie.Events.Add(Dup("CHANGESCREEN"));
    movie.Deactivate();
    EXPECT_EQ(movie.TakeEvent("CHANGESCREEN"), 0);
}

TEST(MovieScreen, NoScriptLoadsSoNothingRuns)
{
    CVSCREEN_MOVIE movie(nullptr, "movie");
    // The test writes no script file, so both a missing file and a null name give 0.
    EXPECT_EQ(movie.Load(L"movies/intro.cut"), 0);
    EXPECT_EQ(movie.Load(nullptr), 0);
    // A Tick after a failed Load starts nothing and raises no event.
    movie.Tick();
    EXPECT_EQ(movie.bRunning, 0);
    EXPECT_EQ(movie.Events.Count(), 0);
}

TEST(MovieScreen, LoadClearsTheSpriteLayerFirst)
{
    CVSCREEN_MOVIE movie(nullptr, "movie");
    CVLAYER_SPRITES layer;
    layer.AddSprite(new CVSPRITE, 0, 0, 0, 0, 0, 0);
    // Two sprites are added at different positions, and Load must remove them all even though the
    // load itself fails.
    layer.AddSprite(new CVSPRITE, 10, 0, 5, 0, 0, 0);
    movie.pSpriteLayer = &layer;
    EXPECT_EQ(movie.Load(L"movies/intro.cut"), 0);
    EXPECT_EQ(layer.Sprites.Count(), 0);
}

struct NameCase {
    const wchar_t* name;
    const wchar_t* language;
    const wchar_t* localised;
};

class MovieNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(MovieNameTest, LanguageGoesBeforeTheFirstDot)
{
    CVSCREEN_MOVIE movie(nullptr, "movie");
    movie.sLanguage = GetParam().language;
    EXPECT_EQ(movie.LocalisedName(GetParam().name), GetParam().localised);
}

// The language is put before the first dot of the whole path, even when that dot is in a folder
// name such as movies.v2. A name with no dot gets the language at its end. A null name is treated
// as test.cut.
INSTANTIATE_TEST_SUITE_P(Names, MovieNameTest,
                         ::testing::Values(NameCase{L"intro.cut", L"en", L"intro_en.cut"},
                                           NameCase{L"movies\\outro.cut", L"de", L"movies\\outro_de.cut"},
                                           NameCase{nullptr, L"en", L"test_en.cut"},
                                           NameCase{L"movies.v2/intro", L"en", L"movies_en.v2/intro"},
                                           NameCase{L"a.b.cut", L"fr", L"a_fr.b.cut"},
                                           NameCase{L"intro", L"en", L"intro_en"}));

}  // namespace
