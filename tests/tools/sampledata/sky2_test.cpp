// The second game's sky material and the refusal of models over its model limit.
#include "tools/sampledata/sky2.h"

#include <gtest/gtest.h>

#include "tools/g3dmwriter.h"

namespace {

TEST(Game2SkyData, ASkyOf512By256InTheSecondGamesSetOnly)
{
    const std::string name = std::string("materials/") + dmtools::kSkyMaterial;
    const dmtools::DataSet sky = dmtools::Game2SkyData();
    ASSERT_EQ(sky.count(name), 1u);
    const std::string& file = sky.at(name);
    ASSERT_GE(file.size(), 26u);
    // The two sizes are read as little-endian 16-bit values from bytes 18–19 and 22–23, which is
    // why at least 26 bytes are required.
    EXPECT_EQ(static_cast<uint8_t>(file[18]) | static_cast<uint8_t>(file[19]) << 8, 512);
    EXPECT_EQ(static_cast<uint8_t>(file[22]) | static_cast<uint8_t>(file[23]) << 8, 256);
    EXPECT_EQ(dmtools::SampleData(2).count(name), 1u);
    EXPECT_EQ(dmtools::SampleData(1).count(name), 0u);
}

TEST(Game2SkyData, ModelsOverTheLimitAreRefused)
{
    EXPECT_EQ(dmtools::RefuseOverModelLimit(dmtools::SampleData(2)), "");
    struct Case {
        size_t vertices, normals;
        const char* why;
    };
    // The limit sits at 1500: exactly 1500 of both passes, and 1501 of either is refused with that
    // count in the message; other.txt does not trip the check in the passing case.
    for (const Case& c : {Case{1500, 1500, ""}, Case{1501, 3, "models/big.g3d: 1501 vertices, over the 1500"},
                          Case{3, 1501, "models/big.g3d: 1501 normals, over the 1500"}}) {
        dmtools::G3dmModel m;
        m.tmap = {{0x00FF00, ""}};
        m.vertices.assign(c.vertices, {0, 0, 0});
        m.normals.assign(c.normals, {0, 0, 65536});
        const dmtools::DataSet set{{"models/big.g3d", dmtools::WriteG3dm(m)}, {"other.txt", "COOR"}};
        EXPECT_EQ(dmtools::RefuseOverModelLimit(set).substr(0, std::string(c.why).size()), c.why);
        // An accepted case must give an empty string, a refused one a non-empty string that begins
        // with the expected text.
        EXPECT_EQ(dmtools::RefuseOverModelLimit(set).empty(), *c.why == 0);
    }
}

}  // namespace
