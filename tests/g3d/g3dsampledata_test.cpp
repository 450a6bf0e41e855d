// The sample models and materials load through the engine as described, and the
// generator refuses what the engine would mishandle, saying why.
#include "tests/g3d/g3dassettest.h"

#include "tools/sampledata/models.h"
#include "tools/sampledata/sampledata.h"
#include "tests/support/sampleset.h"

namespace {

using dmtools::G3dmFace;
using dmtools::G3dmModel;
using dmtools::ModelSet;
using g3dtest::AssetTest;

// Adds nothing to AssetTest.
class G3DSampleDataTest : public AssetTest {};

TEST_F(G3DSampleDataTest, SampleModelsLoadWithTheirMaterialsAndNormals)
{
    // Each game's set must list the first drone before it is written; the checks below run only
    // after both sets are written.
    for (int game : {1, 2}) {
        ASSERT_TRUE(dmtest::SampleSet(game).count("models/sample/drone_0.g3d")) << game;
        ASSERT_TRUE(dmtest::WriteSampleSet(game));
    }
    for (const char* name : {"sample/drone_0.g3d", "sample/drone_1.g3d", "sample/drone_2.g3d"}) {
        const G3DMesh* mesh = G3DModelAt(G3DModelGet(name));
        ASSERT_NE(mesh, nullptr) << name;
        EXPECT_GT(mesh->NormalCount(), 0) << name;
        EXPECT_LE(mesh->VertexCount(), 1000) << name;
        // The radius is 16.16 fixed point, so dividing by 65536 gives units; it must be 1.73
        // within 0.01.
        EXPECT_NEAR(mesh->Radius / 65536.0, 1.73, 0.01) << name;
        for (const G3DFace& face : mesh->Faces) {
            EXPECT_TRUE(face.Flags & G3DFACE_TEXTURED) << name << ": every face keeps its texture";
            // Each face's first normal index must fall inside the mesh's normals.
            EXPECT_LT(face.Normals[0], mesh->NormalCount()) << name;
        }
    }
    // Materials are found by file name; the widths checked are the ones the loader recorded.
    const G3DMaterial* hull = G3DMaterialAt(G3DMaterialFind("hull64.bmp"));
    const G3DMaterial* glow = G3DMaterialAt(G3DMaterialFind("glow32.bmp"));
    ASSERT_NE(hull, nullptr);
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(hull->Width(), 64);
    EXPECT_EQ(glow->Width(), 32);
    const G3DMesh* beacon = G3DModelAt(G3DModelGet("sample/beacon.g3d"));
    ASSERT_NE(beacon, nullptr);
    // No beacon face may carry the texture flag.
    for (const G3DFace& face : beacon->Faces)
        EXPECT_FALSE(face.Flags & G3DFACE_TEXTURED);
}

TEST(SampleModels, RefusalsSayWhy)
{
    // Every case starts from a copy of this set, so each shows a single change.
    const ModelSet sample = dmtools::SampleModelSet();
    // Copies the set, gives the change the model first in map order together with the set, and
    // answers the changed copy; sample itself stays as loaded.
    auto withModel = [&](auto change) {
        ModelSet set = sample;
        G3dmModel& m = set.models.begin()->second;
        change(m, set);
        return set;
    };
    G3dmFace textured;
    textured.flags = dmtools::kG3dmTextured;
    struct Case {
        const char* what;
        ModelSet set;
        const char* because;
    };
    // Each case breaks one rule, and the reason given must contain the quoted words.
    const Case cases[] = {
        {"material 48 wide", withModel([](G3dmModel&, ModelSet& s) { s.materials["hull64.bmp"].width = 48; }),
         "not a power of two"},
        {"textured use of a 512-wide material",
         withModel([](G3dmModel&, ModelSet& s) {
             // Width, height and pixel count are changed together, so the pixel count still
             // matches and only the width is at fault.
             s.materials["hull64.bmp"].width = 512;
             s.materials["hull64.bmp"].height = 512;
             s.materials["hull64.bmp"].pixels.assign(512 * 512, 0);
         }),
         "wider than"},
        {"textured use of a material less tall than wide",
         withModel([](G3dmModel&, ModelSet& s) {
             // The pixels are resized to match 32 rows of 64, so the only fault left is a height
             // below the width.
             s.materials["hull64.bmp"].height = 32;
             s.materials["hull64.bmp"].pixels.resize(64 * 32);
         }),
         "less tall than wide"},
        {"textured use of a missing material", withModel([](G3dmModel&, ModelSet& s) { s.materials.erase("glow32.bmp"); }),
         "not in the set"},
        {"TMAP index", withModel([](G3dmModel& m, ModelSet&) { m.faces[0].tmap = 9; }), "TMAP entry 9"},
        {"vertex index", withModel([](G3dmModel& m, ModelSet&) { m.faces[0].vertices[1] = 500; }), "vertex 500"},
        {"normal index", withModel([](G3dmModel& m, ModelSet&) { m.faces[0].normals[0] = 900; }), "normal 900"},
        {"101 TMAP entries", withModel([](G3dmModel& m, ModelSet&) { m.tmap.resize(101); }), "over 100"},
        {"1001 vertices", withModel([](G3dmModel& m, ModelSet&) { m.vertices.resize(1001, {0, 0, 0}); }), "over the 1000"},
        {"1801 normals", withModel([](G3dmModel& m, ModelSet&) { m.normals.resize(1801, {65536, 0, 0}); }), "over the 1800"},
        {"a box of 105 units a side (diagonal ~182)",
         withModel([](G3dmModel& m, ModelSet&) { m.vertices[0] = {105 * 65536, 105 * 65536, 105 * 65536}; }),
         "181 units"},
    };
    // A refused set must say why and add nothing to out.
    for (const Case& c : cases) {
        dmtools::DataSet out;
        std::string why;
        EXPECT_FALSE(dmtools::AddModelSet(c.set, out, why)) << c.what;
        EXPECT_NE(why.find(c.because), std::string::npos) << c.what << ": " << why;
        EXPECT_TRUE(out.empty()) << c.what;
    }
    // A box just under the limit passes: 104 units a side from -1, a diagonal of ~180.
    ModelSet near = withModel([](G3dmModel& m, ModelSet&) { m.vertices[0] = {103 * 65536, 103 * 65536, 103 * 65536}; });
    // A fresh out and why, so nothing left by the refused cases can pass or fail this check.
    dmtools::DataSet out;
    std::string why;
    // On failure the message shows the refusal reason.
    EXPECT_TRUE(dmtools::AddModelSet(near, out, why)) << why;
}

}  // namespace
