// The version text: rendered in the named font and placed at the top right of the
// display (5 pixels from the right and top edges) at z 100.
#include "game2/zvversiontext.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "tests/game2/game2test.h"
#include "tests/modules/layers/support/fontfiles.h"

namespace {

using VersionTextTest = g2test::Game2Test;

TEST_F(VersionTextTest, TopRightAtZ100)
{
    const std::string chars = "Version: 1.0";
    dmtest::WriteFontFiles("version", dmtest::GlyphStrip(std::vector<int>(chars.size(), 3),
                                                         std::vector<uint32_t>(chars.size(), 0xFFFFFF), 7),
                           chars);
    CVLAYER_SPRITES layer;
    game2::AddVersionText(&layer, L"version");
    ASSERT_EQ(layer.Sprites.Count(), 1);
    const CVSPRITE* text = layer.Sprites[0];
    EXPECT_GT(text->SizeX, 20);
    EXPECT_EQ(text->PosX, 480 - text->SizeX - 5);
    EXPECT_EQ(text->PosY, 5);
    EXPECT_EQ(text->PosZ, 100);
    EXPECT_TRUE(capture.Boxes().empty());
}

}  // namespace
