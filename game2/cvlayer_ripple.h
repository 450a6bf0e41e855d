// A layer that fills its rectangle with a 512 x 512 picture seen through a circular
// ripple: rings spread from the layer's centre and push the picture outward and
// inward while it zooms in and brightens from the edge. The strength drives it:
// stepping it up plays the ripple in, stepping it down plays it out. Each paint draws
// every second row (the other half at the next paint).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/core/cvlayer.h"

class CVBITMAP;

namespace game2 {

class CVLAYER_RIPPLE : public CVLAYER {
public:
    // The smallest texture: 512 x 512 pixels.
    static constexpr int32_t kTextureSide = 512;
    // The strength's range for StepUp and StepDown.
    static constexpr int32_t kFull = 160;
    static constexpr int32_t kLowest = -32;

    // Kind 14, flags 0x30, visible; no maps yet, strength 0; builds the ripple table.
    CVLAYER_RIPPLE();
    ~CVLAYER_RIPPLE() override = default;

    // The texture (not owned): a plain bitmap of at least 512 x 512 pixels. Another
    // one is refused with a warning and the layer keeps no texture; without a
    // texture the layer paints nothing.
    void SetTexture(CVBITMAP* bitmap);
    // True when the strength is already at its top (bottom); else one step and an
    // invalidation.
    bool StepUp();
    bool StepDown();
    void Reset();
    void SetFull();

    // Paints half the rows of the layer (alternating) inside the paint clip.
    void Paint(CVPAINTDATA* pPaintData) override;

    // Builds the direction and distance maps for width x height unless they are built.
    void BuildMaps(int32_t width, int32_t height);

    // Per layer pixel: low byte signed x, high byte signed y of the unit direction
    // from the centre times 128; and the distance from the centre times 256 / 120.
    std::vector<int16_t> Directions;
    std::vector<uint16_t> Distances;
    int32_t MapWidth = 0, MapHeight = 0;
    int32_t MaxDistance = 0;  // the largest distance entry of the maps
    int32_t Strength = 0;
    CVBITMAP* pTexture = nullptr;
    std::array<int32_t, 512> RippleTable{};
    int32_t Interlace = 0;

private:
    // Per distance entry, for the paint under way: brightness 0..32 and amplitude.
    std::vector<uint8_t> brightness_;
    std::vector<int32_t> amplitude_;
};

}  // namespace game2
