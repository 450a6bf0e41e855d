/*
 * Keeps a widened copy of a label and renders a growing prefix of it into one sprite, which sits
 * in a slot the caller owns and in a target layer. Show creates each new sprite, deletes the
 * previous one and records in Rendered what is shown, so repeating the same count renders nothing.
 * Tick advances Shown; Reset and Remove restart or clear it.
 */
#include "game2/zvtypewritertext.h"

#include "base/sprites/cvfont.h"
#include "base/sprites/cvsprite.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"

namespace game2 {

void ZVTypewriterText::Init(int x, int y, int z, const char* text, int start, CVLAYER_SPRITES* layer,
                            CVFONT* font, CVSPRITE** slot, int wrapWidth)
{
    X = x;
    Y = y;
    Z = z;
    Text.clear();
    for (const char* c = text ? text : ""; *c && Text.size() < kMaxLength; ++c)
        Text += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    pTargetLayer = layer;
    pFont = font;
    ppSprite = slot;
    WrapWidth = wrapWidth;
    StartShown = start;
    Shown = start;
    Rendered = kNothing;
    Show(static_cast<int>(Text.size()));
}

void ZVTypewriterText::Show(int count)
{
    if (!pTargetLayer || !pFont || !ppSprite) return;
    if (count == Rendered && *ppSprite) return;
    std::wstring shown = count == kBlank ? std::wstring(L" ") : Text.substr(0, static_cast<size_t>(count));
    CVSPRITE* sprite = pFont->CreateTextSprite(shown.data(), WrapWidth, 0, 0, 0, 0, -1, 0);
    if (*ppSprite) pTargetLayer->DeleteSprite(*ppSprite);
    *ppSprite = sprite;
    pTargetLayer->AddSprite(sprite, X, Y, Z, 0, 0, 0);
    Rendered = count;
}

void ZVTypewriterText::Tick()
{
    ++Shown;
    const int length = static_cast<int>(Text.size());
    // Example: with StartShown -5 and a 12-character text, the first five ticks show " ", ticks 6
    // to 17 show 1 to 12 characters, and from tick 18 on Tick returns early.
    if (Shown < 1)
        Show(kBlank);
    else if (Shown >= length + 1)
        return;
    else
        Show(Shown);
}

void ZVTypewriterText::Reset()
{
    if (ppSprite && *ppSprite) Show(kBlank);
    Shown = StartShown;
}

void ZVTypewriterText::Remove()
{
    if (!ppSprite || !*ppSprite) return;
    if (pTargetLayer) pTargetLayer->DeleteSprite(*ppSprite);
    *ppSprite = nullptr;
    // Rendered is cleared so that a later Show renders even a count it showed before.
    Rendered = kNothing;
}

}  // namespace game2
