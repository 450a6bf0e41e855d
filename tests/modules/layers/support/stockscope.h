// The engine's file system and both stocks for one test, in a fresh working
// folder, with helpers that make in-memory sprites.
#pragma once

#include "base/filesys/cvfilesys.h"
#include "base/sprites/bitmap/cvbitmap.h"
#include "base/sprites/cvbmpstock.h"
#include "base/sprites/cvsprite.h"
#include "base/sprites/cvspritestock.h"
#include "tests/support/testsupport.h"

#include <algorithm>
#include <cstdint>

namespace dmtest {

class StockScope {
public:
    StockScope()
    {
        CvFileSys = new CVFILESYS;
        CvBmpStock = new CVBMPSTOCK;
        CvBmpStock->Init(CvFileSys);
        CvSpriteStock = new CVSPRITESTOCK;
        CvSpriteStock->Init(CvFileSys);
    }
    ~StockScope()
    {
        delete CvSpriteStock;
        CvSpriteStock = nullptr;
        delete CvBmpStock;
        CvBmpStock = nullptr;
        delete CvFileSys;
        CvFileSys = nullptr;
    }
    StockScope(const StockScope&) = delete;
    StockScope& operator=(const StockScope&) = delete;

private:
    TempDir dir_;
};

// A new w x h bitmap of one colour (its pixel (x, y) given by pixel when set).
inline CVBITMAP* MakeBitmap(int w, int h, uint16_t colour)
{
    CVBITMAP* bmp = new CVBITMAP;
    bmp->Width = w;
    bmp->Height = h;
    bmp->pPixels = new uint16_t[static_cast<size_t>(w) * h];
    std::fill(bmp->pPixels, bmp->pPixels + static_cast<size_t>(w) * h, colour);
    return bmp;
}

// A one-phase sprite owning its own w x h bitmap of one colour.
inline CVSPRITE* MakeSprite(int w, int h, uint16_t colour, uint32_t flags = 0)
{
    CVSPRITE* sprite = new CVSPRITE;
    sprite->InitFromBitmap(MakeBitmap(w, h, colour));
    sprite->Flags = flags;
    return sprite;
}

}  // namespace dmtest
