// Font files made by the tests: a glyph strip (a BMP of glyph blocks between
// separator columns), its .spr description, a glyph-order file and the font file.
#pragma once

#include "tests/support/testsupport.h"
#include "tools/bmpwriter.h"
#include "tools/fntwriter.h"
#include "tools/sprwriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dmtest {

// The separator colour of the strips (magenta, the colour key in RGB565).
constexpr uint32_t kStripSeparator = 0xFF00FF;

// Separator columns around glyph blocks of the given widths and 0xRRGGBB
// colours, `height` rows high, after 1 or 2 leading separator columns. With
// alpha the strip is 32-bit and every glyph pixel has opacity 16.
inline dmtools::BmpImage GlyphStrip(const std::vector<int>& widths, const std::vector<uint32_t>& colours, int height,
                                    int leadingSeparators = 2, bool alpha = false)
{
    std::vector<uint32_t> columns(static_cast<size_t>(leadingSeparators), kStripSeparator);
    for (size_t i = 0; i < widths.size(); ++i) {
        for (int k = 0; k < widths[i]; ++k) columns.push_back(colours[i]);
        columns.push_back(kStripSeparator);
    }
    dmtools::BmpImage img;
    img.width = static_cast<int>(columns.size());
    img.height = height;
    img.bits = alpha ? 32 : 24;
    for (int y = 0; y < height; ++y)
        for (uint32_t c : columns) img.pixels.push_back(alpha && c != kStripSeparator ? (0x80000000u | c) : c);
    return img;
}

// Writes "fonts/<name>.fnt" with its strip "fonts/<name>.bmp" (described by
// "fonts/<name>.spr" with the given DefFlags) and glyph order "fonts/<name>.txt".
// The font's settings come from `font` (its file names are filled in here).
inline void WriteFontFiles(const std::string& name, const dmtools::BmpImage& strip, const std::string& chars,
                           dmtools::FontDescription font = {.mode = "MAGENTA", .charDist = 1},
                           const std::string& defFlags = "TRANS_COLOR")
{
    const std::string base = "fonts/" + name;
    WriteFile(base + ".bmp", dmtools::WriteBmp(strip));
    WriteFile(base + ".spr", dmtools::WriteSpr({.bmp = base + ".bmp", .defFlags = defFlags}));
    WriteFile(base + ".txt", chars);
    font.chars = base + ".txt";
    font.sprite = base + ".spr";
    WriteFile(base + ".fnt", dmtools::WriteFnt(font));
}

}  // namespace dmtest
