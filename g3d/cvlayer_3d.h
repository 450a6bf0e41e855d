// The layers that bring the 3D renderer into a window: the space background (it
// clears the depth buffer, optionally the frame, and draws the sky pictures and stars)
// and the scene view. Both are of kind 8, visible from the start, and ignore the paint
// clip: every Paint draws the whole layer inside the camera's viewport through the
// renderer's globals, once per dirty rectangle that touches it. They address the frame
// with the renderer's row stride, so the window that holds one must start at column 0
// and keep the clip rectangle's rows inside the frame (asserted when painting).
#pragma once

#include <cstdint>
#include <memory>

#include "base/core/cvlayer.h"

class G3DScene;
class G3DCamera;
class G3DBGStars;

// The background layer's flags: the window gives it its size and shift, and a shift
// change invalidates it (bit 0x10 is carried along; the window does not read it).
constexpr uint32_t CVLAYER_3DBACKGROUND_FLAGS = 0x78;
constexpr int32_t CVLAYER_KIND_3D = 8;

// Fatal unless a paint target is the renderer's frame: the row stride of the frame
// layout and, when the layer's window belongs to a screen, a display of that size.
void CvCheckFrameTarget(const CVLAYER* layer, const CVPAINTDATA* paintData);
// CvCheckFrameTarget, and a window at column 0 that keeps the clip rectangle's rows
// inside the frame.
void CvCheck3DPaintTarget(const CVLAYER* layer, const CVPAINTDATA* paintData);

// What the 3D layers share: kind 8, visible from the start, a size set without
// invalidating anything and an extra size that is only stored.
class CVLAYER_3D : public CVLAYER {
public:
    explicit CVLAYER_3D(uint32_t flags)
    {
        nKind = CVLAYER_KIND_3D;
        Flags = flags;
        Visible = 1;
    }
    void SetViewSize(uint32_t width, uint32_t height)
    {
        SizeX = width;
        SizeY = height;
    }
    void SetExtraSize(int32_t width, int32_t height)
    {
        ExtraWidth = width;
        ExtraHeight = height;
    }

    int32_t ExtraWidth = 0;
    int32_t ExtraHeight = 0;
};

class CVLAYER_3DBACKGROUND : public CVLAYER_3D {
public:
    // The scene and the camera are referred to; the background object (flags: clear,
    // pictures, stars) is made here and owned.
    CVLAYER_3DBACKGROUND(G3DScene* scene, G3DCamera* camera, int32_t starFlags);
    ~CVLAYER_3DBACKGROUND() override;

    // The background object's paint into the paint target's pixels.
    void Paint(CVPAINTDATA* pPaintData) override;
    // Invalidates (0, 0)-(width, height) of its window.
    void InvalidateAll();

    G3DScene* pScene;
    G3DCamera* pCamera;
    std::unique_ptr<G3DBGStars> pStars;
};

class CVLAYER_3DVECTOR : public CVLAYER_3D {
public:
    // Owns the scene; the camera argument is not kept (the scene draws through its own).
    CVLAYER_3DVECTOR(G3DScene* scene, G3DCamera* camera);
    // Deletes the scene.
    ~CVLAYER_3DVECTOR() override;

    // The scene's Draw into the paint target.
    void Paint(CVPAINTDATA* pPaintData) override;

    G3DScene* pScene;
    G3DCamera* pCamera = nullptr;
};
