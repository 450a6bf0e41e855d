// Shared by the fuzz targets that load pictures: the engine's file system and its
// bitmap and sprite stocks for one input, deleted again (stocks first) at the end.
#pragma once

#include "base/filesys/cvfilesys.h"
#include "base/sprites/cvbmpstock.h"
#include "base/sprites/cvspritestock.h"

namespace dmfuzz {

class EngineStocks {
public:
    EngineStocks()
    {
        CvFileSys = new CVFILESYS;
        CvBmpStock = new CVBMPSTOCK;
        CvBmpStock->Init(CvFileSys);
        CvSpriteStock = new CVSPRITESTOCK;
        CvSpriteStock->Init(CvFileSys);
    }
    ~EngineStocks()
    {
        delete CvSpriteStock;
        CvSpriteStock = nullptr;
        delete CvBmpStock;
        CvBmpStock = nullptr;
        delete CvFileSys;
        CvFileSys = nullptr;
    }
    EngineStocks(const EngineStocks&) = delete;
    EngineStocks& operator=(const EngineStocks&) = delete;
};

}  // namespace dmfuzz
