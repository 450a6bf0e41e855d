// The check of every sprite description (.spr) of a set against its bitmap and against
// the phases its users show. A description's Stripes is the height of one phase in
// pixels (0: the whole bitmap is one phase), and the bitmap's height divided by it is
// the phase count. A Stripes holding the number of phases instead cuts the picture
// into slices: the second game's four 24-pixel target arrows with Stripes 4 were 24
// phases of 4 rows, and an out-of-view target's arrow showed as a grey smudge.
#pragma once

#include "tools/sampledata/sampledata.h"

#include <string>
#include <vector>

namespace dmtools {

// What a user of a sprite asks of its phases: the user shows phases 0 to phases - 1.
// With `whole` those are all the picture's phases (every phase is one of the user's
// states, such as the markers' four target kinds or the ten digits), so the sprite
// must have exactly that many; otherwise (phase numbers that data files name, or a
// user that takes the phase count, such as a gauge) at least that many.
struct SpritePhaseUse {
    std::string what;    // the user, for the refusal
    std::string sprite;  // the .spr as the user names it
    int phases = 1;
    bool whole = true;
};

// Why a sprite of the set would not show the phases the game shows: empty when each
// does. Refused, naming the description: a .spr without a bitmap, or whose bitmap
// (found as the game finds it, the second game's fallback as `game` 2 has it) the set
// lacks or is no BMP; a Stripes below 0, over the bitmap's height (no whole phase) or
// not dividing it (rows of no phase); a DefPhase or an animation's phase letter past
// the last phase; and a use whose sprite the set lacks or has another phase count
// than the use asks (fewer, or other than exactly that many for a whole use).
std::string RefuseSpriteCuts(const DataSet& set, int game, const std::vector<SpritePhaseUse>& uses);

// The uses of the game's (1 or 2) sample set, found as the games find their sprites:
// the names the engine loads itself with the phases its code shows, the cockpit files'
// pictures with the HUD's phases (the target's bars, switches, LEDs, sights, weapon
// icons, the top message's faces, gauges), the UI page sets' tags (buttons, check
// marks, sliders, the fonts of captions that change with the focus) and the phase
// numbers the set's data files name (weapon icons and sights, hangar weapon pictures,
// mail faces).
std::vector<SpritePhaseUse> SampleSpritePhaseUses(const DataSet& set, int game);

}  // namespace dmtools
