// Models: triangle meshes read from ".g3d" files under "models\" (magic "G3DM", then
// HEAD, TMAP, COOR, NORM and G3PF chunks), kept in a registry of slots addressed by
// index (-1 none). Their TMAP entries resolve to materials of the material registry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "g3d/g3dfacecollision.h"
#include "g3d/g3dregistry.h"
#include "g3d/g3dvector.h"

// Face flags.
constexpr uint16_t G3DFACE_NORMALS3 = 1; // one normal per corner (else the first serves all three)
constexpr uint16_t G3DFACE_TEXTURED = 2;
constexpr uint16_t G3DFACE_TWOSIDED = 4; // never culled as a back face

struct G3DFace {
    uint16_t Vertices[3];  // into the mesh's vertices
    uint16_t Normals[3];   // into the mesh's normals; only [0] is set without G3DFACE_NORMALS3
    uint16_t Material;     // material registry index of the TMAP entry (0xFFFF none)
    uint16_t Flags;        // the file's flag byte (G3DFACE_TEXTURED cleared when it cannot be drawn)
    uint16_t Colour;       // RGB565 colour of the TMAP entry, drawn when not textured
    int32_t Tex[6];        // u0, v0, u1, v1, u2, v2 in texels; set only when textured
};

class G3DMesh {
public:
    // Reads "models\" + name through the static file system and stores the new mesh in
    // the slot. 0, or -1 when the file is missing or refused.
    static int LoadFile(const char* name, int slot);

    // A mesh from the bytes of a model file, or null when they are refused. TMAP names
    // are looked up (and loaded) in the material registry. A file with more vertices or
    // normals than the running game's model limit is refused with a warning naming it.
    static std::unique_ptr<G3DMesh> Read(const uint8_t* data, size_t size, const char* name);

    int32_t VertexCount() const { return static_cast<int32_t>(Vertices.size()); }
    int32_t NormalCount() const { return static_cast<int32_t>(Normals.size()); }
    int32_t FaceCount() const { return static_cast<int32_t>(Faces.size()); }

    std::string Name;                 // as requested, whole
    std::vector<G3DVector> Vertices;  // 16.16 model space
    std::vector<G3DVector> Normals;   // unit length in 16.16; empty when the file has none
    std::vector<G3DFace> Faces;
    int32_t Radius = 0;               // half the diagonal of the box, 16.16
    G3DVector BoxMin{0, 0, 0};
    G3DVector BoxMax{0, 0, 0};
    // Per-face data of the mesh collision tests, one record per face in face order;
    // built once on the first request (G3DModelBuildCollision).
    std::vector<G3DFaceCollision> Collision;
    bool HasCollision = false;
};

extern G3DRegistry<G3DMesh> G3DModelRegistry;

// The first loaded model of that name (20 characters compared), or -1.
int G3DModelFind(const char* name);
// The first empty slot; the table starts without slots and grows by 16 when full.
int G3DModelFreeSlot();
// The loaded model of that name, or loaded now into the first empty slot; -1 when the
// file does not load.
int G3DModelGet(const char* name);
// Frees one model and empties its slot.
void G3DModelRelease(const char* name);
// Frees every model; the table stays.
void G3DModelClear();
// The mesh at an index, or null (no such slot, or empty).
inline G3DMesh* G3DModelAt(int index) { return G3DModelRegistry.At(index); }
