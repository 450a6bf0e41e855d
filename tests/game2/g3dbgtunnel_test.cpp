// The hyperspace tunnel: its tables and their file, the state machine, what each
// state draws, the texture's timing and the flare.
#include "tests/game2/g3dbgtest.h"

#include "base/filesys/cvfilesys.h"
#include "game2/cvlayer_3dbackground.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using game2::G3DTunnelTables;
using game2::kTunnelPixels;
using Background = game2::G3DBGStars;

// The file holds the angle table and then the depth table, each 480 x 500 = 240000 bytes; the
// tests below check its length against 480000 and mark byte 240000 to reach DepthTable[0].
constexpr const char* kTableFile = "gfx/efx/tunnelarrays.dat";

// The tables as computed, made once for the program.
struct Computed {
    std::vector<uint8_t> angle, depth;
    // Fills both vectors with the reference values that every constructed background is compared
    // against.
    Computed() { G3DTunnelTables::Compute(angle, depth); }
};

const Computed& Tables()
{
    // A function-local static, so the tables are computed on the first call only and shared by
    // every test in the program.
    static const Computed tables;
    return tables;
}

const std::vector<uint8_t>& ComputedAngles()
{
    return Tables().angle;
}

const std::vector<uint8_t>& ComputedDepths()
{
    return Tables().depth;
}

size_t At(int x, int y)
{
    // Row-major index with rows 480 wide, in size_t so the product cannot overflow int; for
    // example, At(240, 250) = 250 * 480 + 240 = 120240.
    return static_cast<size_t>(y) * 480 + static_cast<size_t>(x);
}

// Each test starts with the default pictures: an 8 x 8 flare of 0x000008 and a 64 x 64 all-white
// texture.
class TunnelTest : public g2bgtest::BackgroundTest {
protected:
    void SetUp() override
    {
        BackgroundTest::SetUp();
        WriteTunnelPictures();
    }
    // The level a draw of state 0 used: a white texture over a black frame gives white scaled by it.
    int LevelAt(int x, int y) const
    {
        // Scans levels 0 to 32 in order, so the lowest level that scales white to the pixel wins;
        // -1 means no level matches.
        for (int k = 0; k <= 32; ++k)
            if (game2::G3DScale565(0xFFFF, k) == Pixel(x, y))
                return k;
        return -1;
    }
};

TEST(TunnelTables, CentreRowsAndStoredNegatives)
{
    const auto& angle = ComputedAngles();
    const auto& depth = ComputedDepths();
    // The size is checked before any index below is read.
    ASSERT_EQ(angle.size(), static_cast<size_t>(kTunnelPixels));
    EXPECT_EQ(depth[At(240, 250)], 0);  // distance 0
    // Three columns right of the centre: 2048 / 3 = 682, and 682 % 64 = 42.
    EXPECT_EQ(depth[At(243, 250)], 2048 / 3 % 64);
    // Row 0 lies 250 rows above the centre row: 2048 / 250 = 8, which is already below 64.
    EXPECT_EQ(depth[At(240, 0)], 2048 / 250 % 64);
    for (int x = 0; x < 480; ++x)
        EXPECT_EQ(angle[At(x, 250)], x < 240 ? 31 : 0) << x;  // pi * 32 / 3.1416 truncates to 31
    // The unsigned table stores -5 as 256 - 5 = 251.
    EXPECT_EQ(angle[At(340, 195)], 251);                       // -5.12 truncates to -5
    EXPECT_EQ(angle[At(240, 499)], 15);                        // straight down: 15.99
}

TEST_F(TunnelTest, MissingFileIsComputedWrittenAndReadBack)
{
    // No table file exists yet, so this construction computes the tables and writes the file.
    Background first(game2::G3DBG_TUNNEL, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(first.AngleTable, ComputedAngles());
    EXPECT_EQ(first.DepthTable, ComputedDepths());
    const std::string file = dmtest::ReadFile(kTableFile);
    ASSERT_EQ(file.size(), 480000u);
    // The write leaves no .tmp file next to the table file.
    EXPECT_FALSE(std::filesystem::exists(std::string(kTableFile) + ".tmp"));
    Background again(game2::G3DBG_TUNNEL, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(again.AngleTable, first.AngleTable);
    EXPECT_EQ(again.DepthTable, first.DepthTable);
    // The next start reads the file: marked bytes come from it.
    std::string marked = file;
    // Byte 0 is the first angle and byte 240000 is the first depth, so each marker shows which
    // half it was read into.
    marked[0] = 7;
    marked[240000] = 9;
    dmtest::WriteFile(kTableFile, marked);
    Background second(game2::G3DBG_TUNNEL, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(second.AngleTable[0], 7);
    EXPECT_EQ(second.DepthTable[0], 9);
    // No step of the sequence above (compute, write, read back, read the marked file) raises a
    // warning box.
    EXPECT_TRUE(capture_.Boxes().empty());
}

TEST_F(TunnelTest, FileOfAnotherLengthIsRefusedRecomputedAndWritten)
{
    // Lengths one byte short, one byte long and far too short are each refused.
    for (size_t length : {479999u, 480001u, 2u}) {
        SCOPED_TRACE(length);
        // Clearing the capture makes the box count below belong to this length alone.
        capture_.Clear();
        dmtest::WriteFile(kTableFile, std::string(length, '\x05'));
        Background bg(game2::G3DBG_TUNNEL, 0, 0, 0, 0, 0, 0);
        EXPECT_EQ(bg.AngleTable, ComputedAngles());
        EXPECT_EQ(bg.DepthTable, ComputedDepths());
        ASSERT_EQ(capture_.Boxes().size(), 1u);
        // The warning names the file with backslash separators.
        EXPECT_NE(capture_.Boxes()[0].text.find(L"gfx\\efx\\tunnelarrays.dat"), std::wstring::npos);
        // After the refusal the file is rewritten at the full length.
        EXPECT_EQ(dmtest::ReadFile(kTableFile).size(), 480000u);
    }
}

TEST_F(TunnelTest, AnEmptyFileCountsAsMissing)
{
    // The file system does not deliver an empty file: computed and written, no warning.
    dmtest::WriteFile(kTableFile, "");
    // An empty file takes the missing-file path: the tables are computed, no warning is shown and
    // the file is rewritten.
    Background bg(game2::G3DBG_TUNNEL, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(bg.AngleTable, ComputedAngles());
    EXPECT_TRUE(capture_.Boxes().empty());
    EXPECT_EQ(dmtest::ReadFile(kTableFile).size(), 480000u);
}

TEST_F(TunnelTest, AFailedWriteIsSilent)
{
    // With the folder gone the write fails; the tables are still computed, no box appears and no
    // file is left.
    std::filesystem::remove_all("gfx/efx");
    Background bg(game2::G3DBG_TUNNEL, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(bg.DepthTable, ComputedDepths());
    EXPECT_TRUE(capture_.Boxes().empty());
    EXPECT_FALSE(std::filesystem::exists(kTableFile));
}

TEST_F(TunnelTest, StatesChangeAfter140And32Ticks)
{
    Background bg(game2::G3DBG_TUNNEL, 0, 0, 0, 0, 0, 0);
    bg.StartTunnel(camera_.get());
    EXPECT_EQ(bg.StarsShown, 0);
    EXPECT_EQ(bg.DepthSpeed, 1);
    // Flash is set so that the ticks can be seen clearing it.
    bg.Flash = 50;
    for (int i = 0; i < 139; ++i)
        bg.TickTunnel();
    EXPECT_EQ(bg.State, game2::TUNNEL_TO_COLOR);
    EXPECT_EQ(bg.Flash, 0);
    // Each tick adds 3072 to the depth speed: 1 + 139 * 3072 = 427009.
    EXPECT_EQ(bg.DepthSpeed, 1 + 139 * 3072);
    // The 140th tick leaves the first state.
    bg.TickTunnel();
    EXPECT_EQ(bg.State, game2::TUNNEL_TO_WHITE);
    EXPECT_STREQ(bg.TunnelStateName(), "ToWhite");
    for (int i = 0; i < 31; ++i)
        bg.TickTunnel();
    EXPECT_EQ(bg.State, game2::TUNNEL_TO_WHITE);
    // The 32nd tick in ToWhite moves on to White.
    bg.TickTunnel();
    EXPECT_EQ(bg.State, game2::TUNNEL_WHITE);
    EXPECT_STREQ(bg.TunnelStateName(), "White");
    for (int i = 0; i < 100; ++i)
        bg.TickTunnel();
    EXPECT_EQ(bg.State, game2::TUNNEL_WHITE);
    // Ticks never leave White, so FromWhite and the unknown state 9 are set by hand to check their
    // names.
    bg.State = game2::TUNNEL_FROM_WHITE;
    EXPECT_STREQ(bg.TunnelStateName(), "FromWhite");
    bg.State = 9;
    EXPECT_STREQ(bg.TunnelStateName(), "??");
}

TEST_F(TunnelTest, StateZeroBlendsThroughLevels0To31)
{
    Background bg(game2::G3DBG_TUNNEL, 0, 0, 0, 0, 0, 0);
    bg.StartTunnel(camera_.get());
    std::vector<int> levels;
    // Each pass draws first and then ticks, so the first level recorded is the one StartTunnel
    // set.
    while (bg.State == game2::TUNNEL_TO_COLOR) {
        Fill(0);
        bg.DrawTunnel();
        levels.push_back(LevelAt(0, 0));
        bg.TickTunnel();
    }
    ASSERT_EQ(levels.size(), 140u);
    EXPECT_EQ(levels.front(), 0);
    EXPECT_EQ(levels.back(), 31);
    // Levels never rise by more than one per tick.
    for (size_t i = 1; i < levels.size(); ++i)
        EXPECT_LE(levels[i] - levels[i - 1], 1);
    // The blend keeps (32 - level) / 32 of the view: level 0 leaves it as it was.
    bg.StartTunnel(camera_.get());
    // A mid grey, not black, so a level-0 blend that altered the view would show here.
    Fill(0x8410);
    bg.DrawTunnel();
    EXPECT_EQ(Pixel(0, 0), 0x8410);
}

TEST_F(TunnelTest, WhiteStateFillsRows0To499AndKeepsTheRest)
{
    Background bg(game2::G3DBG_TUNNEL, 0, 0, 0, 0, 0, 0);
    bg.StartTunnel(camera_.get());
    bg.State = game2::TUNNEL_WHITE;
    Fill(0x1234);
    // Rows 0 to 499 are filled across the full width, and rows from 500 on keep their old value.
    bg.Paint(nullptr, frame_.data(), &scene_, camera_.get());
    for (int y : {0, 250, 499})
        for (int x : {0, 479})
            EXPECT_EQ(Pixel(x, y), 0xFFFF) << x << ", " << y;
    for (int y : {500, 511, 600})
        EXPECT_EQ(Pixel(0, y), 0x1234) << y;
    // State 1 at its last level is white too; state 3 draws nothing.
    bg.State = game2::TUNNEL_FROM_WHITE;
    Fill(0x1234);
    bg.Paint(nullptr, frame_.data(), &scene_, camera_.get());
    EXPECT_EQ(Pixel(0, 0), 0x1234);
}

TEST_F(TunnelTest, StopInTheWhiteStateKeepsTheSkyWhite)
{
    Background bg(game2::G3DBG_TUNNEL | game2::G3DBG_GRADIENT, 0, 0, 0, 0, 0, 0);
    bg.StartTunnel(camera_.get());
    bg.State = game2::TUNNEL_WHITE;
    // Stopping keeps the White state and shows the stars again.
    bg.StopTunnel();
    EXPECT_EQ(bg.TunnelRunning, 0);
    EXPECT_EQ(bg.StarsShown, 1);
    EXPECT_EQ(bg.State, game2::TUNNEL_WHITE);
    Fill(0);
    bg.Paint(nullptr, frame_.data(), &scene_, camera_.get());
    // With the gradient flag, painting while stopped in White turns even row 511 white.
    EXPECT_EQ(Pixel(0, 511), 0xFFFF);
    bg.StartTunnel(camera_.get());
    EXPECT_EQ(bg.State, game2::TUNNEL_TO_COLOR);
}

TEST_F(TunnelTest, ANewTextureWaitsForTheNextStart)
{
    // Blue 0xF8 in 24 bits becomes 0x001F in 565.
    WriteBitmap("gfx/background/other.bmp", 64, 64, [](int, int) { return 0x0000F8u; });
    Background bg(game2::G3DBG_TUNNEL, 0, 0, 0, 0, 0, 0);
    bg.StartTunnel(camera_.get());
    EXPECT_EQ(bg.TunnelTexture[100], 0xFFFF);
    // The setter takes a backslash path and returns 1, but the texels change only at the next
    // StartTunnel.
    EXPECT_EQ(bg.SetTunnelTexture("gfx\\background\\other.bmp"), 1);
    EXPECT_EQ(bg.TunnelTexture[100], 0xFFFF);
    bg.StartTunnel(camera_.get());
    EXPECT_EQ(bg.TunnelTexture[100], 0x001F);
}

TEST_F(TunnelTest, ASmallTextureKeepsTheTexelsAndWarns)
{
    // A width of 63 is refused when the texture is loaded: the white texels stay and one warning
    // is shown.
    WriteBitmap("gfx/background/small.bmp", 63, 64, [](int, int) { return 0x0000F8u; });
    Background bg(game2::G3DBG_TUNNEL, 0, 0, 0, 0, 0, 0);
    bg.StartTunnel(camera_.get());
    bg.SetTunnelTexture("gfx/background/small.bmp");
    bg.StartTunnel(camera_.get());
    EXPECT_EQ(bg.TunnelTexture[100], 0xFFFF);
    EXPECT_EQ(capture_.Boxes().size(), 1u);
}

TEST_F(TunnelTest, TexelLookupScrollsWithTheOffsets)
{
    Background bg(game2::G3DBG_TUNNEL, 0, 0, 0, 0, 0, 0);
    const int32_t i = static_cast<int32_t>(At(340, 195));  // angle 251, depth 2048 / 114.2 = 17
    // The texel is (angle & 63) * 64 + (depth & 63); here (251 & 63) * 64 + 17 = 59 * 64 + 17 =
    // 3793.
    EXPECT_EQ(bg.TunnelTexel(i), (251 & 63) * 64 + 17);
    bg.AngleOffset = 2 << 16;
    // Offsets hold whole units in their upper 16 bits; a negative depth wraps by the mask, so 17 -
    // 20 = -3 gives 61.
    bg.DepthOffset = -20 << 16;
    EXPECT_EQ(bg.TunnelTexel(i), ((251 + 2) & 63) * 64 + ((17 - 20) & 63));
    // One draw scrolls by the speeds.
    bg.StartTunnel(camera_.get());
    bg.DepthSpeed = 5 << 16;
    bg.DrawTunnel();
    // After StartTunnel the offset is 0, so one draw leaves exactly the depth speed in it.
    EXPECT_EQ(bg.DepthOffset, 5 << 16);
}

TEST_F(TunnelTest, TheFlareIsAddedAroundTheTunnelsCentre)
{
    // An 8 x 8 flare of blue 1 (from 0x000008): over black it lands at 236..243, 246..253.
    Background bg(game2::G3DBG_TUNNEL, 0, 0, 0, 0, 0, 0);
    bg.StartTunnel(camera_.get());
    Fill(0);
    bg.DrawTunnelFlare();
    // The 8 x 8 flare is centred on (240, 250), so it spans columns 236 to 243 and rows 246 to
    // 253.
    EXPECT_EQ(Pixel(236, 246), 0x0001);
    EXPECT_EQ(Pixel(243, 253), 0x0001);
    EXPECT_EQ(Pixel(235, 246), 0);
    // 8 x 8 = 64 lit pixels, and none outside the flare.
    EXPECT_EQ(Lit(), 64u);
}

TEST_F(TunnelTest, ShortFramesDrawOnlyInsideTheFrame)
{
    // A 480 x 272 frame: every state draws only its 272 rows.
    UseLayout(G3DRaster::Game1Layout);
    Background bg(game2::G3DBG_TUNNEL, 0, 0, 0, 0, 0, 0);
    bg.StartTunnel(camera_.get());
    // All four states draw once into the 272-row frame, each with the same nonzero counter.
    for (int state = 0; state < 4; ++state) {
        bg.State = state;
        bg.StateCounter = 20 << 16;
        bg.DrawTunnel();
    }
    EXPECT_EQ(Pixel(479, 271), 0xFFFF);
}

}  // namespace
