// The second game's background files and the writer's refusals of picture sizes.
#include "tools/sampledata/background2.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using dmtools::BmpImage;

// Every pixel gets the same value; only the size matters to the refusals.
BmpImage Sized(int width, int height)
{
    BmpImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0x808080);
    return image;
}

TEST(Background2SampleData, PicturesAndBackgroundFileButNoTunnelTables)
{
    const dmtools::DataSet set = dmtools::SampleData(2);
    for (const char* name : {dmtools::kBackground2File, dmtools::kTunnelFlare, dmtools::kTunnelTexture,
                             dmtools::kRippleTexture, "gfx/background/giant2.bmp", "gfx/background/moon2.bmp"})
        EXPECT_TRUE(set.count(name)) << name;
    // StoreSpelling is applied to every name, and none may contain "tunnelarrays": the set carries
    // no tunnel tables.
    for (const auto& [name, bytes] : set)
        EXPECT_EQ(dmtools::StoreSpelling(name).find("tunnelarrays"), std::string::npos) << name;
    const std::string& ini = set.at(dmtools::kBackground2File);
    EXPECT_NE(ini.find("[deepspace]"), std::string::npos);
    EXPECT_NE(ini.find("giant2.bmp"), std::string::npos);
    // The tunnel texture belongs to the second game's set only.
    EXPECT_FALSE(dmtools::SampleData(1).count(dmtools::kTunnelTexture));
}

TEST(Background2SampleData, WriterRefusesOtherTextureSizesAndALargeFlare)
{
    // The cases mark the edges: a flare up to 480 wide and 500 tall passes, and one column or row
    // more is refused. Of the sizes tried, only a 64 by 64 tunnel texture and a 512 by 512 ripple
    // picture pass.
    const struct {
        const char* name;
        BmpImage flare, texture, ripple;
        bool refused;
    } cases[] = {
        {"the sample sizes", Sized(96, 96), Sized(64, 64), Sized(512, 512), false},
        {"a flare as large as the tunnel", Sized(480, 500), Sized(64, 64), Sized(512, 512), false},
        {"a flare one row too tall", Sized(480, 501), Sized(64, 64), Sized(512, 512), true},
        {"a flare one column too wide", Sized(481, 10), Sized(64, 64), Sized(512, 512), true},
        {"a 32 x 32 tunnel texture", Sized(96, 96), Sized(32, 32), Sized(512, 512), true},
        {"a 128 x 64 tunnel texture", Sized(96, 96), Sized(128, 64), Sized(512, 512), true},
        {"a 256 x 256 ripple picture", Sized(96, 96), Sized(64, 64), Sized(256, 256), true},
        {"a 1024 x 512 ripple picture", Sized(96, 96), Sized(64, 64), Sized(1024, 512), true},
    };
    for (const auto& c : cases) {
        // Both refusals are joined, so a case counts as refused when either check gives a reason;
        // the reason is printed on a mismatch.
        const std::string why = dmtools::RefuseTunnelPictures(c.flare, c.texture) + dmtools::RefuseRippleTexture(c.ripple);
        EXPECT_EQ(!why.empty(), c.refused) << c.name << ": " << why;
    }
    // The writer's own pictures pass its checks, or building the set would throw.
    EXPECT_NO_THROW(dmtools::Background2Data());
}

}  // namespace
