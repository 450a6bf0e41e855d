// The material registry's colour mask: the default leaves palettes bit for bit as
// read; (255, 0, 255) clears the green bits of both palettes; materials loaded or
// loaded again take it; empty slots and a null material are skipped; a new start
// puts the default back.
#include "tests/g3d/g3dassettest.h"

#include <cstring>

namespace {

class G3DColorMaskTest : public g3dtest::AssetTest {
protected:
    void SetUp() override
    {
        g3dtest::AssetTest::SetUp();
        image_ = g3dtest::TestMaterial(32, 32);
        for (uint32_t i = 0; i < 256; ++i)
            image_.palette[i] = i * 0x010101u ^ 0x00FF7F3Fu;
        WriteMaterial("mask.bmp", image_);
        file_ = dmtest::ReadFile("materials/mask.bmp");
        reference_ = G3DMaterial::Read(reinterpret_cast<const uint8_t*>(file_.data()), file_.size(), "mask.bmp");
        ASSERT_NE(reference_, nullptr);
    }

    dmtools::MaterialImage image_;
    std::string file_;
    std::unique_ptr<G3DMaterial> reference_;  // as the file reader makes it
};

TEST_F(G3DColorMaskTest, TheDefaultMaskLeavesThePalettesAsRead)
{
    // The default mask keeps every bit of RGB565, so a material loaded under it must match the
    // unmasked reference byte for byte.
    EXPECT_EQ(G3DMaterialColorMask().rgb565, 0xFFFF);
    const int index = G3DMaterialGet("mask.bmp");
    ASSERT_GE(index, 0);
    const G3DMaterial* m = G3DMaterialAt(index);
    EXPECT_EQ(std::memcmp(m->Palette, reference_->Palette, sizeof m->Palette), 0);
    EXPECT_EQ(std::memcmp(m->ExpandedPalette, reference_->ExpandedPalette, sizeof m->ExpandedPalette), 0);
}

TEST_F(G3DColorMaskTest, NoGreenClearsTheGreenBitsOfBothPalettes)
{
    struct Case {
        int32_t r, g, b, rgb565;
    };
    // Each channel keeps its top bits and out-of-range values are clamped first: for example, red
    // 300 gives 0xF800, green -5 gives 0, and blue 128 >> 3 gives 0x10, which together make
    // 0xF810. Low bits below 565 precision, as in (7, 3, 7), give 0.
    for (const Case& c : {Case{255, 0, 255, 0xF81F}, Case{255, 255, 255, 0xFFFF}, Case{0, 255, 0, 0x07E0},
                          Case{0xF8, 0xFC, 0xF8, 0xFFFF}, Case{0x07, 0x03, 0x07, 0}, Case{300, -5, 128, 0xF810}})
        EXPECT_EQ(G3DMaterialSetColorMask(c.r, c.g, c.b), c.rgb565) << c.r << " " << c.g << " " << c.b;

    // The mask is set before the first load here, so the material takes it as it is read.
    EXPECT_EQ(G3DMaterialSetColorMask(255, 0, 255), 0xF81F);
    const int index = G3DMaterialGet("mask.bmp");
    ASSERT_GE(index, 0);
    const G3DMaterial* m = G3DMaterialAt(index);
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(m->Palette[i], reference_->Palette[i] & 0xF81F) << i;
        // Green in the expanded palette lies within 0xFF00; the other bits must be those of the
        // reference.
        ASSERT_EQ(m->ExpandedPalette[i] & 0xFF00u, 0u) << i;
        ASSERT_EQ(m->ExpandedPalette[i], reference_->ExpandedPalette[i] & ~0xFF00u) << i;
    }
}

TEST_F(G3DColorMaskTest, LoadedAndReloadedMaterialsTakeTheMask)
{
    const int before = G3DMaterialGet("mask.bmp");  // loaded under the default mask
    WriteMaterial("other.bmp", image_);
    G3DMaterialSetColorMask(0, 255, 0);
    // Setting the mask changes only materials loaded afterwards, not the one already in its slot.
    EXPECT_EQ(G3DMaterialAt(before)->Palette[200], reference_->Palette[200]) << "only what loads takes it";
    const int after = G3DMaterialGet("other.bmp");
    EXPECT_EQ(G3DMaterialAt(after)->Palette[200], reference_->Palette[200] & 0x07E0);

    // A null material must be skipped without effect, and applying to all must pass over empty
    // slots.
    G3DMaterialApplyColorMask(nullptr);
    G3DMaterialApplyColorMaskAll();  // slots after the two are empty
    EXPECT_EQ(G3DMaterialAt(before)->Palette[200], reference_->Palette[200] & 0x07E0);
    EXPECT_EQ(G3DMaterialAt(before)->ExpandedPalette[200], reference_->ExpandedPalette[200] & (63u << 10));

    // Reloading reads the files again and must apply the current mask to each of them.
    G3DMaterialReloadAll();
    for (int index : {before, after}) {
        EXPECT_EQ(G3DMaterialAt(index)->Palette[200], reference_->Palette[200] & 0x07E0) << index;
        EXPECT_EQ(G3DMaterialAt(index)->ExpandedPalette[7], reference_->ExpandedPalette[7] & (63u << 10)) << index;
    }

    // A new start puts back the default mask with full green.
    G3DMaterialInit();
    EXPECT_EQ(G3DMaterialColorMask().rgb565, 0xFFFF);
    EXPECT_EQ(G3DMaterialColorMask().green, 255);
}

}  // namespace
