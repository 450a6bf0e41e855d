// The first game's hooks: what the engine calls to build the game (display, game
// object, game frame with its start record and loading work, the five screens),
// to end it (keeping the settings the player changed), and after a low-memory purge. A program sets them with
// CvSetGame(ZvGameHooks(), CV_VARIANT_GAME1).
#pragma once

#include "base/libc/cvgamehooks.h"

int GameCreate();
int GameDestroy();
void GameOnLowMemory();
// The game frame's loading work: preloads the effect sprites into the sprite stock
// (which keeps them only in its cache mode). Its arguments are not used.
int PreloadEffectSprites(void* first, void* second);

CvGameHooks ZvGameHooks();
