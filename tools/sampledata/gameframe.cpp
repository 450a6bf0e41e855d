/*
 * Builds the game frame's sample data in memory as a map from relative file name to file bytes,
 * and can write it to a folder. There are three full-frame pictures of one colour, each with a
 * sprite that points at its bitmap. There is a version font whose .fnt names a character list and
 * a sprite over a strip of block glyphs. There is also a two-channel title song.
 * WriteGameFrameData only passes the GameFrameData set to WriteDataSet.
 */
#include "tools/sampledata/gameframe.h"

#include "tools/sampledata/sampledata.h"

#include "tools/bmpwriter.h"
#include "tools/fntwriter.h"
#include "tools/sprwriter.h"
#include "tools/xmwriter.h"

namespace dmtools {

namespace {

// The characters of the version and loading texts, in strip order.
constexpr const char* kGlyphOrder = "V1.0Loading";
// Also the strip's background: every column outside a glyph keeps it, and the strip's sprite is
// flagged TRANS_COLOR.
constexpr uint32_t kSeparator = 0xFF00FF;  // magenta, the colour key

std::string Picture(int width, int height, uint32_t colour)
{
    BmpImage image;
    image.width = width;
    image.height = height;
    image.bits = 24;
    // The pixel count is multiplied in size_t, so a large frame does not overflow int.
    image.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), colour);
    return WriteBmp(image);
}

std::string SpriteFile(const std::string& bitmap, const std::string& defFlags = "")
{
    SpriteDescription sprite;
    sprite.bmp = bitmap;
    sprite.defFlags = defFlags;
    return WriteSpr(sprite);
}

std::string FontFile(const std::string& chars, const std::string& sprite)
{
    FontDescription font;
    font.chars = chars;
    font.mode = "NORMAL";
    font.sprite = sprite;
    return WriteFnt(font);
}

// Two separator columns, then per glyph three glyph columns and one separator.
std::string GlyphStrip(int glyphs)
{
    BmpImage image;
    // For the 11 characters of kGlyphOrder this gives 2 + 11 * 4 = 46 columns.
    image.width = 2 + glyphs * 4;
    image.height = kGlyphHeight;
    image.bits = 24;
    image.pixels.assign(static_cast<size_t>(image.width) * kGlyphHeight, kSeparator);
    for (int y = 0; y < kGlyphHeight; ++y) {
        for (int g = 0; g < glyphs; ++g) {
            for (int c = 0; c < 3; ++c) {
                // Glyph g covers columns 2 + 4g to 4 + 4g, and column 5 + 4g stays separator;
                // glyph 0 uses columns 2 to 4 and leaves column 5 as separator.
                image.pixels[static_cast<size_t>(y * image.width + 2 + g * 4 + c)] = kGlyphColour;
            }
        }
    }
    return WriteBmp(image);
}

// Two channels, a looping square wave held on channel 1 for two orders.
std::string TitleSong()
{
    XmSong song;
    song.speed = 6;
    song.orders = {0, 0};
    XmPattern pattern;
    pattern.rows = 16;
    // 16 rows times 2 channels; cell 0 is row 0 of the first channel, and it is the only cell
    // given a note.
    pattern.cells.resize(32);
    pattern.cells[0].note = 49;
    pattern.cells[0].instrument = 1;
    song.patterns.push_back(pattern);
    XmInstrument square;
    // One period of 32 samples: 16 at +60, then 16 at -60.
    for (int i = 0; i < 32; ++i) square.sample.push_back(i < 16 ? 60 : -60);
    square.loop = true;
    song.instruments.push_back(square);
    return WriteXm(song);
}

}  // namespace

DataSet GameFrameData(int width, int height)
{
    // The same string fills fonts/version.txt and sets the strip's glyph count, so the font's
    // characters and its glyphs stay equal in number.
    std::string order = kGlyphOrder;
    return {
        {"title/loading1.bmp", Picture(width, height, kLoadingColour)},
        {"title/loading1.spr", SpriteFile("title/loading1.bmp")},
        {"splashscreen/splashscreen.bmp", Picture(width, height, kSplashColour)},
        {"splashscreen/splashscreen.spr", SpriteFile("splashscreen/splashscreen.bmp")},
        {"title/exit.bmp", Picture(width, height, kExitColour)},
        {"title/exit.spr", SpriteFile("title/exit.bmp")},
        {"fonts/version.fnt", FontFile("fonts/version.txt", "fonts/version.spr")},
        {"fonts/version.txt", order},
        {"fonts/version.bmp", GlyphStrip(static_cast<int>(order.size()))},
        {"fonts/version.spr", SpriteFile("fonts/version.bmp", "TRANS_COLOR")},
        {"music/title.xm", TitleSong()},
    };
}

bool WriteGameFrameData(const std::string& folder, int width, int height)
{
    return WriteDataSet(folder, GameFrameData(width, height));
}

}  // namespace dmtools
