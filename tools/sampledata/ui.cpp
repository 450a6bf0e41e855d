/*
 * Builds the UI toolkit's sample files in memory: each picture is drawn into a 24-bit BmpImage
 * with UiImage and UiFill and turned into BMP bytes by WriteBmp, and each sprite gets a short text
 * file naming its bitmap and the height of one phase. Glyphs are 3 x 5 grids of '#' that
 * GlyphStrip scales by kScale into a two-phase strip and UiDrawText paints straight into an image.
 * UiData gathers the font, marks, pictures and both tag files into one map keyed by relative path.
 * The layout functions derive their points from the same numbers the tag text writes, so a changed
 * X or Y must change in both places.
 */
#include "tools/sampledata/ui.h"

#include "tools/bmpwriter.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace dmtools {

namespace {

// Every picture starts filled with this colour, so unpainted pixels stay transparent under the
// sprite files' TRANS_COLOR; in a glyph strip the unpainted column after each glyph is what
// separates one glyph from the next.
constexpr uint32_t kKey = 0xFF00FF;  // magenta, the colour key and the strip separator
constexpr int kScale = 2;            // the 3 x 5 patterns are drawn twice as large
constexpr int kGlyphRows = 5;
// Ties the 5 pattern rows, drawn at scale 2, to the 10 rows the header promises; changing either
// constant alone stops the build.
static_assert(kGlyphRows * kScale == kUiGlyphStripRows, "the strips' glyph rows");

// One pattern per character of kUiFontChars, rows top first; '#' is a pixel.
// Every column of a pattern holds a pixel, so no glyph splits at a blank column.
constexpr const char* kPatterns[][kGlyphRows] = {
    {"###", "#.#", "###", "#.#", "#.#"}, {"##.", "#.#", "##.", "#.#", "###"}, {"###", "#..", "#..", "#..", "###"},
    {"##.", "#.#", "#.#", "#.#", "##."}, {"###", "#..", "##.", "#..", "###"}, {"###", "#..", "##.", "#..", "#.."},
    {"###", "#..", "#.#", "#.#", "###"}, {"#.#", "#.#", "###", "#.#", "#.#"}, {"###", ".#.", ".#.", ".#.", "###"},
    {"..#", "..#", "..#", "#.#", "###"}, {"#.#", "#.#", "##.", "#.#", "#.#"}, {"#..", "#..", "#..", "#..", "###"},
    {"#.#", "###", "###", "#.#", "#.#"}, {"##.", "#.#", "#.#", "#.#", "#.#"}, {"###", "#.#", "#.#", "#.#", "###"},
    {"###", "#.#", "###", "#..", "#.."}, {"###", "#.#", "#.#", "###", "..#"}, {"###", "#.#", "##.", "#.#", "#.#"},
    {"###", "#..", "###", "..#", "###"}, {"###", ".#.", ".#.", ".#.", ".#."}, {"#.#", "#.#", "#.#", "#.#", "###"},
    {"#.#", "#.#", "#.#", "#.#", ".#."}, {"#.#", "#.#", "###", "###", "#.#"}, {"#.#", "#.#", ".#.", "#.#", "#.#"},
    {"#.#", "#.#", "###", ".#.", ".#."}, {"###", "..#", ".#.", "#..", "###"},
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"}, {"###", "..#", "###", "#..", "###"},
    {"###", "..#", "###", "..#", "###"}, {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", ".#.", ".#.", ".#."}, {"###", "#.#", "###", "#.#", "###"},
    {"###", "#.#", "###", "..#", "###"},
    {"...", "...", "###", "...", "..."}, {".", "#", ".", "#", "."}, {".", ".", ".", ".", "#"},
    {"#", "#", "#", ".", "#"}, {"#.#", ".#.", "###", ".#.", "#.#"}, {"..#", "..#", ".#.", "#..", "#.."},
};
static_assert(sizeof kPatterns / sizeof kPatterns[0] == 42, "one pattern per font character");

BmpImage Image(int width, int height, uint32_t fill) { return UiImage(width, height, fill); }

void Fill(BmpImage& image, int x0, int y0, int w, int h, uint32_t colour) { UiFill(image, x0, y0, w, h, colour); }

// The pattern of a character: its font1 pattern (a lower-case letter draws as its
// capital), one of the two angle brackets, the percent sign or the comma; null for
// any other character.
const char* const* PatternOf(char c)
{
    // These four characters are not in kUiFontChars, so they are checked before the table lookup.
    static constexpr const char* kLess[kGlyphRows] = {"..#", ".#.", "#..", ".#.", "..#"};
    static constexpr const char* kGreater[kGlyphRows] = {"#..", ".#.", "..#", ".#.", "#.."};
    static constexpr const char* kPercent[kGlyphRows] = {"#.#", "..#", ".#.", "#..", "#.#"};
    static constexpr const char* kComma[kGlyphRows] = {".", ".", ".", "#", "#"};
    if (c == '<') return kLess;
    if (c == ',') return kComma;
    if (c == '>') return kGreater;
    if (c == '%') return kPercent;
    // 'b' becomes 'B', found at index 1 of kUiFontChars, so it gets the second pattern.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const char* found = std::strchr(kUiFontChars, c);
    // std::strchr also finds the terminating zero, so the `c` test keeps '\0' from mapping one
    // past the table's last pattern.
    return found && c ? kPatterns[found - kUiFontChars] : nullptr;
}

// The glyph strip of the characters: two separator columns, then per glyph its
// scaled columns and one separator column; phase 0 above phase 1, each kGlyphRows *
// kScale glyph rows followed by `leading` blank rows.
std::string GlyphStrip(const char* chars, uint32_t highlight, uint32_t normal, int leading = 0)
{
    // Every character must have a pattern, because PatternOf's result is used here without a null
    // check; UiGlyphStripFor checks this first.
    const int count = static_cast<int>(std::strlen(chars));
    int width = 2;
    // Width is 2 leading key columns plus, per glyph, its scaled width and one gap column. For
    // font1, 39 glyphs are 3 wide (7 px each) and ':', '.' and '!' are 1 wide (3 px each): 2 + 273
    // + 9 = 284.
    for (int g = 0; g < count; ++g) width += static_cast<int>(std::strlen(PatternOf(chars[g])[0])) * kScale + 1;
    // The height of one phase; the strip is twice this, phase 1 starting at row `rows`, and any
    // leading rows stay key-coloured.
    const int rows = kGlyphRows * kScale + leading;
    BmpImage strip = Image(width, rows * 2, kKey);
    int x = 2;
    for (int g = 0; g < count; ++g) {
        const char* const* pattern = PatternOf(chars[g]);
        const int columns = static_cast<int>(std::strlen(pattern[0]));
        for (int r = 0; r < kGlyphRows; ++r) {
            for (int c = 0; c < columns; ++c) {
                if (pattern[r][c] != '#') continue;
                // Each pattern pixel is written to both phases at once, so the two phases always
                // hold the same shapes in different colours.
                Fill(strip, x + c * kScale, r * kScale, kScale, kScale, highlight);
                Fill(strip, x + c * kScale, rows + r * kScale, kScale, kScale, normal);
            }
        }
        // Narrow patterns move the pen less, so glyph widths vary within one strip.
        x += columns * kScale + 1;
    }
    return WriteBmp(strip);
}

// The font1 strip, with no leading.
std::string GlyphStrip(uint32_t highlight, uint32_t normal) { return GlyphStrip(kUiFontChars, highlight, normal); }

// A 12 x 12 mark in two phases: a frame, empty (phase 0) or filled (phase 1);
// the radio mark has its corners cut.
std::string Mark(bool round)
{
    // Two 12 x 12 phases stacked: phase 0 at rows 0 to 11, phase 1 at rows 12 to 23.
    BmpImage image = Image(12, 24, kKey);
    for (int phase = 0; phase < 2; ++phase) {
        const int top = phase * 12;
        Fill(image, 0, top, 12, 12, kUiMarkFrame);
        // Clearing the inner 8 x 8 leaves a frame 2 pixels thick.
        Fill(image, 2, top + 2, 8, 8, kKey);
        // The 6 x 6 fill leaves a 1-pixel key ring between the frame and the checked inside.
        if (phase == 1) Fill(image, 3, top + 3, 6, 6, kUiMarkOn);
        if (round) {
            // Keys the four corner pixels of each phase, at columns 0 and 11 of its first and last
            // rows.
            for (int c : {0, 11}) {
                Fill(image, c, top, 1, 1, kKey);
                Fill(image, c, top + 11, 1, 1, kKey);
            }
        }
    }
    return WriteBmp(image);
}

// A background fading from the top colour to the bottom colour.
std::string Background(int width, int height)
{
    BmpImage image = Image(width, height, 0);
    auto channel = [](uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
    for (int y = 0; y < height; ++y) {
        uint32_t colour = 0;
        for (int shift : {16, 8, 0}) {
            const int a = channel(kUiBackgroundTop, shift), b = channel(kUiBackgroundBottom, shift);
            // Each channel is interpolated on its own; dividing by height - 1 makes the last row
            // exactly the bottom colour, and max(..., 1) keeps a 1-row image from dividing by
            // zero. For the green channel, 0x20 to 0x08 over 3 rows: row 1 gets 0x20 + (-24 * 1) /
            // 2 = 0x14.
            colour |= static_cast<uint32_t>(a + (b - a) * y / std::max(height - 1, 1)) << shift;
        }
        Fill(image, 0, y, width, 1, colour);
    }
    return WriteBmp(image);
}

// A plain picture: a small emblem of nested squares.
std::string Logo()
{
    // Fixed 32 x 32 picture of four nested squares, each drawn over the last.
    BmpImage image = Image(32, 32, 0x102030);
    Fill(image, 4, 4, 24, 24, 0x3060C0);
    Fill(image, 10, 10, 12, 12, 0xF8F8F8);
    Fill(image, 14, 14, 4, 4, 0xC02020);
    return WriteBmp(image);
}

// Phases of one size stacked top to bottom, each a frame around a filled inside.
std::string Phases(int w, int h, const uint32_t* colours, int count, uint32_t frame)
{
    // `colours` must hold `count` entries; each phase gets a 2-pixel frame, so w and h need to
    // exceed 4 to leave an inside.
    BmpImage image = Image(w, h * count, kKey);
    for (int p = 0; p < count; ++p) {
        Fill(image, 0, p * h, w, h, frame);
        Fill(image, 2, p * h + 2, w - 4, h - 4, colours[p]);
    }
    return WriteBmp(image);
}

std::string SpriteFile(const std::string& bitmap, int stripes)
{
    // Callers pass the height in pixels of one phase as `stripes`: 28 for the button, 12 for the
    // marks, 10 for the font.
    return "bmp = \"" + bitmap + "\"\nStripes = " + std::to_string(stripes) + "\nDefFlags = TRANS_COLOR\n";
}

// The slider: one phase per position, a track with the knob at the position.
std::string Slider()
{
    // With 100 pixels and 10 phases the knob is 10 wide, and phase p puts it at x = p * 10, so
    // phase 9 fills columns 90 to 99.
    constexpr int h = 16, knob = kUiSliderWidth / kUiSliderPhases;
    BmpImage image = Image(kUiSliderWidth, h * kUiSliderPhases, kKey);
    for (int p = 0; p < kUiSliderPhases; ++p) {
        // A 4-row track at rows 6 to 9 of each 16-row phase, drawn before the knob so the knob
        // covers it.
        Fill(image, 0, p * h + 6, kUiSliderWidth, 4, kUiSliderTrack);
        Fill(image, p * knob, p * h, knob, h, kUiSliderKnob);
    }
    return WriteBmp(image);
}

// A one-phase ring of the given size, transparent inside.
std::string Ring(int w, int h)
{
    // The whole picture starts in the ring colour and the inside is keyed, leaving a 1-pixel
    // border.
    BmpImage image = Image(w, h, kUiFocusRing);
    Fill(image, 1, 1, w - 2, h - 2, kKey);
    return WriteBmp(image);
}

// A 32 x 32 picture of one colour with a white frame.
std::string Planet(uint32_t colour)
{
    BmpImage image = Image(32, 32, 0xF8F8F8);
    Fill(image, 2, 2, 28, 28, colour);
    return WriteBmp(image);
}

std::string WidgetsPage(int width, int height)
{
    // The tag text places widgets from the same layout, so the probe's points and the page agree.
    const UiWidgetsLayout l = UiWidgetsLayoutFor(width, height);
    const std::string half = std::to_string(width / 2);
    auto n = [](int v) { return std::to_string(v); };
    return "; The interactive widgets: the picture the PLANET selection feeds comes first, so that\n"
           "; a tapped selection's image (passed to the widget after the focus index) reaches it.\n"
           "<PAGE NAME=WIDGETS IMG=ui\\menu_bg.bmp FONT=font1 ALIGN=LEFT>\n"
           "<BITMAP IMG=ui\\planet_a.bmp X=" + n(l.pictureX - 16) + " Y=" + n(l.pictureY - 16) +
           " NOHEIGHT=1 KEYFOCUS=0 OBJNAME=planet>\n"
           "<TEXT TITLE=\"WIDGETS\" X=" + half + " Y=8 ALIGN=CENTER>\n"
           "<CHECK TITLE=\"SOUND\" VAR=SOUND X=40 Y=40 FOCUS=ui\\check_focus.spr OBJNAME=sound>\n"
           "<CHECK TITLE=\"LEFT\" VAR=SIDE VALUE=1 IMG=ui\\ui_radio.spr X=40 Y=60>\n"
           "<CHECK TITLE=\"RIGHT\" VAR=SIDE VALUE=2 IMG=ui\\ui_radio.spr X=140 Y=60>\n"
           "<CHECK TITLE=\"SPEED\" VAR=SPEED STATENUM=3 IMG=ui\\tristate.spr X=40 Y=80 PAGE=*SPEED>\n"
           "<TEXT TITLE=\"VOLUME\" X=40 Y=104>\n"
           "<SLIDER SPR=ui\\slider.spr VAR=VOLUME PAGE=*VOLUME FOCUS=ui\\slider_focus.spr X=40 Y=120 "
           "OBJNAME=volume>\n"
           "<SELECTION TITLE=\"PLANET\" VAR=PLANET Y=150>\n"
           "<OPTION TITLE=\"RED\" VALUE=0 IMG=ui\\planet_a.bmp NEXTBMP=1>\n"
           "<OPTION TITLE=\"GREEN\" VALUE=1 IMG=ui\\planet_b.bmp NEXTBMP=1>\n"
           "<OPTION TITLE=\"BLUE\" VALUE=2 IMG=ui\\planet_c.bmp NEXTBMP=1>\n"
           "<BUTTON TITLE=\"MENU\" PAGE=MAIN X=" + half + " Y=" + n(l.menuY - 5) + " ALIGN=CENTER>\n";
}

}  // namespace

BmpImage UiImage(int width, int height, uint32_t fill)
{
    BmpImage image;
    image.width = width;
    image.height = height;
    image.bits = 24;
    // The product is taken in size_t so a large width times height does not overflow int.
    image.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
    return image;
}

void UiFill(BmpImage& image, int x0, int y0, int w, int h, uint32_t colour)
{
    // Each pixel is clipped on its own, so a rectangle partly or wholly off the picture draws only
    // its inside part, and a zero or negative w or h draws nothing.
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (x >= 0 && y >= 0 && x < image.width && y < image.height)
                image.pixels[static_cast<size_t>(y) * image.width + x] = colour;
}

std::string UiGlyphStrip(uint32_t highlight, uint32_t normal) { return GlyphStrip(highlight, normal); }

std::string UiGlyphStripFor(const char* chars, uint32_t highlight, uint32_t normal, int leading)
{
    // Validates every character before drawing, because GlyphStrip would dereference a null
    // pattern.
    for (const char* c = chars; *c; ++c)
        if (!PatternOf(*c)) throw std::invalid_argument(std::string("no glyph pattern for '") + *c + "'");
    if (leading < 0) throw std::invalid_argument("a glyph strip's leading is not negative");
    return GlyphStrip(chars, highlight, normal, leading);
}

void UiDrawText(BmpImage& image, int x, int y, const std::string& text, uint32_t colour, int scale)
{
    // The pen always moves 4 * scale per character, whatever the pattern's width; a character
    // without a pattern leaves that gap blank.
    for (char c : text) {
        if (const char* const* pattern = PatternOf(c)) {
            for (int row = 0; row < kGlyphRows; ++row)
                for (int column = 0; pattern[row][column]; ++column)
                    if (pattern[row][column] == '#') UiFill(image, x + column * scale, y + row * scale, scale, scale, colour);
        }
        x += 4 * scale;
    }
}

UiWidgetsLayout UiWidgetsLayoutFor(int width, int height)
{
    UiWidgetsLayout l{};
    // The tag places each 12 x 12 mark by its top-left corner, so adding 6 gives the mark's
    // centre.
    l.checkX = 40 + 6;  // the 12 x 12 mark at (40, 40)
    l.checkY = 40 + 6;
    l.radioX[0] = 40 + 6;
    l.radioX[1] = 140 + 6;
    l.radioY = 60 + 6;
    l.triX = 40 + 6;
    l.triY = 80 + 6;
    l.sliderX = 40;
    // 8 is the middle of the slider's 16-row phase.
    l.sliderY = 120 + 8;
    l.selectionX = 5 + 10;  // the label starts at the left margin, 1 below y 150
    l.selectionY = 151 + 5;
    // The picture is placed at x = width - 76, so width - 60 is 16 into its 32 columns; y 56
    // likewise is 16 below the tag's Y=40.
    l.pictureX = width - 60;
    l.pictureY = 56;
    l.menuX = width / 2;
    // The MENU button's tag is written at Y = menuY - 5.
    l.menuY = height - 40;
    return l;
}

UiSampleLayout UiSampleLayoutFor(int width, int height)
{
    UiSampleLayout l{};
    l.optionsX = width / 2;
    // The button tag sits at Y=110 and a button phase is 28 high, so +14 is its vertical centre.
    l.optionsY = 110 + 14;
    l.exitX = width / 2;
    l.exitY = 150 + 14;
    l.lineX = 160 + 20;
    l.lineY[0] = 70 + 6;   // placed at y 70, 12 high
    l.lineY[1] = 85 + 6;   // the running y: 70 + 1 + 12 + 1, plus the top margin
    l.lineY[2] = 100 + 6;
    l.backX = width / 2;
    // The BACK area starts at height - 42 and is 42 high, so height - 21 is its middle.
    l.backY = height - 21;
    // The lamp is placed at x 320, matching LAMPX, and is 16 x 16, so +8 on both axes hits its
    // centre.
    l.lampX = 320 + 8;
    l.lampY = 70 + 8;
    return l;
}

DataSet UiData(int width, int height)
{
    const std::string w = std::to_string(width);
    const std::string half = std::to_string(width / 2);
    // Puts the 42-row BACK area flush with the frame's bottom edge.
    const std::string backTop = std::to_string(height - 42);
    const std::string def =
        "; Sample page set: a main page with a picture, a ruler and two picture buttons,\n"
        "; and an options page with three select lines bound to LEVEL and a lamp showing it.\n"
        "<CONST LAMPX=320 GREETING=\"SAMPLE MENU\" LEVELS=3>\n"
        "<PAGE NAME=MAIN IMG=ui\\menu_bg.bmp ALIGN=CENTER FONT=font1>\n"
        "<TEXT TITLE=\"DRAVIMONT\" Y=8 OBJNAME=title>\n"
        "<RULER>\n"
        "<TEXT TITLE=\"SAMPLE MENU\\nFOR THE UI PROBE\">\n"
        "<BITMAP IMG=ui\\logo.bmp X=8 Y=8 ALIGN=LEFT NOHEIGHT=1 KEYFOCUS=0>\n"
        "<BITMAP SPR=ui\\button.spr PAGE=OPTIONS X=" + half + " Y=110 OBJNAME=options HOTKEY=1>\n"
        "<TEXT TITLE=\"OPTIONS\" X=" + half + " Y=119 NOHEIGHT=1>\n"
        "<BITMAP SPR=ui\\button.spr PAGE=*EXIT X=" + half + " Y=150 OBJNAME=exit HOTKEY=2 BASEPHASE=0>\n"
        "<TEXT TITLE=\"EXIT\" X=" + half + " Y=159>\n"
        "<KEYFOCUS>\n"
        "<PAGE NAME=OPTIONS IMG=ui\\menu_bg.bmp FONT=font1 ALIGN=LEFT>\n"
        "<TEXT TITLE=\"DIFFICULTY\" X=" + half + " Y=8 ALIGN=CENTER>\n"
        "<RULER ALIGN=CENTER>\n"
        "<SELECTLINE TITLE=\"EASY\" VAR=LEVEL VALUE=0 X=160 Y=70>\n"
        "<SELECTLINE TITLE=\"NORMAL\" VAR=LEVEL VALUE=1 X=160>\n"
        "<SELECTLINE TITLE=\"HARD\" VAR=LEVEL VALUE=2 X=160 IMG=ui\\ui_radio.spr>\n"
        "<BITMAP SPR=ui\\lamp.spr PHASE=LEVEL BASEPHASE=0 X=320 Y=70 NOHEIGHT=1>\n"
        "<EMPTY PAGE=MAIN X=0 Y=" + backTop + " WIDTH=" + w + " HEIGHT=42 OBJNAME=back>\n"
        "<TEXT TITLE=\"BACK\" X=" + half + " Y=" + std::to_string(height - 26) + " ALIGN=CENTER>\n";
    // The .fnt's Chars entry names fonts/font1.txt, which holds kUiFontChars; FontGlyphList reads
    // a font's glyph list by following exactly that entry.
    return {
        {"fonts/font1.fnt", "Chars = \"fonts/font1.txt\"\nSprite = \"fonts/font1.spr\"\nMode = MAGENTA\nCharDist = 2\n"},
        {"fonts/font1.txt", kUiFontChars},
        {"fonts/font1.bmp", GlyphStrip(kUiGlyphHighlight, kUiGlyphNormal)},
        {"fonts/font1.spr", SpriteFile("fonts/font1.bmp", kGlyphRows * kScale)},
        {"ui/ui_check.bmp", Mark(false)},
        {"ui/ui_check.spr", SpriteFile("ui/ui_check.bmp", 12)},
        {"ui/ui_radio.bmp", Mark(true)},
        {"ui/ui_radio.spr", SpriteFile("ui/ui_radio.bmp", 12)},
        {"ruler.zbm", WriteBmp(Image(width - 80, 2, kUiRuler))},
        {"ui/menu_bg.bmp", Background(width, height)},
        {"ui/logo.bmp", Logo()},
        {"ui/button.bmp", Phases(120, 28, kUiButton, 3, kUiMarkFrame)},
        {"ui/button.spr", SpriteFile("ui/button.bmp", 28)},
        {"ui/lamp.bmp", Phases(16, 16, kUiLamp, 3, 0x101010)},
        {"ui/lamp.spr", SpriteFile("ui/lamp.bmp", 16)},
        {"ui/menu.def", def},
        {"ui/widgets.def", WidgetsPage(width, height)},
        {"ui/slider.bmp", Slider()},
        {"ui/slider.spr", SpriteFile("ui/slider.bmp", 16)},
        {"ui/slider_focus.bmp", Ring(kUiSliderWidth, 16)},
        {"ui/slider_focus.spr", SpriteFile("ui/slider_focus.bmp", 16)},
        {"ui/check_focus.bmp", Ring(12, 12)},
        {"ui/check_focus.spr", SpriteFile("ui/check_focus.bmp", 12)},
        {"ui/tristate.bmp", Phases(12, 12, kUiTriState, 3, kUiMarkFrame)},
        {"ui/tristate.spr", SpriteFile("ui/tristate.bmp", 12)},
        {"ui/planet_a.bmp", Planet(kUiPlanet[0])},
        {"ui/planet_b.bmp", Planet(kUiPlanet[1])},
        {"ui/planet_c.bmp", Planet(kUiPlanet[2])},
    };
}

}  // namespace dmtools
