/*
 * Runs the hangar page's whole life on the menu screen. Init reads the layout once. Enter builds a
 * new mission state, ship view, sprite layer and typewriter texts and adds four layers to the menu
 * window. Leave takes the layers down but keeps the scene and object table, which DeleteShipView
 * frees at the next entry or at destruction. Each menu tick steps the texts, slider phases and
 * selection bar, then SlideCamera and TurnShip move the 3D view. Keys and taps go through
 * StartSlide, which chooses the ship at once; SelectShip swaps the model and statistics only when
 * the camera is furthest out.
 */
#include "game2/zvhangarpage.h"

#include "base/core/cvdisplay.h"
#include "base/core/cvlayer_window.h"
#include "base/core/cvwndproc.h"
#include "base/libc/cverror.h"
#include "base/sprites/cvfont.h"
#include "base/sprites/cvsprite.h"
#include "base/tools/cviniread.h"
#include "campaign/mission/zvmissionstate.h"
#include "g3d/cvlayer_3d.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3dmatrix.h"
#include "g3d/g3draster.h"
#include "game2/cvlayer_3dbackground.h"
#include "game2/zvdebugline.h"
#include "game2/zvgame.h"
#include "game2/zvmenuframe.h"
#include "game2/zvmenupage.h"
#include "game2/zvmenuscreen.h"
#include "game2/zvscene.h"
#include "game2/zvscreens.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "objects/zvobject.h"
#include "objects/zvscene.h"
#include "platform/platform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

namespace game2 {

namespace {

// Game key codes that Key compares: left and one go back, right, return and four launch, and up
// and down move the cursor.
constexpr int kKeyLeft = 0, kKeyRight = 1, kKeyUp = 2, kKeyDown = 3, kKeyReturn = 6, kKeyOne = 8, kKeyFour = 11;
// The selection bar sits this many pixels above a row's RowY, so a row at y 120 puts the bar at
// 117.
constexpr int kBarOffset = 3;
constexpr int kItemZ = 100, kNameZ = 10, kArrowZ = 80;
// Window depths in the order Enter adds the layers: title, 3D background, 3D view, sprites, then
// the frame's text layer.
constexpr int kTitleZ = 100, kBackZ = 110, kViewZ = 120, kSpriteZ = 130, kTextZ = 140;
// The value one in 16.16 fixed point, used as the length of the camera's axis vectors.
constexpr int32_t kOne = 0x10000;
constexpr int kWrap = 1000;
// Both tables are indexed by ZVHangarStat: the label each statistic text types, and the stem of
// its layout keys.
const char* const kStatNames[ZV_STAT_COUNT] = {"Speed", "Handling", "Hull", "Shield", "Laser"};
const char* const kStatKeys[ZV_STAT_COUNT] = {"speed", "handling", "hull", "shield", "laser"};

// SetPos is called only when the position changes, so a sprite at rest is left alone on every
// tick.
void Place(CVSPRITE* sprite, int x, int y, int z)
{
    if (sprite->PosX != x || sprite->PosY != y || sprite->PosZ != z) sprite->SetPos(x, y, z);
}

int ReadInt(CVINISECTION& layout, const std::string& key)
{
    const int value = layout.GetInt(0, key.c_str(), 0);
    // A stored -9999 reads as 0, the same as the default passed to GetInt.
    return value == -9999 ? 0 : value;
}

// v, then 0 when the mask bit is set, else at most 31 (32-bit integer results).
int32_t Clip(int64_t wide, int32_t mask)
{
    // Worked values: a negative result such as -7 has every high bit set, so each mask in
    // Statistics turns it to 0; 19 stays 19, and 1000 becomes 31.
    const int32_t v = static_cast<int32_t>(wide);
    return (v & mask) ? 0 : std::min(v, 31);
}

}  // namespace

// The layout values and the title layer come from Init, which HangarPageInit calls right after
// construction.
ZVHangarPage::ZVHangarPage(ZVMenuScreen& menu) : menu_(menu) {}

ZVHangarPage::~ZVHangarPage()
{
    // A page destroyed while still shown leaves first, so its layers come out of the window before
    // the ship view is deleted.
    if (pSpriteLayer) Leave();
    DeleteShipView();
    delete pTitleLayer;
}

// Example: with hangar_butt_y 60 and hangar_butt_dy 30, row 2 sits at y 120.
int ZVHangarPage::RowY(int i) const { return hangar_butt_y + i * hangar_butt_dy; }

void ZVHangarPage::Init()
{
    CVINISECTION layout;
    layout.Open("ui\\menu_layout.ini");
    layout.SelectSection("HANGAR");
    // Each field pointer is paired by index with the key beside it; the static_assert below keeps
    // the two tables the same length.
    int* const values[] = {&hangar_sel_dy,  &hangar_arrow_x,    &hangar_butt_x,     &hangar_butt_y,
                           &hangar_butt_dy, &hangar_mini_x,     &hangar_mini_y,     &hangar_mini_sx,
                           &hangar_mini_sy, &hangar_3dcenter_x, &hangar_3dcenter_y, &hangar_3dcenter_z};
    const char* const keys[] = {"hangar_sel_dy",  "hangar_arrow_x",    "hangar_butt_x",     "hangar_butt_y",
                                "hangar_butt_dy", "hangar_mini_x",     "hangar_mini_y",     "hangar_mini_sx",
                                "hangar_mini_sy", "hangar_3dcenter_x", "hangar_3dcenter_y", "hangar_3dcenter_z"};
    static_assert(std::size(values) == std::size(keys));
    for (size_t i = 0; i < std::size(keys); ++i) *values[i] = ReadInt(layout, keys[i]);
    for (int s = 0; s < ZV_STAT_COUNT; ++s) {
        // The keys join the stem to a suffix, for example "hangar_speed_text_x" or
        // "hangar_laser_y".
        const std::string name = std::string("hangar_") + kStatKeys[s];
        StatTextX[s] = ReadInt(layout, name + "_text_x");
        StatTextY[s] = ReadInt(layout, name + "_text_y");
        StatX[s] = ReadInt(layout, name + "_x");
        StatY[s] = ReadInt(layout, name + "_y");
    }
    for (int b = 0; b < kBays; ++b) {
        // Bays are numbered from 1 in the keys, so bay index 0 reads "hangar_bay1_x".
        const std::string name = "hangar_bay" + std::to_string(b + 1);
        BayX[b] = ReadInt(layout, name + "_x");
        BayY[b] = ReadInt(layout, name + "_y");
        BayPicX[b] = ReadInt(layout, name + "_pic_x");
        BayPicY[b] = ReadInt(layout, name + "_pic_y");
        BayTextX[b] = ReadInt(layout, name + "_text_x");
        BayTextY[b] = ReadInt(layout, name + "_text_y");
    }
    // The slide state starts at rest with the first camera step, so the first Enter finds no slide
    // in progress.
    CurrentShip = 0;
    SlideState = kStill;
    CameraDepth = 0.0f;
    SlideStep = kFirstStep;
    // The title layer is made once and lives until the destructor; each Enter adds it to the
    // window and each Leave removes it.
    pTitleLayer = new CVLAYER_SPRITES;
    pTitleLayer->NewBitmapSprite(L"ui\\fade.bmp", 0, 0, 0);
    pTitleLayer->NewBitmapSprite(L"ui\\tit_hang.bmp", 0, 0, 0);
}

std::string ZVHangarPage::ShownName(const std::string& templateName)
{
    // Example: a 10-character name that starts with "S_" shows its last 2 characters, and a
    // 6-character name without the prefix shows nothing.
    const size_t cut = templateName.compare(0, 2, "S_") == 0 ? 8 : 6;
    return templateName.size() > cut ? templateName.substr(cut) : std::string();
}

void ZVHangarPage::ReadShips()
{
    ZVMissionState* state = menu_.Game()->pMissionState;
    CVINIREAD file;
    // The symbols and flags are defined before LoadA so that the mission file's values can use
    // them.
    ZVMissionState::DefineSymbols(file);
    file.DefineFlag("HIPERJUMP", 2);
    file.DefineFlag("UNDOCK", 1);
    file.LoadA(menu_.MissionFile.c_str());
    // The list has four rows: further ships are not listed, missing ones are rows
    // passed over.
    ShipCount = std::min(static_cast<int>(state->Ships.size()), kShips);
    for (int i = 0; i < kShips; ++i) {
        ZVHangarShip& ship = Ships[i];
        // Every row is reset first, so rows past ShipCount keep phase 0, no bays and zero
        // statistics, which is what the list passes over.
        ship = ZVHangarShip();
        if (i >= ShipCount) continue;
        const char* section = state->Ships[static_cast<size_t>(i)].c_str();
        // The file counts units from 1 and the page from 0: a value of 1 becomes unit 0. The
        // subtraction is done in 64 bits and then narrowed to 32.
        for (int b = 0; b < kBays; ++b) ship.Bay[b] = static_cast<int32_t>(int64_t{file.GetInt(-9999, "Bay", section, 0, b)} - 1);
        ship.Phase = file.GetInt(-9999, "phase", section, 0, 0);
    }
    const ZVPilot* pilot = menu_.Game()->ActivePilot();
    // With an active pilot of that name, every listed ship becomes available, whatever its
    // section's phase says.
    if (pilot && pilot->Name == kAllShipsPilot)
        for (int i = 0; i < ShipCount; ++i) Ships[i].Phase = 1;
}

void ZVHangarPage::BuildModels()
{
    ZVMissionState* state = menu_.Game()->pMissionState;
    // Four slots that all start null; only listed ships get a model, so the slots of rows that are
    // passed over stay null.
    Models.assign(static_cast<size_t>(kShips), nullptr);
    for (int i = 0; i < ShipCount; ++i) {
        const std::string& name = state->Ships[static_cast<size_t>(i)];
        ZVObject* model = state->CreateNewObject(name.c_str());
        // The object's name is the template name, cut down to fit its buffer.
        std::snprintf(model->Name, sizeof model->Name, "%s", name.c_str());
        model->SetRotation(0xFE00, 65309, 65280, 0x10000);
        // Every model starts with the same rotation at the layout's 3D centre. SelectShip's
        // visibility flags decide which one is drawn.
        model->Pos = G3DPosition(hangar_3dcenter_x, hangar_3dcenter_y, hangar_3dcenter_z);
        pScene->AddObject(model);
        Models[static_cast<size_t>(i)] = model;
    }
}

void ZVHangarPage::Enter()
{
    CVZVGame* game = menu_.Game();
    // An entry without a leave since the last one (the menu was closed on this page).
    if (pSpriteLayer) Leave();
    // The ship view of the last entry goes before the mission state that held it.
    DeleteShipView();
    menu_.NewMissionState();
    ZVMissionState* state = game->pMissionState;
    // The settings and templates are loaded before ReadShips and BuildModels read the ship list
    // and make the models.
    state->LoadSettings();
    state->LoadTemplates();
    state->ChosenShip = 0;

    // The table and its scope are made before the scene and the models, so those are made while
    // this table is current.
    pObjects = std::make_unique<VObjectTable>();
    pObjectScope = std::make_unique<VObjectTable::Scope>(*pObjects);
    // Without a display the view is 480 wide; its height is always the menu's general area.
    const int width = menu_.pDisplay ? menu_.pDisplay->Width : 480;
    const int height = menu_.general_area_sy;
    pScene = std::make_unique<ZVScene>(nullptr, game->IsLight(), game->Trails());
    pCamera = new G3DCamera(0, static_cast<uint16_t>(height), 0, static_cast<uint16_t>(width), 1365, 682, 256);
    pBackLayer = new CVLAYER_3DBACKGROUND(pScene.get(), pCamera, 0);
    pViewLayer = new CVLAYER_3DVECTOR(pScene.get(), pCamera);
    pSpriteLayer = new CVLAYER_SPRITES;
    pCamera->SetAxes(G3DVector(0, 0, kOne), G3DVector(0, -kOne, 0));
    pCamera->SetPosition(G3DPosition(0, kCameraY, 8192));
    // CameraDepth is the camera's z that SlideCamera changes; it starts at 0 with the first step
    // size.
    CameraDepth = 0.0f;
    SlideStep = kFirstStep;
    pScene->SetCamera(pCamera);
    pScene->pOwner = pViewLayer;
    // A negative layout height is clamped to 0 before the unsigned cast.
    pBackLayer->SetViewSize(static_cast<uint32_t>(width), static_cast<uint32_t>(std::max(height, 0)));
    pViewLayer->SetViewSize(static_cast<uint32_t>(width), static_cast<uint32_t>(std::max(height, 0)));
    // The renderer's dithering switch follows the game's DitherTextures setting.
    G3DDitherTextures = game->Settings.DitherTextures ? 1 : 0;
    // The mission state and the menu keep plain pointers to the scene and layers that this page
    // owns.
    state->pScene = pScene.get();
    menu_.pHangarBackLayer = pBackLayer;
    menu_.pHangarViewLayer = pViewLayer;

    // ReadShips comes before the texts, because each name's font and the first selected row depend
    // on the phases.
    ReadShips();

    CVFONT* labels = menu_.Fonts[ZV_FONT_AGE_BL_12].get();
    CVFONT* yellow = menu_.Fonts[ZV_FONT_AGE_YE_12].get();
    for (int b = 0; b < kBays; ++b) {
        std::wstring label = L"Bay " + std::to_wstring(b + 1);
        // A "Bay N" label, plus a picture sprite whose phase ShowBayUnit later sets from the
        // unit's name.
        CVSPRITE* sprite = labels->CreateTextSprite(label.data(), kWrap, 0, 0, 0, 0, -1, 0);
        pSpriteLayer->AddSprite(sprite, BayX[b], BayY[b], kItemZ, 0, 0, 0);
        BayPictures[b] = pSpriteLayer->NewSprite(L"ui\\weapons.spr", BayPicX[b], BayPicY[b], kItemZ, 0, 0, 0);
    }
    for (int s = 0; s < ZV_STAT_COUNT; ++s) {
        StatTexts[s] = std::make_unique<ZVTypewriterText>();
        // Each typewriter is given the address of its sprite slot (StatLabels here, RowNames and
        // BayTexts below); Leave nulls these slots once the layer has deleted the sprites.
        StatTexts[s]->Init(StatTextX[s], StatTextY[s], kItemZ, kStatNames[s], -5 * s, pSpriteLayer, yellow,
                           &StatLabels[s], kWrap);
        Sliders[s] = pSpriteLayer->NewSprite(L"ui\\shipslider.spr", StatX[s], StatY[s], kItemZ, 0, 0, 0);
    }
    for (int i = 0; i < kShips; ++i) {
        const std::string name = i < ShipCount ? ShownName(game->pMissionState->Ships[static_cast<size_t>(i)]) : "";
        // Rows whose ship is available use the YE_16 font, and all other rows use BL_16.
        CVFONT* font = menu_.Fonts[Ships[i].Phase == 1 ? ZV_FONT_AGE_YE_16 : ZV_FONT_AGE_BL_16].get();
        NameTexts[i] = std::make_unique<ZVTypewriterText>();
        NameTexts[i]->Init(hangar_butt_x, RowY(i), kNameZ, name.c_str(), -5 * i, pSpriteLayer, font, &RowNames[i],
                           kWrap);
    }
    int first = 0;
    while (first < kShips && Ships[first].Phase == 0) ++first;
    if (first == kShips) first = 0;
    CurrentShip = CursorRow = ShipToShow = first;
    BayShip = -1;
    state->ChosenShip = first;
    ShipReported = false;

    pFilter = pSpriteLayer->NewSprite(L"ui\\hangarfilter.spr", 0, 0, 0, 0, 0, 0);
    // The bar starts at its target, so nothing glides on entry.
    SelectionTargetY = RowY(CursorRow) - kBarOffset;
    pSelectionBar = pSpriteLayer->NewSprite(L"ui\\selection.spr", 0, SelectionTargetY, kItemZ, 0, 0, 0);
    pArrow = pSpriteLayer->NewSprite(L"ui\\menu_arrow.spr", hangar_arrow_x, SelectionTargetY, kArrowZ, 0, 0, 0);
    pArrow->PlayAnim("Move");

    BuildModels();

    CVWINDOW* window = menu_.pWindow;
    window->AddLayer(pTitleLayer, kTitleZ);
    window->AddLayer(pSpriteLayer, kSpriteZ);
    window->AddLayer(pBackLayer, kBackZ);
    window->AddLayer(pViewLayer, kViewZ);
    if (menu_.pFrame) {
        // The frame's text layer is shown in the layout's mini rectangle, with negative sizes
        // clamped to 0.
        window->AddLayerAt(menu_.pFrame->pTextLayer, hangar_mini_x, hangar_mini_y,
                           static_cast<uint32_t>(std::max(hangar_mini_sx, 0)),
                           static_cast<uint32_t>(std::max(hangar_mini_sy, 0)), kTextZ);
        menu_.pFrame->EffectText.clear();
    }
    // The time spent here is not caught up by the menu's ticks.
    menu_.NextTick = GetTickCount() + static_cast<uint32_t>(menu_.Interval);
    // The ship found above (ship 0 whenever it is available).
    SelectShip(CurrentShip);
}

void ZVHangarPage::SelectShip(int i)
{
    // CurrentShip changes even on the early return, so Tick aims the sliders at that row's
    // statistics, which are zero for a row without a ship.
    CurrentShip = i;
    if (i < 0 || i >= kShips || Ships[i].Phase == 0) return;
    ZVMissionState* state = menu_.Game()->pMissionState;
    pCurrentModel = Models[static_cast<size_t>(i)];
    for (size_t k = 0; k < Models.size(); ++k)
        if (Models[k]) Models[k]->IsVisible = static_cast<int>(k) == i ? 1 : 0;
    menu_.Game()->ChosenShipName = state->Ships[static_cast<size_t>(i)];
    if (pCurrentModel) Statistics(*pCurrentModel, Ships[i].Stats);
    // The sliders restart at phase 0 and Tick raises them one phase per tick, so a statistic of 19
    // fills in 19 ticks.
    for (CVSPRITE* slider : Sliders)
        if (slider) slider->SetPhase(0);
    // The panel went to the lit row when the slide began: its texts are not typed again.
    if (BayShip != i) ShowBays(i);
    for (auto& text : StatTexts)
        if (text) text->Reset();
    // The bays are copied again here because SelectShip also runs from Enter, which calls no
    // ChooseShip.
    for (int b = 0; b < kBays; ++b) state->ChosenWeapons[b] = Ships[i].Bay[b];
    state->ChosenShip = i;
}

void ZVHangarPage::ShowBays(int row)
{
    // BayShip is recorded first, because ShowBayUnit reads it for its fatal message.
    BayShip = row;
    if (Ships[row].Phase == 1) {
        for (int b = 0; b < kBays; ++b) {
            if (BayPictures[b]) ZvShow(BayPictures[b], 1);
            ShowBayUnit(b, Ships[row].Bay[b]);
        }
        return;
    }
    // A ship that is not available has no bays to show: neither their texts nor the
    // pictures of the ship shown before it.
    for (int b = 0; b < kBays; ++b) {
        // Each old text is removed from the layer before its typewriter is freed.
        if (BayTypewriters[b]) BayTypewriters[b]->Remove();
        BayTypewriters[b].reset();
        if (BayPictures[b]) ZvShow(BayPictures[b], 0);
    }
}

void ZVHangarPage::Statistics(const ZVObject& ship, int32_t out[ZV_STAT_COUNT])
{
    // Examples: MaxSpeed 6553 gives 6553*200/65536 = 19; MaxHull 6600 gives (6600-4000)/130 = 20;
    // MaxShield 4000 gives a negative value, so 0.
    out[ZV_STAT_SPEED] = Clip(int64_t{ship.MaxSpeed} * 200 / 65536, 0x8000);
    out[ZV_STAT_HANDLING] = Clip((int64_t{ship.MaxDx} * 5 - 100) / 2, 0x40000000);
    out[ZV_STAT_HULL] = Clip((int64_t{ship.MaxHull} - 4000) / 130, 0x1000000);
    out[ZV_STAT_SHIELD] = Clip((int64_t{ship.MaxShield} - 6000) / 250, 0x1000000);
    out[ZV_STAT_LASER] = Clip(int64_t{ship.LaserPower} * 31 / 2300, 0x100000);
}

void ZVHangarPage::ShowBayUnit(int bay, int unit)
{
    ZVMissionState* state = menu_.Game()->pMissionState;
    // A unit outside the mission's weapon list stops the game, naming the mission file and the
    // ship's section.
    if (unit < 0 || static_cast<size_t>(unit) >= state->Weapons.size()) {
        std::string where;
        // The wide file name becomes narrow text by keeping the low byte of each character.
        for (wchar_t c : state->MissionFile) where += static_cast<char>(c & 0xFF);
        const std::string ship = BayShip >= 0 && static_cast<size_t>(BayShip) < state->Ships.size()
                                     ? state->Ships[static_cast<size_t>(BayShip)]
                                     : std::string();
        where += " [" + ship + "] Bay";
        CV_FATAL(L"Id >= 0 && Id < nCount", "A bay's weapon unit is not one of the mission's selectable units:",
                 where.c_str());
    }
    ZVWeaponInfo& weapon = *state->Weapons[static_cast<size_t>(unit)];
    SetWeaponPicture(BayPictures[bay], weapon.Name);
    if (weapon.Kind == ZVWEAPON_MISSILE) {
        // The starting count is the unit row's own, as read.
        const ZVWeaponInfo* first = state->FindWeapon(weapon.Name);
        weapon.Ammo = weapon.Capacity = first ? first->AmmoCost : 0;
    } else {
        weapon.Ammo = 1;
    }
    if (BayTypewriters[bay]) BayTypewriters[bay]->Remove();
    char text[96];
    // The text is "Name: ammo", cut to fit 95 characters.
    std::snprintf(text, sizeof text, "%s: %d", weapon.Name, weapon.Ammo);
    BayTypewriters[bay] = std::make_unique<ZVTypewriterText>();
    BayTypewriters[bay]->Init(BayTextX[bay], BayTextY[bay], kItemZ, text, -10 * bay, pSpriteLayer,
                              menu_.Fonts[ZV_FONT_AGE_YE_12].get(), &BayTexts[bay], kWrap);
}

void ZVHangarPage::SetWeaponPicture(CVSPRITE* sprite, const char* unitName)
{
    if (!sprite) return;
    CVINISECTION phases;
    phases.Open("ui\\weaponphase.ini");
    phases.SelectSection("WEAPONPHASE");
    // The first row of [WEAPONPHASE] whose first "weapon" field matches the unit's name gives the
    // phase in its second field; with no match the phase stays as it was.
    for (int row = 0; row < phases.BlockCount(); ++row) {
        if (std::strcmp(phases.GetString(row, "weapon", 0), unitName) != 0) continue;
        sprite->SetPhase(phases.GetInt(row, "weapon", 1));
        return;
    }
}

void ZVHangarPage::StepSlider(CVSPRITE* sprite, int target)
{
    if (!sprite) return;
    // The slider moves one phase per call toward the target, and stays put once it is there.
    if (sprite->Phase < target)
        sprite->SetPhase(sprite->Phase + 1);
    else if (sprite->Phase > target)
        sprite->SetPhase(sprite->Phase - 1);
}

void ZVHangarPage::Tick()
{
    for (auto& text : StatTexts)
        if (text) text->Tick();
    for (auto& text : BayTypewriters)
        if (text) text->Tick();
    const bool inList = CurrentShip >= 0 && CurrentShip < kShips;
    // Outside the list all sliders fall back toward 0.
    for (int s = 0; s < ZV_STAT_COUNT; ++s) StepSlider(Sliders[s], inList ? Ships[CurrentShip].Stats[s] : 0);
    // The filter sprite is held at x 480 on every tick.
    if (pFilter) Place(pFilter, 480, 0, 0);
    for (auto& text : NameTexts)
        if (text) text->Tick();
    if (pArrow) pArrow->AnimStep();
    if (!pSelectionBar) return;
    int y = pSelectionBar->PosY;
    // The bar moves hangar_sel_dy per tick toward its target: from 100 to 140 with a step of 8 it
    // takes 5 ticks. The arrow follows 1 pixel below it.
    if (y < SelectionTargetY) y += hangar_sel_dy;
    if (SelectionTargetY < y) y -= hangar_sel_dy;
    Place(pSelectionBar, pSelectionBar->PosX, y, pSelectionBar->PosZ);
    Place(pArrow, pArrow->PosX, y + 1, pArrow->PosZ);
}

void ZVHangarPage::SlideCamera()
{
    if (SlideState == kSlidingOut) {
        // The step doubles before each move. Out from depth 0 with 196, the depth after 10 ticks
        // is -401016 and after 11 ticks is -802424, which passes the far depth.
        SlideStep *= 2.0f;
        CameraDepth -= SlideStep;
        if (pCamera) pCamera->SetPosition(G3DPosition(0, kCameraY, static_cast<int64_t>(CameraDepth)));
        if (std::fabs(CameraDepth) > kFarDepth) {
            SlideState = kSlidingIn;
            SlideStep = kReturnStep;
            // The model, statistics and bays change only here, with the camera furthest out.
            SelectShip(ShipToShow);
        }
    } else if (SlideState == kSlidingIn) {
        SlideStep *= 2.0f;
        // Back with a step of 2046 doubling each tick, 8 ticks add 1043460 and pass 0. The depth
        // then snaps to exactly 0.
        CameraDepth += SlideStep;
        if (pCamera) pCamera->SetPosition(G3DPosition(0, kCameraY, static_cast<int64_t>(CameraDepth)));
        if (CameraDepth >= 0.0f) {
            SlideState = kStill;
            CameraDepth = 0.0f;
            SlideStep = kFirstStep;
            if (pCamera) pCamera->SetPosition(G3DPosition(0, kCameraY, 0));
        }
    }
}

void ZVHangarPage::TurnShip()
{
    // Without a ship on show nothing turns.
    if (!pCurrentModel) return;
    G3DMatrix turn;
    // No turn while sliding out; otherwise kTurn about Y each tick.
    G3DMatRotY(turn, SlideState == kSlidingOut ? 0 : kTurn);
    G3DMatrix turned;
    G3DMatMul(turned, pCurrentModel->Orientation, turn);
    // All models take the shown model's orientation, so the next ship to be shown starts at the
    // same angle.
    for (ZVObject* model : Models)
        if (model) model->Orientation = turned;
}

void ZVHangarPage::ChooseShip(int row)
{
    // A row outside the list or passed over leaves the earlier choice in place.
    if (row < 0 || row >= kShips || Ships[row].Phase == 0) return;
    CVZVGame* game = menu_.Game();
    ZVMissionState* state = game ? game->pMissionState : nullptr;
    if (!state) return;
    for (int b = 0; b < kBays; ++b) state->ChosenWeapons[b] = Ships[row].Bay[b];
    state->ChosenShip = row;
    if (static_cast<size_t>(row) < state->Ships.size()) game->ChosenShipName = state->Ships[static_cast<size_t>(row)];
}

int ZVHangarPage::CanLaunch() const
{
    // What launches is the ship lit: the bar's row, chosen as the bar moved there.
    if (CursorRow < 0 || CursorRow >= kShips || Ships[CursorRow].Phase != 1) return 0;
    // The ship counts only once the mission state's choice matches the lit row.
    const CVZVGame* game = menu_.Game();
    const ZVMissionState* state = game ? game->pMissionState : nullptr;
    return state && state->ChosenShip == CursorRow ? 1 : 0;
}

int ZVHangarPage::BackPage() const
{
    // The mode decides where exit leads; any other mode has no back page.
    switch (menu_.Mode) {
    case ZV_MODE_CAMPAIGN: return ZV_PAGE_HQ;
    case ZV_MODE_REPLAY: return ZV_PAGE_REPLAY;
    case ZV_MODE_SURVIVAL: return ZV_PAGE_FREEGAME;
    default: return 0;
    }
}

void ZVHangarPage::Back()
{
    const int page = BackPage();
    // With no back page, a back key does nothing and plays no sound.
    if (page == 0) return;
    menu_.PlayPageChangeSound();
    menu_.RequestedPage = static_cast<uint32_t>(page);
}

void ZVHangarPage::StartSlide(int row)
{
    // The bar's row and the ship to show change at once; the shown model only follows at the far
    // point of the slide.
    CursorRow = ShipToShow = row;
    // The choice follows the bar at once: a launch before the slide has swapped the
    // model flies the ship lit, with its bays, and the bay panel shows them.
    ChooseShip(row);
    ShowBays(row);
    menu_.PlaySound(L"sounds/menus/menushipselect.wav", ZV_MENU_VOLUME);
    SlideState = kSlidingOut;
    // A new slide allows another "shown" line once the camera comes back to rest.
    ShipReported = false;
    ZvDebugLine("hangar: slide to ship " + std::to_string(row + 1));
}

void ZVHangarPage::ReportShipShown()
{
    // Once per entry and slide: the camera at rest on the chosen ship, its bars at
    // their values and the page's texts typed out.
    if (ShipReported || SlideState != kStill || CurrentShip < 0 || CurrentShip >= kShips) return;
    // The report waits until every slider has reached its statistic.
    for (int s = 0; s < ZV_STAT_COUNT; ++s)
        if (Sliders[s] && Sliders[s]->Phase != Ships[CurrentShip].Stats[s]) return;
    // A text still counts as typing until Shown passes its text's length.
    auto typing = [](const std::unique_ptr<ZVTypewriterText>& text) {
        return text && text->Shown <= static_cast<int32_t>(text->Text.size());
    };
    if (std::any_of(std::begin(StatTexts), std::end(StatTexts), typing) ||
        std::any_of(std::begin(NameTexts), std::end(NameTexts), typing) ||
        std::any_of(std::begin(BayTypewriters), std::end(BayTypewriters), typing))
        return;
    // The flag holds until StartSlide clears it or the next Enter does.
    ShipReported = true;
    ZvDebugLine("hangar: ship " + std::to_string(CurrentShip + 1) + " shown");
}

int ZVHangarPage::Pointer(int type, int /*x*/, int /*y*/)
{
    // Only a pointer press counts, and any press is consumed.
    if (type != CV_STYLUS_DOWN) return 0;
    // The lit row's ship, not the one the slide still shows.
    ChooseShip(CursorRow);
    return 1;
}

int ZVHangarPage::PickRow(int type, int x, int y)
{
    if (type != CV_STYLUS_DOWN) return 0;
    for (int i = 0; i < kShips; ++i) {
        // Every available row that is hit starts a slide; if hit areas overlap, the last such row
        // wins.
        if (!RowNames[i] || !ZVMenuScreen::HitRow(RowNames[i], x, y) || Ships[i].Phase != 1) continue;
        SelectionTargetY = RowY(i) - kBarOffset;
        StartSlide(i);
    }
    return 1;
}

int ZVHangarPage::Key(int /*type*/, int gameKey, int /*vk*/)
{
    if (gameKey == kKeyLeft || gameKey == kKeyOne) {
        Back();
    } else if (gameKey == kKeyRight || gameKey == kKeyReturn || gameKey == kKeyFour) {
        // The lit row's ship, available and chosen.
        if (CanLaunch()) {
            menu_.PlayPageChangeSound();
            menu_.RequestedPage = ZV_PAGE_LAUNCH;
        }
    } else if (gameKey == kKeyUp || gameKey == kKeyDown) {
        // Up adds 3 modulo 4, which is one row back: from row 0 it goes to row 3.
        const int step = gameKey == kKeyUp ? kShips - 1 : 1;
        int row = CursorRow;
        // At most one round over the rows: with none listed the cursor stays.
        for (int n = 0; n < kShips; ++n) {
            // Example: from row 1 going down with phases {1,1,0,1}, row 2 is passed over and row 3
            // is lit.
            row = (row + step) % kShips;
            if (Ships[row].Phase != 0) break;
        }
        // If the round finds no other row, or comes back to the cursor, no slide starts.
        if (Ships[row].Phase != 0 && row != CursorRow) StartSlide(row);
    }
    // The bar's target always follows the cursor, whatever key was pressed.
    SelectionTargetY = RowY(CursorRow) - kBarOffset;
    return 1;
}

void ZVHangarPage::Leave()
{
    // The typewriters go before DeleteAllSprites, while the sprites they typed into still exist.
    for (auto& text : NameTexts) text.reset();
    for (auto& text : StatTexts) text.reset();
    for (auto& text : BayTypewriters) text.reset();
    if (pSpriteLayer) pSpriteLayer->DeleteAllSprites();
    if (CVWINDOW* window = menu_.pWindow) {
        if (menu_.pFrame) window->RemoveLayer(menu_.pFrame->pTextLayer);
        // The layers come out of the window before they are deleted.
        window->RemoveLayer(pViewLayer);
        window->RemoveLayer(pBackLayer);
        window->RemoveLayer(pSpriteLayer);
        window->RemoveLayer(pTitleLayer);
    }
    delete pBackLayer;
    // The view layer draws the scene the page keeps: it must not take it along.
    if (pViewLayer) pViewLayer->pScene = nullptr;
    delete pViewLayer;
    delete pSpriteLayer;
    pBackLayer = nullptr;
    pViewLayer = nullptr;
    pSpriteLayer = nullptr;
    // The kept scene no longer names the deleted view layer as its owner.
    if (pScene) pScene->pOwner = nullptr;
    menu_.pHangarBackLayer = menu_.pHangarViewLayer = nullptr;
    // The models stay in the kept scene; only the page's list of them is dropped.
    Models.clear();
    pFilter = pSelectionBar = pArrow = nullptr;
    // These sprites were deleted with the sprite layer, so their pointers are cleared.
    for (CVSPRITE*& s : RowNames) s = nullptr;
    for (CVSPRITE*& s : StatLabels) s = nullptr;
    for (CVSPRITE*& s : BayPictures) s = nullptr;
    for (CVSPRITE*& s : Sliders) s = nullptr;
    for (CVSPRITE*& s : BayTexts) s = nullptr;
    BayShip = -1;
    // A slide in progress is dropped; the next entry starts at rest.
    SlideState = kStill;
    // Nothing of the ship view is drawn until the next entry.
    pObjectScope.reset();
}

void ZVHangarPage::DeleteShipView()
{
    // The scope ends first, so the table is no longer current when its objects go.
    pObjectScope.reset();
    // Nothing to delete when no ship view was ever made or it is already gone.
    if (!pScene && !pObjects) return;
    CVZVGame* game = menu_.Game();
    // The mission state stops holding the scene before the scene is freed.
    if (pScene && game && game->pMissionState) game->pMissionState->ForgetScene(pScene.get());
    pCurrentModel = nullptr;
    // The camera belongs to the scene, so only the pointer is cleared.
    pCamera = nullptr;
    Models.clear();
    // The scene, with its models and camera, goes before the table those objects live in.
    pScene.reset();
    pObjects.reset();
}

}  // namespace game2

// The page protocol's operations of page 7. Each but the tick also notes its call in
// the menu's PageCalls while TracePages is set (the trace of the operations the machine ran).
namespace game2 {

void ZVMenuScreen::HangarPageInit()
{
    TracePage("Hangar.Init");
    // A new page replaces any earlier one; its constructor only stores the menu.
    pHangarPage = std::make_unique<ZVHangarPage>(*this);
    pHangarPage->Init();
}
void ZVMenuScreen::HangarPageEnter()
{
    TracePage("Hangar.Enter");
    pHangarPage->Enter();
}
void ZVMenuScreen::HangarPageLeave()
{
    TracePage("Hangar.Leave");
    pHangarPage->Leave();
}
void ZVMenuScreen::HangarPageTick()
{
    pHangarPage->Tick();
    // Tick order: texts, sliders and bar first, then the camera while a slide runs, then the turn,
    // then the report check.
    if (pHangarPage->SlideState != ZVHangarPage::kStill) pHangarPage->SlideCamera();
    pHangarPage->TurnShip();
    pHangarPage->ReportShipShown();
}
int ZVMenuScreen::HangarPagePointer(int type, int x, int y)
{
    TracePage("Hangar.Pointer");
    // Pointer's result is dropped; what PickRow returns is what the screen gets.
    pHangarPage->Pointer(type, x, y);
    return pHangarPage->PickRow(type, x, y);
}
int ZVMenuScreen::HangarPageKey(int type, int gameKey, int vk)
{
    TracePage("Hangar.Key");
    return pHangarPage->Key(type, gameKey, vk);
}

}  // namespace game2
