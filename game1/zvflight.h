// What one flight of the battle screen owns: its window with the layers in it (the
// window owns what it holds; the HUD and the loading picture are taken out and
// deleted first), the scene with its camera (they go with the view layer), the pause
// and end menus, and the flight's table of live objects, installed as the current
// table while the flight runs. End tears all of it down in order and leaves every
// member empty, so ending a flight is one step.
#pragma once

#include "plugins/script/vobjecttable.h"

#include <memory>

class CVLAYER_3DBACKGROUND;
class CVLAYER_3DVECTOR;
class CVLAYER_HUD;
class CVLAYER_QBITMAP;
class CVLAYER_RADAR;
class CVLAYER_SPRITES;
class CVSCREEN;
class CVWINDOW;
class G3DCamera;
class UIMENU;
class ZVMissionState;
class ZVScene;

struct ZVFlight {
    ZVFlight();
    ~ZVFlight();
    ZVFlight(ZVFlight&&) noexcept;
    ZVFlight& operator=(ZVFlight&&) noexcept;

    // Ends the flight: the menus go, the scene's objects are deleted and the player
    // leaves the mission state (when there is one), which forgets the scene; the HUD
    // and the loading picture leave the window and are deleted, the window goes with
    // the rest of its layers (the view layer takes the scene and camera), and the
    // object table stops being current and goes. Every member is empty afterwards.
    void End(CVSCREEN& screen, ZVMissionState* mission);

    CVWINDOW* pWindow = nullptr;
    CVLAYER_3DVECTOR* pView = nullptr;         // null outside a flight
    CVLAYER_RADAR* pRadar = nullptr;
    CVLAYER_3DBACKGROUND* pBackground = nullptr;
    CVLAYER_SPRITES* pCockpit = nullptr;
    CVLAYER_HUD* pHud = nullptr;
    CVLAYER_QBITMAP* pTubes = nullptr;
    ZVScene* pScene = nullptr;                 // the view layer's
    G3DCamera* pCamera = nullptr;              // the scene's
    std::unique_ptr<UIMENU> pPauseMenu;
    std::unique_ptr<UIMENU> pEndMenu;
    CVLAYER_SPRITES* pPauseLayer = nullptr;
    CVLAYER_SPRITES* pEndLayer = nullptr;
    CVLAYER_SPRITES* pLoadingLayer = nullptr;
    // The flight's live objects (its scene's objects, the scripts' resources): made
    // with the flight and installed as the current table until it ends.
    std::unique_ptr<VObjectTable> pObjectTable;
    std::unique_ptr<VObjectTable::Scope> pObjectScope;
};
