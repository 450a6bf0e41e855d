/*
 * Builds and runs the dock's layout and 3D carousel. The constructor reads the layout file's
 * button rectangles and positions into static members shared by every dock, and each Create reads
 * the same file again for its sprites, then builds a window of eight layers, a private scene and
 * camera, and one preview object per mission ship. PlaceShip and TurnCarousel move the previews
 * around a circle toward TargetAngle. ShowShip sets the texts and every weapon's ammunition for
 * the chosen ship, and ShowWeapon shows the current slot. Create must come before all of these,
 * and Release deletes everything and clears the pointers.
 */
#include "game1/zvdock.h"

#include "base/core/cvlayer_window.h"
#include "base/libc/cvtools.h"
#include "base/sprites/cvfont.h"
#include "base/sprites/cvsprite.h"
#include "base/sprites/cvspritebase.h"
#include "base/tools/cviniread.h"
#include "g3d/cvlayer_3d.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3dtables.h"
#include "campaign/mission/zvmissionstate.h"
#include "game1/zvgame.h"
#include "game1/zvmissionpack.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "objects/zvobject.h"
#include "objects/zvscene.h"
#include "platform/platform.h"

#include <string>

namespace {

constexpr const char* kLayoutFile = "gfx/dock/pirate/shipselect.ini";
constexpr int kTextWidth = 1000;
// Text flags: lightened, and anchored at the centre for the name and the ammunition.
constexpr uint32_t kLabelFlags = BLT_LIGHTEN;
constexpr uint32_t kCentredFlags = BLT_LIGHTEN | GRAB_CENTER;
// The panel's content lies this far right of its place while the panel is closed.
constexpr int kPanelOffset = 480;
constexpr int kAmmoAlpha = 24;
// Unit length of the camera's axis vectors, in 16.16 fixed point.
constexpr int32_t kOne = 0x10000;

// The four values of one key, in the order left, top, right, bottom.
ZVDOCKRECT ReadRect(CVINISECTION& layout, const char* key)
{
    return {layout.GetInt(0, key, 0), layout.GetInt(0, key, 1), layout.GetInt(0, key, 2), layout.GetInt(0, key, 3)};
}

ZVDOCKPOINT ReadPoint(CVINISECTION& layout, const char* key) { return {layout.GetInt(0, key, 0), layout.GetInt(0, key, 1)}; }

// A sprite key of the layout file: file, x, y, z.
CVSPRITE* LoadKeySprite(CVINISECTION& layout, CVLAYER_SPRITES* layer, const char* key)
{
    char name[256];
    layout.GetString(0, key, 0, name, sizeof name);
    return layer->NewSprite(CvWiden(name).c_str(), layout.GetInt(0, key, 1), layout.GetInt(0, key, 2),
                            layout.GetInt(0, key, 3), 0, 0, 0);
}

// A null description reads as empty text, so a ship that lacks one gets an empty sprite.
std::wstring Text(const std::unique_ptr<char[]>& text) { return CvWiden(text ? text.get() : ""); }

}  // namespace

// These belong to the class, not to one dock, so each construction overwrites them for all docks.
ZVDOCKRECT ZVShipSelect::DecShip, ZVShipSelect::IncShip, ZVShipSelect::W1, ZVShipSelect::W2, ZVShipSelect::W3,
    ZVShipSelect::WChange, ZVShipSelect::Back, ZVShipSelect::Launch, ZVShipSelect::ChangeWp;
int32_t ZVShipSelect::WS_X, ZVShipSelect::WS_Y, ZVShipSelect::WC_X, ZVShipSelect::WC_Y, ZVShipSelect::MN_X,
    ZVShipSelect::MN_Y;

ZVShipSelect::ZVShipSelect(CVDISPLAY* display) : CVSCREEN(display, "ShipSelect")
{
    Interval = 15;
    CVINISECTION layout;
    layout.Open(kLayoutFile);
    layout.SelectSection("SHIPSELECT");
    DecShip = ReadRect(layout, "DecShip");
    IncShip = ReadRect(layout, "IncShip");
    W1 = ReadRect(layout, "W1");
    W2 = ReadRect(layout, "W2");
    W3 = ReadRect(layout, "W3");
    WChange = ReadRect(layout, "WChange");
    Back = ReadRect(layout, "Back");
    Launch = ReadRect(layout, "Launch");
    ChangeWp = ReadRect(layout, "ChangeWp");
    WS_X = layout.GetInt(0, "WS_X", 0);
    WS_Y = layout.GetInt(0, "WS_Y", 0);
    WC_X = layout.GetInt(0, "WC_X", 0);
    WC_Y = layout.GetInt(0, "WC_Y", 0);
    MN_X = layout.GetInt(0, "MN_X", 0);
    MN_Y = layout.GetInt(0, "MN_Y", 0);
    ShipsY = layout.GetInt(0, "ShipsY", 0);
    ShipsZ = layout.GetInt(0, "ShipsZ", 0);
    // x, y and row distance of the property labels that StepFlicker places.
    for (int i = 0; i < 3; ++i) InfoTexts[i] = layout.GetInt(0, "InfoTexts", i);
    ShipName = ReadPoint(layout, "ShipName");
    InfoName = ReadPoint(layout, "InfoName");
    InfoSpeed = ReadPoint(layout, "InfoSpeed");
    InfoSize = ReadPoint(layout, "InfoSize");
    InfoManueverability = ReadPoint(layout, "InfoManueverability");
    layout.Close();
}

CVZVGame* ZVShipSelect::Game() const { return ZvOwnerGame(this); }

ZVMissionState* ZVShipSelect::Mission() const { return Game()->pMissionState; }

void ZVShipSelect::Activate(void*) { Create(); }

void ZVShipSelect::Deactivate() { Release(); }

void ZVShipSelect::Create()
{
    CVZVGame* game = Game();
    ZVMissionState* mission = Mission();

    // A 480 by 272 window; LaunchBattle centres the loading sprite at 240, 136 inside it.
    pWindow = CreateWindowAt(0, 0, 480, 272, 0);
    pBackdrop = new CVLAYER_SPRITES;
    pTop = new CVLAYER_SPRITES;
    pInfo = new CVLAYER_SPRITES;
    pPanel = new CVLAYER_SPRITES;
    pWipe = new CVLAYER_SPRITES;
    pFront = new CVLAYER_SPRITES;

    pScene = new ZVScene(nullptr, game->IsLight(), game->Trails());
    pCamera = new G3DCamera(0, 240, 0, 480, 1365, 682, 256);
    pCamera->SetAxes(G3DVector(0, 0, kOne), G3DVector(0, -kOne, 0));
    pCamera->SetPosition(G3DPosition(0, 0, 0));
    pScene->SetCamera(pCamera);

    pBackground3D = new CVLAYER_3DBACKGROUND(pScene, pCamera, 0);
    pView3D = new CVLAYER_3DVECTOR(pScene, pCamera);
    pBackground3D->SetViewSize(240, 240);
    pView3D->SetViewSize(240, 240);
    // The view layer owns the scene, so deleting the window in Release also frees the scene, its
    // previews and the camera.
    pScene->pOwner = pView3D;

    // The second argument rises from the backdrop (1) through the 3D layers to the front layer
    // (1000), which takes takaroful, info_arm and the loading sprite.
    pWindow->AddLayer(pBackdrop, 1);
    pWindow->AddLayer(pBackground3D, 10);
    pWindow->AddLayer(pView3D, 20);
    pWindow->AddLayer(pTop, 40);
    pWindow->AddLayer(pInfo, 50);
    pWindow->AddLayer(pPanel, 100);
    pWindow->AddLayer(pWipe, 200);
    pWindow->AddLayer(pFront, 1000);

    CVINISECTION layout;
    layout.Open(kLayoutFile);
    layout.SelectSection("SHIPSELECT");
    LoadKeySprite(layout, pFront, "takaroful");
    pInfoArm = LoadKeySprite(layout, pFront, "info_arm");
    pWipeTest = LoadKeySprite(layout, pPanel, "wipe_test");
    // The panel's origin comes from the weaponinfo key; the slides in the tick later shift its
    // PosX.
    pPanel->PosX = layout.GetInt(0, "weaponinfo", 0);
    pPanel->PosY = layout.GetInt(0, "weaponinfo", 1);
    pWeaponPicture = pPanel->NewSprite(L"gfx/dock/pirate/weapons.spr", WS_X, WS_Y, 100, 0, 0, 0);
    pBayMarker = pPanel->NewSprite(L"gfx/dock/pirate/bay_checkbox.spr", WC_X, WC_Y, 110, 0, 0, 0);
    pWipeLeft = LoadKeySprite(layout, pWipe, "wipe_left");
    pWipeRight = LoadKeySprite(layout, pWipe, "wipe_right");

    pBackdrop->NewSprite(game->pMissionPack->DockBG.c_str(), 0, 0, 1, 0, 0, 0);

    // Every visit starts over at the intro, with no labels, description or ammunition sprites yet.
    State = kIntro;
    IdleShown = false;
    Spin = 0;
    PanelOpen = 0;
    pCurrentPreview = nullptr;
    pShipName = nullptr;
    for (CVSPRITE*& s : pDescription) s = nullptr;
    for (CVSPRITE*& s : pLabel) s = nullptr;
    pAmmo = nullptr;
    pScreenOn = nullptr;
    // The slots start from the mission's last choice, so a dock shown again keeps them; a -1 that
    // LaunchBattle left in slot 2 shows as an empty bay.
    for (int i = 0; i < 3; ++i) ChosenWeapons[i] = mission->ChosenWeapons[i];
    SelectedShip = 0;
    pTop->NewSprite(L"gfx/dock/pirate/topslide.spr", 0, 0, 100, 0, 0, 0);

    // The previews are objects of the dock's own world, made from the ship templates.
    const int count = static_cast<int>(mission->Ships.size());
    Previews.assign(static_cast<size_t>(count), nullptr);
    mission->pScene = pScene;
    // 4096 is a full turn. With 3 ships the step is 1365, so at the starting angle of -1024 the
    // ships sit at theta 3072, 341 and 1706; no ships gives a step of 0.
    AngleStep = count > 0 ? 4096 / count : 0;
    // This equals ShowShip's target for ship 0, so the settle state finds the carousel already
    // standing.
    CarouselAngle = TargetAngle = -1024;
    // While this scope lives, Objects is the current table, so the previews created below land in
    // the dock's own table.
    pObjectScope = std::make_unique<VObjectTable::Scope>(Objects);
    for (int i = 0; i < count; ++i) {
        ZVObject* preview = mission->CreateNewObject(mission->Ships[static_cast<size_t>(i)].c_str());
        preview->IsVisible = 1;
        preview->SetRotation(-512, -227, -256, 0x10000);
        Previews[static_cast<size_t>(i)] = preview;
        PlaceShip(i);
        pScene->AddObject(preview);
    }
    // Every preview got the same rotation, so the last one's matrix serves as the base for all of
    // them in TurnCarousel.
    if (!Previews.empty()) BaseOrientation = Previews.back()->Orientation;
    CurrentSlot = 0;
    StateCounter = 0;
    layout.Close();
}

void ZVShipSelect::Release()
{
    // The 3D view layer deletes the scene, which deletes the previews and the camera.
    if (CVZVGame* game = Game(); game && game->pMissionState && pScene) game->pMissionState->ForgetScene(pScene);
    if (pWindow) DeleteWindow(pWindow);
    pWindow = nullptr;
    // The scope ends only after the window deletion has freed the scene's objects.
    pObjectScope.reset();
    pBackdrop = pInfo = pTop = pWipe = pFront = pPanel = nullptr;
    pBackground3D = nullptr;
    pView3D = nullptr;
    pInfoArm = pShipName = pWeaponPicture = pBayMarker = pAmmo = nullptr;
    pWipeLeft = pWipeRight = pWipeTest = pScreenOn = nullptr;
    for (CVSPRITE*& s : pDescription) s = nullptr;
    for (CVSPRITE*& s : pLabel) s = nullptr;
    // These pointed into memory the window deletion freed, so they are only cleared here.
    pScene = nullptr;
    pCamera = nullptr;
    pCurrentPreview = nullptr;
    Previews.clear();
}

void ZVShipSelect::PrePaint()
{
    // The 3D layers change every tick as the carousel turns, so they are repainted each frame.
    if (pBackdrop) pBackdrop->Invalidate();
    if (pBackground3D) pBackground3D->Invalidate();
    if (pView3D) pView3D->Invalidate();
    // On the debug channel (DRAVIMONT_DEBUG_OUTPUT=1): the pass that shows the dock
    // taking input again after its intro or a panel's slide, for whoever drives the
    // program from outside and waits for that rather than for a time.
    if ((State == kIdle) != IdleShown) {
        IdleShown = State == kIdle;
        if (IdleShown) OutputDebugStringW(L"dock: takes input\n");
    }
}

int ZVShipSelect::InRect(int x, int y, const ZVDOCKRECT& rect)
{
    // Both edges count: a rectangle from 10 to 20 takes x = 20.
    return rect.Left <= x && x <= rect.Right && rect.Top <= y && y <= rect.Bottom ? 1 : 0;
}

void ZVShipSelect::PlaceShip(int i)
{
    if (i < 0 || i >= static_cast<int>(Previews.size()) || !Previews[static_cast<size_t>(i)]) return;
    // Angles are in 4096ths of a turn. Adding 1024, a quarter turn, to the index gives the cosine
    // for x, while the sine gives z, which is pushed back by ShipsZ and 0x18000.
    const int theta = (i * AngleStep + CarouselAngle) & 4095;
    const int64_t x = int64_t{G3DSinTable[(theta + 1024) & 4095] >> 14} * 2;
    const int64_t z = (int64_t{G3DSinTable[theta] >> 14} + ShipsZ) * 2 + 0x18000;
    Previews[static_cast<size_t>(i)]->Pos = G3DPosition(x, ShipsY, z);
}

void ZVShipSelect::TurnCarousel()
{
    // Brings an angle one turn out of range back into 0 to 4095, for example -1024 becomes 3072.
    if (CarouselAngle < 0 || CarouselAngle > 4095) CarouselAngle = (CarouselAngle + 4096) % 4096;
    if (TargetAngle < 0 || TargetAngle > 4095) TargetAngle = (TargetAngle + 4096) % 4096;
    const int d = CarouselAngle > TargetAngle ? CarouselAngle - TargetAngle : TargetAngle - CarouselAngle;
    if (d != 0) {
        // At most 32 per tick, so a half turn of 2048 takes 64 ticks.
        const int step = d < 32 ? d : 32;
        const bool up = CarouselAngle < TargetAngle;
        // Along the shorter way: across 0 or 4095 when the direct way is longer.
        if (d < 4096 - d)
            CarouselAngle += up ? step : -step;
        else
            CarouselAngle += up ? -step : step;
        // Only a moving carousel needs new positions.
        for (int i = 0; i < static_cast<int>(Previews.size()); ++i) PlaceShip(i);
    }
    // The spin grows by 4 per tick, and every preview is turned about Y from the same base matrix.
    Spin += 4;
    G3DMatrix turn;
    G3DMatrix m;
    G3DMatRotY(turn, Spin);
    G3DMatMul(m, BaseOrientation, turn);
    for (ZVObject* preview : Previews)
        if (preview) preview->Orientation = m;
}

CVSPRITE* ZVShipSelect::AddText(CVLAYER_SPRITES* layer, const wchar_t* text, int x, int y, int z, uint32_t flags)
{
    // The text is copied into a writable buffer, since CreateTextSprite is handed a non-const
    // pointer.
    std::wstring work = text;
    CVSPRITE* sprite =
        Game()->pMissionPack->StandardFont->CreateTextSprite(work.data(), kTextWidth, 0, 0, 0, 0, -1, 0);
    layer->AddSprite(sprite, x, y, z, 0, flags, 0);
    return sprite;
}

void ZVShipSelect::DeleteSprite(CVLAYER_SPRITES* layer, CVSPRITE*& sprite)
{
    // Clearing the caller's pointer makes a second deletion of the same sprite do nothing.
    if (sprite) layer->DeleteSprite(sprite);
    sprite = nullptr;
}

void ZVShipSelect::ShowShip(int index)
{
    ZVMissionState* mission = Mission();
    const int count = static_cast<int>(Previews.size());
    if (count == 0) return;
    // One wrap below zero, then a modulo: with 3 ships, -1 becomes 2 and 4 becomes 1.
    if (index < 0) index += count;
    index %= count;
    // The chosen ship comes to rest at theta 3072, where ship 0 stood at the start.
    TargetAngle = -AngleStep * index - 1024;
    SelectedShip = index;
    pCurrentPreview = Previews[static_cast<size_t>(index)];
    MissileCapacity = pCurrentPreview->MissileCapacity;
    // A ship without the secondary bay cannot keep slot 2 current, so the cursor falls back to
    // slot 0.
    if (!pCurrentPreview->HasSecondaryWeaponBay && CurrentSlot == 2) SelectSlot(0);

    DeleteSprite(pInfo, pShipName);
    for (CVSPRITE*& s : pDescription) DeleteSprite(pInfo, s);
    // Positions and texts pair by index: name, speed, size, manoeuvrability.
    const ZVDOCKPOINT* places[4] = {&InfoName, &InfoSpeed, &InfoSize, &InfoManueverability};
    const std::unique_ptr<char[]>* texts[4] = {&pCurrentPreview->Description1, &pCurrentPreview->Description2,
                                               &pCurrentPreview->Description3, &pCurrentPreview->Description4};
    for (int i = 0; i < 4; ++i)
        pDescription[i] = AddText(pInfo, Text(*texts[i]).c_str(), places[i]->X, places[i]->Y, 0, kLabelFlags);
    pShipName = AddText(pInfo, Text(pCurrentPreview->DescName).c_str(), ShipName.X, ShipName.Y, 0, kCentredFlags);

    // Ammunition is recomputed for the new ship. With a capacity of 12 and an ammunition cost of 4
    // a missile gets 3; any weapon that is not a missile gets 0.
    for (const auto& weapon : mission->Weapons) {
        if (weapon->Kind != ZVWEAPON_MISSILE) {
            weapon->Ammo = weapon->Capacity = 0;
            continue;
        }
        const ZVWeaponInfo* unit = mission->FindWeapon(weapon->Name);
        // The cost of the mission's matching unit wins over the weapon's own cost.
        const int32_t size = unit ? unit->AmmoCost : weapon->AmmoCost;
        // A missile that takes no room would divide by zero: it gets no ammunition.
        weapon->Ammo = weapon->Capacity = size > 0 ? MissileCapacity / size : 0;
    }
    ShowWeapon();
}

void ZVShipSelect::SelectSlot(int slot)
{
    // The bay marker's phase is the slot index, 0 to 2.
    pPanel->SetSpritePhase(pBayMarker, slot);
    CurrentSlot = slot;
    ShowWeapon();
}

int ZVShipSelect::HasBay(int slot) const
{
    // The third slot is the secondary weapon bay, which not every ship has.
    return slot != 2 || (pCurrentPreview && pCurrentPreview->HasSecondaryWeaponBay) ? 1 : 0;
}

void ZVShipSelect::CycleWeapon()
{
    // A bay the ship does not have is not filled: Launch would drop its weapon.
    if (!HasBay(CurrentSlot)) return;
    const int count = static_cast<int>(Mission()->Weapons.size());
    // Wraps to the first weapon: with 3 weapons, 2 becomes 0, and an empty slot's -1 becomes 0.
    if (++ChosenWeapons[CurrentSlot] >= count) ChosenWeapons[CurrentSlot] = 0;
    ShowWeapon();
}

void ZVShipSelect::ShowWeapon()
{
    const auto& weapons = Mission()->Weapons;
    const int chosen = ChosenWeapons[CurrentSlot];
    DeleteSprite(pPanel, pAmmo);
    // An empty bay shows no weapon picture (the picture of the slot shown before would
    // claim a weapon that the flight does not get).
    const bool holds = chosen >= 0 && chosen < static_cast<int>(weapons.size());
    pPanel->ShowSprite(pWeaponPicture, holds ? 1 : 0);
    if (!holds) return;
    const ZVWeaponInfo& weapon = *weapons[static_cast<size_t>(chosen)];
    // The picture sprite holds the weapon icons, and the weapon picks its phase.
    pPanel->SetSpritePhase(pWeaponPicture, weapon.IconPhase);
    if (weapon.Kind != ZVWEAPON_MISSILE) return;
    // The ammunition number is placed 480 to the right, as the panel's content sits while the
    // panel is closed; StepPanelOpens moves it back to MN_X.
    pAmmo = AddText(pPanel, std::to_wstring(weapon.Ammo).c_str(), MN_X + kPanelOffset, MN_Y, 110, kCentredFlags);
    pAmmo->SetAlpha(kAmmoAlpha);
}
