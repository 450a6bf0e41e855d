// Model files and the model registry.
#include "g3d/g3dmodel.h"

#include <cstring>

#include "base/libc/cverror.h"
#include "base/libc/cvtools.h"
#include "base/libc/cvvariant.h"
#include "g3d/g3dmaterial.h"
#include "g3d/g3dtables.h"
#include "g3d/g3dwrap.h"
#include "platform/bytereader.h"

G3DRegistry<G3DMesh> G3DModelRegistry;

namespace {

constexpr uint32_t kVersion = 7;
constexpr uint32_t kMaxTmapEntries = 100;
constexpr size_t kTmapNameBytes = 20;
constexpr int32_t kBoxStart = 0x75300000; // 30000.0
constexpr size_t kMinFaceBytes = 9;        // flags, TMAP index, three vertices, one normal

enum Chunk { kHead, kTmap, kCoor, kNorm, kFaces, kChunkKinds };
constexpr const char* kChunkTags[kChunkKinds] = {"HEAD", "TMAP", "COOR", "NORM", "G3PF"};

int ChunkKind(const uint8_t* tag)
{
    for (int k = 0; k < kChunkKinds; ++k)
        if (std::memcmp(tag, kChunkTags[k], 4) == 0)
            return k;
    return -1;
}

// One TMAP entry as the faces use it.
struct TmapEntry {
    int32_t material;
    uint16_t colour;
};

bool ReadTmap(CvByteReader& file, std::vector<TmapEntry>& table)
{
    const uint32_t count = file.U32();
    if (!file.Ok() || count > kMaxTmapEntries)
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t c = file.U32();
        char name[kTmapNameBytes + 1] = {};
        file.Copy(name, kTmapNameBytes);
        if (!file.Ok())
            return false;
        const uint16_t colour =
            static_cast<uint16_t>(((c >> 19) & 0x1F) << 11 | ((c >> 10) & 0x3F) << 5 | ((c >> 3) & 0x1F));
        // An entry without a name is a plain colour: there is no material to read.
        table.push_back(TmapEntry{name[0] ? G3DMaterialGet(name) : -1, colour});
    }
    return true;
}

// count x three i32; false when they run past the end.
bool ReadVectors(CvByteReader& file, uint32_t count, std::vector<G3DVector>& out)
{
    if (count > file.Remaining() / 12) {
        file.MarkFailed();
        return false;
    }
    out.resize(count);
    for (G3DVector& v : out) {
        v.x = file.I32();
        v.y = file.I32();
        v.z = file.I32();
    }
    return file.Ok();
}

// A vertex or normal count within the running game's model limit; a count beyond it
// is refused with a warning naming the file, like a damaged file.
bool WithinModelLimit(uint32_t count, const G3DMesh& mesh, const char* what)
{
    const int32_t limit = CvGetVariantTable().modelLimit;
    if (limit <= 0 || count <= static_cast<uint32_t>(limit))
        return true;
    const std::wstring comment = L"The model has " + std::to_wstring(count) + L" " + CvWiden(what) +
                                 L", more than " + std::to_wstring(limit) + L", and is refused: " +
                                 CvWiden(mesh.Name.c_str());
    CV_WARNING(L"model limit", comment.c_str());
    return false;
}

// Vertices (ten times their 16.16 value in the file), the box and the radius.
bool ReadCoor(CvByteReader& file, G3DMesh& mesh)
{
    const uint32_t count = file.U32();
    file.U32(); // not used
    if (!file.Ok() || !WithinModelLimit(count, mesh, "vertices"))
        return false;
    if (!ReadVectors(file, count, mesh.Vertices))
        return false;
    G3DVector lo{kBoxStart, kBoxStart, kBoxStart}, hi{-kBoxStart, -kBoxStart, -kBoxStart};
    for (G3DVector& v : mesh.Vertices) {
        v.x /= 10;
        v.y /= 10;
        v.z /= 10;
        if (v.x < lo.x) lo.x = v.x;
        if (v.x > hi.x) hi.x = v.x;
        if (v.y < lo.y) lo.y = v.y;
        if (v.y > hi.y) hi.y = v.y;
        if (v.z < lo.z) lo.z = v.z;
        if (v.z > hi.z) hi.z = v.z;
    }
    mesh.BoxMin = lo;
    mesh.BoxMax = hi;
    // The squares are summed in 32 bits: a box diagonal of about 181.0 and more wraps.
    const int32_t dx = G3DWrapSub(hi.x, lo.x) >> 8, dy = G3DWrapSub(hi.y, lo.y) >> 8,
                  dz = G3DWrapSub(hi.z, lo.z) >> 8;
    const int32_t sum = G3DWrapAdd(G3DWrapAdd(G3DWrapMul(dx, dx), G3DWrapMul(dy, dy)), G3DWrapMul(dz, dz));
    mesh.Radius = G3DFixSqrt(sum) >> 1;
    return true;
}

// A textured face keeps its texture only when the spans can address the material;
// its coordinates (256ths of the width) become texels.
void ResolveTexture(G3DFace& face)
{
    const G3DMaterial* material = G3DMaterialAt(face.Material == 0xFFFF ? -1 : face.Material);
    if (!material || !material->SpanAddressable()) {
        face.Flags = static_cast<uint16_t>(face.Flags & ~G3DFACE_TEXTURED);
        return;
    }
    for (int32_t& t : face.Tex)
        t >>= 8 - material->Log2Width;
}

bool ReadNorm(CvByteReader& file, G3DMesh& mesh)
{
    const uint32_t count = file.U32();
    return file.Ok() && WithinModelLimit(count, mesh, "normals") && ReadVectors(file, count, mesh.Normals);
}

bool ReadFaces(CvByteReader& file, const std::vector<TmapEntry>& table, G3DMesh& mesh)
{
    const uint32_t count = file.U32();
    if (!file.Ok() || count > file.Remaining() / kMinFaceBytes)
        return false;
    mesh.Faces.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        G3DFace face{};
        face.Flags = file.U8();
        const uint16_t entry = file.U16();
        for (uint16_t& v : face.Vertices)
            v = file.U16();
        const int normals = face.Flags & G3DFACE_NORMALS3 ? 3 : 1;
        for (int n = 0; n < normals; ++n)
            face.Normals[n] = file.U16();
        if (face.Flags & G3DFACE_TEXTURED)
            for (int32_t& t : face.Tex)
                t = file.U16();
        if (!file.Ok() || entry >= table.size())
            return false;
        face.Material = static_cast<uint16_t>(table[entry].material);
        face.Colour = table[entry].colour;
        if (face.Flags & G3DFACE_TEXTURED)
            ResolveTexture(face);
        mesh.Faces.push_back(face);
    }
    return true;
}

bool VerticesInRange(const G3DMesh& mesh)
{
    for (const G3DFace& face : mesh.Faces)
        for (uint16_t v : face.Vertices)
            if (v >= mesh.Vertices.size())
                return false;
    return true;
}

} // namespace

std::unique_ptr<G3DMesh> G3DMesh::Read(const uint8_t* data, size_t size, const char* name)
{
    CvByteReader file(data, size);
    if (!file.Tag("G3DM"))
        return nullptr;
    auto mesh = std::make_unique<G3DMesh>();
    mesh->Name = name;
    std::vector<TmapEntry> table;
    bool seen[kChunkKinds] = {};
    while (!file.AtEnd()) {
        const uint8_t* tag = file.Bytes(4);
        if (!tag)
            return nullptr;
        const int kind = ChunkKind(tag);
        if (kind < 0)
            continue; // the next four bytes are read as a tag
        if (seen[kind] || (kind == kFaces && !seen[kTmap]))
            return nullptr;
        seen[kind] = true;
        file.U32(); // the chunk size: payloads are read by their counts
        bool ok = file.Ok();
        switch (kind) {
        case kHead: ok = ok && file.U32() == kVersion; break;
        case kTmap: ok = ok && ReadTmap(file, table); break;
        case kCoor: ok = ok && ReadCoor(file, *mesh); break;
        case kNorm: ok = ok && ReadNorm(file, *mesh); break;
        case kFaces: ok = ok && ReadFaces(file, table, *mesh); break;
        }
        if (!ok || !file.Ok())
            return nullptr;
    }
    if (!VerticesInRange(*mesh))
        return nullptr;
    return mesh;
}

int G3DMesh::LoadFile(const char* name, int slot)
{
    return G3DModelRegistry.LoadInto(slot, "models\\", name, Read);
}

int G3DModelFind(const char* name)
{
    return G3DModelRegistry.Find(name);
}

int G3DModelFreeSlot()
{
    return G3DModelRegistry.FreeSlot();
}

int G3DModelGet(const char* name)
{
    return G3DModelRegistry.Get(name, G3DMesh::LoadFile);
}

void G3DModelRelease(const char* name)
{
    G3DModelRegistry.Release(name);
}

void G3DModelClear()
{
    G3DModelRegistry.Clear();
}
