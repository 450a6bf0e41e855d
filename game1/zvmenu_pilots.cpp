// The main menu's pilot list, name entry, new and deleted pilots, and the controls
// page with its key capture.
#include "game1/zvmenu.h"

#include "base/core/cvlayer_window.h"
#include "base/sprites/cvfont.h"
#include "base/sprites/cvsprite.h"
#include "game1/zvgame.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/ui/uimenu.h"
#include "modules/ui/uiobj.h"
#include "modules/ui/uiobj_bitmap.h"

#include <cstdio>
#include <memory>

namespace {

// The name that gives a new pilot a head start.
constexpr const wchar_t* kHeadStartName = L"QUORBEX";
// New pilots with the head-start name get this value in four counters.
constexpr int kHeadStart = 15;

// A text sprite of the font, wrapped at width.
CVSPRITE* TextSprite(CVFONT* font, std::wstring text, int width)
{
    // The text is taken by value, so data() points to a buffer that lives for the whole call.
    return font->CreateTextSprite(text.data(), width, 0, 0, 0, 0, -1, 0);
}

}  // namespace

// The key is written in hex, so key 0x41 gives "Other :41"; snprintf cuts the text to fit 32
// bytes.
std::string ZvOtherKeyText(int vk)
{
    char text[32];
    std::snprintf(text, sizeof text, "Other :%x", static_cast<unsigned>(vk));
    return text;
}

// Null when there is no page set or the page has no such object.
UIOBJECT* ZVMenu::Widget(const wchar_t* page, const wchar_t* name) const
{
    return pPages ? pPages->FindObjectOnPage(page, name) : nullptr;
}

bool ZVMenu::WidgetShown(const wchar_t* page, const wchar_t* name) const
{
    const UIOBJECT* object = Widget(page, name);
    return object && object->Visible;
}

void ZVMenu::ShowWidget(const wchar_t* page, const wchar_t* name, bool visible)
{
    if (UIOBJECT* object = Widget(page, name)) object->Visible = visible ? 1 : 0;
}

// The phase is set only when KFACE is a bitmap object; any other kind is left unchanged.
void ZVMenu::SetKFacePhase(int32_t phase)
{
    if (auto* face = dynamic_cast<UIOBJECT_BITMAP*>(Widget(L"ADDPILOT", L"KFACE"))) face->BasePhase = phase;
}

// The selection sprite lives on the pilot layer, so it is cleared along with the layer.
void ZVMenu::DropPilotList()
{
    if (pPilotLayer) pWindow->DeleteLayer(pPilotLayer);
    pPilotLayer = nullptr;
    pSelection = nullptr;
}

// Does nothing without a window or page set. Layout values are read from the page variables on
// each build. Without a first font no rows are drawn, but the selection is still placed.
void ZVMenu::BuildPilotList()
{
    if (!pWindow || !pPages) return;
    // A list already shown is replaced, never stacked under a second one.
    DropPilotList();
    pPilotLayer = new CVLAYER_SPRITES;
    pWindow->AddLayer(pPilotLayer, 50);
    pSelection = pPilotLayer->NewSprite(L"menu2/selection.spr", 0, 0, 100, 0, 0, 0);

    PilotNameX = Var(L"PILOTNAME_X");
    PilotNameY = Var(L"PILOTNAME_Y");
    PilotMissionX = Var(L"PILOTMISSION_X");
    PilotMissionY = Var(L"PILOTMISSION_Y");
    PilotDiffX = Var(L"PILOTDIFF_X");
    PilotDiffY = Var(L"PILOTDIFF_Y");
    PilotRowDist = Var(L"PILOTSELECTROWDIST");
    SelectionX = Var(L"SELECTION_X");

    CVFONT* font = pPages->Fonts.Count() > 0 ? pPages->Fonts[0]->pFont : nullptr;
    auto& pilots = pZvGame->Settings.Pilots;
    for (size_t i = 0; font && i < pilots.size(); ++i) {
        ZVPilot& pilot = *pilots[i];
        // With a row distance of 20, the third pilot (i = 2) is drawn 40 below the first.
        const int row = static_cast<int>(i) * PilotRowDist;
        CVSPRITE* name = TextSprite(font, pilot.Name, 160);
        pPilotLayer->AddSprite(name, PilotNameX, PilotNameY + row, 0, 0, 0, 0);
        wchar_t progress[16];
        std::swprintf(progress, 16, L"%d", pilot.Progress);
        pPilotLayer->AddSprite(TextSprite(font, progress, 160), PilotMissionX, PilotMissionY + row, 0, 0, 0, 0);
        CVSPRITE* difficulty = TextSprite(font, ZvDifficultyRow(pilot.Difficulty).Name, 1000);
        pPilotLayer->AddSprite(difficulty, PilotDiffX, PilotDiffY + row, 0, 0, 0, 0);
        // Row holds the hit box that PickPilotAt tests: left and top of the name, right edge of
        // the difficulty text and bottom of the name. It is read after AddSprite has placed the
        // sprites.
        pilot.Row[0] = name->PosX;
        pilot.Row[1] = name->PosY;
        pilot.Row[2] = difficulty->PosX + difficulty->SizeX;
        pilot.Row[3] = name->PosY + name->SizeY;
    }
    PlaceSelection();
}

// The selection's top sits a quarter of its height above the mission column: with PilotMissionY 80
// and a height of 32 it is 72, and pilot 1 at a row distance of 20 gives 92. With no pilot chosen
// it is moved to row 0 and hidden.
void ZVMenu::PlaceSelection()
{
    if (!pSelection) return;
    const int current = pZvGame->nCurrentPilot;
    const int top = PilotMissionY - pSelection->SizeY / 4;
    if (current == -1) {
        pSelection->SetPos(SelectionX, top, pSelection->PosZ);
        pSelection->Show(0);
    } else {
        pSelection->SetPos(SelectionX, top + current * PilotRowDist, pSelection->PosZ);
        pSelection->Show(1);
    }
    pPilotLayer->InvalidateSprite(pSelection);
}

// The box edges are excluded and the first matching row wins; a miss leaves the current pilot
// unchanged.
void ZVMenu::PickPilotAt(int x, int y)
{
    auto& pilots = pZvGame->Settings.Pilots;
    for (size_t i = 0; i < pilots.size(); ++i) {
        const int* r = pilots[i]->Row;
        if (r[0] < x && x < r[2] && r[1] < y && y < r[3]) {
            pZvGame->nCurrentPilot = static_cast<int>(i);
            return;
        }
    }
}

// Add shows only below ZV_MAX_PILOTS pilots; delete and play show only while a pilot is current.
void ZVMenu::UpdatePilotButtons()
{
    const bool chosen = pZvGame->CurrentPilot() != nullptr;
    ShowWidget(L"SELECTPILOT", L"OBJ_ADD", static_cast<int>(pZvGame->Settings.Pilots.size()) < ZV_MAX_PILOTS);
    ShowWidget(L"SELECTPILOT", L"OBJ_DEL", chosen);
    ShowWidget(L"SELECTPILOT", L"OBJ_PS", chosen);
}

// Does nothing without a current pilot. The list is dropped before the settings are saved and the
// home screen takes over.
void ZVMenu::ChoosePilot()
{
    if (!pZvGame->CurrentPilot()) return;
    DropPilotList();
    pZvGame->SaveSettings();
    pZvGame->GoHome();
}

// Acts only while the delete button is shown, so a command cannot delete while the button is
// hidden. Afterwards no pilot is current, and the list is rebuilt so rows and hit boxes match the
// shorter list.
void ZVMenu::DeletePilot()
{
    if (!WidgetShown(L"SELECTPILOT", L"OBJ_DEL") || !pZvGame->CurrentPilot()) return;
    auto& pilots = pZvGame->Settings.Pilots;
    pilots.erase(pilots.begin() + pZvGame->nCurrentPilot);
    pZvGame->nCurrentPilot = -1;
    PlaceSelection();
    DropPilotList();
    BuildPilotList();
}

// Gated by the add button's visibility, which UpdatePilotButtons last set from the pilot count.
// The typed name starts empty on each visit.
void ZVMenu::AddPilot()
{
    if (!WidgetShown(L"SELECTPILOT", L"OBJ_ADD")) return;
    SetPage(L"ADDPILOT");
    // Every visit starts at the first difficulty, lit and with its face, whatever the
    // visit before chose: the lit choice, the face and the pilot OK makes agree.
    pPages->SetVar(L"DIFF", 0);
    SetKFacePhase(0);
    DropPilotList();
    Name.clear();
    UpdateNameField();
    pZvGame->SaveSettings();
}

// The new pilot takes the difficulty chosen on the page as both its current and its minimum, and
// becomes the current pilot at the last index.
void ZVMenu::NewPilot()
{
    auto& pilots = pZvGame->Settings.Pilots;
    // The settings file keeps eight pilots: a ninth would be lost at the next load.
    if (Name.empty() || static_cast<int>(pilots.size()) >= ZV_MAX_PILOTS) return;
    auto pilot = std::make_unique<ZVPilot>();
    pilot->Faction = L"PIR";
    pilot->Difficulty = pilot->MinDifficulty = Var(L"DIFF");
    pilot->Name = Name.substr(0, ZV_PILOT_NAME_MAX);
    pilot->Rank = 0;
    // The test runs on the name already cut to ZV_PILOT_NAME_MAX characters.
    if (pilot->Name == kHeadStartName)
        pilot->Progress = pilot->Flown = pilot->Successful = pilot->ProgressWins = kHeadStart;
    pilots.push_back(std::move(pilot));
    pZvGame->nCurrentPilot = static_cast<int>(pilots.size()) - 1;
    SetPage(L"SELECTPILOT");
    if (!pPilotLayer) BuildPilotList();
}

// "*BUTTON_A" types 'A', and '<' removes the last character. Characters past ZV_MENU_NAME_MAX are
// dropped, though the field is still redrawn.
void ZVMenu::TypeName(const std::wstring& text)
{
    // "*BUTTON", a separator, then the character.
    if (text.size() < 9 || text[8] == 0) return;
    const wchar_t c = text[8];
    if (c == L'<') {
        if (!Name.empty()) Name.pop_back();
    } else if (Name.size() < ZV_MENU_NAME_MAX) {
        Name += c;
    }
    UpdateNameField();
}

void ZVMenu::UpdateNameField()
{
    if (UIOBJECT* field = Widget(L"ADDPILOT", L"NAMEFIELD"))
        field->SetFirstString(Name.empty() ? L"<ENTER NAME>" : Name.c_str());
}

// DIR picks the control, and its primary entry's key is looked up among the default primary and
// alternate keys of every control; the first match sets D1 to that control's index. With no match
// D1 becomes -1 and the key is shown as "Other" text. An out-of-range DIR returns before the old
// text sprite is removed.
void ZVMenu::ShowKeyBinding()
{
    const int32_t dir = Var(L"DIR");
    if (dir < 0 || dir >= ZV_CONTROLS) return;
    const int vk = pZvGame->Settings.Keys[ZvControls[dir].Entry].VirtualKey;
    if (pOtherKey) pKeyLayer->DeleteSprite(pOtherKey);
    pOtherKey = nullptr;
    for (int i = 0; i < ZV_CONTROLS; ++i) {
        if (ZvDefaultKeys[ZvControls[i].Entry].VirtualKey == vk || ZvDefaultKeys[ZvControls[i].AltEntry].VirtualKey == vk) {
            pPages->SetVar(L"D1", i);
            return;
        }
    }
    pPages->SetVar(L"D1", -1);
    std::string text = ZvOtherKeyText(vk);
    CVFONT* font = pPages->GetFont(L"9pt_tahoma");
    pOtherKey = font->CreateTextSpriteA(text.data(), 1000, 0, 0, 0, 0, -1, 0);
    pKeyLayer->AddSprite(pOtherKey, Var(L"CONTROL_UX"), Var(L"CONTROL_UY"), 10000, 0, 0, 0);
}

// The control's primary and alternate entries both get the captured key. The binding is shown and
// the pages redrawn even when DIR is out of range.
void ZVMenu::CaptureKey(int vk)
{
    const int32_t dir = Var(L"DIR");
    if (dir >= 0 && dir < ZV_CONTROLS) {
        ZVSettings& settings = pZvGame->Settings;
        settings.Keys[ZvControls[dir].Entry].VirtualKey = vk;
        settings.Keys[ZvControls[dir].AltEntry].VirtualKey = vk;
        pZvGame->InstallKeyTable();
    }
    ShowKeyBinding();
    pPages->Draw();
}
