// The dock ("ShipSelect"), between the home screen and the battle: the mission's
// selectable ships as 3D previews on a slowly spinning carousel, the chosen ship's
// name and four description texts under the four property labels, and a weapon
// panel that slides in and out to choose the weapon of each of the three slots.
// Launch hands the choice to the mission state and starts the battle; Back returns
// home. The layout file gfx/dock/pirate/shipselect.ini ([SHIPSELECT]) gives the
// button rectangles and positions (read by the constructor) and the sprites (read
// by every Create).
#pragma once

#include "base/core/cvscreen.h"
#include "g3d/g3dmatrix.h"
#include "plugins/script/vobjecttable.h"

#include <cstdint>
#include <memory>
#include <vector>

class CVLAYER_3DBACKGROUND;
class CVLAYER_3DVECTOR;
class CVLAYER_SPRITES;
class CVSPRITE;
class CVZVGame;
class G3DCamera;
class ZVMissionState;
class ZVObject;
class ZVScene;

// A button rectangle of the layout file: left, top, right, bottom, inclusive.
struct ZVDOCKRECT {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// An x, y pair of the layout file.
struct ZVDOCKPOINT {
    int32_t X = 0, Y = 0;
};

class ZVShipSelect : public CVSCREEN {
public:
    // States of the tick.
    static constexpr int kIntro = 1;
    static constexpr int kSettle = 2;
    static constexpr int kFlicker = 3;
    static constexpr int kIdle = 5;
    static constexpr int kPanelOpens = 6;
    static constexpr int kPanelCloses = 7;

    // Reads the rectangles and positions of the layout file (a missing key reads 0).
    explicit ZVShipSelect(CVDISPLAY* display);

    void Activate(void* param) override;
    void Deactivate() override;
    void Create() override;
    // Deletes the window with its layers and sprites; the 3D view layer takes the
    // scene with it, and the scene the previews and the camera. The mission state
    // forgets the scene.
    void Release() override;
    void PrePaint() override;
    void Tick() override;
    int OnStylus(int type, int x, int y, int extra) override;
    int OnKey(int type, int gameKey, int vk) override;

    static int InRect(int x, int y, const ZVDOCKRECT& rect);
    void PlaceShip(int i);
    void TurnCarousel();
    void ShowShip(int index);
    void SelectSlot(int slot);
    // Shows the current slot's weapon: its picture and a missile's ammunition; an empty
    // slot shows neither.
    void ShowWeapon();
    // The next weapon of the list in the current slot, unless the ship under the cursor
    // lacks that bay.
    void CycleWeapon();
    // 1 when the ship under the cursor has the weapon bay of the slot (0-2): every ship
    // has the first two, the third only a ship with HasSecondaryWeaponBay.
    int HasBay(int slot) const;

    // The rectangles and single values shared by every dock.
    static ZVDOCKRECT DecShip, IncShip, W1, W2, W3, WChange, Back, Launch, ChangeWp;
    static int32_t WS_X, WS_Y, WC_X, WC_Y, MN_X, MN_Y;

    CVWINDOW* pWindow = nullptr;
    CVLAYER_SPRITES* pBackdrop = nullptr;
    CVLAYER_SPRITES* pInfo = nullptr;
    CVLAYER_3DBACKGROUND* pBackground3D = nullptr;
    CVLAYER_3DVECTOR* pView3D = nullptr;
    CVLAYER_SPRITES* pTop = nullptr;
    CVLAYER_SPRITES* pWipe = nullptr;
    CVLAYER_SPRITES* pFront = nullptr;
    CVLAYER_SPRITES* pPanel = nullptr;
    CVSPRITE* pInfoArm = nullptr;
    CVSPRITE* pShipName = nullptr;
    CVSPRITE* pDescription[4] = {};
    CVSPRITE* pWeaponPicture = nullptr;
    CVSPRITE* pBayMarker = nullptr;
    CVSPRITE* pAmmo = nullptr;
    CVSPRITE* pWipeLeft = nullptr;
    CVSPRITE* pWipeRight = nullptr;
    CVSPRITE* pWipeTest = nullptr;
    CVSPRITE* pLabel[4] = {};
    CVSPRITE* pScreenOn = nullptr;
    int32_t PanelOpen = 0;
    ZVScene* pScene = nullptr;       // owned by the 3D view layer
    G3DCamera* pCamera = nullptr;    // owned by the scene
    ZVObject* pCurrentPreview = nullptr;
    std::vector<ZVObject*> Previews;  // one per selectable ship; the objects belong to the scene
    G3DMatrix BaseOrientation{};
    int32_t Spin = 0;
    int32_t SelectedShip = 0;
    int32_t ChosenWeapons[3] = {0, 0, 0};
    int32_t CurrentSlot = 0;
    int32_t MissileCapacity = 0;
    int32_t State = kIntro;
    int32_t StateCounter = 0;
    // Whether a paint pass has shown the dock taking input since it last did not
    // (named on the debug channel for a run driven from outside).
    bool IdleShown = false;
    int32_t CarouselAngle = 0;
    int32_t TargetAngle = 0;
    int32_t AngleStep = 0;
    int32_t ShipsY = 0, ShipsZ = 0;
    int32_t InfoTexts[3] = {0, 0, 0};  // x, y and the labels' row distance
    ZVDOCKPOINT ShipName, InfoName, InfoSpeed, InfoSize, InfoManueverability;
    // The live objects of the dock's world: the previews (and the engine flames their
    // drawing makes) while the dock is shown. It is the current table from Create to
    // Release.
    VObjectTable Objects;
    std::unique_ptr<VObjectTable::Scope> pObjectScope;

private:
    CVZVGame* Game() const;
    ZVMissionState* Mission() const;
    // A text sprite of the pack's standard font, added to a layer.
    CVSPRITE* AddText(CVLAYER_SPRITES* layer, const wchar_t* text, int x, int y, int z, uint32_t flags);
    void DeleteSprite(CVLAYER_SPRITES* layer, CVSPRITE*& sprite);
    void StepPanelOpens();
    void StepPanelCloses();
    void StepFlicker();
    void LaunchBattle();
    void ChangeShip(int step);
};
