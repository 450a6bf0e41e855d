// The battle screen's flight: building and tearing down the view, starting the
// mission, the weapon bays, the tick and paint, and the counters the objects call.
#include "game2/zvbattle.h"

#include "base/core/cvlayer_window.h"
#include "base/libc/cvrandom.h"
#include "base/sound/cvsound.h"
#include "base/sprites/cvfont.h"
#include "base/sprites/cvsprite.h"
#include "campaign/mission/zvmissionstate.h"
#include "g3d/cvlayer_3d.h"
#include "g3d/cvlayer_qbitmap.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3dmodel.h"
#include "g3d/g3draster.h"
#include "game2/cvlayer_3dbackground.h"
#include "game2/g3dbgstars2.h"
#include "game2/zvdrift.h"
#include "game2/zvgame.h"
#include "game2/zvobject2rules.h"
#include "game2/zvpilot.h"
#include "game2/zvscene.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/layers/fade/cvlayer_fade.h"
#include "modules/ui/uimenu.h"
#include "objects/zvplayer.h"
#include "platform/platform.h"

#include <cstring>

namespace game2 {

namespace {

// The battle window's size in pixels (480 wide, 640 high); the width also goes to the camera in
// Create.
constexpr int kFrameWidth = 480;
constexpr int kFrameHeight = 640;
// The 3D view above the cockpit's lower edge.
constexpr uint16_t kViewBottom = 512;
// The camera's scales and plane distance.
constexpr uint16_t kScaleX = 1365, kScaleY = 682, kPlane = 256;

// Layer depths in the battle window.
constexpr int kBackZ = 3, kViewZ = 10, kCockpitZ = 25, kOverlayZ = 99,
              kFadeZ = 100, kPauseZ = 1000;

// Background flags: tunnel and stars, the pictures with nebulas; gradient or clear.
constexpr int32_t kBackTunnelStars = 0x14, kBackPictures = 0x02, kBackGradient = 0x08, kBackClear = 0x01;

// The fade layer's start: red, level 0, a level step every ten ticks.
constexpr uint16_t kFadeColour = 0xF800;
// StepFade lowers the fade level by one every kFadeStep ticks; with the 25 ms tick that is one
// level every 250 ms.
constexpr int kFadeStep = 10;

// Music volume levels become the sound manager's volume times this; the song plays whole.
constexpr int kVolumeUnit = 64;
constexpr int kSongVolume = 256;

// The touch rows as the screen starts (rows 4 to 7 are set at run time).
constexpr ZVTouchRow kTouchRows[ZV_TOUCH_ROWS + 1] = {
    {46, 520, 144, 620, ZVTOUCH_WEAPON}, {42, 0, 150, 32, ZVTOUCH_JUMP},       {380, 4, 470, 34, ZVTOUCH_PAUSE},
    {368, 538, 458, 614, ZVTOUCH_FIRE},  {34, 608, 140, 636, ZVTOUCH_AUTOFIRE}, {0, 0, 0, 0, ZVTOUCH_SPEED},
    {0, 0, 0, 0, ZVTOUCH_TARGET},      {0, 0, 0, 0, -1}};

}  // namespace

// The touch rows are copied from the start table here and again in Create, so rows set at run time
// by one flight do not carry into the next.
ZVBattle::ZVBattle(CVDISPLAY* display) : CVSCREEN(display, "Battle")
{
    Interval = 25;
    for (int i = 0; i <= ZV_TOUCH_ROWS; ++i) TouchRows[i] = kTouchRows[i];
    FogColors.Open("FogColors.ini");
}

ZVBattle::~ZVBattle()
{
    // Release does nothing unless a flight is built, so a screen never activated is only closed
    // here.
    if (created_) Release();
    FogColors.Close();
}

// pGame is taken to be a CVZVGame; a null pGame gives null, which Pilot and the counters check.
CVZVGame* ZVBattle::Game() const { return static_cast<CVZVGame*>(pGame); }

ZVPilot* ZVBattle::Pilot() const
{
    const CVZVGame* game = Game();
    return game ? game->ActivePilot() : nullptr;
}

// Runs before Create: it sets lives (1, or 3 in survival) and zeroes only the pilot's per-mission
// counters, while the lifetime counters keep adding up through the Count methods. bSurvivalLives
// is set in survival even with no pilot.
void ZVBattle::Activate(void* param)
{
    bSurvivalLives = 0;
    nMode = ZvScreenParamValue(param);
    // A flight launched from the menu flies the pilot's campaign mission; flown again
    // it flies the same one.
    if (!bSameMissionAgain) {
        const ZVPilot* pilot = Pilot();
        nCampaignMission = pilot ? pilot->CampaignMission : 0;
    }
    // Cleared on every activation, so only the one activation after a replay request reuses
    // nCampaignMission.
    bSameMissionAgain = false;
    if (ZVPilot* pilot = Pilot()) {
        pilot->Lives = 1;
        if (nMode == ZV_MODE_SURVIVAL) {
            pilot->Lives = 3;
            bSurvivalLives = 1;
        }
        pilot->MissionTime = 0;
        pilot->MissionLasersFired = 0;
        pilot->MissionMissilesFired = 0;
        pilot->MissionLaserHits = 0;
        pilot->MissionMissileHits = 0;
        pilot->MissionLaserKills = 0;
        pilot->MissionMissileKills = 0;
    } else if (nMode == ZV_MODE_SURVIVAL) {
        bSurvivalLives = 1;
    }
    // Each flight seeds the shared generator from the tick count, so two flights of one mission
    // differ.
    CvSrand(static_cast<unsigned>(GetTickCount()));
    nShownScore = 0;
    bPackageFading = 0;
    nKeyBits = 0;
    nPadBits = 0;
    Create();
}

void ZVBattle::Deactivate()
{
    EndWarpColors();
    Release();
}

// Needs the running game and its mission state: the mission is asserted and the game is used
// without a further check. A flight still built is torn down first, so Create may be called again
// (REPLAY) without leaking layers.
void ZVBattle::Create()
{
    if (created_) Release();
    CVZVGame* game = Game();
    ZVMissionState* mission = game ? game->pMissionState : nullptr;
    CV_ASSERT(mission);
    ZVPilot* pilot = game->ActivePilot();

    // 1. Nothing of an earlier flight is kept.
    pViewLayer = nullptr;
    pRadarLayer = nullptr;
    pBackLayer = nullptr;
    pCockpitLayer = nullptr;
    pHud = nullptr;
    pTubesLayer = nullptr;
    pTubesSprite = nullptr;
    pPauseMenu = pResultsMenu = nullptr;
    pPauseLayer = pResultsLayer = nullptr;
    pFadeLayer = nullptr;
    pOverlayLayer = nullptr;
    pPackageIcon = pPackageText = nullptr;
    pSmallFont = pTextFont = nullptr;
    for (CVSPRITE*& digit : pScoreDigit) digit = nullptr;
    pLifeIcon = pLivesDigit = nullptr;
    pText1 = pText2 = nullptr;
    bText1Active = bText2Active = 0;
    bMenuShown = bResultsShown = 0;
    nStickX = nStickY = 0;
    bStickHeld = 0;
    nRace = 0;
    hasPendingEnd_ = false;
    pendingEnd_ = 0;
    // A flight built afresh (REPLAY's too) is a new showing of its parts.
    Presses.See(CurrentPart());
    for (int i = 0; i <= ZV_TOUCH_ROWS; ++i) TouchRows[i] = kTouchRows[i];

    // The flight's live objects are counted in its own table.
    pObjectTable = std::make_unique<VObjectTable>();
    // The table is made before its scope and Release resets the scope before the table, so the
    // scope never outlives the table it installs.
    pObjectScope = std::make_unique<VObjectTable::Scope>(*pObjectTable);
    // From here Release tears down whatever part was built.
    created_ = true;

    // 2.-3. Window, scene and camera.
    pWindow = CreateWindowAt(0, 0, kFrameWidth, kFrameHeight, 0);
    pScene = new ZVScene(nullptr, game->IsLight(), game->Trails());
    pCamera = new G3DCamera(0, kViewBottom, 0, kFrameWidth, kScaleX, kScaleY, kPlane);
    pScene->SetCamera(pCamera);

    // 4. Background.
    const ZVSettings& settings = game->Settings;
    // Example: nebulas and gradient on give 0x14|0x02|0x08 = 0x1E; both off give 0x14|0x01 = 0x15.
    int32_t flags = settings.DrawNebulas ? (kBackTunnelStars | kBackPictures) : kBackTunnelStars;
    flags |= settings.DrawGradient ? kBackGradient : kBackClear;
    pBackLayer = new CVLAYER_3DBACKGROUND(pScene, pCamera, flags);
    pBackLayer->SetViewSize(pCamera->Right, pCamera->Bottom);
    pWindow->AddLayer(pBackLayer, kBackZ);
    pBackLayer->pStars->PictureLayer = pBackLayer;
    pBackLayer->pStars->NebulaSwitch = settings.DrawNebulas;
    pScene->pStars = pBackLayer->pStars.get();
    G3DDitherTextures = settings.DitherTextures ? 1 : 0;

    // 5. The view layer owns the scene; the scene knows the screen.
    pViewLayer = new CVLAYER_3DVECTOR(pScene, pCamera);
    pViewLayer->SetViewSize(pCamera->Right, pCamera->Bottom);
    pWindow->AddLayer(pViewLayer, kViewZ);
    // Release relies on this ownership: deleting the view layer takes the scene and its camera, so
    // the scene is never deleted on its own.
    pScene->pOwner = pViewLayer;
    pScene->pScreen = this;
    pScene->pBattle = this;
    pScene->pPilot = pilot;
    pScene->pMission = mission;
    // Release clears this link only while it still points at this screen.
    if (game->World) Rules2(*game->World)->SetBattle(this);

    // 6.-7. Radar (with the HUD) and cockpit layer.
    pCockpitLayer = new CVLAYER_SPRITES;
    pWindow->AddLayer(pCockpitLayer, kCockpitZ);

    // 8. The pause menu, drawn once and hidden.
    pPauseLayer = new CVLAYER_SPRITES;
    pWindow->AddLayer(pPauseLayer, kPauseZ);
    pPauseLayer->SetPos(0, 0);
    pPauseMenu = new UIMENU(pPauseLayer);
    pPauseMenu->Load(L"menu3/gamemenu.def");
    pPauseMenu->Activate();
    pPauseMenu->Draw();
    pPauseMenu->FocusFirst();
    pPauseMenu->Draw();
    // The menu is loaded and drawn once here; clearing bit 0 only hides the layer, so opening the
    // pause menu later just shows it. The second Draw paints the focus set by FocusFirst.
    pPauseLayer->Visible &= ~1u;

    // 10.-11. Dust, then the mission's start with the player in the scene's slot.
    pScene->pBackground = std::make_unique<ZVDrift>();
    // The player is read back from the scene's slot once Start has run; it may be null, and the
    // steps below check for that.
    mission->Start(pScene, 0, pScene->pPlayer);
    ZVPlayer* player = pScene->pPlayer;

    // 12. The race by the player's model.
    if (player && player->MeshIndex[0] >= 0) {
        // Chosen by substring of the first mesh's name: "fed_ship" gives 0, "pir_ship" 1, any
        // other 2. With no mesh nRace stays 0. CreateOverlay uses it to pick its layout.
        if (const G3DMesh* mesh = G3DModelAt(player->MeshIndex[0])) {
            if (mesh->Name.find("fed_ship") != std::string::npos)
                nRace = 0;
            else if (mesh->Name.find("pir_ship") != std::string::npos)
                nRace = 1;
            else
                nRace = 2;
        }
    }

    // 13.-16. Weapon bays, cockpit and HUD.
    if (player) FillBays(mission, player);
    // Called even when the mission gave no player.
    CreateCockpit(mission, player);
    if (player) {
        // With no bay current, NextWeapon picks the weapon the flight starts with.
        player->CurrentBay = -1;
        NextWeapon(player);
    }

    // 17. Music.
    if (CVSOUND* sound = game->pSound) {
        // Example: a music level of 4 gives 4 × 64 = 256. Nothing is played when the mission names
        // no song.
        sound->SetMusicVolume(settings.MusicVolume * kVolumeUnit);
        if (!mission->Music.empty()) sound->PlayMusic(mission->Music.c_str(), kSongVolume);
    }

    // 18. Fade layer.
    pFadeLayer = new CVLAYER_FADE;
    // At level 0 Tick never calls StepFade; the fade only runs once a script raises the level
    // through SetFadeLayer.
    pFadeLayer->SetLevel(0);
    pFadeLayer->SetColor(kFadeColour);
    nFadeCount = 0;
    nFadeStep = kFadeStep;
    pWindow->AddLayer(pFadeLayer, kFadeZ);

    // 19.-21. Overlay: package icon, survival lives and score, fonts.
    CreateOverlay();

    // 22.-23.
    if (pilot) {
        // Only campaign flights count as played; the score restarts at 0 each flight, matching
        // nShownScore reset in Activate.
        if (nMode == ZV_MODE_CAMPAIGN) ++pilot->MissionsPlayed;
        pilot->Score = 0;
    }
    nPauseTicks = 0;
    nJumpTicks = 0;
    nPointerDX = nPointerDY = 0;
}

// Bay 0 always gets the mission's default laser (asserted); bays 1 to 3 take the mission's chosen
// weapons 0 to 2, and a missing choice leaves that bay null.
void ZVBattle::FillBays(ZVMissionState* mission, ZVPlayer* player)
{
    CV_ASSERT(mission->pDefaultLaser);
    player->Bays[0] = mission->pDefaultLaser->Clone();
    for (int bay = 1; bay < 4; ++bay) {
        // The third unit may be none (-1): that bay stays empty.
        const ZVWeaponInfo* weapon = mission->ChosenWeapon(bay - 1);
        player->Bays[bay] = weapon ? weapon->Clone() : nullptr;
    }
}

void ZVBattle::CreateOverlay()
{
    pOverlayLayer = new CVLAYER_SPRITES;
    pPackageIcon = pOverlayLayer->NewSprite(L"gfx/survivor_icons.spr", 4, 20, 0, 0, 0, 0);
    // The icon stays in the layer hidden until a script calls SetPackageIcon; EndPackageNotice
    // hides it again but keeps it.
    pPackageIcon->Show(0);
    pSmallFont = new CVFONT;
    pSmallFont->Load(L"font1", 0);
    // Lives and the six score digits exist only in survival; in other modes they stay null, so
    // ShowLives returns false and TickScore is not called.
    if (nMode == ZV_MODE_SURVIVAL) {
        const ZVPilot* pilot = Pilot();
        const bool fed = nRace == 0;
        pLifeIcon = pOverlayLayer->NewSprite(L"gfx/life.spr", fed ? 175 : 223, 24, 0, 0, 0, 0);
        pLivesDigit = pOverlayLayer->NewSprite(L"gfx/score_numbers.spr", fed ? 160 : 209, fed ? 36 : 34, 0,
                                               pilot ? pilot->Lives : 0, 0, 0);
        // Digit i shows the 10^i place, 12 pixels left of digit i-1. Fed layout: ones at x 294,
        // the sixth digit at 234. Other races: 262 down to 202.
        for (int i = 0; i < 6; ++i)
            pScoreDigit[i] =
                pOverlayLayer->NewSprite(L"gfx/score_numbers.spr", (fed ? 294 : 262) - 12 * i, fed ? 36 : 6, 0, 0, 0, 0);
    }
    pTextFont = new CVFONT;
    pTextFont->Load(L"sp_age_ye_16", 0);
    pWindow->AddLayer(pOverlayLayer, kOverlayZ);
}

// created_ is cleared first, so a nested or repeated call returns at once. The order matters:
// overlay sprites go while their layer still exists; scene objects go before the mission forgets
// the scene; the HUD goes before the layers; radar and cockpit go after the view; the window goes
// last with what remains in it.
void ZVBattle::Release()
{
    if (!created_) return;
    created_ = false;
    CVZVGame* game = Game();
    ZVMissionState* mission = game ? game->pMissionState : nullptr;

    delete pTextFont;
    pTextFont = nullptr;
    delete pSmallFont;
    pSmallFont = nullptr;
    delete pTubesSprite;
    pTubesSprite = nullptr;
    if (pOverlayLayer) {
        CVSPRITE* sprites[] = {pPackageIcon, pLivesDigit, pLifeIcon, pScoreDigit[0], pScoreDigit[1], pScoreDigit[2],
                               pScoreDigit[3], pScoreDigit[4], pScoreDigit[5], pText1, pText2, pPackageText};
        for (CVSPRITE* sprite : sprites)
            if (sprite) pOverlayLayer->DeleteSprite(sprite);
    }
    pPackageIcon = pLivesDigit = pLifeIcon = pText1 = pText2 = pPackageText = nullptr;
    for (CVSPRITE*& digit : pScoreDigit) digit = nullptr;
    bPackageFading = bText1Active = bText2Active = 0;
    // No tick or input acts during the teardown.
    bMenuShown = 1;

    if (pScene) pScene->DeleteAllObjects();
    if (mission) {
        mission->RemovePlayer();
        // The scene goes with the view layer below.
        mission->ForgetScene(pScene);
    }
    if (game && game->World && Rules2(*game->World)->Battle() == this) Rules2(*game->World)->SetBattle(nullptr);

    // The menu layers leave the window before their menus and layers are deleted, so the window
    // holds no deleted layer.
    for (CVLAYER_SPRITES* layer : {pPauseLayer, pResultsLayer})
        if (layer && pWindow) pWindow->RemoveLayer(layer);
    delete pPauseMenu;
    delete pResultsMenu;
    pPauseMenu = pResultsMenu = nullptr;
    delete pPauseLayer;
    delete pResultsLayer;
    pPauseLayer = pResultsLayer = nullptr;

    // Each layer leaves the window and goes once; the view layer takes the scene and
    // the scene its camera; the background layer its background object.
    ReleaseHud();
    CVLAYER* layers[] = {pFadeLayer, pOverlayLayer, pBackLayer, pViewLayer};
    for (CVLAYER* layer : layers)
        if (layer && pWindow && pWindow->RemoveLayer(layer)) delete layer;
    ReleaseRadarAndCockpit();
    pFadeLayer = nullptr;
    pOverlayLayer = nullptr;
    pBackLayer = nullptr;
    pViewLayer = nullptr;
    pCockpitLayer = nullptr;
    pScene = nullptr;
    pCamera = nullptr;
    // The window goes with what is left in it (the tubes layer).
    if (pWindow) DeleteWindow(pWindow);
    pWindow = nullptr;
    pTubesLayer = nullptr;
    nStickX = nStickY = 0;
    nPointerDX = nPointerDY = 0;
    bStickHeld = 0;
    hasPendingEnd_ = false;
    // Every object of the flight went with the scene.
    pObjectScope.reset();
    pObjectTable.reset();
}

// Does nothing outside a built flight or while a menu is up. The jump countdown runs even during a
// script pause.
void ZVBattle::Tick()
{
    if (!created_ || bMenuShown) return;
    // Example: PressJump(3) triggers on the third tick, first forcing the pilot's lives to 1.
    if (nJumpTicks != 0 && --nJumpTicks == 0) {
        if (ZVPilot* pilot = Pilot()) pilot->Lives = 1;
        pScene->OnHyperJumpPressed(1);
    }
    // During a script pause the scene is not updated, but the fade, package notice, score and text
    // lines still tick.
    if (nPauseTicks != 0) {
        --nPauseTicks;
    } else {
        // EndMission sees inUpdate_ and only records the result, so the end is never carried out
        // while the scene is mid-update.
        inUpdate_ = true;
        pScene->Update(nullptr);
        inUpdate_ = false;
        if (hasPendingEnd_) {
            hasPendingEnd_ = false;
            // May leave the screen: nothing after it.
            RunMissionEnd(pendingEnd_);
            return;
        }
    }
    if (pScene->EndFlag) {
        // Leaves the screen, so nothing after it may run.
        Game()->ReturnToMenu(nStatus);
        return;
    }
    if (pFadeLayer && pFadeLayer->Level > 0) StepFade();
    TickPackage();
    if (nMode == ZV_MODE_SURVIVAL) TickScore();
    TickTextLine(pText1, bText1Active, fText1Time);
    TickTextLine(pText2, bText2Active, fText2Time);
}

void ZVBattle::StepFade()
{
    // Example: with a step of 10 the level drops on every tenth call. Tick stops calling once the
    // level reaches 0.
    if (++nFadeCount >= nFadeStep) {
        pFadeLayer->SetLevel(pFadeLayer->Level - 1);
        nFadeCount = 0;
    }
}

void ZVBattle::TickPackage()
{
    if (!bPackageFading) return;
    // The time drops by 0.4 per tick and the alpha is capped at 32. A notice set to 10 fades over
    // about 25 ticks, and is removed on the first tick its time falls below zero.
    fPackageTime -= 0.4f;
    const int32_t alpha = fPackageTime > 32.0f ? 32 : static_cast<int32_t>(fPackageTime);
    if (fPackageTime < 0.0f) {
        EndPackageNotice();
        return;
    }
    if (pPackageIcon) pPackageIcon->SetAlpha(static_cast<uint32_t>(alpha));
    if (pPackageText) pPackageText->SetAlpha(static_cast<uint32_t>(alpha));
}

// The icon is only hidden, so SetPackageIcon can reuse it. The text sprite is deleted and nulled,
// which HasPackageText reports.
void ZVBattle::EndPackageNotice()
{
    fPackageTime = 0.0f;
    bPackageFading = 0;
    if (pPackageIcon) pPackageIcon->Show(0);
    if (pPackageText) {
        pPackageText->Show(0);
        if (pOverlayLayer) pOverlayLayer->DeleteSprite(pPackageText);
        pPackageText = nullptr;
    }
}

int32_t ZVBattle::PackageIconY() const { return pPackageIcon ? pPackageIcon->PosY : 0; }

// The shown score climbs by 10 a tick while more than 10 behind, then by 1. Example: a score of 25
// from 0 shows 10, 20, then 21 to 25.
void ZVBattle::TickScore()
{
    constexpr uint32_t kMaxScore = 999999;
    ZVPilot* pilot = Pilot();
    if (!pilot) return;
    const auto score = static_cast<uint32_t>(pilot->Score);
    uint32_t& shown = nShownScore;
    if (shown < score && shown < kMaxScore) {
        if (score - shown > 10) {
            // At the top, both the shown score and the pilot's score are clamped. Example: shown
            // 999990 and score 1000500 set both to 999999.
            if (shown + 10 < kMaxScore) {
                shown += 10;
            } else {
                shown = kMaxScore;
                pilot->Score = static_cast<int>(kMaxScore);
            }
        } else {
            ++shown;
        }
    }
    // Example: 1234 sets digits 0 to 3 to 4, 3, 2, 1 and the two top digits to 0.
    uint32_t rest = shown;
    for (CVSPRITE* digit : pScoreDigit) {
        if (digit) digit->SetPhase(static_cast<int>(rest % 10));
        rest /= 10;
    }
}

// Shared by both script lines with the same 0.4 decay and the 32 alpha cap as the package notice.
// At zero the sprite is deleted and the caller's pointer nulled through the reference.
void ZVBattle::TickTextLine(CVSPRITE*& sprite, int32_t& active, float& time)
{
    if (!active) return;
    time -= 0.4f;
    if (time <= 0.0f) {
        time = 0.0f;
        active = 0;
        if (sprite) {
            sprite->Show(0);
            if (pOverlayLayer) pOverlayLayer->DeleteSprite(sprite);
            sprite = nullptr;
        }
        return;
    }
    if (sprite) sprite->SetAlpha(static_cast<uint32_t>(time > 32.0f ? 32 : static_cast<int32_t>(time)));
}

void ZVBattle::PrePaint()
{
    if (!created_) return;
    // While a menu is up only the HUD is invalidated; the 3D view is left as last painted.
    if (bMenuShown) {
        InvalidateHud();
        return;
    }
    if (pViewLayer) pViewLayer->Invalidate();
    UpdateHud();
}

bool ZVBattle::ShowLives(int32_t lives)
{
    // Returns false outside survival, where no lives digit exists; the sprite's phase is the
    // number of lives.
    if (!pLivesDigit) return false;
    pLivesDigit->SetPhase(lives);
    return true;
}

// --- counters --------------------------------------------------------------

int32_t ZVBattle::CountLasersFired(int32_t n)
{
    // Adds n to both the lifetime and the mission totals and returns the new mission total, or 0
    // without a pilot; the other counters follow the same rule with a step of one.
    ZVPilot* pilot = Pilot();
    if (!pilot) return 0;
    pilot->LasersFired += n;
    return pilot->MissionLasersFired += n;
}

int32_t ZVBattle::CountMissileFired()
{
    ZVPilot* pilot = Pilot();
    if (!pilot) return 0;
    ++pilot->MissilesFired;
    return ++pilot->MissionMissilesFired;
}

int32_t ZVBattle::CountLaserHit()
{
    ZVPilot* pilot = Pilot();
    if (!pilot) return 0;
    ++pilot->LaserHits;
    return ++pilot->MissionLaserHits;
}

int32_t ZVBattle::CountMissileHit()
{
    ZVPilot* pilot = Pilot();
    if (!pilot) return 0;
    ++pilot->MissileHits;
    return ++pilot->MissionMissileHits;
}

int32_t ZVBattle::CountLaserKill()
{
    ZVPilot* pilot = Pilot();
    if (!pilot) return 0;
    ++pilot->LaserKills;
    return ++pilot->MissionLaserKills;
}

int32_t ZVBattle::CountMissileKill()
{
    ZVPilot* pilot = Pilot();
    if (!pilot) return 0;
    ++pilot->MissileKills;
    return ++pilot->MissionMissileKills;
}

int32_t ZVBattle::GetModelLod() const
{
    const CVZVGame* game = Game();
    // The model detail level from the settings, 0 when the screen is in no game.
    return game ? game->Settings.ModLod : 0;
}

int32_t ZVBattle::GetDifficulty() const
{
    const CVZVGame* game = Game();
    const ZVMissionState* mission = game ? game->pMissionState : nullptr;
    // 0 when there is no game or mission state.
    return mission ? mission->nDifficulty : 0;
}

}  // namespace game2
