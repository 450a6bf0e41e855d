// Keys to game keys: the raw key filter, the key map and the game-key table.
//
// STAND-IN for the key-map file: CvLoadKeyMap reads nothing yet, so keys pass the
// filter of a run without key map. The filter, the engine's game-key table and
// the lookup are the final ones.
#pragma once

#include "platform/wintypes.h"

struct CVGAMEKEY {
    int VirtualKey;
    int GameKey;
};

// The active game-key table, ended by a row with virtual key -1.
extern const CVGAMEKEY* CvGameKeyTable;

// Reads "CVkeymap.txt" (stand-in: empties the key map only).
void CvLoadKeyMap();
// 0 drops the message; else the (possibly mapped) virtual key.
int CvTranslateKey(UINT message, int virtualKey, LPARAM flags);
// The game key of the first matching row of the active table, else the virtual key itself.
int CvMapGameKey(int virtualKey);
// Stylus positions of a rotated display; the desktop device rotates nothing.
void CvRotateStylus(int* x, int* y);
