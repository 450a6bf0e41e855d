/*
 * Tests CVFONT, which loads a font from a .fnt description, a glyph strip and a characters file,
 * then builds text sprites from it. Each test first writes those files with the dmtest helpers
 * inside a StockScope and then calls Load. Load cuts the strip into one column range per
 * character; the tests read these back through Glyphs and Advance. CreateTextSprite turns a
 * writable wide buffer into a new CVSPRITE, and the tests check its bitmap pixel by pixel for
 * wrapping, line breaks, spacing, alignment, colouring, outlines and alpha. The last tests cover
 * the fatal reports for refused files, MeasureText, the narrow-string entry point and the font
 * cache, which ignores case.
 */
#include "base/sprites/cvfont.h"

#include "base/sprites/cvsprite.h"
#include "modules/rle/rle.h"
#include "tests/modules/layers/support/fontfiles.h"
#include "tests/modules/layers/support/stockscope.h"
#include "tools/bmpwriter.h"
#include "tools/fntwriter.h"
#include "tools/rlewriter.h"
#include "tools/sprwriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The separator colour the loader reports in SepColor, which is also the background of every
// rendered text bitmap checked below.
constexpr uint16_t kKey = 0xF81F;
constexpr uint32_t kRgbA = 0xFF0000;
constexpr uint32_t kRgbB = 0x00FF00;
constexpr uint32_t kRgbE = 0x0000FF;
// The 16-bit pixels a rendered glyph shows when its strip column was painted kRgbA or kRgbB; the
// tests compare rendered pixels against these.
constexpr uint16_t kA = 0xF800;
constexpr uint16_t kB = 0x07E0;

// The glyph entry of a character (the table is indexed by the character's byte value).
uint32_t Glyph(const CVFONT& font, unsigned char c) { return font.Glyphs[c]; }

// Builds a strip bitmap with one glyph per width, each filled with the matching colour and split
// by separator columns; leadingSeparators sets how many separator columns come before the first
// glyph.
dmtools::BmpImage Strip(const std::vector<int>& widths, const std::vector<uint32_t>& colours, int height,
                        int leadingSeparators = 2, bool alpha = false)
{
    return dmtest::GlyphStrip(widths, colours, height, leadingSeparators, alpha);
}

// Writes every file a font needs under the given name; by default the font is MAGENTA mode with
// one pixel between characters, and its sprite carries TRANS_COLOR.
void WriteFont(const std::string& name, const dmtools::BmpImage& strip, const std::string& chars,
               const dmtools::FontDescription& font = {.mode = "MAGENTA", .charDist = 1},
               const std::string& defFlags = "TRANS_COLOR")
{
    dmtest::WriteFontFiles(name, strip, chars, font, defFlags);
}

// Owns a rendered text sprite and deletes it when the test scope ends; copying is deleted so two
// owners can never delete the same sprite.
struct Text {
    CVSPRITE* sprite;
    const CVBITMAP* bmp;
    explicit Text(CVSPRITE* s) : sprite(s), bmp(s->pBase->pBmp) {}
    ~Text() { delete sprite; }
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    // Reads the pixel at column x, row y of the row-major bitmap; a row is Width pixels long.
    uint16_t At(int x, int y) const { return bmp->pPixels[static_cast<size_t>(y) * bmp->Width + x]; }
};

class FontTest : public ::testing::Test {
protected:
    FontTest()
    {
        // A: 3 wide, B: 2 wide; advance = width + 1.
        WriteFont("ab", Strip({3, 2}, {kRgbA, kRgbB}, 5), "AB");
        // Loads glyph A into columns 2 to 4 and B into 6 and 7; the strip is 5 rows high, so every
        // line of text below is 5 rows.
        font.Load(L"ab", 0);
    }
    // Copies the text into the member buffer and renders it with line spacing -1 and inPlace 0, so
    // a test can check afterwards that work was left as given.
    CVSPRITE* Render(const wchar_t* text, int maxWidth = 1000, int outline = 0, int align = 0, int doColor = 0,
                     uint32_t colour = 0)
    {
        work = text;
        return font.CreateTextSprite(work.data(), maxWidth, doColor, colour, outline, align, -1, 0);
    }
    // Declared before font, so font is destroyed while stocks still exists.
    dmtest::StockScope stocks;
    CVFONT font;
    std::wstring work;
};

TEST_F(FontTest, CutsGlyphsInTheOrderOfTheCharsFile)
{
    EXPECT_EQ(font.Mode, CVFONT_MAGENTA);
    EXPECT_EQ(font.CharDist, 1);
    EXPECT_EQ(font.SepColor, kKey);
    // Each entry packs the first column in its upper 16 bits and the column past the glyph in its
    // lower 16: A spans columns 2 to 4, so 2 and 5; B spans 6 and 7, so 6 and 8.
    EXPECT_EQ(Glyph(font, 'A'), (2u << 16) | 5u);
    EXPECT_EQ(Glyph(font, 'B'), (6u << 16) | 8u);
    EXPECT_EQ(Glyph(font, ' '), Glyph(font, 'A'));  // no e, 1 or blank: the first A
    EXPECT_EQ(Glyph(font, 'C'), 0u);
    EXPECT_EQ(font.Advance('A'), 4);
    // An unknown character has an empty glyph, so its advance is just the one-pixel character
    // distance; A's advance is 3 + 1.
    EXPECT_EQ(font.Advance('C'), 1);
}

TEST(Font, BlankTakesTheLastOfE1AndItsOwnGlyph)
{
    dmtest::StockScope stocks;
    // Widths 1, 2, 3 and 4 after two separators put A at 2, e at 4 to 6, 1 at 7 to 10 and the
    // blank at 11 to 14.
    WriteFont("e1", Strip({1, 2, 3, 4}, {kRgbA, kRgbB, kRgbE, kRgbA}, 3), "Ae1 ");
    CVFONT font;
    EXPECT_EQ(font.Load(L"e1", 0), 1);
    // The blank comes last in "Ae1 ", so it keeps its own range, 11 to 15.
    EXPECT_EQ(Glyph(font, ' '), (11u << 16) | 15u);
    WriteFont("e2", Strip({1, 2, 3}, {kRgbA, kRgbB, kRgbE}, 3), "A1e");
    EXPECT_EQ(font.Load(L"e2", 0), 1);
    // In "A1e" the e comes after the 1 and there is no blank glyph, so the blank copies e.
    EXPECT_EQ(Glyph(font, ' '), Glyph(font, 'e'));
}

TEST(Font, FirstGlyphStartsAtColumn0UnlessColumn1Separates)
{
    dmtest::StockScope stocks;
    // Only one separator column comes before the glyph, so column 1 is already glyph colour and
    // the range starts at column 0.
    WriteFont("one", Strip({3}, {kRgbA}, 3, 1), "A");
    CVFONT font;
    EXPECT_EQ(font.Load(L"one", 0), 1);
    EXPECT_EQ(Glyph(font, 'A'), 4u);  // columns 0 to 3
}

TEST(Font, FewerGlyphsThanCharactersLoadWhatThereIs)
{
    dmtest::StockScope stocks;
    WriteFont("short", Strip({3}, {kRgbA}, 3), "AB\nC");
    CVFONT font;
    // The characters file names more characters than the strip holds; Load returns 0 but keeps the
    // glyphs it found, and the newline is not counted as a character.
    EXPECT_EQ(font.Load(L"short", 0), 0);
    EXPECT_EQ(Glyph(font, 'A'), (2u << 16) | 5u);
    EXPECT_EQ(Glyph(font, 'B'), 0u);
}

TEST_F(FontTest, SingleLineText)
{
    Text t(Render(L"AB"));
    // Width: -1 + 4 + 3 = 6, plus 2.
    EXPECT_EQ(t.bmp->Width, 8);
    EXPECT_EQ(t.bmp->Height, 5);
    // A MAGENTA font renders without an alpha plane.
    EXPECT_EQ(t.bmp->pAlpha, nullptr);
    EXPECT_EQ(t.sprite->Flags, static_cast<uint32_t>(TRANS_COLOR));  // the strip's flags
    EXPECT_EQ(t.At(0, 0), kA);
    EXPECT_EQ(t.At(2, 4), kA);
    EXPECT_EQ(t.At(3, 0), kKey);
    EXPECT_EQ(t.At(4, 2), kB);
    EXPECT_EQ(t.At(5, 2), kB);
    EXPECT_EQ(t.At(6, 2), kKey);
}

TEST_F(FontTest, CharacterCodesAbove255DrawTheirLowByte)
{
    // 0x141 has the low byte 0x41, which is 'A'.
    Text t(Render(L"\x141"));
    EXPECT_EQ(t.At(0, 0), kA);
}

TEST_F(FontTest, EmptyTextWidths)
{
    struct Case {
        int outline, align, width, height;
    };
    // Columns are outline, align, expected width and expected height, all at maxWidth 30. Outlines
    // 1 and 4 both add 4 in each direction. Align 2 widens the empty text to 33 (30 + 3); align 1
    // adds nothing.
    const Case cases[] = {{0, 0, 2, 5}, {1, 0, 6, 9}, {0, 2, 33, 5}, {1, 2, 37, 9}, {4, 1, 6, 9}};
    for (const Case& c : cases) {
        Text t(Render(L"", 30, c.outline, c.align));
        EXPECT_EQ(t.bmp->Width, c.width) << c.outline << "," << c.align;
        EXPECT_EQ(t.bmp->Height, c.height) << c.outline << "," << c.align;
    }
}

TEST_F(FontTest, WrapsAtTheLastBlankInPlace)
{
    // "AB AB": 6, 10 with the blank, 14 with A >= 12: the blank becomes a break.
    std::wstring text = L"AB AB";
    // Arguments after the text are maxWidth, doColor, colour, outline, align, line spacing (-1)
    // and inPlace (1); with inPlace set, the chosen blank is overwritten with '\r' in the caller's
    // buffer.
    Text t(font.CreateTextSprite(text.data(), 12, 0, 0, 0, 0, -1, 1));
    EXPECT_EQ(text, std::wstring(L"AB\rAB"));
    EXPECT_EQ(t.bmp->Height, 10);
    EXPECT_EQ(t.bmp->Width, 8);
    EXPECT_EQ(t.At(0, 5), kA);
    EXPECT_EQ(t.At(4, 9), kB);
    // Rendering the same buffer again gives the same lines.
    Text again(font.CreateTextSprite(text.data(), 12, 0, 0, 0, 0, -1, 1));
    EXPECT_EQ(again.bmp->Height, 10);
    // Without inPlace the caller's text stays.
    Text copy(Render(L"AB AB", 12));
    EXPECT_EQ(work, std::wstring(L"AB AB"));
    EXPECT_EQ(copy.bmp->Height, 10);
}

TEST_F(FontTest, LineBreaksAndLineSpacing)
{
    // A trailing newline still opens a second, empty line: 2 × 5 rows.
    Text a(Render(L"A\n"));
    EXPECT_EQ(a.bmp->Height, 10);
    // '\r' and '\n' each start a line here, so this is three lines and the second A is on rows 10
    // to 14.
    Text b(Render(L"A\r\nA"));
    EXPECT_EQ(b.bmp->Height, 15);
    EXPECT_EQ(b.At(0, 10), kA);
    work = L"A\nA";
    // Line spacing 3 gives a pitch of 5 + 3 = 8 rows, so the second line starts at row 8 and the
    // height is 2 × 8 = 16.
    Text c(font.CreateTextSprite(work.data(), 1000, 0, 0, 0, 0, 3, 0));
    EXPECT_EQ(c.bmp->Height, 16);
    EXPECT_EQ(c.At(0, 8), kA);
    EXPECT_EQ(c.At(0, 7), kKey);
}

TEST_F(FontTest, AWordWiderThanTheLineIsBrokenBeforeTheCharacterThatReachesIt)
{
    // 3, 7, 11 >= 10: break before the third A, whose line starts at its advance.
    Text t(Render(L"AAAA", 10));
    EXPECT_EQ(t.bmp->Height, 10);
    EXPECT_EQ(t.bmp->Width, 10);
    EXPECT_EQ(t.At(4, 0), kA);
    EXPECT_EQ(t.At(0, 5), kA);
    EXPECT_EQ(t.At(4, 5), kA);
    EXPECT_EQ(t.At(7, 5), kKey);
}

TEST_F(FontTest, ManyLinesNeedNoFixedTables)
{
    std::wstring text(400, L'\n');
    text += L"A";
    Text t(Render(text.c_str()));
    EXPECT_EQ(t.bmp->Height, 401 * 5);
    EXPECT_EQ(t.At(0, 400 * 5), kA);
}

TEST_F(FontTest, JustifiedLinesStretchTheirBlanks)
{
    // "AB AB AB" at 20: the second blank breaks; line 0 is 17 wide with one blank.
    Text t(Render(L"AB AB AB", 20, 0, 2));
    // As in EmptyTextWidths, justified text is 3 columns wider than maxWidth: 20 + 3.
    EXPECT_EQ(t.bmp->Width, 23);
    EXPECT_EQ(t.bmp->Height, 10);
    EXPECT_EQ(t.At(13, 0), kKey);
    EXPECT_EQ(t.At(14, 0), kA);  // 11 unstretched, + 3
    EXPECT_EQ(t.At(18, 0), kB);
    EXPECT_EQ(t.At(0, 5), kA);  // the last line stays left-aligned
    Text centred(Render(L"AB AB AB", 20, 0, 1));
    // Content 17 wide; the last line (6) starts at (17 - 6) / 2.
    EXPECT_EQ(centred.bmp->Width, 19);
    EXPECT_EQ(centred.At(5, 5), kA);
    EXPECT_EQ(centred.At(4, 5), kKey);
}

TEST_F(FontTest, Colouring)
{
    // With doColor set, glyph pixels take the given colour and the strip colour is ignored, so B
    // comes out as kA; the background stays the key.
    Text red(Render(L"B", 1000, 0, 0, 1, 0x0000FF));  // red in the low byte
    EXPECT_EQ(red.At(0, 0), kA);
    EXPECT_EQ(red.At(2, 0), kKey);
    // This font's description sets its own colour 0x001F, which wins over the colour passed to
    // CreateTextSprite.
    WriteFont("coloured", Strip({3, 2}, {kRgbA, kRgbB}, 5), "AB",
              {.mode = "MAGENTA", .doColor = 1, .color = 0x001F});
    CVFONT own;
    own.Load(L"coloured", 0);
    std::wstring text = L"A";
    Text blue(own.CreateTextSprite(text.data(), 1000, 1, 0x0000FF, 0, 0, -1, 0));
    EXPECT_EQ(blue.At(0, 0), 0x001F);
}

TEST_F(FontTest, Outlines)
{
    struct Case {
        int outline, doColor;
        uint32_t colour;
        uint16_t ring;
    };
    // lum of white 99 (dark shade of 255: 31), of dark grey 0x101010: 6 (light shade: 226)
    const Case cases[] = {
        {1, 0, 0, 0x0000},
        {2, 0, 0, 0xFFFF},
        {3, 0, 0xFFFFFF, 0x0000},
        {3, 1, 0xFFFFFF, static_cast<uint16_t>(((31 & 0xF8) << 8) | ((31 & 0xFC) << 3) | (31 >> 3))},
        {3, 1, 0x101010, static_cast<uint16_t>(((226 & 0xF8) << 8) | ((226 & 0xFC) << 3) | (226 >> 3))},
        {4, 0, 0, kKey},
    };
    for (const Case& c : cases) {
        Text t(Render(L"A", 1000, c.outline, 0, c.doColor, c.colour));
        // S = 2 - 1, width 5, + 4: 11 wide, 9 high; the glyph at (2, 2)-(5, 7).
        EXPECT_EQ(t.bmp->Width, 11);
        EXPECT_EQ(t.bmp->Height, 9);
        // Packs the expected 16-bit glyph pixel from the 24-bit colour, taking the low byte into
        // the top five bits, the middle byte into the middle six and the high byte into the low
        // five.
        const uint16_t glyph = c.doColor ? static_cast<uint16_t>(((c.colour & 0xF8) << 8) | (((c.colour >> 8) & 0xFC) << 3) |
                                                                 ((c.colour >> 16) >> 3))
                                         : kA;
        EXPECT_EQ(t.At(2, 2), glyph) << c.outline;
        EXPECT_EQ(t.At(1, 3), c.ring) << c.outline;
        EXPECT_EQ(t.At(0, 0), c.ring) << c.outline;
        EXPECT_EQ(t.At(6, 8), c.ring) << c.outline;
        // The ring ends at column 6, so column 7 and the far corner are background.
        EXPECT_EQ(t.At(7, 3), kKey) << c.outline;
        EXPECT_EQ(t.At(10, 8), kKey) << c.outline;
    }
}

TEST(Font, GlyphWritesStayInsideTheTextBitmap)
{
    dmtest::StockScope stocks;
    // Glyphs 6 wide that advance only 2: a line that starts at a forced break
    // reaches 2 pixels past the measured width.
    WriteFont("tight", Strip({6}, {kRgbA}, 3), "A", {.mode = "MAGENTA", .charDist = -4});
    CVFONT font;
    font.Load(L"tight", 0);
    std::wstring text = L"AAAAAA";
    // With advance 2, the width limit of 9 forces a break, and the last glyph of the line still
    // writes 6 columns; the bitmap is 10 wide so column 9 holds glyph pixels, and two 3-row lines
    // make it 6 high.
    Text t(font.CreateTextSprite(text.data(), 9, 0, 0, 0, 0, -1, 0));
    EXPECT_EQ(t.bmp->Width, 10);
    EXPECT_EQ(t.bmp->Height, 6);
    EXPECT_EQ(t.At(9, 5), kA);
    EXPECT_EQ(t.At(0, 3), kA);
}

TEST(Font, AlphaModeKeepsTheGlyphOpacity)
{
    dmtest::StockScope stocks;
    WriteFont("soft", Strip({2}, {kRgbA}, 2, 2, true), "A", {.mode = "ALPHA"}, "ALPHA_PIXEL");
    CVFONT font;
    font.Load(L"soft", 0);
    std::wstring text = L"A";
    // In ALPHA mode the glyph opacity from the strip lands in pAlpha (16 here), and doColor paints
    // 0x00FF00, which renders as kB.
    Text t(font.CreateTextSprite(text.data(), 1000, 1, 0x00FF00, 0, 0, -1, 0));
    ASSERT_NE(t.bmp->pAlpha, nullptr);
    EXPECT_EQ(t.bmp->pAlpha[0], 16);
    EXPECT_EQ(t.At(0, 0), kB);
    EXPECT_EQ(t.At(2, 0), kKey);  // background: the separator colour
    EXPECT_EQ(t.bmp->pAlpha[2], 0);
    EXPECT_EQ(t.sprite->Flags, static_cast<uint32_t>(ALPHA_PIXEL));
    // With an outline the text is rendered without an alpha plane.
    Text outlined(font.CreateTextSprite(text.data(), 1000, 1, 0x00FF00, 1, 0, -1, 0));
    EXPECT_EQ(outlined.bmp->pAlpha, nullptr);
}

TEST(Font, RefusedFiles)
{
    dmtest::StockScope stocks;
    dmtest::ReportCapture capture;
    // Registers the run-length reader before the loads below, so the rle strip can be opened and
    // the failure reported is about the .spr.
    CvRleRegister();
    CVFONT font;
    // The missing-file report ends the program with code 1.
    DM_EXPECT_FATAL(font.Load(L"missing", 0), 1);
    EXPECT_NE(capture.Boxes().back().text.find(L"fonts/missing.fnt"), std::wstring::npos);
    // A description without a characters file is refused, and the report names the .fnt.
    dmtest::WriteFile("fonts/nochars.fnt", dmtools::WriteFnt({.sprite = "x.spr"}));
    DM_EXPECT_FATAL(font.Load(L"nochars", 0), 1);
    EXPECT_NE(capture.Boxes().back().text.find(L"fonts/nochars.fnt"), std::wstring::npos);
    // A characters file that does not exist is refused, and the report names that file.
    dmtest::WriteFile("fonts/noorder.fnt", dmtools::WriteFnt({.chars = "gone.txt"}));
    DM_EXPECT_FATAL(font.Load(L"noorder", 0), 1);
    EXPECT_NE(capture.Boxes().back().text.find(L"gone.txt"), std::wstring::npos);
    // An ALPHA font over a strip without opacity.
    WriteFont("flat", Strip({2}, {kRgbA}, 2), "A", {.mode = "ALPHA"});
    DM_EXPECT_FATAL(font.Load(L"flat", 0), 1);
    EXPECT_NE(capture.Boxes().back().text.find(L"fonts/flat.spr"), std::wstring::npos);
    // A run-length strip.
    dmtools::RlePicture pic;
    pic.width = 3;
    pic.height = 1;
    pic.palette = {0, kA};
    pic.pixels = {-1, 1, -1};
    dmtest::WriteFile("fonts/rle.rle", dmtools::WriteRle(pic));
    dmtest::WriteFile("fonts/rle.spr", dmtools::WriteSpr({.bmp = "fonts/rle.rle"}));
    dmtest::WriteFile("fonts/rle.txt", "A");
    dmtest::WriteFile("fonts/rle.fnt", dmtools::WriteFnt({.chars = "fonts/rle.txt", .sprite = "fonts/rle.spr"}));
    DM_EXPECT_FATAL(font.Load(L"rle", 0), 1);
    EXPECT_NE(capture.Boxes().back().text.find(L"fonts/rle.spr"), std::wstring::npos);
}

TEST_F(FontTest, MeasureText)
{
    int w = 0, h = 0;
    // MeasureText does not break at '\n': the newline counts as an unknown character with advance
    // 1, so the width is 2 + 4 (A) + 3 (B) + 1 + 4 (A) and the height stays one line.
    font.MeasureText(L"AB\nA", &w, &h, -1, 0);
    EXPECT_EQ(w, 2 + 4 + 3 + 1 + 4);
    EXPECT_EQ(h, 5);
    font.MeasureText(L"A", &w, &h, 2, 1);
    EXPECT_EQ(w, 2 + 4 + 6);
    EXPECT_EQ(h, 5 + 2 + 4);
}

TEST_F(FontTest, NarrowTextInPlace)
{
    char text[] = "AB AB";
    // The narrow entry point rewrites the char buffer in place just as the wide one does.
    Text t(font.CreateTextSpriteA(text, 12, 0, 0, 0, 0, -1, 1));
    EXPECT_STREQ(text, "AB\rAB");
    EXPECT_EQ(t.bmp->Height, 10);
}

TEST_F(FontTest, CacheFindsFontsWithoutRegardToCase)
{
    CVFONTCACHE cache;
    int found = -1;
    // The first Get loads the font and sets found to 0; a later Get under any case of the same
    // name returns the same font with found 1.
    CVFONT* a = cache.Get("ab", &found, 0);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(cache.Get("AB", &found, 0), a);
    EXPECT_EQ(found, 1);
    CVFONT stranger;
    // Releasing a font the cache never handed out leaves it unchanged; releasing the cached one
    // empties both Fonts and Names.
    cache.Release(&stranger);
    EXPECT_EQ(cache.Fonts.Count(), 1);
    cache.Release(a);
    EXPECT_EQ(cache.Fonts.Count(), 0);
    EXPECT_EQ(cache.Names.Count(), 0);
}

}  // namespace
