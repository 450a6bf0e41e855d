// A text item of the second game's menu pages that types itself out letter by
// letter: each tick shows one character more, after an optional wait.
#pragma once

#include <cstdint>
#include <string>

class CVFONT;
class CVLAYER_SPRITES;
class CVSPRITE;

namespace game2 {

class ZVTypewriterText {
public:
    // The most characters a text keeps; a longer one is cut.
    static constexpr size_t kMaxLength = 509;

    // Stores everything, widens the text (each byte to the character of the same
    // value), sets Shown and StartShown to start, renders the whole text into a
    // sprite that goes into the slot and into the layer at (x, y, z).
    void Init(int x, int y, int z, const char* text, int start, CVLAYER_SPRITES* layer, CVFONT* font,
              CVSPRITE** slot, int wrapWidth);
    // Shown rises by 1: below 1 the sprite shows " "; from the length + 1 on the
    // text is complete and nothing changes; otherwise the first Shown characters.
    // A tick that would render what is already shown keeps its sprite.
    void Tick();
    // A shown sprite is replaced by " "; Shown restarts from StartShown.
    void Reset();
    // Deletes the shown sprite from the layer and empties the slot.
    void Remove();
    // Further letters in another font; the next tick that adds a letter renders
    // the whole shown part again (the caller may have replaced the sprite).
    void SetFont(CVFONT* font)
    {
        pFont = font;
        Rendered = kNothing;
    }

    int32_t X = 0, Y = 0, Z = 0;
    std::wstring Text;
    CVLAYER_SPRITES* pTargetLayer = nullptr;
    CVFONT* pFont = nullptr;
    CVSPRITE** ppSprite = nullptr;  // the caller's slot of the current sprite
    int32_t WrapWidth = 1000;
    int32_t Shown = 0;       // characters shown; negative while waiting
    int32_t StartShown = 0;  // where Shown restarts

private:
    // What the current sprite shows: kBlank for " ", else a count of characters.
    static constexpr int kBlank = -1;
    static constexpr int kNothing = -2;
    void Show(int count);
    int Rendered = kNothing;
};

}  // namespace game2
