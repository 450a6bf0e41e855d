/*
 * Drives the menu frame's animations: the menu screen calls SetState to start a close or an open,
 * and Tick once per menu tick. A close slides both buttons out, lowers the bar, then raises
 * Counter to 32. An open lowers Counter, raises the bar once Counter is below 16, then slides the
 * buttons in. The idle effects run on every tick, and the fade layer's alpha follows Counter.
 */
#include "game2/zvmenuframe.h"

#include "base/libc/cvrandom.h"
#include "base/sprites/cvfont.h"
#include "base/sprites/cvsprite.h"
#include "game2/cvlayer_wipe.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"

#include <algorithm>

namespace game2 {

namespace {
constexpr int kScanStep = 2;      // pixels the scan line climbs per tick
constexpr int kScanTop = -100;    // at or above this the scan line starts again at the bottom
constexpr int kScanAlpha = 15;
constexpr int kFadeZ = 10;
constexpr int kButtonZ = 1;
constexpr int kLetterKinds = 10;  // line break, blank, 4 x capital, 4 x digit
// Counter moves by 2 per tick in both directions: a close climbs 0, 2, ..., 32 in 16 ticks.
constexpr int kCounterStep = 2;
constexpr int kCounterOpenWait = 16;  // opening: the bar waits while Counter is at or above this

// Moves a sprite only when it is elsewhere, so a standing sprite invalidates nothing.
void Place(CVSPRITE* sprite, int x, int y, int z)
{
    if (sprite->PosX != x || sprite->PosY != y || sprite->PosZ != z) sprite->SetPos(x, y, z);
}

CVSPRITE* Sprite(CVLAYER_SPRITES* layer, const wchar_t* name, int x, int y, int z, uint32_t flags = 0)
{
    return layer->NewSprite(name, x, y, z, 0, flags, 0);
}
}  // namespace

ZVMenuFrame::ZVMenuFrame(CVFONT* font, int width, int height, int /*areaSy*/, int buttonStep, int barStep,
                         int wipeShift, int bandHeight)
    : pFont(font), ButtonStep(std::max(buttonStep, 1)), BarStep(std::max(barStep, 1)), Width(width), Height(height)
{
    pBarLayer = new CVLAYER_SPRITES;
    pBar = Sprite(pBarLayer, L"ui\\menu_bottom.spr", 0, height, 0);
    pExitButton = Sprite(pBarLayer, L"ui\\exit_btn.spr", 0, 0, kButtonZ);
    // The button is created at (0, 0) first, because its own size is known only once it exists and
    // that size places it just off the left edge.
    pExitButton->SetPos(-pExitButton->SizeX, height - pExitButton->SizeY, kButtonZ);
    pNextButton = Sprite(pBarLayer, L"ui\\Next_btn.spr", 0, 0, kButtonZ);
    pNextButton->SetPos(width, height - pNextButton->SizeY, kButtonZ);

    pFadeLayer = new CVLAYER_SPRITES;
    Sprite(pFadeLayer, L"ui\\fade.spr", 0, 0, kFadeZ, ALPHA_LAYER | ALPHA_AUTO);
    pFadeLayer->SetLayerAlpha(0);

    pScanLayer = new CVLAYER_SPRITES;
    // Starts below the screen, a quarter of the height past the bottom.
    pScanLine = Sprite(pScanLayer, L"controls\\wipe.spr", 0, height * 5 / 4, kFadeZ, ALPHA_LAYER);
    pScanLine->SetAlpha(kScanAlpha);
    // The same description as the fade sprite: both show the one bitmap the wipe writes.
    pWipePicture = Sprite(pScanLayer, L"ui\\fade.spr", width, 0, kFadeZ);
    pWipe = new CVLAYER_WIPE(pWipePicture, width, height, wipeShift, bandHeight);

    pTextLayer = new CVLAYER_SPRITES;
}

ZVMenuFrame::~ZVMenuFrame()
{
    delete pScanLayer;
    delete pWipe;
    delete pBarLayer;
    delete pFadeLayer;
    delete pTextLayer;
}

// A close asks the wipe for a capture only when the frame is open, so closing a closed frame
// captures nothing.
void ZVMenuFrame::SetState(int state, int exitPhase, int nextPhase)
{
    ExitPhase = exitPhase;
    NextPhase = nextPhase;
    State = state;
    if (state == kIdle) {
        Counter = 0;
    } else if (state == kClosing) {
        Counter = 0;
        if (Open) pWipe->Capture = 2;
    } else if (state == kOpening) {
        Counter = kCounterFull;
    }
}

void ZVMenuFrame::Tick()
{
    // Effects run before the state step and the fade comes last, so the alpha shows this tick's
    // Counter.
    TickEffects();
    if (State == kClosing)
        TickClosing();
    else if (State == kOpening)
        TickOpening();
    ApplyFade();
}

void ZVMenuFrame::TickEffects()
{
    int scanY = pScanLine->PosY - kScanStep;
    // Climbs 2 pixels a tick; once at -100 or higher it restarts at Height, not at height * 5 / 4.
    if (scanY <= kScanTop) scanY = Height;
    pScanLine->SetPos(0, scanY, 0);
    pWipe->Tick();
    TickRandomLetters();
    // While the wipe runs, the picture covers the screen at (0, 0) and the scan line is put back
    // below the screen right after being moved up, so it stays parked until the wipe ends.
    if (pWipe->Active) {
        Place(pWipePicture, 0, 0, 0);
        Place(pScanLine, 0, Height * 5 / 4, 0);
    } else {
        Place(pWipePicture, Width, 0, 0);
    }
}

void ZVMenuFrame::TickRandomLetters()
{
    if (pTextSprite) {
        pTextLayer->DeleteSprite(pTextSprite);
        pTextSprite = nullptr;
    }
    // Checked before appending: the text reaches 151 characters, then on the next tick starts over
    // with one.
    if (EffectText.size() > kEffectMax) EffectText.clear();
    // Of ten outcomes: 0 gives a line break, 1 a blank, 2 to 5 a capital, 6 to 9 a digit.
    const int r = CvRand() % kLetterKinds;
    wchar_t c;
    if (r == 0)
        c = L'\n';
    else if (r == 1)
        c = L' ';
    else if (r <= 5)
        c = static_cast<wchar_t>(L'A' + CvRand() % 26);
    else
        c = static_cast<wchar_t>(L'0' + CvRand() % 10);
    EffectText += c;
    // Without a font the text still grows, but no sprite is made.
    if (!pFont) return;
    std::wstring text = EffectText;
    pTextSprite = pFont->CreateTextSprite(text.data(), static_cast<int>(pTextLayer->SizeX), 0, 0, 0, 0, -1, 0);
    pTextLayer->AddSprite(pTextSprite, 0, 0, 0, 0, 0, 0);
}

void ZVMenuFrame::ApplyPendingPhases()
{
    // -1 means no pending phase; both are cleared afterwards, so each phase is applied once.
    if (ExitPhase != -1) pExitButton->SetPhase(ExitPhase);
    if (NextPhase != -1) pNextButton->SetPhase(NextPhase);
    ExitPhase = -1;
    NextPhase = -1;
}

void ZVMenuFrame::TickClosing()
{
    const int exitOut = -pExitButton->SizeX;
    if (pExitButton->PosX > exitOut)
        pExitButton->SetPos(std::max(pExitButton->PosX - ButtonStep, exitOut), pExitButton->PosY, kButtonZ);
    if (pNextButton->PosX < Width) {
        pNextButton->SetPos(std::min(pNextButton->PosX + ButtonStep, Width), pNextButton->PosY, kButtonZ);
    } else if (pBar->PosY < Height) {
        pBar->SetPos(pBar->PosX, std::min(pBar->PosY + BarStep, Height), 0);
    } else {
        ApplyPendingPhases();
        // Example: Counter runs 0, 2, ..., 30, then 32, which is at least 31 and ends the close.
        if (Counter < kCounterFull - 1) Counter += kCounterStep;
        if (Counter >= kCounterFull - 1) {
            State = kIdle;
            Open = 0;
            pWipe->Active = 0;
        }
    }
}

void ZVMenuFrame::TickOpening()
{
    ApplyPendingPhases();
    if (Counter > 0) Counter = std::max(Counter - kCounterStep, 0);
    // Example: from 32 the bar waits while Counter runs 30 down to 16, and it starts moving on the
    // ninth tick, at 14.
    if (Counter >= kCounterOpenWait) return;
    const int barTop = Height - pBar->SizeY;
    if (pBar->PosY > barTop) {
        pBar->SetPos(pBar->PosX, std::max(pBar->PosY - BarStep, barTop), 0);
        return;
    }
    const int nextIn = Width - pNextButton->SizeX;
    if (pExitButton->PosX < 0)
        pExitButton->SetPos(std::min(pExitButton->PosX + ButtonStep, 0), pExitButton->PosY, kButtonZ);
    if (pNextButton->PosX > nextIn)
        pNextButton->SetPos(std::max(pNextButton->PosX - ButtonStep, nextIn), pNextButton->PosY, kButtonZ);
    // The open is done when both buttons are in; the wipe's Step restarts at 0.
    if (pExitButton->PosX >= 0 && pNextButton->PosX <= nextIn) {
        State = kIdle;
        Open = 1;
        pWipe->Step = 0;
        pWipe->Active = 0;
    }
}

void ZVMenuFrame::ApplyFade()
{
    const int alpha = std::clamp(Counter, 0, kCounterFull);
    if (alpha != pFadeLayer->LayerAlpha) pFadeLayer->SetLayerAlpha(alpha);
}

int ZVMenuFrame::HitExit(int x, int y) const
{
    // Half-open rectangle: a button at x 200 with width 40 answers for x 200 to 239.
    return (x >= pExitButton->PosX && x < pExitButton->PosX + pExitButton->SizeX && y >= pExitButton->PosY &&
            y < pExitButton->PosY + pExitButton->SizeY)
               ? 1
               : 0;
}

int ZVMenuFrame::HitNext(int x, int y) const
{
    return (x >= pNextButton->PosX && x < pNextButton->PosX + pNextButton->SizeX && y >= pNextButton->PosY &&
            y < pNextButton->PosY + pNextButton->SizeY)
               ? 1
               : 0;
}

}  // namespace game2
