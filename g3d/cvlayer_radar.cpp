/*
 * Paints the radar straight into the renderer's frame. The constructor reads nine integers from
 * the settings file into the layer's fields. Paint walks the scene's radar objects and turns each
 * blip position into a unit direction. It scales the x and y of that direction by RadarXs and
 * RadarYs, moves the result to (xDiff, yDiff), and plots a 2 x 2 dot there. The scene's radar
 * target also gets an outline. All writes go through Plot, which drops pixels outside G3DClipRect.
 */
#include "g3d/cvlayer_radar.h"

#include <iterator>

#include "base/libc/cverror.h"
#include "base/tools/cviniread.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3dposition.h"
#include "g3d/g3draster.h"
#include "g3d/g3dscene.h"

namespace {

constexpr uint16_t kFrameColour = 0xFFFF;
constexpr uint16_t kFrameBehind = 0xBDD7;

// Each channel of an RGB565 colour halved.
uint16_t Dimmed(uint16_t colour)
{
    // The shift moves each channel's low bit into the top of the channel below it, and the mask
    // clears those bits. For example, white 0xFFFF becomes 0x7BEF.
    return static_cast<uint16_t>((colour >> 1) & 0x7BEF);
}

// One pixel of the frame, written only inside the clip rectangle.
void Plot(int64_t x, int64_t y, uint16_t colour)
{
    const G3DRect& clip = G3DClipRect;
    if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom)
        return;
    G3DFrame[static_cast<size_t>(y) * static_cast<size_t>(G3DFrameWidth) + static_cast<size_t>(x)] = colour;
}

}  // namespace

CVLAYER_RADAR::CVLAYER_RADAR(G3DScene* scene, G3DCamera* camera)
    : CVLAYER_3D(CVLAYER_RADAR_FLAGS), pScene(scene), pCamera(camera)
{
    CVINISECTION settings;
    settings.Open(CVLAYER_RADAR_SETTINGS);
    settings.SelectSection("HUD");
    int32_t* const fields[] = {&RadarCenter, &RadarBottomSize, &RadarTopSize, &RadarZsize, &RadarR,
                               &RadarXs,     &RadarYs,         &xDiff,        &yDiff};
    const char* const keys[] = {"RadarCenter", "RadarBottomSize", "RadarTopSize", "RadarZsize", "RadarR",
                                "RadarXs",     "RadarYs",         "xDiff",        "yDiff"};
    // A key that cannot be read gives the reader's missing value, with a default of 0.
    for (size_t i = 0; i < std::size(fields); ++i)
        *fields[i] = settings.GetInt(0, keys[i], 0);
}

void CVLAYER_RADAR::Paint(CVPAINTDATA*)
{
    if (!Visible)
        return;
    CV_ASSERT(pScene && pScene->pCamera && G3DFrame);
    const G3DObject* target = pScene->RadarTarget();
    // A blip whose colour equals the camera's background colour is not drawn.
    const uint16_t skip = pScene->pCamera->BackColor;
    for (G3DObject* object = pScene->RadarObjects(); object; object = object->pNext) {
        G3DVector* position = nullptr;
        uint16_t colour = 0;
        object->GetRadarBlip(&position, &colour);
        if (!position || colour == skip)
            continue;
        G3DPosition u;
        u.SetVector(*position);
        u.Normalize();
        // The product is shifted down by 16. For example, a component of 0x8000 with RadarXs 40
        // lands 20 pixels from the centre.
        int64_t x = (u.GetX() * RadarXs) >> 16;
        int64_t y = (u.GetY() * RadarYs) >> 16;
        // A negative z means the object is behind the eye. Its dot is dimmed, and its target
        // outline uses the darker frame colour.
        const bool behind = static_cast<int32_t>(u.GetZ()) < 0;
        if (behind)
            colour = Dimmed(colour);
        x += xDiff;
        y += yDiff;
        Plot(x, y, colour);
        Plot(x + 1, y, colour);
        Plot(x, y + 1, colour);
        Plot(x + 1, y + 1, colour);
        // Only the scene's radar target gets the outline.
        if (object != target)
            continue;
        const uint16_t frame = behind ? kFrameBehind : kFrameColour;
        // These draw the four edges of the 4 x 4 square from (x - 1, y - 1) to (x + 2, y + 2), one
        // pixel around the dot.
        for (int i = 0; i < 4; ++i) {
            Plot(x - 1 + i, y - 1, frame);
            Plot(x - 1 + i, y + 2, frame);
            Plot(x - 1, y - 1 + i, frame);
            Plot(x + 2, y - 1 + i, frame);
        }
    }
}
