// The battle screen's radar: a layer that marks every object of its scene that wants
// a blip with a 2 x 2 dot placed by the object's direction from the eye (straight
// ahead lands on the radar's centre), dims the dots of objects behind the eye and
// frames the scene's target with a 4 x 4 outline. Its placement comes from section
// [HUD] of "gfx/hud/hud.ini". Like the other 3D layers it ignores the paint clip: it
// draws into the renderer's frame (set by the scene layer's paint earlier in the same
// pass) and writes only pixels inside the renderer's clip rectangle, the camera's
// viewport, whatever size its window gives it.
#pragma once

#include <cstdint>

#include "g3d/cvlayer_3d.h"

class G3DScene;
class G3DCamera;

constexpr uint32_t CVLAYER_RADAR_FLAGS = 8;
constexpr const char* CVLAYER_RADAR_SETTINGS = "gfx/hud/hud.ini";

class CVLAYER_RADAR : public CVLAYER_3D {
public:
    // Refers to the scene (not owned) and keeps the camera (not used for drawing);
    // reads the settings: a missing file, section or key reads as the definition
    // reader's missing number.
    CVLAYER_RADAR(G3DScene* scene, G3DCamera* camera);

    // The blips of the scene's radar objects in list order (the paint data is not read).
    void Paint(CVPAINTDATA* pPaintData) override;

    G3DScene* pScene;
    G3DCamera* pCamera;
    // Read from the settings; only the scales and the centre place the blips.
    int32_t RadarCenter = 0;
    int32_t RadarBottomSize = 0;
    int32_t RadarTopSize = 0;
    int32_t RadarZsize = 0;
    int32_t RadarR = 0;
    int32_t RadarXs = 0;  // pixels from the centre of a direction straight to the side
    int32_t RadarYs = 0;  // the same vertically
    int32_t xDiff = 0;    // screen position of the radar's centre
    int32_t yDiff = 0;
};
