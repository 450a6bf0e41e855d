// The version text of the second game's pages: "Version: 1.0" in a font, at the
// top right corner of the display.
#pragma once

class CVLAYER_SPRITES;

namespace game2 {

// Loads the font ("fonts/<name>.fnt"; a missing one is fatal), renders the text
// (wrapped at 1000) and adds it to the layer at x = display width - text width - 5,
// y = 5, z 100; the font is freed again.
void AddVersionText(CVLAYER_SPRITES* layer, const wchar_t* fontName);

}  // namespace game2
