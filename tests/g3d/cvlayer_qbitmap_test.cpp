// The overlay layer: its run encoding, painting inside the frame only, the bitmaps it
// refuses, and the reload after a brightness change.
#include "tests/g3d/g3dscenetest.h"

#include "base/core/cvlayer_window.h"
#include "g3d/cvlayer_qbitmap.h"

namespace {

constexpr uint16_t K = CV_COLORKEY;

// The pixels the runs stand for; skipped ones read as the key colour.
std::vector<uint16_t> Decode(const std::vector<uint16_t>& runs)
{
    std::vector<uint16_t> pixels;
    // Walks the words until the end word; at() throws rather than reading past the vector when no
    // end word is present.
    for (size_t w = 0; runs.at(w) != QBITMAP_END;) {
        const uint16_t word = runs[w++];
        // A word carrying the skip bit holds a count of key pixels once the bit is taken off; in
        // the expected words of Encodings, 0x8002 stands for two.
        if (word & QBITMAP_SKIP) {
            pixels.insert(pixels.end(), word - QBITMAP_SKIP, K);
            continue;
        }
        // Any other word counts the literal pixels that follow it, so a count of zero would be an
        // empty run.
        EXPECT_GT(word, 0);
        pixels.insert(pixels.end(), runs.begin() + static_cast<std::ptrdiff_t>(w),
                      runs.begin() + static_cast<std::ptrdiff_t>(w + word));
        w += word;
    }
    return pixels;
}

std::vector<uint16_t> Encode(const std::vector<uint16_t>& pixels)
{
    return CVLAYER_QBITMAP::EncodeRuns(pixels.data(), pixels.size());
}

TEST(CvLayerQBitmapRuns, Encodings)
{
    const uint16_t A = 0x1234, B = 0x4321;
    // Two keys give the skip word 0x8002, the opaque pair a count word of 2 and its two pixels,
    // and the last key 0x8001, followed by the end word.
    EXPECT_EQ(Encode({K, K, A, B, K}), (std::vector<uint16_t>{0x8002, 0x0002, A, B, 0x8001, 0xFFFF}));
    // Skip words top out at 0xFFFE, which is 32766 pixels. So 70000 keys split as 32766 + 32766 +
    // 4468, and 4468 is 0x1174 under the skip bit.
    EXPECT_EQ(Encode(std::vector<uint16_t>(70000, K)), (std::vector<uint16_t>{0xFFFE, 0xFFFE, 0x9174, 0xFFFF}));
    // Exactly 32766 keys still fit in one word.
    EXPECT_EQ(Encode(std::vector<uint16_t>(32766, K)), (std::vector<uint16_t>{0xFFFE, 0xFFFF}));
    // With no pixels, only the end word is left.
    EXPECT_EQ(Encode({}), std::vector<uint16_t>{0xFFFF});
}

TEST(CvLayerQBitmapRuns, LongAndShortStretchesRoundTrip)
{
    std::vector<uint16_t> opaque(70000);
    for (size_t i = 0; i < opaque.size(); ++i)
        opaque[i] = static_cast<uint16_t>(i % 30000);
    std::vector<uint16_t> runs = Encode(opaque);
    // Literal runs hold at most 32767 pixels, so the counts sit at words 0, 32768 and 65536; the
    // last one covers the 4466 pixels left over.
    EXPECT_EQ(runs[0], 32767);
    EXPECT_EQ(runs[32768], 32767);
    EXPECT_EQ(runs[2 * 32768], 70000 - 2 * 32767);
    EXPECT_EQ(Decode(runs), opaque);

    std::vector<uint16_t> alternating;
    for (int i = 0; i < 20001; ++i)
        alternating.push_back(i % 2 ? K : static_cast<uint16_t>(i));
    runs = Encode(alternating);
    // Even indices are opaque: each of the 10001 needs a count word and itself. Each of the 10000
    // keys between them takes one skip word, and the end word comes last.
    EXPECT_EQ(runs.size(), 10001u * 2 + 10000 + 1);  // three words for two pixels
    EXPECT_EQ(Decode(runs), alternating);
}

class CvLayerQBitmapTest : public g3dtest::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // 960 is a row of 480 two-byte pixels, the row width the tests index by.
        paint_ = CVPAINTDATA{16, 2, 960, frame_.data(), {}};
    }
    // A frame-wide overlay: a key-colour window in the middle of each row, grey around it.
    static void WriteOverlay(const std::string& name, int height)
    {
        // The 280 magenta columns, 100 to 379, form the key area and leave 200 grey pixels per
        // row; the painted counts below rely on that 200.
        WriteBitmap(name, 480, height, [](int x, int) { return x >= 100 && x < 380 ? 0xFF00FFu : 0x406080u; });
    }

    CVPAINTDATA paint_{};
};

TEST_F(CvLayerQBitmapTest, FrameWideBitmapPaintsAroundItsKeyArea)
{
    WriteOverlay("cockpit.bmp", 20);
    CVLAYER_QBITMAP layer(L"cockpit.bmp", 0, 250);
    // Kind and flags are fixed by the layer; the sizes come from the bitmap and DrawY from the
    // third constructor argument.
    EXPECT_EQ(layer.nKind, 8);
    EXPECT_EQ(layer.Flags, 8u);
    EXPECT_EQ(layer.SizeX, 480u);
    EXPECT_EQ(layer.SizeY, 20u);
    EXPECT_EQ(layer.DrawY, 250);
    std::fill(frame_.begin(), frame_.end(), uint16_t(0x1111));
    layer.Paint(&paint_);
    const uint16_t grey = CvMakeColor(COLORCORRECT | GFX_RGB565, 0x40, 0x60, 0x80);
    // Drawn at DrawY 250, the 20 rows cover 250 to 269; the checks probe each side of the key
    // columns and the rows just outside.
    EXPECT_EQ(Pixel(0, 250), grey);
    EXPECT_EQ(Pixel(99, 260), grey);
    EXPECT_EQ(Pixel(100, 260), 0x1111);
    EXPECT_EQ(Pixel(379, 269), 0x1111);
    EXPECT_EQ(Pixel(380, 269), grey);
    EXPECT_EQ(Pixel(380, 270), 0x1111);
    EXPECT_EQ(Pixel(0, 249), 0x1111);

    // With Visible cleared, Paint leaves the frame as it was filled.
    layer.Visible = 0;
    std::fill(frame_.begin(), frame_.end(), uint16_t(0x1111));
    layer.Paint(&paint_);
    EXPECT_EQ(Pixel(0, 250), 0x1111);
}

TEST_F(CvLayerQBitmapTest, FullBitmapWithoutKeyIsOneCopy)
{
    WriteBitmap("plain.bmp", 480, 2, [](int x, int y) { return static_cast<uint32_t>(x * 3 + y * 50) << 8; });
    CVLAYER_QBITMAP layer(L"plain.bmp", 0, 0);
    // The values shifted left by 8 keep a zero low byte, so none is the key, and the two 480-wide
    // rows join into one literal run: a count of 960 (0x03C0), the 960 pixels, then the end word.
    ASSERT_EQ(layer.Runs.size(), 962u);
    EXPECT_EQ(layer.Runs[0], 0x03C0);
    EXPECT_EQ(layer.Runs.back(), 0xFFFF);
}

TEST_F(CvLayerQBitmapTest, PaintStaysInsideTheFrame)
{
    WriteOverlay("cockpit.bmp", 20);
    // Guards before and after the frame.
    std::vector<uint16_t> guarded(frame_.size() + 2 * 10000, 0x2222);
    // The frame sits 10000 pixels into a larger buffer, so any write before or after it lands in a
    // guard.
    paint_.pPixels = guarded.data() + 10000;
    for (int32_t y : {262, -10, 300, -40}) {
        std::fill(guarded.begin(), guarded.end(), uint16_t(0x2222));
        CVLAYER_QBITMAP layer(L"cockpit.bmp", 0, y);
        layer.Paint(&paint_);
        EXPECT_TRUE(std::all_of(guarded.begin(), guarded.begin() + 10000, [](uint16_t p) { return p == 0x2222; }));
        EXPECT_TRUE(std::all_of(guarded.end() - 10000, guarded.end(), [](uint16_t p) { return p == 0x2222; }));
        const size_t painted = static_cast<size_t>(std::count_if(
            guarded.begin() + 10000, guarded.end() - 10000, [](uint16_t p) { return p != 0x2222; }));
        // This counts the overlay's 20 rows that fall inside the 272-row frame: y 262 keeps 10,
        // -10 keeps 10, and 300 and -40 keep none. Each kept row paints 200 grey pixels.
        const int rows = std::max(0, std::min(y + 20, 272) - std::max(y, 0));
        EXPECT_EQ(painted, static_cast<size_t>(rows) * 200) << y;
    }
}

TEST_F(CvLayerQBitmapTest, WindowOriginCountsTowardTheFrame)
{
    WriteOverlay("cockpit.bmp", 20);
    CVWINDOW window;
    window.SetPos(0, 200);
    window.SetSize(480, 72);
    auto* layer = new CVLAYER_QBITMAP(L"cockpit.bmp", 0, 60);  // rows 260 to 279 of the frame
    window.AddLayer(layer, 24);
    // The window starts at row 200, so the layer's 60 places it at frame rows 260 to 279; only 260
    // to 271 lie in the frame, and the buffer's 8 extra rows must stay untouched.
    std::vector<uint16_t> guarded(frame_.size() + 480 * 8, 0x2222);
    paint_.pPixels = guarded.data();
    window.InvalidateAll();
    window.Paint(&paint_);
    EXPECT_NE(guarded[260 * 480], 0x2222);
    // The frame's last pixel is at column 479, right of the key area, so it is grey.
    EXPECT_NE(guarded[271 * 480 + 479], 0x2222);
    EXPECT_TRUE(std::all_of(guarded.begin() + 272 * 480, guarded.end(), [](uint16_t p) { return p == 0x2222; }));
}

TEST_F(CvLayerQBitmapTest, BitmapsThatCannotPaint)
{
    WriteBitmap("narrow.bmp", 100, 8, [](int, int) { return 0x808080u; });
    dmtest::WriteFile("broken.bmp", "BM not a picture");
    std::fill(frame_.begin(), frame_.end(), uint16_t(0x1111));
    CVLAYER_QBITMAP narrow(L"narrow.bmp", 0, 0);
    // A bitmap narrower than the frame keeps its size but gets no runs, and an unreadable file
    // gets none either; painting either one leaves the frame as filled.
    EXPECT_TRUE(narrow.Runs.empty());
    EXPECT_EQ(narrow.SizeX, 100u);
    narrow.Paint(&paint_);
    CVLAYER_QBITMAP broken(L"broken.bmp", 0, 0);
    EXPECT_TRUE(broken.Runs.empty());
    broken.Paint(&paint_);
    EXPECT_TRUE(std::all_of(frame_.begin(), frame_.end(), [](uint16_t p) { return p == 0x1111; }));
}

TEST_F(CvLayerQBitmapTest, LongNamesAreKeptWhole)
{
    const std::string name = std::string(150, 'n') + ".bmp";
    WriteOverlay(name, 2);
    const std::wstring wide(name.begin(), name.end());
    CVLAYER_QBITMAP layer(wide.c_str(), 0, 0);
    // The 154-character name is stored uncut, and the bitmap still loads from it.
    EXPECT_EQ(layer.Name, wide);
    EXPECT_FALSE(layer.Runs.empty());
}

TEST_F(CvLayerQBitmapTest, ReloadTakesTheNewBrightness)
{
    WriteOverlay("cockpit.bmp", 4);
    CVLAYER_QBITMAP layer(L"cockpit.bmp", 0, 0);
    CVBITMAP* held = CvBmpStock->Load(L"cockpit.bmp", COLORCORRECT, 1);  // keeps it in the stock
    layer.Paint(&paint_);
    const uint16_t before = Pixel(0, 0);
    EXPECT_EQ(before, CvMakeColor(COLORCORRECT | GFX_RGB565, 0x40, 0x60, 0x80));

    // The stock is reloaded first and then the layer. The expected colour below is computed under
    // brightness 170, and the next check shows it differs from the old grey.
    CvColorBrightness = 170;
    CvBmpStock->ReloadAll();
    layer.Reload();
    std::fill(frame_.begin(), frame_.end(), uint16_t(0x1111));
    layer.Paint(&paint_);
    EXPECT_EQ(Pixel(0, 0), CvMakeColor(COLORCORRECT | GFX_RGB565, 0x40, 0x60, 0x80));
    EXPECT_NE(Pixel(0, 0), before);
    EXPECT_EQ(Pixel(200, 2), 0x1111);  // the key area stays clear
    // Drops the stock reference taken above.
    CvBmpStock->Release(held);
}

TEST_F(CvLayerQBitmapTest, SecondGameFrame)
{
    UseLayout(G3DRaster::Game2Layout);
    // pPixels is taken from frame_ again after the layout switch, so Paint writes into the current
    // frame.
    paint_.pPixels = frame_.data();
    WriteOverlay("tube.bmp", 640);
    CVLAYER_QBITMAP layer(L"tube.bmp", 0, 0);
    layer.Paint(&paint_);
    // frame_ is not filled here, so a 0 means the pixel was left alone: row 639, the overlay's
    // last, is grey at column 0 and untouched in the key area.
    EXPECT_NE(Pixel(0, 639), 0);
    EXPECT_EQ(Pixel(200, 639), 0);
}

}  // namespace
