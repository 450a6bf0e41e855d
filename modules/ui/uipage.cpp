/*
 * Implements the page. It owns its widgets in one list that fixes paint, tap and focus order,
 * loads its background on Enter, releases it on Leave, and routes the page set's events. Keys go
 * first to the two hot-key widgets, then either move the focus or reach the focused widget. Taps
 * reach the first visible, enabled widget that is hit and handles them, while pointer presses move
 * or drop the focus. A widget answering UIRES_NEXTTEXT makes the page pass text to the widget
 * after the focus and re-enter itself. Focus is an index into the list and is -1 after Enter.
 */
#include "modules/ui/uipage.h"

#include "base/libc/cverror.h"
#include "base/sprites/bitmap/cvbitmap.h"
#include "base/sprites/cvbmpstock.h"
#include "base/sprites/cvsprite.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/ui/uiobj_bitmap.h"
#include "modules/ui/uiobj_btn.h"
#include "modules/ui/uiobj_check.h"
#include "modules/ui/uiobj_empty.h"
#include "modules/ui/uiobj_select.h"
#include "modules/ui/uiobj_selectline.h"
#include "modules/ui/uiobj_sld.h"
#include "modules/ui/uiobj_text.h"
#include "modules/ui/uitag.h"

#include <string>

UIPAGE::UIPAGE(UIMENU* owner, const wchar_t* name) : Name(name ? name : L""), pOwner(owner) {}

UIPAGE::~UIPAGE()
{
    Objects.RemoveAll();
    SetBackground(nullptr);
}

void UIPAGE::SetBackground(const wchar_t* name)
{
    // The bitmap is released only when both it and the stock exist; the name is always replaced so
    // the next Enter loads the new one.
    if (pBackground && CvBmpStock) CvBmpStock->Release(pBackground);
    pBackground = nullptr;
    BackgroundName = UiCopy(name);
}

void UIPAGE::Enter()
{
    if (BackgroundName) {
        CV_ASSERT(CvBmpStock);
        pBackground = CvBmpStock->Load(BackgroundName->c_str(), COLORCORRECT, 1);
    }
    // Every entry clears each widget's focus flag and runs its Init, so widgets re-init after
    // every Leave.
    for (int i = 0; i < Objects.Count(); ++i) {
        UIOBJECT* object = Objects[i];
        object->HasFocus = 0;
        object->Init();
    }
    // While Focus is -1, KeyEvent ignores all but the hot keys until a pointer press or FocusFirst
    // sets a focus.
    Focus = -1;
}

void UIPAGE::Leave()
{
    if (pBackground && CvBmpStock) CvBmpStock->Release(pBackground);
    pBackground = nullptr;
    for (int i = 0; i < Objects.Count(); ++i) Objects[i]->Done();
}

void UIPAGE::Paint(CVLAYER_SPRITES* layer)
{
    // The pointer is reset, and a new sprite is built from the bitmap on every paint.
    pBackgroundSprite = nullptr;
    if (pBackground) {
        pBackgroundSprite = new CVSPRITE;
        pBackgroundSprite->InitFromBitmap(pBackground);
        layer->AddSprite(pBackgroundSprite, 0, 0, 0, 0, 0, 0);
    }
    // Each widget's Paint advances y by reference, and a widget with its own Y restarts the run
    // there. For example, with LayoutY 20, a widget at Y 100 moves that widget and all following
    // ones down to start at 100.
    int y = LayoutY;
    for (int i = 0; i < Objects.Count(); ++i) {
        UIOBJECT* object = Objects[i];
        // Hidden widgets neither paint nor advance y.
        if (!object->Visible) continue;
        if (object->Y != -1) y = object->Y;
        object->Paint(layer, y);
    }
}

bool UIPAGE::FocusEligible(UIOBJECT* object)
{
    // The focus query comes last, so it is asked only when the flags pass; hot-key widgets never
    // take the key focus because their own keys reach them.
    return object->Visible && object->Enabled && object->KeyFocus && object != pHotKey1 && object != pHotKey2 &&
           object->Event(UIEV_FOCUSQUERY, 0, nullptr) == UIRES_HANDLED;
}

void UIPAGE::MoveFocus(int index)
{
    // The old focus may be -1 or out of range, so only a valid one is notified with
    // UIEV_FOCUSLOST.
    if (Focus >= 0 && Focus < Objects.Count()) {
        UIOBJECT* old = Objects[Focus];
        old->HasFocus = 0;
        old->Event(UIEV_FOCUSLOST, 0, nullptr);
    }
    Focus = index;
    Objects[index]->HasFocus = 1;
}

int UIPAGE::DropFocus()
{
    if (Focus < 0 || Focus >= Objects.Count()) return UIRES_IGNORED;
    UIOBJECT* old = Objects[Focus];
    old->HasFocus = 0;
    old->Event(UIEV_FOCUSLOST, 0, nullptr);
    Focus = -1;
    return UIRES_FOCUSCHANGED;
}

int UIPAGE::KeyEvent(uintptr_t key, const wchar_t** text)
{
    if (Focus < 0 || Focus >= Objects.Count()) return UIRES_IGNORED;
    const int count = Objects.Count();
    // On a picture widget, Left and Right move the focus like Up and Down.
    const bool picture = Objects[Focus]->Kind == UIKIND_BITMAP;
    int step = 0;
    if (key == CV_GAMEKEY_UP || (key == CV_GAMEKEY_LEFT && picture)) step = -1;
    if (key == CV_GAMEKEY_DOWN || (key == CV_GAMEKEY_RIGHT && picture)) step = 1;
    if (step != 0) {
        int index = Focus;
        // The walk wraps around and tries at most count widgets, ending back at the focused one.
        // For example, with count 4 and Focus 3, Down tries 0, 1, 2 and then 3.
        for (int n = 0; n < count; ++n) {
            index = (index + step + count) % count;
            if (FocusEligible(Objects[index])) {
                MoveFocus(index);
                return UIRES_FOCUSCHANGED;
            }
        }
    }
    // Keys that moved no focus, including Up or Down with nowhere to go, are passed to the focused
    // widget.
    return Objects[Focus]->Event(UIEV_KEY, key, text);
}

int UIPAGE::PointerEvent(uintptr_t point, const wchar_t** text)
{
    for (int i = 0; i < Objects.Count(); ++i) {
        UIOBJECT* object = Objects[i];
        // Unlike taps, pointer presses also need KeyFocus, and the caller's text pointer reaches
        // the focus query.
        if (!object->Visible || !object->Enabled || !object->KeyFocus || !object->Hit(point)) continue;
        if (object->Event(UIEV_FOCUSQUERY, 0, text) != UIRES_HANDLED) continue;
        // Pressing the widget that already has the focus leaves it focused and answers ignored.
        if (i == Focus) return UIRES_IGNORED;
        MoveFocus(i);
        return UIRES_FOCUSCHANGED;
    }
    // A press that lands on no eligible widget drops the focus.
    return DropFocus();
}

int UIPAGE::PassText(const wchar_t* text)
{
    // Focus -1 makes index 0, so the first widget takes the text.
    const int64_t index = int64_t{Focus} + 1;
    if (index >= 0 && index < Objects.Count() && text) {
        const std::wstring copy(text);  // the text may belong to a widget of this page
        Objects[static_cast<int>(index)]->SetFirstString(copy.c_str());
        // Leaving and entering again re-inits every widget, so the one that took the text reloads
        // from it; Focus becomes -1.
        Leave();
        Enter();
    }
    // The answer is handled even when no widget took the text.
    return UIRES_HANDLED;
}

int UIPAGE::Event(int type, uintptr_t param, const wchar_t** text)
{
    // A page with no widgets ignores every event, hot keys included.
    if (Objects.Count() == 0) return UIRES_IGNORED;
    int result = UIRES_IGNORED;
    switch (type) {
    case UIEV_KEY:
        // A hot key's answer is returned as it is.
        if (param == CV_GAMEKEY_KEY1 && pHotKey1) return pHotKey1->Event(UIEV_KEY, CV_GAMEKEY_SELECT, text);
        if (param == CV_GAMEKEY_KEY4 && pHotKey2) return pHotKey2->Event(UIEV_KEY, CV_GAMEKEY_SELECT, text);
        result = KeyEvent(param, text);
        break;
    case UIEV_TAP:
        for (int i = 0; i < Objects.Count(); ++i) {
            UIOBJECT* object = Objects[i];
            // The first widget in list order that does not ignore the tap ends the search;
            // KeyFocus is not required here.
            if (!object->Visible || !object->Enabled || !object->Hit(param)) continue;
            result = object->Event(UIEV_TAP, param, text);
            if (result != UIRES_IGNORED) break;
        }
        break;
    case UIEV_POINTER:
        return PointerEvent(param, text);
    case UIEV_RELEASE:
        return DropFocus();
    default:
        return UIRES_IGNORED;
    }
    // A null text pointer passes null, so PassText changes nothing yet still answers handled.
    if (result == UIRES_NEXTTEXT) return PassText(text ? *text : nullptr);
    return result;
}

UIOBJECT* UIPAGE::FindObject(const wchar_t* name) const
{
    for (int i = 0; i < Objects.Count(); ++i) {
        UIOBJECT* object = Objects[i];
        // The name match ignores ASCII case, and unnamed widgets are skipped.
        if (object->Name && UiSameName(object->Name->c_str(), name)) return object;
    }
    return nullptr;
}

void UIPAGE::Broadcast(int type, uintptr_t param, const wchar_t** text)
{
    // Every widget, visible or not, gets the event, and the answers are discarded.
    for (int i = 0; i < Objects.Count(); ++i) Objects[i]->Event(type, param, text);
}

void UIPAGE::SetBoundValue(int32_t* slot, int32_t value)
{
    *slot = value;
    // The slot's address travels in param, so widgets can compare it with their own bound pointer.
    Broadcast(UIEV_VARCHANGED, reinterpret_cast<uintptr_t>(slot), nullptr);
}

void UIPAGE::FocusFirst()
{
    for (int i = 0; i < Objects.Count(); ++i) Objects[i]->HasFocus = 0;
    // Focus stays 0, with no HasFocus set, when no widget is eligible.
    Focus = 0;
    for (int i = 0; i < Objects.Count(); ++i) {
        if (FocusEligible(Objects[i])) {
            Focus = i;
            Objects[i]->HasFocus = 1;
            return;
        }
    }
}

void UIPAGE::ClearFocus()
{
    for (int i = 0; i < Objects.Count(); ++i) Objects[i]->HasFocus = 0;
    Focus = 0;
}

void UIPAGE::FocusByName(const char* name)
{
    ClearFocus();
    if (!name) return;
    for (int i = 0; i < Objects.Count(); ++i) {
        UIOBJECT* object = Objects[i];
        if (!object->Name) continue;
        std::string narrow;
        // Each wide character keeps only its low byte, and the comparison is case-sensitive,
        // unlike FindObject.
        for (wchar_t c : *object->Name) narrow += static_cast<char>(c & 0xFF);
        if (narrow == name) {
            object->HasFocus = 1;
            return;
        }
    }
}

const wchar_t* UIPAGE::GetFocusName() const
{
    for (int i = 0; i < Objects.Count(); ++i) {
        UIOBJECT* object = Objects[i];
        // A focused widget without a name is passed over, so the answer can be null while a widget
        // has focus.
        if (object->HasFocus && object->Name) return object->Name->c_str();
    }
    return nullptr;
}

UIOBJECT* UIPAGE::HitTest(uintptr_t point) const
{
    for (int i = 0; i < Objects.Count(); ++i) {
        // Hit is asked of every widget, hidden ones included, in list order.
        if (Objects[i]->Hit(point)) return Objects[i];
    }
    return nullptr;
}

UIOBJECT* UIPAGE::Adopt(UIOBJECT* object)
{
    Objects.Add(object);
    return object;
}

UIOBJECT_EMPTY* UIPAGE::AddEmpty(const wchar_t* target, const wchar_t* name)
{
    auto* object = new UIOBJECT_EMPTY(this, target);
    // The name is set after construction because the constructor takes only the target.
    object->Name = UiCopy(name);
    Objects.Add(object);
    return object;
}

UIOBJECT_BITMAP* UIPAGE::AddBitmap(const wchar_t* image, const wchar_t* spriteFile, const wchar_t* target,
                                   int32_t* phaseVar, const wchar_t* name, int32_t basePhase)
{
    auto* object = new UIOBJECT_BITMAP(this, image, spriteFile, target, phaseVar, name, basePhase);
    Objects.Add(object);
    return object;
}

UIOBJECT_TEXT* UIPAGE::AddText(CVFONT* font, const wchar_t* text, const wchar_t* name)
{
    auto* object = new UIOBJECT_TEXT(this, font, text, name);
    Objects.Add(object);
    return object;
}

UIOBJECT_SELECTLINE* UIPAGE::AddSelectLine(CVFONT* font, const wchar_t* text, int32_t value, int32_t* var,
                                           const wchar_t* image)
{
    auto* object = new UIOBJECT_SELECTLINE(this, font, text, value, var, image);
    Objects.Add(object);
    return object;
}

UIOBJECT_CHECKBOX* UIPAGE::AddCheckbox(CVFONT* font, const wchar_t* text, int32_t* var, const wchar_t* image,
                                       int32_t value, const wchar_t* target, int32_t stateCount, const wchar_t* name,
                                       const wchar_t* focusImage)
{
    auto* object = new UIOBJECT_CHECKBOX(this, font, text, var, image, value, target, stateCount, name, focusImage);
    Objects.Add(object);
    return object;
}

UIOBJECT_SLIDER* UIPAGE::AddSlider(CVFONT* font, const wchar_t* spriteFile, const wchar_t* target,
                                   const wchar_t* name, int32_t* var, const wchar_t* focusSpriteFile, int32_t vertical)
{
    auto* object = new UIOBJECT_SLIDER(this, font, spriteFile, target, name, var, focusSpriteFile, vertical);
    Objects.Add(object);
    return object;
}

UIOBJECT_BUTTON* UIPAGE::AddButton(CVFONT* font, const wchar_t* text, CVSPRITE* icon, const wchar_t* target,
                                   const wchar_t* name)
{
    auto* object = new UIOBJECT_BUTTON(this, font, text, target, name);
    object->pIcon = icon;
    Objects.Add(object);
    return object;
}

UIOBJECT_SELECTION* UIPAGE::AddSelection(CVFONT* font, const wchar_t* text, int32_t* var)
{
    auto* object = new UIOBJECT_SELECTION(this, font, text, var);
    Objects.Add(object);
    return object;
}
