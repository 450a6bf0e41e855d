/*
 * Implements the painting of the two 3D layers, and the checks that a paint target is the
 * renderer's frame. Each Paint first asserts its target through CvCheck3DPaintTarget and then
 * draws through the renderer. The background passes the target's pixels to its star object. The
 * vector layer has its scene draw into the paint data and deletes that scene when it is destroyed.
 */
#include "g3d/cvlayer_3d.h"

#include "base/core/cvdisplay.h"
#include "base/core/cvlayer_window.h"
#include "base/core/cvscreen.h"
#include "base/libc/cverror.h"
#include "g3d/g3dbgstars.h"
#include "g3d/g3draster.h"
#include "g3d/g3dscene.h"

void CvCheckFrameTarget(const CVLAYER* layer, const CVPAINTDATA* paintData)
{
    // The stride is compared with twice the frame width, which is two bytes for each 16-bit pixel
    // of a frame-wide row.
    CV_ASSERT(paintData->Stride == G3DFrameWidth * 2);
    const CVWINDOW* window = layer->pParent;
    // A layer with no window, or a window with no owner, skips the display size check.
    const CVDISPLAY* display = window && window->pOwner ? window->pOwner->pDisplay : nullptr;
    CV_ASSERT(!display || (display->Width == G3DFrameWidth && display->Height == G3DFrameHeight));
}

void CvCheck3DPaintTarget(const CVLAYER* layer, const CVPAINTDATA* paintData)
{
    CvCheckFrameTarget(layer, paintData);
    const CVWINDOW* window = layer->pParent;
    // The window's row plus the clip bottom must stay within the frame. For example, a window at
    // row 100 needs a clip bottom no greater than the frame height minus 100.
    CV_ASSERT(!window || (window->PosX == 0 && window->PosY >= 0 &&
                          window->PosY + G3DClipRect.bottom <= G3DFrameHeight));
}

CVLAYER_3DBACKGROUND::CVLAYER_3DBACKGROUND(G3DScene* scene, G3DCamera* camera, int32_t starFlags)
    : CVLAYER_3D(CVLAYER_3DBACKGROUND_FLAGS), pScene(scene), pCamera(camera),
      pStars(std::make_unique<G3DBGStars>(starFlags))
{
}

CVLAYER_3DBACKGROUND::~CVLAYER_3DBACKGROUND() = default;

void CVLAYER_3DBACKGROUND::Paint(CVPAINTDATA* pPaintData)
{
    CV_ASSERT(pCamera);
    CvCheck3DPaintTarget(this, pPaintData);
    pStars->Paint(this, pPaintData->pPixels, pScene, pCamera);
}

void CVLAYER_3DBACKGROUND::InvalidateAll()
{
    // A layer without a window invalidates nothing.
    if (pParent)
        pParent->InvalidateRect(RECT{0, 0, static_cast<LONG>(SizeX), static_cast<LONG>(SizeY)});
}

CVLAYER_3DVECTOR::CVLAYER_3DVECTOR(G3DScene* scene, G3DCamera*) : CVLAYER_3D(LAYER_SHIFTREDRAW), pScene(scene) {}

CVLAYER_3DVECTOR::~CVLAYER_3DVECTOR()
{
    delete pScene;
}

void CVLAYER_3DVECTOR::Paint(CVPAINTDATA* pPaintData)
{
    CvCheck3DPaintTarget(this, pPaintData);
    pScene->Draw(pPaintData, nullptr);
}

