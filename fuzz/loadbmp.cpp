// Fuzz target: the BMP reader, with plain and with converted colours, and the
// operations that walk a decoded bitmap.
#include "base/sprites/bitmap/loadbmp.h"

#include "tools/bmpwriter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Contrast and brightness are moved off 128 for the colour-corrected decode and set back to
    // 128 before returning.
    CvColorContrast = 170;
    CvColorBrightness = 100;
    // Decoded twice: once plainly as RGB565, and once as RGB555 with grayscale, inversion and
    // colour correction.
    const uint32_t flagSets[] = {GFX_RGB565, GFX_RGB555 | GRAYSCALE | GFX_INVERT | COLORCORRECT};
    for (uint32_t flags : flagSets) {
        std::unique_ptr<CVBITMAP> bmp(CvDecodeBmp(data, size, flags));
        if (!bmp) continue;
        std::unique_ptr<CVBITMAP> copy(bmp->Clone());
        copy->Outline8(0xFFFF);
        // Reads the bottom-right pixel of the outlined copy; volatile keeps the read from being
        // dropped.
        volatile uint16_t sink = copy->GetPixel(copy->Width - 1, copy->Height - 1);
        (void)sink;
    }
    CvColorContrast = 128;
    CvColorBrightness = 128;
    return 0;
}

std::vector<std::string> DmFuzzSeeds()
{
    std::vector<std::string> seeds;
    for (int bits : {4, 8, 16, 24, 32}) {
        dmtools::BmpImage img;
        img.bits = bits;
        img.width = 3;
        img.height = 2;
        if (bits <= 8) img.palette = {0xFF00FF, 0x102030, 0xFFFFFF};
        img.pixels = {0, 1, 2, 0xF81F, 0x7FFF, 0xFE123456};
        seeds.push_back(dmtools::WriteBmp(img));
        if (bits <= 8) {
            // A used-colour count of 0xFFFFFFFF, far more than a 4- or 8-bit index can reach.
            img.coloursUsed = 0xFFFFFFFF;  // more than the depth indexes
            seeds.push_back(dmtools::WriteBmp(img));
        }
    }
    // seeds.back() is the 32-bit image here; cutting 3 bytes ends its pixel data early.
    std::string cut = seeds.back();
    cut.resize(cut.size() - 3);
    seeds.push_back(cut);
    seeds.push_back("BM");
    return seeds;
}
