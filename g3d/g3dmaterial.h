// Materials: paletted textures read from uncompressed 8-bit BMP files under
// "materials\", with their RGB565 palette and the expanded palette the lit fillers
// shade, kept in a registry of slots addressed by index (-1 none).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "g3d/g3dregistry.h"

class G3DMaterial {
public:
    // Reads "materials\" + name through the static file system and stores the new
    // record in the slot. 0, or -1 when the file is missing or refused.
    static int LoadFile(const char* name, int slot);

    // A record from the bytes of a material file, or null when they are refused: too
    // short for the headers, the palette at 54 or width x height pixels at the pixel
    // offset; not 8 bits a pixel uncompressed; a side that is not 16, 32, ..., 1024.
    static std::unique_ptr<G3DMaterial> Read(const uint8_t* data, size_t size, const char* name);

    // Whether the textured spans can address it: width 16 to 256, at least as tall as wide.
    bool SpanAddressable() const { return Log2Width >= 4 && Log2Width <= 8 && Height >= Width(); }
    int32_t Width() const { return 1 << Log2Width; }

    std::string Name;                  // as requested, whole
    uint32_t ExpandedPalette[256] = {}; // red bits 21-25, green 10-15, blue 0-4, brightness raised by 15
    uint16_t Palette[256] = {};         // RGB565 through the colour correction
    int32_t Log2Width = 0;              // 4 to 10
    int32_t Height = 0;                 // rows, kept so that the spans can refuse short materials
    std::vector<uint8_t> Pixels;        // palette indices, rows in file order (bottom row first)
};

extern G3DRegistry<G3DMaterial> G3DMaterialRegistry;

// A table of 16 empty slots; the colour mask back to 255, 255, 255.
void G3DMaterialInit();
// The first loaded material of that name (20 characters compared), or -1.
int G3DMaterialFind(const char* name);
// The first empty slot, growing the table by 16 when it is full.
int G3DMaterialFreeSlot();
// The loaded material of that name, or loaded now into the first empty slot; -1 when
// the file does not load.
int G3DMaterialGet(const char* name);
// Frees one material and empties its slot.
void G3DMaterialRelease(const char* name);
// Frees every material; the table stays.
void G3DMaterialClear();
// Frees every material and the table.
void G3DMaterialFree();
// Loads every material again under its own name into its own slot (after the colour
// correction changed); a material that no longer loads leaves its slot empty.
void G3DMaterialReloadAll();
// The material at an index, or null (no such slot, or empty).
inline G3DMaterial* G3DMaterialAt(int index) { return G3DMaterialRegistry.At(index); }

// The colour mask of the registry: every material G3DMaterialGet loads (and every
// material G3DMaterialReloadAll loads again) has its palettes masked with it. It
// starts as 255, 255, 255, which leaves the palettes as read.
struct G3DColorMask {
    int32_t red = 255, green = 255, blue = 255;
    int32_t rgb565 = 0xFFFF;  // (red & 0xF8) << 8 | (green & 0xFC) << 3 | blue >> 3
};
// Stores the three masks (each held to 0 to 255) and answers the RGB565 mask.
int32_t G3DMaterialSetColorMask(int32_t red, int32_t green, int32_t blue);
const G3DColorMask& G3DMaterialColorMask();
// ANDs every RGB565 palette entry with the RGB565 mask and every expanded entry with
// the same mask spread like its fields (blue bits 0-4, green 10-15 in byte 1, red
// 21-25); a null material is left alone.
void G3DMaterialApplyColorMask(G3DMaterial* material);
// G3DMaterialApplyColorMask on every loaded material of the registry.
void G3DMaterialApplyColorMaskAll();
