// Writes the small data set that the game frame plays: the three pictures of the
// first game's sequences (title/loading1.spr, splashscreen/splashscreen.spr,
// title/exit.spr, each a full-frame bitmap of one colour), the version font
// (fonts/version.fnt with its glyph order and a strip of block glyphs) and a
// looping title song (music/title.xm).
#pragma once

#include "tools/sampledata/sampledata.h"

#include <cstdint>
#include <string>

namespace dmtools {

// The pictures' colours as 0xRRGGBB, exactly representable in RGB565.
constexpr uint32_t kLoadingColour = 0x2040C0;
constexpr uint32_t kSplashColour = 0xC06020;
constexpr uint32_t kExitColour = 0x20A040;
// The glyphs of the version font: a white block per character, 3 x 8 pixels.
constexpr uint32_t kGlyphColour = 0xFFFFFF;
constexpr int kGlyphHeight = 8;

// 0xRRGGBB reduced to an RGB565 pixel by truncation.
constexpr uint16_t Rgb565(uint32_t rgb)
{
    return static_cast<uint16_t>(((rgb >> 19) & 0x1F) << 11 | ((rgb >> 10) & 0x3F) << 5 | ((rgb >> 3) & 0x1F));
}

// File name (relative, '/' separated) -> bytes, for a frame of width x height.
DataSet GameFrameData(int width, int height);

// Writes the set under folder (created as needed). Answers false on a write error.
bool WriteGameFrameData(const std::string& folder, int width, int height);

}  // namespace dmtools
