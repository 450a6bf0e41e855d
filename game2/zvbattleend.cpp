// The end of a mission on the battle screen. The scene reports it from inside its
// update (a script's non-zero result, or 2 when the player's ship died); the first
// result of a tick is recorded and carried out after the update: a life is lost, and
// in survival the ship respawns while lives remain; otherwise the flight halts, the
// script's "Done_GetStatus" gives the status, the flight time is booked, the results
// page "menu3/gamemenu2.def" shows the flight's figures and the result is booked
// into the pilot's profile.
#include "game2/zvbattle.h"

#include "base/core/cvlayer_window.h"
#include "base/core/cvscreen.h"
#include "base/sprites/cvsprite.h"
#include "g3d/cvlayer_3d.h"
#include "g3d/cvlayer_qbitmap.h"
#include "g3d/g3dcamera.h"
#include "game2/cvlayer_3dbackground.h"
#include "game2/cvlayer_hud.h"
#include "game2/cvlayer_radar.h"
#include "game2/zvgame.h"
#include "game2/zvmissionend.h"
#include "game2/zvpilot.h"
#include "game2/zvresultspage.h"
#include "game2/zvscene.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/ui/uimenu.h"
#include "objects/zvmissionresult.h"
#include "objects/zvplayer.h"
#include "platform/platform.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace game2 {

namespace {

// The results layer's depth, above the pause menu's.
constexpr int32_t kResultsZ = 1500;
// The respawn's announcements (centred across) and its yellow flash, one fade level a tick.
constexpr int32_t kCentred = -1;
constexpr int32_t kAnnounceTime = 64;
constexpr int32_t kRespawnY = 66, kLivesY = 90;
constexpr int32_t kFlashRed = 164, kFlashGreen = 164, kFlashBlue = 0, kFlashLevel = 24, kFlashStep = 0;
// The camera of the flight view: its centre and lower edge.
constexpr int32_t kViewCentreX = 240, kViewCentreY = 248, kViewBottom = 512;

}  // namespace

void ZVBattle::EndMission(int32_t result)
{
    if (!created_ || bMenuShown) return;
    if (inUpdate_) {
        if (!hasPendingEnd_) {
            hasPendingEnd_ = true;
            pendingEnd_ = result;
        }
        return;
    }
    RunMissionEnd(result);
}

void ZVBattle::QueryMissionResult(int32_t result)
{
    if (pScene && pScene->pVM)
        // Only the status: a second-game script need not answer "Done_GetText".
        nStatus = ZvQueryMissionStatus(*pScene, result);
    else
        // A mission without a script: the ship's loss, else success.
        nStatus = result == ZV_RESULT_SHIP_LOST ? 1 : 0;
    if (ZVPilot* pilot = Pilot()) ZvBookFlightTime(*pilot, pScene ? pScene->FrameCount : 0, Interval);
}

void ZVBattle::RunMissionEnd(int32_t result)
{
    ZVPilot* pilot = Pilot();
    ZVPlayer* player = pScene ? pScene->pPlayer : nullptr;
    const bool canRespawn = player && pScene->pCamera && Game() && Game()->pMissionState;
    if (pilot && ZvLoseLife(*pilot, bSurvivalLives != 0, canRespawn)) {
        Respawn(*pilot, *player);
        return;
    }
    if (player) player->IsDying = 1;
    QueryMissionResult(result);
    bMenuShown = 1;
    ShowResults();
}

void ZVBattle::Respawn(ZVPilot& pilot, ZVPlayer& player)
{
    player.AttachCamera(1, pCamera);
    ZvRespawnShip(player, *Game()->pMissionState);
    // One result, one life: the result that cost it is spent, or every update of the
    // scene would end the mission again.
    pScene->PendingResult = 0;

    pCamera->CenterX = kViewCentreX;
    pCamera->CenterY = kViewCentreY;
    pCamera->Bottom = kViewBottom;
    pCamera->ApplyClip();
    RestoreFlightView();
    pScene->BroadcastViewChanged();

    if (nMode != ZV_MODE_SURVIVAL) return;
    for (CVSPRITE* digit : pScoreDigit)
        if (digit) digit->Show(1);
    if (pLifeIcon) pLifeIcon->Show(1);
    if (pLivesDigit) pLivesDigit->Show(1);
    ShowLives(pilot.Lives);
    char lives[32];
    std::snprintf(lives, sizeof lives, "LIFES: %d", pilot.Lives);
    WriteText("RESPAWN", kCentred, kRespawnY, kAnnounceTime);
    WriteText2(lives, kCentred, kLivesY, kAnnounceTime);
    SetFadeLayer(kFlashRed, kFlashGreen, kFlashBlue, kFlashLevel, kFlashStep);
}

void ZVBattle::RestoreFlightView()
{
    if (pHud) pHud->bMenuAllowed = 1;
    for (CVLAYER* layer : {static_cast<CVLAYER*>(pTubesLayer), static_cast<CVLAYER*>(pRadarLayer),
                           static_cast<CVLAYER*>(pCockpitLayer), static_cast<CVLAYER*>(pHud)})
        if (layer) layer->Visible |= 1u;
    if (pViewLayer) pViewLayer->SetViewSize(pCamera->Right, pCamera->Bottom);
    if (pBackLayer) pBackLayer->SetViewSize(pCamera->Right, pCamera->Bottom);
    for (CVLAYER* layer : {static_cast<CVLAYER*>(pViewLayer), static_cast<CVLAYER*>(pBackLayer),
                           static_cast<CVLAYER*>(pHud), static_cast<CVLAYER*>(pTubesLayer),
                           static_cast<CVLAYER*>(pCockpitLayer)})
        if (layer) layer->Invalidate();
}

void ZVBattle::ShowResults()
{
    pResultsLayer = new CVLAYER_SPRITES;
    pWindow->AddLayer(pResultsLayer, kResultsZ);
    pResultsLayer->SetPos(0, 0);
    pResultsMenu = new UIMENU(pResultsLayer);
    ZvLoadResultsMenu(*pResultsMenu);
    bResultsShown = 1;
    // A key held when the flight ended chooses nothing on the page.
    Presses.See(CurrentPart());

    static const ZVPilot kNoPilot;
    const ZVPilot* pilot = Pilot();
    const ZVPilot& flown = pilot ? *pilot : kNoPilot;
    // Chosen before the booking changes CampaignMission and Hiscore, for the mission
    // flown: a won mission flown again has moved the pilot's campaign on already.
    ZVPilot asFlown = flown;
    asFlown.CampaignMission = nCampaignMission;
    const ZVResultsChoice choice = ZvChooseResultsPage(nMode, nStatus, nReplayMission, asFlown);
    ZvShowResultsPage(*pResultsMenu, choice, flown);
    // On the debug channel (DRAVIMONT_DEBUG_OUTPUT=1), as the shown screens are: the
    // results page now up, for whoever drives the program from outside and waits for it.
    OutputDebugStringW((std::wstring(L"results: ") + kResultsPageNames[choice.Page] + L"\n").c_str());
    if (CVZVGame* game = Game()) game->RecordMissionResult(nStatus, FlownMission());
    CvPaintScreen();
}

}  // namespace game2
