// The commands of cut-scene scripts, tick by tick.
#include "tests/modules/movie/moviefixture.h"

#include "base/sound/cvsound.h"
#include "platform/sound/fsound.h"

#include <gtest/gtest.h>

namespace dmtest {
namespace {

TEST_F(MovieTest, LineOfTimeTRunsInTickTPlus1)
{
    // Play returns 1 once the script is loaded and running.
    ASSERT_EQ(Play("[MAIN]\n5 = SET, EVENT, \"E\"\n"), 1);
    EXPECT_EQ(movie->Running, 1);
    EXPECT_EQ(movie->ScriptName, "t.cut");
    // A line at time 5 has not run after five ticks; it runs in the sixth, and the timeline's time
    // is then 6.
    Run(5);
    EXPECT_FALSE(Raised("E"));
    Run(1);
    EXPECT_EQ(movie->TakeEvent("E"), 1);
    EXPECT_EQ(Timeline(0)->Time, 6);
}

TEST_F(MovieTest, SameTimeLinesRunInFileOrderAcrossRepeatedSections)
{
    std::string text = "[MAIN]\n0 = SET, EVENT, \"A\"\n1 = SET, EVENT, \"LATE\"\n[OTHER]\n0 = SET, EVENT, \"X\"\n"
                       "[MAIN]\n0 = SET, EVENT, \"B\"\n";
    // 120 more time-0 lines, so the first tick must run A, B and all 120: 122 events.
    for (int i = 0; i < 120; ++i) text += "0 = SET, EVENT, \"n" + std::to_string(i) + "\"\n";
    Play(text);
    Run(1);
    ASSERT_EQ(movie->Events.size(), 122u) << "every time-0 line, however many, in the first tick";
    EXPECT_EQ(movie->Events[0], "A");
    EXPECT_EQ(movie->Events[1], "B");
    EXPECT_EQ(movie->Events[121], "n119");
    Run(1);
    EXPECT_TRUE(Raised("LATE")) << "the next time's line is not held up";
}

TEST_F(MovieTest, SoundAndMusicPlayThroughTheSoundObject)
{
    {
        CVSOUND sound;
        sound.Setup(2, 256, 256);
        // The sound object lives only in this block, so the pointer is cleared before it goes.
        // FSOUND_Close follows once it is destroyed.
        movie->pSound = &sound;
        Play("[MAIN]\n3 = START, SOUND, \"sound/beep.wav\", 200\n3 = START, MUSIC, \"music/movie.xm\"\n"
             "4 = END, MUSIC\n");
        Run(3);
        EXPECT_EQ(sound.SampleCount(), 0);
        Run(1);
        // The time-3 lines run in tick 4: one sample plays and the music starts at full song
        // volume 255.
        EXPECT_EQ(sound.SampleCount(), 1);
        ASSERT_NE(sound.GetMusicName(), nullptr);
        EXPECT_STREQ(sound.GetMusicName(), L"music/movie.xm");
        EXPECT_EQ(sound.GetSongVolume(), 255);
        Run(1);
        movie->pSound = nullptr;
    }
    FSOUND_Close();
}

TEST_F(MovieTest, BlendGlidesToTheNextSetLine)
{
    // The BLEND at 10 glides toward the next SET POS, at 60: 50 steps from (0, 0) to (100, 50), so
    // 2 and 1 per step.
    Play("[MAIN]\n0 = SET, SPRITE, \"movies/check.spr\"\n10 = BLEND, POS, 0, 0, 0\n60 = SET, POS, 100, 50, 0\n");
    Run(11);
    CVMOVIEOBJECT* object = Timeline(0);
    EXPECT_EQ(object->PosX.Get(), 2) << "the BLEND tick steps once";
    EXPECT_EQ(object->PosY.Get(), 1);
    EXPECT_EQ(object->pSprite->PosX, 2);
    // 26 steps in total, so (52, 26).
    Run(25);
    EXPECT_EQ(object->PosX.Get(), 52);
    EXPECT_EQ(object->PosY.Get(), 26);
    Run(24);
    EXPECT_EQ(object->PosX.Get(), 100) << "after 50 steps";
    EXPECT_EQ(object->PosY.Get(), 50);
    Run(1);
    // The SET line runs in tick 61 and stores the exact fixed-point value 100 << 16.
    EXPECT_EQ(object->PosX.value, 100 << 16) << "the SET line sets it exactly";
    EXPECT_EQ(object->pSprite->PosY, 50);
}

TEST_F(MovieTest, BlendWithoutTargetChangesNothing)
{
    // ZOOM and POS have no later SET line of their own; the SET ROTATE is no target for them.
    Play("[MAIN]\n0 = SET, SPRITE, \"movies/check.spr\"\n0 = BLEND, ZOOM, 0\n5 = BLEND, POS, 10, 10, 0\n"
         "9 = SET, ROTATE, 5\n");
    Run(20);
    EXPECT_EQ(Timeline(0)->Zoom.Get(), 1024);
    EXPECT_EQ(Timeline(0)->PosX.Get(), 0);
    EXPECT_EQ(Timeline(0)->pSprite->Zoom, 1024u);
}

TEST_F(MovieTest, RelposGlidesByOffsets)
{
    Play("[MAIN]\n0 = SET, POS, 10, 20, 0\n1 = BLEND, RELPOS, 5, 0, 0\n11 = SET, RELPOS, 10, -20, 0\n");
    Run(12);
    // From (15, 20) to (25, 0) in 10 steps; the SET line then moves by its own offsets.
    EXPECT_EQ(Timeline(0)->PosX.Get(), 35);
    EXPECT_EQ(Timeline(0)->PosY.Get(), -20);
}

TEST_F(MovieTest, GotoLoopsBack)
{
    // The GOTO at time 100 sends timeline 0 back to time 10.
    Play("[MAIN]\n0 = SET, EVENT, \"L0\"\n10 = SET, EVENT, \"L10\"\n20 = SET, EVENT, \"L20\"\n"
         "100 = SET, EVENT, \"L100\"\n100 = GOTO, 0, 10\n");
    auto count = [&](const char* name) {
        int n = 0;
        for (const std::string& e : movie->Events) n += e == name;
        return n;
    };
    Run(101);
    EXPECT_EQ(count("L100"), 1);
    // Lines at time 10 or earlier do not run again after the jump, so the time is 11 after the
    // GOTO tick.
    EXPECT_EQ(Timeline(0)->Time, 11);
    // Each loop takes 90 ticks (11 up to 100), running L20 and L100 once.
    Run(90);
    EXPECT_EQ(count("L20"), 2);
    EXPECT_EQ(count("L100"), 2);
    Run(180);
    EXPECT_EQ(count("L0"), 1);
    EXPECT_EQ(count("L10"), 1);
    // Two more loops bring L20 to 4, while L0 and L10 never repeat.
    EXPECT_EQ(count("L20"), 4);
}

TEST_F(MovieTest, GotoToALastLineAtItsOwnTimeEndsTheTimelinesLines)
{
    // No line lies after the new time: nothing of the timeline runs again (and the
    // tick does not loop on the GOTO line).
    Play("[MAIN]\n0 = SET, EVENT, \"A\"\n0 = GOTO, 0, 0\n");
    Run(3);
    EXPECT_EQ(movie->Events.size(), 1u);
}

TEST_F(MovieTest, StartScriptRunsTheNewTimelineInTheSameTick)
{
    Play("[MAIN]\n0 = START, SCRIPT, \"B\"\n[B]\n0 = SET, EVENT, \"B0\"\n1 = SET, EVENT, \"B1\"\n");
    Run(1);
    EXPECT_TRUE(Raised("B0"));
    ASSERT_EQ(movie->Objects.Count(), 2);
    // The started timeline ran its time-0 line in the same tick, so its time is already 1.
    EXPECT_EQ(Timeline(1)->Name, "B");
    EXPECT_EQ(Timeline(1)->Time, 1);
}

TEST_F(MovieTest, UnknownSectionsAndMissingMainAreFatal)
{
    // A script without MAIN fails at Play. A START of a missing section fails when the line runs.
    // Both reports mention pGroup.
    DM_EXPECT_FATAL(Play("[INTRO]\n0 = SET, EVENT, \"A\"\n"), 1);
    ASSERT_FALSE(reports.Boxes().empty());
    EXPECT_NE(reports.Boxes().back().text.find(L"pGroup"), std::wstring::npos);
    Play("[MAIN]\n0 = START, SCRIPT, \"NOWHERE\"\n");
    DM_EXPECT_FATAL(Run(1), 1);
    EXPECT_NE(reports.Boxes().back().text.find(L"pGroup"), std::wstring::npos);
}

TEST_F(MovieTest, SelfStartingSectionIsCapped)
{
    // Section A starts itself, so timelines grow until the CVMOVIE_MAX_TIMELINES cap.
    Play("[MAIN]\n0 = START, SCRIPT, \"A\"\n[A]\n0 = START, SCRIPT, \"A\"\n0 = SET, EVENT, \"A\"\n");
    Run(1);
    EXPECT_EQ(movie->Objects.Count(), CVMOVIE_MAX_TIMELINES);
    // Every timeline except MAIN raises one event.
    EXPECT_EQ(movie->Events.size(), static_cast<size_t>(CVMOVIE_MAX_TIMELINES - 1));
    ASSERT_EQ(reports.Boxes().size(), 1u) << "one warning";
    // Later ticks add no timelines and no further warning.
    Run(2);
    EXPECT_EQ(movie->Objects.Count(), CVMOVIE_MAX_TIMELINES);
    movie->StopAll();
    EXPECT_EQ(movie->Objects.Count(), 0);
}

TEST_F(MovieTest, StartFileReplacesTheScriptAndEndsTheTick)
{
    WriteFile("b.cut", "[MAIN]\n0 = SET, EVENT, \"B\"\n");
    // START FILE replaces the whole script. The SIDE timeline and its sprite go, and the line
    // after it does not run.
    Play("[MAIN]\n0 = START, SCRIPT, \"SIDE\"\n0 = START, FILE, \"b.cut\"\n0 = SET, EVENT, \"AFTER\"\n"
         "[SIDE]\n0 = SET, SPRITE, \"movies/check.spr\"\n");
    Run(1);
    EXPECT_EQ(movie->ScriptName, "b.cut");
    EXPECT_FALSE(Raised("AFTER"));
    ASSERT_EQ(movie->Objects.Count(), 1);
    // The new MAIN did not run in that tick, so its B event comes one tick later.
    EXPECT_EQ(Timeline(0)->Time, 0) << "nothing more ran in that tick";
    EXPECT_EQ(layer->Sprites.Count(), 0);
    Run(1);
    EXPECT_TRUE(Raised("B"));
}

TEST_F(MovieTest, EndFileClosesAndEndsTheTick)
{
    Play("[MAIN]\n0 = END, FILE\n0 = SET, EVENT, \"AFTER\"\n");
    Run(1);
    EXPECT_FALSE(Raised("AFTER"));
}

TEST_F(MovieTest, TimelinesEndedDuringTheWalkAreRemovedAfterIt)
{
    // In tick 2, MAIN walks first and ends C before C's lines run, while B's FINISH stops its own
    // remaining lines.
    Play("[MAIN]\n0 = START, SCRIPT, \"B\"\n0 = START, SCRIPT, \"C\"\n1 = END, SCRIPT, \"C\"\n"
         "[B]\n1 = SET, EVENT, \"B1\"\n1 = FINISH\n1 = SET, EVENT, \"B1 AFTER\"\n[C]\n0 = SET, SPRITE, \"movies/check.spr\"\n"
         "1 = SET, EVENT, \"C1\"\n");
    Run(1);
    ASSERT_EQ(movie->Objects.Count(), 3);
    EXPECT_EQ(layer->Sprites.Count(), 1);
    Run(1);
    EXPECT_TRUE(Raised("B1"));
    EXPECT_FALSE(Raised("B1 AFTER")) << "FINISH stops the timeline's lines";
    EXPECT_FALSE(Raised("C1")) << "a timeline ended earlier in the walk does not run";
    // B and C are both removed after the walk, leaving only MAIN.
    ASSERT_EQ(movie->Objects.Count(), 1);
    EXPECT_EQ(layer->Sprites.Count(), 0) << "its sprite left the layer";
}

TEST_F(MovieTest, EndScriptOfItselfStopsAtOnce)
{
    // "b" ended timeline B, so this name matched whatever its case, and the line after it did not
    // run.
    Play("[MAIN]\n0 = START, SCRIPT, \"B\"\n[B]\n0 = END, SCRIPT, \"b\"\n0 = SET, EVENT, \"AFTER\"\n");
    Run(1);
    EXPECT_FALSE(Raised("AFTER"));
    EXPECT_EQ(movie->Objects.Count(), 1);
}

TEST_F(MovieTest, AutozFollowsTheHeight)
{
    Play("[MAIN]\n0 = SET, SPRITE, \"movies/star.spr\"\n0 = SET, AUTOZ, 1\n0 = SET, POS, 50, 120, 7\n"
         "5 = SET, POS, 50, 240, 0\n");
    Run(1);
    // The height 120 gives zoom 512 and PosZ 120, replacing the z of 7 from the POS line. The
    // height 240 later gives 1024.
    EXPECT_EQ(Timeline(0)->pSprite->Zoom, 512u);
    EXPECT_EQ(Timeline(0)->pSprite->PosZ, 120);
    Run(5);
    EXPECT_EQ(Timeline(0)->pSprite->Zoom, 1024u);
    EXPECT_EQ(Timeline(0)->pSprite->PosZ, 240);
}

TEST_F(MovieTest, SpriteShowsPositionAndAnimation)
{
    Play("[MAIN]\n0 = SET, SPRITE, \"movies/ship.spr\"\n0 = SET, POS, 100, 50, 0\n0 = START, ANIM, \"FLY\"\n"
         "0 = SET, ALPHA, 20\n0 = SET, ROTATE, 90\n0 = SET, PHASE, 3\n");
    Run(1);
    const CVSPRITE* ship = Timeline(0)->pSprite;
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->PosX, 100);
    EXPECT_EQ(ship->PosY, 50);
    EXPECT_EQ(ship->Alpha, 20);
    // Rotation is stored as degrees shifted left by 16.
    EXPECT_EQ(ship->Rotation, 90 << 16);
    EXPECT_EQ(ship->Phase, 0) << "the phase value is not shown";
    Run(6);
    EXPECT_NE(ship->Phase, 0) << "the animation steps";
}

struct TextCase {
    int32_t colour;
    bool translucent;
};

class MovieTextTest : public MovieTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(MovieTextTest, TextFollowsAtItsOffsets)
{
    // TEXT places the text at the object's position plus (10, -20). At time 2, TEXT2 with colour
    // -1 replaces it.
    Play("[MAIN]\n0 = SET, SPRITE, \"movies/check.spr\"\n0 = SET, POS, 100, 50, 0\n"
         "0 = START, TEXT, \"HI\", " + std::to_string(GetParam().colour) + ", 10, -20\n"
         "2 = START, TEXT2, \"AGAIN\", -1, 999, 4\n");
    Run(1);
    const CVSPRITE* text = Timeline(0)->pTextSprite;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->PosX, 110);
    EXPECT_EQ(text->PosY, 30);
    // Text sprites sit at z 10000, above the other sprites.
    EXPECT_EQ(text->PosZ, 10000);
    // Colours -1 and 0xFFFFFF give opaque text; the other two give translucent text at alpha 14
    // and keep the colour.
    EXPECT_EQ((text->Flags & ALPHA_LAYER) != 0, GetParam().translucent);
    if (GetParam().translucent) {
        EXPECT_EQ(text->Alpha, 14);
        EXPECT_EQ(Timeline(0)->TextColor, GetParam().colour);
    }
    Run(2);
    text = Timeline(0)->pTextSprite;
    EXPECT_EQ(text->PosX, 110) << "dx 999 keeps both offsets";
    EXPECT_EQ(text->PosY, 30);
    EXPECT_EQ(text->Flags & ALPHA_LAYER, 0u);
}

INSTANTIATE_TEST_SUITE_P(Colours, MovieTextTest,
                         ::testing::Values(TextCase{-1, false}, TextCase{0xFFFFFF, false}, TextCase{0x40F840, true},
                                           TextCase{0, true}));

TEST_F(MovieTest, TextWithoutItsFontDoesNothingAndEndTextClears)
{
    // With pFont2 missing, TEXT2 creates no text, while TEXT still does.
    movie->pFont2 = nullptr;
    Play("[MAIN]\n0 = SET, SPRITE, \"movies/check.spr\"\n0 = START, TEXT2, \"X\"\n1 = START, TEXT, \"Y\"\n"
         "2 = END, TEXT\n");
    Run(1);
    EXPECT_EQ(Timeline(0)->pTextSprite, nullptr);
    Run(1);
    EXPECT_NE(Timeline(0)->pTextSprite, nullptr);
    Run(1);
    EXPECT_EQ(Timeline(0)->pTextSprite, nullptr);
    // END TEXT removes the text sprite, leaving only the object's sprite in the layer.
    EXPECT_EQ(layer->Sprites.Count(), 1);
}

TEST_F(MovieTest, SetSpriteRetriesInTheScriptsFolder)
{
    // A script in movies/ finds "check.spr" there on the second try.
    Play("[MAIN]\n0 = SET, SPRITE, \"check.spr\", \"BOX\"\n", "movies/t.cut");
    Run(1);
    ASSERT_NE(Timeline(0)->pSprite, nullptr);
    EXPECT_EQ(Timeline(0)->Kind, CVMOVIE_SPRITE);
    EXPECT_EQ(Timeline(0)->ControlName, "BOX");
    // A script path with no folder gets no second try, yet CHECK still sets the kind.
    Play("[MAIN]\n0 = SET, SPRITE, \"check.spr\"\n0 = SET, CHECK, \"check.spr\", \"C\"\n");
    Run(1);
    EXPECT_EQ(Timeline(0)->pSprite, nullptr) << "no folder, no second try";
    EXPECT_EQ(Timeline(0)->Kind, CVMOVIE_CHECK);
}

TEST_F(MovieTest, MouseTargetsAndClicks)
{
    WriteFile("b.cut", "[MAIN]\n0 = SET, EVENT, \"B\"\n");
    Play("[MAIN]\n0 = START, SCRIPT, \"LOW\"\n0 = START, SCRIPT, \"HIGH\"\n[LOW]\n"
         "0 = SET, SPRITE, \"movies/check.spr\"\n0 = SET, POS, 10, 10, 5\n0 = SET, MOUSE, FILE, \"b.cut\"\n"
         "[HIGH]\n0 = SET, SPRITE, \"movies/check.spr\"\n0 = SET, POS, 20, 20, 9\n"
         "0 = SET, MOUSE, SCRIPT, \"DONE\"\n[DONE]\n0 = SET, EVENT, \"DONE\"\n");
    Run(1);
    EXPECT_EQ(movie->ObjectAt(22, 22), Timeline(2)) << "the higher z wins";
    EXPECT_EQ(movie->ObjectAt(12, 12), Timeline(1));
    EXPECT_EQ(movie->ObjectAt(200, 200), nullptr);
    // The higher object's mouse target is a script, so ClickFile does nothing there while
    // ClickScript starts DONE as a fourth timeline.
    EXPECT_EQ(movie->ClickFile(22, 22), 0);
    EXPECT_EQ(movie->ClickScript(22, 22), 1);
    ASSERT_EQ(movie->Objects.Count(), 4);
    // The lower object's target is a file, which replaces the script.
    EXPECT_EQ(movie->ClickFile(12, 12), 1);
    EXPECT_EQ(movie->ScriptName, "b.cut");
    Run(1);
    EXPECT_TRUE(Raised("B"));
}

TEST_F(MovieTest, IsScriptComparesTheNameExactly)
{
    Play("[MAIN]\n0 = SET, POS, 1, 1\n");
    EXPECT_EQ(movie->IsScript("t.cut"), 1);
    // The name comparison here is case-sensitive.
    EXPECT_EQ(movie->IsScript("T.cut"), 0);
}

}  // namespace
}  // namespace dmtest
