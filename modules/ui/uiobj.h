// The base of every widget of a UI page: placement on the page set's sprite
// layer, focus, visibility, name and owner page; the four operations through
// which a page drives its widgets; the event types and result codes of that
// conversation; the layout step and the hit rectangle.
#pragma once

#include "base/core/cvgamekey.h"

#include <cstdint>
#include <optional>
#include <string>

class CVFONT;
class CVLAYER_SPRITES;
class CVSPRITE;
class UIPAGE;

// Event types handed to UIOBJECT::Event (5 and 6 are page-level input only).
constexpr int UIEV_KEY = 1;          // param: game key (CV_GAMEKEY_SELECT chooses)
constexpr int UIEV_FOCUSQUERY = 2;   // answer 4 to accept the focus
constexpr int UIEV_FOCUSLOST = 3;
constexpr int UIEV_TAP = 4;          // param: packed point
constexpr int UIEV_POINTER = 5;      // pointer down or move, packed point
constexpr int UIEV_RELEASE = 6;
constexpr int UIEV_VARCHANGED = 256; // param: address of the changed variable's value slot

// Result codes.
constexpr int UIRES_IGNORED = 1;
constexpr int UIRES_COMMAND = 3;       // *text: a command ("*...") or a page name
constexpr int UIRES_HANDLED = 4;
constexpr int UIRES_NEXTTEXT = 5;      // *text goes to the widget after the focus index
constexpr int UIRES_FOCUSCHANGED = 6;

// Widget kinds.
constexpr int UIKIND_SELECT = 0;  // selection and select line
constexpr int UIKIND_BITMAP = 1;
constexpr int UIKIND_BUTTON = 2;
constexpr int UIKIND_CHECKBOX = 3;
constexpr int UIKIND_EMPTY = 4;
constexpr int UIKIND_TEXT = 6;
constexpr int UIKIND_SLIDER = 7;

// Packs a point relative to the layer's top-left corner: (y << 16) | x, both
// halves unsigned 16-bit.
constexpr uintptr_t UiPackPoint(int x, int y)
{
    return (static_cast<uintptr_t>(static_cast<uint16_t>(y)) << 16) | static_cast<uint16_t>(x);
}

// A 64-bit intermediate cut back to 32 bits (two's complement wrap).
constexpr int32_t UiCut(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

// The widget's own text or name: null or a wide string.
using UISTRING = std::optional<std::wstring>;

class UIOBJECT {
public:
    // Margins 5/1/5/1, Align 1, X and Y -1, enabled, visible, takes the key focus.
    UIOBJECT(UIPAGE* page, const wchar_t* name);
    virtual ~UIOBJECT() = default;
    UIOBJECT(const UIOBJECT&) = delete;
    UIOBJECT& operator=(const UIOBJECT&) = delete;

    // Init runs when the page is entered (fatal "!Inited" on an inited widget),
    // Done when it is left.
    virtual void Init() = 0;
    virtual void Done() = 0;
    // Builds the widget's sprites, lays it out at the running y (advanced) and adds
    // them to the layer, which owns them from then on.
    virtual void Paint(CVLAYER_SPRITES* layer, int& y) = 0;
    virtual int Event(int type, uintptr_t param, const wchar_t** text) = 0;
    // Replaces the widget's first own string (a label's text, a picture's image
    // name, an empty widget's target ...): the page's answer to result 5.
    virtual void SetFirstString(const wchar_t* text) = 0;

    // Places the widget from X, Y, Align and the margins (fatal "Inited" when not
    // inited) and advances y unless NoHeight is set.
    void Layout(CVLAYER_SPRITES* layer, int& y);
    // The packed point lies inside the placed rectangle, its left column and top
    // row excluded.
    bool Hit(uintptr_t point) const;

    uint32_t Magic;
    int32_t Inited = 0;
    int32_t Align = 1;  // 1 left, 2 centre, 3 right, 4 justified
    int32_t MarginLeft = 5;
    int32_t MarginTop = 1;
    int32_t MarginRight = 5;
    int32_t MarginBottom = 1;
    int32_t HasFocus = 0;
    int32_t X = -1;  // -1 automatic; other negatives count from the layer's right edge
    int32_t Y = -1;  // -1 the running y; other negatives count from the layer's bottom edge
    int32_t Width = -1;
    int32_t Height = -1;
    int32_t PlacedX = 0;
    int32_t PlacedY = 0;
    int32_t Z = 0;
    int32_t SizeX = 0;
    int32_t SizeY = 0;
    int32_t NoHeight = 0;
    UISTRING Name;
    UIPAGE* pPage;
    int32_t Enabled = 1;
    int32_t Visible = 1;
    int32_t KeyFocus = 1;
    int32_t Kind = UIKIND_SELECT;

protected:
    // Shared by the widgets' Init: fatal "!Inited" when already inited.
    void MarkInited();
    // Stores a bound variable through the page (which tells its widgets); a
    // widget without a page writes the slot alone, one without a variable nothing.
    void StoreBound(int32_t* slot, int32_t value);
};

// 'UIob' read as one big-endian number.
constexpr uint32_t UIOBJECT_MAGIC = 0x55496F62u;

// A copy of a wide text that may be null.
inline UISTRING UiCopy(const wchar_t* text) { return text ? UISTRING(text) : std::nullopt; }

// A caption's sprite (a null text draws as an empty one): wrapped at the layer's
// width, left-aligned, in the font's own colours, without outline.
CVSPRITE* UiTextSprite(CVFONT* font, const UISTRING& text, const CVLAYER_SPRITES* layer);
