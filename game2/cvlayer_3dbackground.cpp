/*
 * A sprite layer that is repainted each frame: PrePaint invalidates the whole layer, then Paint
 * draws the owned G3DBGStars object into the target's pixels with the scene and camera, and the
 * base class paints the sprites over it.
 */
#include "game2/cvlayer_3dbackground.h"

#include "base/core/cvlayer_window.h"
#include "base/libc/cverror.h"
#include "g3d/cvlayer_3d.h"
#include "game2/g3dbgstars2.h"

namespace game2 {

CVLAYER_3DBACKGROUND::CVLAYER_3DBACKGROUND(G3DScene* scene, G3DCamera* camera, int32_t flags)
    : pScene(scene), pCamera(camera), pStars(std::make_unique<G3DBGStars>(flags, 0, 0, 0, 0, 0, 0))
{
    nKind = CVLAYER_KIND_3D;
    Flags = CVLAYER_3DBACKGROUND_FLAGS;
    Visible = 1;
}

CVLAYER_3DBACKGROUND::~CVLAYER_3DBACKGROUND()
{
    pStars.reset();
}

void CVLAYER_3DBACKGROUND::Paint(CVPAINTDATA* pPaintData)
{
    CV_ASSERT(pCamera);
    CvCheck3DPaintTarget(this, pPaintData);
    pStars->Paint(this, pPaintData->pPixels, pScene, pCamera);
    CVLAYER_SPRITES::Paint(pPaintData);
}

void CVLAYER_3DBACKGROUND::PrePaint()
{
    CVLAYER::Invalidate();
}

void CVLAYER_3DBACKGROUND::SetViewSize(uint32_t width, uint32_t)
{
    CVLAYER::SetSize(width, SizeY);
}

void CVLAYER_3DBACKGROUND::InvalidateAll()
{
    if (pParent)
        pParent->InvalidateRect(RECT{0, 0, static_cast<LONG>(SizeX), static_cast<LONG>(SizeY)});
}

void CVLAYER_3DBACKGROUND::SetGradientColours(int32_t r1, int32_t g1, int32_t b1, int32_t r2, int32_t g2, int32_t b2)
{
    // The channels drop to 5, 6 and 5 bits, so 255, 255, 255 becomes 31, 63, 31 and 128, 128, 128
    // becomes 16, 32, 16.
    pStars->SetGradientColours(r1 >> 3, g1 >> 2, b1 >> 3, r2 >> 3, g2 >> 2, b2 >> 3);
}

}  // namespace game2
