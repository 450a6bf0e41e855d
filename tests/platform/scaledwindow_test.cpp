#include "platform/scaledwindow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(ScaledWindow, PixelTablesExpandRgb565IntoTheSurfaceFormat)
{
    struct Row {
        int bpp;
        uint32_t r, g, b, a;
        uint16_t colour;
        uint32_t value;
    };
    const Row rows[] = {
        {4, 0xFF0000, 0x00FF00, 0x0000FF, 0, 0xF800, 0xFF0000},           // XRGB8888: full red
        {4, 0xFF0000, 0x00FF00, 0x0000FF, 0, 0x07E0, 0x00FF00},           // full green
        {4, 0xFF0000, 0x00FF00, 0x0000FF, 0, 0xFFFF, 0xFFFFFF},           // white
        {4, 0xFF0000, 0x00FF00, 0x0000FF, 0, 0x8410, 0x848284},           // mid grey: low bits repeat the high ones
        {4, 0x0000FF, 0x00FF00, 0xFF0000, 0xFF000000u, 0x001F, 0xFFFF0000u},  // ABGR8888: blue, opaque
        {2, 0xF800, 0x07E0, 0x001F, 0, 0x1234, 0x1234},                   // RGB565 stays as it is
        {2, 0x7C00, 0x03E0, 0x001F, 0, 0x07E0, 0x03E0},                   // RGB555: green keeps 5 bits
        {4, 0x3FF00000, 0x000FFC00, 0x000003FF, 0, 0xF800, 0x3FF00000},   // 10 bits a channel
    };
    for (const Row& row : rows) {
        PlatPixelTable table = PlatMakePixelTable(row.bpp, row.r, row.g, row.b, row.a);
        ASSERT_EQ(table.values.size(), 65536u);
        EXPECT_EQ(table.values[row.colour], row.value) << std::hex << row.colour << " in " << row.r;
    }
}

TEST(ScaledWindow, CopyFillsWholeBlocksOfTheRectangleOnly)
{
    const int width = 4, height = 3;
    std::vector<uint16_t> frame(width * height);
    for (int i = 0; i < width * height; ++i) frame[i] = static_cast<uint16_t>(i + 1);
    for (int bpp : {2, 3, 4}) {
        PlatPixelTable table;
        table.bytesPerPixel = bpp;
        table.values.resize(65536);
        for (uint32_t c = 0; c < 65536; ++c) table.values[c] = c * 0x010101u;
        for (int scale : {1, 2, 3}) {
            const int pitch = width * scale * bpp + 5;  // rows with padding
            std::vector<uint8_t> surface(static_cast<size_t>(pitch) * height * scale, 0xEE);
            const RECT rect{1, 1, 3, 3};
            PlatScaledCopy(table, frame.data(), width, rect, scale, surface.data(), pitch);
            for (int y = 0; y < height * scale; ++y) {
                for (int x = 0; x < width * scale; ++x) {
                    const uint8_t* p = surface.data() + static_cast<size_t>(y) * pitch + x * bpp;
                    uint32_t got = 0;
                    std::memcpy(&got, p, bpp);
                    int fx = x / scale, fy = y / scale;
                    bool inside = fx >= 1 && fx < 3 && fy >= 1 && fy < 3;
                    uint32_t mask = bpp == 4 ? 0xFFFFFFFFu : (1u << (8 * bpp)) - 1;
                    uint32_t want = inside ? (frame[fy * width + fx] * 0x010101u) & mask : 0xEEEEEEEEu & mask;
                    ASSERT_EQ(got, want) << "bpp " << bpp << " scale " << scale << " at " << x << "," << y;
                }
            }
        }
    }
}

// The 8-8-8 surfaces take a computed path: every RGB565 value, at each scale and
// with or without alpha, in both forms of the row (the rectangle's 253 columns
// leave a part of a vector at each row's end), lands as the table says.
TEST(ScaledWindow, ComputedXrgbCopyMatchesTheTable)
{
    const int width = 256, height = 256;
    std::vector<uint16_t> frame(width * height);
    for (int i = 0; i < width * height; ++i) frame[i] = static_cast<uint16_t>(i);
    const PlatCopyForm active = PlatActiveCopyForm();
    for (PlatCopyForm form : {PlatCopyForm::Baseline, PlatCopyForm::X86V3}) {
        if (!PlatUseCopyForm(form)) continue;  // not built in, or the processor lacks it
        SCOPED_TRACE(form == PlatCopyForm::Baseline ? "baseline form" : "x86-64-v3 form");
        for (uint32_t alpha : {0u, 0xFF000000u}) {
            const PlatPixelTable computed = PlatMakePixelTable(4, 0xFF0000, 0xFF00, 0xFF, alpha);
            ASSERT_TRUE(computed.xrgb8888);
            PlatPixelTable looked = computed;
            looked.xrgb8888 = false;
            for (int scale : {1, 2, 3}) {
                const int pitch = width * scale * 4 + 8;
                std::vector<uint8_t> a(static_cast<size_t>(pitch) * height * scale, 0xEE), b = a;
                const RECT rect{3, 2, width, height};
                PlatScaledCopy(computed, frame.data(), width, rect, scale, a.data(), pitch);
                PlatScaledCopy(looked, frame.data(), width, rect, scale, b.data(), pitch);
                ASSERT_EQ(a, b) << "alpha " << std::hex << alpha << " scale " << scale;
            }
        }
    }
    PlatUseCopyForm(active);
    EXPECT_FALSE(PlatMakePixelTable(4, 0xFF, 0xFF00, 0xFF0000, 0).xrgb8888);
    EXPECT_FALSE(PlatMakePixelTable(4, 0x3FF00000, 0x000FFC00, 0x000003FF, 0).xrgb8888);
}

TEST(ScaledWindow, ScaledWindowIsCentredAndStaysOnTheDesktop)
{
    struct Row {
        int position, size, scale, desktop, expected;
    };
    const Row rows[] = {
        {400, 480, 1, 1280, 400},  // unscaled: where the engine placed it
        {400, 480, 2, 1280, 160},  // (1280 - 960) / 2
        {376, 272, 2, 1024, 240},  // (1024 - 544) / 2
        {0, 480, 2, 1280, 0},      // would start left of the desktop
        {1000, 480, 2, 1280, 320}, // would run past the right edge
        {80, 480, 3, 1280, 0},     // wider than the desktop: at its edge
    };
    for (const Row& row : rows) {
        EXPECT_EQ(PlatScaledPosition(row.position, row.size, row.scale, row.desktop), row.expected)
            << row.position << " " << row.scale;
    }
}

}  // namespace
