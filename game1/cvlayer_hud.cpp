/*
 * Builds the battle cockpit overlay from the gfx section of a cockpit file, then keeps it in step
 * with the player and the scene on every update. Init creates the pictures and reads their
 * positions, so it must run before Update, which uses those sprites without checking them. Update
 * sets the jump button, the bars, the clock line, the top message, the target, the radio message,
 * the target icon, the weapons and the hyperjump lights. It lowers the scene's TopTime and
 * RadioTime countdowns by one per call and clears the player's WeaponChanged and MissileFired
 * flags once the ammunition count has been refreshed.
 */
#include "game1/cvlayer_hud.h"

#include "base/libc/cvtools.h"
#include "base/sprites/cvfont.h"
#include "base/tools/cviniread.h"
#include "campaign/mission/zvmissionstate.h"
#include "game1/zvbattle.h"
#include "game1/zvmissionpack.h"
#include "objects/zvplayer.h"
#include "objects/zvscene.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kGfx = "gfx";

// value * scale / divisor in 64 bits, cut back to 32 (0 for a zero divisor).
int32_t Scaled(int64_t value, int64_t scale, int64_t divisor)
{
    // The product is taken in 64 bits before the division, so large values cannot overflow. For
    // example, a value of 49 with scale 20 and divisor 100 gives 980 / 100 = 9.
    return divisor == 0 ? 0 : static_cast<int32_t>(value * scale / divisor);
}

}  // namespace

CVLAYER_HUD::CVLAYER_HUD() = default;

CVLAYER_HUD::~CVLAYER_HUD() = default;

CVSPRITE* CVLAYER_HUD::AddPicture(const CVINIREAD& cockpit, const char* key, int z, int shown)
{
    int x = 0, y = 0;
    std::wstring file;
    // ReadGfxItem fills in the picture's position and file from the key. A picture that is not
    // shown gets the INVISIBLE flag.
    ReadGfxItem(cockpit, key, x, y, file);
    return NewSprite(file.c_str(), x, y, z, 0, shown ? 0 : INVISIBLE, 0);
}

void CVLAYER_HUD::Init(ZVMissionState* missionState, const CVINIREAD& cockpit, ZVPlayer* player, ZVScene* scene)
{
    pMissionState = missionState;
    pPlayer = player;
    pScene = scene;
    // The top message font is borrowed from the mission pack. It is null when there is no mission
    // state or no pack.
    pTopFont = missionState && missionState->pPack ? missionState->pPack->HudFont.get() : nullptr;

    pFont = std::make_unique<CVFONT>();
    pFont->Load(CvWiden(cockpit.GetString("", "HudFont", kGfx, 0, 0)).c_str(), 0);
    Sprites[HUD_RADAR] = AddPicture(cockpit, "radar", 3, 1);
    Sprites[HUD_TOP] = AddPicture(cockpit, "top", 2, 1);
    pTShield = AddPicture(cockpit, "TShield", 4, 0);
    pTSystem = AddPicture(cockpit, "TSystem", 4, 0);
    pTHull = AddPicture(cockpit, "THull", 4, 0);
    Sprites[HUD_LEFTLIGHT] = AddPicture(cockpit, "LeftLight", 4, 0);
    Sprites[HUD_RIGHTLIGHT] = AddPicture(cockpit, "RightLight", 4, 0);
    Sprites[HUD_TOPFACE] = AddPicture(cockpit, "TopMsgFace", 4, 0);
    // Both coordinates come from the same TopMsgPos key, as entries 0 and 1.
    TopMsgX = cockpit.GetInt(0, "TopMsgPos", kGfx, 0, 0);
    TopMsgY = cockpit.GetInt(0, "TopMsgPos", kGfx, 0, 1);

    pAutoFire = AddPicture(cockpit, "AutoFire", 2004, 1);
    for (int i = 0; i < 4; ++i) ControlArea[i] = cockpit.GetInt(0, "StylusControlArea", kGfx, 0, i);
    pSpeed = AddPicture(cockpit, "speed", 2, 1);
    // The buttons are only set up when the battle screen has set pBattle before Init. Their
    // rectangles are inclusive: a speed bar at x 100 and 8 wide gives a button from 97 to 110.
    if (pBattle) {
        // The buttons cover the pictures (their edges belong to them); the throttle
        // reaches 3 pixels beyond the bar on each side.
        pBattle->Buttons[BATTLE_AUTOFIRE] = {pAutoFire->PosX, pAutoFire->PosY, pAutoFire->PosX + pAutoFire->SizeX - 1,
                                             pAutoFire->PosY + pAutoFire->SizeY - 1};
        pBattle->Buttons[BATTLE_SPEED] = {pSpeed->PosX - 3, pSpeed->PosY, pSpeed->PosX + pSpeed->SizeX - 1 + 3,
                                          pSpeed->PosY + pSpeed->SizeY - 1};
    }
    pShield = AddPicture(cockpit, "shield", 2, 1);
    Sprites[HUD_JUMP] = AddPicture(cockpit, "jumpbutton", 4, 0);
    pCrosshair = AddPicture(cockpit, "crosshatch", 4, 1);
    pHull = AddPicture(cockpit, "hull", 3, 1);
    pShips = AddPicture(cockpit, "ships", 2, 1);
    ShipsPhase = 0;
    // A picture with no base has no frames. The bars then scale to 0.
    SpeedFrames = pSpeed->pBase ? pSpeed->pBase->PhaseCount() : 0;
    ShieldFrames = pShield->pBase ? pShield->pBase->PhaseCount() : 0;
    HullFrames = pHull->pBase ? pHull->pBase->PhaseCount() : 0;

    // WeaponPos holds six entries per bay. Entries 6i and 6i+1 place the LED of bay i, and entries
    // 2 and 3 place the weapon icon.
    for (int i = 0; i < 24; ++i) WeaponPos[i] = cockpit.GetInt(0, "WeaponPos", kGfx, 0, i);
    for (int i = 0; i < 8; ++i) TextPos[i] = cockpit.GetInt(0, "TextPos", kGfx, 0, i);
    MsgX = cockpit.GetInt(0, "MsgPos", kGfx, 0, 0);
    MsgY = cockpit.GetInt(0, "MsgPos", kGfx, 0, 1);

    pWeaponIcon = NewSprite(CvWiden(cockpit.GetString("", "WeaponIcon", kGfx, 0, 0)).c_str(), WeaponPos[2],
                            WeaponPos[3], 2, 0, 0, 0);
    const ZVWeaponInfo* first = BayWeapon(player, 0);
    if (first) SetSpritePhase(pWeaponIcon, first->IconPhase);
    if (first && first->Kind == ZVWEAPON_MISSILE) ShowAmmo(0);
    const std::wstring led = CvWiden(cockpit.GetString("", "WeaponLed", kGfx, 0, 0));
    for (int i = 0; i < 4; ++i) {
        // LEDs exist only for bays that hold a weapon. They start hidden, and empty bays keep a
        // null entry that UpdateWeapons skips.
        if (BayWeapon(player, i))
            Sprites[HUD_LED0 + i] = NewSprite(led.c_str(), WeaponPos[6 * i], WeaponPos[6 * i + 1], 2, 0, INVISIBLE, 0);
    }
    // The current bay is reset to 0, which matches the icon and ammunition count just shown for
    // bay 0.
    if (player) player->CurrentBay = 0;
}

void CVLAYER_HUD::Update(ZVPlayer* player)
{
    if (!Active || !player || !pScene) return;
    CVSPRITE* jump = Sprites[HUD_JUMP];
    // A JumpFlag of -1 hides the button. Any other value is used as the button's phase.
    if (player->JumpFlag == -1) {
        ShowSprite(jump, 0);
    } else {
        ShowSprite(jump, 1);
        SetSpritePhase(jump, player->JumpFlag);
    }
    UpdateBars(player);

    std::wstring lines[4];
    const int64_t interval = pBattle ? pBattle->Interval : 0;
    // For example, 3000 frames with an Interval of 50 give 150 seconds, shown as 02:30. Without a
    // battle screen the clock stays at 00:00.
    const int64_t seconds = pScene->FrameCount * interval / 1000;
    wchar_t clock[48];
    std::swprintf(clock, 48, L"%02lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    // The clock is written into lines[3] before UpdateTarget passes all the lines on to
    // SetTargetInfo.
    lines[3] = clock;

    ShowTopMessage();
    UpdateTarget(player, lines);
    UpdateRadio();
    // UpdateTarget has just set ShipsPhase to the target's icon, or to 0 when there is no target.
    SetSpritePhase(pShips, ShipsPhase);
    UpdateWeapons(player);

    // The lights are only changed during a hyperjump. Their alpha is half the charge counter, so a
    // counter of 200 gives 100.
    if (player->HyperPhase != 0) {
        for (int i : {HUD_LEFTLIGHT, HUD_RIGHTLIGHT}) {
            CVSPRITE* light = Sprites[i];
            if (player->ChargeCounter != 0) {
                ShowSprite(light, 1);
                light->SetAlpha(static_cast<uint32_t>(player->ChargeCounter >> 1));
                InvalidateSprite(light);
            } else {
                ShowSprite(light, 0);
            }
        }
    }
}

void CVLAYER_HUD::UpdateBars(ZVPlayer* player)
{
    int32_t speed = 0;
    // Entering a hyperjump shows the last frame. Normal speeds are capped at frame SpeedFrames -
    // 2. With 12 frames, a speed of 150 against a maximum of 100 gives 15, which is capped to 10.
    if (player->HyperRunning && player->HyperPhase == ZVJUMP_ENTER)
        speed = SpeedFrames - 1;
    else if (player->MaxSpeed != 0)
        speed = static_cast<int32_t>(
            std::min<int64_t>(SpeedFrames - 2, int64_t(SpeedFrames - 2) * player->Speed / player->MaxSpeed));
    SetSpritePhase(pSpeed, speed);
    // One is subtracted before scaling so that a full gauge lands on the last frame. With 20
    // frames and a maximum of 100, a value of 100 gives 99 * 20 / 100 = 19, and a value of 0 gives
    // -20 / 100 = 0.
    SetSpritePhase(pShield, Scaled(int64_t(player->Shield) - 1, ShieldFrames, player->MaxShield));
    SetSpritePhase(pHull, Scaled(int64_t(player->Hull) - 1, HullFrames, player->MaxHull));
}

void CVLAYER_HUD::UpdateTarget(ZVPlayer* player, std::wstring lines[4])
{
    ZVObject* target = player->pTarget.Get();
    if (!target) {
        ShipsPhase = 0;
        SetTargetInfo(lines, 0);
        return;
    }
    // The target gauges use 20 phases, 0 to 19, and a value equal to its maximum gives 19. A zero
    // maximum leaves the system gauge as it was and hides the other two gauges.
    if (target->MaxSystem != 0) SetSpritePhase(pTSystem, Scaled(target->System, 19, target->MaxSystem));
    const struct {
        CVSPRITE* sprite;
        int32_t value, max;
    } gauges[] = {{pTShield, target->Shield, target->MaxShield}, {pTHull, target->Hull, target->MaxHull}};
    for (const auto& g : gauges) {
        if (g.max != 0) {
            SetSpritePhase(g.sprite, Scaled(g.value, 19, g.max));
            ShowSprite(g.sprite, 1);
        } else {
            ShowSprite(g.sprite, 0);
        }
    }
    // UpdateTarget fills in only the name and the distance. lines[3] already holds the clock, and
    // lines[2] stays empty.
    ShipsPhase = target->HUDIcon;
    lines[0] = CvWiden(target->Name);
    lines[1] = DistanceText(target, player);
    SetTargetInfo(lines, 1);
}

void CVLAYER_HUD::UpdateRadio()
{
    if (pScene->RadioTime > 0) {
        const std::wstring text = CvWiden(pScene->RadioText);
        // A changed text, or a missing sprite, rebuilds the message at its resting place.
        if (text != MessageText || !pMessage) {
            CVSPRITE* sprite = MakeText(pFont.get(), text, 480);
            ReplaceSprite(pMessage, nullptr);
            MessageText = text;
            if (sprite) {
                AddSprite(sprite, MsgX, MsgY, 4, 0, BLT_LIGHTEN, 0);
                pMessage = sprite;
            }
        } else if (pMessage->PosX != MsgX) {
            // An unchanged message moves 8 pixels left per update, but never past MsgX.
            MoveSprite(pMessage, std::max(pMessage->PosX - 8, MsgX), pMessage->PosY);
        }
        --pScene->RadioTime;
        return;
    }
    // Once the countdown has run out, the message slides 8 pixels left per update until it stands
    // 480 to the left of MsgX. It is then removed and its text forgotten.
    if (!pMessage) return;
    if (pMessage->PosX != MsgX - 480) {
        MoveSprite(pMessage, pMessage->PosX - 8, pMessage->PosY);
    } else {
        ReplaceSprite(pMessage, nullptr);
        MessageText.clear();
    }
}

void CVLAYER_HUD::UpdateWeapons(ZVPlayer* player)
{
    const ZVWeaponInfo* current = BayWeapon(player, player->CurrentBay);
    if (player->WeaponChanged) {
        for (int i = 0; i < 4; ++i) {
            CVSPRITE* led = Sprites[HUD_LED0 + i];
            if (!BayWeapon(player, i) || !led) continue;
            // Only the current bay's LED is shown, and its phase is the bay index.
            if (i == player->CurrentBay) {
                SetSpritePhase(led, i);
                ShowSprite(led, 1);
            } else {
                ShowSprite(led, 0);
            }
        }
        if (current) {
            SetSpritePhase(pCrosshair, current->HudPhase);
            SetSpritePhase(pWeaponIcon, current->IconPhase);
        }
    }
    // Lock states other than these three leave the crosshair phase as it was.
    if (current && current->Kind == ZVWEAPON_MISSILE && current->NeedsLock) {
        switch (player->LockState) {
        case ZVLOCK_LOCKED: SetSpritePhase(pCrosshair, current->HudPhaseLocked); break;
        case ZVLOCK_LOCKING: SetSpritePhase(pCrosshair, current->HudPhaseLocking); break;
        case ZVLOCK_SEARCHING: SetSpritePhase(pCrosshair, current->HudPhase); break;
        default: break;
        }
    }
    // Clearing the flags here means the ammunition count is refreshed once per change.
    if (player->WeaponChanged || player->MissileFired) {
        ShowAmmo(player->CurrentBay);
        player->WeaponChanged = 0;
        player->MissileFired = 0;
    }
}

void CVLAYER_HUD::ShowTopMessage()
{
    CVSPRITE* face = Sprites[HUD_TOPFACE];
    // When TopTime is 0, the face is hidden and the text sprite is removed.
    if (pScene->TopTime == 0) {
        ShowSprite(face, 0);
        ReplaceSprite(Sprites[HUD_TOPTEXT], nullptr);
        return;
    }
    // The text sprite is rebuilt only when the message changes or the sprite is missing. Its width
    // is whatever is left up to 470.
    if (TopMessage != pScene->TopText || !Sprites[HUD_TOPTEXT]) {
        ReplaceSprite(Sprites[HUD_TOPTEXT], nullptr);
        TopMessage = pScene->TopText;
        SetSpritePhase(face, FacePhase(pScene->TopFace()));
        ShowSprite(face, 1);
        CVSPRITE* text = MakeText(pTopFont, CvWiden(TopMessage.c_str()), 470 - TopMsgX);
        if (text) {
            AddSprite(text, TopMsgX, TopMsgY, 5, 0, 0, 0);
            Sprites[HUD_TOPTEXT] = text;
        }
    }
    // The countdown goes down by one on every update while a message is showing.
    --pScene->TopTime;
}
