// The frame of the second game's menu: a bottom bar with an exit button on the
// left and a next button on the right that slide away and come back on a page
// change, the page wipe that tears the old page apart, the fade over it, and two
// idle effects (a scan line crawling up the screen, a block of random letters).
#pragma once

#include <cstdint>
#include <string>

class CVFONT;
class CVLAYER_SPRITES;
class CVSPRITE;

namespace game2 {

class CVLAYER_WIPE;

class ZVMenuFrame {
public:
    // Frame states.
    static constexpr int kIdle = 0, kClosing = 1, kOpening = 2;
    // The fade counter's full value: the fade picture covers the page.
    static constexpr int kCounterFull = 32;
    // The random letters start again from empty past this many characters.
    static constexpr size_t kEffectMax = 150;

    // Builds the layers and sprites: the bar at (0, height), the exit button just
    // off the left edge and the next button just off the right edge above the
    // bottom, the scan line at (0, height * 5 / 4), the wipe picture at (width, 0).
    // Idle and closed, no phase pending, Counter 32, fade layer alpha 0. A button
    // or bar step below 1 counts as 1. areaSy is accepted and not used.
    ZVMenuFrame(CVFONT* font, int width, int height, int areaSy, int buttonStep, int barStep, int wipeShift,
                int bandHeight);
    // Deletes the frame's layers with their sprites.
    ~ZVMenuFrame();
    ZVMenuFrame(const ZVMenuFrame&) = delete;
    ZVMenuFrame& operator=(const ZVMenuFrame&) = delete;

    // Stores the phases as pending and the state: 0 Counter 0; 1 Counter 0 and,
    // when open, a capture for the wipe; 2 Counter 32.
    void SetState(int state, int exitPhase, int nextPhase);
    // One menu tick: the effects, then the closing or opening step.
    void Tick();
    // 1 when the point lies in the button's rectangle.
    int HitExit(int x, int y) const;
    int HitNext(int x, int y) const;

    CVLAYER_SPRITES* pBarLayer = nullptr;
    CVLAYER_SPRITES* pFadeLayer = nullptr;
    CVSPRITE* pBar = nullptr;
    CVSPRITE* pExitButton = nullptr;
    CVSPRITE* pNextButton = nullptr;
    int32_t ExitPhase = -1;
    int32_t NextPhase = -1;
    uint32_t Open = 0;
    int32_t State = kIdle;
    CVLAYER_SPRITES* pScanLayer = nullptr;
    CVSPRITE* pScanLine = nullptr;
    CVLAYER_WIPE* pWipe = nullptr;
    CVSPRITE* pWipePicture = nullptr;
    CVLAYER_SPRITES* pTextLayer = nullptr;
    CVSPRITE* pTextSprite = nullptr;
    std::wstring EffectText;
    CVFONT* pFont;
    int32_t Counter = kCounterFull;
    int32_t ButtonStep;
    int32_t BarStep;
    int32_t Width;
    int32_t Height;

private:
    void TickEffects();
    void TickRandomLetters();
    void TickClosing();
    void TickOpening();
    void ApplyPendingPhases();
    // The fade layer's alpha follows Counter (at most 32), set only when it changes.
    void ApplyFade();
};

}  // namespace game2
