#include "tools/sampledata/menuframe2.h"

#include "tools/bmpwriter.h"
#include "tools/fntwriter.h"
#include "tools/sampledata/ui.h"
#include "tools/sprwriter.h"

#include <stdexcept>
#include <string>

namespace dmtools {

namespace {

constexpr uint32_t kKey = 0xFF00FF;  // magenta, the colour key
constexpr int kGlyphHeight = 10;     // 5 pattern rows drawn twice as large
// One colour per button phase (exit: quit, back, exit; next: the pages' actions).
constexpr uint32_t kExitColours[kFrameExitPhases] = {0xB02020, 0x2060B0, 0x806020};
constexpr uint32_t kNextColours[kFrameNextPhases] = {0x20A040, 0x2080C0, 0xC0A020, 0xA040C0,
                                                     0x40C0C0, 0xC06020, 0x6080F8, 0x808080};

std::string Sprite(const std::string& bmp, const std::string& defFlags, int stripes = 0)
{
    SpriteDescription sprite;
    sprite.bmp = bmp;
    sprite.defFlags = defFlags;
    if (stripes > 0) sprite.stripes = stripes;
    return WriteSpr(sprite);
}

// The bar: a dark blue strip with a light top edge and a groove along its middle.
std::string Bar(int width)
{
    BmpImage image = UiImage(width, kFrameBarHeight, kFrameBar);
    UiFill(image, 0, 0, width, 2, 0x80B0E0);
    UiFill(image, 0, kFrameBarHeight / 2, width, 1, 0x081830);
    return WriteBmp(image);
}

// Buttons: per phase a rounded block in the phase's colour with a frame, and a mark
// that tells the phases apart (an arrow to the left for exit, to the right for next,
// with as many bars as the phase number + 1).
std::string Buttons(const uint32_t* colours, int phases, bool pointsRight)
{
    BmpImage image = UiImage(kFrameButtonWidth, kFrameButtonHeight * phases, kKey);
    for (int p = 0; p < phases; ++p) {
        const int top = p * kFrameButtonHeight;
        UiFill(image, 1, top + 1, kFrameButtonWidth - 2, kFrameButtonHeight - 2, 0xE0E0E0);
        UiFill(image, 3, top + 3, kFrameButtonWidth - 6, kFrameButtonHeight - 6, colours[p]);
        const int mid = top + kFrameButtonHeight / 2;
        for (int i = 0; i < 10; ++i) {
            const int x = pointsRight ? kFrameButtonWidth - 20 + i : 20 - i;
            UiFill(image, x, mid - (10 - i), 1, 2 * (10 - i), 0xF8F8F8);
        }
        for (int b = 0; b <= p; ++b) {
            const int x = pointsRight ? 12 + b * 6 : kFrameButtonWidth - 16 - b * 6;
            UiFill(image, x, mid - 6, 3, 12, 0xF8F8F8);
        }
    }
    return WriteBmp(image);
}

// The fade picture: dark blue towards the bottom with a faint grid, what the page
// fades to before the wipe has captured one.
std::string Fade(int width, int height)
{
    BmpImage image = UiImage(width, height, kFrameFadeTop);
    for (int y = 0; y < height; ++y) UiFill(image, 0, y, width, 1, static_cast<uint32_t>((y * 48 / height) << 2));
    for (int x = 0; x < width; x += 40) UiFill(image, x, 0, 1, height, 0x102040);
    for (int y = 0; y < height; y += 40) UiFill(image, 0, y, width, 1, 0x102040);
    return WriteBmp(image);
}

// The scan line: a bright line with dimmer rows around it.
std::string ScanLine(int width)
{
    BmpImage image = UiImage(width, kFrameScanHeight, 0x104040);
    UiFill(image, 0, 2, width, 2, kFrameScan);
    return WriteBmp(image);
}

}  // namespace

DataSet MenuFrameData(int width, int height)
{
    if (width != 480 || height != 640)
        throw std::invalid_argument("ui/fade.spr: the wipe captures the whole display into it, so it must be "
                                    "480 x 640, not " +
                                    std::to_string(width) + " x " + std::to_string(height));
    return {
        {"ui/menu_bottom.bmp", Bar(width)},
        {"ui/menu_bottom.spr", Sprite("ui/menu_bottom.bmp", "")},
        {"ui/exit_btn.bmp", Buttons(kExitColours, kFrameExitPhases, false)},
        {"ui/exit_btn.spr", Sprite("ui/exit_btn.bmp", "TRANS_COLOR", kFrameButtonHeight)},
        {"ui/Next_btn.bmp", Buttons(kNextColours, kFrameNextPhases, true)},
        {"ui/Next_btn.spr", Sprite("ui/Next_btn.bmp", "TRANS_COLOR", kFrameButtonHeight)},
        {"ui/fade.bmp", Fade(width, height)},
        {"ui/fade.spr", Sprite("ui/fade.bmp", "")},
        {"controls/wipe.bmp", ScanLine(width)},
        {"controls/wipe.spr", Sprite("controls/wipe.bmp", "")},
        {"fonts/sp_age_mini.fnt",
         WriteFnt({.chars = "fonts/sp_age_mini.txt", .sprite = "fonts/sp_age_mini.spr", .mode = "MAGENTA",
                   .charDist = 2})},
        {"fonts/sp_age_mini.txt", kUiFontChars},
        {"fonts/sp_age_mini.bmp", UiGlyphStripFor(kUiFontChars, kFrameFont, kFrameFont)},
        {"fonts/sp_age_mini.spr", Sprite("fonts/sp_age_mini.bmp", "TRANS_COLOR", kGlyphHeight)},
    };
}

}  // namespace dmtools
