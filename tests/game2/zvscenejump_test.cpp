// The second game's hyperjump (the "cb_" shortcut, the kept name, the gate, the
// states) and its top message (charge, package notice, time, speech or radio, '@').
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/libc/cvrandom.h"
#include "g3d/g3dbgstars.h"
#include "game2/zvhyperspace.h"
#include "tests/game2/zvscenetest.h"

namespace {

using Strings = std::vector<std::string>;

// Scene2Fixture supplies the scene, player helpers, battle-screen double and script machine; these
// tests add no members of their own.
class Scene2JumpTest : public g2test::Scene2Fixture {};

// A "cb_" name is run as a script callback at once rather than kept as a jump, so no charge starts
// and the player's hyperjump flags stay clear.
TEST_F(Scene2JumpTest, ACallbackNameRunsAtOnceStartsNothingAndKeepsTheStack)
{
    AddPlayer();
    for (int i = 0; i < 150; ++i)  // more calls than the stack holds values
        Scene().DoHyperJump("cb_Jump");
    // Each DoHyperJump logs "cb_Jump" once through the script's Log, so 150 entries show that no
    // call was dropped.
    EXPECT_EQ(g2test::Calls().size(), 150u);
    // cb_Jump answers 9 in the test script; a stack pointer back at 0 after 150 calls shows that
    // each result was taken off the stack.
    EXPECT_EQ(Scene().pStack->sp, 0);
    EXPECT_EQ(Scene().PendingResult, 0) << "its result is not the mission's";
    EXPECT_EQ(Scene().HyperState, ZVHYPER_NONE);
    EXPECT_EQ(Scene().pPlayer->HyperRunning, 0);
}

TEST_F(Scene2JumpTest, AnotherNameChargesAndIsCalledWhenTheJumpEnds)
{
    AddPlayer();
    // "Arrived" has no "cb_" prefix, so nothing is called yet: the name is kept and the scene and
    // the player both enter the charge.
    Scene().DoHyperJump("Arrived");
    EXPECT_TRUE(g2test::Calls().empty());
    EXPECT_EQ(Scene().HyperState, ZVHYPER_CHARGING);
    EXPECT_EQ(Scene().pPlayer->HyperRunning, 1);
    EXPECT_EQ(Scene().pPlayer->HyperPhase, ZVJUMP_CHARGE);
    EXPECT_EQ(Scene().JumpName, "Arrived");
    // RunJumpCallback calls the kept name; Arrived answers 4, yet the stack is emptied and
    // PendingResult stays 0.
    Scene().RunJumpCallback();
    EXPECT_EQ(g2test::Calls(), (Strings{"Arrived"}));
    EXPECT_EQ(Scene().pStack->sp, 0);
    EXPECT_EQ(Scene().PendingResult, 0);

    // The state goes back to none before the second start, as it would be once a jump has
    // finished.
    Scene().HyperState = ZVHYPER_NONE;
    Scene().DoHyperJump(std::string(300, 'x').c_str());
    // A 300-character name is kept as its first 256 characters.
    EXPECT_EQ(Scene().JumpName.size(), 256u);
}

TEST_F(Scene2JumpTest, TheJumpButtonOpensOnlyThroughItsGate)
{
    zvtest::PlayerProbe* player = AddPlayer();
    // The rows are the gate's inputs and the expected outcome. For example, {1,0,1,0} shows that a
    // state other than none blocks an enabled button; {1,1,3,0} shows that force does not get past
    // a running state; {1,0,0,-1} is blocked by a JumpFlag of -1 and {1,1,0,-1} gets through by
    // force.
    struct Case {
        int32_t enabled, force, state, jumpFlag;
        bool topSprite;
        bool calls;
    } cases[] = {
        {0, 0, 0, 0, false, false}, {1, 0, 0, 0, false, true},  {0, 1, 0, 0, true, true},
        {1, 0, 1, 0, false, false}, {1, 1, 3, 0, false, false}, {1, 0, 0, -1, false, false},
        {1, 1, 0, -1, true, true},
    };
    for (const Case& c : cases) {
        g2test::Calls().clear();
        Scene().PendingResult = 0;
        // 77 marks the top message, so the test can see whether the press cleared it.
        Scene().TopTime = 77;
        Scene().EnableHyperJump(c.enabled);
        Scene().HyperState = c.state;
        player->JumpFlag = c.jumpFlag;
        api_.topSprite = c.topSprite;
        Scene().OnHyperJumpPressed(c.force);
        // The row's inputs become the label for failure messages.
        const std::string row = std::to_string(c.enabled) + std::to_string(c.force) + std::to_string(c.state) +
                                std::to_string(c.jumpFlag);
        EXPECT_EQ(g2test::Calls().size(), c.calls ? 1u : 0u) << row;
        // 5 is the answer of cb_HyperSpaceJumpPressed in the test script, so an open gate runs
        // that callback and its result becomes the pending result.
        EXPECT_EQ(Scene().PendingResult, c.calls ? 5 : 0) << row;
        // The top message is cleared only when the callback ran and a top-message sprite is shown.
        EXPECT_EQ(Scene().TopTime, c.calls && c.topSprite ? 0 : 77) << row;
    }
    // The player's key passes force 0.
    Scene().HyperState = ZVHYPER_NONE;
    Scene().EnableHyperJump(0);
    player->JumpFlag = 0;
    g2test::Calls().clear();
    // The call goes through the base class's overload with no argument; with the button disabled,
    // force 0 keeps the gate shut.
    static_cast<::ZVScene&>(Scene()).OnHyperJumpPressed();
    EXPECT_TRUE(g2test::Calls().empty());
}

TEST_F(Scene2JumpTest, TheChargeStartsTheBackgroundsTunnel)
{
    zvtest::PlayerProbe* player = AddPlayer();
    game2::G3DBGStars background(0, 0, 0, 0, 0, 0, 0);
    // Without the battle screen's background the charge starts alone.
    Scene().DoHyperJump("Arrived");
    EXPECT_EQ(player->HyperPhase, ZVJUMP_CHARGE);
    EXPECT_EQ(Scene().HyperState, ZVHYPER_CHARGING);

    api_.background = &background;
    Scene().HyperState = ZVHYPER_NONE;
    // A callback name leaves the tunnel untouched even though a background is present.
    Scene().DoHyperJump("cb_Jump");
    EXPECT_EQ(background.TunnelRunning, 0) << "a callback name starts no jump";
    Scene().DoHyperJump("Arrived");
    // Starting a real jump turns the background into a tunnel heading to colour, with the stars
    // hidden.
    EXPECT_EQ(background.TunnelRunning, 1);
    EXPECT_EQ(background.State, game2::TUNNEL_TO_COLOR);
    EXPECT_EQ(background.StarsShown, 0);
    EXPECT_EQ(player->HyperRunning, 1);
    EXPECT_EQ(Scene().HyperState, ZVHYPER_CHARGING);
    // The background is a local, so the double must not keep its address past the test body.
    api_.background = nullptr;
}

TEST_F(Scene2JumpTest, StatesClearSwapAndRestore)
{
    zvtest::PlayerProbe* player = AddPlayer();
    Add("pirate");
    Scene().RegisterTimeEvent(5, "cb_A");
    // The stars start with three flags, so the test can see the pictures flag leave and come back.
    G3DBGStars stars(G3DBG_CLEAR | G3DBG_PICTURES | G3DBG_STARS);
    Scene().pStars = &stars;
    auto background = std::make_unique<zvtest::Probe>(journal_, "drift");
    ZVObject* drift = background.get();
    Scene().pBackground = std::move(background);

    // Entering the tunnel removes every object but the player, clears the time events and swaps in
    // a ZVHyperspace background while keeping the old one aside.
    Scene().SetHyperState(ZVHYPER_TUNNEL);
    EXPECT_EQ(Names(), "player") << "everything but the player goes";
    EXPECT_EQ(Scene().EventCount(), 0);
    EXPECT_EQ(player->HyperRunning, 1);
    EXPECT_NE(dynamic_cast<game2::ZVHyperspace*>(Scene().pBackground.get()), nullptr);
    EXPECT_EQ(Scene().pSavedBackground.get(), drift);
    EXPECT_EQ(stars.Flags, G3DBG_CLEAR | G3DBG_STARS);
    EXPECT_EQ(Scene().HyperState, ZVHYPER_TUNNEL);

    // The jump name is set to a callback so the test can show that leaving the tunnel does not
    // call it.
    Scene().JumpName = "cb_A";
    g2test::Calls().clear();
    // Leaving puts back the saved background and restores the pictures flag.
    Scene().SetHyperState(ZVHYPER_LEAVING);
    EXPECT_EQ(Scene().pBackground.get(), drift);
    EXPECT_EQ(stars.Flags, G3DBG_CLEAR | G3DBG_PICTURES | G3DBG_STARS);
    EXPECT_TRUE(g2test::Calls().empty()) << "leaving the tunnel calls no script";
    EXPECT_EQ(Scene().HyperState, ZVHYPER_LEAVING);

    Scene().SetHyperState(ZVHYPER_NONE);
    EXPECT_EQ(player->HyperRunning, 0);
    EXPECT_EQ(Scene().HyperState, ZVHYPER_NONE);
    // The stars are a local, so the scene's pointer to them is cleared before the test ends.
    Scene().pStars = nullptr;
}

class Scene2MessageTest : public g2test::Scene2Fixture {};

// While the charge runs, WriteMsg does nothing. It sets no text or time, plays no sound, and
// leaves a package notice that would otherwise end (text present, Y of 40).
TEST_F(Scene2MessageTest, NothingIsWrittenWhileTheChargeRuns)
{
    AddPlayer();
    Scene().HyperState = ZVHYPER_CHARGING;
    api_.packageText = true;
    api_.packageY = 40;
    Scene().WriteMsg("face", "Hello", "");
    EXPECT_EQ(Scene().TopTime, 0);
    EXPECT_STREQ(Scene().TopText, "");
    EXPECT_TRUE(scene_->sounds.empty());
    EXPECT_EQ(api_.packageEnded, 0);
}

TEST_F(Scene2MessageTest, APackageNoticeEndsOnlyWithItsTextAtItsTopPlace)
{
    // Only a package text whose icon sits exactly at Y 40 is ended; 39, 41 or no text leave it
    // alone.
    struct Case {
        bool text;
        int32_t y;
        int ended;
    } cases[] = {{true, 40, 1}, {true, 41, 0}, {true, 39, 0}, {false, 40, 0}};
    for (const Case& c : cases) {
        api_.packageEnded = 0;
        api_.packageText = c.text;
        api_.packageY = c.y;
        Scene().WriteMsg("face", "Hi", "");
        EXPECT_EQ(api_.packageEnded, c.ended) << c.text << " " << c.y;
    }
}

TEST_F(Scene2MessageTest, SpeechPlaysAtThePlayerElseOneOfSevenRadioSounds)
{
    AddPlayer();
    Scene().WriteMsg("face", "Twelve chars", "brief01");
    // TopTime is three ticks per character plus 100: "Twelve chars" has 12 characters, so 12*3+100
    // = 136.
    EXPECT_EQ(Scene().TopTime, 12 * 3 + 100);
    ASSERT_EQ(scene_->sounds.size(), 1u);
    EXPECT_EQ(scene_->sounds[0].file, L"sounds/speech/brief01.wav");
    EXPECT_EQ(scene_->sounds[0].volume, 256);
    EXPECT_EQ(scene_->sounds[0].at, "player");
    EXPECT_STREQ(Scene().TopFace(), "face");

    std::vector<std::wstring> heard;
    // Each seed draws the expected sound with CvRand()%7 and then re-seeds, so WriteMsg's own draw
    // lands on the same sound.
    for (uint32_t seed = 1; seed < 40; ++seed) {
        CvSrand(seed);
        const std::wstring expected = game2::kRadioSounds[CvRand() % 7];
        CvSrand(seed);
        scene_->sounds.clear();
        // A null speech name falls back to radio chatter.
        Scene().WriteMsg("face", "", nullptr);
        ASSERT_EQ(scene_->sounds.size(), 1u);
        EXPECT_EQ(scene_->sounds[0].file, expected) << seed;
        EXPECT_EQ(scene_->sounds[0].volume, 256);
        EXPECT_EQ(scene_->sounds[0].at, "-") << "radio chatter is not positional";
        if (std::find(heard.begin(), heard.end(), expected) == heard.end())
            heard.push_back(expected);
    }
    // The last message was empty, so its time is 0*3+100 = 100.
    EXPECT_EQ(Scene().TopTime, 100);
    // Seeds 1 to 39 reach all seven radio sounds.
    EXPECT_EQ(heard.size(), 7u) << "every radio sound comes up";
    EXPECT_EQ(std::wstring(game2::kRadioSounds[0]), L"sounds/radio/messagea.wav");
    EXPECT_EQ(std::wstring(game2::kRadioSounds[6]), L"sounds/radio/messageg.wav");
}

TEST_F(Scene2MessageTest, TheAtSignBecomesThePilotsNameOtherMarksStay)
{
    context_.pilotName = L"MAX";
    // The pilot name "MAX" is shown as "Max", and a '%' stays as it is. The shown text is capped
    // at 255 characters: 250 a's plus "Maxbc" is exactly 255, and 300 a's are cut to 255.
    struct Case {
        std::string text;
        std::string shown;
    } cases[] = {
        {"Go @!", "Go Max!"},
        {"@ and @, 100%", "Max and Max, 100%"},
        {std::string(250, 'a') + "@bcdef", std::string(250, 'a') + "Maxbc"},
        {std::string(300, 'a'), std::string(255, 'a')},
    };
    for (const Case& c : cases) {
        Scene().WriteMsg("face", c.text.c_str(), "");
        EXPECT_EQ(std::string(Scene().TopText), c.shown) << c.text.size();
        // The time counts the source text's length rather than the shown one, so 300 characters
        // give 1000.
        EXPECT_EQ(Scene().TopTime, static_cast<int32_t>(c.text.size() * 3 + 100));
    }
}

}  // namespace
