// Every blitter loop, in every geometry and in both loop tables (baseline and
// x86-64-v3, where the processor runs it), against a per-pixel model of the
// geometry and the selector's operation, on random pixels, unclipped and cut
// by each edge of the clip.
#include "base/core/cvblitkernels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "blitreference.h"

namespace {

constexpr int kTargetW = 64, kTargetH = 48;

struct Lcg {
    uint32_t state;
    uint32_t Next()
    {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
};

// A source bitmap of two phases with random pixels (some of them the colour key)
// and a random alpha plane, and a target of random pixels.
struct Scene {
    int width, phaseRows;
    std::vector<uint16_t> pixels;
    std::vector<uint8_t> alpha;
    std::vector<uint16_t> target;
    int targetW = kTargetW, targetH = kTargetH;

    Scene(int w, int rows, uint32_t seed, int tw = kTargetW, int th = kTargetH)
        : width(w), phaseRows(rows), targetW(tw), targetH(th)
    {
        Lcg rng{seed};
        pixels.resize(size_t(w) * rows * 2);
        alpha.resize(pixels.size());
        for (size_t i = 0; i < pixels.size(); ++i) {
            pixels[i] = (rng.Next() % 5 == 0) ? blitref::kKey : uint16_t(rng.Next());
            alpha[i] = uint8_t(rng.Next() % 34);
        }
        target.resize(size_t(targetW) * targetH);
        for (auto& p : target) p = uint16_t(rng.Next());
    }

    // The job for the second phase, with the given sprite alpha.
    CVBLITJOB Job(uint32_t spriteAlpha)
    {
        CVBLITJOB job;
        job.pTarget = target.data();
        job.Stride = targetW * 2;
        job.pPixels = pixels.data();
        job.pAlpha = alpha.data();
        job.Width = width;
        job.PhaseOffset = phaseRows * width;
        job.SizeX = width;
        job.SizeY = phaseRows;
        job.Alpha = spriteAlpha;
        return job;
    }
    uint16_t Src(const CVBLITJOB& job, int c, int r) const { return pixels[size_t(job.PhaseOffset + r * width + c)]; }
    uint8_t Plane(const CVBLITJOB& job, int c, int r) const { return alpha[size_t(job.PhaseOffset + r * width + c)]; }
};

struct ClipCase {
    const char* name;
    int left, top, right, bottom;
};
// The image of every case below covers about (8..40, 6..30) of the target.
constexpr ClipCase kClips[] = {
    {"unclipped", 0, 0, kTargetW, kTargetH},
    {"left", 17, 0, kTargetW, kTargetH},
    {"top", 0, 13, kTargetW, kTargetH},
    {"right", 0, 0, 23, kTargetH},
    {"bottom", 0, 0, kTargetW, 19},
};

std::string Label(int geometry, uint32_t selector, const ClipCase& clip, int extra)
{
    char text[96];
    std::snprintf(text, sizeof text, "geometry %d selector 0x%04x clip %s case %d", geometry, selector, clip.name,
                  extra);
    return text;
}

// The rectangle of an upright image at (x0, y0) of w x h inside the clip.
void Intersect(CVBLITJOB& job, const ClipCase& clip, int x0, int y0, int w, int h)
{
    job.Left = std::max(clip.left, x0);
    job.Top = std::max(clip.top, y0);
    job.Right = std::min(clip.right, x0 + w);
    job.Bottom = std::min(clip.bottom, y0 + h);
}

// The expected target of an upright geometry: each pixel of the job rectangle
// from its model source pixel.
template <class SampleFn>
std::vector<uint16_t> ExpectUpright(const Scene& scene, const CVBLITJOB& job, uint32_t selector, SampleFn sample)
{
    std::vector<uint16_t> out = scene.target;
    for (int y = job.Top; y < job.Bottom; ++y) {
        for (int x = job.Left; x < job.Right; ++x) {
            uint16_t s, keyTest;
            uint32_t a;
            sample(x, y, s, keyTest, a);
            uint16_t& d = out[size_t(y * scene.targetW + x)];
            d = blitref::Apply(selector, s, keyTest, d, a);
        }
    }
    return out;
}

const uint32_t kSpriteAlphas[] = {0, 13, 32, 48};

struct LoopCase {
    CvBlitTable table;
    uint32_t selector;
};

// Runs with the case's table in use and puts the chosen one back afterwards.
class BlitLoops : public ::testing::TestWithParam<LoopCase> {
protected:
    void SetUp() override
    {
        saved = CvActiveBlitTable();
        if (!CvUseBlitTable(GetParam().table)) GTEST_SKIP() << "this processor does not run the table";
    }
    void TearDown() override { CvUseBlitTable(saved); }
    CvBlitTable saved = CV_BLIT_TABLE_BASELINE;
};

TEST_P(BlitLoops, NormalMatchesModel)
{
    const uint32_t selector = GetParam().selector;
    for (const ClipCase& clip : kClips) {
        for (uint32_t spriteAlpha : kSpriteAlphas) {
            Scene scene(29, 21, selector * 7 + spriteAlpha);
            CVBLITJOB job = scene.Job(std::min(spriteAlpha, 32u));
            job.X0 = 9;
            job.Y0 = 7;
            Intersect(job, clip, job.X0, job.Y0, job.SizeX, job.SizeY);
            auto expected = ExpectUpright(scene, job, selector, [&](int x, int y, uint16_t& s, uint16_t& k, uint32_t& a) {
                const int c = x - job.X0, r = y - job.Y0;
                s = k = scene.Src(job, c, r);
                a = blitref::ResolveAlpha(selector, job.Alpha, scene.Plane(job, c, r));
            });
            CvFindBlitKernel(CV_BLIT_NORMAL, selector)(job);
            ASSERT_EQ(scene.target, expected) << Label(CV_BLIT_NORMAL, selector, clip, int(spriteAlpha));
        }
    }
}

const uint32_t kZooms[] = {512, 700, 1024, 1500, 2048};

// Placement of a zoomed image at (9, 7): the drawn size and the source step.
void PlaceZoomed(CVBLITJOB& job, uint32_t zoom, const ClipCase& clip)
{
    job.X0 = 9;
    job.Y0 = 7;
    job.Step = 0x100000u / zoom;
    const int w = int((uint32_t(job.SizeX) * zoom + 512) >> 10);
    const int h = int((uint32_t(job.SizeY) * zoom + 512) >> 10);
    Intersect(job, clip, job.X0, job.Y0, w, h);
}

// The model of one zoomed pixel: the nearest source pixel; the stepping restarts
// at the first visible column.
void ZoomSample(const Scene& scene, const CVBLITJOB& job, uint32_t selector, int x, int y, uint16_t& s, uint16_t& k,
                uint32_t& a)
{
    const uint32_t step = job.Step;
    const int c = int(uint32_t(job.Left - job.X0) * step / 1024 + uint32_t(x - job.Left) * step / 1024);
    const int r = int(uint32_t(y - job.Y0) * step / 1024);
    s = k = scene.Src(job, c, r);
    a = blitref::ResolveAlpha(selector, job.Alpha, scene.Plane(job, c, r));
}

TEST_P(BlitLoops, ZoomedMatchesModel)
{
    const uint32_t selector = GetParam().selector;
    for (const ClipCase& clip : kClips) {
        for (uint32_t zoom : kZooms) {
            Scene scene(zoom > 1024 ? 15 : 29, zoom > 1024 ? 11 : 21, selector + zoom);
            CVBLITJOB job = scene.Job(19);
            PlaceZoomed(job, zoom, clip);
            auto expected = ExpectUpright(scene, job, selector, [&](int x, int y, uint16_t& s, uint16_t& k, uint32_t& a) {
                ZoomSample(scene, job, selector, x, y, s, k, a);
            });
            CvFindBlitKernel(CV_BLIT_ZOOMED, selector)(job);
            ASSERT_EQ(scene.target, expected) << Label(CV_BLIT_ZOOMED, selector, clip, int(zoom));
        }
    }
}

// The model of one high-quality zoomed pixel: the four samples, their average
// and the mean of their alphas.
void HqSample(const Scene& scene, const CVBLITJOB& job, uint32_t selector, int x, int y, uint16_t& s, uint16_t& k,
              uint32_t& a)
{
    const uint32_t step = job.Step, half = step / 2, rows = half >> 10;
    const uint32_t first = uint32_t(job.Left - job.X0) * step / 1024;
    const uint32_t sum = uint32_t(x - job.Left) * step;
    const int c0 = int(first + sum / 1024);
    const int c1 = std::min(int(first + (sum + half) / 1024), job.SizeX - 1);
    const int r0 = int(uint32_t(y - job.Y0) * step / 1024);
    const int r1 = std::min(r0 + int(rows), job.SizeY - 1);
    const uint16_t p[4] = {scene.Src(job, c0, r0), scene.Src(job, c1, r0), scene.Src(job, c0, r1),
                           scene.Src(job, c1, r1)};
    const uint8_t b[4] = {scene.Plane(job, c0, r0), scene.Plane(job, c1, r0), scene.Plane(job, c0, r1),
                          scene.Plane(job, c1, r1)};
    k = p[0];
    if (p[1] == blitref::kKey || p[2] == blitref::kKey || p[3] == blitref::kKey) {
        s = p[0];
    } else {
        uint32_t r = 0, g = 0, bl = 0;
        for (uint16_t q : p) {
            r += q >> 11;
            g += (q >> 5) & 0x3F;
            bl += q & 0x1F;
        }
        s = uint16_t(((r / 4) << 11) | ((g / 4) << 5) | ((bl + 2) / 4));
    }
    if ((selector & 3) == 1) {
        a = job.Alpha;
    } else if (selector & 2) {
        uint32_t total = 0;
        for (uint8_t byte : b) total += (selector & 1) ? (byte * job.Alpha) >> 5 : byte;
        a = (total + 2) / 4;
    } else {
        a = 32;
    }
}

TEST_P(BlitLoops, ZoomedHQMatchesModel)
{
    const uint32_t selector = GetParam().selector;
    for (const ClipCase& clip : kClips) {
        for (uint32_t zoom : {300u, 512u, 700u, 1024u, 2048u}) {
            Scene scene(zoom > 1024 ? 15 : 29, zoom > 1024 ? 11 : 21, selector * 3 + zoom);
            CVBLITJOB job = scene.Job(23);
            PlaceZoomed(job, zoom, clip);
            auto expected = ExpectUpright(scene, job, selector, [&](int x, int y, uint16_t& s, uint16_t& k, uint32_t& a) {
                HqSample(scene, job, selector, x, y, s, k, a);
            });
            CvFindBlitKernel(CV_BLIT_ZOOMEDHQ, selector)(job);
            ASSERT_EQ(scene.target, expected) << Label(CV_BLIT_ZOOMEDHQ, selector, clip, int(zoom));
        }
    }
}

// The high-quality zoom over rows several vectors wide, zooming out and in, with
// the image starting left of the target or inside it and ending inside it (its
// right column held at the last): the x86-64-v3 table's shuffled blocks, its
// pixel-by-pixel blocks and its part-vector ends all meet the model.
TEST_P(BlitLoops, ZoomedHQWideRowsMatchModel)
{
    const uint32_t selector = GetParam().selector;
    constexpr int kWide = 200, kRows = 4;
    for (uint32_t zoom : {300u, 512u, 700u, 1024u, 1700u, 2048u, 4096u}) {
        for (int x0 : {-7, 5}) {
            const int columns = int((150u << 10) / zoom), rows = int((uint32_t(kRows) << 10) / zoom) + 2;
            Scene scene(columns, rows, selector + zoom + uint32_t(x0 + 7), kWide, kRows);
            CVBLITJOB job = scene.Job(23);
            job.Step = 0x100000u / zoom;
            job.X0 = x0;
            job.Y0 = 0;
            const int w = int((uint32_t(columns) * zoom + 512) >> 10);
            Intersect(job, ClipCase{"wide", 0, 0, kWide, kRows}, x0, 0, w, kRows);
            auto expected = ExpectUpright(scene, job, selector, [&](int x, int y, uint16_t& s, uint16_t& k, uint32_t& a) {
                HqSample(scene, job, selector, x, y, s, k, a);
            });
            CvFindBlitKernel(CV_BLIT_ZOOMEDHQ, selector)(job);
            ASSERT_EQ(scene.target, expected) << Label(CV_BLIT_ZOOMEDHQ, selector, ClipCase{"wide", 0, 0, kWide, kRows},
                                                       int(zoom) * 100 + x0);
        }
    }
}

struct Turn {
    int32_t ux, uy, vx, vy;
};
// 16.16 coefficients of a few turns and zooms (cos and sin times 1024 / zoom).
constexpr Turn kTurns[] = {
    {0x10000, 0, 0, 0x10000},              // 0 degrees, 1.0
    {0, -0x10000, 0x10000, 0},             // 90 degrees
    {0x8000, 0, 0, 0x8000},                // 0 degrees, zoom 2.0
    {0xDDB3, -0x8000, 0x8000, 0xDDB3},     // 30 degrees
    {-0x16A09, -0x16A09, 0x16A09, -0x16A09},  // 135 degrees, zoom 0.5
    {0x3E0F, -0xF8, 0xF8, 0x3E0F},         // a few degrees, zoom 4
    {0x2C74, -0xFC1C, 0xFC1C, 0x2C74},     // 80 degrees: the run's ends move by several steps a row
    {0x8EF, -0xFFD8, 0xFFD8, 0x8EF},       // 88 degrees: by more steps a row than are worth walking
    {-0x2C74, 0xFC1C, -0xFC1C, -0x2C74},   // 260 degrees
};

// The expected target of a turned draw: every pixel of the job rectangle whose
// mapped source position falls inside the image.
std::vector<uint16_t> ExpectTurned(const Scene& scene, const CVBLITJOB& job, uint32_t selector)
{
    std::vector<uint16_t> expected = scene.target;
    for (int y = job.Top; y < job.Bottom; ++y) {
        for (int x = job.Left; x < job.Right; ++x) {
            const int32_t U = (x - job.Cx) * job.Ux + (y - job.Cy) * job.Uy;
            const int32_t V = (x - job.Cx) * job.Vx + (y - job.Cy) * job.Vy;
            const int32_t u = U / 65536, v = V / 65536;
            if (!(-job.Hw < u && u < job.Hw && -job.Hh < v && v < job.Hh)) continue;
            const int c = job.Hw + u, r = job.Hh + v;
            const uint16_t s = scene.Src(job, c, r);
            uint16_t& d = expected[size_t(y * scene.targetW + x)];
            d = blitref::Apply(selector, s, s, d, blitref::ResolveAlpha(selector, job.Alpha, scene.Plane(job, c, r)));
        }
    }
    return expected;
}

// A turned draw of the whole phase about the centre (cx, cy).
void TurnAbout(CVBLITJOB& job, const Turn& turn, int cx, int cy)
{
    job.Cx = cx;
    job.Cy = cy;
    job.Ux = turn.ux;
    job.Uy = turn.uy;
    job.Vx = turn.vx;
    job.Vy = turn.vy;
    job.Hw = job.SizeX / 2;
    job.Hh = job.SizeY / 2;
}

// The same centred on a target of w x h, over all of it.
void PlaceTurnedOverTarget(CVBLITJOB& job, const Turn& turn, int w, int h)
{
    TurnAbout(job, turn, w / 2, h / 2);
    job.Left = 0;
    job.Top = 0;
    job.Right = w;
    job.Bottom = h;
}

TEST_P(BlitLoops, RotoZoomMatchesModel)
{
    const uint32_t selector = GetParam().selector;
    int index = 0;
    for (const Turn& turn : kTurns) {
        for (const ClipCase& clip : kClips) {
            Scene scene(17 + index % 2, 12 + index % 3, selector * 5 + uint32_t(index));
            CVBLITJOB job = scene.Job(11);
            TurnAbout(job, turn, 24, 18);
            // A box larger than the image: the loop decides what is inside.
            job.Left = std::max(clip.left, 0);
            job.Top = std::max(clip.top, 0);
            job.Right = std::min(clip.right, kTargetW);
            job.Bottom = std::min(clip.bottom, kTargetH);
            const std::vector<uint16_t> expected = ExpectTurned(scene, job, selector);
            CvFindBlitKernel(CV_BLIT_ROTOZOOMED, selector)(job);
            ASSERT_EQ(scene.target, expected) << Label(CV_BLIT_ROTOZOOMED, selector, clip, index);
        }
        ++index;
    }
}

// Rows longer than the loops' gathering buffers (several passes per row) in the
// three gathering geometries, starting left of the target.
TEST_P(BlitLoops, LongRowsMatchModel)
{
    const uint32_t selector = GetParam().selector;
    constexpr int kWide = 600, kRows = 6;
    const ClipCase wide{"wide", 0, 0, kWide, kRows};
    for (int geometry : {CV_BLIT_ZOOMED, CV_BLIT_ZOOMEDHQ}) {
        Scene scene(620, kRows, selector + uint32_t(geometry), kWide, kRows);
        CVBLITJOB job = scene.Job(21);
        PlaceZoomed(job, 1100, wide);
        job.X0 = -5;
        job.Left = 0;
        job.Right = kWide;
        job.Y0 = 0;  // every target row is drawn
        job.Top = 0;
        job.Bottom = kRows;
        auto expected = ExpectUpright(scene, job, selector, [&](int x, int y, uint16_t& s, uint16_t& k, uint32_t& a) {
            if (geometry == CV_BLIT_ZOOMED) ZoomSample(scene, job, selector, x, y, s, k, a);
            else HqSample(scene, job, selector, x, y, s, k, a);
        });
        CvFindBlitKernel(geometry, selector)(job);
        ASSERT_EQ(scene.target, expected) << Label(geometry, selector, wide, 0);
    }
    Scene scene(620, kRows, selector + 9, kWide, kRows);
    CVBLITJOB job = scene.Job(21);
    PlaceTurnedOverTarget(job, Turn{0xFFF0, -0x100, 0x100, 0xFFF0}, kWide, kRows);
    const std::vector<uint16_t> expected = ExpectTurned(scene, job, selector);
    CvFindBlitKernel(CV_BLIT_ROTOZOOMED, selector)(job);
    ASSERT_EQ(scene.target, expected) << Label(CV_BLIT_ROTOZOOMED, selector, wide, 0);
}

// A phase so wide that its half width times 65536 leaves 32 bits: the turned draw
// then steps its sums in 64 bits.
TEST_P(BlitLoops, TurnedPhaseWiderThan32BitSumsMatchesModel)
{
    const uint32_t selector = GetParam().selector;
    constexpr int kWidePhase = 70000, kPhaseRows = 8;
    Scene scene(kWidePhase, kPhaseRows, selector + 3, kTargetW, kTargetH);
    CVBLITJOB job = scene.Job(5);
    PlaceTurnedOverTarget(job, Turn{0xFFF0, -0x1000, 0x1000, 0xFFF0}, kTargetW, kTargetH);
    const std::vector<uint16_t> expected = ExpectTurned(scene, job, selector);
    CvFindBlitKernel(CV_BLIT_ROTOZOOMED, selector)(job);
    ASSERT_EQ(scene.target, expected) << Label(CV_BLIT_ROTOZOOMED, selector, ClipCase{"wide phase", 0, 0, kTargetW, kTargetH}, 0);
}

std::vector<uint32_t> AllSelectors()
{
    size_t count = 0;
    const uint32_t* list = CvBlitSelectors(&count);
    return std::vector<uint32_t>(list, list + count);
}

std::vector<LoopCase> AllCases()
{
    std::vector<LoopCase> cases;
    for (CvBlitTable table : {CV_BLIT_TABLE_BASELINE, CV_BLIT_TABLE_X86V3})
        for (uint32_t selector : AllSelectors()) cases.push_back({table, selector});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(AllSelectors, BlitLoops, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<LoopCase>& info) {
                             char name[24];
                             std::snprintf(name, sizeof name, "%ssel%04x",
                                           info.param.table == CV_BLIT_TABLE_X86V3 ? "x86v3_" : "",
                                           info.param.selector);
                             return std::string(name);
                         });

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
// Where the x86-64-v3 table is built, its own processor check agrees with the
// compiler's x86-64-v3 test.
TEST(BlitLoopTable, ProcessorCheckAgreesWithTheCompilers)
{
    if (CvFindBlitKernelIn(CV_BLIT_TABLE_X86V3, CV_BLIT_NORMAL, 0x1) == nullptr) GTEST_SKIP() << "no x86-64-v3 table";
    __builtin_cpu_init();
    EXPECT_EQ(CvBlitTableAvailable(CV_BLIT_TABLE_X86V3), __builtin_cpu_supports("x86-64-v3") != 0);
}
#elif defined(__x86_64__) && defined(__linux__)
// clang 14 cannot name x86-64-v3 (nor MOVBE, F16C, LZCNT) in its feature test, so
// here the reference is the kernel's list of the processor's flags ("abm" is LZCNT).
// Some virtual machines' kernels leave "abm" out of that list although the processor
// runs LZCNT; there the instruction itself answers: LZCNT of 1 is 31, while a processor
// without it runs the same bytes as BSR, which gives 0.
static bool RunsLzcnt()
{
    unsigned count = 0;
    const unsigned one = 1;
    __asm__("lzcnt %1, %0" : "=r"(count) : "r"(one));
    return count == 31;
}

TEST(BlitLoopTable, ProcessorCheckAgreesWithTheKernels)
{
    if (CvFindBlitKernelIn(CV_BLIT_TABLE_X86V3, CV_BLIT_NORMAL, 0x1) == nullptr) GTEST_SKIP() << "no x86-64-v3 table";
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line) && line.rfind("flags", 0) != 0) {
    }
    if (line.empty()) GTEST_SKIP() << "no processor flags in /proc/cpuinfo";
    std::istringstream words(line.substr(line.find(':') + 1));
    std::set<std::string> flags{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
    bool all = true;
    for (const char* flag : {"avx", "avx2", "bmi1", "bmi2", "fma", "f16c", "movbe", "xsave"})
        all = all && flags.count(flag) == 1;
    all = all && (flags.count("abm") == 1 || RunsLzcnt());
    EXPECT_EQ(CvBlitTableAvailable(CV_BLIT_TABLE_X86V3), all);
}
#endif

// The baseline table is always there; the x86-64-v3 table is chosen when the
// processor runs it; forcing either works, and an unknown table is refused.
TEST(BlitLoopTable, ChoosesTheBestTableAndCanBeForced)
{
    const CvBlitTable chosen = CvActiveBlitTable();
    EXPECT_TRUE(CvBlitTableAvailable(CV_BLIT_TABLE_BASELINE));
    EXPECT_EQ(chosen, CvBlitTableAvailable(CV_BLIT_TABLE_X86V3) ? CV_BLIT_TABLE_X86V3 : CV_BLIT_TABLE_BASELINE);
    ASSERT_TRUE(CvUseBlitTable(CV_BLIT_TABLE_BASELINE));
    EXPECT_EQ(CvActiveBlitTable(), CV_BLIT_TABLE_BASELINE);
    EXPECT_EQ(CvFindBlitKernel(CV_BLIT_NORMAL, 0x1), CvFindBlitKernelIn(CV_BLIT_TABLE_BASELINE, CV_BLIT_NORMAL, 0x1));
    if (CvBlitTableAvailable(CV_BLIT_TABLE_X86V3)) {
        ASSERT_TRUE(CvUseBlitTable(CV_BLIT_TABLE_X86V3));
        EXPECT_EQ(CvFindBlitKernel(CV_BLIT_NORMAL, 0x1), CvFindBlitKernelIn(CV_BLIT_TABLE_X86V3, CV_BLIT_NORMAL, 0x1));
        EXPECT_NE(CvFindBlitKernel(CV_BLIT_NORMAL, 0x1), CvFindBlitKernelIn(CV_BLIT_TABLE_BASELINE, CV_BLIT_NORMAL, 0x1));
    }
    EXPECT_FALSE(CvUseBlitTable(static_cast<CvBlitTable>(7)));
    EXPECT_EQ(CvFindBlitKernelIn(static_cast<CvBlitTable>(7), CV_BLIT_NORMAL, 0), nullptr);
    CvUseBlitTable(chosen);
}

TEST(BlitLoopTable, HasTheTwentySixSelectorsInEveryGeometryAndNoOthers)
{
    const auto selectors = AllSelectors();
    EXPECT_EQ(selectors.size(), 26u);
    for (CvBlitTable table : {CV_BLIT_TABLE_BASELINE, CV_BLIT_TABLE_X86V3}) {
        if (!CvBlitTableAvailable(table)) continue;
        for (int g = 0; g < CV_BLIT_GEOMETRIES; ++g) {
            for (uint32_t s : selectors) EXPECT_NE(CvFindBlitKernelIn(table, g, s), nullptr) << table << g << s;
            EXPECT_EQ(CvFindBlitKernelIn(table, g, 0x1012u), nullptr);
        }
    }
    for (int g = 0; g < CV_BLIT_GEOMETRIES; ++g) {
        for (uint32_t s : selectors) EXPECT_NE(CvFindBlitKernel(g, s), nullptr) << g << " " << s;
        for (uint32_t s : {0x1012u, 0x1013u, 0x2012u, 0x2013u, 0x5u, 0x6u, 0x3000u, 0x4000u, 0x10000u, 0x20000u,
                           0x100000u, 0x20u, 0x40u, 0x80u, 0x8000u, 0x40000u, 0x80000u, 0x400000u, 0x800000u})
            EXPECT_EQ(CvFindBlitKernel(g, s), nullptr) << g << " " << s;
    }
    EXPECT_EQ(CvFindBlitKernel(CV_BLIT_GEOMETRIES, 0), nullptr);
}

}  // namespace
