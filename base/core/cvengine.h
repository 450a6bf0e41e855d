// Engine start-up and shut-down, the memory reserve and the game hooks.
//
// STAND-IN for the objects of a pass: there is no file system and there are no
// stocks yet, so CvEngineStart only starts the game and CvEngineStop only ends
// it; the reserve and the recovery step are the final ones apart from purging
// the stocks.
#pragma once

// Hooks every game program defines.
int GameCreate();        // 0 aborts the start
int GameDestroy();
void GameOnLowMemory();

int CvEngineStart();
int CvEngineStop();
void CvRecoverMemory();
void CvOnLowMemory();
void CvCheckMemory();
void CvFreeMemoryReserve();
int CvAvailableMemoryMB();
// F6: every named bitmap of the bitmap stock is read again (stand-in: no stock yet).
void CvReloadBitmaps();
