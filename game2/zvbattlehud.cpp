// The battle screen's side of the cockpit: the cockpit sprite and tubes, the HUD and
// its radar, what the paint, the pause key and the death ask of them, and their
// teardown.
#include "game2/zvbattle.h"

#include "base/core/cvlayer_window.h"
#include "base/sprites/cvsprite.h"
#include "campaign/mission/zvmissionstate.h"
#include "g3d/cvlayer_3d.h"
#include "g3d/cvlayer_qbitmap.h"
#include "g3d/g3dcamera.h"
#include "game2/cvlayer_3dbackground.h"
#include "game2/cvlayer_hud.h"
#include "game2/cvlayer_radar.h"
#include "game2/zvdebugline.h"
#include "game2/zvgame.h"
#include "game2/zvplayer.h"
#include "game2/zvscene.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "objects/zvplayer.h"

#include <string>

namespace game2 {

namespace {

// The radar layer's view is square, this many pixels on each side.
constexpr int kRadarSize = 480;
// Depths in the window: the tubes lie under the HUD, and the radar lies over both.
constexpr int kTubesZ = 24, kHudZ = 25, kRadarZ = 30;

}  // namespace

// pWindow, pScene, pCamera and pCockpitLayer must exist before this runs, because pCockpitLayer is
// used unchecked. The touch rows are set last because they come from pictures that exist only once
// the HUD's Init has run.
void ZVBattle::CreateCockpit(ZVMissionState* mission, ::ZVPlayer* player)
{
    pRadarLayer = new CVLAYER_RADAR(pScene, pCamera);
    pRadarLayer->SetViewSize(kRadarSize, kRadarSize);
    pWindow->AddLayer(pRadarLayer, kRadarZ);
    pHud = new CVLAYER_HUD;
    pWindow->AddLayer(pHud, kHudZ);
    pHud->pBattle = this;

    // LoadCockpit fills mission->Cockpit, which both ReadGfxItem calls below read.
    mission->LoadCockpit(mission->PlayerCockpit(player));
    // x, y and file are shared by both items: the tubes' read overwrites the cockpit's.
    int x = 0, y = 0;
    std::wstring file;
    CVLAYER_HUD::ReadGfxItem(mission->Cockpit, "cockpit", x, y, file);
    auto* cockpit = new CVSPRITE;
    cockpit->Load(file.c_str(), 1, 0);
    pCockpitLayer->AddSprite(cockpit, x, y, 0, 0, 0, 0);

    CVLAYER_HUD::ReadGfxItem(mission->Cockpit, "tubes", x, y, file);
    // The tubes picture is loaded twice, once as a window layer and once as the separate sprite
    // pTubesSprite.
    pTubesLayer = new CVLAYER_QBITMAP(file.c_str(), x, y);
    pWindow->AddLayer(pTubesLayer, kTubesZ);
    pTubesSprite = new CVSPRITE;
    pTubesSprite->LoadBitmap(file.c_str(), 1, 0);

    pHud->Init(mission, mission->Cockpit, player, pScene, pWindow);
    pRadarLayer->SetRadarPicture(pHud->pRadar);
    // The fire and target-tracking rows are the shield's and the ships' pictures.
    if (const CVSPRITE* s = pHud->pShield) SetTouchRect(ZVTOUCH_FIRE, s->PosX, s->PosY, s->PosX + s->SizeX, s->PosY + s->SizeY);
    // A row spans from the picture's position to that position plus its size. For example, a
    // shield at 10,500 sized 60 x 40 gives 10,500 to 70,540, and InRow includes the edges.
    if (const CVSPRITE* s = pHud->pShips)
        SetTouchRect(ZVTOUCH_TARGET, s->PosX, s->PosY, s->PosX + s->SizeX, s->PosY + s->SizeY);
}

// Walks the table up to its -1 row. Every row with this id takes the rectangle; an id with no row
// changes nothing.
void ZVBattle::SetTouchRect(int32_t id, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    for (ZVTouchRow* row = TouchRows; row->Id != -1; ++row) {
        if (row->Id != id) continue;
        row->Left = left;
        row->Top = top;
        row->Right = right;
        row->Bottom = bottom;
    }
}

const char* ZVBattle::ChosenShipName() const
{
    const CVZVGame* game = Game();
    return game ? game->ChosenShipName.c_str() : "";
}

void ZVBattle::UpdateHud()
{
    if (pHud && pScene) pHud->Update(pScene->pPlayer);
}

void ZVBattle::InvalidateHud()
{
    if (pHud) pHud->Invalidate();
}

void ZVBattle::ReleaseHud()
{
    if (!pHud) return;
    // Release runs first so the HUD can detach its own parts. The HUD is deleted only if the
    // window removed it, and it is forgotten either way.
    pHud->Release(pWindow);
    if (pWindow && pWindow->RemoveLayer(pHud)) delete pHud;
    pHud = nullptr;
}

void ZVBattle::ReleaseRadarAndCockpit()
{
    // Each layer is deleted only when the window removed it. Both pointers are cleared even when
    // there is no window.
    for (CVLAYER* layer : {static_cast<CVLAYER*>(pRadarLayer), static_cast<CVLAYER*>(pCockpitLayer)})
        if (layer && pWindow && pWindow->RemoveLayer(layer)) delete layer;
    pRadarLayer = nullptr;
    pCockpitLayer = nullptr;
}

// Reuses bMenuAllowed as the HUD's active flag; this is 0 when there is no HUD.
int32_t ZVBattle::IsHudActive() const { return pHud ? pHud->bMenuAllowed : 0; }

bool ZVBattle::HasTopMessageSprite() const { return pHud && pHud->pTopMsgText; }

void ZVBattle::OnPlayerDeath()
{
    if (!created_) return;
    // The view and the background take the whole frame; the cockpit goes.
    if (pViewLayer) pViewLayer->SetViewSize(480u, 640u);
    if (pBackLayer) pBackLayer->SetViewSize(480u, 640u);
    // Clearing bit 0 leaves any other Visible bits alone. RestoreFlightView sets the bit again on
    // a respawn.
    for (CVLAYER* layer : {static_cast<CVLAYER*>(pTubesLayer), static_cast<CVLAYER*>(pCockpitLayer),
                           static_cast<CVLAYER*>(pRadarLayer), static_cast<CVLAYER*>(pHud)})
        if (layer) layer->Visible &= ~1u;
    // This also keeps OpenPauseMenu shut while the ship is dying.
    if (pHud) pHud->bMenuAllowed = 0;
    // In survival the score digits, the life icon and the lives digit go too, until
    // the respawn shows them again.
    if (nMode != ZV_MODE_SURVIVAL) return;
    for (CVSPRITE* digit : pScoreDigit)
        if (digit) digit->Show(0);
    if (pLifeIcon) pLifeIcon->Show(0);
    if (pLivesDigit) pLivesDigit->Show(0);
}

// Unlike OnPlayerDeath, this hides only the HUD's auto marks and widens the view; the cockpit
// layers stay visible.
void ZVBattle::OnPlayerHullGone()
{
    if (!created_) return;
    if (pHud)
        for (CVLAYER_QBITMAP* mark : pHud->pAutoMark)
            if (mark) mark->Visible &= ~1u;
    if (pViewLayer) pViewLayer->SetViewSize(480u, 640u);
    if (pBackLayer) pBackLayer->SetViewSize(480u, 640u);
}

void ZVBattle::OpenPauseMenu()
{
    // With no HUD at all the menu may open; a HUD blocks it only while bMenuAllowed is 0.
    if (!created_ || !pPauseLayer || (pHud && !pHud->bMenuAllowed)) return;
    pPauseLayer->Visible |= 1u;
    pPauseLayer->Invalidate();
    CvPaintScreen();
    // From here OnKey and OnStylus send input to the menu rather than the flight.
    bMenuShown = 1;
    // A key pressed in flight is let go on another part.
    Presses.See(CurrentPart());
    ZvDebugLine("pause: shown");
}

void ZVBattle::ToggleAutoFire()
{
    CVSPRITE* toggle = pHud ? pHud->pAutoFire : nullptr;
    if (!toggle) return;
    // Phase 1 turns to 0, and any other phase turns to 1.
    pHud->SetSpritePhase(toggle, toggle->Phase == 1 ? 0 : 1);
    pHud->InvalidateSprite(toggle);
    // The player's FireToggle follows the new phase, so it is 1 only when the phase is 1.
    if (::ZVPlayer* player = pScene ? pScene->pPlayer : nullptr) player->FireToggle = toggle->Phase == 1 ? 1 : 0;
}

// Left, top, right and bottom, which FlightStylus tests with the right and bottom edges excluded;
// null when there is no HUD.
const int32_t* ZVBattle::ControlArea() const { return pHud ? pHud->StylusControlArea : nullptr; }

const CVSPRITE* ZVBattle::SpeedBar() const { return pHud ? pHud->pSpeed : nullptr; }

void ZVBattle::NextTarget(::ZVPlayer* player)
{
    // A game2::ZVPlayer advances its tracking; any other player picks the nearest target.
    if (auto* own = dynamic_cast<game2::ZVPlayer*>(player))
        own->UpdateTracking(pScene, 1);
    else
        player->SelectNearestTarget(pScene);
}

void ZVBattle::NextWeapon(::ZVPlayer* player)
{
    if (auto* own = dynamic_cast<game2::ZVPlayer*>(player))
        own->NextWeapon();
    else
        player->NextWeapon();
}

}  // namespace game2
