// The second game's control tables: ten bindable controls, each naming an entry of
// the key table ({virtual key, game key}), the game key each entry stands for, and
// the battle actions (bits) each game key triggers, with their defaults. The
// settings file keeps them; the controls page edits them; the battle reads the
// action bits. The key table is the game's own: it is not the engine's active table.
#pragma once

#include "base/core/cvkeymap.h"

#include <cstdint>

namespace game2 {

constexpr int ZV_CONTROL_ROWS = 10;   // bindable controls
constexpr int ZV_KEY_ENTRIES = 22;    // entries of the key table, and game keys of the action table

// A control: its key-table entry (the one the settings file keeps) and a second one.
struct ZVCONTROLROW {
    int Entry;
    int SecondEntry;
};
extern const ZVCONTROLROW ZvControlRows[ZV_CONTROL_ROWS];

class ZVControlTables {
public:
    ZVControlTables() = default;

    // The default controls: arrows steer, 1 and 2 fire, 3 and 4 change speed, Return
    // and R; each entry's game key its own, and every game key's default actions.
    void SetDefaultKeys();

    // The entry of control row `row` (0-9).
    static int EntryOfRow(int row) { return ZvControlRows[row].Entry; }

    CVGAMEKEY KeyTable[ZV_KEY_ENTRIES] = {};     // by entry
    int32_t KeyIsNormal[ZV_KEY_ENTRIES] = {};    // by entry: the game key bound to it
    int32_t BattleKeyTable[ZV_KEY_ENTRIES] = {}; // by game key: action bits
    int32_t BattleKeyDefaults[ZV_KEY_ENTRIES] = {};
};

}  // namespace game2
