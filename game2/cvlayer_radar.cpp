/*
 * Draws the radar blips into the renderer's frame. Paint collects every scene object that reports
 * a blip position and a colour other than the camera's background colour, and keys each one by its
 * distance. Blips behind the eye get an extra amount added to that key. The blips are then sorted
 * from the largest key to the smallest and drawn in that order. Each blip sits at the radar
 * picture's centre, pushed out along its unit direction, with its shape taken from the inset
 * table. Every pixel goes through Plot, which clips to G3DClipRect.
 */
#include "game2/cvlayer_radar.h"

#include <algorithm>
#include <vector>

#include "base/sprites/cvsprite.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3dposition.h"
#include "g3d/g3draster.h"
#include "objects/zvobject.h"
#include "objects/zvscene.h"

namespace game2 {

// Shared by every radar layer and never reset, so all of them blink in step.
int32_t CVLAYER_RADAR::BlinkCounter = 0;

namespace {

// Row r of a blip of size s draws the columns inset to s - 1 - inset.
constexpr int32_t kInsets[7][6] = {
    {},
    {0},
    {0, 0},
    {1, 0, 1},
    {1, 0, 0, 1},
    {2, 1, 0, 1, 2},
    {2, 1, 0, 0, 1, 2},
};

// Each channel of an RGB565 colour halved within its field.
uint16_t Halved(uint16_t colour)
{
    // The mask clears the lowest bit of each field, so the shift cannot move a bit into the field
    // below it. For example, white 0xFFFF becomes 0x7BEF: red 15, green 31, blue 15.
    return static_cast<uint16_t>((colour & 0xF7DE) >> 1);
}

// One pixel of the frame, written only inside the clip rectangle.
void Plot(int64_t x, int64_t y, uint16_t colour)
{
    const G3DRect& clip = G3DClipRect;
    // The callers pass 64-bit coordinates, so adding a column or row offset cannot overflow before
    // this test.
    if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom)
        return;
    G3DFrame[static_cast<size_t>(y) * static_cast<size_t>(G3DFrameWidth) + static_cast<size_t>(x)] = colour;
}

}  // namespace

CVLAYER_RADAR::CVLAYER_RADAR(::ZVScene* scene, G3DCamera* camera)
    : CVLAYER_3D(CVLAYER_RADAR_FLAGS), pScene(scene), pCamera(camera)
{
}

CVLAYER_RADAR::~CVLAYER_RADAR() = default;

int CVLAYER_RADAR::CompareBlips(const ZVRadarBlip& a, const ZVRadarBlip& b)
{
    // Larger keys come first, so the farthest blips are drawn first and the near ones are painted
    // over them.
    if (a.Key > b.Key) return -1;
    if (a.Key < b.Key) return 1;
    return 0;
}

void CVLAYER_RADAR::DrawBlip(int32_t x, int32_t y, uint16_t colour, int32_t size)
{
    // Size 0 and sizes outside 1 to 6 draw nothing, so row 0 of kInsets is never read.
    if (size < 1 || size > 6 || !G3DFrame) return;
    for (int32_t row = 0; row < size; ++row) {
        // For size 3 the insets are 1, 0, 1. Row 0 draws only column 1, row 1 draws columns 0 to
        // 2, and row 2 draws only column 1, which gives a plus shape.
        const int32_t inset = kInsets[size][row];
        for (int32_t column = inset; column <= size - 1 - inset; ++column)
            Plot(int64_t(x) + column, int64_t(y) + row, colour);
    }
}

void CVLAYER_RADAR::DrawTargetBox(int32_t x, int32_t y, uint16_t colour)
{
    if (!G3DFrame) return;
    // Each side is six pixels long, and the four corners are plotted twice.
    for (int64_t i = -1; i <= 4; ++i) {
        Plot(x + i, int64_t(y) - 1, colour);
        Plot(x + i, int64_t(y) + 4, colour);
        Plot(int64_t(x) - 1, y + i, colour);
        Plot(int64_t(x) + 4, y + i, colour);
    }
}

int64_t CVLAYER_RADAR::BlipSize(int32_t radius, int64_t distance)
{
    const uint64_t length = static_cast<uint64_t>(distance < 0 ? -distance : distance);
    // For radius 1.0 (65536) at distance 100 units (6553600): 65536 >> 15 = 2, 6553600 >> 10 =
    // 6400, and 6400 / 1000 = 6. The size is 2 + 5 - 6 = 1.
    const int64_t size = (radius >> 15) + ZV_RADAR_MAX_BLIP - static_cast<int64_t>((length >> 10) / 1000);
    return std::min<int64_t>(size, ZV_RADAR_MAX_BLIP);
}

void CVLAYER_RADAR::Paint(CVPAINTDATA*)
{
    // The counter rises even on paints that draw nothing, so the target's blink timing does not
    // depend on visibility.
    ++BlinkCounter;
    if (!pRadarPicture || !Visible || !pScene || !G3DFrame) return;
    const int32_t w = pRadarPicture->SizeX, h = pRadarPicture->SizeY;
    // This uses 90% of the half-size. For a picture 64 pixels wide, hw = 32 * 90 / 100 = 28.
    const int64_t hw = int64_t(w / 2) * 90 / 100;
    const int64_t hh = int64_t(h / 2) * 90 / 100;
    const int64_t cx = int64_t(pRadarPicture->PosX) + w / 2;
    const int64_t cy = int64_t(pRadarPicture->PosY) + h / 2;
    const G3DObject* target = pScene->RadarTarget();
    // The scene's camera is used before the one given at construction. Without any camera the
    // background is 0, so black blips are skipped.
    const G3DCamera* camera = pScene->pCamera ? pScene->pCamera : pCamera;
    const uint16_t background = camera ? camera->BackColor : 0;

    std::vector<ZVRadarBlip> blips;
    for (G3DObject* g = pScene->pObjects; g; g = g->pNext) {
        G3DVector* position = nullptr;
        uint16_t colour = 0;
        g->GetRadarBlip(&position, &colour);
        if (!position || colour == background) continue;
        G3DPosition n;
        n.SetVector(*position);
        // The value returned by Normalize serves as the sort key, and n is what gets placed on the
        // picture.
        int64_t key = n.Normalize();
        // Behind-the-eye blips sort ahead of every blip in front, so the ones in front are drawn
        // over them.
        if (n.GetZ() < 0) key += ZV_RADAR_BEHIND;
        blips.push_back({key, static_cast<ZVObject*>(g)});
    }
    // A stable sort keeps scene order among blips with equal keys.
    std::stable_sort(blips.begin(), blips.end(),
                     [](const ZVRadarBlip& a, const ZVRadarBlip& b) { return CompareBlips(a, b) < 0; });

    for (const ZVRadarBlip& blip : blips) {
        G3DVector* position = nullptr;
        uint16_t colour = 0;
        blip.Object->GetRadarBlip(&position, &colour);
        if (!position || colour == background) continue;
        G3DPosition n;
        n.SetVector(*position);
        const int64_t length = n.Normalize();
        // A unit x of 0.5 (32768) with hw = 28 gives 32768 * 28 >> 16 = 14 pixels right of the
        // centre.
        const int64_t dx = (n.GetX() * hw) >> 16;
        const int64_t dy = (n.GetY() * hh) >> 16;
        if (n.GetZ() < 0) colour = Halved(colour);
        // The size comes from the plain length, not from the key, so the behind offset does not
        // shrink the blip.
        const int64_t size = BlipSize(blip.Object->Radius, length);
        if (size < 0) continue;
        // The target is halved on alternate runs of 8 paints. A target behind the eye is halved
        // twice.
        if (blip.Object == target && ((BlinkCounter / 8) & 1)) colour = Halved(colour);
        DrawBlip(static_cast<int32_t>(cx + dx), static_cast<int32_t>(cy + dy), colour, static_cast<int32_t>(size));
    }
}

}  // namespace game2
