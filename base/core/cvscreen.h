// A named screen of a game: two tick clocks, windows, input operations and the
// paint pass. Every screen of both games derives from CVSCREEN and overrides its
// virtual operations; the base bodies are empty.
//
// STAND-IN: the fields and virtual operations the window procedure and the
// message loop use, with their final names. The full screen (window list with
// overlap test, sub-state switching, dumps, game 2's paint variant) replaces the
// bodies without changing these names.
#pragma once

#include "base/core/cvdirtygrid.h"
#include "base/core/cvlayer.h"
#include "base/libc/listof.h"
#include "platform/wintypes.h"

#include <cstdint>
#include <string>

class CVDISPLAY;
class CVGAME;
class CVSCREEN;

// A sub-state of a screen; the window procedure calls its operations right after
// the screen's own of the same name.
class CVSCREENSTATE {
public:
    virtual ~CVSCREENSTATE() = default;
    virtual void Enter(void*) {}
    virtual void Leave() {}
    virtual void Reserved1() {}
    virtual void Reserved2() {}
    virtual void Tick() {}
    virtual void Tick2() {}
    virtual int OnStylus(int, int, int, int) { return 0; }
    virtual int OnKey(int, int, int) { return 0; }

    std::string sName;
    CVSCREEN* pOwner = nullptr;
};

class CVSCREEN {
public:
    CVSCREEN(CVDISPLAY* display, const char* name);
    virtual ~CVSCREEN();
    CVSCREEN(const CVSCREEN&) = delete;
    CVSCREEN& operator=(const CVSCREEN&) = delete;

    virtual void Reserved(int) {}
    virtual void Activate(void*) {}
    virtual void Deactivate() {}
    virtual void Create() {}
    virtual void Release() {}
    virtual void PrePaint() {}
    virtual void PostPaint() {}
    virtual void Tick() {}
    virtual void Tick2() {}
    virtual void Idle() {}
    // type 4 down, 3 move, 5 up; extra is -1 (the second game's screens ignore it).
    virtual int OnStylus(int, int, int, int) { return 0; }
    // type 1 down, 2 up.
    virtual int OnKey(int, int, int) { return 0; }

    // Sets (type 1) or clears (any other type) the held bit of a game key.
    void SetKeyState(int type, int gameKey, int vk);

    int Interval = 100;
    int Interval2 = 100;
    int nRedrawLock = 0;
    SORTEDLISTOF<CVWINDOW*> Windows;  // owned; z as key, paint order
    uint32_t nHeldKeys = 0;
    DWORD NextTick = 0;   // tick count when Tick is due next; 0: unset
    DWORD NextTick2 = 0;  // the same for Tick2
    std::string sName;
    CVDIRTYGRID DirtyGrid;
    int bIdle = 0;
    CVGAME* pGame = nullptr;
    CVDISPLAY* pDisplay = nullptr;
    LISTOF<CVSCREENSTATE*> States;    // owned
    CVSCREENSTATE* pCurrentState = nullptr;
    const char* sStateName = nullptr;
};

// 1 << gameKey for 0..15, else 0.
uint32_t CvGameKeyBit(int gameKey);

// The paint pass on the current screen: PrePaint, the windows paint, the display
// copies the dirty area to the main window, PostPaint.
void CvPaintScreen();
