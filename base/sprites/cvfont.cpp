// Bitmap fonts: loading, glyph cutting, text layout and rendering, and the cache.
#include "base/sprites/cvfont.h"

#include "base/filesys/cvfilesys.h"
#include "base/libc/cverror.h"
#include "base/libc/cvtools.h"
#include "base/sprites/bitmap/cvbitmap.h"
#include "base/sprites/cvsprite.h"
#include "base/tools/cviniread.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

CVFONTCACHE CvFontCache;

namespace {

// Keeps the top 5, 6 and 5 bits of 8-bit red, green and blue, e.g. (255, 128, 0) packs to 0xF800 |
// 0x0400 | 0 = 0xFC00.
uint16_t Pack565(uint32_t r, uint32_t g, uint32_t b)
{
    return static_cast<uint16_t>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (b >> 3));
}

// The result of a layout pass: per line its width and its number of blanks
// (0 for a line that justification leaves alone), where forced breaks fall, the
// widest line and the text height.
struct Layout {
    // Pixel width of each line, indexed like lineChars; the justification step reads both with the
    // drawing pass's line counter.
    std::vector<int> lineWidth;
    // Blank count of each line, used as the divisor when justifying; a line ended by a line feed
    // and the last line store 0.
    std::vector<int> lineChars;
    std::vector<size_t> forcedBreaks;  // indices of characters that begin a new line
    // Widest line width seen, which sets the bitmap width unless the text is justified.
    int widest = 0;
    // Total height in pixels, starting at one line and growing by lineHeight per break.
    int height = 0;
};

}  // namespace

// All-zero entries mean every character starts with an empty glyph (first and end column both 0),
// so characters missing from the order draw nothing.
CVFONT::CVFONT() { std::memset(Glyphs, 0, sizeof Glyphs); }

CVFONT::~CVFONT() { Unload(); }

void CVFONT::Unload()
{
    // Deleting the strip's sprite also releases its description in the sprite stock, through
    // CVSPRITE's destructor.
    delete pSprite;
    pSprite = nullptr;
}

int CVFONT::GlyphWidth(int c) const
{
    // Only the low byte of c picks an entry. An entry 0x0005000C gives width 12 - 5 = 7 (the end
    // column is exclusive).
    const uint32_t e = Glyphs[c & 0xFF];
    return static_cast<int>(e & 0xFFFF) - static_cast<int>(e >> 16);
}

// A negative CharDist shrinks the advance but never below 0: a glyph of width 3 with CharDist -5
// advances 0.
int CVFONT::Advance(int c) const { return std::max(0, GlyphWidth(c) + CharDist); }

int CVFONT::Load(const wchar_t* pFontName, int doubleSize)
{
    CV_ASSERT(pFontName);
    Unload();
    CVINIREAD reader;
    reader.DefineFlag("NORMAL", CVFONT_NORMAL);
    reader.DefineFlag("LIGHTS", CVFONT_LIGHTS);
    reader.DefineFlag("MAGENTA", CVFONT_MAGENTA);
    reader.DefineFlag("ALPHA", CVFONT_ALPHA);
    wchar_t fileName[1024];
    std::swprintf(fileName, 1024, L"fonts/%ls.fnt", pFontName);
    if (!reader.Load(fileName)) CvFatalFileError(fileName);

    const char* chars = reader.GetString("", "Chars", nullptr, 0, 0);
    if (!chars || !*chars) CvFatalFileError(fileName);
    uint8_t* order = nullptr;
    uint32_t length = 0;
    // Without a file system the order file cannot be read, which is reported the same way as a
    // missing file.
    if (!CvFileSys || CvFileSys->LoadWholeFileA(chars, &order, &length) != 0) CvFatalFileError(CvWiden(chars).c_str());

    // Mode must be set before LoadGlyphs, which checks it against the strip's opacity plane.
    Mode = reader.GetInt(0, "Mode", nullptr, 0, 0);
    DoColor = reader.GetInt(0, "DoColor", nullptr, 0, 0);
    Color = reader.GetInt(0, "Color", nullptr, 0, 0);
    CharDist = reader.GetInt(0, "CharDist", nullptr, 0, 0);

    // The order text ends at its first zero byte (the loader puts two behind it).
    const std::wstring sprite = CvWiden(reader.GetString("", "Sprite", nullptr, 0, 0));
    // From here the order bytes are owned and freed with delete[] once LoadGlyphs returns;
    // LoadGlyphs only reads them.
    const std::unique_ptr<uint8_t[]> owned(order);  // freed also when a report unwinds (tests)
    return LoadGlyphs(sprite.c_str(), order, doubleSize);
}

int CVFONT::LoadGlyphs(const wchar_t* pSpriteName, const uint8_t* pChars, int doubleSize)
{
    CV_ASSERT(pSpriteName);
    CV_ASSERT(pChars);
    Unload();
    // The strip loads with mustExist 1, so CVSPRITE::Load asserts on a missing strip rather than
    // handing back an empty sprite.
    pSprite = new CVSPRITE;
    pSprite->Load(pSpriteName, 1, doubleSize);
    const CVBITMAP* bmp = pSprite->pBase->pBmp;
    // Glyphs are cut from and copied out of a plain pixel array; the "ALPHA"
    // mode copies the strip's opacity too. A strip that cannot serve is refused.
    if ((bmp->Flags & GFX_RLE) || (Mode == CVFONT_ALPHA && !bmp->pAlpha)) CvFatalFileError(pSpriteName);

    // Pixel (0, 0) defines the separator colour. A column made entirely of it, over the scanned
    // height, separates glyphs.
    SepColor = bmp->pPixels[0];
    std::memset(Glyphs, 0, sizeof Glyphs);
    // Only the sprite's visible size is scanned; for a striped description SizeY is one stripe, so
    // only the first stripe's rows are examined.
    const int width = std::min(pSprite->SizeX, bmp->Width);
    const int height = std::min(pSprite->SizeY, bmp->Height);
    const uint8_t* next = pChars;
    int lastSeparator = -1;
    bool previousSeparator = false;  // column 0 is not examined
    bool seenGlyphColumn = false;
    // Example: columns 0-1 separators, 2-5 ink, 6 separator. At j = 6 the next character gets (1 +
    // 1) << 16 | 6, i.e. columns 2..5. A run of several separators closes only one glyph.
    for (int j = 1; j < width; ++j) {
        bool separator = true;
        for (int r = 0; r < height && separator; ++r)
            separator = bmp->pPixels[static_cast<size_t>(r) * bmp->Width + j] == SepColor;
        if (!separator) {
            seenGlyphColumn = true;
            previousSeparator = false;
            continue;
        }
        if (!previousSeparator && seenGlyphColumn && *next) {
            const uint32_t entry = (static_cast<uint32_t>(lastSeparator + 1) << 16) | static_cast<uint32_t>(j);
            const uint8_t c = *next++;
            // 'e' and '1' always lend their cell to the blank, 'A' only while the blank has none.
            // The last of these in the order wins, and a blank listed in the order overwrites them
            // all.
            if (c == 'e' || c == '1' || (c == 'A' && Glyphs[32] == 0)) Glyphs[32] = entry;
            Glyphs[c] = entry;
        }
        // Returns 1 as soon as the order text is used up; running out of columns first returns 0
        // and leaves the remaining characters glyphless.
        if (*next == 0) return 1;
        lastSeparator = j;
        previousSeparator = true;
    }
    return 0;
}

namespace {

// One layout pass over the text. When a line overflows after a blank, that
// blank becomes a line break (character 13) in text and the pass answers false:
// the caller lays the text out again from the start.
bool LayOutPass(const CVFONT& font, std::wstring& text, int maxWidth, int outline, int lineHeight, Layout& lay)
{
    // Lines start at minus CharDist so that the spacing after the last glyph is not counted, plus
    // 2 for an outline margin.
    const int start = (outline ? 2 : 0) - font.CharDist;
    lay = Layout{};
    int width = start;
    int blanks = 0;
    long lastBlank = -1;
    lay.height = lineHeight;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == 32) {
            ++blanks;
            lastBlank = static_cast<long>(i);
        }
        if (c == 10 || c == 13) {
            // A line ended by a line feed (10) keeps 0 blanks and is never stretched. One ended by
            // a carriage return (13), including breaks this pass inserted, keeps its blank count
            // for justification.
            lay.lineChars.push_back(c == 10 ? 0 : blanks);
            lay.lineWidth.push_back(width);
            blanks = 0;
            lastBlank = -1;
            width = start;
            lay.height += lineHeight;
            continue;
        }
        const int advance = font.Advance(static_cast<int>(c & 0xFF));
        width += advance;
        // The test is >=, so a line must stay strictly narrower than maxWidth: with maxWidth 100,
        // reaching exactly 100 breaks.
        if (width >= maxWidth) {
            lay.lineChars.push_back(blanks);
            // The recorded width leaves out the character that overflowed.
            lay.lineWidth.push_back(width - advance);
            blanks = 0;
            if (lastBlank >= 0) {
                // Only the latest blank of the current line becomes a break before starting over.
                // Each retry removes one blank, so the caller's loop ends.
                text[static_cast<size_t>(lastBlank)] = 13;
                return false;
            }
            // A forced break: the character begins the next line.
            lay.forcedBreaks.push_back(i);
            // The new line's width is just this advance, without the start offset the other lines
            // begin with.
            width = advance;
            lay.height += lineHeight;
        }
        lay.widest = std::max(lay.widest, width);
    }
    // The final line always gets an entry with 0 blanks, so the last line of a justified text is
    // not stretched.
    lay.lineChars.push_back(0);
    lay.lineWidth.push_back(width);
    return true;
}

}  // namespace

CVSPRITE* CVFONT::CreateTextSprite(wchar_t* pTextIn, int maxWidth, int doColor, uint32_t color, int outline,
                                   int align, int lineSpacing, int inPlace)
{
    CV_ASSERT(pTextIn);
    CV_ASSERT(pSprite);
    std::wstring text(pTextIn);

    // color is read as 0x00BBGGRR, with red in the low byte.
    const uint32_t r = color & 0xFF;
    const uint32_t g = (color >> 8) & 0xFF;
    const uint32_t b = (color >> 16) & 0xFF;
    uint16_t shade = 0;
    if (outline == 3 && doColor) {
        // Weighted brightness on a 0..99 scale: white gives 255 * 100 / 256 = 99. A colour below
        // 20 gets a light shade (224 plus the channel's top bits); any other gets a dark one (the
        // top bits alone).
        const uint32_t lum = ((5 * r + 10 * g + 4 * b) / 19) * 100 / 256;
        auto tone = [lum](uint32_t ch) { return lum < 20 ? 224 + (ch >> 3) : ch >> 3; };
        shade = Pack565(tone(r), tone(g), tone(b));
    }
    bool colouring = doColor != 0;
    uint16_t textColour = Pack565(r, g, b);
    // The font file's DoColor overrides the caller's choice, including a caller who passed doColor
    // 0.
    if (DoColor) {
        colouring = true;
        textColour = static_cast<uint16_t>(Color);
    }

    const int glyphHeight = pSprite->SizeY;
    const int lineHeight = glyphHeight + (lineSpacing == -1 ? 0 : lineSpacing);
    Layout lay;
    // Every failed pass has put one break into text. The next pass starts from scratch, so widths,
    // blanks and forced breaks all match the final text.
    while (!LayOutPass(*this, text, maxWidth, outline, lineHeight, lay)) {
    }
    // The terminator is not copied. The length is unchanged because each break replaces a blank
    // one for one.
    if (inPlace) std::copy(text.begin(), text.end(), pTextIn);

    // Justified text spans at least maxWidth + 1 columns so that stretched lines fit.
    int contentWidth = align == 2 ? std::max(lay.widest, maxWidth) + 1 : lay.widest;
    int textHeight = lay.height;
    if (outline) {
        contentWidth += 4;
        textHeight += 4;
    }
    // Two extra columns plus the 1 x 1 minimum keep the bitmap non-empty even for empty text.
    const int bitmapWidth = std::max(contentWidth + 2, 1);
    const int bitmapHeight = std::max(textHeight, 1);
    const size_t pixelCount = static_cast<size_t>(bitmapWidth) * static_cast<size_t>(bitmapHeight);

    CVBITMAP* out = new CVBITMAP;
    out->Width = bitmapWidth;
    out->Height = bitmapHeight;
    out->pPixels = new uint16_t[pixelCount];
    uint16_t background = 0;
    // CVFONT_LIGHTS and any unknown mode leave the background at 0, black in RGB565.
    if (Mode == CVFONT_NORMAL || Mode == CVFONT_ALPHA) background = SepColor;
    if (Mode == CVFONT_MAGENTA) background = CV_COLORKEY;
    std::fill(out->pPixels, out->pPixels + pixelCount, background);
    // The opacity plane starts at 0 everywhere; only pixels inside glyph cells take the strip's
    // opacity.
    if (Mode == CVFONT_ALPHA) out->pAlpha = new uint8_t[pixelCount]();

    // Drawing pass.
    const CVBITMAP* strip = pSprite->pBase->pBmp;
    const int stride = pSprite->SizeX;
    // PhaseOffset selects the strip's current stripe. Rows are stepped by the sprite's width,
    // which Load sets to the bitmap width.
    const uint16_t* glyphs = strip->pPixels + pSprite->PhaseOffset;
    const int margin = outline ? 2 : 0;
    size_t line = 0;
    auto lineStart = [&](size_t n) {
        const int w = n < lay.lineWidth.size() ? lay.lineWidth[n] : 0;
        // Centring uses the whole content width: content 120 and a line of 80 start at 20, plus
        // the margin.
        return (align == 1 ? (contentWidth - w) / 2 : 0) + margin;
    };
    int x = lineStart(0);
    int y = margin;
    int remainder = 0;
    size_t nextForced = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        // Forced breaks were recorded by index in ascending order, so a single cursor matches them
        // as the pass reaches them.
        const bool forced = nextForced < lay.forcedBreaks.size() && lay.forcedBreaks[nextForced] == i;
        if (c == 10 || c == 13 || forced) {
            if (forced) ++nextForced;
            remainder = 0;
            y += lineHeight;
            ++line;
            x = lineStart(line);
            // A line feed or carriage return draws nothing; a forced-break character goes on to be
            // drawn at the start of the new line.
            if (!forced) continue;
        }
        const int glyph = static_cast<int>(c & 0xFF);
        if (c != 32) {
            const int first = static_cast<int>(Glyphs[glyph] >> 16);
            const int end = static_cast<int>(Glyphs[glyph] & 0xFFFF);
            for (int row = 0; row < glyphHeight; ++row) {
                const int ty = y + row;
                if (ty < 0 || ty >= bitmapHeight) continue;
                for (int k = first; k < end; ++k) {
                    const int tx = x + k - first;
                    if (tx < 0 || tx >= bitmapWidth) continue;
                    const size_t target = static_cast<size_t>(ty) * bitmapWidth + tx;
                    const uint16_t p = glyphs[static_cast<size_t>(row) * stride + k];
                    // Separator-coloured pixels inside a cell stay background. Colouring replaces
                    // the colour of every other pixel and keeps the shape.
                    if (p != SepColor) out->pPixels[target] = colouring ? textColour : p;
                    if (out->pAlpha) out->pAlpha[target] = strip->pAlpha[static_cast<size_t>(row) * stride + k];
                }
            }
        } else if (align == 2 && line < lay.lineChars.size() && lay.lineChars[line] > 0) {
            // Spreads the spare width over the blanks in hundredths. 30 spare pixels over 4 blanks
            // adds 750 each time, so the blanks widen by 7, 8, 7 and 8, which totals 30. The
            // remainder resets on each new line.
            remainder += (maxWidth - lay.lineWidth[line]) * 100 / lay.lineChars[line];
            if (remainder > 0) {
                x += remainder / 100;
                remainder %= 100;
            }
        }
        x += Advance(glyph);
    }

    if (outline >= 1 && outline <= 3) {
        const uint16_t colour = outline == 1 ? 0 : outline == 2 ? 0xFFFF : shade;
        out->Outline8(colour);
        out->Outline8(colour);
    }

    CVSPRITE* sprite = new CVSPRITE;
    sprite->InitFromBitmap(out);
    // The text sprite takes the glyph strip's flags, so it is drawn the way the strip would be.
    sprite->Flags = pSprite->Flags;
    return sprite;
}

CVSPRITE* CVFONT::CreateTextSpriteA(char* pText, int maxWidth, int doColor, uint32_t color, int outline, int align,
                                    int lineSpacing, int inPlace)
{
    // A null text ends the program with the same report name as the wide version.
    if (!pText) CV_FATAL(L"pTextIn", nullptr, nullptr);
    std::wstring wide = CvWiden(pText);
    CVSPRITE* sprite = CreateTextSprite(wide.data(), maxWidth, doColor, color, outline, align, lineSpacing, inPlace);
    if (inPlace)
        for (size_t i = 0; i <= wide.size(); ++i) pText[i] = static_cast<char>(wide.c_str()[i] & 0xFF);
    return sprite;
}

void CVFONT::MeasureText(const wchar_t* pText, int* width, int* height, int lineSpacing, int outline) const
{
    CV_ASSERT(pText && pSprite);
    int w = 2;
    // Every character adds its advance, line breaks included. CharDist is counted after the last
    // glyph too, unlike in the layout pass.
    for (const wchar_t* p = pText; *p; ++p) w += Advance(static_cast<int>(*p & 0xFF));
    int h = pSprite->SizeY + (lineSpacing == -1 ? 0 : lineSpacing);
    if (outline) {
        w += 2 + 4;
        h += 4;
    }
    if (width) *width = w;
    if (height) *height = h;
}

CVFONT* CVFONTCACHE::Get(const char* name, int* found, int doubleSize)
{
    CV_ASSERT(name);
    for (int i = 0; i < Names.Count(); ++i) {
        // Compares whole names without regard to ASCII case, so "Big" and "BIG" share one font.
        if (strcasecmp(Names[i], name) == 0) {
            if (found) *found = 1;
            return Fonts[i];
        }
    }
    if (found) *found = 0;
    // The name goes through a 64-character buffer.
    const std::string cut = std::string(name).substr(0, 63);
    CVFONT* font = new CVFONT;
    font->Load(CvWiden(cut.c_str()).c_str(), doubleSize);
    // A malloc'd copy of the full name, owned by Names from here on.
    char* copy = static_cast<char*>(std::malloc(std::strlen(name) + 1));
    std::strcpy(copy, name);
    Names.Add(copy);
    Fonts.Add(font);
    return font;
}

void CVFONTCACHE::Release(CVFONT* font)
{
    for (int i = 0; i < Fonts.Count(); ++i) {
        if (Fonts[i] == font) {
            // The font is found by pointer; Names and Fonts share indices, so both are deleted at
            // the same index.
            Fonts.Delete(i);
            Names.Delete(i);
            return;
        }
    }
}
