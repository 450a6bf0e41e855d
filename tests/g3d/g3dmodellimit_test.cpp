// The model limit row: the second game refuses a model with more than 1500 vertices or
// normals with a warning naming the file; 1500 of each load; the first game has no limit.
#include "tests/g3d/g3dassettest.h"

#include <string>

#include "base/libc/cvvariant.h"

namespace {

constexpr int32_t kOne = 65536;

// A model of the given numbers of vertices and normals and one plain face.
dmtools::G3dmModel Sized(int vertices, int normals)
{
    dmtools::G3dmModel m;
    m.tmap = {{0x00FF00, ""}};
    for (int i = 0; i < vertices; ++i)
        m.vertices.push_back({(i % 50) * kOne, (i / 50) * kOne, 0});
    for (int i = 0; i < normals; ++i)
        m.normals.push_back({0, 0, kOne});
    dmtools::G3dmFace face;
    face.vertices = {0, 1, 2};
    m.faces = {face};
    return m;
}

class G3DModelLimitTest : public g3dtest::AssetTest {
protected:
    void TearDown() override
    {
        CvSetVariant(saved_);
        g3dtest::AssetTest::TearDown();
    }
    CvVariant saved_ = CvGetVariant();
};

TEST_F(G3DModelLimitTest, EachGameLoadsOrRefusesByItsRow)
{
    struct Case {
        CvVariant game;
        int vertices, normals;
        bool loads;
    };
    const Case cases[] = {
        {CvVariant::Game2, 1500, 1500, true},  {CvVariant::Game2, 1501, 3, false},
        {CvVariant::Game2, 3, 1501, false},    {CvVariant::Game1, 1501, 1501, true},
        {CvVariant::Game1, 3000, 2000, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.game)) + ": " + std::to_string(c.vertices) + " vertices, " +
                     std::to_string(c.normals) + " normals");
        CvSetVariant(c.game);
        const std::string name = "limit" + std::to_string(n++) + ".g3d";
        WriteModel(name, dmtools::WriteG3dm(Sized(c.vertices, c.normals)));
        dmtest::ReportCapture reports;
        const int index = G3DModelGet(name.c_str());
        if (c.loads) {
            ASSERT_GE(index, 0);
            EXPECT_EQ(G3DModelAt(index)->VertexCount(), c.vertices);
            EXPECT_EQ(G3DModelAt(index)->NormalCount(), c.normals);
            EXPECT_TRUE(reports.Boxes().empty());
            continue;
        }
        EXPECT_EQ(index, -1);
        ASSERT_EQ(reports.Boxes().size(), 1u);
        EXPECT_NE(reports.Boxes()[0].text.find(L"and is refused: " + std::wstring(name.begin(), name.end())),
                  std::wstring::npos);
        EXPECT_NE(reports.Boxes()[0].text.find(c.vertices > 1500 ? L"1501 vertices" : L"1501 normals"),
                  std::wstring::npos);
    }
}

}  // namespace
