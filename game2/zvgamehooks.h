// The second game's hooks: what the engine calls to build the game (its display
// and application object, which starts the two screens) and to end it. A program
// sets them with CvSetGame(game2::ZvGameHooks(), CV_VARIANT_GAME2).
#pragma once

#include "base/libc/cvgamehooks.h"

namespace game2 {

// Makes the game object and the display (the running game's size), publishes both
// and starts the game. Answers 1.
int GameCreate();
// Saves the settings the player changed since the last save, closes and deletes the
// screens and the game object, frees the stock entries no longer used, and deletes
// the display. Answers 1.
int GameDestroy();

CvGameHooks ZvGameHooks();

}  // namespace game2
