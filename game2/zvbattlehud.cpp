// The battle screen's side of the cockpit: the cockpit sprite and tubes, the HUD and
// its radar, what the paint and the death ask of them, and their teardown.
#include "game2/zvbattle.h"

#include "base/core/cvlayer_window.h"
#include "game2/zvscene.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "objects/zvplayer.h"

namespace game2 {

void ZVBattle::UpdateHud() {}

void ZVBattle::InvalidateHud() {}

void ZVBattle::ReleaseHud() { pHud = nullptr; }

void ZVBattle::ReleaseRadarAndCockpit()
{
    pRadarLayer = nullptr;
    if (pCockpitLayer && pWindow && pWindow->RemoveLayer(pCockpitLayer)) delete pCockpitLayer;
    pCockpitLayer = nullptr;
}

int32_t ZVBattle::IsHudActive() const { return created_ ? 1 : 0; }

bool ZVBattle::HasTopMessageSprite() const { return false; }

void ZVBattle::OnPlayerDeath() {}

void ZVBattle::OpenPauseMenu()
{
    if (!created_ || !pPauseLayer) return;
    pPauseLayer->Visible |= 1u;
    pPauseLayer->Invalidate();
    CvPaintScreen();
    bMenuShown = 1;
}

void ZVBattle::ToggleAutoFire() {}

const int32_t* ZVBattle::ControlArea() const { return nullptr; }

const CVSPRITE* ZVBattle::SpeedBar() const { return nullptr; }

void ZVBattle::NextTarget(ZVPlayer* player) { player->SelectNearestTarget(pScene); }

}  // namespace game2
