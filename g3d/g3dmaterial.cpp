// Material files and the material registry.
#include "g3d/g3dmaterial.h"

#include "base/sprites/bitmap/cvbitmap.h"
#include "platform/bytereader.h"

// Owns every loaded material; materials are addressed elsewhere by their slot index in it.
G3DRegistry<G3DMaterial> G3DMaterialRegistry;

namespace {
// Starts as 255, 255, 255 through its member defaults; G3DMaterialGet and G3DMaterialReloadAll
// apply it to each material they load.
G3DColorMask gColorMask;
}

namespace {

// The 14-byte BMP file header and 40-byte info header come before the palette, which holds 256
// entries of four bytes each: blue, green, red and one unused byte.
constexpr size_t kPaletteOffset = 54;
constexpr size_t kPaletteBytes = 256 * 4;
constexpr uint32_t kCorrected565 = COLORCORRECT | GFX_RGB565;

// log2 of a side of 16, 32, ..., 1024; 0 for any other value.
int32_t SideLog2(uint32_t side)
{
    // For example, 64 gives 6, while 48 or 2048 give 0, and Read refuses a side of 0.
    for (int32_t l = 4; l <= 10; ++l)
        if (side == (1u << l))
            return l;
    return 0;
}

// The RGB565 colour made with the brightness raised by 15, its fields spread so that
// one multiplication can scale all three channels.
uint32_t Expanded(int r, int g, int b)
{
    // The brightness is restored straight after, so later CvMakeColor calls see the caller's
    // value. Spreading leaves five spare bits above blue and five above green.
    const int saved = CvColorBrightness;
    CvColorBrightness = saved + 15;
    const uint32_t c = CvMakeColor(kCorrected565, r, g, b);
    CvColorBrightness = saved;
    return ((c >> 11) & 0x1F) << 21 | ((c >> 5) & 0x3F) << 10 | (c & 0x1F);
}

} // namespace

std::unique_ptr<G3DMaterial> G3DMaterial::Read(const uint8_t* data, size_t size, const char* name)
{
    CvByteReader file(data, size);
    // The header fields sit at fixed offsets: pixel offset 10, width 18, height 22, and bits per
    // pixel 28 with compression following at 30. Only the low 16 bits of each 32-bit field are
    // read.
    file.Seek(10);
    const uint32_t pixelOffset = file.U16();
    file.Seek(18);
    const uint32_t width = file.U16();
    file.Seek(22);
    const uint32_t height = file.U16();
    file.Seek(28);
    const uint32_t bits = file.U16();
    const uint32_t compression = file.U32();
    // Ok is checked once after every read, so a file too short for any of these fields is refused.
    if (!file.Ok() || bits != 8 || compression != 0)
        return nullptr;
    const int32_t log2Width = SideLog2(width), log2Height = SideLog2(height);
    if (log2Width == 0 || log2Height == 0)
        return nullptr;
    CvByteReader palette = file.At(kPaletteOffset, kPaletteBytes);
    // A width from 16 to 1024 is a multiple of 4, so BMP rows carry no padding and the pixels form
    // exactly width times height bytes.
    CvByteReader pixels = file.At(pixelOffset, static_cast<size_t>(width) * height);
    if (!palette.Ok() || !pixels.Ok())
        return nullptr;

    auto material = std::make_unique<G3DMaterial>();
    material->Name = name;
    material->Log2Width = log2Width;
    material->Height = static_cast<int32_t>(height);
    for (int i = 0; i < 256; ++i) {
        const int b = palette.U8(), g = palette.U8(), r = palette.U8();
        palette.U8();
        material->Palette[i] = CvMakeColor(kCorrected565, r, g, b);
        material->ExpandedPalette[i] = Expanded(r, g, b);
    }
    material->Pixels.assign(pixels.Data(), pixels.Data() + pixels.Size());
    return material;
}

int G3DMaterial::LoadFile(const char* name, int slot)
{
    return G3DMaterialRegistry.LoadInto(slot, "materials\\", name, Read);
}

void G3DMaterialInit()
{
    G3DMaterialRegistry.Start();
    G3DMaterialSetColorMask(255, 255, 255);
}

int32_t G3DMaterialSetColorMask(int32_t red, int32_t green, int32_t blue)
{
    // Each channel is clamped to a byte, so 300 becomes 255 and -5 becomes 0.
    const auto byte = [](int32_t v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
    gColorMask.red = byte(red);
    gColorMask.green = byte(green);
    gColorMask.blue = byte(blue);
    // For example, 255, 255, 255 gives 0xF800 | 0x7E0 | 0x1F = 0xFFFF, while a red of 200 (0xC8)
    // keeps 0xC800.
    gColorMask.rgb565 = (gColorMask.red & 0xF8) << 8 | (gColorMask.green & 0xFC) << 3 | gColorMask.blue >> 3;
    return gColorMask.rgb565;
}

const G3DColorMask& G3DMaterialColorMask()
{
    return gColorMask;
}

void G3DMaterialApplyColorMask(G3DMaterial* material)
{
    if (!material)
        return;
    // The expanded entries hold the RGB565 fields spread apart: the mask is spread alike,
    // so each channel keeps the bits its mask keeps (the green mask covers byte 1).
    const auto m = static_cast<uint32_t>(gColorMask.rgb565);
    const uint32_t expandedMask = (m & 0x1F) | ((m >> 5) & 0x3F) << 10 | (m >> 11) << 21;
    for (int i = 0; i < 256; ++i) {
        material->ExpandedPalette[i] &= expandedMask;
        material->Palette[i] = static_cast<uint16_t>(material->Palette[i] & gColorMask.rgb565);
    }
}

void G3DMaterialApplyColorMaskAll()
{
    // Capacity counts empty slots too; G3DMaterialApplyColorMask skips the nulls they give.
    for (int i = 0; i < G3DMaterialRegistry.Capacity(); ++i)
        G3DMaterialApplyColorMask(G3DMaterialRegistry.At(i));
}

int G3DMaterialFind(const char* name)
{
    return G3DMaterialRegistry.Find(name);
}

int G3DMaterialFreeSlot()
{
    return G3DMaterialRegistry.FreeSlot();
}

int G3DMaterialGet(const char* name)
{
    // The mask is applied only when the load just returned 0, so a failed load never touches the
    // slot.
    return G3DMaterialRegistry.Get(name, [](const char* file, int slot) {
        const int loaded = G3DMaterial::LoadFile(file, slot);
        if (loaded == 0)
            G3DMaterialApplyColorMask(G3DMaterialRegistry.At(slot));
        return loaded;
    });
}

void G3DMaterialRelease(const char* name)
{
    G3DMaterialRegistry.Release(name);
}

void G3DMaterialClear()
{
    G3DMaterialRegistry.Clear();
}

void G3DMaterialFree()
{
    G3DMaterialRegistry.End();
}

void G3DMaterialReloadAll()
{
    for (int i = 0; i < G3DMaterialRegistry.Capacity(); ++i) {
        const G3DMaterial* material = G3DMaterialRegistry.At(i);
        if (!material)
            continue;
        // The name is copied before the slot is emptied, because `material` points at the record
        // held in that slot.
        const std::string name = material->Name;
        G3DMaterialRegistry.Store(i, nullptr);
        if (G3DMaterial::LoadFile(name.c_str(), i) == 0)
            G3DMaterialApplyColorMask(G3DMaterialRegistry.At(i));
    }
}
