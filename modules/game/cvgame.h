// The game base class: owns every screen of a game, finds them by name and
// switches the current screen (the only way the engine's current screen changes
// while the program runs). Each game's central object derives from it.
#pragma once

#include "base/libc/listof.h"

class CVSCREEN;

class CVGAME {
public:
    CVGAME() = default;
    // Deletes every screen; the exit hook calls CloseScreens first.
    virtual ~CVGAME();
    CVGAME(const CVGAME&) = delete;
    CVGAME& operator=(const CVGAME&) = delete;

    // Four hooks without arguments that the engine never calls (the second game
    // mutes, unmutes and restarts its sound with the first, second and fourth).
    virtual void Hook1() {}
    virtual void Hook2() {}
    virtual void Hook3() {}
    virtual void Hook4() {}

    // Takes ownership and makes this game the screen's pGame. Answers 1.
    int AddScreen(CVSCREEN* screen);
    // The first screen whose name equals name without regard to case, or null.
    CVSCREEN* FindScreen(const char* name) const;
    // Takes a screen out of the list without deleting it (the caller owns it
    // again). 0 when there is no such screen.
    int RemoveScreen(const char* name);
    int RemoveScreen(CVSCREEN* screen);
    // Deactivates the current screen, makes the named one current (the engine's
    // CvCurrentScreen too) with no key held and activates it with param, then
    // restarts both of its clocks. An unknown name answers 0 and changes nothing.
    int SetScreen(const char* name, void* param);
    // At exit: leaves the current screen's state, deactivates the current screen,
    // clears the current screen and deletes every screen.
    void CloseScreens();
    // Deletes every screen without deactivating anything.
    void DeleteScreens();

    LISTOF<CVSCREEN*> Screens;  // owning, in the order added
    CVSCREEN* pCurrent = nullptr;

private:
    void ForgetCurrentScreen();
};

class CVDISPLAY;

// What a game's exit hook does: closes the game's screens and deletes the game (when
// there is one), frees the stock entries no longer used, and deletes the display
// (the screens that drew on it are gone; a restarted pass makes a new one). The
// caller clears its pointers to both.
void CvEndGame(CVGAME* game, CVDISPLAY* display);
