// Materials: the shapes that load and those refused (including short and malformed
// files), both palettes through the colour correction, reloading, and the registry
// (one load per name, 20-character names, growth, clear, release, start and end).
#include "tests/g3d/g3dassettest.h"

#include <filesystem>

namespace {

using g3dtest::AssetTest;
using g3dtest::TestMaterial;

// Adds nothing to AssetTest; each case writes its files through WriteMaterial or
// WriteMaterialBytes and reads them back through the G3DMaterial registry functions.
class G3DMaterialTest : public AssetTest {};

// Patches a little-endian 16- or 32-bit field of a file.
std::string Patch(std::string bytes, size_t offset, uint32_t value, int size)
{
    // Writes the least significant byte first, one byte per step: value 0xFF00 with size 2 at
    // offset 10 stores 0x00 and then 0xFF; the string is taken by value, so the caller's copy
    // stays as it was.
    for (int i = 0; i < size; ++i)
        bytes[offset + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// 64 = 2^6 gives Log2Width 6, and one byte per pixel gives 64 * 32 = 2048 entries in Pixels.
TEST_F(G3DMaterialTest, SixtyFourByThirtyTwoLoads)
{
    WriteMaterial("m.bmp", TestMaterial(64, 32));
    const int index = G3DMaterialGet("m.bmp");
    ASSERT_EQ(index, 0);
    const G3DMaterial* m = G3DMaterialAt(index);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Log2Width, 6);
    EXPECT_EQ(m->Height, 32);
    EXPECT_EQ(m->Pixels.size(), 2048u);
    EXPECT_EQ(m->Name, "m.bmp");
    EXPECT_FALSE(m->SpanAddressable()) << "less tall than wide: loads, but the spans cannot address it";
    // Rows in file order: the file's first row is the picture's bottom row (y = 31).
    EXPECT_EQ(m->Pixels[0], (0 + 5 * 31) & 255);
    // The expected values take TestMaterial's index at (x, y) as (x + 5y) & 255; Pixels[64 + 3] is
    // column 3 of the second stored row, which the file holds as picture row 30, so 3 + 150 = 153.
    EXPECT_EQ(m->Pixels[64 + 3], (3 + 5 * 30) & 255);
}

TEST_F(G3DMaterialTest, ShapesThatLoadAndShapesRefused)
{
    struct Case {
        int32_t width, height;
        bool topDown;
        bool loads;
    };
    // By these cases, power-of-two sides from 16 to 1024 load whichever side is longer, while 48
    // (not a power of two), 2048, 8 and a top-down file of an accepted size are refused.
    const Case cases[] = {
        {16, 16, false, true},   {1024, 16, false, true}, {16, 1024, false, true}, {256, 512, false, true},
        {48, 48, false, false},  {2048, 16, false, false}, {16, 2048, false, false}, {8, 8, false, false},
        {64, 64, true, false},
    };
    for (const Case& c : cases) {
        dmtools::MaterialImage image = TestMaterial(c.width, c.height);
        image.topDown = c.topDown;
        WriteMaterial("shape.bmp", image);
        const int index = G3DMaterialGet("shape.bmp");
        EXPECT_EQ(index >= 0, c.loads) << c.width << " x " << c.height << (c.topDown ? " top-down" : "");
        if (index < 0) {
            // After a refusal the lowest free slot holds no material, so the failed load did not
            // take a slot.
            EXPECT_EQ(G3DMaterialAt(G3DMaterialFreeSlot()), nullptr) << "a refused file keeps nothing";
        }
        // Emptying the registry lets each case load into slot 0 again.
        G3DMaterialClear();
    }
}

TEST_F(G3DMaterialTest, ShortAndMalformedFilesAreRefused)
{
    const std::string good = dmtools::WriteMaterial(TestMaterial(16, 16));
    // 54 header bytes, a palette of 256 four-byte entries (1024 bytes) and 16 * 16 one-byte pixels
    // (256 bytes).
    ASSERT_EQ(good.size(), 54u + 1024u + 256u);
    dmtools::MaterialImage four = TestMaterial(16, 16);
    std::string fourBits = dmtools::WriteMaterial(four);
    // In the BMP header, offset 28 holds the two-byte bits-per-pixel count, offset 10 the offset
    // of the pixel data and offset 30 the four-byte compression field; the cases below patch these
    // one at a time.
    fourBits = Patch(fourBits, 28, 4, 2);
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"cut inside the header", good.substr(0, 30)},
        {"cut inside the palette", good.substr(0, 54 + 1000)},
        {"one pixel short", good.substr(0, good.size() - 1)},
        {"pixel offset past the end", Patch(good, 10, 0xFF00, 2)},
        {"pixel offset leaving too few pixels", Patch(good, 10, 54 + 1024 + 1, 2)},
        {"4 bits a pixel", fourBits},
        {"24 bits a pixel", Patch(good, 28, 24, 2)},
        {"run-length compressed", Patch(good, 30, 1, 4)},
    };
    for (const Case& c : cases) {
        WriteMaterialBytes("bad.bmp", c.bytes);
        EXPECT_EQ(G3DMaterialGet("bad.bmp"), -1) << c.what;
        EXPECT_EQ(G3DMaterialAt(0), nullptr) << c.what;
        // Read is also given the raw bytes directly, so each refusal is checked both through the
        // registry and with no file or slot involved.
        EXPECT_EQ(G3DMaterial::Read(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), "x"),
                  nullptr)
            << c.what;
    }
    EXPECT_EQ(G3DMaterialGet("missing.bmp"), -1);
    WriteMaterialBytes("good.bmp", good);
    // The good file taking slot 0 shows that none of the refused files above kept a slot.
    EXPECT_EQ(G3DMaterialGet("good.bmp"), 0) << "the unchanged file loads";
}

TEST_F(G3DMaterialTest, PalettesAtNeutralBrightnessAndAfterAChange)
{
    dmtools::MaterialImage image = TestMaterial(16, 16);
    image.palette[1] = 0xFF8040;
    image.palette[2] = 0xFF00FF; // near magenta: never corrected
    image.palette[3] = 0xFA06F9; // still near magenta
    WriteMaterial("p.bmp", image);
    const G3DMaterial* m = G3DMaterialAt(G3DMaterialGet("p.bmp"));
    ASSERT_NE(m, nullptr);
    // Packs red at bit 21, green at bit 10 and blue at bit 0, the layout the expected
    // ExpandedPalette values use.
    auto expanded = [](uint32_t r5, uint32_t g6, uint32_t b5) { return r5 << 21 | g6 << 10 | b5; };
    // Brightness 128: the RGB565 palette is plain; the expanded one has every channel + 15.
    EXPECT_EQ(m->Palette[1], 0xFC08);
    // 0xFF8040 is (255, 128, 64): RGB565 gives 31 << 11 | 32 << 5 | 8 = 0xFC08, while the expanded
    // form adds 15 to reach 143 and 79, and red stays at its top value of 31.
    EXPECT_EQ(m->ExpandedPalette[1], expanded(31, 143 >> 2, 79 >> 3));
    EXPECT_EQ(m->Palette[2], 0xF81F);
    EXPECT_EQ(m->ExpandedPalette[2], expanded(31, 0, 31));
    // Within the magenta tolerance the raw channels are kept, shifted down with no 15 added.
    EXPECT_EQ(m->ExpandedPalette[3], expanded(0xFA >> 3, 0x06 >> 2, 0xF9 >> 3));
    EXPECT_EQ(CvColorBrightness, 128) << "the raised brightness is restored";

    // Raising brightness by 42 lifts green from 128 to 170 and blue from 64 to 106 in Palette; the
    // expanded form adds 15 more, giving 185 and 121.
    CvColorBrightness = 170;
    G3DMaterialReloadAll();
    m = G3DMaterialAt(0);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Palette[1], CvMakeColor(COLORCORRECT | GFX_RGB565, 255, 128, 64));
    EXPECT_EQ(m->Palette[1], (31 << 11) | ((170 >> 2) << 5) | (106 >> 3));
    EXPECT_EQ(m->ExpandedPalette[1], expanded(31, 185 >> 2, 121 >> 3));
    EXPECT_EQ(m->ExpandedPalette[2], expanded(31, 0, 31));
    EXPECT_EQ(m->Palette[0], CvMakeColor(COLORCORRECT | GFX_RGB565, 0, 0, 0)) << "black is lifted";
    EXPECT_EQ(CvColorBrightness, 170);
}

TEST_F(G3DMaterialTest, ReloadAllKeepsIndicesAndEmptiesASlotWhoseFileVanished)
{
    // Names longer than 20 characters are reloaded by their whole name.
    const std::string longName = "a_material_with_a_long_name.bmp";
    WriteMaterial("one.bmp", TestMaterial(16, 16));
    WriteMaterial(longName, TestMaterial(32, 32));
    WriteMaterial("three.bmp", TestMaterial(64, 64));
    ASSERT_EQ(G3DMaterialGet("one.bmp"), 0);
    ASSERT_EQ(G3DMaterialGet(longName.c_str()), 1);
    ASSERT_EQ(G3DMaterialGet("three.bmp"), 2);
    // Removing one file and rewriting another at 128 x 128 shows that ReloadAll reads each slot's
    // file again by its full name.
    std::filesystem::remove("materials/one.bmp");
    WriteMaterial("three.bmp", TestMaterial(128, 128));
    G3DMaterialReloadAll();
    // A slot whose file is gone becomes empty, and the other entries keep their indices.
    EXPECT_EQ(G3DMaterialAt(0), nullptr);
    ASSERT_NE(G3DMaterialAt(1), nullptr);
    EXPECT_EQ(G3DMaterialAt(1)->Name, longName);
    EXPECT_EQ(G3DMaterialAt(1)->Log2Width, 5);
    ASSERT_NE(G3DMaterialAt(2), nullptr);
    EXPECT_EQ(G3DMaterialAt(2)->Log2Width, 7) << "the file is read again";
    EXPECT_EQ(G3DMaterialFind("three.bmp"), 2);
}

TEST_F(G3DMaterialTest, OneLoadPerNameAndTwentyCharacterNames)
{
    WriteMaterial("once.bmp", TestMaterial(16, 16));
    const int first = G3DMaterialGet("once.bmp");
    std::filesystem::remove("materials/once.bmp");
    // The file is already gone, so the same index can only come from the entry loaded before.
    EXPECT_EQ(G3DMaterialGet("once.bmp"), first) << "the second request does not read the file";

    const std::string a = "twenty_characters_xxA.bmp", b = "twenty_characters_xxB.bmp";
    WriteMaterial(a, TestMaterial(16, 16));
    const int ia = G3DMaterialGet(a.c_str());
    ASSERT_GE(ia, 0);
    // "twenty_characters_xx" is the 20-character prefix both names share: all 20 characters find
    // the entry, 19 do not.
    EXPECT_EQ(G3DMaterialGet(b.c_str()), ia) << "names agreeing in 20 characters are one entry";
    EXPECT_EQ(G3DMaterialFind("twenty_characters_xx"), ia);
    EXPECT_EQ(G3DMaterialFind("twenty_characters_x"), -1);
    // Trailing blanks are dropped from the path, kept in the name.
    const int blank = G3DMaterialGet("trail.bmp  ");
    EXPECT_EQ(blank, -1);
    WriteMaterial("trail.bmp", TestMaterial(16, 16));
    const int trail = G3DMaterialGet("trail.bmp  ");
    ASSERT_GE(trail, 0);
    // The record keeps the name exactly as requested, blanks included, although the file that was
    // read is trail.bmp.
    EXPECT_EQ(G3DMaterialAt(trail)->Name, "trail.bmp  ");
}

TEST_F(G3DMaterialTest, TableGrowsBySixteenKeepingIndices)
{
    std::vector<const G3DMaterial*> records;
    // The table starts with 16 slots, and the 17th load grows it to 32; the saved pointers show
    // the existing records were neither moved nor reloaded.
    EXPECT_EQ(G3DMaterialRegistry.Capacity(), 16);
    for (int i = 0; i < 17; ++i) {
        const std::string name = "m" + std::to_string(i) + ".bmp";
        WriteMaterial(name, TestMaterial(16, 16));
        ASSERT_EQ(G3DMaterialGet(name.c_str()), i);
        records.push_back(G3DMaterialAt(i));
    }
    EXPECT_EQ(G3DMaterialRegistry.Capacity(), 32);
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(G3DMaterialAt(i), records[static_cast<size_t>(i)]);
    // Slots 0 to 16 are taken, so 17 is the lowest free one.
    EXPECT_EQ(G3DMaterialFreeSlot(), 17);
}

TEST_F(G3DMaterialTest, ClearReleaseStartAndEnd)
{
    WriteMaterial("a.bmp", TestMaterial(16, 16));
    WriteMaterial("b.bmp", TestMaterial(16, 16));
    ASSERT_EQ(G3DMaterialGet("a.bmp"), 0);
    ASSERT_EQ(G3DMaterialGet("b.bmp"), 1);
    // Release empties the named slot without shifting the others; releasing a name that was never
    // loaded changes nothing.
    G3DMaterialRelease("a.bmp");
    EXPECT_EQ(G3DMaterialAt(0), nullptr);
    EXPECT_EQ(G3DMaterialFind("a.bmp"), -1);
    EXPECT_EQ(G3DMaterialFind("b.bmp"), 1);
    G3DMaterialRelease("never.bmp");
    EXPECT_EQ(G3DMaterialGet("b.bmp"), 1);

    // Clear empties every slot but keeps the 16-slot table, so b.bmp is read anew into slot 0.
    G3DMaterialClear();
    EXPECT_EQ(G3DMaterialRegistry.Capacity(), 16) << "the table stays";
    EXPECT_EQ(G3DMaterialFind("b.bmp"), -1);
    EXPECT_EQ(G3DMaterialGet("b.bmp"), 0) << "loaded again into the lowest empty slot";

    G3DMaterialFree();
    EXPECT_EQ(G3DMaterialRegistry.Capacity(), 0);
    EXPECT_EQ(G3DMaterialFind("b.bmp"), -1) << "an ended table acts as an empty one";
    EXPECT_EQ(G3DMaterialAt(0), nullptr);
    // ReloadAll and Clear are called on the ended table before Init builds a new, empty 16-slot
    // table.
    G3DMaterialReloadAll();
    G3DMaterialClear();
    G3DMaterialInit();
    EXPECT_EQ(G3DMaterialRegistry.Capacity(), 16);
    EXPECT_EQ(G3DMaterialGet("a.bmp"), 0);
    G3DRaster::Free();
    EXPECT_EQ(G3DMaterialRegistry.Capacity(), 0) << "the rasterizer ends the material table";
    G3DRaster::Init(G3DRaster::Game1Layout);
    EXPECT_EQ(G3DMaterialRegistry.Capacity(), 16) << "and starts it";
}

} // namespace
