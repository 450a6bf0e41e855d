// The engine's calls on the bitmap stock and the sprite stock of a pass: building
// and deleting them, purging them and their listings for the debug keys.
#pragma once

class CVFILESYS;

// Both stocks exist (between CvEngineStart and CvEngineStop).
bool CvHaveStocks();
// CvBmpStock = a new bitmap stock, then CvSpriteStock = a new sprite stock; then
// both are bound to the file system.
void CvCreateStocks(CVFILESYS* fileSys);
// Deletes the sprite stock, then the bitmap stock, with every object they still
// hold, and clears both pointers.
void CvDeleteStocks();
// Delete the entries at count 0 with their objects (each when its stock exists).
void CvPurgeSpriteStock();
void CvPurgeBitmapStock();
// The stocks' listings of the debug keys F2 and F3, one call of print per line
// (nothing without the stock).
void CvListSpriteStock(void (*print)(const wchar_t* line));
void CvListBitmapStock(void (*print)(const wchar_t* line));
// F6: every named bitmap of the bitmap stock is read again from its file (nothing
// without the stock).
void CvReloadBitmaps();
