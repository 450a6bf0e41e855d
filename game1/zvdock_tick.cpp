// The dock's tick (intro, carousel, screen flicker, the weapon panel's slides),
// its pointer and keys, and the launch.
#include "base/core/cvlayer_window.h"
#include "base/libc/cvrandom.h"
#include "base/sprites/cvsprite.h"
#include "campaign/mission/zvmissionstate.h"
#include "game1/zvdock.h"
#include "game1/zvgame.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "objects/zvobject.h"

namespace {

constexpr int kIntroTicks = 10;
constexpr int kFlickerEnd = 40;     // the flicker ends on the first multiple of 4 above 36
constexpr int kFlickerLast = 32;    // the last count that may light the screen
constexpr int kPanelOffset = 480;   // the panel's content while it is closed
constexpr int kSlide = 4;
constexpr int kWipeOpenEnd = -37;   // wipe_left at or left of this: the panel is open
constexpr int kWipeCloseLast = 443; // the panel moves while wipe_right is at or left of this
constexpr int kWipeCloseEnd = 480;  // wipe_right at or right of this: the panel is closed

void MoveX(CVSPRITE* sprite, int dx)
{
    if (sprite) sprite->PosX += dx;
}

}  // namespace

void ZVShipSelect::Tick()
{
    switch (State) {
    case kIntro:
        if (StateCounter == kIntroTicks) {
            State = kSettle;
            // The flicker that follows is the same at every visit.
            CvSrand(0);
            StateCounter = 0;
        }
        break;
    case kSettle:
        TurnCarousel();
        if (CarouselAngle == TargetAngle) {
            State = kFlicker;
            StateCounter = 0;
        }
        break;
    case kFlicker:
        TurnCarousel();
        StepFlicker();
        break;
    case kIdle:
        TurnCarousel();
        break;
    case kPanelOpens:
        TurnCarousel();
        StepPanelOpens();
        break;
    case kPanelCloses:
        TurnCarousel();
        StepPanelCloses();
        break;
    default:
        break;
    }
    ++StateCounter;
}

void ZVShipSelect::StepFlicker()
{
    if (StateCounter == 1) {
        pScreenOn = pTop->NewSprite(L"gfx/dock/pirate/ss_bckgr_on.spr", 0, 157, 0, 0, 0, 0);
        pScreenOn->SetAlpha(0);
    }
    if (StateCounter % 4 != 0) return;
    if (StateCounter <= kFlickerLast) {
        if (pScreenOn) {
            pScreenOn->SetAlpha(CvRand() < StateCounter * 1024 ? static_cast<uint32_t>(StateCounter) : 0);
            pTop->InvalidateSprite(pScreenOn);
        }
    } else if (StateCounter >= kFlickerEnd) {
        State = kIdle;
        StateCounter = 0;
        ShowShip(0);
        for (int i = 0; i < ZV_SHIP_PROPERTIES; ++i) {
            pLabel[i] = AddText(pTop, ZvShipPropertyLabel[i].c_str(), InfoTexts[0], InfoTexts[1] + i * InfoTexts[2],
                                200, BLT_LIGHTEN);
        }
    }
}

void ZVShipSelect::StepPanelOpens()
{
    if (StateCounter == 0) {
        pWipeTest->PosX = -kPanelOffset;
        pPanel->PosX = kPanelOffset;
        pWipeLeft->PosX = kPanelOffset;
        pBayMarker->PosX = WC_X;
        pWeaponPicture->PosX = WS_X;
        if (pAmmo) pAmmo->PosX = MN_X;
    } else {
        // The panel's edge slides left while its content stays in place on the screen.
        if (pWipeLeft->PosX > 0) {
            pPanel->PosX -= kSlide;
            for (CVSPRITE* s : {pWipeTest, pWeaponPicture, pBayMarker, pAmmo}) MoveX(s, kSlide);
        }
        pWipeLeft->PosX -= kSlide;
    }
    pWipe->Invalidate();
    pPanel->Invalidate();
    if (pWipeLeft->PosX <= kWipeOpenEnd) {
        State = kIdle;
        StateCounter = 0;
        PanelOpen = 1;
        pFront->SetSpritePhase(pInfoArm, 0);
    }
}

void ZVShipSelect::StepPanelCloses()
{
    if (StateCounter == 0) {
        pWipeTest->PosX = 0;
        pPanel->PosX = 0;
        pWipeRight->PosX = kWipeOpenEnd;
    } else {
        if (pWipeRight->PosX <= kWipeCloseLast) {
            for (CVSPRITE* s : {pWeaponPicture, pBayMarker, pWipeTest, pAmmo}) MoveX(s, -kSlide);
            pPanel->PosX += kSlide;
        }
        pWipeRight->PosX += kSlide;
    }
    pWipe->Invalidate();
    pTop->Invalidate();
    pPanel->Invalidate();
    if (pWipeRight->PosX >= kWipeCloseEnd) {
        State = kIdle;
        StateCounter = 0;
        pFront->SetSpritePhase(pInfoArm, 1);
        PanelOpen = 0;
    }
}

void ZVShipSelect::ChangeShip(int step)
{
    // Ships change only while the carousel stands.
    if (CarouselAngle != TargetAngle) return;
    SelectedShip += step;
    ShowShip(SelectedShip);
}

int ZVShipSelect::OnStylus(int type, int x, int y, int)
{
    // A release taps wherever it comes, but only that of a press made since the dock
    // was shown: a pointer held while Escape went home and Return came back launches
    // nothing when it is let go.
    const bool here = Presses.Pointer(type, 0);
    if (type != CV_STYLUS_UP || !here || State != kIdle) return 1;
    if (InRect(x, y, ChangeWp)) {
        State = PanelOpen ? kPanelCloses : kPanelOpens;
        StateCounter = 0;
    } else if (InRect(x, y, IncShip)) {
        ChangeShip(1);
    } else if (InRect(x, y, DecShip)) {
        ChangeShip(-1);
    } else if (InRect(x, y, WChange)) {
        if (PanelOpen) CycleWeapon();
    } else if (InRect(x, y, W1)) {
        if (PanelOpen) SelectSlot(0);
    } else if (InRect(x, y, W2)) {
        if (PanelOpen) SelectSlot(1);
    } else if (InRect(x, y, W3)) {
        // A ship without the secondary weapon bay cannot have it chosen: the tap does nothing.
        if (PanelOpen && HasBay(2)) SelectSlot(2);
    } else if (InRect(x, y, Launch)) {
        LaunchBattle();
    } else if (InRect(x, y, Back)) {
        Game()->ReturnHome();
    }
    return 1;
}

int ZVShipSelect::OnKey(int type, int gameKey, int vk)
{
    // Only the release of a key pressed since the dock was shown acts (a debug key's,
    // whose press never reaches a screen, does not).
    const bool here = Presses.Key(type, vk, 0);
    if (type != CV_KEY_UP || !here || State != kIdle) return 1;
    if (gameKey == CV_GAMEKEY_LEFT || gameKey == CV_GAMEKEY_UP) ChangeShip(-1);
    if (gameKey == CV_GAMEKEY_RIGHT || gameKey == CV_GAMEKEY_DOWN) ChangeShip(1);
    if (gameKey == CV_GAMEKEY_ESCAPE || gameKey == CV_GAMEKEY_BACK) Game()->ReturnHome();
    return 1;
}

void ZVShipSelect::LaunchBattle()
{
    ZVMissionState* mission = Mission();
    const ZVObject* ship = Previews[static_cast<size_t>(SelectedShip)];
    mission->ChosenWeapons[0] = ChosenWeapons[0];
    mission->ChosenWeapons[1] = ChosenWeapons[1];
    mission->ChosenWeapons[2] = ship->HasSecondaryWeaponBay ? ChosenWeapons[2] : -1;
    mission->ChosenShip = SelectedShip;
    auto* loading = new CVSPRITE;
    loading->Load(L"gfx/loading.spr", 1, 0);
    pFront->AddSprite(loading, 240 - loading->SizeX / 2, 136 - loading->SizeY / 2, 1000, 0, 0, 0);
    CvPaintScreen();
    Game()->LaunchBattle();
}
