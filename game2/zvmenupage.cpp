/*
 * Helpers the menu pages share: reading a layout section's integer keys into fields, moving or
 * showing a sprite only on a change, and the selection bar's per-tick step.
 */
#include "game2/zvmenupage.h"

#include "base/sprites/cvsprite.h"
#include "base/tools/cviniread.h"

namespace game2 {

void ZvReadLayout(const char* section, const ZVLayoutKey* keys, size_t count)
{
    CVINISECTION layout;
    layout.Open("ui\\menu_layout.ini");
    layout.SelectSection(section);
    for (size_t i = 0; i < count; ++i) {
        const int value = layout.GetInt(0, keys[i].key, 0);
        *keys[i].value = value == -9999 ? 0 : value;
    }
}

void ZvPlace(CVSPRITE* sprite, int x, int y, int z)
{
    if (sprite->PosX != x || sprite->PosY != y || sprite->PosZ != z) sprite->SetPos(x, y, z);
}

void ZvPlaceY(CVSPRITE* sprite, int y) { ZvPlace(sprite, sprite->PosX, y, sprite->PosZ); }

void ZvShow(CVSPRITE* sprite, int show)
{
    if (sprite->IsVisible() != (show ? 1 : 0)) sprite->Show(show);
}

// Both tests run in turn: y 10, target 12, step 4 gives 14 and then 10, so a bar within one step
// of its target stays put.
int ZvStepToward(int y, int target, int step)
{
    if (y < target) y += step;
    if (target < y) y -= step;
    return y;
}

}  // namespace game2
