#include "base/core/cvstockseam.h"

// STAND-IN: the stocks are not in the tree yet (see the header).
namespace {
bool gStocks = false;
}

bool CvHaveStocks() { return gStocks; }

void CvCreateStocks(CVFILESYS*) { gStocks = true; }

void CvDeleteStocks() { gStocks = false; }

void CvPurgeSpriteStock() {}

void CvPurgeBitmapStock() {}

void CvListSpriteStock(void (*print)(const wchar_t* line))
{
    if (!gStocks) return;
    print(L"---");  // an empty sprite stock: no entries in use, none at count 0
    print(L"---");
}

void CvListBitmapStock(void (*print)(const wchar_t* line))
{
    if (!gStocks) return;
    print(L"Total: 0 bytes\n");  // an empty bitmap stock
}

void CvReloadBitmaps() {}
