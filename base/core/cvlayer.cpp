/*
 * Keeps a layer's rectangle in step with its parent window's dirty grid. A position or size change
 * marks both the old and the new rectangle, and the destructor detaches the layer from its window.
 */
#include "base/core/cvlayer.h"

#include "base/core/cvconsole.h"
#include "base/core/cvlayer_window.h"
#include "base/libc/cverror.h"

#include <cwchar>

void CvDumpLine(const wchar_t* text) { CvConsolePrint(text); }

CVLAYER::~CVLAYER()
{
    // RemoveLayer clears pParent through SetParent(nullptr). If the window does not hold this
    // layer, pParent stays set and the assert below stops the program.
    if (pParent) pParent->RemoveLayer(this);
    CV_ASSERT(!pParent);
}

RECT CVLAYER::GetRect() const
{
    return RECT{PosX, PosY, PosX + static_cast<int32_t>(SizeX), PosY + static_cast<int32_t>(SizeY)};
}

void CVLAYER::SetPos(int x, int y)
{
    if (x == PosX && y == PosY) return;
    // Marking before and after the change repaints both areas: moving a 20x20 layer from (0,0) to
    // (10,0) marks (0,0,20,20) and then (10,0,30,20).
    Invalidate();
    PosX = x;
    PosY = y;
    Invalidate();
}

void CVLAYER::SetSize(uint32_t w, uint32_t h)
{
    if (w == SizeX && h == SizeY) return;
    Invalidate();
    SizeX = w;
    SizeY = h;
    Invalidate();
}

void CVLAYER::SetShift(int x, int y)
{
    if (x == ShiftX && y == ShiftY) return;
    ShiftX = x;
    ShiftY = y;
    // A shift moves only the content, not the rectangle, so only layers that ask for it are
    // redrawn.
    if (Flags & LAYER_SHIFTREDRAW) Invalidate();
}

void CVLAYER::PrePaint() {}

void CVLAYER::Invalidate()
{
    if (!pParent) return;
    pParent->InvalidateRect(GetRect());
    bWholeDirty = 1;
}

void CVLAYER::Dump()
{
    wchar_t line[160];
    std::swprintf(line, sizeof line / sizeof line[0], L"Unknown Layer: Pos(%d,%d,%d), Size(%d,%d), Shift(%d,%d)", PosX,
                  PosY, static_cast<int>(PosZ), static_cast<int>(SizeX), static_cast<int>(SizeY), ShiftX, ShiftY);
    CvDumpLine(line);
}
