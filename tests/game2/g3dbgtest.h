// Shared by the second game's background tests: the renderer's scene fixture under
// the second game's 480 x 640 layout, a battle camera over rows 0 to 511 (centre
// 240, 256), the plasma counters reset, and writers for the tunnel's pictures.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "base/libc/cvvariant.h"
#include "game2/g3dbgraster.h"
#include "game2/g3dbgstars2.h"
#include "tests/g3d/g3dscenetest.h"
#include "tests/support/testsupport.h"

namespace g2bgtest {

using g3dtest::kOne;

class BackgroundTest : public g3dtest::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        CvSetVariant(CvVariant::Game2);
        UseLayout(G3DRaster::Game2Layout);
        camera_ = std::make_unique<G3DCamera>(0, 512, 0, 480, 1365, 1365, 512);
        scene_.SetCamera(camera_.get());
        game2::G3DBGRaster::Counters() = {};
    }
    void TearDown() override
    {
        SceneTest::TearDown();
        CvSetVariant(CvVariant::Game1);
    }

    // The tunnel's flare (side x side of one colour) and its texture (texel i of
    // colour(i)), and the folder the table file is written into.
    template <class Colour>
    void WriteTunnelPictures(int flareSide, uint32_t flareColour, int textureSide, Colour colour)
    {
        WriteBitmap("gfx/background/tunnelflare.bmp", flareSide, flareSide,
                    [flareColour](int, int) { return flareColour; });
        WriteBitmap("gfx/background/tunneltex.bmp", textureSide, textureSide,
                    [colour, textureSide](int x, int y) { return colour(y * textureSide + x); });
        std::filesystem::create_directories("gfx/efx");
    }
    void WriteTunnelPictures()
    {
        WriteTunnelPictures(8, 0x000008, 64, [](int) { return 0xFFFFFFu; });
    }

    void Fill(uint16_t value) { std::fill(frame_.begin(), frame_.end(), value); }

    dmtest::ReportCapture capture_;
};

}  // namespace g2bgtest
