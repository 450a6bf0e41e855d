#include "game2/zvcontrols.h"

#include "base/core/cvgamekey.h"
#include "platform/platform.h"

#include <algorithm>
#include <iterator>

namespace game2 {

const ZVCONTROLROW ZvControlRows[ZV_CONTROL_ROWS] = {
    {2, 2}, {3, 3}, {0, 0}, {1, 1}, {12, 13}, {14, 15}, {6, 6}, {8, 9}, {10, 11}, {7, 20},
};

namespace {

// The default binding of each control row: the virtual key and the game key.
struct DefaultBinding {
    int VirtualKey;
    int GameKey;
};
constexpr DefaultBinding kDefaultBindings[ZV_CONTROL_ROWS] = {
    {VK_UP, CV_GAMEKEY_UP},
    {VK_DOWN, CV_GAMEKEY_DOWN},
    {VK_LEFT, CV_GAMEKEY_LEFT},
    {VK_RIGHT, CV_GAMEKEY_RIGHT},
    {'3', CV_GAMEKEY_KEY3},
    {'4', CV_GAMEKEY_KEY4},
    {VK_RETURN, CV_GAMEKEY_RETURN},
    {'1', CV_GAMEKEY_KEY1},
    {'2', CV_GAMEKEY_KEY2},
    {'R', CV_GAMEKEY_R},
};

// The game keys that trigger an action by default; each triggers the bit of its number.
constexpr int kActionKeys[] = {
    CV_GAMEKEY_LEFT, CV_GAMEKEY_RIGHT, CV_GAMEKEY_UP,   CV_GAMEKEY_DOWN, CV_GAMEKEY_RETURN,
    CV_GAMEKEY_R,    CV_GAMEKEY_KEY1,  CV_GAMEKEY_KEY2, CV_GAMEKEY_KEY3, CV_GAMEKEY_KEY4,
};

}  // namespace

void ZVControlTables::SetDefaultKeys()
{
    for (int row = 0; row < ZV_CONTROL_ROWS; ++row) {
        const int entry = EntryOfRow(row);
        KeyTable[entry] = CVGAMEKEY{kDefaultBindings[row].VirtualKey, kDefaultBindings[row].GameKey};
        KeyIsNormal[entry] = kDefaultBindings[row].GameKey;
    }
    std::fill(std::begin(BattleKeyDefaults), std::end(BattleKeyDefaults), 0);
    for (int key : kActionKeys) BattleKeyDefaults[key] = static_cast<int32_t>(CvGameKeyBit(key));
    std::copy(std::begin(BattleKeyDefaults), std::end(BattleKeyDefaults), BattleKeyTable);
}

}  // namespace game2
