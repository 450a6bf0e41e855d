// The bitmap stock: bitmaps loaded once by name and load flags (BMP and RLE files,
// told apart by their first two bytes) and shared with reference counts, with the
// reload in place that brings a new colour correction to bitmaps already in use.
#pragma once

#include "base/sprites/bitmap/cvbitmap.h"
#include "base/sprites/cvstock.h"

#include <cstdint>

class CVBMPSTOCK : public CVSTOCK<CVBITMAP> {
public:
    CVBMPSTOCK() = default;
    ~CVBMPSTOCK() override;

    // Load with a narrow name, each byte widened to the character of the same code.
    CVBITMAP* LoadA(const char* name, uint32_t flags, int fatalIfMissing);

    // Decodes the rest of an open file by its first two bytes: "BM" the BMP
    // reader, "RL" the run-length reader; a request without a format bit gets
    // GFX_RGB565. Null when the reader refuses the file; any other first two bytes
    // are the fatal assertion "pBmp".
    CVBITMAP* LoadFile(CVFILE* file, uint32_t flags);

    // Purges the stock, then decodes every named bitmap again with its stored load
    // flags into the record in place, so everything pointing at it shows the new
    // pixels. A file that no longer opens or decodes, or now decodes to another
    // size or kind, leaves its bitmap as it was. Anonymous bitmaps are not touched.
    void ReloadAll();

    // The listing of the debug key F3 (call after Purge): per entry in list order
    // "%s (%d): %d bytes" (name or "(null)", count, pixel and opacity bytes), then
    // "Total: %d bytes\n".
    void DumpList(CVSTOCKPRINT print) const;

protected:
    CVBITMAP* Decode(CVFILE* file, uint32_t flags) override { return LoadFile(file, flags); }
    CVBITMAP* Copy(CVBITMAP* object) override { return object->Clone(); }
};

// The bitmap stock of a start-up pass (null outside a pass). Sprite descriptions
// load and release their bitmaps here. Deleting it clears the pointer, so that
// descriptions deleted later leave their (already deleted) bitmaps alone; the
// engine deletes the sprite stock first.
extern CVBMPSTOCK* CvBmpStock;
