// A laser bolt: a short beam between two points relative to the bolt's position,
// drawn as a screen-space quad whose width falls with depth, through the rasterizer's
// additive laser filler. The game's bolts derive from it and move it.
#pragma once

#include <cstdint>

#include "g3d/g3dobject.h"
#include "g3d/g3dvector.h"

class G3DLaser : public G3DObject {
public:
    // The two ends (world orientation, relative to Pos) and the colour from bytes 1 to 3
    // of the value (blue, green, red; 5-bit channels). Pos starts at the origin; the
    // one-pixel bounds are the current frame's width and the running game's one-pixel
    // bottom row (held to the frame's height).
    G3DLaser(const G3DVector& start, const G3DVector& end, uint32_t colourBytes);

    // red * 2048 + g * 32 + blue with g = 2 * green, or 1 when green is 0.
    static int32_t ColourFromBytes(uint32_t colourBytes);
    // The 16.16 square root of a non-negative 64-bit value, continuing the coarse
    // root's tiers past 32 bits (equal to G3DFixSqrtFast below 2^31).
    static int64_t FastRoot64(int64_t x);

    // Nothing when the bolt lies behind the camera or (beyond 5.0) outside a cone of
    // half-angle 0.5 on either axis, or when an end lies outside +-400 columns or
    // +-RowLimit rows on the screen or at or before NearZ after a start behind the eye
    // was moved up to view z 0.25; a
    // bolt on one pixel inside the one-pixel bounds writes colour * 31 depth-tested;
    // otherwise two laser triangles with a half-width of 1024 / max(z / 512, 1) pixels.
    void Draw(G3DScene* scene, G3DCamera* camera) override;
    void OnAdd() override {}

    G3DVector Start;
    G3DVector End;
    int32_t Colour;
    // The one-pixel path draws only at 0 < x < PixelRight and 0 < y < PixelBottom; both
    // must lie within the frame.
    int32_t PixelRight;
    int32_t PixelBottom;
    // Both ends' screen rows must lie within plus or minus this (the running game's row).
    int32_t RowLimit;
};
