// The battle screen's input: the number pad and the battle key table, the virtual
// stick and the touch rows under the stylus, and the commands of the pause and
// results menus.
#include "game2/zvbattle.h"

#include "base/core/cvlayer_window.h"
#include "base/sound/cvsound.h"
#include "base/sprites/cvsprite.h"
#include "game2/zvdebugline.h"
#include "game2/zvgame.h"
#include "game2/zvpilot.h"
#include "game2/zvscene.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/ui/uimenu.h"
#include "modules/ui/uiobj.h"
#include "modules/ui/uiobj_text.h"
#include "objects/zvplayer.h"

#include <algorithm>

namespace game2 {

namespace {

// The number pad's entries of the battle key table and the keys that hold each.
constexpr uint32_t kPad1 = 1u << 0, kPad2 = 1u << 1, kPad3 = 1u << 2, kPad4 = 1u << 3, kPad6 = 1u << 5,
                   kPad7 = 1u << 6, kPad8 = 1u << 7, kPad9 = 1u << 8;
constexpr uint32_t kPadEntryKeys[4] = {kPad1 | kPad4 | kPad7, kPad3 | kPad6 | kPad9, kPad1 | kPad2 | kPad3,
                                       kPad7 | kPad8 | kPad9};
// The game key that opens the pause menu.
constexpr int kPauseKey = 10;
constexpr int kMenuSoundVolume = 70;
constexpr int kClickVolume = 196;
constexpr int kVolumeUnit = 64;

}  // namespace

// --- pure rules --------------------------------------------------------------

uint32_t ZVBattle::PadBit(int vk)
{
    switch (vk) {
    case '1': return kPad1;
    case '2': return kPad2;
    case '3': return kPad3;
    case '4': return kPad4;
    case '6': return kPad6;
    case '7': return kPad7;
    case '8': return kPad8;
    case '9': return kPad9;
    default: return 0;
    }
}

int ZVBattle::KeyIndex(int gameKey, int vk)
{
    switch (gameKey) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    case 6: return vk == '5' ? 8 : 6;
    case 8: return 8;
    case 11: return 9;
    case 48: return 11;
    case 272: return 7;
    case 273: return 10;
    default: return -1;
    }
}

bool ZVBattle::InRow(int x, int y, const ZVTouchRow& row)
{
    return row.Left <= x && x <= row.Right && row.Top <= y && y <= row.Bottom;
}

bool ZVBattle::StickFromPoint(int x, int y, const int32_t area[4], bool reverse, int32_t& stickX, int32_t& stickY)
{
    const int64_t width = int64_t{area[2]} - area[0], height = int64_t{area[3]} - area[1];
    if (width == 0 || height == 0) return false;
    const int64_t sx = ((int64_t{x} - area[0]) * 65536 / width - 0x8000) * 2;
    const int64_t sy = ((int64_t{y} - area[1]) * 65536 / height - 0x8000) * 2;
    const int64_t gx = std::clamp<int64_t>(sx * 10 / 4, -65536, 65536);
    int64_t gy = std::clamp<int64_t>(sy * 5 / 4, -65536, 65536);
    const int64_t qx = gx < 0 ? -((gx * gx) >> 16) : (gx * gx) >> 16;
    int64_t qy = gy < 0 ? -((gy * gy) >> 16) : (gy * gy) >> 16;
    if (reverse) {
        qy = -qy;
        gy = -gy;
    }
    stickX = static_cast<int32_t>((qx * 154 + gx * 102) >> 8);
    stickY = static_cast<int32_t>((qy * 154 + gy * 102) >> 8);
    return true;
}

void ZVBattle::SetMenuText(UIMENU* menu, const char* objectName, const char* text)
{
    if (!menu || !objectName) return;
    std::wstring name, wide;
    for (const char* c = objectName; *c; ++c) name += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    if (text)
        for (const char* c = text; *c; ++c) wide += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    if (auto* object = dynamic_cast<UIOBJECT_TEXT*>(menu->FindObject(name.c_str()))) object->SetText(wide.c_str());
}

// --- keys ----------------------------------------------------------------------

void ZVBattle::SendKeys(int type, uint32_t bits)
{
    ZVPlayer* player = pScene ? pScene->pPlayer : nullptr;
    if (!player) return;
    (void)bits;
    player->OnEvent(pScene, ZVEVENT_KEY, static_cast<int>(nKeyBits), type, nullptr);
}

int ZVBattle::OnKey(int type, int gameKey, int vk)
{
    if (!created_) return 0;
    // Every key is noted on the part shown (the flight, the pause menu, the results
    // page): a menu acts on a release only when the key was pressed under it.
    const bool pressedHere = Presses.Key(type, vk, CurrentPart(), gameKey);
    if (bMenuShown) {
        // A key let go under the menu is let go for the flight too, or the ship would
        // steer on after the resume and the held number key would swallow every game
        // key. The menu hears only the release of a key pressed under it: a key held
        // into it chooses nothing there.
        if (type != CV_KEY_UP) return 0;
        LetGoUnderMenu(gameKey, vk);
        if (pressedHere) MenuKey(type, gameKey);
        return 0;
    }
    const int32_t* table = KeyTable();
    const uint32_t before = nPadBits;
    if (const uint32_t bit = PadBit(vk)) {
        if (type == CV_KEY_DOWN)
            nPadBits |= bit;
        else if (type == CV_KEY_UP)
            nPadBits &= ~bit;
    }
    if (nPadBits != 0 || before != 0) {
        HoldPadEntries(table);
        SendKeys(CV_KEY_UP, 0);
        gameKey = -1;
    }
    ZVPlayer* player = pScene ? pScene->pPlayer : nullptr;
    if (!player) return 0;  // the keys, the pause key too, act only with a player present
    if (gameKey == kPauseKey) {
        if (type == CV_KEY_DOWN) OpenPauseMenu();
        return 0;
    }
    const int index = KeyIndex(gameKey, vk);
    if (index < 0) return 0;
    const auto bits = static_cast<uint32_t>(table ? table[index] : 0);
    if (type == CV_KEY_DOWN)
        nKeyBits |= bits;
    else if (type == CV_KEY_UP)
        nKeyBits &= ~bits;
    SendKeys(type, bits);
    return 0;
}

const int32_t* ZVBattle::KeyTable() const
{
    const CVZVGame* game = Game();
    return game ? game->Settings.Controls.BattleKeyTable : nullptr;
}

void ZVBattle::HoldPadEntries(const int32_t* table)
{
    for (int entry = 0; entry < 4; ++entry) {
        const auto bits = static_cast<uint32_t>(table ? table[entry] : 0);
        if (nPadBits & kPadEntryKeys[entry])
            nKeyBits |= bits;
        else
            nKeyBits &= ~bits;
    }
}

void ZVBattle::LetGoUnderMenu(int gameKey, int vk)
{
    const int32_t* table = KeyTable();
    if (const uint32_t bit = PadBit(vk)) {
        const uint32_t before = nPadBits;
        nPadBits &= ~bit;
        if (before != nPadBits) HoldPadEntries(table);
        return;
    }
    const int index = KeyIndex(gameKey, vk);
    if (index >= 0 && table) nKeyBits &= ~static_cast<uint32_t>(table[index]);
    // What the number keys still hold stays held.
    if (nPadBits) HoldPadEntries(table);
}

void ZVBattle::MenuKey(int type, int gameKey)
{
    if (type != CV_KEY_UP) return;
    UIMENU* menu = ActiveMenu();
    if (!menu) return;
    if (CVZVGame* game = Game())
        if (game->pSound) game->pSound->PlaySample(L"sounds/menus/menuselect.wav", kMenuSoundVolume);
    const wchar_t* text = nullptr;
    const int result = menu->Event(UIEV_KEY, static_cast<uintptr_t>(gameKey), &text);
    if (result == UIRES_IGNORED && !menu->GetFocusName()) {
        menu->FocusFirst();
        menu->Draw();
    } else if (result == UIRES_COMMAND) {
        // The command may rebuild or leave the screen, menus included.
        Command(text ? std::wstring(text) : std::wstring(), false);
    } else {
        menu->Draw();
    }
}

// --- stylus ----------------------------------------------------------------------

int ZVBattle::OnStylus(int type, int x, int y, int)
{
    if (!created_ || !pViewLayer) return 0;
    // A press belongs to the part shown when it came. A drag or a held FIRE over which
    // P opened the pause menu, or the flight ended, taps no button under the pointer
    // when it is let go, and a press on the pause menu let go after Return resumed the
    // flight presses no cockpit row; such a release still ends the stick and FIRE its
    // press held, or the ship would steer and fire on after the resume. The parts of
    // every flight built (REPLAY's too) are new showings: a pointer held on the menu
    // over which REPLAY built this flight is let go here and taps nothing.
    if (!Presses.Pointer(type, CurrentPart())) {
        if (type == CV_STYLUS_UP) {
            bStickHeld = 0;
            nStickX = nStickY = 0;
            nPointerDX = nPointerDY = 0;
            if (ZVPlayer* player = pScene ? pScene->pPlayer : nullptr) player->StylusFire = 0;
        }
        return 0;
    }
    if (bMenuShown)
        MenuStylus(type, x, y);
    else
        FlightStylus(type, x, y);
    return 0;
}

void ZVBattle::MenuStylus(int type, int x, int y)
{
    UIMENU* menu = ActiveMenu();
    const CVLAYER_SPRITES* layer = ActiveMenuLayer();
    if (!menu || !layer) return;
    const uintptr_t param = (static_cast<uintptr_t>(static_cast<uint32_t>(y - layer->PosY)) << 16) |
                            static_cast<uint16_t>(x - layer->PosX);
    if (type == CV_STYLUS_MOVE || type == CV_STYLUS_DOWN) {
        if (menu->Event(UIEV_POINTER, param, nullptr) == UIRES_FOCUSCHANGED) menu->Draw();
        return;
    }
    if (type != CV_STYLUS_UP) return;
    if (CVZVGame* game = Game())
        if (game->pSound) game->pSound->PlaySample(L"sounds/menus/menuselect.wav", kMenuSoundVolume);
    if (menu->Event(UIEV_RELEASE, param, nullptr) == UIRES_FOCUSCHANGED) menu->Draw();
    const wchar_t* text = nullptr;
    if (menu->Event(UIEV_TAP, param, &text) == UIRES_COMMAND) {
        Command(text ? std::wstring(text) : std::wstring(), true);
        return;
    }
    menu->Draw();
}

bool ZVBattle::JumpIdle() const { return pScene && pScene->HyperState == ZVHYPER_NONE; }

void ZVBattle::FlightStylus(int type, int x, int y)
{
    const int32_t* area = ControlArea();
    const bool inArea = area && area[0] <= x && x < area[2] && area[1] <= y && y < area[3];
    if (type == CV_STYLUS_DOWN && inArea && !bStickHeld) bStickHeld = 1;
    if (type == CV_STYLUS_UP && bStickHeld) {
        bStickHeld = 0;
        nStickX = nStickY = 0;
        nPointerDX = nPointerDY = 0;
        return;
    }
    if (type == CV_STYLUS_DOWN || type == CV_STYLUS_UP) {
        for (const ZVTouchRow* row = TouchRows; row->Id != -1; ++row) {
            if (!InRow(x, y, *row)) continue;
            if (row->Id == ZVTOUCH_PAUSE && type == CV_STYLUS_UP) {
                OpenPauseMenu();
                return;
            }
            PressRow(*row, type, x, y);
            // A row may end the flight (the jump's callback): nothing more then.
            if (!created_ || bMenuShown) return;
        }
    }
    ZVPlayer* player = pScene ? pScene->pPlayer : nullptr;
    if (type != CV_STYLUS_MOVE) {
        nStickX = nStickY = 0;
        nPointerDX = nPointerDY = 0;
        return;
    }
    const bool inFire = InRow(x, y, TouchRows[3]);
    if (!player || !player->StylusFire || inFire) {
        if (bStickHeld && area) {
            nPointerDX = x - (area[0] + area[2]) / 2;
            nPointerDY = y - (area[1] + area[3]) / 2;
            const CVZVGame* game = Game();
            StickFromPoint(x, y, area, game && game->Settings.ReverseControl, nStickX, nStickY);
        } else {
            nStickX = nStickY = 0;
            nPointerDX = nPointerDY = 0;
        }
    } else if (player->StylusFire && !inFire) {
        player->StylusFire = 0;
    }
}

void ZVBattle::PressRow(const ZVTouchRow& row, int type, int, int y)
{
    ZVPlayer* player = pScene ? pScene->pPlayer : nullptr;
    const bool down = type == CV_STYLUS_DOWN, up = type == CV_STYLUS_UP;
    switch (row.Id) {
    case ZVTOUCH_WEAPON:
        if (down && JumpIdle() && player) NextWeapon(player);
        return;
    case ZVTOUCH_JUMP:
        if (pScene) pScene->OnHyperJumpPressed(0);
        return;
    case ZVTOUCH_FIRE:
        if (JumpIdle() && player) player->StylusFire = down ? 1 : 0;
        return;
    case ZVTOUCH_AUTOFIRE:
        if (up) ToggleAutoFire();
        return;
    case ZVTOUCH_SPEED: {
        const CVSPRITE* bar = SpeedBar();
        if (!up || !bar || !player || bar->SizeY == 0) return;
        player->TargetSpeed = static_cast<int32_t>((int64_t{bar->PosY} + bar->SizeY - y) * player->MaxSpeed / bar->SizeY);
        return;
    }
    case ZVTOUCH_TARGET:
        if (down && JumpIdle() && player) NextTarget(player);
        return;
    default: return;
    }
}

// --- commands --------------------------------------------------------------------

void ZVBattle::Command(const std::wstring& command, bool fromPointer)
{
    CVZVGame* game = Game();
    if (!game) return;
    UIMENU* menu = ActiveMenu();
    if (command == L"*ABORT") {
        QueryMissionResult(1);
        game->ReturnToMenu(2);
    } else if (command == L"*CONTINUE") {
        game->ReturnToMenu(nStatus);
    } else if (command == L"*REPLAY") {
        if (pPauseLayer) pPauseLayer->Visible &= ~1u;
        if (pResultsLayer) pResultsLayer->Visible &= ~1u;
        if (ZVPilot* pilot = Pilot()) {
            if (nMode == ZV_MODE_CAMPAIGN) ++pilot->MissionsPlayed;
            ++pilot->MissionReplays;
        }
        game->ReplayBattle();
    } else if (command == L"*OBJECTIVES") {
    } else if (command == L"*EXIT") {
        game->ExitToMainMenu();
    } else if (command == L"*RETURN") {
        if (pPauseLayer) {
            pPauseLayer->Visible &= ~1u;
            pPauseLayer->Invalidate();
        }
        bMenuShown = 0;
        // The flight goes on: a key pressed under the menu is let go on another part,
        // even when no event comes before the menu opens again.
        Presses.See(CurrentPart());
        // The ship hears the keys as they are now: those let go under the menu are up.
        SendKeys(CV_KEY_UP, 0);
        ZvDebugLine("pause: closed");
    } else if ((command == L"*SVOLUME" || command == L"*MVOLUME") && fromPointer) {
        if (pPauseMenu) {
            game->Settings.SoundVolume = pPauseMenu->GetVar(L"SOUNDVOLUME");
            game->Settings.MusicVolume = pPauseMenu->GetVar(L"MUSICVOLUME");
        }
        if (game->pSound) {
            game->pSound->SetSoundVolume(game->Settings.SoundVolume * kVolumeUnit);
            game->pSound->SetMusicVolume(game->Settings.MusicVolume * kVolumeUnit);
            game->pSound->PlaySample(L"sounds/click.wav", kClickVolume);
        }
        if (menu) menu->Draw();
    } else if (fromPointer && menu) {
        menu->Draw();
    }
}

}  // namespace game2
