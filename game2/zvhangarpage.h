// The menu's hangar page (page 7): the last page before a flight in every mode. It
// loads the mission of the current mode, lists its four selectable ships beside a
// turning 3D model of the chosen one, shows five statistic bars of that ship and the
// weapon units of its three bays. Choosing another ship slides the camera away,
// swaps the model and slides back. Next (or a forward key) launches, exit (or a back
// key) returns to the page the mode came from.
//
// The page owns the ship view (scene, ship models, camera) and the live-object table
// the models and what drawing them makes live in. Leaving keeps them (the mission
// state holds the scene as its scene); the next entry deletes them before it makes
// the new mission state, and so does the menu screen's end.
#pragma once

#include "game2/zvtypewritertext.h"
#include "plugins/script/vobjecttable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CVLAYER_3DVECTOR;
class CVLAYER_SPRITES;
class CVSPRITE;
class G3DCamera;
class ZVObject;

namespace game2 {

class CVLAYER_3DBACKGROUND;
class ZVScene;

class ZVMenuScreen;

// The five statistics, in bar order.
enum ZVHangarStat { ZV_STAT_SPEED, ZV_STAT_HANDLING, ZV_STAT_HULL, ZV_STAT_SHIELD, ZV_STAT_LASER, ZV_STAT_COUNT };

// What the page keeps of one listed ship.
struct ZVHangarShip {
    int32_t Bay[3] = {0, 0, 0};  // weapon units of bays 1-3 (indices into the mission's units)
    int32_t Phase = 0;           // 0 passed over, 1 available, else listed but not available
    int32_t Stats[ZV_STAT_COUNT] = {};
};

class ZVHangarPage {
public:
    static constexpr int kShips = 4;
    static constexpr int kBays = 3;
    // Slide states.
    static constexpr int kStill = 0, kSlidingOut = 1, kSlidingIn = 2;
    static constexpr float kFirstStep = 196.0f, kReturnStep = 2046.0f, kFarDepth = 700000.0f;
    // Turn per tick (G3DAngle units) and the camera's height (16.16).
    static constexpr int kTurn = 6;
    static constexpr int kCameraY = 0x3000;
    // The pilot name that makes every ship available.
    static constexpr const char* kAllShipsPilot = "PALVEKO";

    explicit ZVHangarPage(ZVMenuScreen& menu);
    // Deletes the page's layers and the ship view.
    ~ZVHangarPage();
    ZVHangarPage(const ZVHangarPage&) = delete;
    ZVHangarPage& operator=(const ZVHangarPage&) = delete;

    // Reads [HANGAR] of "ui\menu_layout.ini" and makes the title layer.
    void Init();
    void Enter();
    void Leave();
    // The tick's first step; SlideCamera (while a slide runs) and TurnShip follow.
    void Tick();
    void SlideCamera();
    void TurnShip();
    // Names on the debug channel, once per entry and slide, the chosen ship at rest
    // with its statistics ("hangar: ship N shown"); a slide is named as it starts
    // ("hangar: slide to ship N").
    void ReportShipShown();
    // Pointer down: the mission state's choice set again from the lit row's ship, then
    // a tap on an available ship's row starts the slide to it.
    int Pointer(int type, int x, int y);
    int PickRow(int type, int x, int y);
    int Key(int type, int gameKey, int vk);

    void SelectShip(int i);
    // The bay panel shows the row's ship: its three weapon units (pictures and texts)
    // when it is available, nothing otherwise. It follows the lit row as the bar
    // moves, before the slide shows the ship.
    void ShowBays(int row);
    // The ship of `row` becomes the flight's (the mission state's chosen ship and
    // weapon units, the game's chosen ship name) the moment the bar lights its row,
    // before the slide shows it; a row passed over (phase 0) chooses nothing.
    void ChooseShip(int row);
    void ShowBayUnit(int bay, int unit);
    void SetWeaponPicture(CVSPRITE* sprite, const char* unitName);
    static void StepSlider(CVSPRITE* sprite, int target);
    // The five statistic values of a ship (each 0 when its mask bit is set, else at
    // most 31).
    static void Statistics(const ZVObject& ship, int32_t out[ZV_STAT_COUNT]);
    // A template's name as the list shows it: without its first 8 characters after
    // "S_", else without its first 6; empty when it is not that long.
    static std::string ShownName(const std::string& templateName);
    // The flight may start: the lit row's ship is available and is the one the
    // mission state will fly (also while the slide still shows the ship before it).
    int CanLaunch() const;
    // The page the mode came from, by mode (2, 11 or 3), 0 for none.
    int BackPage() const;
    // Deletes the ship view: the mission state forgets the scene, the scene goes with
    // its models and camera, then the live-object table.
    void DeleteShipView();
    int RowY(int i) const;

    // Layout [HANGAR].
    int hangar_sel_dy = 0, hangar_arrow_x = 0, hangar_butt_x = 0, hangar_butt_y = 0, hangar_butt_dy = 0,
        hangar_mini_x = 0, hangar_mini_y = 0, hangar_mini_sx = 0, hangar_mini_sy = 0, hangar_3dcenter_x = 0,
        hangar_3dcenter_y = 0, hangar_3dcenter_z = 0;
    int StatTextX[ZV_STAT_COUNT] = {}, StatTextY[ZV_STAT_COUNT] = {};
    int StatX[ZV_STAT_COUNT] = {}, StatY[ZV_STAT_COUNT] = {};
    int BayX[kBays] = {}, BayY[kBays] = {};
    int BayPicX[kBays] = {}, BayPicY[kBays] = {};
    int BayTextX[kBays] = {}, BayTextY[kBays] = {};

    ZVHangarShip Ships[kShips];
    int32_t ShipCount = 0;  // ships listed (at most four)
    int32_t CurrentShip = 0;
    CVLAYER_SPRITES* pTitleLayer = nullptr;  // owned, made once
    CVLAYER_3DBACKGROUND* pBackLayer = nullptr;  // owned from entry to leave
    CVLAYER_3DVECTOR* pViewLayer = nullptr;      // owned from entry to leave; draws the scene, owns it not
    CVLAYER_SPRITES* pSpriteLayer = nullptr;     // owned from entry to leave
    std::vector<ZVObject*> Models;  // one per listed ship (null without one); the scene holds them
    ZVObject* pCurrentModel = nullptr;
    G3DCamera* pCamera = nullptr;  // the scene holds it
    std::unique_ptr<ZVScene> pScene;
    CVSPRITE* pFilter = nullptr;
    CVSPRITE* pSelectionBar = nullptr;
    int32_t ShipToShow = 0;
    int32_t SlideState = kStill;
    bool ShipReported = false;
    float CameraDepth = 0.0f;
    float SlideStep = kFirstStep;
    CVSPRITE* RowNames[kShips] = {};
    CVSPRITE* pArrow = nullptr;
    CVSPRITE* StatLabels[ZV_STAT_COUNT] = {};
    CVSPRITE* BayPictures[kBays] = {};
    CVSPRITE* Sliders[ZV_STAT_COUNT] = {};
    CVSPRITE* BayTexts[kBays] = {};
    std::unique_ptr<ZVTypewriterText> NameTexts[kShips];
    std::unique_ptr<ZVTypewriterText> StatTexts[ZV_STAT_COUNT];
    std::unique_ptr<ZVTypewriterText> BayTypewriters[kBays];
    int32_t CursorRow = 0;
    int32_t BayShip = -1;  // the row whose ship the bay panel shows; -1 none yet
    int32_t SelectionTargetY = 0;
    // The live objects of the ship view, current while the page shows.
    std::unique_ptr<VObjectTable> pObjects;
    std::unique_ptr<VObjectTable::Scope> pObjectScope;

private:
    void ReadShips();
    void BuildModels();
    void StartSlide(int row);
    void Back();
    ZVMenuScreen& menu_;
};

}  // namespace game2
