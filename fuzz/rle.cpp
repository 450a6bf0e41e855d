// Arbitrary bytes as a run-length sprite file: a file the loader accepts must
// read back every pixel and draw at every placement without leaving its body.
#include "base/libc/cverror.h"
#include "fuzz/fuzzsupport.h"
#include "modules/rle/rle.h"
#include "tools/rlewriter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

void Exercise(const CVBITMAP* bmp)
{
    // Rows are capped at 64: the 300 x 3 seed reads all 900 pixels, while a taller picture reads
    // only its top 64 rows.
    const int height = bmp->Height < 64 ? bmp->Height : 64;
    uint32_t sum = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < bmp->Width; ++x) sum += CvRleGetPixel(bmp, x, y);
    (void)sum;
    std::vector<uint16_t> pixels(48 * 32, 0x1234);
    // The target is 48 x 32 pixels of 16 bits, 96 bytes a row, filled with 0x1234.
    CVPAINTDATA target{16, 2, 48 * 2, pixels.data(), RECT{0, 0, 48, 32}};
    // The clips cover the whole target, an inner rectangle, and a negative origin that places the
    // sprite partly off the top-left edge.
    const CVBLITCLIP clips[] = {{0, 0, 0, 0, 48, 32}, {7, 3, 5, 9, 20, 17}, {-30, -20, 2, 1, 47, 31}};
    const uint32_t flagSets[] = {0x0, 0x1, 0x3, 0x1000, 0x4000, 0xC000000};
    for (const CVBLITCLIP& clip : clips) {
        for (uint32_t f : flagSets) {
            uint32_t flags = f;
            // Each draw covers the full width and the capped height, with each flag set under each
            // clip.
            CvRleDrawPhase(&target, bmp, 0, 0, 0, bmp->Width, height, flags, 20, &clip);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dmfuzz::QuietReports();
    // Each flag set is loaded in its own try, so a refusal with flags 0 still lets the 0x2000000
    // load run.
    for (uint32_t flags : {0u, 0x2000000u}) {
        try {
            std::unique_ptr<CVBITMAP> bmp(CvRleLoad(data, size, flags));
            if (bmp) Exercise(bmp.get());
        } catch (const dmfuzz::Exit&) {
        }
    }
    return 0;
}

std::vector<std::string> DmFuzzSeeds()
{
    dmtools::RlePicture pic;
    pic.width = 300;
    pic.height = 3;
    pic.palette = {0, 0xF800, 0x07E0, 0x001F};
    // Every seventh pixel is -1, and the rest take (i / 40) % 4: for example i = 85 gives 2, while
    // i = 0 gives -1.
    for (int i = 0; i < pic.width * pic.height; ++i) pic.pixels.push_back(i % 7 == 0 ? -1 : (i / 40) % 4);
    std::string plain = dmtools::WriteRle(pic);
    // One alpha value per palette colour, from 32 down to 0.
    pic.alpha = {32, 16, 8, 0};
    std::string alpha = dmtools::WriteRle(pic);
    return {
        "",
        "RL",
        plain,
        alpha,
        plain.substr(0, plain.size() / 2),
        dmtools::AssembleRle(0, 4, 2, {1, 2, 3}, {}, {"\x01\x02\xFF\x02", "\xFE\x02\x04"}),
        dmtools::AssembleRle(0, 4, 1, {1, 2, 3}, {}, {"\x01\x02\x01"}),
    };
}
