// The battle screen's flight: building and tearing down the view, starting the
// mission, the tick and paint, and the end of the mission.
#include "game1/zvbattle.h"

#include "base/libc/cverror.h"
#include "base/libc/cvvariant.h"
#include "base/sound/cvsound.h"
#include "base/tools/cviniread.h"
#include "g3d/cvlayer_3d.h"
#include "g3d/cvlayer_qbitmap.h"
#include "g3d/cvlayer_radar.h"
#include "g3d/g3dbgstars.h"
#include "g3d/g3dcamera.h"
#include "game1/cvlayer_hud.h"
#include "game1/zvgame.h"
#include "campaign/mission/zvmissionstate.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/ui/uimenu.h"
#include "objects/zvdrift.h"
#include "objects/zvmissionresult.h"
#include "objects/zvplayer.h"
#include "objects/zvscene.h"
#include "plugins/script/vobjecttable.h"
#include "platform/platform.h"

namespace {

// The view covers the frame's width above the cockpit's lower edge.
constexpr int kViewHeight = 240;
// The radar's paint area (it clips to the renderer's clip rectangle).
constexpr int kRadarSize = 480;

// Keys of gfx/HUD/hud.ini in ZVBattleButton order; the constructor reads each key's four values as
// left, top, right and bottom.
constexpr const char* kButtonKeys[BATTLE_BUTTONS] = {"ChangeWeapon", "Jump", "Menu", "Fire", "AutoFire", "Speed"};

}  // namespace

ZVBattle::ZVBattle(CVDISPLAY* display) : CVSCREEN(display, "Battle")
{
    Interval = 20;
    CVINISECTION hud;
    hud.Open("gfx/HUD/hud.ini");
    hud.SelectSection("HUD");
    for (int b = 0; b < BATTLE_BUTTONS; ++b) {
        ZVRect& r = Buttons[b];
        r.Left = hud.GetInt(0, kButtonKeys[b], 0);
        r.Top = hud.GetInt(0, kButtonKeys[b], 1);
        r.Right = hud.GetInt(0, kButtonKeys[b], 2);
        r.Bottom = hud.GetInt(0, kButtonKeys[b], 3);
    }
}

ZVBattle::~ZVBattle()
{
    // Release is guarded by created_ as well, so the destructor of a screen that was never
    // activated ends no flight.
    if (created_) Release();
}

CVZVGame* ZVBattle::Game() const { return ZvOwnerGame(this); }

void ZVBattle::Activate(void*) { Create(); }

void ZVBattle::Deactivate() { Release(); }

// Each activation resets the per-flight state before building the view. Layers stack by depth:
// background 3, view 10, tubes 24, cockpit and HUD 25, radar 30, pause menu 1000. A null game or
// mission only fails the assert, and the game is dereferenced below.
void ZVBattle::Create()
{
    CVZVGame* game = Game();
    ZVMissionState* mission = game ? game->pMissionState : nullptr;
    CV_ASSERT(mission);
    Paused = 0;
    EndMenuShown = 0;
    StickX = StickY = 0;
    StickHeld = 0;
    LastTapFrame = 0;
    Text.clear();
    hasPendingEnd_ = false;
    pendingEnd_ = 0;
    pLoadingLayer = nullptr;
    pEndLayer = nullptr;

    pObjectTable = std::make_unique<VObjectTable>();
    pObjectScope = std::make_unique<VObjectTable::Scope>(*pObjectTable);

    const CvVariantTable& variant = CvGetVariantTable();
    const int width = variant.frameWidth, height = variant.frameHeight;
    pWindow = CreateWindowAt(0, 0, width, height, 0);
    pScene = new ZVScene(nullptr, game->IsLight(), game->Trails());
    // The camera's view is kViewHeight rows over the frame's full width. OnPlayerDeath later grows
    // the layers to the whole frame.
    pCamera = new G3DCamera(0, kViewHeight, 0, static_cast<uint16_t>(width), 1365, 1365, 256);
    pScene->SetCamera(pCamera);

    pBackground = new CVLAYER_3DBACKGROUND(pScene, pCamera, game->Settings.Nebulas ? 7 : 5);
    pBackground->SetViewSize(static_cast<uint32_t>(width), kViewHeight);
    // The scene borrows the background's stars; the background layer keeps ownership.
    pScene->pStars = pBackground->pStars.get();
    pWindow->AddLayer(pBackground, 3);

    pView = new CVLAYER_3DVECTOR(pScene, pCamera);
    pView->SetViewSize(static_cast<uint32_t>(width), kViewHeight);
    pScene->pOwner = pView;
    pScene->pScreen = this;
    pWindow->AddLayer(pView, 10);

    pRadar = new CVLAYER_RADAR(pScene, pCamera);
    pRadar->SetViewSize(kRadarSize, kRadarSize);
    pWindow->AddLayer(pRadar, 30);

    pCockpit = new CVLAYER_SPRITES;
    pWindow->AddLayer(pCockpit, 25);

    pPauseLayer = new CVLAYER_SPRITES;
    pWindow->AddLayer(pPauseLayer, 1000);
    pPauseMenu = std::make_unique<UIMENU>(pPauseLayer);
    pPauseMenu->Load(L"menu3/gamemenu.def");
    pPauseMenu->Activate();
    // The pause menu is loaded and active but hidden until the Menu button shows it.
    pPauseLayer->Visible = 0;

    pHud = new CVLAYER_HUD;
    pWindow->AddLayer(pHud, 25);
    pHud->pBattle = this;

    pScene->pBackground = std::make_unique<ZVDrift>();

    // The ship goes straight into the scene's player pointer.
    mission->Start(pScene, 0, pScene->pPlayer);
    // Start may leave the player null. The cockpit is then loaded with no player cockpit, and no
    // bays are filled.
    ZVPlayer* player = pScene->pPlayer;
    mission->LoadCockpit(player ? mission->PlayerCockpit(player) : nullptr);
    if (player) FillBays(player);

    int x = 0, y = 0;
    std::wstring file;
    // ReadGfxItem overwrites x, y and file, so the same variables serve the cockpit and then the
    // tubes.
    CVLAYER_HUD::ReadGfxItem(mission->Cockpit, "cockpit", x, y, file);
    auto* cockpit = new CVSPRITE;
    cockpit->Load(file.c_str(), 1, 0);
    pCockpit->AddSprite(cockpit, x, y, 1, 0, 0, 0);

    CVLAYER_HUD::ReadGfxItem(mission->Cockpit, "tubes", x, y, file);
    pTubes = new CVLAYER_QBITMAP(file.c_str(), x, y);
    pWindow->AddLayer(pTubes, 24);

    pHud->Init(mission, mission->Cockpit, player, pScene);
    if (player) {
        // FillBays left bay 0 current; it is set to -1 before NextWeapon runs.
        player->CurrentBay = -1;
        player->NextWeapon();
    }
    if (game->pSound) game->pSound->PlayMusic(mission->BattleMusic(), 128);
    // created_ is set last: Tick, PrePaint, OnPlayerDeath and the input handlers ignore the screen
    // until the build is complete.
    created_ = true;
}

void ZVBattle::FillBays(ZVPlayer* player)
{
    // Bay 0 always gets a clone of the default laser. Bays 1 to 3 get the chosen weapons 0 to 2,
    // so ChosenWeapon(2) returning null leaves Bays[3] null.
    ZVMissionState* mission = Game()->pMissionState;
    CV_ASSERT(mission->pDefaultLaser);
    player->Bays[0] = mission->pDefaultLaser->Clone();
    for (int bay = 1; bay < 4; ++bay) {
        // The third unit may be none (-1): that bay stays empty.
        const ZVWeaponInfo* weapon = mission->ChosenWeapon(bay - 1);
        player->Bays[bay] = weapon ? weapon->Clone() : nullptr;
    }
    player->CurrentBay = 0;
}

void ZVBattle::Release()
{
    // created_ is cleared before End, so a second Release, including one from the destructor,
    // returns at once.
    if (!created_) return;
    created_ = false;
    Text.clear();
    Paused = 1;
    CVZVGame* game = Game();
    End(*this, game ? game->pMissionState : nullptr);
    StickX = StickY = 0;
    StickHeld = 0;
}

void ZVBattle::Tick()
{
    // inUpdate_ brackets the update, so EndMission only records a result while the scene is
    // running.
    if (!created_ || Paused) return;
    inUpdate_ = true;
    pScene->Update(nullptr);
    inUpdate_ = false;
    if (hasPendingEnd_) {
        // The flag is cleared before FinishMission, which may rebuild or leave the screen.
        hasPendingEnd_ = false;
        // May leave the screen: nothing after it.
        FinishMission(pendingEnd_);
    }
}

void ZVBattle::PrePaint()
{
    if (!created_) return;
    // While paused, only the HUD is invalidated, so the 3D view stays frozen under the menu.
    if (Paused) {
        pHud->Invalidate();
        return;
    }
    if (pView) pView->Invalidate();
    if (pScene) pHud->Update(pScene->pPlayer);
}

int32_t ZVBattle::IsHudActive() const { return pHud ? pHud->Active : 0; }

// The view and background take the whole frame, and the cockpit overlays are hidden. Clearing
// Active makes the Menu button and Escape's drag release skip the HUD from now on.
void ZVBattle::OnPlayerDeath()
{
    if (!created_) return;
    const CvVariantTable& variant = CvGetVariantTable();
    const auto width = static_cast<uint32_t>(variant.frameWidth), height = static_cast<uint32_t>(variant.frameHeight);
    pView->SetViewSize(width, height);
    pBackground->SetViewSize(width, height);
    pTubes->Visible = 0;
    pCockpit->Visible = 0;
    pRadar->Visible = 0;
    pHud->Visible = 0;
    pHud->Active = 0;
}

void ZVBattle::EndMission(int32_t result)
{
    // After the end menu is up, later results are ignored. During an update only the first result
    // is kept; for example, a death after a callback's result in the same tick is dropped.
    if (!created_ || EndMenuShown) return;
    if (inUpdate_) {
        if (!hasPendingEnd_) {
            hasPendingEnd_ = true;
            pendingEnd_ = result;
        }
        return;
    }
    FinishMission(result);
}

void ZVBattle::QueryMissionResult(int32_t result)
{
    Result = result;
    // A scripted mission gets its text and status from the script.
    if (pScene && pScene->pVM) {
        ZVMissionResult answer = ZvQueryMissionResult(*pScene, result);
        Text = std::move(answer.Text);
        Status = answer.Status;
        return;
    }
    // A mission without a script: the ship's loss, else a plain end.
    Text.clear();
    // Without a script, result 2 gives status 1, and any other result gives status 0.
    Status = result == 2 ? 1 : 0;
}

void ZVBattle::MakeEndMenu()
{
    // The end layer sits at depth 1500, above the pause menu. Setting EndMenuShown makes ShownPage
    // route input to this menu.
    pEndLayer = new CVLAYER_SPRITES;
    pWindow->AddLayer(pEndLayer, 1500);
    pEndLayer->SetPos(63, 50);
    pEndMenu = std::make_unique<UIMENU>(pEndLayer);
    pEndMenu->Load(L"menu3/gamemenu2.def");
    pEndMenu->Activate();
    EndMenuShown = 1;
}

void ZVBattle::FinishMission(int32_t result)
{
    QueryMissionResult(result);
    Paused = 1;
    MakeEndMenu();
    // For result 1 the end menu is built but left undrawn, since the debriefing follows at once.
    if (result == 1) {
        Game()->ShowDebriefing(Result, Text.c_str(), Status);
        return;
    }
    // The screen is painted here directly because it is now paused, and PrePaint no longer
    // refreshes the view.
    pEndMenu->Draw();
    CvPaintScreen();
    // On the debug channel (DRAVIMONT_DEBUG_OUTPUT=1): the flight ended in the end
    // menu, not in the debriefing, for whoever drives the program from outside.
    OutputDebugStringW(L"battle: end menu\n");
}
