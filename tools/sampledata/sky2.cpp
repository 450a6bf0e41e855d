#include "tools/sampledata/sky2.h"

#include "tools/materialwriter.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

namespace dmtools {

namespace {

constexpr uint32_t kModelLimit = 1500;

uint32_t U32(const std::string& bytes, size_t at)
{
    uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

// The vertex and normal counts of a model file's COOR and NORM chunks (0 when absent).
void Counts(const std::string& file, uint32_t& vertices, uint32_t& normals)
{
    vertices = normals = 0;
    size_t at = 4;  // after the magic
    while (at + 12 <= file.size()) {
        const std::string tag = file.substr(at, 4);
        const uint32_t size = U32(file, at + 4);
        if (tag == "COOR") vertices = U32(file, at + 8);
        if (tag == "NORM") normals = U32(file, at + 8);
        at += 8 + static_cast<size_t>(size);
    }
}

}  // namespace

DataSet Game2SkyData()
{
    MaterialImage sky;
    sky.width = 512;
    sky.height = 256;
    // Palette: 0 black, 1..63 a violet to blue nebula ramp, 64..79 star greys.
    sky.palette.assign(256, 0);
    for (uint32_t i = 1; i < 64; ++i) sky.palette[i] = (i * 2) << 16 | (i / 2) << 8 | (i * 3 + 40);
    for (uint32_t i = 0; i < 16; ++i) sky.palette[64 + i] = (160 + i * 6) * 0x010101u;
    uint32_t seed = 12345;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 512; ++x) {
            // The nebula: a wavy band along the horizon (row 0, the texture wrapping to
            // row 255 below it), brightest at its middle.
            const double heading = x * 2.0 * std::numbers::pi / 512.0;
            const double centre = 24.0 * std::sin(heading * 2.0) + 10.0 * std::sin(heading * 5.0 + 1.0);
            const double d = std::fabs(std::remainder(y - centre, 256.0)) / 40.0;
            int level = d < 1.0 ? static_cast<int>((1.0 - d) * (1.0 - d) * 63.0) : 0;
            seed = seed * 214013u + 2531011u;
            if (((seed >> 16) & 0x7FFF) % 97 == 0) level = 64 + static_cast<int>((seed >> 8) & 15);
            sky.pixels.push_back(static_cast<uint8_t>(level));
        }
    }
    return {{std::string("materials/") + kSkyMaterial, WriteMaterial(sky)}};
}

std::string RefuseOverModelLimit(const DataSet& set)
{
    for (const auto& [name, bytes] : set) {
        if (name.rfind("models/", 0) != 0) continue;
        uint32_t vertices = 0, normals = 0;
        Counts(bytes, vertices, normals);
        if (vertices > kModelLimit)
            return name + ": " + std::to_string(vertices) + " vertices, over the 1500 the second game reads";
        if (normals > kModelLimit)
            return name + ": " + std::to_string(normals) + " normals, over the 1500 the second game reads";
    }
    return "";
}

}  // namespace dmtools
