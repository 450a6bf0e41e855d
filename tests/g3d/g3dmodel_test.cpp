// Models: coordinates, box and radius, TMAP colours and materials, face records of
// every length, texture scaling and the faces that lose their texture, every refused
// file, and the model registry.
#include "tests/g3d/g3dassettest.h"

#include <filesystem>

namespace {

using dmtools::AssembleG3dm;
using dmtools::G3dmChunk;
using dmtools::G3dmFace;
using dmtools::G3dmModel;
using g3dtest::AssetTest;
using g3dtest::TestMaterial;

// One unit in 16.16 fixed point, as the radius check in BoxAndRadiusOfTheUnitCube divides by
// 65536.0 to get about 1.732.
constexpr int32_t kOne = 65536;

// One triangle over a 64-wide material with a texture, the other plain.
G3dmModel TwoFaces()
{
    G3dmModel m;
    // Entry 0 names the 64-wide material written in SetUp; entry 1 has an empty name. In RGB565,
    // 0xFF8040 reads back as (31<<11)|(32<<5)|8 = 0xFC08 and 0x00FF00 as 63<<5 = 0x07E0.
    m.tmap = {{0xFF8040, "tex64.bmp"}, {0x00FF00, ""}};
    m.vertices = {{-kOne, -kOne, -kOne}, {kOne, kOne, kOne}, {kOne, -kOne, kOne}};
    m.normals = {{kOne, 0, 0}, {0, kOne, 0}, {0, 0, kOne}};
    G3dmFace tex;
    tex.flags = dmtools::kG3dmTextured | dmtools::kG3dmNormals3;
    tex.tmap = 0;
    tex.vertices = {0, 1, 2};
    tex.normals = {0, 1, 2};
    // The u,v pairs are in 256ths of the material width. On the 64-wide material they shift right
    // by 2: 128→32, 255→63, 256→64, 512→128.
    tex.uv = {0, 128, 255, 64, 256, 512};
    G3dmFace plain;
    // No flags are set, so the face is untextured with one normal. Its uv and second and third
    // normals are never written, and the mesh reads them as 0.
    plain.tmap = 1;
    plain.vertices = {2, 1, 0};
    plain.normals = {1, 0, 0};
    m.faces = {tex, plain};
    return m;
}

// Returns null when G3DMesh::Read refuses the bytes; "test" is the name passed with them.
std::unique_ptr<G3DMesh> Read(const std::string& bytes)
{
    return G3DMesh::Read(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), "test");
}

// The five chunks of TwoFaces() (its vertices replaced by three small ones).
struct Chunks {
    // Each chunk is encoded on its own so that tests can reorder, repeat, drop or corrupt single
    // chunks. The HEAD version 7 is one the reader accepts, unlike 6 and 8 in the refusal cases.
    explicit Chunks(const G3dmModel& m)
        : head(G3dmChunk("HEAD", dmtools::G3dmHead(7))), tmap(G3dmChunk("TMAP", dmtools::G3dmTmap(m.tmap))),
          coor(G3dmChunk("COOR", dmtools::G3dmCoorRaw({{0, 0, 0}, {10, 10, 10}, {20, 0, 20}}))),
          norm(G3dmChunk("NORM", dmtools::G3dmNorm(m.normals))), faces(G3dmChunk("G3PF", dmtools::G3dmFaces(m.faces)))
    {
    }
    std::string head, tmap, coor, norm, faces;
};

class G3DModelTest : public AssetTest {
protected:
    void SetUp() override
    {
        AssetTest::SetUp();
        // Written before every test so that TMAP entry 0 resolves to a usable 64 x 64 material.
        WriteMaterial("tex64.bmp", TestMaterial(64, 64));
    }
};

TEST_F(G3DModelTest, CoordinatesAreTenthsTruncatedTowardZero)
{
    // Raw coordinates are tenths, divided by 10 and truncated toward zero: 655360→65536, -15→-1,
    // 15→1, -655369→-65536, and 9 and -9 both →0.
    const std::string file = AssembleG3dm({G3dmChunk("COOR", dmtools::G3dmCoorRaw({{655360, -15, 15},
                                                                                   {-655369, 9, -9}}))});
    const auto mesh = Read(file);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->VertexCount(), 2);
    EXPECT_EQ(mesh->Vertices[0].x, 65536);
    EXPECT_EQ(mesh->Vertices[0].y, -1);
    EXPECT_EQ(mesh->Vertices[0].z, 1);
    EXPECT_EQ(mesh->Vertices[1].x, -65536);
    EXPECT_EQ(mesh->Vertices[1].y, 0);
    EXPECT_EQ(mesh->Vertices[1].z, 0);
    EXPECT_EQ(mesh->FaceCount(), 0);
    EXPECT_EQ(mesh->NormalCount(), 0) << "no NORM chunk: no normals";
}

TEST_F(G3DModelTest, BoxAndRadiusOfTheUnitCube)
{
    G3dmModel m;
    for (int i = 0; i < 8; ++i)
        m.vertices.push_back({i & 1 ? kOne : -kOne, i & 2 ? kOne : -kOne, i & 4 ? kOne : -kOne});
    const auto mesh = Read(dmtools::WriteG3dm(m));
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->BoxMin.x, -kOne);
    EXPECT_EQ(mesh->BoxMin.y, -kOne);
    EXPECT_EQ(mesh->BoxMin.z, -kOne);
    EXPECT_EQ(mesh->BoxMax.x, kOne);
    EXPECT_EQ(mesh->BoxMax.y, kOne);
    EXPECT_EQ(mesh->BoxMax.z, kOne);
    // (512^2 * 3) is 786432; its root in 16.16 is sqrt(12), halved.
    EXPECT_EQ(mesh->Radius, G3DFixSqrt(786432) >> 1);
    // With each extent shifted right by 8 before squaring, the cube's 2*kOne becomes 512. The
    // result is a half diagonal of about sqrt(3).
    EXPECT_NEAR(mesh->Radius / 65536.0, 1.7320508, 0.002);
}

TEST_F(G3DModelTest, RadiusSumWrapsForHugeBoxes)
{
    // A box diagonal beyond ~181 units wraps the 32-bit sum of squares; no undefined behaviour.
    G3dmModel m;
    m.vertices = {{-150 * kOne, -150 * kOne, -150 * kOne}, {150 * kOne, 150 * kOne, 150 * kOne}};
    const auto mesh = Read(dmtools::WriteG3dm(m));
    ASSERT_NE(mesh, nullptr);
    // d is 300*256 = 76800. 3*d*d is 17,694,720,000, which wraps modulo 2^32 to 514,850,816. The
    // unsigned product gives the same wrap without signed overflow.
    const int32_t d = (300 * kOne) >> 8;
    const uint32_t sum = 3u * static_cast<uint32_t>(d) * static_cast<uint32_t>(d);
    EXPECT_EQ(mesh->Radius, G3DFixSqrt(static_cast<int32_t>(sum)) >> 1);
}

TEST_F(G3DModelTest, FacesTakeColourMaterialAndTexels)
{
    const auto mesh = Read(dmtools::WriteG3dm(TwoFaces()));
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->FaceCount(), 2);
    const G3DFace& tex = mesh->Faces[0];
    EXPECT_EQ(tex.Colour, 0xFC08);
    EXPECT_EQ(tex.Material, G3DMaterialFind("tex64.bmp"));
    EXPECT_EQ(tex.Flags, G3DFACE_TEXTURED | G3DFACE_NORMALS3);
    EXPECT_EQ(tex.Normals[0], 0);
    EXPECT_EQ(tex.Normals[2], 2);
    // 256ths of the width: >> 2 on a 64-wide material, for u and v alike.
    const int32_t want[6] = {0, 32, 63, 16, 64, 128};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(tex.Tex[i], want[i]) << i;
    const G3DFace& plain = mesh->Faces[1];
    // 0x00FF00 keeps only green, the six green bits in RGB565.
    EXPECT_EQ(plain.Colour, 0x07E0);
    // 0xFFFF is the value a face holds when it has no material.
    EXPECT_EQ(plain.Material, 0xFFFF) << "an empty TMAP name names no material";
    EXPECT_EQ(plain.Flags, 0);
    EXPECT_EQ(plain.Vertices[0], 2);
    EXPECT_EQ(plain.Normals[0], 1);
}

TEST_F(G3DModelTest, FaceRecordsOfEveryLengthMixed)
{
    G3dmModel m = TwoFaces();
    m.faces.clear();
    // Bit 1 adds 4 bytes to the record: 23 for a textured face with one normal, 27 with three.
    EXPECT_EQ(dmtools::G3dmFaceRecord(G3dmFace{2, 0, {}, {}, {}}).size(), 23u);
    EXPECT_EQ(dmtools::G3dmFaceRecord(G3dmFace{3, 0, {}, {}, {}}).size(), 27u);
    // Every combination of bits 0 and 1 appears, some alongside bit 4 (7 and 4), in mixed order.
    // This checks that a record of one length does not shift the next.
    for (uint8_t flags : {2, 3, 0, 1, 2, 7, 4, 3}) {
        G3dmFace f;
        f.flags = flags;
        // Odd flags use entry 1, which has no material.
        f.tmap = static_cast<uint16_t>(flags & 1);
        // The first vertex index cycles 0, 1, 2 across the eight faces.
        f.vertices = {static_cast<uint16_t>(m.faces.size() % 3), 1, 2};
        f.normals = {flags, static_cast<uint16_t>(flags + 1), static_cast<uint16_t>(flags + 2)};
        f.uv = {4, 8, 12, 16, 20, 24};
        m.faces.push_back(f);
    }
    const auto mesh = Read(dmtools::WriteG3dm(m));
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->FaceCount(), 8);
    for (size_t i = 0; i < m.faces.size(); ++i) {
        const G3dmFace& want = m.faces[i];
        const G3DFace& got = mesh->Faces[i];
        EXPECT_EQ(got.Vertices[0], want.vertices[0]) << i;
        EXPECT_EQ(got.Normals[0], want.normals[0]) << i;
        // Without bit 1, only the first normal is read and the third stays 0.
        EXPECT_EQ(got.Normals[2], want.flags & 1 ? want.normals[2] : 0) << i;
        // Entry 1 has no material, so only textured faces on entry 0 keep their texture.
        const bool textured = (want.flags & 2) && want.tmap == 0;
        EXPECT_EQ(got.Flags, textured ? want.flags : want.flags & ~2) << i;
        // uv 24 becomes 24>>2 = 6 on the 64-wide material. It stays 24 when the texture bit is set
        // but dropped, and is 0 when no uv was stored.
        EXPECT_EQ(got.Tex[5], textured ? 6 : (want.flags & 2 ? 24 : 0)) << i << ": unscaled without a material";
    }
}

TEST_F(G3DModelTest, TexturedFacesOnUnusableMaterialsKeepTheirColour)
{
    // 512 x 512 and 64 x 32 are refused as textures; 16 x 16 is accepted, as is the 64 x 64 from
    // SetUp.
    WriteMaterial("wide512.bmp", TestMaterial(512, 512));
    WriteMaterial("short64.bmp", TestMaterial(64, 32));
    WriteMaterial("ok16.bmp", TestMaterial(16, 16));
    for (const char* name : {"missing.bmp", "wide512.bmp", "short64.bmp", "ok16.bmp"}) {
        G3dmModel m = TwoFaces();
        m.tmap[0].name = name;
        const auto mesh = Read(dmtools::WriteG3dm(m));
        ASSERT_NE(mesh, nullptr) << name;
        const G3DFace& face = mesh->Faces[0];
        const bool usable = std::string(name) == "ok16.bmp";
        EXPECT_EQ((face.Flags & G3DFACE_TEXTURED) != 0, usable) << name;
        EXPECT_EQ(face.Colour, 0xFC08) << name;
        EXPECT_EQ(face.Material, static_cast<uint16_t>(G3DMaterialFind(name))) << name;
        // On the 16-wide material, 512 scales to 512*16/256 = 32, that is 512>>4.
        EXPECT_EQ(face.Tex[5], usable ? 512 >> 4 : 512) << name << ": scaled only when textured";
    }
}

TEST_F(G3DModelTest, ChunksInAnyOrderAndUnknownTagsStepFourBytes)
{
    const G3dmModel m = TwoFaces();
    const Chunks ch(m);
    const std::string &head = ch.head, &tmap = ch.tmap, &coor = ch.coor, &norm = ch.norm, &faces = ch.faces;
    // COOR after G3PF: the vertex indices are checked once the file is read.
    auto mesh = Read(AssembleG3dm({tmap, faces, norm, coor, head}));
    ASSERT_NE(mesh, nullptr);
    // The three vertices come from the small raw COOR in Chunks.
    EXPECT_EQ(mesh->VertexCount(), 3);
    EXPECT_EQ(mesh->FaceCount(), 2);
    // An unknown tag moves on by its four bytes only.
    EXPECT_NE(Read(AssembleG3dm({head, "JUNK", tmap, "ABCDEFGH", coor, faces})), nullptr);
    // Its size and payload are read as tags: four bytes of payload keep the chunks after
    // it in step, three leave a tag cut short at the end.
    mesh = Read(AssembleG3dm({head, G3dmChunk("JUNK", "abcd"), tmap, coor, faces}));
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->FaceCount(), 2);
    EXPECT_EQ(Read(AssembleG3dm({head, G3dmChunk("JUNK", "xyz"), tmap, coor, faces})), nullptr);
}

TEST_F(G3DModelTest, RefusedFiles)
{
    const G3dmModel m = TwoFaces();
    const Chunks ch(m);
    const std::string &head = ch.head, &tmap = ch.tmap, &coor = ch.coor, &norm = ch.norm, &faces = ch.faces;
    const std::string good = AssembleG3dm({head, tmap, coor, norm, faces});
    ASSERT_NE(Read(good), nullptr);

    G3dmModel badTmap = m;
    // Index 2 into a TMAP of two entries.
    badTmap.faces[1].tmap = 2;
    G3dmModel badVertex = m;
    // Index 3 into three vertices.
    badVertex.faces[0].vertices[2] = 3;
    G3dmModel badNormal = m;
    badNormal.faces[0].normals[2] = 700;
    EXPECT_NE(Read(dmtools::WriteG3dm(badNormal)), nullptr) << "normal indices are not refused";

    // 101 entries with colour 0 and no name.
    std::vector<dmtools::G3dmMaterialEntry> many(101, dmtools::G3dmMaterialEntry{0, ""});
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"wrong magic", AssembleG3dm({head, tmap, coor, faces}, "G3DX")},
        {"version 6", AssembleG3dm({G3dmChunk("HEAD", dmtools::G3dmHead(6)), tmap, coor, faces})},
        {"101 TMAP entries", AssembleG3dm({head, G3dmChunk("TMAP", dmtools::G3dmTmap(many))})},
        {"TMAP index out of range", dmtools::WriteG3dm(badTmap)},
        {"vertex index out of range", dmtools::WriteG3dm(badVertex)},
        {"faces without vertices", AssembleG3dm({head, tmap, faces})},
        {"G3PF before TMAP", AssembleG3dm({head, faces, tmap, coor})},
        {"G3PF without TMAP", AssembleG3dm({head, coor, faces})},
        {"repeated HEAD", AssembleG3dm({head, tmap, coor, faces, head})},
        {"repeated TMAP", AssembleG3dm({head, tmap, tmap, coor, faces})},
        {"repeated COOR", AssembleG3dm({head, tmap, coor, coor, faces})},
        {"repeated NORM", AssembleG3dm({head, tmap, coor, norm, norm, faces})},
        {"repeated G3PF", AssembleG3dm({head, tmap, coor, faces, faces})},
        {"a tag cut short", good + "NO"},
        {"a chunk without its size", AssembleG3dm({head, tmap, coor, faces}) + "NORM"},
        {"COOR count past the end", AssembleG3dm({head, tmap, G3dmChunk("COOR", dmtools::G3dmCoorRaw({{0, 0, 0}})
                                                                                   .replace(0, 4, "\xFF\xFF\xFF\x0F"))})},
        {"G3PF count past the end", AssembleG3dm({head, tmap, coor, G3dmChunk("G3PF", dmtools::G3dmFaces(m.faces)
                                                                                         .replace(0, 4, "\x03\0\0\0", 4))})},
        {"NORM count past the end", AssembleG3dm({head, G3dmChunk("NORM", std::string("\xFF\xFF\xFF\xFF", 4))})},
    };
    // Each case alone must make the reader return null.
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.bytes), nullptr) << c.what;
    // Every cut inside a chunk is refused; cuts between chunks leave a smaller valid file.
    size_t cutsRefused = 0;
    // Starts at 4 so that every cut keeps the magic.
    for (size_t n = 4; n < good.size(); ++n)
        cutsRefused += Read(good.substr(0, n)) == nullptr;
    // Five of the cuts are accepted: the magic alone and the ends of HEAD, TMAP, COOR and NORM.
    // The end of G3PF is the full file, which the loop never reaches. The remaining size-4-5 cuts
    // must be refused.
    EXPECT_EQ(cutsRefused, good.size() - 4 - 5) << "all but the magic alone and the ends of HEAD, TMAP, COOR, NORM";
}

TEST_F(G3DModelTest, RegistryLoadsEachNameOnceAndRefusesQuietly)
{
    WriteModel("ship/a.g3d", dmtools::WriteG3dm(TwoFaces()));
    const int a = G3DModelGet("ship/a.g3d");
    ASSERT_GE(a, 0);
    // The table grows in whole blocks of 16.
    EXPECT_EQ(G3DModelRegistry.Capacity() % 16, 0);
    EXPECT_EQ(G3DModelAt(a)->Name, "ship/a.g3d");
    std::filesystem::remove("models/ship/a.g3d");
    // The file is gone, yet the same slot comes back: a loaded name is not read again.
    EXPECT_EQ(G3DModelGet("ship/a.g3d"), a);
    EXPECT_EQ(G3DModelFind("ship/a.g3d"), a);

    WriteModel("a_model_name_of_twenty_1.g3d", dmtools::WriteG3dm(TwoFaces()));
    const int shared = G3DModelGet("a_model_name_of_twenty_1.g3d");
    ASSERT_GE(shared, 0);
    // The two names match through their first 23 characters and differ only at the 24th. Both
    // resolve to one slot, so only a leading part of a name is compared.
    EXPECT_EQ(G3DModelGet("a_model_name_of_twenty_2.g3d"), shared);

    // Version 8 is refused, so loading fails.
    WriteModel("bad.g3d", "G3DM" + G3dmChunk("HEAD", dmtools::G3dmHead(8)));
    const int freeBefore = G3DModelFreeSlot();
    EXPECT_EQ(G3DModelGet("bad.g3d"), -1);
    EXPECT_EQ(G3DModelGet("none.g3d"), -1);
    // A failed load, whether refused or missing, leaves the slot it would have taken empty.
    EXPECT_EQ(G3DModelAt(freeBefore), nullptr);

    G3DModelRelease("ship/a.g3d");
    EXPECT_EQ(G3DModelFind("ship/a.g3d"), -1);
    // Released slots are handed out again before new ones.
    EXPECT_EQ(G3DModelFreeSlot(), a);
    G3DModelClear();
    EXPECT_EQ(G3DModelFind("a_model_name_of_twenty_1.g3d"), -1);
    // Clear empties the entries but keeps the allocated table.
    EXPECT_GE(G3DModelRegistry.Capacity(), 16) << "the table stays";
}

TEST(G3DRegistry, StartsEmptyAndGrowsBySixteenKeepingIndices)
{
    struct Record {
        std::string Name;
    };
    G3DRegistry<Record> registry;
    EXPECT_EQ(registry.Capacity(), 0);
    EXPECT_EQ(registry.Find("x"), -1);
    EXPECT_EQ(registry.At(0), nullptr);
    EXPECT_EQ(registry.At(-1), nullptr);
    std::vector<Record*> records;
    for (int i = 0; i < 17; ++i) {
        const std::string name = "r" + std::to_string(i);
        // Get calls the loader only for a name it does not hold. It passes the name and the chosen
        // slot, and the loader stores the record there itself; a return of 0 counts as success.
        const int slot = registry.Get(name.c_str(), [&](const char* n, int s) {
            registry.Store(s, std::make_unique<Record>(Record{n}));
            return 0;
        });
        ASSERT_EQ(slot, i);
        // The 17th name grows the table from 16 to 32.
        EXPECT_EQ(registry.Capacity(), i < 16 ? 16 : 32);
        records.push_back(registry.At(i));
    }
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(registry.At(i), records[static_cast<size_t>(i)]);
    EXPECT_EQ(registry.Get("fails", [](const char*, int) { return -1; }), -1);
    // The loader's -1 left slot 17 unused.
    EXPECT_EQ(registry.FreeSlot(), 17);
}

} // namespace
