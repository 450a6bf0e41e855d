// A screen that plays a recorded 3D animation track over a star background with a
// dust field, one frame per 50 ms tick, ignoring input. The first game has the class
// but registers no screen of it; Build (the track's file name) makes its view.
#pragma once

#include "base/core/cvscreen.h"

#include <cstdint>
#include <memory>

class CVLAYER_3DBACKGROUND;
class CVLAYER_3DVECTOR;
class G3DCamera;
class ZVAnimTrack;
class ZVScene;

class ZVAnim : public CVSCREEN {
public:
    // A screen of that name on the display, ticking every 50 ms, with nothing built.
    ZVAnim(CVDISPLAY* display, const char* name);
    // Frees the track, the window and the scene with its camera.
    ~ZVAnim() override;

    // Create; activation builds nothing.
    void Activate(void* param) override;
    // Release.
    void Deactivate() override;
    void PrePaint() override {}
    int OnStylus(int, int, int, int) override { return 1; }
    int OnKey(int, int, int) override { return 1; }

    // The view: a window with the star background and the scene's view (240 x 240,
    // the camera's viewport), the dust field and the track's cast in the scene. What
    // an earlier Build made is freed first.
    void Build(const wchar_t* name);
    // Places the cast and the camera for the next frame; nothing before Build.
    void Tick() override;

    CVWINDOW* pWindow = nullptr;
    CVLAYER_3DVECTOR* pView = nullptr;
    CVLAYER_3DBACKGROUND* pBackground = nullptr;
    ZVScene* pScene = nullptr;    // owned by the view layer
    G3DCamera* pCamera = nullptr;  // owned by the scene
    std::unique_ptr<ZVAnimTrack> pAnimation;
    int32_t nFrame = 0;

private:
    // The track, then the window with its layers, the scene and the camera.
    void Free();
};
