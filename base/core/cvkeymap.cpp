#include "base/core/cvkeymap.h"

#include "platform/platform.h"

namespace {

const CVGAMEKEY kEngineTable[] = {
    {37, 0},  {39, 1},  {38, 2},  {40, 3},  {32, 4},  {8, 15},  {27, 5},  {13, 6},
    {193, 8}, {194, 9}, {195, 10}, {196, 11}, {197, 7}, {8, 15}, {49, 8},  {50, 9},
    {51, 10}, {52, 11}, {68, 12}, {69, 13}, {77, 14}, {66, 15}, {82, 7},  {-1, -1},
};

}  // namespace

const CVGAMEKEY* CvGameKeyTable = kEngineTable;
LISTOFV<CVKEYMAPENTRY> CvKeyMap;

void CvLoadKeyMap() { CvKeyMap.RemoveAll(); }

int CvMatchKeySequence(UINT, int key) { return key; }

int CvTranslateKey(UINT message, int virtualKey, LPARAM flags)
{
    if (virtualKey == 135) return 0;
    if (message == WM_KEYDOWN && (flags & KF_REPEAT_BIT)) return 0;
    if (CvKeyMap.Count() > 0) return CvMatchKeySequence(message, virtualKey);
    if (virtualKey == 91 || virtualKey == 132 || virtualKey == 134) return 0;
    return virtualKey;
}

int CvMapGameKey(int virtualKey)
{
    for (const CVGAMEKEY* row = CvGameKeyTable; row->VirtualKey != -1; ++row) {
        if (row->VirtualKey == virtualKey) return row->GameKey;
    }
    return virtualKey;
}

void CvRotateStylus(int*, int*) {}
