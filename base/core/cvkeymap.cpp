#include "base/core/cvkeymap.h"

#include "base/core/cvdisplay.h"
#include "base/core/cvglobals.h"
#include "base/tools/cviniread.h"
#include "platform/platform.h"

#include <cstring>

namespace {

constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

CvKeyClock g_clock = GetTickCount;
bool g_clockStarted = false;

}  // namespace

const CVGAMEKEY CvEngineGameKeys[] = {
    {37, 0},  {39, 1},  {38, 2},  {40, 3},  {32, 4},  {8, 15},  {27, 5},  {13, 6},
    {193, 8}, {194, 9}, {195, 10}, {196, 11}, {197, 7}, {8, 15}, {49, 8},  {50, 9},
    {51, 10}, {52, 11}, {68, 12}, {69, 13}, {77, 14}, {66, 15}, {82, 7},  {-1, -1},
};
const CVGAMEKEY* CvGameKeyTable = CvEngineGameKeys;
LISTOFV<CVKEYMAPENTRY> CvKeyMap;

int CvLastKeyKind = 0;
int CvLastKey = 0;
DWORD CvLastKeyTime = 0;

int CvRotateSwitch = 0;
int CvRotateHold[2] = {0, 0};

void CvGetDeviceName(char* buffer) { std::memcpy(buffer, "PC_EMU", 7); }

void CvSetKeyClock(CvKeyClock clock) { g_clock = clock ? clock : GetTickCount; }

void CvResetKeySequence()
{
    CvLastKeyKind = 0;
    CvLastKey = 0;
    CvLastKeyTime = 0;
    g_clockStarted = false;
}

void CvLoadKeyMap()
{
    CvKeyMap.RemoveAll();
    CVINIREAD reader;
    if (!reader.Load(L"CVkeymap.txt")) return;
    // The first named section whose name occurs within the device name.
    const char* section = nullptr;
    for (int i = 0; i < reader.Groups.Count() && !section; ++i) {
        const char* name = reader.Groups[i]->Name;
        if (name && std::strstr(CvDeviceName, name)) section = name;
    }
    if (!section) return;
    for (int n = 0; n < CV_KEYMAP_MAX_RULES && reader.HasValue("key", section, n, 0); ++n) {
        CVKEYMAPENTRY rule;
        rule.PrevKind = reader.GetInt(0, "key", section, n, 0);
        rule.PrevKey = reader.GetInt(0, "key", section, n, 1);
        rule.Key = reader.GetInt(0, "key", section, n, 2);
        rule.MappedKey = reader.GetInt(0, "key", section, n, 3);
        rule.Spare = reader.GetInt(0, "key", section, n, 4);
        CvKeyMap.Add(rule);
    }
}

int CvMatchKeySequence(UINT message, int key)
{
    if (!g_clockStarted) {
        CvLastKeyTime = g_clock();
        g_clockStarted = true;
    }
    const DWORD now = g_clock();
    int result = key;
    for (int i = 0; i < CvKeyMap.Count(); ++i) {
        const CVKEYMAPENTRY& rule = *CvKeyMap[i];
        const bool kindFits =
            rule.PrevKind == 0 || (rule.PrevKind == CvLastKeyKind && static_cast<DWORD>(now - CvLastKeyTime) < 10u);
        const bool prevFits = rule.PrevKey == 0 || rule.PrevKey == CvLastKey;
        if (kindFits && prevFits && rule.Key == key) {
            result = rule.MappedKey;
            break;
        }
    }
    if (result != 0) CvLastKey = key;
    if (message == WM_KEYDOWN) CvLastKeyKind = 1;
    if (message == WM_KEYUP) CvLastKeyKind = 2;
    CvLastKeyTime = g_clock();
    return result;
}

int CvTranslateKey(UINT message, int virtualKey, LPARAM flags)
{
    if (virtualKey == 135) return 0;
    if (message == WM_KEYDOWN && (flags & KF_REPEAT_BIT)) return 0;  // auto-repeat
    if (CvKeyMap.Count() > 0) return CvMatchKeySequence(message, virtualKey);
    if (virtualKey == 91 || virtualKey == 132 || virtualKey == 134) return 0;
    return virtualKey;
}

int CvMapGameKey(int virtualKey)
{
    for (const CVGAMEKEY* row = CvGameKeyTable; row && row->VirtualKey != -1; ++row) {
        if (row->VirtualKey == virtualKey) return row->GameKey;
    }
    return virtualKey;
}

void CvRotateStylus(int* x, int* y)
{
    if (CvRotateSwitch != 1 || CvRotateHold[0] != 0 || CvRotateHold[1] != 0) return;
    const int ox = *x, oy = *y;
    switch (CvDisplayMode) {
    case 4:
        *x = oy * 4 / 3;
        *y = 240 - ox;
        break;
    case 2:
        *x = 320 - oy * 4 / 3;
        *y = ox;
        break;
    case 1:
        *y = oy * 4 / 3;
        break;
    default:
        break;
    }
}

int CvRotateArrowKey(int virtualKey)
{
    switch (CvDisplayMode) {
    case 2:
        if (virtualKey == kLeft) return kUp;
        if (virtualKey == kUp) return kRight;
        if (virtualKey == kRight) return kDown;
        if (virtualKey == kDown) return kLeft;
        break;
    case 3:
        if (virtualKey == kLeft) return kRight;
        if (virtualKey == kRight) return kLeft;
        if (virtualKey == kUp) return kDown;
        if (virtualKey == kDown) return kUp;
        break;
    case 4:
        if (virtualKey == kLeft) return kDown;
        if (virtualKey == kUp) return kLeft;
        if (virtualKey == kRight) return kUp;
        if (virtualKey == kDown) return kRight;
        break;
    default:
        break;
    }
    return virtualKey;
}
