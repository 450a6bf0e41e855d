// Arbitrary bytes as a font: the first byte chooses whether the rest is the font
// file ("fonts/f.fnt") or its glyph-order file; the other parts are a sound font.
// A font that loads renders a few texts.
#include "base/libc/cverror.h"
#include "base/sprites/cvfont.h"
#include "base/sprites/cvsprite.h"
#include "fuzz/fuzzstocks.h"
#include "fuzz/fuzzsupport.h"
#include "modules/rle/rle.h"
#include "tests/support/testsupport.h"
#include "tools/bmpwriter.h"
#include "tools/fntwriter.h"
#include "tools/sprwriter.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// This is the font description used when the first input byte is even. It names fonts/f.txt for
// the glyph order and fonts/f.spr for the glyphs, in MAGENTA mode with a character distance of 1.
std::string FontFile()
{
    return dmtools::WriteFnt({.chars = "fonts/f.txt", .sprite = "fonts/f.spr", .mode = "MAGENTA", .charDist = 1});
}

// Works in a folder of its own holding a glyph strip; the folder goes at exit.
void EnterScratchFolder()
{
    // The glyph strip and its sprite are written only on the first call and are then shared by
    // every input.
    if (!dmfuzz::EnterScratchFolder("font")) return;
    dmtools::BmpImage strip;
    strip.width = 12;
    strip.height = 4;
    // Every row repeats the same twelve column colours, so the strip is four rows of vertical
    // colour bands.
    const uint32_t columns[12] = {0xFF00FF, 0xFF00FF, 0xFF0000, 0xFF0000, 0xFF00FF, 0x00FF00, 0xFF00FF,
                                  0x0000FF, 0x0000FF, 0x0000FF, 0xFF00FF, 0xFF00FF};
    for (int y = 0; y < strip.height; ++y)
        for (uint32_t c : columns) strip.pixels.push_back(c);
    dmtest::WriteFile("fonts/f.bmp", dmtools::WriteBmp(strip));
    dmtest::WriteFile("fonts/f.spr", dmtools::WriteSpr({.bmp = "fonts/f.bmp", .defFlags = "TRANS_COLOR"}));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dmfuzz::QuietReports();
    EnterScratchFolder();
    // An empty input stops before any file is written, because data[0] is read below.
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    // With an odd first byte, the rest of the input becomes the font file and the glyph order is
    // "AB ". With an even first byte, the generated font file is used and the rest becomes the
    // glyph order.
    const bool fontFile = data[0] & 1;
    dmtest::WriteFile("fonts/f.fnt", fontFile ? rest : FontFile());
    dmtest::WriteFile("fonts/f.txt", fontFile ? std::string("AB ") : rest);

    dmfuzz::EngineStocks stocks;
    CvRleRegister();
    try {
        CVFONT font;
        font.Load(L"f", 0);
        const wchar_t* texts[] = {L"AB AB AB BA", L"", L"A\r\nB\n\n A  B ", L"\x141\x242 ABBA"};
        for (const wchar_t* t : texts) {
            for (int align = 0; align < 3; ++align) {
                // CreateTextSprite takes a writable pointer. A fresh copy for each call makes
                // every call start from the original text.
                std::wstring work = t;
                // The alignment also drives the later arguments: align 0 passes 1, 0, -1, and
                // align 2 passes 3, 2, 1. Each sprite is deleted as soon as it is made.
                delete font.CreateTextSprite(work.data(), 7, align, 0x123456, align + 1, align, align - 1, 1);
            }
        }
    } catch (const dmfuzz::Exit&) {
    }
    return 0;
}

std::vector<std::string> DmFuzzSeeds()
{
    return {
        "",
        std::string("\x01") + FontFile(),
        std::string("\x01") + dmtools::WriteFnt({.chars = "fonts/f.txt", .sprite = "fonts/none.spr"}),
        std::string("\x01") + "Chars = \"\"\n",
        std::string("\x01") +
            dmtools::WriteFnt({.chars = "../../etc/passwd", .sprite = "fonts/f.spr", .mode = "ALPHA"}),
        std::string("\x00", 1) + "AB ",
        std::string("\x00", 1) + "e1AB" + std::string(300, 'x'),
        std::string("\x00", 1) + std::string("\0\0A", 3),
    };
}
