/*
 * Builds and drives the second game's cockpit display as a sprite layer. Init reads positions and
 * files from the cockpit definition, creates the sprites, and adds two auto-aim bitmap layers to
 * the window, which Release must later take out of that window. Update runs once per frame and
 * passes the player through helpers that set sprite phases for speed, shield, hull, target,
 * weapons and marks. It shares countdowns with the scene: it decrements TopTime and RadioTime each
 * frame, so the scene only has to set them.
 */
#include "game2/cvlayer_hud.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/core/cvlayer_window.h"
#include "base/libc/cverror.h"
#include "base/libc/cvtools.h"
#include "base/sprites/cvfont.h"
#include "base/tools/cviniread.h"
#include "campaign/mission/zvmissionstate.h"
#include "g3d/cvlayer_qbitmap.h"
#include "game2/zvbattleapi.h"
#include "game2/zvobject2record.h"
#include "game2/zvplayer.h"
#include "objects/zvgamecontext.h"
#include "objects/zvplayer.h"
#include "objects/zvscene.h"

namespace game2 {

namespace {

constexpr const char* kGfx = "gfx";
constexpr const wchar_t* kFaceFrame = L"gfx\\pilotfaceframe.spr";
// The phases of the target's bars run 0 to this.
constexpr int64_t kTargetBarTop = 19;
// The radio line's sprite width and its slide per frame.
constexpr int32_t kRadioWidth = 480;
constexpr int32_t kRadioStep = 8;
// The jump button's blink: frames per period, the first half dark.
constexpr int32_t kBlinkPeriod = 20;
// Full shield glow.
constexpr int64_t kGlowFull = 32;
// The hardest difficulty shows no auto-aim marks.
constexpr int32_t kHardDifficulty = 2;

struct HullRow {
    const char* ship;
    const char* sprite;
};

// Maps ship names to hull sprites; the S_ names reuse the sprites of their plain ship.
constexpr HullRow kHullTable[] = {
    {"Player_Merlin", "gfx/hud_fed/hull_fed1.spr"},
    {"Player_Falcon", "gfx/hud_fed/hull_fed2.spr"},
    {"Player_Owl", "gfx/hud_fed/hull_fed3.spr"},
    {"Player_Albatross", "gfx/hud_fed/hull_fed4.spr"},
    {"Player_Sloop", "gfx/hud/hull_pir1.spr"},
    {"Player_Schooner", "gfx/hud/hull_pir2.spr"},
    {"Player_Brigantine", "gfx/hud/hull_pir3.spr"},
    {"Player_Frigate", "gfx/hud/hull_pir4.spr"},
    {"Player_Scarab", "gfx/hud_wat/hull_watch1.spr"},
    {"Player_DragonFly", "gfx/hud_wat/hull_watch2.spr"},
    {"S_Player_Merlin", "gfx/hud_fed/hull_fed1.spr"},
    {"S_Player_Owl", "gfx/hud_fed/hull_fed3.spr"},
    {"S_Player_Sloop", "gfx/hud/hull_pir1.spr"},
    {"S_Player_Brigantine", "gfx/hud/hull_pir3.spr"},
};

// value * scale / divisor in 64 bits, cut back to 32 (0 for a zero divisor).
// A gauge's phase: value x scale / divisor, 0 for a divisor of 0. A value below 0 (the
// hull of a ship that is dying) gives the empty gauge, phase 0: a phase of -1 would make
// the sprite pick a phase at random, from the engine's generator, which the flight's
// own random course also draws on.
int32_t Scaled(int64_t value, int64_t scale, int64_t divisor)
{
    // The product is formed in 64 bits before dividing. Example: value 49, scale 20 and divisor
    // 100 give 9; value -1 gives 0.
    return divisor == 0 ? 0 : static_cast<int32_t>(std::max<int64_t>(0, value * scale / divisor));
}

// The shield glow's alpha: 0 without shield, else the shield in 32 steps of the
// maximum, at most full (a maximum below 32 scales directly instead of dividing by 0).
uint32_t GlowAlpha(int64_t shield, int64_t maxShield)
{
    if (shield < 1) return 0;
    const int64_t step = maxShield / 32;
    // Example: a maximum of 320 has steps of 10, so shield 100 gives 10. A maximum of 20 has step
    // 0, so shield 10 gives 10 x 32 / 20 = 16. A shield above its maximum is held at 32.
    const int64_t alpha = step != 0 ? shield / step : shield * 32 / maxShield;
    return static_cast<uint32_t>(std::clamp<int64_t>(alpha, 0, kGlowFull));
}

// The ASCII letters of a text in upper case.
std::wstring Upper(std::wstring text)
{
    for (wchar_t& c : text)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    return text;
}

// Without a second-game record the player counts as able to use weapons, and TargetInSight below
// counts no target as in sight.
int32_t CanUseWeapons(const ::ZVPlayer& player)
{
    const ZVObjectRecord2* record = Record2(player);
    return record ? record->CanUseWeapons : 1;
}

int32_t TargetInSight(const ::ZVPlayer& player)
{
    const ZVObjectRecord2* record = Record2(player);
    return record ? record->bTargetInSight : 0;
}

}  // namespace

const char* HudHullSprite(const char* shipName)
{
    // A null name matches no row, just like an unknown ship.
    for (const HullRow& row : kHullTable)
        if (shipName && std::strcmp(row.ship, shipName) == 0) return row.sprite;
    return nullptr;
}

CVLAYER_HUD::CVLAYER_HUD() = default;

CVLAYER_HUD::~CVLAYER_HUD() = default;

CVSPRITE* CVLAYER_HUD::AddPicture(const CVINIREAD& cockpit, const char* key, int z, int shown)
{
    int x = 0, y = 0;
    std::wstring file;
    ReadGfxItem(cockpit, key, x, y, file);
    // A picture that is not shown is created with INVISIBLE; its position and file come from
    // ReadGfxItem.
    return NewSprite(file.c_str(), x, y, z, 0, shown ? 0 : INVISIBLE, 0);
}

int32_t CVLAYER_HUD::Difficulty() const
{
    // The battle's difficulty takes precedence over the mission state's; with neither, the
    // difficulty is 0, the easiest.
    if (pBattle) return pBattle->GetDifficulty();
    return pMissionState ? pMissionState->Difficulty() : 0;
}

bool CVLAYER_HUD::AutoMarksShown() const
{
    const ZVGameContext* context = ZvGameContext();
    return Difficulty() != kHardDifficulty && context && context->AutoTarget();
}

void CVLAYER_HUD::Init(ZVMissionState* missionState, const CVINIREAD& cockpit, ::ZVPlayer* player, ::ZVScene* scene,
                       CVWINDOW* window)
{
    pMissionState = missionState;
    pPlayer = player;
    pScene = scene;
    // Difficulty is read once, before the sprites, because it picks auto-fire's starting state and
    // which pair of marks is loaded.
    const int32_t difficulty = Difficulty();

    pFont = std::make_unique<CVFONT>();
    pFont->Load(CvWiden(cockpit.GetString("", "HudFont", kGfx, 0, 0)).c_str(), 0);
    pRadar = AddPicture(cockpit, "radar", 3, 1);
    pTop = AddPicture(cockpit, "top", 2, 1);
    pTShield = AddPicture(cockpit, "TShield", 4, 0);
    pTSystem = AddPicture(cockpit, "TSystem", 4, 0);
    pTHull = AddPicture(cockpit, "THull", 4, 0);
    pTopMsgFace = AddPicture(cockpit, "TopMsgFace", 4, 0);
    // The frame sits at the face picture's position, one level above it, and starts hidden like
    // the face.
    pTopMsgFrame = NewSprite(kFaceFrame, pTopMsgFace->PosX, pTopMsgFace->PosY, 5, 0, INVISIBLE, 0);
    SetSpritePhase(pTopMsgFrame, cockpit.GetInt(0, "TopMsgFrame", kGfx, 0, 0));
    pTopMsgFont = std::make_unique<CVFONT>();
    pTopMsgFont->Load(CvWiden(cockpit.GetString("", "TopMsgFont", kGfx, 0, 0)).c_str(), 0);
    nTopMsgX = cockpit.GetInt(0, "TopMsgPos", kGfx, 0, 0);
    nTopMsgY = cockpit.GetInt(0, "TopMsgPos", kGfx, 0, 1);

    pAutoFire = AddPicture(cockpit, "AutoFire", 2004, 1);
    // On the easiest difficulty auto-fire starts switched on, both in the button's phase and on
    // the player.
    if (difficulty == 0) {
        SetSpritePhase(pAutoFire, 1);
        if (player) player->FireToggle = 1;
    }
    for (int i = 0; i < 4; ++i) StylusControlArea[i] = cockpit.GetInt(0, "StylusControlArea", kGfx, 0, i);
    pSpeed = AddPicture(cockpit, "speed", 2, 1);
    nSpeedFrames = pSpeed->pBase ? pSpeed->pBase->PhaseCount() : 0;
    if (pBattle) {
        pBattle->SetTouchRect(ZVTOUCH_AUTOFIRE, pAutoFire->PosX, pAutoFire->PosY, pAutoFire->PosX + pAutoFire->SizeX,
                              pAutoFire->PosY + pAutoFire->SizeY);
        // The speed touch area reaches 3 pixels beyond the gauge on each side.
        pBattle->SetTouchRect(ZVTOUCH_SPEED, pSpeed->PosX - 3, pSpeed->PosY, pSpeed->PosX + pSpeed->SizeX + 3,
                              pSpeed->PosY + pSpeed->SizeY);
    }
    pShield = AddPicture(cockpit, "shield", 2, 1);
    pShield->SetAlpha(kGlowFull);
    pJumpButton = AddPicture(cockpit, "jumpbutton", 4, 0);
    pCrosshatch = AddPicture(cockpit, "crosshatch", 4, 1);

    // Rows are the easiest difficulty and any other. Columns are the mark shown without and with a
    // target in sight (see UpdateAutoMarks).
    const char* const marks[2][2] = {{"crosshatchauto_easy_0", "crosshatchauto_easy_1"},
                                     {"crosshatchauto_normal_0", "crosshatchauto_normal_1"}};
    const bool marksShown = AutoMarksShown();
    for (int i = 0; i < 2; ++i) {
        int x = 0, y = 0;
        std::wstring file;
        ReadGfxItem(cockpit, marks[difficulty == 0 ? 0 : 1][i], x, y, file);
        // These are window layers, not sprites of this layer, so their visibility is set on the
        // layer itself and Release takes them out.
        pAutoMark[i] = new CVLAYER_QBITMAP(file.c_str(), x, y);
        if (window) window->AddLayer(pAutoMark[i], 24);
        if (!marksShown) pAutoMark[i]->Visible = 0;
    }

    int hullX = 0, hullY = 0;
    std::wstring unused;
    ReadGfxItem(cockpit, "hull", hullX, hullY, unused);
    // Without a battle the name is empty and matches no row, so the missing hull sprite stops the
    // game through CV_FATAL.
    const char* hull = HudHullSprite(pBattle ? pBattle->ChosenShipName() : "");
    if (!hull) CV_FATAL(L"pHull", nullptr, nullptr);
    pHull = NewSprite(CvWiden(hull).c_str(), hullX, hullY, 3, 0, 0, 0);
    nHullFrames = pHull->pBase ? pHull->pBase->PhaseCount() : 0;
    pShips = AddPicture(cockpit, "ships", 2, 1);

    // Six values per bay for four bays: bay i's LED sits at WeaponPos[6i] and [6i+1], and the
    // weapon icon uses entries 2 and 3.
    for (int i = 0; i < 24; ++i) WeaponPos[i] = cockpit.GetInt(0, "WeaponPos", kGfx, 0, i);
    for (int i = 0; i < 8; ++i) TextPos[i] = cockpit.GetInt(0, "TextPos", kGfx, 0, i);
    nMsgX = cockpit.GetInt(0, "MsgPos", kGfx, 0, 0);
    nMsgY = cockpit.GetInt(0, "MsgPos", kGfx, 0, 1);

    const ZVWeaponInfo* first = BayWeapon(player, 0);
    pWeaponIcon = NewSprite(CvWiden(cockpit.GetString("", "WeaponIcon", kGfx, 0, 0)).c_str(), WeaponPos[2],
                            WeaponPos[3], 2, 0, 0, 0);
    if (first) SetSpritePhase(pWeaponIcon, first->IconPhase);
    {
        std::wstring file;
        ReadGfxItem(cockpit, "DisabledBay", nDisabledX, nDisabledY, file);
        pDisabledBay = NewSprite(file.c_str(), 0, 0, 0, 0, 0, 0);
    }
    const std::wstring led = CvWiden(cockpit.GetString("", "WeaponLed", kGfx, 0, 0));
    // Only bays holding a weapon get an LED; the others stay null, and UpdateWeapons skips them.
    for (int i = 0; i < 4; ++i)
        if (BayWeapon(player, i))
            pWeaponLed[i] = NewSprite(led.c_str(), WeaponPos[6 * i], WeaponPos[6 * i + 1], 2, 0, INVISIBLE, 0);

    // Text sprites from an earlier Init are dropped and their cached strings cleared, so the first
    // Update builds new ones.
    ReplaceSprite(pTopMsgText, nullptr);
    szTopMsg.clear();
    nShipsPhase = 0;
    ReplaceSprite(pRadioText, nullptr);
    szRadioText.clear();
    for (int i = 0; i < 4; ++i) {
        ReplaceSprite(pTargetText[i], nullptr);
        TargetTexts[i].clear();
    }
    ReplaceSprite(pAmmoText, nullptr);
    if (first && first->Kind == ZVWEAPON_MISSILE) ShowAmmo(0);
    if (player) player->CurrentBay = 0;
}

void CVLAYER_HUD::Release(CVWINDOW* window)
{
    for (CVLAYER_QBITMAP*& mark : pAutoMark) {
        if (mark && window) window->DeleteLayer(mark);
        mark = nullptr;
    }
}

void CVLAYER_HUD::Update(::ZVPlayer* player)
{
    // Nothing happens until bMenuAllowed is set and Init has created the speed sprite.
    if (!bMenuAllowed || !player || !pScene || !pSpeed) return;
    pPlayer = player;  // a respawned ship replaces the one Init saw
    UpdateJumpButton(player);
    UpdateBars(player);
    ShowTopMessage();
    UpdateTarget(player);
    UpdateRadio();
    SetSpritePhase(pShips, nShipsPhase);
    UpdateWeapons(player);
    UpdateAutoMarks(player);
}

void CVLAYER_HUD::UpdateJumpButton(const ::ZVPlayer* player)
{
    int32_t phase = player->JumpFlag;
    if (player->HyperRunning) {
        phase = -1;
    } else {
        ++nBlink;
        // With a period of 20, frames where nBlink mod 20 is 0 to 9 hide the button and frames 10
        // to 19 show JumpFlag's phase. A running jump hides the button throughout.
        if (nBlink % kBlinkPeriod < kBlinkPeriod / 2) phase = -1;
    }
    if (phase == -1) {
        ShowSprite(pJumpButton, 0);
    } else {
        ShowSprite(pJumpButton, 1);
        SetSpritePhase(pJumpButton, phase);
    }
}

void CVLAYER_HUD::UpdateBars(const ::ZVPlayer* player)
{
    int32_t speed = 0;
    // Entering a jump pins the gauge at full. Otherwise, with 16 frames for example, speed 50 of
    // 100 gives 15 x 50 / 100 = 7, and anything above the maximum speed is capped at 15.
    if (player->HyperRunning && player->HyperPhase == ZVJUMP_ENTER)
        speed = nSpeedFrames - 1;
    else if (player->MaxSpeed != 0)
        speed = static_cast<int32_t>(std::min<int64_t>(
            nSpeedFrames - 1, int64_t(nSpeedFrames - 1) * player->Speed / player->MaxSpeed));
    SetSpritePhase(pSpeed, speed);

    if (player->MaxShield == 0) {
        SetSpritePhase(pShield, 0);
    } else {
        const uint32_t alpha = GlowAlpha(player->Shield, player->MaxShield);
        // The alpha is set and the sprite invalidated only when the value changes.
        if (pShield->Alpha != alpha) {
            pShield->SetAlpha(alpha);
            InvalidateSprite(pShield);
        }
    }
    // Subtracting 1 from the hull puts a full hull in the top frame: 100 of 100 with 20 frames
    // gives 19, not 20, and a hull of 0 gives phase 0.
    SetSpritePhase(pHull, Scaled(int64_t(player->Hull) - 1, nHullFrames, player->MaxHull));
}

void CVLAYER_HUD::UpdateTarget(::ZVPlayer* player)
{
    std::wstring lines[4];
    ZVObject* target = player->pTarget.Get();
    // With no target, the ships icon goes to phase 0 and the target information is cleared.
    if (!target) {
        nShipsPhase = 0;
        SetTargetInfo(lines, 0);
        return;
    }
    SetSpritePhase(pTSystem, Scaled(target->System, kTargetBarTop, target->MaxSystem));
    const struct {
        CVSPRITE* sprite;
        int32_t value, max;
    } bars[] = {{pTShield, target->Shield, target->MaxShield}, {pTHull, target->Hull, target->MaxHull}};
    for (const auto& bar : bars) {
        if (bar.max != 0) {
            // Target bars run from phase 0 to 19: shield 30 of 60 gives 30 x 19 / 60 = 9. A target
            // with no shield or hull maximum has that bar hidden.
            SetSpritePhase(bar.sprite, Scaled(bar.value, kTargetBarTop, bar.max));
            ShowSprite(bar.sprite, 1);
        } else {
            SetSpritePhase(bar.sprite, 0);
            ShowSprite(bar.sprite, 0);
        }
    }
    nShipsPhase = target->HUDIcon;
    lines[0] = CvWiden(target->Name);
    lines[1] = DistanceText(target, player);
    SetTargetInfo(lines, 1);
}

void CVLAYER_HUD::ShowTopMessage()
{
    if (pScene->TopTime <= 0) {
        ShowSprite(pTopMsgFace, 0);
        ShowSprite(pTopMsgFrame, 0);
        ReplaceSprite(pTopMsgText, nullptr);
        return;
    }
    // The text sprite is rebuilt only when the scene's text changed or no sprite exists, so a
    // message lasting several frames is drawn once.
    if (szTopMsg != pScene->TopText || !pTopMsgText) {
        ReplaceSprite(pTopMsgText, nullptr);
        szTopMsg = pScene->TopText;
        SetSpritePhase(pTopMsgFace, FacePhase(pScene->TopFace()));
        ShowSprite(pTopMsgFace, 1);
        ShowSprite(pTopMsgFrame, 1);
        CVSPRITE* text = MakeText(pTopMsgFont.get(), CvWiden(szTopMsg), 470 - nTopMsgX);
        if (text) {
            AddSprite(text, nTopMsgX, nTopMsgY, 5, 0, 0, 0);
            pTopMsgText = text;
        }
    }
    // TopTime counts down by one per frame here; the message hides on the frame after it reaches
    // 0.
    --pScene->TopTime;
}

void CVLAYER_HUD::UpdateRadio()
{
    if (pScene->RadioTime > 0) {
        const std::wstring text = Upper(CvWiden(pScene->RadioText));
        // The same text keeps its sprite and slides 8 pixels left per frame, never past nMsgX.
        if (text == szRadioText && pRadioText) {
            if (pRadioText->PosX != nMsgX) MoveSprite(pRadioText, std::max(pRadioText->PosX - kRadioStep, nMsgX),
                                                      pRadioText->PosY);
        } else {
            // A new text replaces the sprite at nMsgX, in upper case and drawn with BLT_LIGHTEN.
            ReplaceSprite(pRadioText, nullptr);
            szRadioText = text;
            CVSPRITE* sprite = MakeText(pFont.get(), text, kRadioWidth);
            if (sprite) {
                AddSprite(sprite, nMsgX, nMsgY, 4, 0, BLT_LIGHTEN, 0);
                pRadioText = sprite;
            }
        }
        --pScene->RadioTime;
        return;
    }
    // Once RadioTime runs out, the line slides off to the left at 8 pixels a frame and is deleted
    // when it lies a full 480-pixel width before nMsgX, which is 60 frames from nMsgX.
    if (!pRadioText) return;
    MoveSprite(pRadioText, pRadioText->PosX - kRadioStep, pRadioText->PosY);
    if (pRadioText->PosX <= nMsgX - kRadioWidth) {
        ReplaceSprite(pRadioText, nullptr);
        szRadioText.clear();
    }
}

void CVLAYER_HUD::UpdateWeapons(::ZVPlayer* player)
{
    const ZVWeaponInfo* current = BayWeapon(player, player->CurrentBay);
    // The LEDs, crosshatch, icon and disabled cover are redrawn only when a weapon or bay changes.
    const bool baysChanged = player->WeaponChanged || player->BaysChanged;
    if (baysChanged) {
        for (int i = 0; i < 4; ++i) {
            CVSPRITE* led = pWeaponLed[i];
            if (!BayWeapon(player, i) || !led) continue;
            if (i == player->CurrentBay) {
                SetSpritePhase(led, i);
                ShowSprite(led, 1);
            } else {
                ShowSprite(led, 0);
            }
        }
        if (current) {
            SetSpritePhase(pCrosshatch, current->HudPhase);
            SetSpritePhase(pWeaponIcon, current->IconPhase);
        }
        pDisabledBay->SetPos(nDisabledX + 4, nDisabledY + 4, 10);
        // The bay is covered when the record forbids weapons, the current bay is empty, or its
        // weapon is not usable.
        ShowSprite(pDisabledBay, CanUseWeapons(*player) == 0 || !current || !current->Usable);
    }
    // For lock-guided missiles the crosshatch shows the lock state every frame; any other lock
    // state leaves the phase as it was.
    if (current && current->Kind == ZVWEAPON_MISSILE && current->NeedsLock) {
        switch (player->LockState) {
        case ZVLOCK_LOCKED: SetSpritePhase(pCrosshatch, current->HudPhaseLocked); break;
        case ZVLOCK_LOCKING: SetSpritePhase(pCrosshatch, current->HudPhaseLocking); break;
        case ZVLOCK_SEARCHING: SetSpritePhase(pCrosshatch, current->HudPhase); break;
        default: break;
        }
    }
    // The second game's player marks its launches in AmmoChanged, the shared one in MissileFired.
    auto* player2 = dynamic_cast<game2::ZVPlayer*>(player);
    // The change flags are cleared only after the ammo is shown, so each change is shown once.
    if (baysChanged || player->MissileFired || (player2 && player2->AmmoChanged)) {
        ShowAmmo(player->CurrentBay);
        player->WeaponChanged = 0;
        player->BaysChanged = 0;
        player->MissileFired = 0;
        if (player2) player2->AmmoChanged = 0;
    }
}

void CVLAYER_HUD::UpdateAutoMarks(const ::ZVPlayer* player)
{
    const bool shown = AutoMarksShown();
    const int32_t inSight = TargetInSight(*player) ? 1 : 0;
    for (int i = 0; i < 2; ++i) {
        CVLAYER_QBITMAP* mark = pAutoMark[i];
        if (!mark) continue;
        // Mark 0 shows while no target is in sight and mark 1 while one is, both only when auto
        // marks are allowed.
        const int32_t visible = shown && inSight == i ? 1 : 0;
        // A mark whose visibility is unchanged is not invalidated.
        if (mark->IsVisible() == visible) continue;
        mark->Visible = static_cast<uint32_t>(visible);
        mark->Invalidate();
    }
}

}  // namespace game2
