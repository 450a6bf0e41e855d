// Renderer globals, start-up and the clears.
#include "g3d/g3draster.h"

#include <algorithm>

#include "base/core/cvfillblocks.h"
#include "base/libc/cvvariant.h"
#include "g3d/g3dmaterial.h"

// Init does not allocate the frame. ClearColor(colour) and CopyRow return when it is null.
uint16_t* G3DFrame = nullptr;
uint16_t* G3DZBuffer = nullptr;
namespace {
// Each edge is narrowed to 16 bits.
constexpr G3DRect ClipOf(const CvVariantRect& r)
{
    return {static_cast<uint16_t>(r.left), static_cast<uint16_t>(r.top), static_cast<uint16_t>(r.right),
            static_cast<uint16_t>(r.bottom)};
}
}  // namespace

// The first game's clip applies until Init reads the running game's.
G3DRect G3DClipRect = ClipOf(CV_VARIANT_GAME1.clip3D);
int32_t* G3DRecipTable = nullptr;
int32_t G3DRecipEntries = 0;
int32_t G3DFrameWidth = G3DRaster::Game1Layout.width;
int32_t G3DFrameHeight = G3DRaster::Game1Layout.height;

void G3DRaster::Init()
{
    const CvVariantTable& variant = CvGetVariantTable();
    Init(G3DFrameLayout{variant.frameWidth, variant.frameHeight, variant.recipEntries});
    G3DClipRect = ClipOf(variant.clip3D);
}

void G3DRaster::Init(const G3DFrameLayout& layout)
{
    // Freeing first lets Init run again without leaking the old buffers, and it restarts the
    // material registry.
    Free();
    G3DFrameWidth = layout.width;
    G3DFrameHeight = layout.height;
    // The () zeroes every entry. Entry 0 stays 0 because InitRecipTable starts at 1.
    G3DRecipTable = new int32_t[layout.recipEntries]();
    G3DRecipEntries = layout.recipEntries;
    G3DZBuffer = new uint16_t[static_cast<size_t>(layout.width) * layout.height];
    // The z-buffer starts empty, so the first pixel drawn at each place passes the depth test.
    std::fill_n(G3DZBuffer, static_cast<size_t>(layout.width) * layout.height, uint16_t(0xFFFF));
    InitRecipTable();
    G3DMaterialInit();
}

void G3DRaster::Free()
{
    delete[] G3DZBuffer;
    G3DZBuffer = nullptr;
    delete[] G3DRecipTable;
    G3DRecipTable = nullptr;
    G3DRecipEntries = 0;
    G3DMaterialFree();
}

void G3DRaster::InitRecipTable()
{
    // Starts at 1, because entry 0 would divide by zero. Example: entry 3 is 65536 / 3 = 21845.
    for (int32_t i = 1; i < G3DRecipEntries; ++i)
        G3DRecipTable[i] = 65536 / i;
}

namespace {

// Fills the clip rectangle of a buffer laid out like the frame; a rectangle as wide as
// the frame is one block.
void FillClip(uint16_t* buffer, uint16_t value)
{
    const G3DRect& r = G3DClipRect;
    const size_t width = static_cast<size_t>(G3DFrameWidth);
    // An empty or inverted rectangle fills nothing.
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    // A full-width clip makes its rows one contiguous run, filled in one call.
    if (static_cast<size_t>(r.right - r.left) == width) {
        std::fill_n(buffer + r.top * width, (r.bottom - r.top) * width, value);
        return;
    }
    // Otherwise each row is filled from its own offset, y * width + left.
    for (size_t y = r.top; y < r.bottom; ++y)
        std::fill_n(buffer + y * width + r.left, r.right - r.left, value);
}

} // namespace

void G3DRaster::ClearColor()
{
    FillClip(G3DFrame, 0);
}

void G3DRaster::ClearColor(uint16_t colour)
{
    const G3DRect& r = G3DClipRect;
    if (!G3DFrame || r.bottom <= r.top)
        return;
    const size_t width = static_cast<size_t>(G3DFrameWidth);
    uint16_t* first = G3DFrame + r.top * width;
    const size_t pixels = (r.bottom - r.top) * width;
    // Whole blocks leave up to one block short when the rows are not a multiple of
    // blocks: the rest is filled here so that every pixel of the rows is set.
    const size_t blocks = pixels / CV_FILL_BLOCK_PIXELS;
    CvFillBlocks(first, colour, static_cast<int>(blocks));
    std::fill(first + blocks * CV_FILL_BLOCK_PIXELS, first + pixels, colour);
}

void G3DRaster::CopyRow(const uint16_t* pixels, int32_t count)
{
    // A clip top at or past the last row leaves no room to copy into.
    if (!G3DFrame || !pixels || count <= 0 || G3DClipRect.top >= G3DFrameHeight)
        return;
    const size_t width = static_cast<size_t>(G3DFrameWidth);
    // Room runs from the clip top row to the end of the frame, and count is cut to it.
    const size_t room = (static_cast<size_t>(G3DFrameHeight) - G3DClipRect.top) * width;
    std::copy_n(pixels, std::min(static_cast<size_t>(count), room), G3DFrame + G3DClipRect.top * width);
}

void G3DRaster::ClearZ()
{
    FillClip(G3DZBuffer, 0xFFFF);
}

int32_t G3DRaster::TexShift(int32_t size)
{
    switch (size) {
    case 16: return 4;
    case 32: return 5;
    case 64: return 6;
    case 128: return 7;
    case 256: return 8;
    // Sizes that are not one of these powers of two fall back to 1.
    default: return 1;
    }
}
