/*
 * Creates, deletes, purges, lists and reloads the two global stocks. Every call except creation
 * does nothing when its stock is absent. Both stocks are built before either is bound to the file
 * system.
 */
#include "base/core/cvstockseam.h"

#include "base/sprites/cvbmpstock.h"
#include "base/sprites/cvspritestock.h"

bool CvHaveStocks() { return CvBmpStock && CvSpriteStock; }

void CvCreateStocks(CVFILESYS* fileSys)
{
    CvBmpStock = new CVBMPSTOCK;
    CvSpriteStock = new CVSPRITESTOCK;
    CvBmpStock->Init(fileSys);
    CvSpriteStock->Init(fileSys);
}

void CvDeleteStocks()
{
    // The sprite descriptions release their bitmaps into the bitmap stock while it exists.
    delete CvSpriteStock;
    // Cleared pointers make CvHaveStocks false and turn later purge, list and reload calls into
    // no-ops.
    CvSpriteStock = nullptr;
    delete CvBmpStock;
    CvBmpStock = nullptr;
}

void CvPurgeSpriteStock()
{
    if (CvSpriteStock) CvSpriteStock->Purge();
}

void CvPurgeBitmapStock()
{
    if (CvBmpStock) CvBmpStock->Purge();
}

void CvListSpriteStock(void (*print)(const wchar_t* line))
{
    if (CvSpriteStock) CvSpriteStock->DumpList(print);
}

void CvListBitmapStock(void (*print)(const wchar_t* line))
{
    if (CvBmpStock) CvBmpStock->DumpList(print);
}

void CvReloadBitmaps()
{
    if (CvBmpStock) CvBmpStock->ReloadAll();
}
