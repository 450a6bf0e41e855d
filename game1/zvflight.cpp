#include "game1/zvflight.h"

#include "base/core/cvscreen.h"
#include "base/core/cvlayer_window.h"
#include "campaign/mission/zvmissionstate.h"
#include "game1/cvlayer_hud.h"
#include "modules/ui/uimenu.h"
#include "objects/zvscene.h"

ZVFlight::ZVFlight() = default;
ZVFlight::~ZVFlight() = default;
ZVFlight::ZVFlight(ZVFlight&&) noexcept = default;
ZVFlight& ZVFlight::operator=(ZVFlight&&) noexcept = default;

void ZVFlight::End(CVSCREEN& screen, ZVMissionState* mission)
{
    pPauseMenu.reset();
    pEndMenu.reset();
    if (pScene) pScene->DeleteAllObjects();
    if (mission) {
        mission->RemovePlayer();
        // The scene goes with the view layer.
        mission->ForgetScene(pScene);
    }
    // The loading picture and the HUD leave the window first; nothing else holds
    // them, so they are deleted here.
    for (CVLAYER* layer : {static_cast<CVLAYER*>(pLoadingLayer), static_cast<CVLAYER*>(pHud)})
        if (layer && pWindow && pWindow->RemoveLayer(layer)) delete layer;
    if (pWindow) screen.DeleteWindow(pWindow);
    // Every object of the flight went with the scene.
    pObjectScope.reset();
    pObjectTable.reset();
    *this = ZVFlight();
}
