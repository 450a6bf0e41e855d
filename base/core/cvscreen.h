// The screen base class: one named screen of a game (start-up frame, menu,
// battle ...). A screen owns its z-sorted windows, keeps a dirty grid of the
// whole display in screen coordinates, two tick clocks and the held game keys.
// Every game screen derives from it; the base gives its operations empty bodies.
#pragma once

#include "base/core/cvdirtygrid.h"
#include "base/core/cvgamekey.h"
#include "base/core/cvlayer.h"
#include "base/core/cvlayer_window.h"
#include "base/core/cvpagepresses.h"
#include "base/libc/listof.h"

#include <bitset>
#include <cstdint>
#include <string>

class CVDISPLAY;
class CVGAME;
class CVSCREEN;

// Stylus event types and key event types handed to OnStylus and OnKey.
constexpr int CV_STYLUS_MOVE = 3;
constexpr int CV_STYLUS_DOWN = 4;
constexpr int CV_STYLUS_UP = 5;
constexpr int CV_KEY_DOWN = 1;
constexpr int CV_KEY_UP = 2;

// A screen's sub-state. No game implements one; the interface stays part of the engine.
class CVSCREENSTATE {
public:
    virtual ~CVSCREENSTATE() = default;
    virtual void Enter(void* param);
    virtual void Leave();
    virtual void Reserved1();
    virtual void Reserved2();
    virtual void Tick();
    virtual void Tick2();
    virtual int OnStylus(int type, int x, int y, int extra);
    virtual int OnKey(int type, int gameKey, int vk);

    std::string sName;
    CVSCREEN* pOwner = nullptr;
};

class CVSCREEN {
public:
    // The dirty grid covers the display and starts wholly marked, so the first
    // paint pass presents the whole display.
    CVSCREEN(CVDISPLAY* display, const char* name);
    virtual ~CVSCREEN();
    CVSCREEN(const CVSCREEN&) = delete;
    CVSCREEN& operator=(const CVSCREEN&) = delete;

    virtual void Reserved(int value);
    virtual void Activate(void* param);
    virtual void Deactivate();
    virtual void Create();
    virtual void Release();
    virtual void PrePaint();
    virtual void PostPaint();
    virtual void Tick();
    virtual void Tick2();
    virtual void Idle();
    // type: CV_STYLUS_*; x, y in frame pixels; extra is always -1.
    virtual int OnStylus(int type, int x, int y, int extra);
    // type: CV_KEY_DOWN or CV_KEY_UP; gameKey 0..15 or -1; vk the virtual key.
    virtual int OnKey(int type, int gameKey, int vk);

    // A window covering the display at z 0 (no overlap test).
    CVWINDOW* CreateWindow();
    // A window at (x, y) of size (w, h) under key z; fatal when it overlaps a window of the screen.
    CVWINDOW* CreateWindowAt(int x, int y, int w, int h, int z);
    void AddWindow(CVWINDOW* window);
    // Deletes a window of the screen with its layers. 0 (nothing deleted) when the
    // window is not one of the screen's.
    int DeleteWindow(CVWINDOW* window);
    // Hands a window back to the caller; 0 when not held.
    int RemoveWindow(CVWINDOW* window);
    // rect in screen coordinates.
    void InvalidateRect(const RECT& rect);
    void PaintWindows(CVPAINTDATA* pPaintData);
    void ValidateWindows();

    // The window procedure calls it before OnKey: down sets, anything else clears the key's bit.
    void SetKeyState(int type, int gameKey, int vk);
    // The window procedure asks it for every key before SetKeyState: a press is recorded
    // and answers 1; a release answers 1 only when its press came while this screen was
    // current (a key pressed on another screen and let go here is not this screen's, as
    // the stylus's release goes only to the screen that got its press).
    int TakeKey(int type, int vk);
    // Forgets the held keys and the presses seen, those of the pages included: the
    // screen switch calls it for the screen that becomes current, whose keys and
    // pointer may have been let go on another screen or be held from its last showing.
    void ForgetKeys();

    CVSCREENSTATE* AddState(const char* name, CVSCREENSTATE* state);
    CVSCREENSTATE* FindState(const char* name);
    // Leaves the current state and enters the named one (null: none); fatal for an unknown name.
    void SetState(const char* name, void* param);

    void Dump();
    const char* GetName() const { return sName.c_str(); }

    int32_t Interval = 100;   // ms between Tick calls
    int32_t Interval2 = 100;  // ms between Tick2 calls
    int32_t nRedrawLock = 0;  // game 2's periodic full redraw runs only while 0
    SORTEDLISTOF<CVWINDOW*> Windows;  // owning, by z
    uint32_t nHeldKeys = 0;    // bit k: game key k held (pressed while this screen is current)
    std::bitset<512> PressedHere;  // virtual keys pressed while this screen is current
    // The page and showing each held key and the pointer were pressed on: a screen asks
    // it with every event whether a release acts on the page it shows.
    CVPAGEPRESSES Presses;
    uint32_t NextTick = 0;    // tick count when Tick is due; 0 unset
    uint32_t NextTick2 = 0;
    std::string sName;
    CVDIRTYGRID DirtyGrid{};  // screen coordinates
    int32_t bIdle = 0;        // the message loop calls Idle while set
    CVGAME* pGame = nullptr;
    CVDISPLAY* pDisplay = nullptr;
    LISTOF<CVSCREENSTATE*> States;  // owning
    CVSCREENSTATE* pCurrentState = nullptr;
    const char* sStateName = nullptr;  // the caller's pointer last given to SetState
};

// The paint pass on the current screen: PrePaint, windows composite their dirty
// rectangles into the frame buffer, the display copies the screen's dirty
// rectangles to the main window, windows' grids are cleared, PostPaint.
// In the second game every 200th pass (while the screen's redraw lock is 0)
// repaints the first window whole and presents the whole display.
void CvPaintScreen();
// The second game's count of paint passes (unsigned: a long run wraps it, never overflows).
extern uint32_t CvPaintCounter;
