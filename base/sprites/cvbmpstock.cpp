/*
 * Bitmap side of a shared stock. LoadA widens a narrow name and hands it to the generic Load.
 * Decode reaches the bitmap stream reader through LoadFile. ReloadAll decodes named entries again
 * into their existing records after a Purge. DumpList reports an estimated byte count for each
 * entry and a total. The global CvBmpStock is cleared only by the destructor of the stock it
 * points to.
 */
#include "base/sprites/cvbmpstock.h"

#include "base/libc/cvtools.h"
#include "base/sprites/bitmap/cvbitmapfile.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

CVBMPSTOCK* CvBmpStock = nullptr;

CVBMPSTOCK::~CVBMPSTOCK()
{
    // Only the registered stock clears the global; deleting any other CVBMPSTOCK leaves the
    // pointer as it was.
    if (CvBmpStock == this) CvBmpStock = nullptr;
}

CVBITMAP* CVBMPSTOCK::LoadA(const char* name, uint32_t flags, int fatalIfMissing)
{
    CV_ASSERT(name);
    // The widened copy lives only for this call: the unique_ptr frees it with std::free once Load
    // returns or unwinds.
    std::unique_ptr<wchar_t, decltype(&std::free)> wide(CvDupToWide(name), &std::free);
    return Load(wide.get(), flags, fatalIfMissing);
}

CVBITMAP* CVBMPSTOCK::LoadFile(CVFILE* file, uint32_t flags)
{
    return CvLoadBitmapStream(file, flags);
}

void CVBMPSTOCK::ReloadAll()
{
    Purge();
    CV_ASSERT(pFileSys);
    // Entries[i] describes Objects[i], so both lists are walked with the same index.
    for (int i = 0; i < Entries.Count(); ++i) {
        const CVSTOCKENTRY* entry = Entries[i];
        if (entry->pName) CvReloadBitmap(Objects[i], pFileSys, entry->pName, entry->Flags);
    }
}

void CVBMPSTOCK::DumpList(CVSTOCKPRINT print) const
{
    CV_ASSERT(print);
    long long total = 0;
    for (int i = 0; i < Entries.Count(); ++i) {
        const CVSTOCKENTRY* entry = Entries[i];
        const CVBITMAP* bmp = Objects[i];
        // Counts two bytes per RGB565 pixel plus one per opacity byte, e.g. 100 x 50 with alpha
        // gives 15000. The long long cast keeps the product from overflowing int.
        long long size = static_cast<long long>(bmp->Width) * bmp->Height * (bmp->pAlpha ? 3 : 2);
        total += size;
        char line[1024];
        std::snprintf(line, sizeof line, "%s (%d): %lld bytes", cvstock::ListName(entry->pName).c_str(), entry->nRefCount,
                      size);
        cvstock::PrintLine(print, line);
    }
    char line[64];
    std::snprintf(line, sizeof line, "Total: %lld bytes\n", total);
    cvstock::PrintLine(print, line);
}
