// Arbitrary bytes as a .spr sprite description, loaded through the sprite stock
// in both games' forms next to a few real bitmaps; the description is then
// copied and walked.
#include "base/filesys/cvfilesys.h"
#include "base/libc/cverror.h"
#include "base/libc/cvvariant.h"
#include "base/sprites/cvbmpstock.h"
#include "base/sprites/cvspritestock.h"
#include "fuzz/fuzzsupport.h"
#include "tools/bmpwriter.h"
#include "tools/sprwriter.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Parent folders are made first and their errors are ignored. If the file cannot be opened,
// nothing is written and nothing is reported.
void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
}

// Every pixel gets the same colour. The size is multiplied as int before the cast, and bits
// chooses the depth that WriteBmp writes.
std::string Picture(int w, int h, int bits)
{
    dmtools::BmpImage image;
    image.width = w;
    image.height = h;
    image.bits = bits;
    image.pixels.assign(static_cast<size_t>(w * h), 0x80F81F10u);
    return dmtools::WriteBmp(image);
}

// A folder of its own with the bitmaps a description may name; it goes at exit.
void EnterScratchFolder()
{
    if (!dmfuzz::EnterScratchFolder("spr")) return;
    WriteBytes("gfx/pic.bmp", Picture(4, 12, 24));
    WriteBytes("gfx/alpha.bmp", Picture(3, 3, 32));
    WriteBytes("title/pic.bmp", Picture(2, 2, 8));
    // A file with a bitmap's name but no bitmap inside, so a description that names it reaches the
    // failed-load path.
    WriteBytes("gfx/text.bmp", "not a picture");
}

// Each check that fails aborts, which turns a broken description into a crash the fuzzer can see.
// The description needs a phase count that is not negative and a name on every animation, and each
// stage must be null rather than empty.
void Walk(const CVSPRITEBASE* base)
{
    if (base->PhaseCount() < 0) std::abort();
    for (int i = 0; i < base->Anims.Count(); ++i) {
        const CVSPRITEANIM* a = base->Anims[i];
        if (!a->pName) std::abort();
        for (const char* s : {a->pIntro, a->pLoop, a->pOutro}) {
            if (s && !*s) std::abort();  // empty stages are null
        }
    }
}

// New stocks are made for every call, so no sprite or bitmap cached under the other variant or
// path carries over. Both globals are deleted and set to null afterwards.
void LoadAs(CvVariant variant, const wchar_t* name)
{
    CvSetVariant(variant);
    CVFILESYS fs;
    CvBmpStock = new CVBMPSTOCK;
    CvSpriteStock = new CVSPRITESTOCK;
    CvBmpStock->Init(&fs);
    CvSpriteStock->Init(&fs);
    try {
        if (CVSPRITEBASE* base = CvSpriteStock->Load(name, 0, 1)) {
            Walk(base);
            // The extra reference is taken before MakeUnique. The copy and the base are then
            // released once each.
            CvSpriteStock->AddRef(base);
            CVSPRITEBASE* copy = CvSpriteStock->MakeUnique(base);
            Walk(copy);
            CvSpriteStock->Release(copy);
            CvSpriteStock->Release(base);
        }
    } catch (const dmfuzz::Exit&) {
    }
    delete CvSpriteStock;
    CvSpriteStock = nullptr;
    delete CvBmpStock;
    CvBmpStock = nullptr;
}

}  // namespace

// The same bytes are written under title/ and at the root. They are loaded three ways: Game1 and
// Game2 from title/, then Game1 from the root.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnterScratchFolder();
    dmfuzz::QuietReports();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    WriteBytes("title/fuzz.spr", bytes);
    WriteBytes("fuzz.spr", bytes);
    LoadAs(CvVariant::Game1, L"title/fuzz.spr");
    LoadAs(CvVariant::Game2, L"title/fuzz.spr");
    LoadAs(CvVariant::Game1, L"fuzz.spr");
    // Reports may leave these log files behind, so they are removed before the next input.
    std::remove("corvane_warning.txt");
    std::remove("corvane_error.txt");
    return 0;
}

// The seeds cover empty input, valid descriptions, flag lists, an empty or numeric bmp, odd zoom
// and stripe values, CRLF lines with a section, backslashes, and a parent-folder path.
std::vector<std::string> DmFuzzSeeds()
{
    return {
        "",
        dmtools::WriteSpr({.bmp = "gfx/pic.bmp"}),
        "bmp = \"gfx/alpha.bmp\"\nDefFlags = ALPHA_PIXEL | TRANS_COLOR | GRAB_CENTER\nStripes = 4\nDefPhase = -1\n"
        "Animation = \"walk\", 2, \"AB\", \"CD@\", \"E\"\nAnimation = \"idle\"\n",
        dmtools::WriteSpr({.bmp = "gfx/old/pic.bmp", .bmpFlags = "GRAYSCALE", .defFlags = "BLT_LIGHTEN"}),
        "bmp = \"pic.bmp\"\nDefAlpha = 288\nDefZoom = _2.0\nStripes = -3\n",
        dmtools::WriteSpr({.bmp = "gfx/text.bmp"}),
        "bmp = \"\"\n",
        "DefZoom = 5\n",
        "bmp = 7\nAnimation = 5, \"x\", {\n\"AB\"\n}\n",
        "bmp = \"gfx\\\\pic.bmp\"\r\nDefFlags = NOPE FLIP_BOTH\r\n[S]\r\nbmp = \"x\"\r\n",
        dmtools::WriteSpr({.bmp = "../pic.bmp"}),
    };
}
