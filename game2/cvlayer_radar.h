// The second game's radar: a layer over the HUD's radar picture that marks every
// scene object wanting a blip, placed by the object's direction from the eye (straight
// ahead and straight behind land on the picture's centre), far blips first and near
// ones last, smaller with distance and larger with the object's size, dimmed behind the
// eye, the player's target blinking. It reads no settings file: the radar picture's
// place and size are the radar area. Like the other 3D layers it draws into the
// renderer's frame of the current paint and writes only inside the renderer's clip
// rectangle.
#pragma once

#include <cstdint>

#include "g3d/cvlayer_3d.h"

class CVSPRITE;
class G3DCamera;
class ZVObject;
class ZVScene;

namespace game2 {

constexpr uint32_t CVLAYER_RADAR_FLAGS = 8;
// Added to the sort key of a blip behind the eye: 1562.5 in 16.16.
constexpr int64_t ZV_RADAR_BEHIND = 102400000;
// The largest blip.
constexpr int32_t ZV_RADAR_MAX_BLIP = 5;

// One blip of a paint: the sort key (16.16 distance) and the object.
struct ZVRadarBlip {
    int64_t Key;
    ZVObject* Object;
};

class CVLAYER_RADAR : public CVLAYER_3D {
public:
    // Kind 8, flags 8, visible; the scene and the camera are referred to, not owned;
    // no radar picture yet.
    CVLAYER_RADAR(::ZVScene* scene, G3DCamera* camera);
    ~CVLAYER_RADAR() override;

    // Counts the paint on the shared blink counter; then, with a radar picture and
    // while visible, draws the blips (the paint data is not read).
    void Paint(CVPAINTDATA* pPaintData) override;
    // The radar area: the picture's place and size (null: the radar draws nothing).
    void SetRadarPicture(CVSPRITE* picture) { pRadarPicture = picture; }

    // -1 when a's key is greater (farther), 1 when smaller, 0 when equal: sorting
    // by it orders the blips from the farthest to the nearest.
    static int CompareBlips(const ZVRadarBlip& a, const ZVRadarBlip& b);
    // The blip of a size (0-6) with its top-left corner at (x, y); pixels outside the
    // renderer's clip rectangle are not written.
    static void DrawBlip(int32_t x, int32_t y, uint16_t colour, int32_t size);
    // The outline of the 6 x 6 square from (x - 1, y - 1) to (x + 4, y + 4), clipped
    // like the blips.
    static void DrawTargetBox(int32_t x, int32_t y, uint16_t colour);
    // The blip size of an object of a model radius (16.16) at a distance (16.16):
    // two steps per unit of radius, one lost per 15.625 units, at most 5; negative: no blip.
    static int64_t BlipSize(int32_t radius, int64_t distance);

    // Paints of every radar layer since program start (the target blinks by it).
    static int32_t BlinkCounter;

    ::ZVScene* pScene;
    G3DCamera* pCamera;
    CVSPRITE* pRadarPicture = nullptr;
};

}  // namespace game2
