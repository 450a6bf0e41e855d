// A UI page set: pages of widgets read from a tag file (.def), a table of named
// variables that widgets bind to, a font cache, and the sprite layer of the
// owning screen into which the current page is drawn. The owning screen feeds it
// pointer events and gets back command texts ("*..."); page changes named by a
// widget happen inside the set.
#pragma once

#include "base/libc/cvvariant.h"
#include "base/libc/listof.h"

#include <cstdint>
#include <string>

class CVFONT;
class CVLAYER_SPRITES;
class CVSPRITE;
class UIOBJECT;
class UIPAGE;

// One variable: an integer and, for a quoted constant, a text beside it. Widgets
// bind to the integer's address, which stays valid for the life of the set.
struct UIMENUVAR {
    std::wstring Name;  // compared without case
    int32_t IsString = 0;
    int32_t Value = 0;
    std::wstring Text;  // the constant's text when IsString is 1
};

struct UIFONTITEM {
    std::wstring Name;
    CVFONT* pFont = nullptr;  // owned
    ~UIFONTITEM();
};

// What the loader reads beyond the common tags; by default the running game's
// rules (its variant row), so no page set of a game forgets them.
struct UILOADRULES {
    int32_t LanguageFile = CvGetVariantTable().uiLoadRules.languageFile;  // try "<base>_<language><extension>" first
    int32_t BasePhase = CvGetVariantTable().uiLoadRules.basePhase;        // BITMAP reads BASEPHASE (else 0)
    int32_t EmptyName = CvGetVariantTable().uiLoadRules.emptyName;        // EMPTY reads OBJNAME (else no name)
};

class UIMENU {
public:
    // An empty set drawing into layer; language "en".
    explicit UIMENU(CVLAYER_SPRITES* layer);
    // The same, then Load(file) and Activate.
    UIMENU(CVLAYER_SPRITES* layer, const wchar_t* file);
    // Deactivates, then deletes fonts, pages and variables.
    ~UIMENU();
    UIMENU(const UIMENU&) = delete;
    UIMENU& operator=(const UIMENU&) = delete;

    // Reads a tag file and appends its pages, widgets and variables; CurrentPage
    // becomes 0. The language-suffixed name is tried first; when neither file
    // exists the file report names the given name.
    void Load(const wchar_t* file);
    // Holds the check and radio sprites and enters the current page.
    void Activate();
    void Deactivate();
    // Rebuilds the layer from the current page and restarts the current screen's
    // tick clocks; answers the tick count.
    uint32_t Draw();
    // Routes an event to the current page; a result 3 whose text is no command
    // ('*') switches to the page of that name first. text may be null.
    int Event(int type, uintptr_t param, const wchar_t** text);

    int FindPage(const wchar_t* name) const;
    void SetPage(const wchar_t* name);
    UIPAGE* CurrentPageObject() const;
    UIOBJECT* FindObject(const wchar_t* name) const;
    UIOBJECT* FindObjectOnPage(const wchar_t* page, const wchar_t* name) const;
    UIOBJECT* ShowObject(const wchar_t* name, int visible);
    CVFONT* GetFont(const wchar_t* name);

    // The integer of the first variable of that name, 0 when none.
    int32_t GetVar(const wchar_t* name) const;
    // The text of the first variable of that name when it is a string, else null.
    const wchar_t* GetVarText(const wchar_t* name) const;
    // The address of the integer of the first variable of that name, made (0)
    // when none; null for a null name.
    int32_t* GetVarPtr(const wchar_t* name);
    // Stores the integer (a string variable keeps its text); answers the old
    // integer, or 0 for a new variable.
    int32_t SetVar(const wchar_t* name, int32_t value);
    void SetLanguage(const wchar_t* code);
    void GetLanguage(wchar_t* out) const;

    void FocusFirst();
    void ClearFocus();
    void FocusByName(const char* name);
    const wchar_t* GetFocusName() const;
    // The first widget of the current page whose hit rectangle holds the point and
    // that is not skip (skip when it is the only one), null when none.
    UIOBJECT* HitTest(int x, int y, UIOBJECT* skip);

    LISTOF<UIPAGE*> Pages;  // owning
    int32_t CurrentPage = 0;
    LISTOF<UIFONTITEM*> Fonts;  // owning
    CVSPRITE* pCheckSprite = nullptr;  // "ui\ui_check.spr" while active
    CVSPRITE* pRadioSprite = nullptr;  // "ui\ui_radio.spr" while active
    LISTOF<UIMENUVAR*> Vars;  // owning
    int32_t LastHit = 0;
    wchar_t Language[3] = {L'e', L'n', 0};
    CVLAYER_SPRITES* pLayer;
    UILOADRULES Rules;

private:
    UIMENUVAR* FindVar(const wchar_t* name) const;
    UIMENUVAR* AddVar(const wchar_t* name, int32_t value);
    void Build(const char* text);
};
