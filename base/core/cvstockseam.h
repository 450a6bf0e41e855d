// The engine's calls on the bitmap stock and the sprite stock: building and
// deleting them with a pass, purging them and their listings for the debug keys.
//
// STAND-IN until the stocks are in the tree: "the stocks" are a flag, purging
// does nothing and the listings are those of two empty stocks. Wiring the real
// stocks replaces only cvstockseam.cpp (CvBmpStock, CvSpriteStock, their Init,
// Purge, DumpList and ReloadAll).
#pragma once

class CVFILESYS;

// Both stocks exist (between CvEngineStart and CvEngineStop).
bool CvHaveStocks();
// A new bitmap stock, then a new sprite stock; then both bound to the file system.
void CvCreateStocks(CVFILESYS* fileSys);
// Deletes the sprite stock, then the bitmap stock, with every object they hold.
void CvDeleteStocks();
// Delete the entries at count 0 with their objects (each when its stock exists).
void CvPurgeSpriteStock();
void CvPurgeBitmapStock();
// The stocks' listings of the debug keys F2 and F3, one call of print per line.
void CvListSpriteStock(void (*print)(const wchar_t* line));
void CvListBitmapStock(void (*print)(const wchar_t* line));
// F6: every named bitmap of the bitmap stock is read again from its file.
void CvReloadBitmaps();
