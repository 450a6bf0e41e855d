// Sprite descriptions: the shared, read-only look of a sprite (one bitmap cut into
// equal horizontal stripes, the phases; named animations stepping through them; the
// defaults a sprite takes), the sprite flag word and the table of flag words through
// which .spr files name its bits and the bitmap load flags.
#pragma once

#include "base/libc/listof.h"
#include "base/sprites/bitmap/cvbitmap.h"
#include "base/tools/cviniread.h"

#include <cstdint>

// The sprite flag word. Alpha mode (bits 0-3).
constexpr uint32_t ALPHA_NONE = 0;
constexpr uint32_t ALPHA_LAYER = 0x1;  // the sprite's alpha blends the whole sprite
constexpr uint32_t ALPHA_PIXEL = 0x2;  // the bitmap's opacity plane
constexpr uint32_t ALPHA_SEMI = 0x4;   // half and half
constexpr uint32_t ALPHA_AUTO = 0x8;   // the sprite's alpha follows its layer's
// Transparency (bit 4).
constexpr uint32_t TRANS_NONE = 0;
constexpr uint32_t TRANS_COLOR = 0x10;  // CV_COLORKEY pixels are not drawn
// Rotate-zoom mode (bits 8-11).
constexpr uint32_t RZ_NONE = 0;
constexpr uint32_t RZ_ZOOMED = 0x100;
constexpr uint32_t RZ_ROTOZOOMED = 0x200;
constexpr uint32_t RZ_HQZOOMED = 0x800;
constexpr uint32_t RZ_MASK = 0xF00;
// Blend (bits 12-15).
constexpr uint32_t BLT_NORMAL = 0;
constexpr uint32_t BLT_LIGHTEN = 0x1000;
constexpr uint32_t BLT_DARKEN = 0x2000;
constexpr uint32_t BLT_DYNAMIC = 0x4000;
// Flip (bits 16-19) and rotate (bits 20-23); no blitter draws them.
constexpr uint32_t FLIP_NONE = 0;
constexpr uint32_t FLIP_HORIZONTAL = 0x10000;
constexpr uint32_t FLIP_VERTICAL = 0x20000;
constexpr uint32_t FLIP_BOTH = 0x30000;
constexpr uint32_t ROTATE_NONE = 0;
constexpr uint32_t ROTATE_90 = 0x100000;
constexpr uint32_t ROTATE_180 = 0x200000;
constexpr uint32_t ROTATE_270 = 0x300000;
// Grab, the anchor of the position (bits 24-27); 0 is the top-left corner.
constexpr uint32_t GRAB_TOP = 0;
constexpr uint32_t GRAB_LEFT = 0;
constexpr uint32_t GRAB_TOPLEFT = 0;
constexpr uint32_t GRAB_BOTTOM = 0x1000000;
constexpr uint32_t GRAB_RIGHT = 0x2000000;
constexpr uint32_t GRAB_HCENTER = 0x4000000;
constexpr uint32_t GRAB_VCENTER = 0x8000000;
constexpr uint32_t GRAB_CENTER = 0xC000000;
// Hit test (bits 28-30): only program code sets these, no flag word names them.
constexpr uint32_t HIT_DIAMOND = 0x10000000;
constexpr uint32_t HIT_PIXEL = 0x20000000;
constexpr uint32_t HIT_BOX = 0x40000000;
// Visibility (bit 31).
constexpr uint32_t INVISIBLE = 0x80000000;

// The flag words of .spr files: the sprite flag words and four bitmap load-flag
// words, in one table handed to the definition reader (which writes the hashes
// into it). All words share the table, so a word means its value in any key.
extern CVINIFLAG CvSpriteFlagTable[];

// One animation. The strings are owned by the description (malloc'd); an empty
// stage is null. Each character of a stage string is one step: code - 65 is the
// phase (A is phase 0), code 64 a random phase, anything else leaves the phase.
struct CVSPRITEANIM {
    char* pName;
    int32_t Delay;  // ticks between two steps
    char* pIntro;   // played once at the start
    char* pLoop;    // repeated until another animation or a stop is queued
    char* pOutro;   // played once at the end
};

class CVSPRITEBASE {
public:
    CVSPRITEBASE() = default;
    // Releases the bitmap through the bitmap stock and frees the animations.
    ~CVSPRITEBASE();
    CVSPRITEBASE(const CVSPRITEBASE&) = delete;
    CVSPRITEBASE& operator=(const CVSPRITEBASE&) = delete;

    // A copy with the same defaults and its own copies of the animations; pBmp is
    // null and is attached by the caller.
    CVSPRITEBASE* Clone() const;

    // Number of whole phases: bitmap height / Stripes (unsigned, rounded down; 0
    // when Stripes is larger than the bitmap or negative), 1 when Stripes is 0.
    // A random phase has nothing to choose from when this is 0.
    int PhaseCount() const;

    CVBITMAP* pBmp = nullptr;      // one reference in the bitmap stock
    LISTOFV<CVSPRITEANIM> Anims;   // in file order, addressed by index
    int32_t Stripes = 0;           // phase height; 0: the whole bitmap is one phase
    uint32_t DefFlags = 0;         // sprite flag word
    int32_t DefRotate = 0;         // CVANGLE, 16.16 degrees
    int32_t DefZoom = 1024;        // CVZOOM, 1024 = 1.0
    int32_t DefPhase = 0;          // -1: a random phase
    uint8_t DefAlpha = 32;         // CVALPHA, 0..32
};
