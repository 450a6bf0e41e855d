// A widget for the routing and layout tests: it records the events it gets and
// answers what the test sets; its rectangle is set directly.
#pragma once

#include "modules/ui/uiobj.h"
#include "modules/ui/uipage.h"

#include <string>
#include <utility>
#include <vector>

namespace dmtest {

class ProbeWidget : public UIOBJECT {
public:
    explicit ProbeWidget(UIPAGE* page, int kind = UIKIND_SELECT, const wchar_t* name = nullptr)
        : UIOBJECT(page, name)
    {
        Kind = kind;
    }
    void Init() override { MarkInited(); }
    void Done() override { Inited = 0; }
    void Paint(CVLAYER_SPRITES* layer, int& y) override
    {
        paintedAt.push_back(y);
        Layout(layer, y);
    }
    int Event(int type, uintptr_t param, const wchar_t** text) override
    {
        events.emplace_back(type, param);
        switch (type) {
        case UIEV_FOCUSQUERY:
            return focusAnswer;
        case UIEV_TAP:
            if (text) *text = out.c_str();
            return tapAnswer;
        case UIEV_KEY:
            if (text) *text = out.c_str();
            return keyAnswer;
        default:
            return 1;
        }
    }
    void SetFirstString(const wchar_t* text) override { first = text; }

    // Places the rectangle (x, y, w, h) as Layout would.
    void Place(int x, int y, int w, int h)
    {
        PlacedX = x;
        PlacedY = y;
        SizeX = w;
        SizeY = h;
    }
    int Count(int type) const
    {
        int n = 0;
        for (const auto& e : events) n += e.first == type;
        return n;
    }

    int focusAnswer = UIRES_HANDLED;
    int tapAnswer = UIRES_IGNORED;
    int keyAnswer = UIRES_IGNORED;
    std::wstring out = L"";
    std::wstring first;
    std::vector<std::pair<int, uintptr_t>> events;
    std::vector<int> paintedAt;
};

// Adds a probe widget to the page.
inline ProbeWidget* AddProbe(UIPAGE& page, int kind = UIKIND_SELECT)
{
    auto* widget = new ProbeWidget(&page, kind);
    page.Adopt(widget);
    return widget;
}

}  // namespace dmtest
