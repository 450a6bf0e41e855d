/*
 * Adds a "Version: 1.0" text sprite to a layer near the top right corner. The font is loaded for
 * this call only and is freed by its unique_ptr when the function returns.
 */
#include "game2/zvversiontext.h"

#include "base/libc/cvvariant.h"
#include "base/sprites/cvfont.h"
#include "base/sprites/cvsprite.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"

#include <memory>
#include <string>

namespace game2 {

namespace {
constexpr const char* kVersion = "1.0";
constexpr int kWrapWidth = 1000;
constexpr int kMargin = 5;
constexpr int kVersionZ = 100;
}  // namespace

void AddVersionText(CVLAYER_SPRITES* layer, const wchar_t* fontName)
{
    auto font = std::make_unique<CVFONT>();
    font->Load(fontName, 0);
    std::wstring text = L"Version: ";
    // The text is widened one character at a time, each char becoming one wchar_t.
    for (const char* c = kVersion; *c; ++c) text += static_cast<wchar_t>(*c);
    CVSPRITE* sprite = font->CreateTextSprite(text.data(), kWrapWidth, 0, 0, 0, 0, -1, 0);
    // The text is right-aligned against the frame width: a width of 800 and text 60 wide give x =
    // 800 - 60 - 5 = 735.
    const int x = CvGetVariantTable().frameWidth - sprite->SizeX - kMargin;
    layer->AddSprite(sprite, x, kMargin, kVersionZ, 0, 0, 0);
}

}  // namespace game2
