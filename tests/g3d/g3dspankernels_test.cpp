// The span tables: the flat, Gouraud, sprite, textured and textured lit pixel loops
// of each table against a one-pixel-at-a-time model over many rows (lengths around the
// vector widths, any alignment, depths that saturate, light levels inside and outside
// the range the vector path takes, pairs the quick rejection skips), and the choice of
// table.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "g3d/g3dspankernels.h"
#include "tests/g3d/g3dspantable.h"

namespace {

using g3dtest::kSpanTables;
using g3dtest::SpanTableName;

int32_t Add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int32_t Mul(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }
uint32_t DepthOf(int32_t z)
{
    const uint32_t d = static_cast<uint32_t>(z) >> 10;
    return d < 0xFFFF ? d : 0xFFFF;
}
int32_t Channel(int32_t c, int32_t level, int32_t max)
{
    int32_t x = Mul(c, level >> 8) >> 16;
    if (x > max)
        x = max;
    return x & max;
}

// Pixel i of a row: depth test against the stored depth, then the colour written.
void ModelRow(const G3DSpanRun& r, bool gouraud, uint16_t* frame, uint16_t* depth)
{
    for (int32_t i = 0; i < r.n; ++i) {
        const int32_t z = Add(r.z, Mul(r.dz, i));
        const uint32_t d = DepthOf(z);
        if (d >= depth[i])
            continue;
        depth[i] = static_cast<uint16_t>(d);
        if (!gouraud) {
            frame[i] = r.colour;
            continue;
        }
        int32_t level[3];
        for (int c = 0; c < 3; ++c)
            level[c] = Add(r.light[c], Mul(r.dlight[c], i));
        frame[i] = static_cast<uint16_t>(Channel(r.colour >> 11, level[0], 31) << 11 |
                                         Channel((r.colour >> 5) & 63, level[1], 63) << 5 |
                                         Channel(r.colour & 31, level[2], 31));
    }
}

class SpanKernels : public ::testing::TestWithParam<CvBlitTable> {
protected:
    void SetUp() override { G3D_USE_SPAN_TABLE_OR_SKIP(table_, GetParam()); }
    g3dtest::SpanTableInUse table_;
};

INSTANTIATE_TEST_SUITE_P(SpanTables, SpanKernels, ::testing::ValuesIn(kSpanTables), SpanTableName);

// A level and step of one of three kinds: inside 0..255 whole levels for the whole
// row (the usual case), near the ends of that range, or anything.
void RandomLevel(std::mt19937& rng, int32_t n, int32_t& level, int32_t& step)
{
    switch (rng() % 3) {
    case 0: {
        const int32_t from = static_cast<int32_t>(rng() % (256u << 16)), to = static_cast<int32_t>(rng() % (256u << 16));
        level = from;
        step = (to - from) / n;
        break;
    }
    case 1:
        level = static_cast<int32_t>(rng() % 4 == 0 ? (1 << 24) - 1 - rng() % 64 : rng() % 64);
        step = static_cast<int32_t>(rng() % 33) - 16;
        break;
    default:
        level = static_cast<int32_t>(rng());
        step = static_cast<int32_t>(rng());
        break;
    }
}

// The rows the kernels run on: kRow random frame pixels and stored depths.
constexpr int32_t kRow = 160;

// Fills a row (stored depths from storedDepth()) and answers a run of 1 to kRow - 20
// pixels into it from an offset below 20 (any alignment).
template <class StoredDepth>
G3DSpanRun RandomRow(std::mt19937& rng, std::vector<uint16_t>& frame, std::vector<uint16_t>& depth,
                     StoredDepth storedDepth)
{
    const int32_t offset = static_cast<int32_t>(rng() % 20);
    frame.resize(kRow);
    depth.resize(kRow);
    for (int32_t i = 0; i < kRow; ++i) {
        frame[i] = static_cast<uint16_t>(rng());
        depth[i] = static_cast<uint16_t>(storedDepth());
    }
    G3DSpanRun run;
    run.frame = frame.data() + offset;
    run.depth = depth.data() + offset;
    run.n = 1 + static_cast<int32_t>(rng() % (kRow - 20));
    return run;
}

TEST_P(SpanKernels, FlatAndGouraudMatchTheModel)
{
    const G3DSpanKernels& kernels = G3DActiveSpanKernels();
    std::mt19937 rng(1234);
    for (int round = 0; round < 3000; ++round) {
        const bool gouraud = round % 2 == 1;
        std::vector<uint16_t> frame, depth;
        G3DSpanRun run = RandomRow(rng, frame, depth, [&] { return rng() % 4 == 0 ? 0xFFFF : rng(); });
        const int32_t n = run.n;
        const int32_t offset = static_cast<int32_t>(run.frame - frame.data());
        // Depths around the stored ones, sometimes past the buffer's range.
        switch (rng() % 3) {
        case 0:
            run.z = static_cast<int32_t>(rng() % (1u << 26));
            run.dz = static_cast<int32_t>(rng() % 4096) - 2048;
            break;
        case 1:
            run.z = static_cast<int32_t>((1u << 26) - 30000 + rng() % 60000);
            run.dz = static_cast<int32_t>(rng() % 2048);
            break;
        default:
            run.z = static_cast<int32_t>(rng());
            run.dz = static_cast<int32_t>(rng());
            break;
        }
        for (int c = 0; c < 3; ++c)
            RandomLevel(rng, n, run.light[c], run.dlight[c]);
        run.colour = static_cast<uint16_t>(rng());

        std::vector<uint16_t> wantFrame = frame, wantDepth = depth;
        ModelRow(run, gouraud, wantFrame.data() + offset, wantDepth.data() + offset);
        (gouraud ? kernels.gouraud : kernels.flat)(run);
        ASSERT_EQ(frame, wantFrame) << "round " << round << " n " << n << " offset " << offset;
        ASSERT_EQ(depth, wantDepth) << "round " << round << " n " << n << " offset " << offset;
    }
}

// Sprite pixel i: the texel at the masked coordinates, no depth.
void ModelSprite(const G3DSpanRun& r, uint16_t* frame)
{
    for (int32_t i = 0; i < r.n; ++i) {
        const int32_t u = Add(r.u, Mul(r.du, i)), v = Add(r.v, Mul(r.dv, i));
        frame[i] = r.pixels[((u >> 16) & r.maskU) + (((v >> 16) & r.maskV) << r.shift)];
    }
}

// Textured pixels of a texture 2^log2Width wide: pairs of elements that share a 32-bit
// word of the depth buffer are skipped whole when the two stored depths read as one
// number (the second high) fall below the z of the first; otherwise each is
// depth-tested.
void ModelTextured(const G3DSpanRun& r, int log2Width, bool lit, uint16_t* frame, uint16_t* depth)
{
    const int32_t mask = (1 << log2Width) - 1;
    auto element = [&](int32_t i) {
        const uint32_t d = DepthOf(Add(r.z, Mul(r.dz, i)));
        if (d >= depth[i])
            return;
        const int32_t u = Add(r.u, Mul(r.du, i)), v = Add(r.v, Mul(r.dv, i));
        const uint8_t t = r.texels[((v >> 16) & mask) << log2Width | ((u >> 16) & mask)];
        depth[i] = static_cast<uint16_t>(d);
        if (!lit) {
            frame[i] = r.palette[t];
            return;
        }
        const uint32_t light = static_cast<uint32_t>(Add(r.light[0], Mul(r.dlight[0], i)));
        const uint32_t e = (r.expanded[t] * (light >> 19)) >> 5;
        frame[i] = static_cast<uint16_t>((e & 0x1F) | ((e >> 5) & 0x7E0) | ((e >> 10) & 0xF800));
    };
    int32_t i = 0;
    if (reinterpret_cast<uintptr_t>(r.depth) & 2)  // the kernel's buffer decides the pairs
        element(i++);
    for (; i + 1 < r.n; i += 2) {
        const uint32_t pair = static_cast<uint32_t>(depth[i]) | static_cast<uint32_t>(depth[i + 1]) << 16;
        if (pair < static_cast<uint32_t>(Add(r.z, Mul(r.dz, i))))
            continue;
        element(i);
        element(i + 1);
    }
    if (i < r.n)
        element(i);
}

TEST_P(SpanKernels, SpriteMatchesTheModel)
{
    const G3DSpanKernels& kernels = G3DActiveSpanKernels();
    std::mt19937 rng(99);
    for (int round = 0; round < 3000; ++round) {
        // Power-of-two sides, and now and then sides whose largest index is even.
        const int32_t width = round % 7 == 0 ? 3 + static_cast<int32_t>(rng() % 5) : 1 << (rng() % 6);
        const int32_t height = 1 + static_cast<int32_t>(rng() % 40);
        const int32_t shift = round % 7 == 0 ? 1 : (width == 1 ? 0 : __builtin_ctz(static_cast<unsigned>(width)));
        const int32_t maskU = width - 1, maskV = height - 1;
        // The pixels hold exactly the indices the masks can form: a read past them
        // is caught by the address sanitizer.
        std::vector<uint16_t> pixels(static_cast<size_t>(maskU + (maskV << shift) + 1));
        for (uint16_t& p : pixels)
            p = static_cast<uint16_t>(rng());
        const int32_t offset = static_cast<int32_t>(rng() % 20);
        const int32_t n = 1 + static_cast<int32_t>(rng() % (kRow - 20));
        std::vector<uint16_t> frame(kRow);
        for (uint16_t& f : frame)
            f = static_cast<uint16_t>(rng());
        G3DSpanRun run;
        run.frame = frame.data() + offset;
        run.n = n;
        run.u = static_cast<int32_t>(rng());
        run.v = static_cast<int32_t>(rng());
        run.du = rng() % 2 ? static_cast<int32_t>(rng()) : static_cast<int32_t>(rng() % (4 << 16)) - (2 << 16);
        run.dv = rng() % 2 ? static_cast<int32_t>(rng()) : static_cast<int32_t>(rng() % (4 << 16)) - (2 << 16);
        run.pixels = pixels.data();
        run.maskU = maskU;
        run.maskV = maskV;
        run.shift = shift;
        std::vector<uint16_t> want = frame;
        ModelSprite(run, want.data() + offset);
        kernels.sprite(run);
        ASSERT_EQ(frame, want) << "round " << round << " n " << n << " width " << width;
    }
}

TEST_P(SpanKernels, TexturedAndLitMatchTheModel)
{
    const G3DSpanKernels& kernels = G3DActiveSpanKernels();
    std::mt19937 rng(4321);
    uint16_t palette[256];
    uint32_t expanded[256];
    for (int i = 0; i < 256; ++i) {
        palette[i] = static_cast<uint16_t>(rng());
        expanded[i] = static_cast<uint32_t>(rng());
    }
    // Textures 16 to 256 wide holding exactly their texels: a read past them is
    // caught by the address sanitizer.
    std::vector<uint8_t> textures[5];
    for (int k = 0; k < 5; ++k) {
        textures[k].resize(size_t(1) << (2 * (k + 4)));
        for (uint8_t& t : textures[k])
            t = static_cast<uint8_t>(rng());
    }
    for (int round = 0; round < 4000; ++round) {
        const bool lit = round % 2 == 1;
        const int log2Width = 4 + static_cast<int>(rng() % 5);
        const std::vector<uint8_t>& texels = textures[log2Width - 4];
        const uint16_t around = static_cast<uint16_t>(rng());
        std::vector<uint16_t> frame, depth;
        // Stored depths near one another, so that pairs are rejected now and then.
        G3DSpanRun run = RandomRow(rng, frame, depth, [&] {
            return rng() % 4 == 0 ? 0xFFFF : rng() % 3 == 0 ? rng() : around + rng() % 64;
        });
        const int32_t n = run.n;
        const int32_t offset = static_cast<int32_t>(run.frame - frame.data());
        switch (rng() % 3) {
        case 0:
            run.z = static_cast<int32_t>(static_cast<uint32_t>(around) << 10) + static_cast<int32_t>(rng() % 65536) - 32768;
            run.dz = static_cast<int32_t>(rng() % 4096) - 2048;
            break;
        case 1:
            run.z = static_cast<int32_t>(static_cast<uint32_t>(around) << 16) + static_cast<int32_t>(rng() % 8192);
            run.dz = static_cast<int32_t>(rng() % 8192) - 4096;
            break;
        default:
            run.z = static_cast<int32_t>(rng());
            run.dz = static_cast<int32_t>(rng());
            break;
        }
        run.u = static_cast<int32_t>(rng());
        run.v = static_cast<int32_t>(rng());
        run.du = static_cast<int32_t>(rng() % (8 << 16)) - (4 << 16);
        run.dv = rng() % 4 == 0 ? static_cast<int32_t>(rng()) : static_cast<int32_t>(rng() % (8 << 16)) - (4 << 16);
        RandomLevel(rng, n, run.light[0], run.dlight[0]);
        run.texels = texels.data();
        run.palette = palette;
        run.expanded = expanded;

        std::vector<uint16_t> wantFrame = frame, wantDepth = depth;
        ModelTextured(run, log2Width, lit, wantFrame.data() + offset, wantDepth.data() + offset);
        (lit ? kernels.texturedLit : kernels.textured)[log2Width - 4](run);
        ASSERT_EQ(frame, wantFrame) << "round " << round << " n " << n << " offset " << offset;
        ASSERT_EQ(depth, wantDepth) << "round " << round << " n " << n << " offset " << offset;
    }
}

TEST(SpanTableChoice, StartsWithTheBestTableAndCanBeForced)
{
    const CvBlitTable chosen = G3DActiveSpanTable();
    EXPECT_EQ(chosen, CvBlitTableAvailable(CV_BLIT_TABLE_X86V3) ? CV_BLIT_TABLE_X86V3 : CV_BLIT_TABLE_BASELINE);
    ASSERT_TRUE(G3DUseSpanTable(CV_BLIT_TABLE_BASELINE));
    EXPECT_EQ(G3DActiveSpanTable(), CV_BLIT_TABLE_BASELINE);
    EXPECT_EQ(&G3DActiveSpanKernels(), &G3DSpanKernelsBaseline());
    EXPECT_FALSE(G3DUseSpanTable(static_cast<CvBlitTable>(7)));
    EXPECT_EQ(G3DActiveSpanTable(), CV_BLIT_TABLE_BASELINE);
    if (CvBlitTableAvailable(CV_BLIT_TABLE_X86V3)) {
        ASSERT_TRUE(G3DUseSpanTable(CV_BLIT_TABLE_X86V3));
        EXPECT_NE(&G3DActiveSpanKernels(), &G3DSpanKernelsBaseline());
    }
    G3DUseSpanTable(chosen);
}

} // namespace
