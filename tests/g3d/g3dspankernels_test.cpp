// The span tables: the flat and Gouraud pixel loops of each table against a
// one-pixel-at-a-time model over many rows (lengths around the vector widths, any
// alignment, depths that saturate, light levels inside and outside the range the
// vector path takes), and the choice of table.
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

TEST_P(SpanKernels, FlatAndGouraudMatchTheModel)
{
    const G3DSpanKernels& kernels = G3DActiveSpanKernels();
    std::mt19937 rng(1234);
    constexpr int32_t kRow = 160;
    for (int round = 0; round < 3000; ++round) {
        const bool gouraud = round % 2 == 1;
        const int32_t offset = static_cast<int32_t>(rng() % 20);
        const int32_t n = 1 + static_cast<int32_t>(rng() % (kRow - 20));
        std::vector<uint16_t> frame(kRow), depth(kRow);
        for (int32_t i = 0; i < kRow; ++i) {
            frame[i] = static_cast<uint16_t>(rng());
            depth[i] = static_cast<uint16_t>(rng() % 4 == 0 ? 0xFFFF : rng());
        }
        G3DSpanRun run;
        run.frame = frame.data() + offset;
        run.depth = depth.data() + offset;
        run.n = n;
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
