/*
 * Builds the sample drone and beacon models and their two panel materials, checks each against the
 * engine's limits and writes them into a DataSet. Each face is built by OutwardFace and then, for
 * textured faces, by Texture: OutwardFace must come first, since it orients the corners and
 * appends the normal whose index Texture copies. RefuseMaterial and RefuseModel answer with the
 * first limit broken, and RefuseModel asks RefuseFace about each face's indices and its material.
 * AddModelSet runs the checks on a whole set and adds files only when all pass; ModelData throws
 * when the sample set is refused.
 */
#include "tools/sampledata/models.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace dmtools {

namespace {

// 1.0 in the 16.16 fixed point the vertices and normals use; every sample shape is built from
// multiples of it.
constexpr int32_t kOne = 65536;
// Limits RefuseModel enforces; the same numbers appear in its messages, so a change must be made
// in both places.
constexpr size_t kMaxTmapEntries = 100;
constexpr size_t kMaxVertices = 1000;
constexpr size_t kMaxNormals = 1800;
// The engine sums the squares of the box extents (16.16 >> 8) in 32 signed bits.
constexpr int64_t kMaxDiagonalSquare = int64_t(1) << 31;

// True only for 16, 32, 64, 128, 256, 512 and 1024 (2^4 to 2^10); 0, negatives and sides such as
// 48 fail.
bool PowerOfTwoSide(int32_t side)
{
    for (int l = 4; l <= 10; ++l)
        if (side == (1 << l)) return true;
    return false;
}

// Joins a label and a count with a space: Text("version", 6) gives "version 6".
std::string Text(const char* what, size_t value) { return std::string(what) + " " + std::to_string(value); }

// Answers the first problem with one face. TMAP and vertex indices are always checked; normal
// indices only when the model has normals at all, three of them if the face carries kG3dmNormals3,
// otherwise only the first.
std::string RefuseFace(const G3dmModel& model, const G3dmFace& face,
                       const std::map<std::string, MaterialImage>& materials)
{
    if (face.tmap >= model.tmap.size()) return Text("a face names TMAP entry", face.tmap) + " of " +
                                               std::to_string(model.tmap.size());
    for (uint16_t v : face.vertices)
        if (v >= model.vertices.size()) return Text("a face names vertex", v) + " of " +
                                               std::to_string(model.vertices.size());
    const int normals = face.flags & kG3dmNormals3 ? 3 : 1;
    for (int n = 0; n < normals && !model.normals.empty(); ++n)
        if (face.normals[static_cast<size_t>(n)] >= model.normals.size())
            return Text("a face names normal", face.normals[static_cast<size_t>(n)]) + " of " +
                   std::to_string(model.normals.size());
    // Untextured faces need no material, so the material checks apply only to kG3dmTextured faces;
    // the TMAP index was already proven in range above.
    if (!(face.flags & kG3dmTextured)) return "";
    const std::string& name = model.tmap[face.tmap].name;
    const auto found = materials.find(name);
    if (found == materials.end()) return "a textured face uses the material " + name + ", which is not in the set";
    const MaterialImage& m = found->second;
    if (m.width > 256) return "a textured face uses " + name + ", wider than the textured spans' 256 texels";
    if (m.height < m.width) return "a textured face uses " + name + ", less tall than wide (the spans read width x width)";
    return "";
}

// Both drone levels share this table, so TMAP index 0 is hull64.bmp and 1 is glow32.bmp; the names
// must match SampleModelSet's material keys or RefuseFace refuses the textured faces.
std::vector<G3dmMaterialEntry> DroneTmap()
{
    return {{0x8090A0, "hull64.bmp"}, {0x40C0FF, "glow32.bmp"}};
}

// A cube of side 2: twelve textured faces, the sides on hull64, top and bottom on glow32.
G3dmModel DroneNear()
{
    G3dmModel m;
    m.tmap = DroneTmap();
    // Bit 0 of i picks x, bit 1 picks y and bit 2 picks z: vertex 5 (binary 101) is (+1, -1, +1).
    for (int i = 0; i < 8; ++i)
        m.vertices.push_back({i & 1 ? kOne : -kOne, i & 2 ? kOne : -kOne, i & 4 ? kOne : -kOne});
    // Each quad lists the corners around one side; quads 0 and 1 are the z = -1 and z = +1 sides,
    // which get TMAP 1 (glow32).
    const uint16_t quads[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (int q = 0; q < 6; ++q) {
        const uint16_t tmap = q < 2 ? 1 : 0;
        for (int half = 0; half < 2; ++half) {
            const uint16_t* k = quads[q];
            // Each quad is split along its k[0] to k[2] diagonal; OutwardFace may reverse either
            // triangle, so the quads' corner order need not be consistent.
            G3dmFace face = half == 0 ? OutwardFace(m, k[0], k[1], k[2]) : OutwardFace(m, k[0], k[2], k[3]);
            // The second half of each quad carries three (identical) normals, so the model uses
            // both normal layouts; each OutwardFace call appends one normal, twelve in all.
            Texture(face, tmap, half == 1);
            m.faces.push_back(face);
        }
    }
    return m;
}

// An octahedron of radius 1: eight textured faces on hull64.
G3dmModel DroneMiddle()
{
    G3dmModel m;
    m.tmap = DroneTmap();
    m.vertices = {{kOne, 0, 0}, {-kOne, 0, 0}, {0, kOne, 0}, {0, -kOne, 0}, {0, 0, kOne}, {0, 0, -kOne}};
    // One face per octant, from one vertex on each axis; the faces on the +z side (z == 4) get
    // three normals.
    for (uint16_t x : {0, 1})
        for (uint16_t y : {2, 3})
            for (uint16_t z : {4, 5}) {
                G3dmFace face = OutwardFace(m, x, y, z);
                Texture(face, 0, z == 4);
                m.faces.push_back(face);
            }
    return m;
}

// A tetrahedron: four textured faces on glow32.
G3dmModel DroneFar()
{
    G3dmModel m;
    m.tmap = DroneTmap();
    // Four alternate corners of the cube of side 2, so all six edges are equally long; each face
    // is the triple that leaves out one vertex.
    m.vertices = {{kOne, kOne, kOne}, {kOne, -kOne, -kOne}, {-kOne, kOne, -kOne}, {-kOne, -kOne, kOne}};
    const uint16_t tris[4][3] = {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}};
    for (const auto& t : tris) {
        G3dmFace face = OutwardFace(m, t[0], t[1], t[2]);
        Texture(face, 1, false);
        m.faces.push_back(face);
    }
    return m;
}

// A square pyramid in two colours, untextured, one normal per face; its base is two-sided.
G3dmModel Beacon()
{
    G3dmModel m;
    // Colours with empty names; no face here is textured, so RefuseFace never looks these names
    // up.
    m.tmap = {{0xFF8040, ""}, {0x2060FF, ""}};
    m.vertices = {{-kOne, -kOne, -kOne}, {kOne, -kOne, -kOne}, {kOne, -kOne, kOne}, {-kOne, -kOne, kOne},
                  {0, 2 * kOne, 0}};
    const uint16_t sides[4][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
    for (const auto& s : sides) {
        // Each side joins a base edge to the apex (vertex 4). For {0, 1, 4}, in units, n = (0, 2,
        // -6) and the corner sum is (0, 0, -2): the dot product is positive, so the order stays
        // and the normal points along -z.
        G3dmFace face = OutwardFace(m, s[0], s[1], 4);
        face.tmap = 0;
        m.faces.push_back(face);
    }
    for (const auto& tri : {std::array<uint16_t, 3>{0, 1, 2}, std::array<uint16_t, 3>{0, 2, 3}}) {
        G3dmFace face = OutwardFace(m, tri[0], tri[1], tri[2]);
        face.tmap = 1;
        // Replaces the flags OutwardFace left, marking the base (y = -1) two-sided.
        face.flags = kG3dmTwoSided;
        m.faces.push_back(face);
    }
    return m;
}

}  // namespace

// --- geometry -------------------------------------------------------------------

namespace {

G3dmVector Sub(const G3dmVector& a, const G3dmVector& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

// A unit normal in 16.16 of the direction (doubles).
G3dmVector Unit(double x, double y, double z)
{
    const double l = std::sqrt(x * x + y * y + z * z);
    return {static_cast<int32_t>(x / l * kOne), static_cast<int32_t>(y / l * kOne), static_cast<int32_t>(z / l * kOne)};
}

}  // namespace

// The face's corners ordered so that (v0 - v1) x (v2 - v1) points away from the
// model's centre (the origin), with its unit normal added to the model.
G3dmFace OutwardFace(G3dmModel& model, uint16_t a, uint16_t b, uint16_t c)
{
    const G3dmVector& p0 = model.vertices[a];
    const G3dmVector& p1 = model.vertices[b];
    const G3dmVector& p2 = model.vertices[c];
    // The cross product is formed in doubles because products of 16.16 coordinates overflow 32
    // bits (65536 * 65536 is 2^32).
    const G3dmVector e = Sub(p0, p1), f = Sub(p2, p1);
    double n[3] = {double(e[1]) * f[2] - double(e[2]) * f[1], double(e[2]) * f[0] - double(e[0]) * f[2],
                   double(e[0]) * f[1] - double(e[1]) * f[0]};
    // The sum of the three corners, three times the face's centroid; only its direction matters
    // for the sign test.
    const double centre = double(p0[0]) + p1[0] + p2[0], centreY = double(p0[1]) + p1[1] + p2[1],
                 centreZ = double(p0[2]) + p1[2] + p2[2];
    G3dmFace face;
    face.vertices = {a, b, c};
    // A negative dot product means the normal points toward the origin: reversing the corners to
    // c, b, a and negating n turns both outward. This holds when the origin lies inside the shape,
    // as it does for each sample model.
    if (n[0] * centre + n[1] * centreY + n[2] * centreZ < 0) {
        face.vertices = {c, b, a};
        for (double& k : n) k = -k;
    }
    // The normal's index is the count before the push, so it names the normal appended next;
    // normals[1] and [2] are left for Texture.
    face.normals[0] = static_cast<uint16_t>(model.normals.size());
    model.normals.push_back(Unit(n[0], n[1], n[2]));
    return face;
}

// A texture spread over the triangle (256ths of the width).
void Texture(G3dmFace& face, uint16_t tmap, bool threeNormals)
{
    // Overwrites any flags already set on the face; it must follow OutwardFace, whose normal index
    // it copies into all three slots when threeNormals is set.
    face.flags = kG3dmTextured | (threeNormals ? kG3dmNormals3 : 0);
    face.tmap = tmap;
    // Texel corners (0, 0), (255, 0) and (255, 255): half of the image, cut along its diagonal.
    face.uv = {0, 0, 255, 0, 255, 255};
    if (threeNormals) face.normals = {face.normals[0], face.normals[0], face.normals[0]};
}

// Panels of four shades with dark seams every 16 texels; the palette holds ramps of
// the base colour.
MaterialImage Panels(int32_t side, uint32_t base)
{
    MaterialImage image;
    image.width = side;
    image.height = side;
    // Entry i is the base colour scaled by i / 255 per channel, so entry 0 is black and entry 255
    // the base itself; for 0xB0C0D0, entry 128 is (88, 96, 104) by integer division.
    for (uint32_t i = 0; i < 256; ++i) {
        const uint32_t r = ((base >> 16) & 0xFF) * i / 255, g = ((base >> 8) & 0xFF) * i / 255,
                       b = (base & 0xFF) * i / 255;
        image.palette.push_back(r << 16 | g << 8 | b);
    }
    for (int32_t y = 0; y < side; ++y)
        for (int32_t x = 0; x < side; ++x) {
            // Rows and columns at multiples of 16 are seams of index 40; other texels take 130,
            // 170, 210 or 250 by panel. At (20, 20) the panel is (1, 1), so the shade is (1 + 3) %
            // 4 = 0 and the index 130; at (40, 5) the shade is 2 and the index 210.
            const bool seam = x % 16 == 0 || y % 16 == 0;
            const int shade = ((x / 16) + (y / 16) * 3) % 4;
            image.pixels.push_back(static_cast<uint8_t>(seam ? 40 : 130 + shade * 40));
        }
    return image;
}


// Checks the sides, the row order, the palette size and the pixel count in that order, answering
// the first failure.
std::string RefuseMaterial(const MaterialImage& material)
{
    if (!PowerOfTwoSide(material.width)) return Text("width", static_cast<size_t>(material.width)) +
                                                " is not a power of two from 16 to 1024";
    if (!PowerOfTwoSide(material.height)) return Text("height", static_cast<size_t>(material.height)) +
                                                 " is not a power of two from 16 to 1024";
    if (material.topDown) return "rows stored top row first";
    if (material.palette.size() > 256) return "more than 256 palette entries";
    if (material.pixels.size() != static_cast<size_t>(material.width) * static_cast<size_t>(material.height))
        return "the pixels do not fill width x height";
    return "";
}

std::string RefuseModel(const G3dmModel& model, const std::map<std::string, MaterialImage>& materials)
{
    // The checks run in order and the first failure is the answer, so a model with several faults
    // reports only the earliest.
    if (model.version != 7) return Text("version", model.version) + " is not 7";
    if (model.tmap.size() > kMaxTmapEntries) return Text("TMAP has", model.tmap.size()) + " entries, over 100";
    if (model.vertices.size() > kMaxVertices) return Text("the mesh has", model.vertices.size()) +
                                                     " vertices, over the 1000 a drawn mesh may have";
    if (model.normals.size() > kMaxNormals) return Text("the mesh has", model.normals.size()) +
                                                   " normals, over the 1800 a drawn mesh may have";
    for (const G3dmMaterialEntry& e : model.tmap)
        if (e.name.size() > 20) return "the TMAP name " + e.name + " is longer than 20 characters";
    for (const G3dmFace& face : model.faces) {
        const std::string why = RefuseFace(model, face, materials);
        if (!why.empty()) return why;
    }
    // Extents are taken per axis over all vertices and shifted right by 8 before squaring, and the
    // sum must stay below 2^31. The drone cube's extents of 131072 give 512 each and a sum of
    // 786432. The limit is a diagonal of about 181 units, since 46341 / 256 is about 181.
    if (!model.vertices.empty()) {
        int64_t sum = 0;
        for (size_t axis = 0; axis < 3; ++axis) {
            int64_t lo = INT64_MAX, hi = INT64_MIN;
            for (const G3dmVector& v : model.vertices) {
                lo = std::min<int64_t>(lo, v[axis]);
                hi = std::max<int64_t>(hi, v[axis]);
            }
            const int64_t d = (hi - lo) >> 8;
            sum += d * d;
        }
        if (sum >= kMaxDiagonalSquare)
            return "the bounding box's diagonal reaches 181 units, beyond what the radius computation holds";
    }
    return "";
}

// Materials are checked and written before models, into a local DataSet merged into out only after
// every entry passes; a refusal leaves out unchanged and is the only case that sets why.
bool AddModelSet(const ModelSet& set, DataSet& out, std::string& why)
{
    DataSet files;
    for (const auto& [name, material] : set.materials) {
        const std::string reason = RefuseMaterial(material);
        if (!reason.empty()) {
            why = "materials/" + name + ": " + reason;
            return false;
        }
        files["materials/" + name] = WriteMaterial(material);
    }
    for (const auto& [name, model] : set.models) {
        // Models are checked against this set's own materials, looked up by their TMAP names.
        const std::string reason = RefuseModel(model, set.materials);
        if (!reason.empty()) {
            why = "models/" + name + ": " + reason;
            return false;
        }
        files["models/" + name] = WriteG3dm(model);
    }
    MergeDataSet(out, files);
    return true;
}

// The material keys are DroneTmap's names; the three drone files are separate models that share
// those two materials.
ModelSet SampleModelSet()
{
    ModelSet set;
    set.materials["hull64.bmp"] = Panels(64, 0xB0C0D0);
    set.materials["glow32.bmp"] = Panels(32, 0x60E0FF);
    set.models["sample/drone_0.g3d"] = DroneNear();
    set.models["sample/drone_1.g3d"] = DroneMiddle();
    set.models["sample/drone_2.g3d"] = DroneFar();
    set.models["sample/beacon.g3d"] = Beacon();
    return set;
}

DataSet ModelData()
{
    DataSet files;
    std::string why;
    // The sample set must pass its own checks; a refusal is thrown as std::invalid_argument
    // carrying the reason.
    if (!AddModelSet(SampleModelSet(), files, why)) throw std::invalid_argument("sample models refused: " + why);
    return files;
}

}  // namespace dmtools
