/*
 * Runs the second game's background pass each frame. Paint points G3DFrame at the caller's pixels.
 * DrawSprites then clears z, fills the view with the plasma or the camera-following gradient,
 * moves each picture sprite to where its first corner direction lands, and overlays the tunnel
 * while it runs. Draw adds the stars last. A picture can sit both in the base class's Sprites and
 * in PictureLayer, so Clear detaches it from the layer before the base deletes it. Flash,
 * StarsShown and State are shared with the tunnel code.
 */
#include "game2/g3dbgstars2.h"

#include <algorithm>
#include <cstddef>

#include "base/sprites/cvsprite.h"
#include "base/sprites/cvspritebase.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3dmatrix.h"
#include "g3d/g3draster.h"
#include "g3d/g3dwrap.h"
#include "game2/g3dbgraster.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"

namespace game2 {

namespace {

// Pixels per unit of direction on the screen: (v * 302) >> 15.
constexpr int32_t kSkyScale = 302;
// Stars whose view x or y lies beyond this are not drawn.
constexpr int32_t kStarLimit = 26040;
// The stars' brightness generator starts here every frame.
constexpr uint32_t kColourSeed = 4567;
// Where a new picture waits until the first pass places it (outside the view).
constexpr int32_t kPictureParkX = 480, kPictureParkY = 640;
constexpr int32_t kPictureZ = 100;

int32_t SkyOffset(int32_t v, int32_t scale)
{
    // The product is taken in 64 bits so a 16.16 value times the scale cannot overflow before the
    // shift. One unit (0x10000) times 302, shifted right by 15, is 604 pixels.
    return static_cast<int32_t>((static_cast<int64_t>(v) * scale) >> 15);
}

void PlotStar(int32_t x, int32_t y, uint16_t colour)
{
    const G3DRect& clip = G3DClipRect;
    // Right and bottom are exclusive. Every pixel of a star is tested on its own, so a star
    // crossing the clip edge loses only its outside pixels.
    if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom)
        return;
    G3DFrame[static_cast<ptrdiff_t>(y) * G3DFrameWidth + x] = colour;
}

// A view-space corner of the gradient: about (+-1.2, +-1.2, 2.56).
constexpr int32_t kCornerXY = 0x13333, kCornerZ = 0x28F5C;

// (a * t + (0xFFFF - t) * b) >> 16 in wrapping 32-bit arithmetic: script colours can
// be any value.
int32_t Blend(int32_t a, int32_t b, int32_t t)
{
    // With a = 31, b = 0 and t = 0x8000, the result is 31 * 32768 >> 16 = 15, an even mix.
    return G3DWrapAdd(G3DWrapMul(a, t), G3DWrapMul(0xFFFF - t, b)) >> 16;
}

}  // namespace

G3DBGStars::G3DBGStars(int32_t flags, int32_t rA, int32_t gA, int32_t bA, int32_t rB, int32_t gB, int32_t bB)
    : ::G3DBGStars(flags), GradientA{rA, gA, bA}, GradientB{rB, gB, bB}
{
    // The tunnel's pictures and tables are made only here, and DrawSprites tests the same flag
    // before DrawTunnel.
    if (flags & G3DBG_TUNNEL)
        InitTunnel();
}

G3DBGStars::~G3DBGStars()
{
    // Calls this class's Clear, so the pictures leave PictureLayer before the base class deletes
    // them.
    Clear();
}

void G3DBGStars::Clear()
{
    // Only sprites owned by PictureLayer are detached, because AddSprite never adds a picture that
    // did not decode.
    for (const auto& sprite : Sprites)
        if (PictureLayer && sprite && sprite->pLayer == static_cast<CVSPRITEOWNER*>(PictureLayer))
            PictureLayer->DetachSprite(sprite.get());
    ::G3DBGStars::Clear();
}

void G3DBGStars::AddSprite(const char* name, G3DAngle azimuth, G3DAngle elevation, G3DAngle halfWidth,
                           G3DAngle halfHeight)
{
    ::G3DBGStars::AddSprite(name, azimuth, elevation, halfWidth, halfHeight);
    // Relies on the base AddSprite having appended the new picture to Sprites.
    CVSPRITE* sprite = Sprites.back().get();
    if (Flags & G3DBG_GRADIENT)
        sprite->AddFlags(BLT_LIGHTEN);
    // A picture that did not decode has nothing to show: it stays out of the layer.
    if ((Flags & G3DBG_PICTURES) && PictureLayer && sprite->pBase)
        PictureLayer->AddSprite(sprite, kPictureParkX, kPictureParkY, kPictureZ, 0, 0, 0);
}

void G3DBGStars::Paint(CVLAYER* layer, uint16_t* pixels, G3DScene* scene, G3DCamera* camera)
{
    // G3DFrame is the rasterizer's global target, so it must be set before any fill below writes.
    G3DFrame = pixels;
    DrawSprites(layer, scene, camera);
    if (Flags & G3DBG_STARS)
        Draw(scene, camera);
}

void G3DBGStars::DrawSprites(CVLAYER*, G3DScene* scene, G3DCamera* camera)
{
    G3DRaster::ClearZ();
    if (Flags & G3DBG_CLEAR)
        G3DRaster::ClearColor(camera->BackColor);  // whole rows of the clip
    const bool plasma = (Flags & G3DBG_PLASMA) != 0;
    // When both flags are set, the plasma wins over the gradient.
    if (plasma)
        G3DBGRaster::DrawPlasma(PlasmaPhaseX, PlasmaPhaseY);
    else if (Flags & G3DBG_GRADIENT)
        DrawGradient(scene, camera);
    for (const auto& owned : Sprites) {
        CVSPRITE* sprite = owned.get();
        // The plasma hides the pictures; they show again where they were.
        if (sprite->IsVisible() == (plasma ? 1 : 0))
            sprite->Show(plasma ? 0 : 1);
        if (plasma)
            continue;
        // The index comes from the element's address. Corners holds four directions per picture,
        // so picture i uses Corners[i * 4].
        const size_t i = static_cast<size_t>(&owned - Sprites.data());
        G3DVector v = Corners[i * 4];
        v.Mul(camera->ViewMatrix);
        if (v.z < 0)
            continue;  // behind: the picture keeps its last place
        sprite->SetPos(SkyOffset(v.x, kSkyScale) + camera->CenterX, SkyOffset(v.y, kSkyScale) + camera->CenterY,
                       kPictureZ);
    }
    if (TunnelRunning && (Flags & G3DBG_TUNNEL))
        DrawTunnel();
}

void G3DBGStars::DrawStars(G3DScene*, G3DCamera* camera)
{
    // StartTunnel clears StarsShown and StopTunnel sets it again, so the stars are absent for the
    // whole jump.
    if ((Flags & G3DBG_PLASMA) || !StarsShown)
        return;
    // Restarting the generator gives star i the same grey in every frame.
    uint32_t state = kColourSeed;
    for (int32_t i = 0; i < BuiltStars(); ++i) {
        state = state * 214013u + 2531011u;
        // Bits 15 to 29 of the state give 0 to 32767, and r >> 11 is then 0 to 15.
        const int32_t r = static_cast<int32_t>((state >> 15) & 0x7FFF);
        G3DVector v = Stars[static_cast<size_t>(i)];
        v.Mul(camera->ViewMatrix);
        // The test is made before projection: 26040 * 302 >> 15 is 239 pixels from the centre.
        if (v.y < -kStarLimit || v.y > kStarLimit || v.x < -kStarLimit || v.x > kStarLimit)
            continue;
        // A negative scale flips both offsets. A direction of (0x10000, 0) behind the camera lands
        // 604 pixels left of CenterX instead of right.
        const int32_t s = v.z < 0 ? -kSkyScale : kSkyScale;
        const int32_t x = SkyOffset(v.x, s) + camera->CenterX, y = SkyOffset(v.y, s) + camera->CenterY;
        // The level runs from 15 to 30, and multiplying by 0x0841 puts it in red, twice it in
        // green and it in blue. Level 30 gives red 30, green 60, blue 30, with no carry between
        // fields.
        const auto colour = static_cast<uint16_t>(((r >> 11) + 15) * 0x0841);
        if (i & 2) {
            for (int32_t dy = 0; dy < 2; ++dy)
                for (int32_t dx = 0; dx < 2; ++dx)
                    PlotStar(x + dx, y + dy, colour);
            continue;
        }
        // A 12-pixel disc in a 4 x 4 cell: the corners stay out.
        for (int32_t dy = 0; dy < 4; ++dy)
            for (int32_t dx = 0; dx < 4; ++dx)
                if (!((dy == 0 || dy == 3) && (dx == 0 || dx == 3)))
                    PlotStar(x + dx, y + dy, colour);
    }
}

void G3DBGStars::DrawGradient(G3DScene*, G3DCamera* camera)
{
    static const G3DVector corners[4] = {
        G3DVector(-kCornerXY, -kCornerXY, kCornerZ), G3DVector(kCornerXY, -kCornerXY, kCornerZ),
        G3DVector(kCornerXY, kCornerXY, kCornerZ), G3DVector(-kCornerXY, kCornerXY, kCornerZ)};
    uint16_t colour[4];
    for (int k = 0; k < 4; ++k) {
        if (State == TUNNEL_WHITE) {
            colour[k] = 0xFFFF;
            continue;
        }
        const G3DBGColour c = GradientColour(*camera, corners[k]);
        // Each channel from GradientColour is already within its field, so red (bits 11 to 15),
        // green (5 to 10) and blue (0 to 4) do not overlap.
        colour[k] = static_cast<uint16_t>(c.r << 11 | c.g << 5 | c.b);
    }
    G3DBGRaster::FillGradient(colour[0], colour[1], colour[2], colour[3]);
    // Flash falls by one for each gradient frame and stops at zero.
    if (Flash != 0)
        --Flash;
}

G3DBGColour G3DBGStars::GradientColour(const G3DCamera& camera, const G3DVector& direction) const
{
    G3DVector v = direction;
    const int32_t length = v.Length();
    // A zero-length direction is left unscaled rather than divided by zero.
    if (length != 0)
        v.DivFixed(length);
    G3DMatrix toWorld;
    // The view matrix is treated as a pure rotation, so its transpose turns view directions into
    // world directions.
    G3DMatTransposeTo(toWorld, camera.ViewMatrix);
    v.MulFast(toWorld);
    const int32_t y = std::clamp(v.y, -0xFFFF, 0xFFFF);
    // World y maps onto t. Straight up (0xFFFF) gives t = 0xFFFF, which is colour A; level (0)
    // gives 0x8000, an even mix; straight down gives 0, which is colour B.
    const int32_t t = (y + 0x10000) >> 1;
    G3DBGColour c;
    // The mask wraps out-of-range colours into the channel's bits rather than clamping them.
    c.r = Blend(GradientA.r, GradientB.r, t) & 31;
    c.g = Blend(GradientA.g, GradientB.g, t) & 63;
    c.b = Blend(GradientA.b, GradientB.b, t) & 31;
    // Green has one more bit, so it gets half the flash while red and blue get a quarter. Flash 40
    // adds 10 and 20, each capped at the channel's top.
    c.r = std::min(c.r + (Flash >> 2), 31);
    c.g = std::min(c.g + (Flash >> 1), 63);
    c.b = std::min(c.b + (Flash >> 2), 31);
    return c;
}

void G3DBGStars::SetGradientColours(int32_t rA, int32_t gA, int32_t bA, int32_t rB, int32_t gB, int32_t bB)
{
    GradientA = G3DBGColour{rA, gA, bA};
    GradientB = G3DBGColour{rB, gB, bB};
}

void G3DBGStars::AddPlasmaPhase(int32_t dx, int32_t dy)
{
    // Wrapping addition lets the phases grow without limit.
    PlasmaPhaseX = G3DWrapAdd(PlasmaPhaseX, dx);
    PlasmaPhaseY = G3DWrapAdd(PlasmaPhaseY, dy);
}

}  // namespace game2
