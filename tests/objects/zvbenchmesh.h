// Shared by the scene and collision benchmarks: the mesh their objects draw and
// collide with.
#pragma once

#include <cstdint>
#include <memory>

#include "g3d/g3dmodel.h"

namespace zvbench {

// An octahedron of radius 1.5 in eight colours.
inline std::unique_ptr<G3DMesh> Octahedron()
{
    constexpr int32_t kOne = 65536;
    auto mesh = std::make_unique<G3DMesh>();
    mesh->Name = "octahedron";
    const int32_t r = 3 * kOne / 2;
    mesh->Vertices = {{r, 0, 0}, {-r, 0, 0}, {0, r, 0}, {0, -r, 0}, {0, 0, r}, {0, 0, -r}};
    mesh->Normals = {{0, 0, -kOne}};
    const uint16_t faces[8][3] = {{0, 2, 4}, {2, 1, 4}, {1, 3, 4}, {3, 0, 4},
                                  {2, 0, 5}, {1, 2, 5}, {3, 1, 5}, {0, 3, 5}};
    for (int i = 0; i < 8; ++i) {
        G3DFace f{};
        for (int c = 0; c < 3; ++c) f.Vertices[c] = faces[i][c];
        f.Material = 0xFFFF;
        f.Colour = static_cast<uint16_t>(0x1082 * (i + 3));
        mesh->Faces.push_back(f);
    }
    mesh->Radius = r;
    return mesh;
}

}  // namespace zvbench
