/*
 * Runs a UI page set: it keeps the pages, a font cache and named variables, and forwards drawing,
 * events, focus and hit tests to the current page. Every forwarder goes through CurrentPageObject,
 * so when CurrentPage is out of range they all do nothing. Page switches pair Leave on the old
 * page with Enter on the new one, and Activate and Deactivate make the same calls alongside the
 * check and radio sprites' lifetime.
 */
#include "modules/ui/uimenu.h"

#include "base/libc/cverror.h"
#include "base/core/cvwndproc.h"
#include "base/sprites/cvfont.h"
#include "base/sprites/cvsprite.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/ui/uiobj.h"
#include "modules/ui/uipage.h"
#include "modules/ui/uitag.h"

UIFONTITEM::~UIFONTITEM() { delete pFont; }

UIMENU::UIMENU(CVLAYER_SPRITES* layer) : pLayer(layer) {}

UIMENU::UIMENU(CVLAYER_SPRITES* layer, const wchar_t* file) : pLayer(layer)
{
    Load(file);
    Activate();
}

// Deactivate runs first because it calls Leave on the current page, which must still exist.
UIMENU::~UIMENU()
{
    Deactivate();
    Fonts.RemoveAll();
    Pages.RemoveAll();
    Vars.RemoveAll();
}

void UIMENU::Activate()
{
    // Deletes any sprites left by an earlier Activate before making new ones.
    delete pCheckSprite;
    delete pRadioSprite;
    pCheckSprite = new CVSPRITE;
    pCheckSprite->Load(L"ui\\ui_check.spr", 1, 0);
    pRadioSprite = new CVSPRITE;
    pRadioSprite->Load(L"ui\\ui_radio.spr", 1, 0);
    if (UIPAGE* page = CurrentPageObject()) page->Enter();
}

void UIMENU::Deactivate()
{
    delete pCheckSprite;
    pCheckSprite = nullptr;
    delete pRadioSprite;
    pRadioSprite = nullptr;
    if (UIPAGE* page = CurrentPageObject()) page->Leave();
}

uint32_t UIMENU::Draw()
{
    // The layer is emptied every time, so only the current page's sprites remain.
    pLayer->DeleteAllSprites();
    if (UIPAGE* page = CurrentPageObject()) page->Paint(pLayer);
    return CvRestartScreenTimers();
}

int UIMENU::Event(int type, uintptr_t param, const wchar_t** text)
{
    const wchar_t* local = nullptr;
    // A caller passing null still gives the page somewhere to write its text.
    if (!text) text = &local;
    UIPAGE* page = CurrentPageObject();
    if (!page) return 1;
    const int result = page->Event(type, param, text);
    // Text starting with '*' is a command passed back to the caller; other text from result 3
    // names a page: "options" switches to the page named options, while "*quit" is only returned.
    if (result == 3 && *text && (*text)[0] != L'*') SetPage(*text);
    return result;
}

UIPAGE* UIMENU::CurrentPageObject() const
{
    if (CurrentPage < 0 || CurrentPage >= Pages.Count()) return nullptr;
    return Pages[CurrentPage];
}

int UIMENU::FindPage(const wchar_t* name) const
{
    for (int i = 0; i < Pages.Count(); ++i) {
        if (UiSameName(Pages[i]->Name.c_str(), name)) return i;
    }
    return -1;
}

void UIMENU::SetPage(const wchar_t* name)
{
    const int index = FindPage(name);
    // An unknown name or the page already shown changes nothing, so Leave and Enter are not rerun.
    if (index < 0 || index == CurrentPage) return;
    if (UIPAGE* page = CurrentPageObject()) page->Leave();
    CurrentPage = index;
    Pages[index]->Enter();
}

UIOBJECT* UIMENU::FindObject(const wchar_t* name) const
{
    UIPAGE* page = CurrentPageObject();
    return page ? page->FindObject(name) : nullptr;
}

UIOBJECT* UIMENU::FindObjectOnPage(const wchar_t* page, const wchar_t* name) const
{
    const int index = FindPage(page);
    return index < 0 ? nullptr : Pages[index]->FindObject(name);
}

UIOBJECT* UIMENU::ShowObject(const wchar_t* name, int visible)
{
    UIOBJECT* object = FindObject(name);
    if (object) object->Visible = visible;
    return object;
}

CVFONT* UIMENU::GetFont(const wchar_t* name)
{
    // A null name is looked up and cached as the empty name.
    if (!name) name = L"";
    for (int i = 0; i < Fonts.Count(); ++i) {
        if (UiSameName(Fonts[i]->Name.c_str(), name)) return Fonts[i]->pFont;
    }
    // The item is cached before Load, so later calls with a matching name get the same font even
    // if its load failed.
    auto* item = new UIFONTITEM;
    item->Name = name;
    item->pFont = new CVFONT;
    Fonts.Add(item);
    item->pFont->Load(name, 0);
    return item->pFont;
}

UIMENUVAR* UIMENU::FindVar(const wchar_t* name) const
{
    for (int i = 0; i < Vars.Count(); ++i) {
        // The first match wins, so a later duplicate of a name is never found.
        if (UiSameName(Vars[i]->Name.c_str(), name)) return Vars[i];
    }
    return nullptr;
}

UIMENUVAR* UIMENU::AddVar(const wchar_t* name, int32_t value)
{
    auto* var = new UIMENUVAR;
    var->Name = name;
    var->Value = value;
    Vars.Add(var);
    return var;
}

int32_t UIMENU::GetVar(const wchar_t* name) const
{
    const UIMENUVAR* var = FindVar(name);
    return var ? var->Value : 0;
}

const wchar_t* UIMENU::GetVarText(const wchar_t* name) const
{
    const UIMENUVAR* var = FindVar(name);
    return var && var->IsString ? var->Text.c_str() : nullptr;
}

int32_t* UIMENU::GetVarPtr(const wchar_t* name)
{
    if (!name) return nullptr;
    UIMENUVAR* var = FindVar(name);
    if (!var) var = AddVar(name, 0);
    return &var->Value;
}

int32_t UIMENU::SetVar(const wchar_t* name, int32_t value)
{
    if (!name) name = L"";
    UIMENUVAR* var = FindVar(name);
    if (!var) {
        AddVar(name, value);
        // A new variable answers 0, the same as an old value of 0.
        return 0;
    }
    const int32_t old = var->Value;
    var->Value = value;
    return old;
}

void UIMENU::SetLanguage(const wchar_t* code)
{
    int i = 0;
    // Keeps at most two characters and zero-fills the rest: "fr-CA" gives "fr", and a null or
    // empty code gives an empty language.
    for (; code && i < 2 && code[i]; ++i) Language[i] = code[i];
    for (; i < 3; ++i) Language[i] = 0;
}

void UIMENU::GetLanguage(wchar_t* out) const
{
    // out must hold three wchar_t; the terminator is copied too.
    for (int i = 0; i < 3; ++i) out[i] = Language[i];
}

void UIMENU::FocusFirst()
{
    if (UIPAGE* page = CurrentPageObject()) page->FocusFirst();
}

void UIMENU::ClearFocus()
{
    if (UIPAGE* page = CurrentPageObject()) page->ClearFocus();
}

void UIMENU::FocusByName(const char* name)
{
    if (UIPAGE* page = CurrentPageObject()) page->FocusByName(name);
}

const wchar_t* UIMENU::GetFocusName() const
{
    UIPAGE* page = CurrentPageObject();
    return page ? page->GetFocusName() : nullptr;
}

UIOBJECT* UIMENU::HitTest(int x, int y, UIOBJECT* skip)
{
    UIPAGE* page = CurrentPageObject();
    if (!page) return nullptr;
    const uintptr_t point = UiPackPoint(x, y);
    UIOBJECT* found = nullptr;
    for (int i = 0; i < page->Objects.Count(); ++i) {
        UIOBJECT* object = page->Objects[i];
        if (!object->Hit(point)) continue;
        // LastHit is set at every hit, skip's included, so it ends as the index of the object
        // answered and stays unchanged when nothing is hit.
        LastHit = i;
        if (object != skip) return object;
        // skip is kept only as a fallback for when no other object holds the point.
        found = object;
    }
    return found;
}
