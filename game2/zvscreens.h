// The second game's screens as the game object knows them: the menu screen
// "MENUSCREEN" (zvmenuscreen.h), which keeps the mode of the flight being prepared,
// and the battle screen "Battle" (zvbattle.h), which flies it.
#pragma once

#include "game2/zvbattle.h"
#include "game2/zvmenuscreen.h"
