// Writes ".g3d" model files for tests and sample data: from a model description, or
// chunk by chunk for malformed files (cut, repeated or reordered chunks, odd tags,
// bad indices).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace dmtools {

// Face flags of the file.
constexpr uint8_t kG3dmNormals3 = 1;
constexpr uint8_t kG3dmTextured = 2;
constexpr uint8_t kG3dmTwoSided = 4;

struct G3dmMaterialEntry {
    uint32_t colour = 0;  // 0x00RRGGBB
    std::string name;     // material file name under materials/, at most 20 characters kept
};

struct G3dmFace {
    uint8_t flags = 0;
    uint16_t tmap = 0;                    // index into the model's TMAP entries
    std::array<uint16_t, 3> vertices{};
    std::array<uint16_t, 3> normals{};    // only [0] is written without kG3dmNormals3
    std::array<uint16_t, 6> uv{};         // u0, v0, u1, v1, u2, v2 in 256ths of the width; with kG3dmTextured
};

using G3dmVector = std::array<int32_t, 3>;

struct G3dmModel {
    uint32_t version = 7;
    std::vector<G3dmMaterialEntry> tmap;
    std::vector<G3dmVector> vertices;   // 16.16 (written as ten times the value)
    std::vector<G3dmVector> normals;    // 16.16 unit vectors; no NORM chunk when empty
    std::vector<G3dmFace> faces;
};

// Chunk payloads, each exactly as the reader steps through it.
std::string G3dmHead(uint32_t version);
std::string G3dmTmap(const std::vector<G3dmMaterialEntry>& entries);
// Raw file values: ten times the 16.16 coordinates.
std::string G3dmCoorRaw(const std::vector<G3dmVector>& raw);
std::string G3dmNorm(const std::vector<G3dmVector>& normals);
std::string G3dmFaces(const std::vector<G3dmFace>& faces);
// One face record (9 to 27 bytes).
std::string G3dmFaceRecord(const G3dmFace& face);

// A chunk: four-byte tag, u32 size of the payload, payload.
std::string G3dmChunk(const std::string& tag, const std::string& payload);
// The magic and the given chunks (or any bytes) in order.
std::string AssembleG3dm(const std::vector<std::string>& chunks, const std::string& magic = "G3DM");

// The file of a description: HEAD, TMAP, COOR, NORM (when there are normals), G3PF.
std::string WriteG3dm(const G3dmModel& model);

}  // namespace dmtools
