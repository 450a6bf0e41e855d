/*
 * Draws the space background into the shared frame. Paint points G3DFrame at the layer's pixels,
 * clears the z-buffer (and, unless the pictures would hide it, the colour), draws each sky picture
 * as two sprite triangles, then plots the stars. Pictures and stars are stored once as unit
 * directions (Corners from SetSpriteQuad, Stars from MakeStars), and each frame only the camera's
 * view matrix turns them, so they never shift with the camera's position. Star directions repeat
 * for a given StarSeed and their greys repeat from a fixed seed.
 */
#include "g3d/g3dbgstars.h"

#include <algorithm>

#include "base/core/cvlayer.h"
#include "base/libc/cverror.h"
#include "base/sprites/bitmap/cvbitmap.h"
#include "base/sprites/cvsprite.h"
#include "base/sprites/cvspritebase.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3draster.h"
#include "g3d/g3dtables.h"
#include "g3d/g3dwrap.h"

namespace {

// Pixels per unit of direction on the screen.
constexpr int32_t kSkyScale = 302;
// Stars whose view x or y lies beyond this (about 0.397) are not drawn.
constexpr int32_t kStarLimit = 26040;
// The fixed seed of the stars' brightness pattern.
constexpr uint32_t kColourSeed = 4567;

// One step of the private generators: the same sequence as the engine's.
int32_t NextRandom(uint32_t& state)
{
    // Linear congruential step; the result keeps 15 bits, 0 to 32767.
    state = state * 214013u + 2531011u;
    return static_cast<int32_t>((state >> 16) & 0x7FFF);
}

int32_t SinOf(G3DAngle a)
{
    // Masking with 0xFFF wraps any angle, negative ones included, into the table's 4096 entries
    // per turn.
    return G3DSinTable[a & 0xFFF] >> 14;
}

int32_t CosOf(G3DAngle a)
{
    // The cosine is the sine a quarter turn (1024 units) further on.
    return G3DSinTable[(a + 1024) & 0xFFF] >> 14;
}

// A direction on the screen around the camera's centre.
int32_t SkyX(int32_t x, const G3DCamera& camera)
{
    // A 16.16 direction times 302, shifted down, gives whole pixels: x = 0.5 (32768) lands 151
    // pixels right of CenterX.
    return (G3DWrapMul(x, kSkyScale) >> 16) + camera.CenterX;
}

int32_t SkyY(int32_t y, const G3DCamera& camera)
{
    return (G3DWrapMul(y, kSkyScale) >> 16) + camera.CenterY;
}

void PlotStar(int32_t x, int32_t y, uint16_t colour)
{
    const G3DRect& clip = G3DClipRect;
    // Right and bottom are exclusive; off-clip pixels are dropped one by one, so a 2 x 2 star may
    // straddle an edge.
    if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom)
        return;
    G3DFrame[static_cast<size_t>(y) * static_cast<size_t>(G3DFrameWidth) + static_cast<size_t>(x)] = colour;
}

} // namespace

G3DBGStars::G3DBGStars(int32_t flags) : Flags(flags) {}

G3DBGStars::~G3DBGStars()
{
    Clear();
}

void G3DBGStars::Clear()
{
    Sprites.clear();
    Corners.clear();
    Stars.reset();
    // Zeroing the count keeps DrawStars from reading the freed array.
    builtStars_ = 0;
    SpriteCount = 0;
    StarNum = 0;
}

void G3DBGStars::AddSprite(const char* name, G3DAngle azimuth, G3DAngle elevation, G3DAngle halfWidth,
                           G3DAngle halfHeight)
{
    ++SpriteCount;
    // The count rises first so Corners has room for the new four corners and the index passes
    // SetSpriteQuad's assert.
    Corners.resize(static_cast<size_t>(SpriteCount) * 4);
    auto sprite = std::make_unique<CVSPRITE>();
    sprite->LoadBitmapAtA(name, 0, 0, 0, RZ_ROTOZOOMED, 1, 0);
    Sprites.push_back(std::move(sprite));
    SetSpriteQuad(SpriteCount - 1, azimuth, elevation, halfWidth, halfHeight);
}

void G3DBGStars::SetSpriteQuad(int index, G3DAngle azimuth, G3DAngle elevation, G3DAngle halfWidth,
                               G3DAngle halfHeight)
{
    CV_ASSERT(index >= 0 && index < SpriteCount);
    G3DVector c[4];
    // The corners are built around elevation 1024 (a quarter turn), then turned: RotX by elevation
    // - 1024 tilts them to the elevation, RotY by -azimuth swings them round.
    DirFromAngles(c[0], -halfWidth, 1024 - halfHeight, 1);
    DirFromAngles(c[1], halfWidth, 1024 - halfHeight, 1);
    DirFromAngles(c[2], halfWidth, 1024 + halfHeight, 1);
    DirFromAngles(c[3], -halfWidth, 1024 + halfHeight, 1);
    G3DMatrix turnY, turnX, r;
    G3DMatRotY(turnY, -azimuth);
    G3DMatRotX(turnX, elevation - 1024);
    G3DMatMul(r, turnY, turnX);
    for (int k = 0; k < 4; ++k)
        Corners[static_cast<size_t>(index) * 4 + static_cast<size_t>(k)] = c[k].Mul(r);
}

void G3DBGStars::DirFromAngles(G3DVector& out, G3DAngle azimuth, G3DAngle elevation, int32_t sign)
{
    const int32_t sinE = SinOf(elevation), cosE = CosOf(elevation);
    const int32_t sinA = SinOf(azimuth), cosA = CosOf(azimuth);
    out.Set(G3DMulShift(sinE, cosA, 16), -cosE, sign * G3DMulShift(sinE, sinA, 16));
}

void G3DBGStars::MakeStars()
{
    if (!(Flags & G3DBG_STARS))
        return;
    const int32_t count = std::max(StarNum, 0);
    Stars.reset(new G3DVector[static_cast<size_t>(count)]);
    builtStars_ = count;
    uint32_t state = static_cast<uint32_t>(StarSeed);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t r1 = NextRandom(state);
        const int32_t r2 = NextRandom(state);
        // Each 0 to 32767 draw scales to 0 to 2047 units, half a turn: r1 = 16384 gives azimuth
        // 1024.
        DirFromAngles(Stars[static_cast<size_t>(i)], r1 * 2048 / 32768, r2 * 2048 / 32768, 1);
    }
}

void G3DBGStars::Paint(CVLAYER* layer, uint16_t* pixels, G3DScene* scene, G3DCamera* camera)
{
    G3DFrame = pixels;
    DrawSprites(layer, scene, camera);
    if (Flags & G3DBG_STARS)
        Draw(scene, camera);
}

void G3DBGStars::DrawSprites(CVLAYER*, G3DScene*, G3DCamera* camera)
{
    // The z-buffer is cleared every frame, whatever the flags.
    G3DRaster::ClearZ();
    const bool pictures = (Flags & G3DBG_PICTURES) != 0;
    if ((Flags & G3DBG_CLEAR) && !(pictures && PicturesCoverView(camera)))
        G3DRaster::ClearColor();
    if (pictures)
        DrawPictures(camera);
}

bool G3DBGStars::PicturesCoverView(G3DCamera* camera)
{
    const G3DRect& clip = G3DClipRect;
    // An empty clip rectangle counts as covered, so the clear is skipped.
    if (clip.right <= clip.left || clip.bottom <= clip.top)
        return true;  // nothing to clear
    cover_.clear();
    // DrawPictures runs with the coverage list attached, collecting the spans the triangles fill;
    // DrawSprites draws them again afterwards.
    G3DRaster::SpriteCoverage = &cover_;
    DrawPictures(camera);
    G3DRaster::SpriteCoverage = nullptr;
    // Each row of the rectangle keeps one covered run, grown by every span that
    // touches or overlaps it; a span apart from it marks the row as not known to be
    // covered (a later span could close the gap, so this may only say too little).
    const int32_t rows = clip.bottom - clip.top;
    if (G3DFrameWidth <= 0)
        return false;
    rowCover_.assign(static_cast<size_t>(rows), RowCover{0, 0});
    for (const G3DRaster::SpanCover& span : cover_) {
        // span.row is a pixel offset into the frame, so dividing by the width gives the screen
        // row.
        const int32_t y = span.row / G3DFrameWidth - clip.top;
        if (y < 0 || y >= rows)
            continue;
        RowCover& c = rowCover_[static_cast<size_t>(y)];
        const int32_t end = span.x + span.n;
        if (c.broken)
            continue;
        if (c.left == c.right) {
            c.left = span.x;
            c.right = end;
        } else if (span.x <= c.right && end >= c.left) {
            c.left = std::min(c.left, span.x);
            c.right = std::max(c.right, end);
        } else {
            c.broken = true;
        }
    }
    // A row that got no span keeps left = right = 0, so its right falls short of clip.right and
    // the test fails.
    for (const RowCover& c : rowCover_)
        if (c.broken || c.left > clip.left || c.right < clip.right)
            return false;
    return true;
}

void G3DBGStars::DrawPictures(G3DCamera* camera)
{
    for (int32_t i = 0; i < SpriteCount; ++i) {
        const CVSPRITE* sprite = Sprites[static_cast<size_t>(i)].get();
        const CVBITMAP* bitmap = sprite->pBase ? sprite->pBase->pBmp : nullptr;
        if (!bitmap)
            continue;
        G3DVector c[4];
        bool inFront = true;
        for (int k = 0; k < 4; ++k) {
            c[k] = Corners[static_cast<size_t>(i) * 4 + static_cast<size_t>(k)];
            // Only rotation: the pictures sit at infinite distance.
            c[k].MulFast(camera->ViewMatrix);
            // A picture with any corner behind the eye is skipped whole, not clipped.
            inFront = inFront && c[k].z >= 0;
        }
        if (!inFront)
            continue;
        const int32_t w = bitmap->Width, h = bitmap->Height;
        const int32_t u[4] = {0, w, w, 0}, v[4] = {0, 0, h, h};
        G3DScreenVertex s[4];
        for (int k = 0; k < 4; ++k)
            s[k] = G3DScreenVertex{SkyX(c[k].x, *camera), SkyY(c[k].y, *camera), u[k], v[k], 0, 0};
        // The quad is split along the diagonal from corner 1 to corner 3.
        G3DRaster::DrawTriSprite(&s[0], &s[1], &s[3], bitmap);
        G3DRaster::DrawTriSprite(&s[1], &s[2], &s[3], bitmap);
    }
}

void G3DBGStars::DrawStars(G3DScene*, G3DCamera* camera)
{
    uint32_t colourState = kColourSeed;
    for (int32_t i = 0; i < builtStars_; ++i) {
        // The random step comes before culling so each star keeps the same grey whichever stars
        // are skipped.
        const int32_t r = NextRandom(colourState);
        G3DVector v = Stars[static_cast<size_t>(i)];
        v.MulFast(camera->ViewMatrix);
        // 26040 times 302, shifted by 16, is 119, so drawn stars stay within about 119 pixels of
        // the centre.
        if (v.x < -kStarLimit || v.x > kStarLimit || v.y < -kStarLimit || v.y > kStarLimit)
            continue;
        if (v.z < 0)
            v.Set(-v.x, -v.y, v.z);
        const int32_t x = SkyX(v.x, *camera), y = SkyY(v.y, *camera);
        // r >> 11 runs 0 to 15, so the grey level runs 15 to 30.
        const auto colour = static_cast<uint16_t>((15 + (r >> 11)) * 0x0841);
        PlotStar(x, y, colour);
        if (i & 2)
            continue;
        PlotStar(x + 1, y, colour);
        PlotStar(x, y + 1, colour);
        PlotStar(x + 1, y + 1, colour);
    }
}
