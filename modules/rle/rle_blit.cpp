// The run-length blitter of sprites (CVLAYER::BlitRLE hands its draws here).
#include "base/libc/cverror.h"
#include "base/sprites/cvsprite.h"
#include "modules/rle/rle.h"

// Draws a run-length sprite by handing its position, phase size, flags and alpha to
// CvRleDrawPhase; the phase row is PhaseOffset divided by the bitmap width (0 for a zero width),
// and the flags pass by reference.
void CvRleBlit(CVPAINTDATA* pPaintData, CVSPRITE* pSpr, CVBLITCLIP* clip)
{
    CV_ASSERT(pPaintData);
    CV_ASSERT(pSpr);
    CV_ASSERT(pSpr->pBase && pSpr->pBase->pBmp);
    const CVBITMAP* bmp = pSpr->pBase->pBmp;
    const int32_t phaseRow = bmp->Width > 0 ? pSpr->PhaseOffset / bmp->Width : 0;
    CvRleDrawPhase(pPaintData, bmp, phaseRow, pSpr->PosX, pSpr->PosY, pSpr->SizeX, pSpr->SizeY, pSpr->Flags,
                   pSpr->Alpha, clip);
}
