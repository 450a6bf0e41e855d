// The benchmarks' material: 64 x 64 texels with a spread of palette colours, stored in
// the first free slot of the material registry (slot 0 after the renderer starts).
#pragma once

#include <cstdint>
#include <memory>

#include "g3d/g3dmaterial.h"

namespace g3dbench {

inline void StoreBenchMaterial()
{
    auto m = std::make_unique<G3DMaterial>();
    m->Name = "bench";
    m->Log2Width = 6;
    m->Height = 64;
    for (int i = 0; i < 256; ++i) {
        m->Palette[i] = static_cast<uint16_t>(i * 0x0841);
        m->ExpandedPalette[i] = static_cast<uint32_t>(i & 31) << 21 | static_cast<uint32_t>(i & 63) << 10 | 17;
    }
    for (int i = 0; i < 64 * 64; ++i)
        m->Pixels.push_back(static_cast<uint8_t>(i * 2654435761u >> 24));
    G3DMaterialRegistry.Store(G3DMaterialFreeSlot(), std::move(m));
}

}  // namespace g3dbench
