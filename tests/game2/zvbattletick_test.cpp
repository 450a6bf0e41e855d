// The battle screen's tick and the script targets: the survival score's roll, the
// package notice's timing, the text lines, the fog colours, pauses, the jump
// countdown, the fade and the warp look.
#include "tests/game2/battle2test.h"

#include "base/sprites/cvsprite.h"
#include "game2/cvlayer_3dbackground.h"
#include "game2/g3dbgstars2.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/layers/fade/cvlayer_fade.h"
#include "tests/support/testsupport.h"

namespace {

using namespace game2;
using g2test::Battle2Test;

class BattleTickTest : public Battle2Test {
protected:
    // Ticks of the screen's own timers while the scene stands still (a script pause
    // keeps its update out).
    void Still(int n)
    {
        for (int i = 0; i < n; ++i) {
            // Setting the pause to 2 before every tick means the screen's own count-down never
            // runs it out within that tick, so each call holds the scene. Compare the pause test
            // below, where PauseGame(3) holds exactly three ticks.
            battle->nPauseTicks = 2;
            battle->Tick();
        }
    }
};

TEST_F(BattleTickTest, TheSurvivalScoreRollsUpByTensThenOnes)
{
    Launch(ZV_MODE_SURVIVAL);
    Pilot().Score = 25;
    // Traced from 0 toward 25: the first two ticks add ten each (0 to 10, 10 to 20, with 15 still
    // to go at 20), then ones take over (21 to 25). The last 25 shows the roll stops at the
    // pilot's score instead of passing it.
    const uint32_t shown[] = {10, 20, 21, 22, 23, 24, 25, 25};
    for (uint32_t expected : shown) {
        Still(1);
        EXPECT_EQ(battle->nShownScore, expected);
    }
    // The digit sprites run from the ones upward: 25 puts phase 5 in the first, 2 in the second
    // and 0 in the third.
    EXPECT_EQ(battle->pScoreDigit[0]->Phase, 5);
    EXPECT_EQ(battle->pScoreDigit[1]->Phase, 2);
    EXPECT_EQ(battle->pScoreDigit[2]->Phase, 0);
}

TEST_F(BattleTickTest, AScoreBeyondSixDigitsIsClampedInThePilotToo)
{
    Launch(ZV_MODE_SURVIVAL);
    battle->nShownScore = 999985;
    // Starting 515 short of this target, the first tick adds ten (999995). The next ten would give
    // 1000005, so the shown score stops at 999999 and the pilot's own score is cut to that value
    // as well.
    Pilot().Score = 1000500;
    Still(1);
    EXPECT_EQ(battle->nShownScore, 999995u);
    Still(1);
    EXPECT_EQ(battle->nShownScore, 999999u);
    EXPECT_EQ(Pilot().Score, 999999);
    // Every digit, all six of them, shows 9 once the clamp is reached.
    for (CVSPRITE* digit : battle->pScoreDigit) EXPECT_EQ(digit->Phase, 9);
}

TEST_F(BattleTickTest, APackageNoticeEndsOnThe81stTickOrThe160thForPhaseNine)
{
    Launch(ZV_MODE_SURVIVAL);
    struct Case {
        int phase, lastTick;
    };
    // Each case gives a phase and the tick on which its notice ends. Both use the same icon and
    // text sprites, so the second case starts from the first one's finished notice.
    for (const Case& c : {Case{3, 81}, Case{9, 160}}) {
        battle->SetPackageIcon(c.phase, "AMMO");
        ASSERT_NE(battle->pPackageText, nullptr);
        EXPECT_EQ(battle->pPackageIcon->Phase, c.phase);
        // Row 40 is the survival position; the campaign test below puts the icon at 148.
        EXPECT_EQ(battle->pPackageIcon->PosY, 40);
        EXPECT_TRUE(battle->pPackageIcon->IsVisible());
        // Through tick lastTick - 1 the notice is still fading and its text exists. The single
        // tick after that clears the fading flag and the text and hides the icon.
        Still(c.lastTick - 1);
        EXPECT_EQ(battle->bPackageFading, 1) << c.phase;
        EXPECT_NE(battle->pPackageText, nullptr);
        Still(1);
        EXPECT_EQ(battle->bPackageFading, 0) << c.phase;
        EXPECT_EQ(battle->pPackageText, nullptr);
        EXPECT_FALSE(battle->pPackageIcon->IsVisible());
    }
}

TEST_F(BattleTickTest, APackageIconMovesBelowATopMessageOutsideSurvival)
{
    Launch(ZV_MODE_CAMPAIGN);
    // A nonzero TopTime stands for a message shown at the top, which pushes the icon down to row
    // 148 instead of 40.
    Scene()->TopTime = 10;
    battle->SetPackageIcon(1, "SHIELD");
    EXPECT_EQ(battle->pPackageIcon->PosY, 148);
    // The text starts at alpha 32 and sits 3 pixels right of the icon's right edge.
    EXPECT_EQ(battle->pPackageText->Alpha, 32);
    EXPECT_EQ(battle->pPackageText->PosX, battle->pPackageIcon->PosX + battle->pPackageIcon->SizeX + 3);
}

TEST_F(BattleTickTest, ATextLineOfTime80EndsOnThe200thTick)
{
    Launch();
    // Arguments as used here: the text, x (-1 centres across the 480-pixel width), y, and the
    // time.
    battle->WriteText("RESPAWN", -1, 66, 80);
    ASSERT_NE(battle->pText1, nullptr);
    EXPECT_EQ(battle->pText1->PosX, 240 - battle->pText1->SizeX / 2) << "x -1 centres";
    EXPECT_EQ(battle->pText1->PosY, 66);
    battle->WriteText2("LIFES", 10, -1, 4);
    EXPECT_EQ(battle->pText2->PosY, 320 - battle->pText2->SizeY / 2) << "y -1 centres";
    // Ten ticks use up the second line's time of 4 while the first line's 80 keeps it going. Then
    // 10 + 189 = 199 ticks still leave line one active, and the 200th clears it.
    Still(10);
    EXPECT_EQ(battle->pText2, nullptr) << "the second line ends on its own";
    Still(189);
    EXPECT_EQ(battle->bText1Active, 1);
    Still(1);
    EXPECT_EQ(battle->bText1Active, 0);
    EXPECT_EQ(battle->pText1, nullptr);
}

TEST_F(BattleTickTest, FogColoursComeFromTheMissionsSectionOrAreBlack)
{
    // Expected colours: the first colour takes values 1 to 3 as r >> 3, g >> 2, b >> 3. The second
    // colour takes value 4 for red, value 6 for green and value 5 for blue. Mission index 0 reads
    // [MISSION1] and index 2 reads [MISSION3].
    dmtest::WriteFile("FogColors.ini",
                      "[MISSION1]\nstate2 = 10, 20, 30, 40, 50, 60\nstate3 = 10, 20, 30, 40, 50\n"
                      "[MISSION3]\nstate1 = 80, 88, 96, 104, 112, 120\n");
    // The ini is reopened on the file just written, before Launch, so the battle reads these
    // sections.
    battle->FogColors.Close();
    battle->FogColors.Open("FogColors.ini");
    Launch(ZV_MODE_CAMPAIGN);
    game2::G3DBGStars* stars = battle->Background();
    ASSERT_NE(stars, nullptr);
    struct Case {
        int mode, mission, state;
        G3DBGColour a, b;
    };
    const Case cases[] = {
        {ZV_MODE_CAMPAIGN, 0, 2, {10 >> 3, 20 >> 2, 30 >> 3}, {40 >> 3, 60 >> 2, 50 >> 3}},
        {ZV_MODE_CAMPAIGN, 0, 3, {0, 0, 0}, {0, 0, 0}},   // a value is absent
        {ZV_MODE_CAMPAIGN, 0, 7, {0, 0, 0}, {0, 0, 0}},   // no such key
        {ZV_MODE_CAMPAIGN, 1, 2, {0, 0, 0}, {0, 0, 0}},   // no such section
        {ZV_MODE_CAMPAIGN, 2, 1, {80 >> 3, 88 >> 2, 96 >> 3}, {104 >> 3, 120 >> 2, 112 >> 3}},
        {ZV_MODE_REPLAY, 2, 1, {80 >> 3, 88 >> 2, 96 >> 3}, {104 >> 3, 120 >> 2, 112 >> 3}},
    };
    for (const Case& c : cases) {
        battle->nMode = c.mode;
        // The mission flown, not the pilot's campaign mission (a won mission flown
        // again: the pilot is further on by then).
        battle->nCampaignMission = c.mode == ZV_MODE_CAMPAIGN ? c.mission : 9;
        Pilot().CampaignMission = 9;
        battle->nReplayMission = c.mode == ZV_MODE_REPLAY ? c.mission : 9;
        // Every channel is preset to 1, so a black result proves SetFogColor2 wrote zeros rather
        // than leaving the gradient as it was.
        stars->SetGradientColours(1, 1, 1, 1, 1, 1);
        battle->SetFogColor2(c.state);
        EXPECT_EQ(stars->GradientA.r, c.a.r) << c.mission << "/" << c.state;
        EXPECT_EQ(stars->GradientA.g, c.a.g) << c.mission << "/" << c.state;
        EXPECT_EQ(stars->GradientA.b, c.a.b) << c.mission << "/" << c.state;
        EXPECT_EQ(stars->GradientB.r, c.b.r) << c.mission << "/" << c.state;
        EXPECT_EQ(stars->GradientB.g, c.b.g) << c.mission << "/" << c.state;
        EXPECT_EQ(stars->GradientB.b, c.b.b) << c.mission << "/" << c.state;
    }
}

TEST_F(BattleTickTest, APauseHoldsTheSceneForItsTicks)
{
    Launch();
    const int64_t frame = Scene()->FrameCount;
    // FrameCount stays put for the three paused ticks, and the fourth tick advances the scene by
    // exactly one frame.
    battle->PauseGame(3);
    Ticks(3);
    EXPECT_EQ(Scene()->FrameCount, frame);
    Ticks(1);
    EXPECT_EQ(Scene()->FrameCount, frame + 1);
}

TEST_F(BattleTickTest, TheScriptedJumpFiresAfterItsTicksWithOneLife)
{
    Launch(ZV_MODE_SURVIVAL);
    ASSERT_EQ(Pilot().Lives, 3);
    battle->PressJump(2);
    // One of the two countdown ticks has passed and nothing has fired yet; the second tick fires
    // the jump.
    Ticks(1);
    EXPECT_EQ(Pilot().Lives, 3);
    // The sample mission's script has no jump callback: the forced press asks for it.
    EXPECT_THROW(Ticks(1), dmtest::FatalExit);
    EXPECT_NE(Reports().find("cb_HyperSpaceJumpPressed"), std::string::npos) << Reports();
    EXPECT_EQ(Pilot().Lives, 1) << "the countdown's end sets one life, as written";
    EXPECT_EQ(battle->nJumpTicks, 0);
}

TEST_F(BattleTickTest, TheFadeColourMasksEveryChannelAndStepsDown)
{
    Launch();
    struct Case {
        int r, g, b;
        uint16_t colour;
    };
    // Worked values: 164/8 = 20 goes into bits 11 and up, and 164/4 = 41 into bits 5 and up. 300
    // is masked to 44 before the shift, giving 5. 511 masks to 255, giving 31 in red.
    const Case cases[] = {
        {164, 164, 0, static_cast<uint16_t>((164 / 8) << 11 | (164 / 4) << 5)},
        {0, 0, 255, 31},
        {0, 0, 300, static_cast<uint16_t>((300 & 255) >> 3)},  // no bleed into green
        {511, 0, 0, static_cast<uint16_t>(31 << 11)},
    };
    for (const Case& c : cases) {
        battle->SetFadeLayer(c.r, c.g, c.b, 0, 1);
        EXPECT_EQ(battle->pFadeLayer->Colour, c.colour) << c.r << "," << c.g << "," << c.b;
    }
    battle->SetFadeLayer(164, 164, 0, 24, 0);
    Still(3);
    EXPECT_EQ(battle->pFadeLayer->Level, 21) << "step 0: a level a tick";
    // With 3 as the last argument and the fade count reset by the next line, six ticks lower the
    // level from 5 to 3, one step per three ticks.
    battle->SetFadeLayer(0, 0, 0, 5, 3);
    // Without this reset, the count left over from the earlier fade would shift when the first
    // step lands.
    battle->nFadeCount = 0;
    Still(6);
    EXPECT_EQ(battle->pFadeLayer->Level, 3);
}

TEST_F(BattleTickTest, TheWarpLookHidesTheBackgroundPicturesAndComesBack)
{
    Launch();
    game2::G3DBGStars* stars = battle->Background();
    ASSERT_NE(stars, nullptr);
    // The warp look sets the plasma flag and hides every background sprite; EndWarpColors clears
    // the flag and shows the sprites again.
    battle->SetWarpColors();
    EXPECT_NE(stars->Flags & G3DBG_PLASMA, 0);
    for (const auto& sprite : stars->Sprites) EXPECT_FALSE(sprite->IsVisible());
    battle->EndWarpColors();
    EXPECT_EQ(stars->Flags & G3DBG_PLASMA, 0);
    for (const auto& sprite : stars->Sprites) EXPECT_TRUE(sprite->IsVisible());
}

}  // namespace
