// One page of a UI page set: a named list of widgets with an optional full-page
// background picture, one key focus and two hot-key widgets. The page creates its
// widgets through one factory per kind, enters and leaves with its page set,
// paints its widgets in list order with a running y and turns the set's input
// events into focus moves and widget events.
#pragma once

#include "base/libc/listof.h"
#include "modules/ui/uiobj.h"

#include <cstdint>

class CVBITMAP;
class CVFONT;
class CVSPRITE;
class UIMENU;
class UIOBJECT_BITMAP;
class UIOBJECT_BUTTON;
class UIOBJECT_CHECKBOX;
class UIOBJECT_EMPTY;
class UIOBJECT_SELECTION;
class UIOBJECT_SLIDER;
class UIOBJECT_SELECTLINE;
class UIOBJECT_TEXT;

class UIPAGE {
public:
    // No background, Focus 0, LayoutY 0, no hot-key widgets, no widgets.
    UIPAGE(UIMENU* owner, const wchar_t* name);
    // Deletes the widgets and releases the background.
    ~UIPAGE();
    UIPAGE(const UIPAGE&) = delete;
    UIPAGE& operator=(const UIPAGE&) = delete;

    // Releases a loaded background bitmap and keeps the new name (null: none);
    // Enter loads it.
    void SetBackground(const wchar_t* name);
    // Loads the background (colour-corrected, fatal when missing), clears every
    // widget's focus and inits it; Focus becomes -1.
    void Enter();
    // Releases the background and ends every widget (Done).
    void Leave();
    // The background sprite at (0, 0, 0), then every visible widget with the
    // running y (restarted at a widget's own Y when it has one).
    void Paint(CVLAYER_SPRITES* layer);
    // Routes one event of the page set; answers a result code.
    int Event(int type, uintptr_t param, const wchar_t** text);

    UIOBJECT* FindObject(const wchar_t* name) const;
    void Broadcast(int type, uintptr_t param, const wchar_t** text);
    // Stores the value, then tells every widget of the page (UIEV_VARCHANGED with
    // the slot's address).
    void SetBoundValue(int32_t* slot, int32_t value);
    void FocusFirst();
    void ClearFocus();
    // The first widget whose name, narrowed to bytes, equals name exactly gets
    // HasFocus; Focus stays 0.
    void FocusByName(const char* name);
    const wchar_t* GetFocusName() const;
    // The first widget (visible or not) whose hit rectangle holds the point.
    UIOBJECT* HitTest(uintptr_t point) const;

    // Factories: each creates a widget of this page and appends it.
    UIOBJECT_EMPTY* AddEmpty(const wchar_t* target, const wchar_t* name);
    UIOBJECT_BITMAP* AddBitmap(const wchar_t* image, const wchar_t* spriteFile, const wchar_t* target,
                               int32_t* phaseVar, const wchar_t* name, int32_t basePhase);
    UIOBJECT_TEXT* AddText(CVFONT* font, const wchar_t* text, const wchar_t* name);
    UIOBJECT_SELECTLINE* AddSelectLine(CVFONT* font, const wchar_t* text, int32_t value, int32_t* var,
                                       const wchar_t* image);
    UIOBJECT_CHECKBOX* AddCheckbox(CVFONT* font, const wchar_t* text, int32_t* var, const wchar_t* image,
                                   int32_t value, const wchar_t* target, int32_t stateCount, const wchar_t* name,
                                   const wchar_t* focusImage);
    UIOBJECT_SLIDER* AddSlider(CVFONT* font, const wchar_t* spriteFile, const wchar_t* target, const wchar_t* name,
                               int32_t* var, const wchar_t* focusSpriteFile, int32_t vertical);
    // The icon (not owned) is drawn beside the caption.
    UIOBJECT_BUTTON* AddButton(CVFONT* font, const wchar_t* text, CVSPRITE* icon, const wchar_t* target,
                               const wchar_t* name);
    UIOBJECT_SELECTION* AddSelection(CVFONT* font, const wchar_t* text, int32_t* var);
    // Appends a widget made elsewhere; the page owns it.
    UIOBJECT* Adopt(UIOBJECT* object);

    // Visible, Enabled and KeyFocus, no hot-key widget, and accepts the focus query.
    bool FocusEligible(UIOBJECT* object);

    std::wstring Name;
    UISTRING BackgroundName;
    CVBITMAP* pBackground = nullptr;
    CVSPRITE* pBackgroundSprite = nullptr;
    UIMENU* pOwner;
    LISTOF<UIOBJECT*> Objects;  // owning: paint, tap and focus order
    int32_t Focus = 0;
    int32_t LayoutY = 0;
    UIOBJECT* pHotKey1 = nullptr;  // answers CV_GAMEKEY_KEY1
    UIOBJECT* pHotKey2 = nullptr;  // answers CV_GAMEKEY_KEY4

private:
    int KeyEvent(uintptr_t key, const wchar_t** text);
    int PointerEvent(uintptr_t point, const wchar_t** text);
    // Takes the focus from the focused widget (when there is one) and gives it to
    // widget index.
    void MoveFocus(int index);
    // Drops the focus (when a widget has it); answers 6, or 1 when none had it.
    int DropFocus();
    // Result 5: the widget after the focus index takes the text; the page is
    // entered afresh.
    int PassText(const wchar_t* text);
};
