// The key map and the game keys: key messages are filtered and, when the optional
// key-map file "CVkeymap.txt" was read, rewritten by its rules; the result is then
// looked up in the game-key table that screens test (sixteen game keys).
#pragma once

#include "base/core/cvgamekey.h"
#include "base/libc/listof.h"
#include "platform/wintypes.h"

#include <cstdint>

// One rule of the key map.
struct CVKEYMAPENTRY {
    int32_t PrevKind;   // kind of the key event that must precede: 0 any, 1 down, 2 up
    int32_t PrevKey;    // virtual key that must have come before: 0 any
    int32_t Key;        // virtual key the rule applies to
    int32_t MappedKey;  // virtual key delivered instead; 0 swallows the key
    int32_t Spare;      // read from the file, not used
};

// A row of a game-key table; a table ends with a row whose virtual key is -1.
struct CVGAMEKEY {
    int VirtualKey;
    int GameKey;
};

constexpr int CV_KEYMAP_MAX_RULES = 64;

extern const CVGAMEKEY CvEngineGameKeys[];  // the engine's table
extern const CVGAMEKEY* CvGameKeyTable;     // the active table (the engine's for the whole run)
extern LISTOFV<CVKEYMAPENTRY> CvKeyMap;  // the rules in file order, at most 64

// Sequence memory of CvMatchKeySequence (0 at start, kept for the whole process).
extern int CvLastKeyKind;  // 1 after a key down, 2 after a key up
extern int CvLastKey;      // the last incoming key whose result was not 0
extern DWORD CvLastKeyTime;

// Copies the device name "PC_EMU" (7 bytes, CvDeviceName holds it during a pass).
void CvGetDeviceName(char* buffer);

// The clock of the sequence rules, in milliseconds: GetTickCount unless a test sets
// a fake clock (null restores GetTickCount).
using CvKeyClock = DWORD (*)();
void CvSetKeyClock(CvKeyClock clock);
// Forgets the sequence memory (as at process start).
void CvResetKeySequence();

void CvLoadKeyMap();
int CvTranslateKey(UINT message, int virtualKey, LPARAM flags);
int CvMatchKeySequence(UINT message, int key);
int CvMapGameKey(int virtualKey);

// Display rotation by the display mode (CvDisplayMode) and the switches that enable
// the stylus rotation (nothing in either game sets them).
extern int CvRotateSwitch;
extern int CvRotateHold[2];
void CvRotateStylus(int* x, int* y);
int CvRotateArrowKey(int virtualKey);
