// Keys to game keys: the raw key filter, the key map and the game-key table.
//
// STAND-IN for the key-map file: CvLoadKeyMap reads nothing yet and
// CvMatchKeySequence applies no rules, so keys pass the filter of a run without
// key map. The filter, the engine's game-key table and the lookup are the final ones.
#pragma once

#include "base/libc/listof.h"
#include "platform/wintypes.h"

// One rule of the key map.
struct CVKEYMAPENTRY {
    int32_t PrevKind;   // kind of the previous key event: 0 any, 1 down, 2 up
    int32_t PrevKey;    // virtual key that must have come before: 0 any
    int32_t Key;        // the virtual key the rule applies to
    int32_t MappedKey;  // delivered instead; 0 swallows the key
    int32_t Spare;
};

// The rules read from "CVkeymap.txt", at most 64, in file order.
extern LISTOFV<CVKEYMAPENTRY> CvKeyMap;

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
// The key-map stage (stand-in: the key itself).
int CvMatchKeySequence(UINT message, int key);
// The game key of the first matching row of the active table, else the virtual key itself.
int CvMapGameKey(int virtualKey);
// Stylus positions of a rotated display; the desktop device rotates nothing.
void CvRotateStylus(int* x, int* y);
