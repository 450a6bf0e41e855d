// Bitmap fonts: a glyph strip (a sprite description whose bitmap holds the
// glyphs side by side, separated by columns of one separator colour) and a font
// file ("fonts/<name>.fnt") that names the glyph order and how text is coloured.
// A font renders a whole text, wrapped, aligned, coloured and optionally
// outlined, into a new bitmap wrapped in a new sprite owned by the caller.
#pragma once

#include "base/libc/listof.h"

#include <cstdint>

class CVSPRITE;

// Font modes ("Mode" of the font file): the background of a text bitmap and
// whether it has an opacity plane.
constexpr int CVFONT_NORMAL = 1;   // separator colour
constexpr int CVFONT_LIGHTS = 2;   // black
constexpr int CVFONT_MAGENTA = 3;  // the colour key
constexpr int CVFONT_ALPHA = 4;    // separator colour, with the glyphs' opacity

class CVFONT {
public:
    CVFONT();
    ~CVFONT();
    CVFONT(const CVFONT&) = delete;
    CVFONT& operator=(const CVFONT&) = delete;

    // Reads "fonts/<name>.fnt", its glyph-order file and its glyph strip. A file
    // that is missing (or an empty "Chars") ends the program with the file report;
    // so does a glyph strip that is run-length encoded or that lacks the opacity
    // plane its "ALPHA" mode needs. Answers 1 when every listed character got a
    // glyph, else 0 (the font works with the glyphs it has).
    int Load(const wchar_t* pFontName, int doubleSize);
    // Loads the glyph sprite and cuts the glyphs in the order of pChars (bytes,
    // ended by a zero byte).
    int LoadGlyphs(const wchar_t* pSpriteName, const uint8_t* pChars, int doubleSize);
    void Unload();

    // Renders a text into a new sprite: wrapped at maxWidth (the last blank
    // before the width becomes a line break, a word too long is broken), doColor
    // with color (0x00BBGGRR), outline 0 none, 1 black, 2 white, 3 a contrasting
    // shade (other values only the margins), align 0 left, 1 centred, 2 justified,
    // lineSpacing added to the glyph height (-1 none); with inPlace the line
    // breaks that wrapping inserts stay in the caller's text.
    CVSPRITE* CreateTextSprite(wchar_t* pTextIn, int maxWidth, int doColor, uint32_t color, int outline, int align,
                               int lineSpacing, int inPlace);
    CVSPRITE* CreateTextSpriteA(char* pText, int maxWidth, int doColor, uint32_t color, int outline, int align,
                                int lineSpacing, int inPlace);
    // One line's size without breaks: the advances + 2 (+ 6 with an outline) by
    // the glyph height + lineSpacing (+ 4 with an outline).
    void MeasureText(const wchar_t* pText, int* width, int* height, int lineSpacing, int outline) const;

    // Width of the glyph of character c and how far the pen moves after it.
    int GlyphWidth(int c) const;
    int Advance(int c) const;

    uint32_t Glyphs[256];      // first column << 16 | end column; 0 none
    int32_t Mode = 0;
    int32_t Color = 0;         // RGB565 in the low 16 bits
    uint16_t SepColor = 0;     // the strip's pixel (0, 0)
    int32_t DoColor = 0;       // non-zero: every text in Color
    CVSPRITE* pSprite = nullptr;  // the glyph strip, owned
    int32_t CharDist = 0;      // pixels after every glyph
};

// The engine's font cache: fonts by name, without regard to case.
class CVFONTCACHE {
public:
    CVFONTCACHE() = default;
    ~CVFONTCACHE() = default;
    CVFONTCACHE(const CVFONTCACHE&) = delete;
    CVFONTCACHE& operator=(const CVFONTCACHE&) = delete;

    // The cached font (found = 1) or a new one loaded under the name, which is
    // cut to 63 characters (found = 0).
    CVFONT* Get(const char* name, int* found, int doubleSize);
    // Deletes a cached font and its name; a font not in the cache is left alone.
    void Release(CVFONT* font);

    LISTOF<char*> Names;   // owning, parallel to Fonts
    LISTOF<CVFONT*> Fonts;  // owning
};

extern CVFONTCACHE CvFontCache;
