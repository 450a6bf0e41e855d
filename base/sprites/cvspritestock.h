// The sprite stock: sprite descriptions read from .spr files, loaded once by name
// and load flags and shared with reference counts; their bitmaps come from the
// bitmap stock. Also the .spr reader.
#pragma once

#include "base/sprites/cvspritebase.h"
#include "base/sprites/cvstock.h"

#include <cstdint>

class CVSPRITESTOCK : public CVSTOCK<CVSPRITEBASE> {
public:
    CVSPRITESTOCK() = default;
    ~CVSPRITESTOCK() override = default;

    // Reads a .spr description from the rest of an open file. Never null: a
    // bitmap that is found neither under the "bmp" value nor under the fallback
    // name next to the .spr file (also when there is no "bmp" value) is the
    // missing-file report with the fallback name; a bitmap file that yields no
    // bitmap is the fatal assertion "pNew->pBmp".
    CVSPRITEBASE* ReadSpriteFile(CVFILE* file);

    // The listing of the debug key F2 (call after Purge): "%s (%d)" (name or
    // "(null)", count) for every entry with a count, "---", every entry at count
    // 0, "---".
    void DumpList(CVSTOCKPRINT print) const;

protected:
    // The load flags only tell entries apart; the reader does not use them.
    CVSPRITEBASE* Decode(CVFILE* file, uint32_t) override { return ReadSpriteFile(file); }
    // Clone with the bitmap attached: shared with one more reference when the
    // bitmap stock holds it, else a private copy of its own.
    CVSPRITEBASE* Copy(CVSPRITEBASE* object) override;
};

// The sprite stock of a start-up pass (null outside a pass).
extern CVSPRITESTOCK* CvSpriteStock;
