// One animated picture at three sizes: [0] full size, [1] drawn at half size, [2] at
// quarter size. A billboard picks the one that suits its size on screen, so strong
// downscaling never goes through the zoom blitter.
#pragma once

#include <cstdint>
#include <memory>

class CVSPRITE;

class ZVSpriteSet {
public:
    ZVSpriteSet();
    // Takes over three existing sprites (any may be null).
    ZVSpriteSet(CVSPRITE* large, CVSPRITE* medium, CVSPRITE* small);
    ~ZVSpriteSet();
    ZVSpriteSet(const ZVSpriteSet&) = delete;
    ZVSpriteSet& operator=(const ZVSpriteSet&) = delete;

    // Loads three ".spr" descriptions (narrow names, widened byte by byte) into new
    // sprites; a missing file ends the program through the missing-file report.
    // Sprites held before are freed.
    void Load(const char* large, const char* medium, const char* small);
    // Deletes each sprite held and clears it.
    void Free();

    // The sprite for a zoom (1024 = 1.0) computed against the full-size picture:
    // up to 256 the quarter-size one at zoom * 4, up to 512 the half-size one at
    // zoom * 2, above that the full-size one at the zoom itself. The chosen sprite gets
    // the position, the alpha (its low byte) and that zoom. Null when the set does not
    // hold that size.
    CVSPRITE* Select(int32_t zoom, int32_t x, int32_t y, int32_t alpha);

    CVSPRITE* Sprite(int size) const { return sprites_[size].get(); }

private:
    std::unique_ptr<CVSPRITE> sprites_[3];
};
