/*
 * Turns raw key messages into the keys the screens see. CvTranslateKey drops some keys and
 * auto-repeats, then rewrites the rest through the rules CvLoadKeyMap read. Those rules can depend
 * on the previous event, via the sequence memory CvMatchKeySequence keeps. CvMapGameKey then looks
 * the result up in the active game-key table. Separate helpers rotate stylus points and arrow keys
 * by CvDisplayMode.
 */
#include "base/core/cvkeymap.h"

#include "base/core/cvdisplay.h"
#include "base/core/cvglobals.h"
#include "base/tools/cviniread.h"
#include "platform/platform.h"

#include <cstring>

namespace {

// Swappable so tests can drive the 10 ms sequence window with a fake clock.
CvKeyClock g_clock = GetTickCount;
bool g_clockStarted = false;

}  // namespace

// The first matching row wins, so the second Backspace row is never used.
const CVGAMEKEY CvEngineGameKeys[] = {
    {VK_LEFT, CV_GAMEKEY_LEFT},    {VK_RIGHT, CV_GAMEKEY_RIGHT},   {VK_UP, CV_GAMEKEY_UP},
    {VK_DOWN, CV_GAMEKEY_DOWN},    {VK_SPACE, CV_GAMEKEY_SPACE},   {VK_BACK, CV_GAMEKEY_BACKSPACE},
    {VK_ESCAPE, CV_GAMEKEY_ESCAPE}, {VK_RETURN, CV_GAMEKEY_RETURN}, {CV_VK_DEVICE1, CV_GAMEKEY_KEY1},
    {CV_VK_DEVICE2, CV_GAMEKEY_KEY2},    {CV_VK_DEVICE3, CV_GAMEKEY_KEY3},     {CV_VK_DEVICE4, CV_GAMEKEY_KEY4},
    {CV_VK_DEVICER, CV_GAMEKEY_R},       {VK_BACK, CV_GAMEKEY_BACKSPACE}, {'1', CV_GAMEKEY_KEY1},
    {'2', CV_GAMEKEY_KEY2},        {'3', CV_GAMEKEY_KEY3},         {'4', CV_GAMEKEY_KEY4},
    {'D', CV_GAMEKEY_D},           {'E', CV_GAMEKEY_E},            {'M', CV_GAMEKEY_M},
    {'B', CV_GAMEKEY_BACKSPACE},   {'R', CV_GAMEKEY_R},            {-1, -1},
};
const CVGAMEKEY* CvGameKeyTable = CvEngineGameKeys;
LISTOFV<CVKEYMAPENTRY> CvKeyMap;

int CvLastKeyKind = 0;
int CvLastKey = 0;
DWORD CvLastKeyTime = 0;

int CvRotateSwitch = 0;
int CvRotateHold[2] = {0, 0};

// Seven bytes copy the terminating zero too.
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
    // Rules are read in order until the first missing "key" value or 64 rules, each value's five
    // fields taken by index 0 to 4, with 0 for any unreadable field.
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
    // The first call takes the clock once, so the first event measures its interval from itself
    // rather than from 0.
    if (!g_clockStarted) {
        CvLastKeyTime = g_clock();
        g_clockStarted = true;
    }
    const DWORD now = g_clock();
    int result = key;
    for (int i = 0; i < CvKeyMap.Count(); ++i) {
        const CVKEYMAPENTRY& rule = *CvKeyMap[i];
        // Unsigned subtraction survives the tick counter wrapping: last event at 1000 and now 1005
        // gives 5, which fits, while 1010 does not.
        const bool kindFits =
            rule.PrevKind == 0 || (rule.PrevKind == CvLastKeyKind && static_cast<DWORD>(now - CvLastKeyTime) < 10u);
        const bool prevFits = rule.PrevKey == 0 || rule.PrevKey == CvLastKey;
        if (kindFits && prevFits && rule.Key == key) {
            result = rule.MappedKey;
            break;
        }
    }
    // The incoming key, not the mapped one, is remembered, and a swallowed key leaves the memory
    // unchanged; the kind and time are updated after matching, so rules always test the previous
    // event.
    if (result != 0) CvLastKey = key;
    if (message == WM_KEYDOWN) CvLastKeyKind = 1;
    if (message == WM_KEYUP) CvLastKeyKind = 2;
    CvLastKeyTime = g_clock();
    return result;
}

int CvTranslateKey(UINT message, int virtualKey, LPARAM flags)
{
    // The filter order matters: these drops come first, and the three keys below are dropped only
    // when no key map is loaded.
    if (virtualKey == 135) return 0;
    if (message == WM_KEYDOWN && (flags & KF_REPEAT_BIT)) return 0;  // auto-repeat
    if (CvKeyMap.Count() > 0) return CvMatchKeySequence(message, virtualKey);
    if (virtualKey == 91 || virtualKey == 132 || virtualKey == 134) return 0;
    return virtualKey;
}

int CvMapGameKey(int virtualKey)
{
    // The first matching row wins; a key missing from the table, or a null table, returns the
    // virtual key itself.
    for (const CVGAMEKEY* row = CvGameKeyTable; row && row->VirtualKey != -1; ++row) {
        if (row->VirtualKey == virtualKey) return row->GameKey;
    }
    return virtualKey;
}

void CvRotateStylus(int* x, int* y)
{
    // Acts only when the switch is 1 and both holds are 0. In mode 4, (100, 60) becomes (80, 140);
    // in mode 2 it becomes (240, 100); in mode 1, y 60 becomes 80 while x stays. The 4/3 scaling
    // truncates, so y 50 gives 66.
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
    // Mode 2 turns the arrows a quarter turn one way and mode 4 the other, while mode 3 reverses
    // them; other keys and modes pass through.
    switch (CvDisplayMode) {
    case 2:
        if (virtualKey == VK_LEFT) return VK_UP;
        if (virtualKey == VK_UP) return VK_RIGHT;
        if (virtualKey == VK_RIGHT) return VK_DOWN;
        if (virtualKey == VK_DOWN) return VK_LEFT;
        break;
    case 3:
        if (virtualKey == VK_LEFT) return VK_RIGHT;
        if (virtualKey == VK_RIGHT) return VK_LEFT;
        if (virtualKey == VK_UP) return VK_DOWN;
        if (virtualKey == VK_DOWN) return VK_UP;
        break;
    case 4:
        if (virtualKey == VK_LEFT) return VK_DOWN;
        if (virtualKey == VK_UP) return VK_LEFT;
        if (virtualKey == VK_RIGHT) return VK_UP;
        if (virtualKey == VK_DOWN) return VK_RIGHT;
        break;
    default:
        break;
    }
    return virtualKey;
}
