// The sprite blitters: placement, clipping, flag handling and the choice of the
// pixel loop for the unscaled, zoomed and high-quality zoomed draws, and the
// dispatch of BlitSprite. The turned draw is in cvlayer_rotozoom.cpp.
#include "base/core/cvlayer_blitters.h"

#include "base/core/cvblitkernels.h"
#include "base/core/cvlayer.h"
#include "base/core/cvpixelops.h"
#include "base/libc/cverror.h"
#include "base/libc/cvvariant.h"
#include "base/sprites/cvsprite.h"

#include <algorithm>
#include <cstddef>

namespace {

CVRLEBLITTER gRleBlitter = nullptr;

}  // namespace

// The common start of the four geometry blitters: the arguments, and ALPHA_PIXEL
// removed for good from a sprite whose bitmap has no opacity plane.
void CvCheckBlitArguments(CVPAINTDATA* pPaintData, CVSPRITE* pSpr, CVBLITCLIP* clip)
{
    CV_ASSERT(pPaintData);
    CV_ASSERT(pSpr);
    CV_ASSERT(clip);
    CV_ASSERT(pSpr->pBase && pSpr->pBase->pBmp);
    if ((pSpr->Flags & ALPHA_PIXEL) && !pSpr->pBase->pBmp->pAlpha) pSpr->Flags &= ~ALPHA_PIXEL;
}

namespace {

// The job of an upright draw of a w x h image: placement by the grab bits and
// the clip. False when nothing of it is inside the clip.
bool PlaceUpright(const CVSPRITE* pSpr, const CVBLITCLIP* clip, int32_t w, int32_t h, CVBLITJOB& job)
{
    int32_t x0 = pSpr->PosX - clip->OriginX;
    int32_t y0 = pSpr->PosY - clip->OriginY;
    CvBlitGrab(pSpr->Flags, w, h, x0, y0);
    job.X0 = x0;
    job.Y0 = y0;
    job.Left = std::max(clip->Left, x0);
    job.Top = std::max(clip->Top, y0);
    job.Right = std::min(clip->Right, x0 + w);
    job.Bottom = std::min(clip->Bottom, y0 + h);
    return job.Top < job.Bottom && job.Left < job.Right;
}

}  // namespace

// The source and target of a job (shared with the rotozoom).
void CvFillBlitSource(CVBLITJOB& job, CVPAINTDATA* pPaintData, const CVSPRITE* pSpr)
{
    const CVBITMAP* bmp = pSpr->pBase->pBmp;
    job.pTarget = pPaintData->pPixels;
    job.Stride = pPaintData->Stride;
    job.pPixels = bmp->pPixels;
    job.pAlpha = bmp->pAlpha;
    job.Width = bmp->Width;
    job.PhaseOffset = pSpr->PhaseOffset;
    job.SizeX = pSpr->SizeX;
    job.SizeY = pSpr->SizeY;
    job.Alpha = std::min<uint32_t>(pSpr->Alpha, CV_ALPHA_OPAQUE);
}

// Logs the draw (first game), finds the loop and runs it; warns when there is none.
void CvRunBlit(int geometry, uint32_t flags, const CVBLITJOB& job)
{
    if (CvGetVariantTable().blitterLog) {
        CvLogBlitterUse(flags);
        CvLogBlitterUse(flags & CV_BLIT_SELECTOR_MASK);
    }
    CVBLITKERNEL kernel = CvFindBlitKernel(geometry, flags & CV_BLIT_SELECTOR_MASK);
    if (!kernel) {
        CV_WARNING(L"0", L"Blitter not found");
        return;
    }
    kernel(job);
}

void CvSetRleBlitter(CVRLEBLITTER blitter) { gRleBlitter = blitter; }

void CVLAYER::BlitRLE(CVPAINTDATA* pPaintData, CVSPRITE* pSpr, CVBLITCLIP* clip)
{
    if (gRleBlitter) gRleBlitter(pPaintData, pSpr, clip);
}

void CVLAYER::BlitNormal(CVPAINTDATA* pPaintData, CVSPRITE* pSpr, CVBLITCLIP* clip)
{
    CV_ASSERT(pSpr);
    if (pSpr->pBase && pSpr->pBase->pBmp && (pSpr->pBase->pBmp->Flags & GFX_RLE)) {
        BlitRLE(pPaintData, pSpr, clip);
        return;
    }
    CvCheckBlitArguments(pPaintData, pSpr, clip);
    CVBLITJOB job;
    if (!PlaceUpright(pSpr, clip, pSpr->SizeX, pSpr->SizeY, job)) return;

    const uint32_t saved = pSpr->Flags;
    if (pSpr->Flags & ALPHA_LAYER) {
        if (pSpr->Alpha == 0) return;
        if (pSpr->Alpha >= CV_ALPHA_OPAQUE) pSpr->Flags &= ~ALPHA_LAYER;
    }
    if (pSpr->Flags & BLT_DYNAMIC) {
        // A dark background is lightened, a bright one darkened.
        pSpr->Flags &= ~BLT_DYNAMIC;
        const uint32_t mean =
            CvMeasureBrightness(pPaintData->pPixels, pPaintData->Stride, job.Left, job.Top, job.Right, job.Bottom);
        pSpr->Flags |= mean >= 128 ? BLT_DARKEN : BLT_LIGHTEN;
    }
    CvFillBlitSource(job, pPaintData, pSpr);
    CvRunBlit(CV_BLIT_NORMAL, pSpr->Flags, job);
    pSpr->Flags = saved;
}

// The two zoomed draws share everything but their loops.
static void BlitScaled(int geometry, CVPAINTDATA* pPaintData, CVSPRITE* pSpr, CVBLITCLIP* clip)
{
    if (static_cast<int32_t>(pSpr->Zoom) <= 0) return;  // no size to draw at
    CVBLITJOB job;
    if (!PlaceUpright(pSpr, clip, CvZoomedSize(pSpr->SizeX, pSpr->Zoom), CvZoomedSize(pSpr->SizeY, pSpr->Zoom), job))
        return;
    CvFillBlitSource(job, pPaintData, pSpr);
    job.Step = 0x100000u / pSpr->Zoom;
    CvRunBlit(geometry, pSpr->Flags, job);
}

void CVLAYER::BlitZoomed(CVPAINTDATA* pPaintData, CVSPRITE* pSpr, CVBLITCLIP* clip)
{
    CvCheckBlitArguments(pPaintData, pSpr, clip);
    if (pSpr->pBase->pBmp->Flags & GFX_RLE) {
        BlitRLE(pPaintData, pSpr, clip);  // run-length pixels are drawn unscaled only
        return;
    }
    BlitScaled(CV_BLIT_ZOOMED, pPaintData, pSpr, clip);
}

void CVLAYER::BlitZoomedHQ(CVPAINTDATA* pPaintData, CVSPRITE* pSpr, CVBLITCLIP* clip)
{
    CvCheckBlitArguments(pPaintData, pSpr, clip);
    if (pSpr->pBase->pBmp->Flags & GFX_RLE) {
        BlitRLE(pPaintData, pSpr, clip);
        return;
    }
    BlitScaled(CV_BLIT_ZOOMEDHQ, pPaintData, pSpr, clip);
}

void CVLAYER::BlitSprite(CVPAINTDATA* pPaintData, CVSPRITE* pSpr, CVBLITCLIP* clip)
{
    CV_ASSERT(pPaintData);
    CV_ASSERT(pSpr);
    CVBLITCLIP own;
    if (!clip) {
        own.OriginX = ShiftX - PosX;
        own.OriginY = ShiftY - PosY;
        own.Top = std::max(pPaintData->Clip.top, PosY);
        own.Left = std::max(pPaintData->Clip.left, PosX);
        own.Right = std::min(pPaintData->Clip.right, PosX + static_cast<int32_t>(SizeX));
        own.Bottom = std::min(pPaintData->Clip.bottom, PosY + static_cast<int32_t>(SizeY));
        clip = &own;
    }
    // A run-length sprite is always drawn unscaled.
    if (pSpr->pBase && pSpr->pBase->pBmp && (pSpr->pBase->pBmp->Flags & GFX_RLE)) pSpr->Flags &= ~RZ_MASK;
    switch (pSpr->Flags & RZ_MASK) {
    case 0: BlitNormal(pPaintData, pSpr, clip); break;
    case RZ_ZOOMED: BlitZoomed(pPaintData, pSpr, clip); break;
    case RZ_ROTOZOOMED: BlitRotoZoomed(pPaintData, pSpr, clip); break;
    default: CV_WARNING(L"0", L"Blitter not found"); break;
    }
}
