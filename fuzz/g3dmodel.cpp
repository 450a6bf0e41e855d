// Arbitrary bytes as a model file whose TMAP names resolve to materials in the scratch
// folder (of every width the loader accepts, addressable by the spans or not): a mesh
// the loader accepts must keep its faces inside its vertices and its textured faces on
// addressable materials, and its faces must draw without reading outside anything.
#include "fuzz/g3dfuzz.h"
#include "g3d/g3dmodel.h"
#include "tests/support/testsupport.h"
#include "tools/g3dmwriter.h"
#include "tools/sampledata/models.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Materials named as the seeds' TMAP entries name them.
void LayOutMaterials()
{
    // Starts from the sample model set with its models removed, so only materials are written to
    // the folder.
    dmtools::DataSet files;
    std::string why;
    dmtools::ModelSet set = dmtools::SampleModelSet();
    set.models.clear();
    // The three sizes and names match the TMAP entries of the hand-built seed model.
    const int shapes[][2] = {{16, 16}, {64, 32}, {512, 16}};
    const char* names[] = {"m16.bmp", "s64.bmp", "w512.bmp"};
    for (int i = 0; i < 3; ++i) {
        dmtools::MaterialImage image;
        image.width = shapes[i][0];
        image.height = shapes[i][1];
        for (uint32_t c = 0; c < 256; ++c) image.palette.push_back(c * 0x030201u);
        // Pixel p stores the low byte of p, so the 16 by 16 material holds each value 0 to 255
        // exactly once.
        for (int p = 0; p < image.width * image.height; ++p) image.pixels.push_back(static_cast<uint8_t>(p));
        set.materials[names[i]] = image;
    }
    // Failing to build the set aborts the run, since no input could be judged without these
    // materials.
    if (!dmtools::AddModelSet(set, files, why)) std::abort();
    dmtools::WriteDataSet(".", files);
}

// Maps one face corner to screen space. A 16.16 coordinate shifted right by 12 lands around (90,
// 60), the middle of the 10..170 by 10..110 clip rectangle. For example, x = 524288 gives 128,
// which puts the corner at 218, past the right edge.
G3DScreenVertex Corner(const G3DMesh& mesh, const G3DFace& face, int k)
{
    const G3DVector& v = mesh.Vertices[face.Vertices[k]];
    // Each corner uses its own normal only when the face carries three normals; otherwise all
    // corners share the first one.
    const int n = face.Flags & G3DFACE_NORMALS3 ? k : 0;
    // A normal index past the mesh's normals gives a level of 128. Otherwise the level is the low
    // byte of |z| >> 8: z = 46341 gives 181, and z = 65536 gives 0.
    const uint32_t level = face.Normals[n] < mesh.Normals.size()
                               ? static_cast<uint32_t>(G3DAbs(mesh.Normals[face.Normals[n]].z) >> 8) & 0xFF
                               : 128;
    // Depth is 1 << 16 plus the low 20 bits of |z|, so it always stays above zero. Texture
    // coordinates pass through unchanged.
    return G3DScreenVertex{90 + (v.x >> 12), 60 + (v.y >> 12), face.Tex[2 * k], face.Tex[2 * k + 1],
                           (1 << 16) + (G3DAbs(v.z) & 0xFFFFF), level << 16};
}

// Reads and draws the bytes as a model under the running game's rows.
void ReadAndDraw(const uint8_t* data, size_t size)
{
    // Clearing the materials first means face.Material can only refer to what this read loaded.
    G3DMaterialClear();
    std::unique_ptr<G3DMesh> mesh = G3DMesh::Read(data, size, "fuzz.g3d");
    if (!mesh) return;
    // A limit of zero or less means the running game sets no cap on vertices or normals.
    const int32_t limit = CvGetVariantTable().modelLimit;
    if (limit > 0 && (mesh->VertexCount() > limit || mesh->NormalCount() > limit)) std::abort();
    G3DRaster::ClearZ();
    int drawn = 0;
    for (const G3DFace& face : mesh->Faces) {
        for (uint16_t v : face.Vertices)
            if (v >= mesh->Vertices.size()) std::abort();
        if (face.Flags & G3DFACE_TEXTURED) {
            // Textured faces must point at a loaded material that the spans can address.
            const G3DMaterial* m = G3DMaterialAt(face.Material);
            if (!m || !m->SpanAddressable()) std::abort();
        }
        // Every face is checked, but only the first 300 are drawn, which bounds the time spent on
        // large meshes.
        if (++drawn > 300) continue;
        g3dfuzz::DrawFace(Corner(*mesh, face, 0), Corner(*mesh, face, 1), Corner(*mesh, face, 2), face.Material,
                          face.Colour);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dmfuzz::QuietReports();
    // Materials are laid out only by the first Start, the one that enters the new folder.
    if (g3dfuzz::Start("g3dmodel")) LayOutMaterials();
    ReadAndDraw(data, size);
    // The same bytes are read again under the second game's rows. The variant and colour mask come
    // back when game2 leaves scope at return.
    const g3dfuzz::Game2Rows game2;
    ReadAndDraw(data, size);
    return 0;
}

std::vector<std::string> DmFuzzSeeds()
{
    std::vector<std::string> seeds = {"", "G3DM", "G3DMHEAD"};
    for (const auto& [name, model] : dmtools::SampleModelSet().models) seeds.push_back(dmtools::WriteG3dm(model));
    dmtools::G3dmModel m;
    m.tmap = {{0xFF8040, "m16.bmp"}, {0x00FF00, "s64.bmp"}, {0x0000FF, "w512.bmp"}, {0, "none.bmp"}};
    m.vertices = {{-65536, -65536, 0}, {65536 * 8, 65536, 65536}, {0, 65536 * 9, 65536 * 3}};
    m.normals = {{0, 0, 65536}, {0, 46341, 46341}};
    // This builds eight flag values times four TMAP entries, 32 faces in all. Entry 3 names a
    // material that is never written, and normal index 7 lies past the two normals.
    for (uint8_t flags = 0; flags < 8; ++flags) {
        for (uint16_t entry = 0; entry < 4; ++entry) {
            dmtools::G3dmFace f;
            f.flags = flags;
            f.tmap = entry;
            f.vertices = {0, 1, 2};
            f.normals = {0, 1, 7};
            f.uv = {0, 0, 4000, 0, 256, 9000};
            m.faces.push_back(f);
        }
    }
    const std::string model = dmtools::WriteG3dm(m);
    seeds.push_back(model);
    seeds.push_back(model.substr(0, model.size() - 5));
    // Valid chunks are reassembled out of order, with junk between them and with COOR repeated.
    const std::string head = dmtools::G3dmChunk("HEAD", dmtools::G3dmHead(7));
    const std::string tmap = dmtools::G3dmChunk("TMAP", dmtools::G3dmTmap(m.tmap));
    const std::string faces = dmtools::G3dmChunk("G3PF", dmtools::G3dmFaces(m.faces));
    const std::string coor = dmtools::G3dmChunk("COOR", dmtools::G3dmCoorRaw({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}));
    seeds.push_back(dmtools::AssembleG3dm({tmap, faces, "JUNK", coor, head}));
    seeds.push_back(dmtools::AssembleG3dm({head, faces, tmap, coor}));
    seeds.push_back(dmtools::AssembleG3dm({head, tmap, coor, coor, faces}));
    // At and over the second game's model limit of 1500 vertices and normals.
    for (size_t count : {size_t(1500), size_t(1501)}) {
        dmtools::G3dmModel big = m;
        big.vertices.resize(count, {65536, 65536, 65536});
        big.normals.resize(count, {0, 0, 65536});
        seeds.push_back(dmtools::WriteG3dm(big));
    }
    return seeds;
}
