#include "game2/zvcontrols.h"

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
    {0x26, 2},  // Up
    {0x28, 3},  // Down
    {0x25, 0},  // Left
    {0x27, 1},  // Right
    {0x33, 10}, // '3'
    {0x34, 11}, // '4'
    {0x0D, 6},  // Return
    {0x31, 8},  // '1'
    {0x32, 9},  // '2'
    {0x52, 7},  // 'R'
};

// The game keys that trigger an action by default; each triggers the bit of its number.
constexpr int kActionKeys[] = {0, 1, 2, 3, 6, 7, 8, 9, 10, 11};

}  // namespace

void ZVControlTables::SetDefaultKeys()
{
    for (int row = 0; row < ZV_CONTROL_ROWS; ++row) {
        const int entry = EntryOfRow(row);
        KeyTable[entry] = CVGAMEKEY{kDefaultBindings[row].VirtualKey, kDefaultBindings[row].GameKey};
        KeyIsNormal[entry] = kDefaultBindings[row].GameKey;
    }
    std::fill(std::begin(BattleKeyDefaults), std::end(BattleKeyDefaults), 0);
    for (int key : kActionKeys) BattleKeyDefaults[key] = 1 << key;
    std::copy(std::begin(BattleKeyDefaults), std::end(BattleKeyDefaults), BattleKeyTable);
}

}  // namespace game2
