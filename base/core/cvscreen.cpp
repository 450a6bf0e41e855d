/*
 * Gives the screen base class its empty default handlers, its owned window list and sub-states,
 * its record of held keys, and the paint pass on the current screen. CreateWindow, CreateWindowAt
 * and AddWindow add windows to the z-sorted list, and the screen deletes them when it is
 * destroyed. The window procedure calls TakeKey first, then SetKeyState, then OnKey; the screen
 * switch calls ForgetKeys. CvPaintScreen runs PrePaint, lets the windows paint into the frame
 * buffer, has the display present the screen's dirty grid, then clears the windows' dirty state
 * and runs PostPaint.
 */
#include "base/core/cvscreen.h"

#include "base/core/cvdisplay.h"
#include "base/core/cvglobals.h"
#include "base/core/cvwndproc.h"
#include "base/libc/cverror.h"
#include "base/libc/cvvariant.h"
#include "platform/platform.h"

#include <cstring>
#include <cwchar>

void CVSCREENSTATE::Enter(void*) {}
void CVSCREENSTATE::Leave() {}
void CVSCREENSTATE::Reserved1() {}
void CVSCREENSTATE::Reserved2() {}
void CVSCREENSTATE::Tick() {}
void CVSCREENSTATE::Tick2() {}
int CVSCREENSTATE::OnStylus(int, int, int, int) { return 0; }
int CVSCREENSTATE::OnKey(int, int, int) { return 0; }

CVSCREEN::CVSCREEN(CVDISPLAY* display, const char* name) : sName(name ? name : ""), pDisplay(display)
{
    // A screen without a display (a test's) has a grid of zero-sized cells.
    const RECT whole{0, 0, display ? display->Width : 0, display ? display->Height : 0};
    DirtyGrid.Init(whole);
    DirtyGrid.MarkRect(whole);
}

CVSCREEN::~CVSCREEN()
{
    States.RemoveAll();
    Windows.DeleteAll();
}

void CVSCREEN::Reserved(int) {}
void CVSCREEN::Activate(void*) {}
void CVSCREEN::Deactivate() {}
void CVSCREEN::Create() {}
void CVSCREEN::Release() {}
void CVSCREEN::PrePaint() {}
void CVSCREEN::PostPaint() {}
void CVSCREEN::Tick() {}
void CVSCREEN::Tick2() {}
void CVSCREEN::Idle() {}
int CVSCREEN::OnStylus(int, int, int, int) { return 0; }
int CVSCREEN::OnKey(int, int, int) { return 0; }

CVWINDOW* CVSCREEN::CreateWindow()
{
    auto* window = new CVWINDOW;
    window->SetSize(pDisplay->Width, pDisplay->Height);
    window->SetPos(0, 0);
    window->SetShift(0, 0);
    window->pOwner = this;
    Windows.Add(window, 0);
    return window;
}

CVWINDOW* CVSCREEN::CreateWindowAt(int x, int y, int w, int h, int z)
{
    // Right and bottom are exclusive, and every window is tested whatever its z. For example, a
    // window at (0, 0) of size 100 by 50 and a request at (50, 40) of size 20 by 20 (rectangle
    // 50,40 to 70,60) overlap, so the call is fatal.
    const RECT wanted{x, y, x + w, y + h};
    for (int i = 0; i < Windows.Count(); ++i) {
        const CVWINDOW* other = Windows[i];
        const RECT r2{other->PosX, other->PosY, other->PosX + other->SizeX, other->PosY + other->SizeY};
        RECT r3;
        if (CvIntersectRect(&r3, r2, wanted))
            CV_FATAL(L"IntersectRect(&r1,&r2,&r3)==false", "Overlapped CVWINDOWs are not supported.",
                     "Software error!");
    }
    auto* window = new CVWINDOW;
    window->SetSize(w, h);
    window->SetPos(x, y);
    window->SetShift(0, 0);
    window->pOwner = this;
    Windows.Add(window, static_cast<uint32_t>(z));
    return window;
}

void CVSCREEN::AddWindow(CVWINDOW* window)
{
    window->pOwner = this;
    Windows.Add(window, 0);
}

int CVSCREEN::DeleteWindow(CVWINDOW* window)
{
    // A window that is not in the list is never freed here, so a caller's foreign window survives
    // the call.
    if (!Windows.Remove(window)) return 0;
    delete window;
    return 1;
}

int CVSCREEN::RemoveWindow(CVWINDOW* window) { return Windows.Remove(window); }

void CVSCREEN::InvalidateRect(const RECT& rect) { DirtyGrid.MarkRect(rect); }

void CVSCREEN::PaintWindows(CVPAINTDATA* pPaintData)
{
    for (int i = 0; i < Windows.Count(); ++i) Windows[i]->Paint(pPaintData);
}

void CVSCREEN::ValidateWindows()
{
    for (int i = 0; i < Windows.Count(); ++i) Windows[i]->ClearDirty();
}


void CVSCREEN::SetKeyState(int type, int gameKey, int)
{
    const uint32_t mask = CvGameKeyBit(gameKey);
    // Any type other than CV_KEY_DOWN clears the key's bit.
    if (type == CV_KEY_DOWN)
        nHeldKeys |= mask;
    else
        nHeldKeys &= ~mask;
}

int CVSCREEN::TakeKey(int type, int vk)
{
    // A code beyond the record (none the key map gives) is always delivered.
    if (vk < 0 || static_cast<size_t>(vk) >= PressedHere.size()) return 1;
    const auto bit = static_cast<size_t>(vk);
    if (type == CV_KEY_DOWN) {
        PressedHere.set(bit);
        return 1;
    }
    // The bit is reset on the first release. A second release of the same press answers 0, and so
    // does one whose press was wiped by ForgetKeys.
    if (!PressedHere.test(bit)) return 0;
    PressedHere.reset(bit);
    return 1;
}

void CVSCREEN::ForgetKeys()
{
    // All three records are cleared together, so the held mask, PressedHere and the page presses
    // never disagree about a key pressed before the switch.
    nHeldKeys = 0;
    PressedHere.reset();
    Presses.Clear();
}

CVSCREENSTATE* CVSCREEN::AddState(const char* name, CVSCREENSTATE* state)
{
    state->sName = name ? name : "";
    state->pOwner = this;
    States.Add(state);
    return state;
}

CVSCREENSTATE* CVSCREEN::FindState(const char* name)
{
    for (int i = 0; i < States.Count(); ++i)
        if (States[i]->sName == name) return States[i];
    return nullptr;
}

void CVSCREEN::SetState(const char* name, void* param)
{
    // Only the pointer is kept, so it must outlive its use. The old state always leaves before the
    // new one enters.
    sStateName = name;
    if (pCurrentState) {
        pCurrentState->Leave();
        pCurrentState = nullptr;
    }
    if (!name) return;
    pCurrentState = FindState(name);
    CV_ASSERT(pCurrentState);
    pCurrentState->Enter(param);
    // Restarting the clocks counts the new state's first ticks from now, not from a due time that
    // fell while the old state ran.
    CvRestartScreenTimers();
}

void CVSCREEN::Dump()
{
    std::wstring line = L"Screen: ";
    // Each byte is widened on its own, so a multi-byte character prints as several characters.
    for (unsigned char c : sName) line += static_cast<wchar_t>(c);
    CvDumpLine(line.c_str());
    for (int i = 0; i < Windows.Count(); ++i) Windows[i]->Dump();
}

uint32_t CvPaintCounter = 0;

void CvPaintScreen()
{
    CVSCREEN* screen = CvCurrentScreen;
    if (!screen) return;
    const int32_t period = CvGetVariantTable().fullRedrawPeriod;
    // With a period of 0 or less the counter stays still and no periodic redraw happens.
    if (period > 0) ++CvPaintCounter;
    screen->PrePaint();

    CVDISPLAY* display = screen->pDisplay;
    if (!display) {  // nothing to paint into or present
        // Even without a display the dirty records are cleared and PostPaint runs, so the next
        // pass does not carry this pass's dirt.
        screen->DirtyGrid.Clear();
        screen->ValidateWindows();
        screen->PostPaint();
        return;
    }
    uint8_t* origin = nullptr;
    display->GetFrameBuffer(&origin);
    CVPAINTDATA paintData{display->nBitsPerPixel, display->nBytesPerPixel, display->nStride,
                          reinterpret_cast<uint16_t*>(origin), RECT{0, 0, 0, 0}};

    // The second game repaints its first window and presents the whole display
    // every 200th pass.
    if (period > 0 && screen->nRedrawLock == 0 && CvPaintCounter % static_cast<uint32_t>(period) == 0) {
        // With a period of 200 the full redraw falls on counts 200, 400 and so on. A multiple
        // reached while nRedrawLock is set is skipped until the next one.
        screen->DirtyGrid.MarkAll();
        if (screen->Windows.Count() > 0) screen->Windows[0]->InvalidateAll();
    }

    screen->PaintWindows(&paintData);

    HDC dc = GetDC(CvMainWindow);
    display->Present(&screen->DirtyGrid, dc);
    ReleaseDC(CvMainWindow, dc);

    // The windows' dirty state is cleared only after Present has shown what they painted.
    screen->ValidateWindows();
    screen->PostPaint();
}
