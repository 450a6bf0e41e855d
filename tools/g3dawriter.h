// Writes recorded animation tracks ("G3DA"): the header, a model record per cast
// member and the frames, each an object record per member and a camera record.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace dmtools {

struct G3daModel {
    std::array<std::string, 3> names;   // stored in 8 bytes each (cut or zero-padded)
    std::array<int32_t, 3> dists{};     // LOD distances 0 and 1, the far distance
};

struct G3daPose {
    std::array<int32_t, 9> matrix{};    // 2.30, row by row
    std::array<int32_t, 3> pos{};       // 16.16
    uint8_t visible = 1;
};

struct G3daFrame {
    std::vector<G3daPose> objects;      // one per model, in model order
    std::array<int32_t, 9> camera{};    // as stored: view rows 0, 2, 1
    std::array<int32_t, 3> cameraPos{};
};

struct G3daTrack {
    std::vector<G3daModel> models;
    std::vector<G3daFrame> frames;
};

// The identity in 2.30, row by row.
std::array<int32_t, 9> G3daIdentity();
// The file's bytes; frames carry exactly as many object records as they hold.
std::string WriteG3da(const G3daTrack& track);
// The same, checked: false with the reason for a track without frames, a model name
// over 7 characters, or a frame whose object count differs from the model count.
bool WriteG3daChecked(const G3daTrack& track, std::string& out, std::string& why);

}  // namespace dmtools
