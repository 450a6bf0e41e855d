// The battle screen's input: the virtual stick and the cockpit's buttons under the
// stylus, the keys, and the commands of the pause and end menus.
#include "game1/zvbattle.h"

#include "base/libc/cvvariant.h"
#include "base/sound/cvsound.h"
#include "game1/cvlayer_hud.h"
#include "game1/zvgame.h"
#include "game1/zvpilot.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/ui/uimenu.h"
#include "modules/ui/uiobj.h"
#include "objects/zvplayer.h"
#include "objects/zvscene.h"

#include <algorithm>

namespace {

// Where Escape presses the Menu button.
constexpr int kMenuX = 86, kMenuY = 25;
// A second tap in the stick's area this many frames after the last one or fewer
// (and at least one) picks the nearest target.
constexpr int64_t kDoubleTapFrames = 19;

}  // namespace

bool ZVBattle::InRect(int x, int y, const ZVRect& r)
{
    return r.Left <= x && x <= r.Right && r.Top <= y && y <= r.Bottom;
}

bool ZVBattle::InControlArea(int x, int y, const int32_t area[4])
{
    return area[0] <= x && x < area[2] && area[1] <= y && y < area[3];
}

int32_t ZVBattle::StickValue(int coordinate, int low, int high)
{
    if (high == low) return 0;
    const auto u = static_cast<int32_t>((int64_t(coordinate) - low) * 65536 / (int64_t(high) - low));
    const int64_t s = std::clamp<int64_t>((int64_t(u) - 0x8000) * 2 * 5 / 4, -65536, 65536);
    int64_t q = (s * s) >> 16;
    if (s < 0) q = -q;
    return static_cast<int32_t>((q * 154 + s * 102) >> 8);
}

ZVBattle::Page ZVBattle::ShownPage() const
{
    if (EndMenuShown) return PAGE_END;
    return Paused ? PAGE_PAUSE : PAGE_FLIGHT;
}

int ZVBattle::OnKey(int type, int gameKey, int vk)
{
    if (!created_) return 0;
    ZVPlayer* player = pScene ? pScene->pPlayer : nullptr;
    // The ship finds the changed key from its last mask. The pages below hold back no
    // release from it: a key let go in flight is let go for the ship wherever it was
    // pressed (one let go under a menu, at RETURN).
    if (!Paused && player) player->OnEvent(pScene, ZVEVENT_KEY, static_cast<int>(nHeldKeys), type, nullptr);
    // Escape acts on its release, and only on the page where it was pressed: held while
    // the pointer opened or closed the pause menu, or while the mission ended, it
    // neither opens the pause, nor abandons the flight, nor goes on from the end menu.
    const Page page = ShownPage();
    const bool here = Presses.Key(type, vk, page);
    const CvVariantTable& variant = CvGetVariantTable();
    if (pWindow->SizeX != variant.frameWidth || pWindow->SizeY != variant.frameHeight) return 0;
    if (type != CV_KEY_UP || gameKey != CV_GAMEKEY_ESCAPE || !here) return 0;
    if (page == PAGE_FLIGHT) {
        // Escape opens the pause menu while the stick is dragged too: the drag is let
        // go first (where the menu can open), or the release sent to the Menu button
        // would only end it. The release goes to the flight's buttons directly: the
        // pointer's own press, if it is down, stays the flight's.
        if (pHud && pHud->Active) LetGoOfPointer();
        FlightStylus(CV_STYLUS_UP, kMenuX, kMenuY);
    } else {
        // On the end menu Escape goes on to the debriefing with the script's status.
        Command(page == PAGE_END ? L"*CONTINUE" : L"*ABORT");
    }
    return 0;
}

int ZVBattle::OnStylus(int type, int x, int y, int)
{
    if (!created_) return 0;
    // A press belongs to the page shown when it came: the flight, the pause menu or the
    // end menu. The moves and the release of a press made on another page are dropped,
    // so a drag or a held FIRE over which a menu opened, or a press on the pause menu
    // that the end menu replaced, never presses the button under the pointer when it
    // is let go.
    const Page page = ShownPage();
    if (!Presses.Pointer(type, page)) return 0;
    if (page == PAGE_FLIGHT)
        FlightStylus(type, x, y);
    else
        MenuStylus(type, x, y);
    return 0;
}

void ZVBattle::LetGoOfPointer()
{
    StickHeld = 0;
    StickX = StickY = 0;
    if (ZVPlayer* player = pScene ? pScene->pPlayer : nullptr) player->StylusFire = 0;
}

void ZVBattle::MenuStylus(int type, int x, int y)
{
    UIMENU* menu = EndMenuShown ? pEndMenu.get() : pPauseMenu.get();
    const CVLAYER_SPRITES* layer = EndMenuShown ? pEndLayer : pPauseLayer;
    if (!menu || !layer) return;
    const uintptr_t param = UiPackPoint(x - layer->PosX, y - layer->PosY);
    if (type == CV_STYLUS_MOVE || type == CV_STYLUS_DOWN) {
        if (menu->Event(UIEV_POINTER, param, nullptr) == UIRES_FOCUSCHANGED) menu->Draw();
        return;
    }
    if (type != CV_STYLUS_UP) return;
    if (menu->Event(UIEV_RELEASE, param, nullptr) == UIRES_FOCUSCHANGED) menu->Draw();
    const wchar_t* text = nullptr;
    if (menu->Event(UIEV_TAP, param, &text) == UIRES_COMMAND && text) {
        // The command may rebuild or leave the screen, menus included.
        Command(std::wstring(text));
        return;
    }
    menu->Draw();
}

void ZVBattle::FlightStylus(int type, int x, int y)
{
    ZVPlayer* player = pScene->pPlayer;
    if (type == CV_STYLUS_MOVE) {
        if (player && player->StylusFire && !InRect(x, y, Buttons[BATTLE_FIRE])) {
            player->StylusFire = 0;
            return;
        }
        if (StickHeld) {
            const int32_t* area = pHud->ControlArea;
            StickX = StickValue(x, area[0], area[2]);
            StickY = StickValue(y, area[1], area[3]);
            return;
        }
    } else if (type == CV_STYLUS_DOWN || type == CV_STYLUS_UP) {
        const int64_t frame = pScene->FrameCount;
        if (type == CV_STYLUS_DOWN && !StickHeld && InControlArea(x, y, pHud->ControlArea)) {
            const int64_t since = frame - LastTapFrame;
            if (since >= 1 && since <= kDoubleTapFrames && player) player->SelectNearestTarget(pScene);
            StickHeld = 1;
            LastTapFrame = frame;
        }
        if (type == CV_STYLUS_UP && StickHeld) {
            LastTapFrame = frame;
            StickHeld = 0;
            StickX = StickY = 0;
            return;
        }
        for (int button : {BATTLE_MENU, BATTLE_CHANGEWEAPON, BATTLE_JUMP, BATTLE_AUTOFIRE, BATTLE_SPEED, BATTLE_FIRE}) {
            if (!InRect(x, y, Buttons[button])) continue;
            PressButton(button, type, y);
            break;
        }
    }
    StickX = StickY = 0;
}

void ZVBattle::PressButton(int button, int type, int y)
{
    ZVPlayer* player = pScene->pPlayer;
    const bool down = type == CV_STYLUS_DOWN, up = type == CV_STYLUS_UP;
    switch (button) {
    case BATTLE_MENU:
        if (!pHud->Active || !up) return;
        // From here on the pointer works the menu, and its release goes there: the
        // fire button and the stick are let go now, as the keys are at RETURN, or the
        // laser would fire on and the ship turn on after it.
        LetGoOfPointer();
        pPauseLayer->Visible = 1;
        if (CVZVGame* game = Game()) {
            pPauseMenu->SetVar(L"SOUNDVOLUME", game->Settings.SoundVolume);
            pPauseMenu->SetVar(L"MUSICVOLUME", game->Settings.MusicVolume);
        }
        pPauseMenu->Draw();
        pPauseLayer->Invalidate();
        Paused = 1;
        return;
    case BATTLE_CHANGEWEAPON:
        if (down && pScene->HyperState == ZVHYPER_NONE && player) player->NextWeapon();
        return;
    case BATTLE_JUMP:
        if (down || up) pScene->OnHyperJumpPressed();
        return;
    case BATTLE_AUTOFIRE: {
        CVSPRITE* toggle = pHud->pAutoFire;
        if (!up || !toggle) return;
        pHud->SetSpritePhase(toggle, toggle->Phase == 1 ? 0 : 1);
        pHud->InvalidateSprite(toggle);
        if (player) player->FireToggle = toggle->Phase == 1 ? 1 : 0;
        return;
    }
    case BATTLE_SPEED: {
        const CVSPRITE* bar = pHud->pSpeed;
        if (!up || !bar || !player || bar->SizeY == 0) return;
        player->TargetSpeed = static_cast<int32_t>((int64_t(bar->PosY) + bar->SizeY - y) * player->MaxSpeed / bar->SizeY);
        return;
    }
    case BATTLE_FIRE:
        if (pScene->HyperState != ZVHYPER_NONE || !player) return;
        if (down) player->StylusFire = 1;
        if (up) player->StylusFire = 0;
        return;
    default: return;
    }
}

void ZVBattle::Command(const std::wstring& command)
{
    CVZVGame* game = Game();
    UIMENU* menu = EndMenuShown ? pEndMenu.get() : pPauseMenu.get();
    if (command == L"*ABORT") {
        QueryMissionResult(1);
        game->ShowDebriefing(Result, Text.c_str(), 2);
    } else if (command == L"*CONTINUE") {
        game->ShowDebriefing(Result, Text.c_str(), Status);
    } else if (command == L"*REPLAY") {
        if (ZVPilot* pilot = game->CurrentPilot()) {
            ++pilot->Flown;
            if (EndMenuShown)
                ++pilot->Wasted;
            else
                ++pilot->Failed;
        }
        game->SaveSettings();
        pPauseLayer->Visible = 0;
        if (pEndLayer) pEndLayer->Visible = 0;
        pLoadingLayer = new CVLAYER_SPRITES;
        pWindow->AddLayer(pLoadingLayer, 2500);
        const CvVariantTable& variant = CvGetVariantTable();
        pLoadingLayer->NewSprite(L"gfx/loading.spr", variant.frameWidth / 2, variant.frameHeight / 2, 1000, 0,
                                 GRAB_CENTER, 0);
        CvPaintScreen();
        game->ReplayBattle();
    } else if (command == L"*OBJECTIVES") {
    } else if (command == L"*EXIT") {
        game->Exit();
    } else if (command == L"*RETURN") {
        pPauseLayer->Invalidate();
        pPauseLayer->Visible = 0;
        Paused = 0;
        // The ship heard no key while the menu was up: it hears the keys held now, so
        // a key let go under the menu steers no more.
        if (ZVPlayer* player = pScene ? pScene->pPlayer : nullptr)
            player->OnEvent(pScene, ZVEVENT_KEY, static_cast<int>(nHeldKeys), CV_KEY_UP, nullptr);
    } else if (command == L"*SVOLUME" || command == L"*MVOLUME") {
        game->Settings.SoundVolume = menu->GetVar(L"SOUNDVOLUME");
        game->Settings.MusicVolume = menu->GetVar(L"MUSICVOLUME");
        if (game->pSound) {
            game->pSound->SetSoundVolume(game->Settings.SoundVolume * 64);
            game->pSound->SetMusicVolume(game->Settings.MusicVolume * 64);
            game->pSound->PlaySample(L"sounds/click.wav", 196);
        }
        menu->Draw();
    } else if (menu) {
        menu->Draw();
    }
}
