// Typewriter texts (the wait of a negative start, one letter a tick, complete at
// the length + 1, Reset, Remove, the length cut) and the menu frame's random letters.
#include "game2/zvmenuframe.h"
#include "game2/zvtypewritertext.h"
#include "tests/game2/menuframetest.h"

#include "base/libc/cvrandom.h"

#include <string>

namespace {

using game2::ZVTypewriterText;

// Fixture with a frame window holding one sprite layer at depth 10; the text draws into that layer
// and updates sprite through the address it is given, so the tests see each replacement sprite.
class Typewriter : public g2test::MenuFrameTest {
protected:
    std::unique_ptr<dmtest::FrameWindow> window;
    CVLAYER_SPRITES* layer = nullptr;
    CVSPRITE* sprite = nullptr;
    ZVTypewriterText text;

    void SetUp() override
    {
        MenuFrameTest::SetUp();
        window = std::make_unique<dmtest::FrameWindow>(g2test::kDisplayWidth, g2test::kDisplayHeight);
        layer = new CVLAYER_SPRITES;
        window->window.AddLayer(layer, 10);
    }
    void TearDown() override
    {
        delete layer;
        window.reset();
        MenuFrameTest::TearDown();
    }
    // Every text is placed at 30,40, depth 5, with a wrap width of 1000.
    void Init(const char* label, int start) { text.Init(30, 40, 5, label, start, layer, font.get(), &sprite, 1000); }
};

TEST_F(Typewriter, InitShowsTheWholeTextAtItsPlace)
{
    // A negative start still shows the whole text at Init; only the first tick replaces it.
    Init("HANGAR", -5);
    ASSERT_NE(sprite, nullptr);
    ASSERT_EQ(layer->Sprites.Count(), 1);
    EXPECT_EQ(layer->Sprites[0], sprite);
    EXPECT_EQ(sprite->SizeX, TextWidth(L"HANGAR"));
    EXPECT_EQ(sprite->PosX, 30);
    EXPECT_EQ(sprite->PosY, 40);
    EXPECT_EQ(sprite->PosZ, 5);
    EXPECT_EQ(text.Shown, -5);
    EXPECT_EQ(text.StartShown, -5);
    EXPECT_EQ(text.WrapWidth, 1000);
}

TEST_F(Typewriter, TypesOneLetterATickAfterItsWait)
{
    // Shown rises by one each tick. At 0 or below a single blank is shown, otherwise the first
    // Shown letters. For start -5, tick 1 (Shown -4) shows the blank, ticks 2 to 5 keep it, and
    // tick 6 (Shown 1) shows "A". For start 2, tick 1 reaches Shown 3, which is already the whole
    // text.
    struct Case {
        int start;
        std::vector<const wchar_t*> shown;  // per tick; null: the sprite of the tick before stays
    };
    const Case cases[] = {
        {0, {L"A", L"AB", L"ABC", nullptr, nullptr}},
        {-5, {L" ", nullptr, nullptr, nullptr, nullptr, L"A", L"AB", L"ABC", nullptr}},
        {2, {L"ABC", nullptr}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("start " + std::to_string(c.start));
        Init("ABC", c.start);
        for (size_t t = 0; t < c.shown.size(); ++t) {
            SCOPED_TRACE("tick " + std::to_string(t + 1));
            // Painting first clears the dirty state, so Dirty afterwards reports only what the
            // tick changed.
            window->PaintAll();
            CVSPRITE* before = sprite;
            text.Tick();
            EXPECT_EQ(text.Shown, c.start + static_cast<int>(t) + 1);
            ASSERT_EQ(layer->Sprites.Count(), 1);
            EXPECT_EQ(layer->Sprites[0], sprite);
            if (c.shown[t]) {
                EXPECT_EQ(sprite->SizeX, TextWidth(c.shown[t]));
                EXPECT_EQ(sprite->PosX, 30);
                EXPECT_EQ(sprite->PosY, 40);
            } else {
                // Same text: the same sprite, nothing to redraw.
                EXPECT_EQ(sprite, before);
                EXPECT_FALSE(window->Dirty());
            }
        }
        text.Remove();
    }
}

TEST_F(Typewriter, ResetShowsABlankAndStartsAgain)
{
    Init("ABCD", -2);
    // From -2, five ticks reach Shown 3, which is "ABC". Reset goes back to StartShown with a
    // blank, and three more ticks reach Shown 1, which is "A".
    for (int t = 0; t < 5; ++t) text.Tick();
    EXPECT_EQ(sprite->SizeX, TextWidth(L"ABC"));
    text.Reset();
    EXPECT_EQ(text.Shown, -2);
    EXPECT_EQ(sprite->SizeX, TextWidth(L" "));
    EXPECT_EQ(layer->Sprites.Count(), 1);
    for (int t = 0; t < 3; ++t) text.Tick();
    EXPECT_EQ(sprite->SizeX, TextWidth(L"A"));
}

TEST_F(Typewriter, RemoveEmptiesTheSlot)
{
    Init("AB", 0);
    text.Remove();
    EXPECT_EQ(sprite, nullptr);
    EXPECT_EQ(layer->Sprites.Count(), 0);
    text.Remove();  // nothing shown: nothing to delete
    text.Reset();   // nothing shown: stays empty
    EXPECT_EQ(sprite, nullptr);
    // Shown stays at the start of 0 given to Init.
    EXPECT_EQ(text.Shown, 0);
}

TEST_F(Typewriter, LongTextsAreCutAt509Characters)
{
    const std::string label(600, 'A');
    Init(label.c_str(), 0);
    EXPECT_EQ(text.Text.size(), 509u);
    EXPECT_EQ(text.Text, std::wstring(509, L'A'));
    // One tick brings Shown to 509, the whole text. The next tick reaches 510 (length + 1) and
    // keeps the complete sprite.
    text.Shown = 508;
    text.Tick();
    EXPECT_EQ(sprite->SizeX, TextWidth(std::wstring(509, L'A').c_str()));
    CVSPRITE* complete = sprite;
    text.Tick();
    EXPECT_EQ(sprite, complete);
}

TEST_F(Typewriter, BytesWidenToTheCharacterOfTheSameValue)
{
    // The byte 0xE9 becomes the single character U+00E9 and is not read as part of a multibyte
    // sequence.
    const char label[] = {'A', static_cast<char>(0xE9), 0};
    Init(label, 0);
    EXPECT_EQ(text.Text, std::wstring(L"A\u00E9"));
}

// The generator of the random letters, written out: state * 214013 + 2531011.
struct Lcg {
    unsigned state;
    // Unsigned arithmetic wraps modulo 2^32, and bits 16 to 30 give a result from 0 to 32767.
    int Next()
    {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    }
};

TEST_F(Typewriter, RandomLettersFollowTheGeneratorAndStartAgainPast150)
{
    game2::ZVMenuFrame frame(font.get(), g2test::kDisplayWidth, g2test::kDisplayHeight, 0, 8, 8, 1, 8);
    frame.pTextLayer->SetSize(200, 200);
    CvSrand(1234);
    Lcg lcg{1234};
    std::wstring expected;
    for (int t = 0; t < 40; ++t) {
        frame.Tick();
        // The first draw chooses the kind of character: 0 gives a newline, 1 a space, 2 to 5 a
        // letter and 6 to 9 a digit. Letters and digits take a second draw, so a tick uses one or
        // two draws. For example, a first draw of 7 followed by 23 gives '3'.
        const int r = lcg.Next() % 10;
        if (r == 0)
            expected += L'\n';
        else if (r == 1)
            expected += L' ';
        else if (r <= 5)
            expected += static_cast<wchar_t>(L'A' + lcg.Next() % 26);
        else
            expected += static_cast<wchar_t>(L'0' + lcg.Next() % 10);
        ASSERT_EQ(frame.EffectText, expected) << "tick " << t + 1;
        // One sprite, the whole text, at the layer's origin.
        ASSERT_EQ(frame.pTextLayer->Sprites.Count(), 1);
        EXPECT_EQ(frame.pTextLayer->Sprites[0], frame.pTextSprite);
        EXPECT_EQ(frame.pTextSprite->PosX, 0);
        EXPECT_EQ(frame.pTextSprite->PosY, 0);
    }

    frame.EffectText.clear();
    // 151 ticks leave 151 characters. Once the text is past 150, the next tick starts again from a
    // single character.
    for (int t = 0; t < 151; ++t) frame.Tick();
    EXPECT_EQ(frame.EffectText.size(), 151u);
    frame.Tick();
    EXPECT_EQ(frame.EffectText.size(), 1u);
}

}  // namespace
