// Shared by the model and material fuzz targets: the renderer started once in a
// scratch folder over the static file system, and triangles drawn with what loaded.
#pragma once

#include "base/filesys/cvfilesys.h"
#include "base/libc/cvvariant.h"
#include "fuzz/fuzzsupport.h"
#include "g3d/g3dmaterial.h"
#include "g3d/g3draster.h"
#include "g3d/g3dtables.h"

#include <cstdint>
#include <vector>

namespace g3dfuzz {

// Enters the scratch folder (answering true the first time, so the caller can lay out
// its files there), starts the static file system, the tables and the rasterizer with
// a frame of its own.
inline bool Start(const char* tag)
{
    static std::vector<uint16_t> frame;
    const bool first = dmfuzz::EnterScratchFolder(tag);
    if (first) {
        CvCreateStaticFileSys();
        G3DInitTables();
        G3DRaster::Init(G3DRaster::Game1Layout);
        frame.assign(static_cast<size_t>(G3DFrameWidth) * G3DFrameHeight, 0);
        G3DFrame = frame.data();
        G3DClipRect = G3DRect{10, 10, 170, 110}; // small: the edges matter, not the area
    }
    return first;
}

// Draws the triangle textured and lit (with the material index; plain and dithered),
// then flat.
inline void DrawFace(const G3DScreenVertex& a, const G3DScreenVertex& b, const G3DScreenVertex& c,
                     uint16_t material, uint16_t colour)
{
    for (int32_t dither = 0; dither < 2; ++dither) {
        G3DRaster::DrawTriTextured(&a, &b, &c, material, dither);
        G3DRaster::DrawTriTexturedLit(&a, &b, &c, material, dither);
    }
    G3DRaster::DrawTriFlat(&a, &b, &c, colour);
}

// While alive: the second game's rows and a colour mask that drops green.
class Game2Rows {
public:
    Game2Rows() : saved_(CvGetVariant())
    {
        CvSetVariant(CvVariant::Game2);
        G3DMaterialSetColorMask(255, 0, 255);
    }
    ~Game2Rows()
    {
        G3DMaterialSetColorMask(255, 255, 255);
        CvSetVariant(saved_);
    }
    Game2Rows(const Game2Rows&) = delete;
    Game2Rows& operator=(const Game2Rows&) = delete;

private:
    CvVariant saved_;
};

// A few triangles with texture coordinates far past the texture, across the clip edges.
inline void DrawMaterial(uint16_t material)
{
    G3DRaster::ClearZ();
    const G3DScreenVertex a{-40, 5, -300, 7000, 20 << 16, 0x00FF0000}, b{200, 60, 5000, -90, 90 << 16, 0x00100000},
        c{120, 140, 17, 255, 3 << 16, 0x00800000}, d{11, 11, 0, 0, 1 << 16, 0}, e{168, 109, 1024, 1024, 1 << 16, 0};
    DrawFace(a, b, c, material, 0x1234);
    DrawFace(d, e, c, material, 0x4321);
    DrawFace(d, a, e, material, 0xFFFF);
}

}  // namespace g3dfuzz
