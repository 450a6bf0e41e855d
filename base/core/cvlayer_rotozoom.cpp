// The rotozoom blitter: a sprite turned by its rotation and scaled by its zoom
// about its position (the centre of the drawn image).
#include "base/core/cvlayer_blitters.h"

#include "base/core/cvlayer.h"
#include "base/libc/cverror.h"
#include "base/sprites/cvsprite.h"

#include <algorithm>

void CVLAYER::BlitRotoZoomed(CVPAINTDATA* pPaintData, CVSPRITE* pSpr, CVBLITCLIP* clip)
{
    CvCheckBlitArguments(pPaintData, pSpr, clip);
    if (pSpr->pBase->pBmp->Flags & GFX_RLE) {
        BlitRLE(pPaintData, pSpr, clip);  // run-length pixels are drawn unscaled only
        return;
    }
    CVROTOZOOM g;
    if (!CvRotoZoomGeometry(pSpr->SizeX, pSpr->SizeY, pSpr->Zoom, pSpr->Rotation, &g)) return;
    // The position is the centre whatever the grab bits say.
    CVBLITJOB job;
    job.Cx = pSpr->PosX - clip->OriginX;
    job.Cy = pSpr->PosY - clip->OriginY;
    job.Left = std::max(clip->Left, job.Cx + g.MinX);
    job.Top = std::max(clip->Top, job.Cy + g.MinY);
    job.Right = std::min(clip->Right, job.Cx + g.MaxX);
    job.Bottom = std::min(clip->Bottom, job.Cy + g.MaxY);
    if (!(job.Top < job.Bottom && job.Left < job.Right)) return;
    CvFillBlitSource(job, pPaintData, pSpr);
    job.Ux = g.Ux;
    job.Uy = g.Uy;
    job.Vx = g.Vx;
    job.Vy = g.Vy;
    job.Hw = pSpr->SizeX / 2;
    job.Hh = pSpr->SizeY / 2;
    CvRunBlit(CV_BLIT_ROTOZOOMED, pSpr->Flags, job);
}
