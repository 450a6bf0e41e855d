// The second game's background layer: a sprite layer that owns the second game's
// background object, paints it (clears, gradient or plasma, stars, tunnel) and then
// its own sprites, which are the background pictures the object moves every frame.
#pragma once

#include <cstdint>
#include <memory>

#include "modules/layers/2dsprite/cvlayer_sprites.h"

class G3DScene;
class G3DCamera;

namespace game2 {

class G3DBGStars;

class CVLAYER_3DBACKGROUND : public CVLAYER_SPRITES {
public:
    // Kind 8, flags 0x78, visible; makes the background object with the flags and
    // black gradient colours. The scene and the camera are referred to.
    CVLAYER_3DBACKGROUND(G3DScene* scene, G3DCamera* camera, int32_t flags);
    // Deletes the background object (which takes its pictures out of this layer),
    // then the sprite layer goes with what remains in it.
    ~CVLAYER_3DBACKGROUND() override;

    // The background object's paint into the target's pixels, then the sprites over it.
    void Paint(CVPAINTDATA* pPaintData) override;
    // The whole layer is repainted every frame.
    void PrePaint() override;
    // The width only: the height follows the window.
    void SetViewSize(uint32_t width, uint32_t height);
    void SetExtraSize(int32_t width, int32_t height)
    {
        ExtraWidth = width;
        ExtraHeight = height;
    }
    // Invalidates (0, 0)-(width, height) of its window.
    void InvalidateAll();
    // The gradient colours from 8-bit channels.
    void SetGradientColours(int32_t r1, int32_t g1, int32_t b1, int32_t r2, int32_t g2, int32_t b2);

    G3DScene* pScene;
    G3DCamera* pCamera;
    std::unique_ptr<G3DBGStars> pStars;
    int32_t ExtraWidth = 0;
    int32_t ExtraHeight = 0;
};

}  // namespace game2
