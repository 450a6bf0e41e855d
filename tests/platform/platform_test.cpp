/*
 * Exercises the headless Win32-style platform through its public calls: window classes and
 * creation, the order in which the queue hands out messages, timers on the manual clock, focus and
 * visibility, DIB sections blitted into a window's 16-bit surface, painting, recorded message
 * boxes and injected memory figures. A second fixture checks child edit controls drawn into their
 * parent's pixels. Each fixture resets the headless state in SetUp and calls PlatShutdown in
 * TearDown, so tests share no windows, timers or clock. RecordingProc appends every message it
 * receives to gSeen. Tests compare that log, or the order Drain returns, to tell messages sent
 * inside a call from messages that go through the queue.
 */
#include "platform/headless.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// One message as RecordingProc received it; tests check the kind and sometimes the arguments, such
// as the timer id in wParam.
struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// Shared by every window of the "Test" class, and cleared by SetUp and by tests just before the
// step they observe.
std::vector<Seen> gSeen;

LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    gSeen.push_back({message, wParam, lParam});
    // WM_PAINT goes to the default handler, which validates the window so the paint is not handed
    // out again; every other message is only recorded.
    if (message == WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
    return 0;
}

class PlatformTest : public ::testing::Test {
protected:
    HWND window = nullptr;
    void SetUp() override
    {
        // Reset comes before RegisterClassW, so each test can register "Test" afresh; registering
        // a name that is already registered returns 0.
        headless::Reset();
        gSeen.clear();
        WNDCLASSW cls{};
        cls.lpfnWndProc = RecordingProc;
        cls.lpszClassName = L"Test";
        ASSERT_NE(RegisterClassW(&cls), 0);
        window = CreateWindowExW(0, L"Test", L"title", 0, 0, 0, 32, 16, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        // Cleared again so the WM_CREATE sent inside CreateWindowExW does not show up in the
        // tests' expectations.
        gSeen.clear();
    }
    void TearDown() override { PlatShutdown(); }

    // Messages delivered until nothing is left to deliver without waiting.
    std::vector<UINT> Drain()
    {
        std::vector<UINT> order;
        MSG msg;
        // PM_REMOVE takes each message out, and the loop stops as soon as none is ready, so it
        // never waits for a timer that is not yet due.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            order.push_back(msg.message);
            // WM_QUIT is recorded but not dispatched, and it ends the drain even if other messages
            // remain.
            if (msg.message == WM_QUIT) break;
            DispatchMessageW(&msg);
        }
        return order;
    }
};

TEST_F(PlatformTest, ClassesRegisterOnceAndCreateAndDestroyAreSynchronous)
{
    WNDCLASSW again{};
    again.lpfnWndProc = RecordingProc;
    again.lpszClassName = L"Test";
    // A second registration of the same class name fails, and a window of an unregistered class is
    // not created.
    EXPECT_EQ(RegisterClassW(&again), 0);
    EXPECT_EQ(CreateWindowExW(0, L"Unknown", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);

    // WM_CREATE and WM_DESTROY reach the procedure inside the calls themselves, so gSeen shows
    // them without any pumping.
    HWND second = CreateWindowExW(0, L"Test", L"x", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(gSeen.size(), 1u);
    EXPECT_EQ(gSeen[0].message, WM_CREATE);
    EXPECT_TRUE(DestroyWindow(second));
    EXPECT_EQ(gSeen.back().message, WM_DESTROY);
    // Once destroyed, the handle is dead: destroying it again and posting to it both fail.
    EXPECT_FALSE(IsWindow(second));
    EXPECT_FALSE(DestroyWindow(second));
    EXPECT_FALSE(PostMessageW(second, WM_USER, 0, 0));
}

TEST_F(PlatformTest, RetrievalOrderPostedThenQuitThenPaintThenTimer)
{
    // Timer 7 falls due at exactly 10 ms. Retrieval hands out posted messages first, in posting
    // order, then the paint, then the timer, whatever order they arose in.
    SetTimer(window, 7, 10, nullptr);
    headless::Advance(10);
    InvalidateRect(window, nullptr, FALSE);
    PostMessageW(window, WM_USER + 1, 0, 0);
    PostMessageW(window, WM_KEYDOWN, 65, 0);
    std::vector<UINT> expected{WM_USER + 1, WM_KEYDOWN, WM_PAINT, WM_TIMER};
    EXPECT_EQ(Drain(), expected);

    // WM_QUIT is posted before WM_USER yet comes after it. GetMessageW returns false for the quit,
    // and wParam carries the exit code 3.
    PostQuitMessage(3);
    PostMessageW(window, WM_USER, 0, 0);
    MSG msg;
    EXPECT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_USER);
    EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(PlatformTest, LateTimerCoalescesAndCountsItsPeriodFromDelivery)
{
    // With a 5 ms period and 50 ms elapsed, only one WM_TIMER comes out. The next period counts
    // from that delivery, so 4 ms more give nothing and the fifth millisecond gives the next tick.
    SetTimer(window, 1, 5, nullptr);
    headless::Advance(50);  // ten periods late
    EXPECT_EQ(Drain(), std::vector<UINT>{WM_TIMER});
    headless::Advance(4);
    EXPECT_TRUE(Drain().empty());
    headless::Advance(1);
    EXPECT_EQ(Drain(), std::vector<UINT>{WM_TIMER});
    EXPECT_EQ(gSeen.back().wParam, 1u);

    // Re-setting restarts the period; killing removes it.
    headless::Advance(3);
    // Three ms after the last tick, setting timer 1 again restarts its 5 ms. Three ms later it is
    // still 2 ms short, whereas the old schedule would have been due.
    SetTimer(window, 1, 5, nullptr);
    headless::Advance(3);
    EXPECT_TRUE(Drain().empty());
    // KillTimer reports whether the timer existed; once it is gone, 100 ms bring no WM_TIMER.
    EXPECT_TRUE(KillTimer(window, 1));
    EXPECT_FALSE(KillTimer(window, 1));
    headless::Advance(100);
    EXPECT_TRUE(Drain().empty());
}

TEST_F(PlatformTest, TimerDueFirstIsDeliveredFirst)
{
    // Timer 3 fell due at 10 ms and timer 2 at 30 ms, so after 40 ms timer 3 is delivered first,
    // though it was set second.
    SetTimer(window, 2, 30, nullptr);
    SetTimer(window, 3, 10, nullptr);
    headless::Advance(40);
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 2u);
}

TEST_F(PlatformTest, GetMessageSleepsUntilTheNextTimerOnTheManualClock)
{
    // With only timer 9 pending, GetMessageW on the manual clock moves the clock to the timer's
    // due time instead of blocking, so exactly 250 ms elapse.
    DWORD start = GetTickCount();
    SetTimer(window, 9, 250, nullptr);
    MSG msg;
    ASSERT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(GetTickCount() - start, 250u);

    // A wait hook can post instead; with no timer and no hook the loop ends.
    KillTimer(window, 9);
    // With no timer pending, the hook is called with INFINITE_WAIT, and the message it posts ends
    // the wait.
    headless::SetWaitHook([&](DWORD until) {
        EXPECT_EQ(until, INFINITE_WAIT);
        PostMessageW(window, WM_USER, 0, 0);
    });
    ASSERT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_USER);
    headless::SetWaitHook(nullptr);
    // With nothing queued, no timer and no hook, GetMessageW returns false rather than waiting
    // forever.
    EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0));
}

TEST_F(PlatformTest, TickCountIsNeverZeroAndStartsFarAbove2000)
{
    // The count starts above 100000, and even a clock set to 0 reads 1, so GetTickCount never
    // returns 0.
    EXPECT_GT(GetTickCount(), 100000u);
    headless::SetNow(0);
    EXPECT_EQ(GetTickCount(), 1u);
}

TEST_F(PlatformTest, DestroyWindowDropsItsTimersAndQueuedMessagesGoNowhere)
{
    // Destroying the window drops timer 1, so no WM_TIMER is made. The earlier WM_USER is still
    // retrieved, but dispatching it to the dead window reaches no procedure, so gSeen stays empty.
    SetTimer(window, 1, 5, nullptr);
    PostMessageW(window, WM_USER, 0, 0);
    DestroyWindow(window);
    gSeen.clear();
    headless::Advance(10);
    EXPECT_EQ(Drain(), std::vector<UINT>{WM_USER});
    EXPECT_TRUE(gSeen.empty());
}

TEST_F(PlatformTest, FocusMovesWithKillAndSetFocus)
{
    // The fixture's window was created hidden; creating a visible window gives the new window the
    // focus.
    HWND other = CreateWindowExW(0, L"Test", L"o", WS_VISIBLE, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(GetFocus(), other);  // a visible window is activated on creation
    gSeen.clear();
    // Both windows record into gSeen: the old one gets WM_KILLFOCUS before the new one gets
    // WM_SETFOCUS, both inside the call.
    SetFocus(window);
    ASSERT_EQ(gSeen.size(), 2u);
    EXPECT_EQ(gSeen[0].message, WM_KILLFOCUS);
    EXPECT_EQ(gSeen[1].message, WM_SETFOCUS);
    gSeen.clear();
    // Destroying the focused window first tells it that it lost the focus, then leaves no window
    // focused.
    DestroyWindow(window);
    EXPECT_EQ(gSeen.front().message, WM_KILLFOCUS);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(PlatformTest, HidingTakesTheFocusAndTheForegroundGivesItBack)
{
    ShowWindow(window, SW_SHOW);
    SetFocus(window);
    gSeen.clear();
    ShowWindow(window, SW_HIDE);  // the hidden window is no longer active
    EXPECT_EQ(GetFocus(), nullptr);
    // Hiding sends only WM_KILLFOCUS, and no other window takes over the focus.
    ASSERT_EQ(gSeen.size(), 1u);
    EXPECT_EQ(gSeen[0].message, WM_KILLFOCUS);
    gSeen.clear();
    ShowWindow(window, SW_SHOW);
    EXPECT_TRUE(gSeen.empty());  // showing alone does not activate it
    SetForegroundWindow(window);  // activating does
    EXPECT_EQ(GetFocus(), window);
    ASSERT_EQ(gSeen.size(), 1u);
    EXPECT_EQ(gSeen[0].message, WM_SETFOCUS);
}

TEST_F(PlatformTest, WindowTextCaptureAndShow)
{
    // An 8-slot buffer takes 7 characters plus the terminator, and the call returns 7, the number
    // copied.
    SetWindowTextW(window, L"Corvane - Paused");
    wchar_t text[8];
    EXPECT_EQ(GetWindowTextW(window, text, 8), 7);
    EXPECT_EQ(std::wstring(text), L"Corvane");
    SetCapture(window);
    EXPECT_EQ(GetCapture(), window);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    // The fixture's window has no WS_VISIBLE. Showing it queues one WM_PAINT, which the drain
    // dispatches to the procedure.
    EXPECT_FALSE(IsWindowVisible(window));
    ShowWindow(window, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(Drain(), std::vector<UINT>{WM_PAINT});  // showing exposes the window
    EXPECT_EQ(gSeen.front().message, WM_PAINT);
}

TEST_F(PlatformTest, DibSectionBlitsClippedRectanglesToTheWindow)
{
    BITMAPINFO info{};
    // An 8 x 4 image at 16 bits; the negative height puts row 0 first in memory, the three masks
    // give RGB565, and 8 * 4 * 2 = 64 bytes.
    info.bmiHeader = {40, 8, -4, 1, 16, BI_BITFIELDS, 64, 0, 0, 3, 0};
    info.bmiColors[0] = 0xF800;
    info.bmiColors[1] = 0x07E0;
    info.bmiColors[2] = 0x001F;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(GetDC(nullptr), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    auto* pixels = static_cast<uint16_t*>(bits);
    // Values 1 to 32 locate each source pixel: (x, y) holds y * 8 + x + 1.
    for (int i = 0; i < 32; ++i) pixels[i] = static_cast<uint16_t>(i + 1);
    HDC memory = CreateCompatibleDC(nullptr);
    SelectObject(memory, bitmap);

    HDC dc = GetDC(window);
    // Only columns 30-31 and rows 14-15 fall inside the client area: surface (30, 14) gets source
    // (0, 0) = 1, and (31, 15) gets source (1, 1) = 10.
    EXPECT_TRUE(BitBlt(dc, 30, 14, 8, 4, memory, 0, 0, SRCCOPY));  // cut by the 32 x 16 client area
    // Destination x of -1 drops the first column along with source (4, 1) = 13. Surface x 0 and 1
    // get 14 and 15, and x 2 lies past the blit and stays 0.
    EXPECT_TRUE(BitBlt(dc, -1, 0, 3, 1, memory, 4, 1, SRCCOPY));   // cut at the left edge
    ReleaseDC(window, dc);
    std::vector<uint16_t> surface = headless::WindowPixels(window);
    ASSERT_EQ(surface.size(), 32u * 16u);
    EXPECT_EQ(surface[14 * 32 + 30], 1);
    EXPECT_EQ(surface[15 * 32 + 31], 10);
    EXPECT_EQ(surface[0], 14);  // source (5, 1)
    EXPECT_EQ(surface[1], 15);
    EXPECT_EQ(surface[2], 0);

    // Bottom-up sections and unsupported formats.
    info.bmiHeader.biHeight = 4;
    void* upBits = nullptr;
    HBITMAP up = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &upBits, nullptr, 0);
    static_cast<uint16_t*>(upBits)[0] = 0x1234;  // the bottom row in memory
    SelectObject(memory, up);
    dc = GetDC(window);
    BitBlt(dc, 0, 0, 1, 4, memory, 0, 0, SRCCOPY);
    ReleaseDC(window, dc);
    // In a bottom-up section the first row in memory is the image's last row, so a 4-row blit at
    // (0, 0) puts 0x1234 on surface row 3.
    EXPECT_EQ(headless::WindowPixels(window)[3 * 32], 0x1234);
    info.bmiHeader.biBitCount = 24;
    // A 24-bit section is refused: no bitmap is made, and the bits pointer is set to null.
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &upBits, nullptr, 0), nullptr);
    EXPECT_EQ(upBits, nullptr);

    DeleteDC(memory);
    DeleteObject(bitmap);
    DeleteObject(up);
}

// A blit passes on to the window only what changed: the changed stretches of its
// rows are copied and the backend hears of one rectangle around them, or of
// nothing when the picture is what the window shows.
TEST_F(PlatformTest, ABlitPassesOnOnlyTheRectangleThatChanged)
{
    // At 100 pixels wide, the changed part of a row can be told apart from the whole row.
    constexpr int kW = 100, kH = 6;
    SetWindowPos(window, nullptr, 0, 0, kW, kH, SWP_NOZORDER);
    BITMAPINFO info{};
    info.bmiHeader = {40, kW, -kH, 1, 16, BI_BITFIELDS, kW * kH * 2, 0, 0, 3, 0};
    info.bmiColors[0] = 0xF800;
    info.bmiColors[1] = 0x07E0;
    info.bmiColors[2] = 0x001F;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    auto* pixels = static_cast<uint16_t*>(bits);
    for (int i = 0; i < kW * kH; ++i) pixels[i] = static_cast<uint16_t>(i + 1);
    HDC memory = CreateCompatibleDC(nullptr);
    SelectObject(memory, bitmap);
    // Copies the same rectangle from source to window, then returns the rectangles the backend was
    // told of since the last take.
    const auto blit = [&](int x, int y, int w, int h) {
        HDC dc = GetDC(window);
        BitBlt(dc, x, y, w, h, memory, x, y, SRCCOPY);
        ReleaseDC(window, dc);
        return headless::TakeUpdates(window);
    };
    const auto shows = [&] {
        return headless::WindowPixels(window) == std::vector<uint16_t>(pixels, pixels + kW * kH);
    };
    // Takes away updates queued earlier, such as those from the resize, so the first blit's list
    // holds only its own.
    headless::TakeUpdates(window);

    std::vector<RECT> updates = blit(0, 0, kW, kH);  // every pixel is new
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_TRUE(updates[0].left == 0 && updates[0].top == 0 && updates[0].right == kW && updates[0].bottom == kH);
    EXPECT_TRUE(shows());
    // An identical picture changes nothing, so nothing is passed on.
    EXPECT_TRUE(blit(0, 0, kW, kH).empty());  // the same picture again

    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> changes;  // (x, y)
        RECT blitted;
    };
    const Case cases[] = {
        {"one pixel in the middle of a row", {{50, 2}}, {0, 0, kW, kH}},
        {"the first and the last pixel", {{0, 0}, {kW - 1, kH - 1}}, {0, 0, kW, kH}},
        {"pixels in rows far apart", {{70, 1}, {5, 4}}, {0, 0, kW, kH}},
        {"a change inside a blitted part", {{33, 3}}, {20, 1, 60, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // XOR with 0x5555 always changes a pixel. Changes pile up from case to case, and shows()
        // still compares the whole window with the source.
        for (auto [x, y] : c.changes) pixels[y * kW + x] ^= 0x5555;
        const RECT& b = c.blitted;
        updates = blit(b.left, b.top, b.right - b.left, b.bottom - b.top);
        EXPECT_TRUE(shows());
        ASSERT_EQ(updates.size(), 1u);
        const RECT& r = updates[0];
        // Inside the blitted rectangle, around every change, and from the first
        // changed row to the last.
        EXPECT_TRUE(r.left >= b.left && r.right <= b.right && r.top >= b.top && r.bottom <= b.bottom);
        // The update's rows must run exactly from the first changed row to the last: changes on
        // rows 1 and 4 give top 1 and bottom 5. Its columns only need to cover the changes.
        int top = kH, bottom = 0;
        for (auto [x, y] : c.changes) {
            EXPECT_TRUE(x >= r.left && x < r.right && y >= r.top && y < r.bottom) << x << "," << y;
            top = std::min(top, y);
            bottom = std::max(bottom, y + 1);
        }
        EXPECT_EQ(r.top, top);
        EXPECT_EQ(r.bottom, bottom);
    }
    // A change outside the blitted part is not passed on.
    pixels[0] ^= 0x5555;
    // Pixel (0, 0) lies left of the blitted columns 10 to 29, so no update is sent and the window
    // keeps its old value.
    EXPECT_TRUE(blit(10, 0, 20, kH).empty());
    EXPECT_NE(headless::WindowPixels(window)[0], pixels[0]);

    DeleteDC(memory);
    DeleteObject(bitmap);
}

TEST_F(PlatformTest, PaintIsValidatedByBeginPaintAndSizesFollowSetWindowPos)
{
    // The client rectangle follows the new 480 x 272 size, and the resize leads to one WM_PAINT,
    // which the default handling validates.
    SetWindowPos(window, nullptr, 5, 6, 480, 272, SWP_NOZORDER);
    EXPECT_EQ(headless::WindowWidth(window), 480);
    EXPECT_EQ(headless::WindowHeight(window), 272);
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 480);
    EXPECT_EQ(Drain(), std::vector<UINT>{WM_PAINT});  // validated by the default paint
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 0);
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 480);
}

TEST_F(PlatformTest, BoxesAreRecordedAndMemoryFigureCanBeInjected)
{
    // A message box returns IDOK at once and is recorded with its text, owner and type.
    EXPECT_EQ(MessageBoxW(window, L"text", L"caption", MB_ICONWARNING), IDOK);
    ASSERT_EQ(headless::Boxes().size(), 1u);
    EXPECT_EQ(headless::Boxes()[0].text, L"text");
    EXPECT_EQ(headless::Boxes()[0].owner, window);
    EXPECT_EQ(headless::Boxes()[0].type, MB_ICONWARNING);

    MEMORYSTATUS status;
    GlobalMemoryStatus(&status);
    EXPECT_GT(status.dwTotalPhys, 0u);
    // The available figure takes whatever value is injected.
    headless::SetAvailableMemory(1234);
    GlobalMemoryStatus(&status);
    EXPECT_EQ(status.dwAvailPhys, 1234u);
}

TEST_F(PlatformTest, ModuleFileNameIsTheExecutable)
{
    wchar_t path[512];
    // The count excludes the terminator: a 4-slot buffer gets 3 characters and the call returns 3.
    DWORD n = GetModuleFileNameW(nullptr, path, 512);
    ASSERT_GT(n, 0u);
    std::wstring p(path);
    EXPECT_NE(p.find(L"test_platform"), std::wstring::npos);
    wchar_t small[4];
    EXPECT_EQ(GetModuleFileNameW(nullptr, small, 4), 3u);
}

}  // namespace

// ---- Child edit controls ------------------------------------------------------------

namespace {

// Default handling only, so the parent is painted with its class's black brush.
LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, message, wParam, lParam);
}

class EditControlTest : public ::testing::Test {
protected:
    HWND parent = nullptr;
    void SetUp() override
    {
        headless::Reset();
        WNDCLASSW cls{};
        cls.lpfnWndProc = PlainProc;
        cls.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        cls.lpszClassName = L"Parent";
        RegisterClassW(&cls);
        // Picture reads the parent's pixels with a row stride of 64, which this width must match.
        parent = CreateWindowExW(0, L"Parent", L"p", WS_VISIBLE, 0, 0, 64, 48, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
    }
    void TearDown() override { PlatShutdown(); }

    void Paint()
    {
        // Dispatches everything queued, paints included, and never waits for a timer.
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    // The parent's pixels as rows of '#' (black) and '.' (white) for a rectangle.
    std::vector<std::string> Picture(int left, int top, int width, int height)
    {
        std::vector<uint16_t> pixels = headless::WindowPixels(parent);
        std::vector<std::string> rows;
        for (int y = top; y < top + height; ++y) {
            std::string row;
            for (int x = left; x < left + width; ++x) {
                // One uint16_t per pixel: 0 becomes '#', 0xFFFF becomes '.', and any other value
                // becomes '?', so a stray colour fails the comparison.
                uint16_t p = pixels[static_cast<size_t>(y) * 64 + x];
                row += p == 0 ? '#' : p == 0xFFFF ? '.' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(EditControlTest, DrawsItsTextInBlackOnWhiteOverTheParent)
{
    HWND edit = CreateWindowExW(0, L"edit", L"I-", WS_CHILD | WS_VISIBLE, 10, 10, 14, 11, parent, nullptr, nullptr,
                                nullptr);  // the class name matches without regard to case
    ASSERT_NE(edit, nullptr);
    Paint();
    // Columns 10 to 23 and rows 10 to 20 are the control, white over the parent's
    // black; glyphs start 1 pixel in, vertically centred: (11 - 7) / 2 = 2 rows down.
    std::vector<std::string> picture = Picture(9, 9, 16, 13);
    EXPECT_EQ(picture[0], "################");
    EXPECT_EQ(picture[1], "#..............#");
    EXPECT_EQ(picture[3], "#..###.........#");  // top row of "I"
    EXPECT_EQ(picture[4], "#...#..........#");
    EXPECT_EQ(picture[6], "#...#...#####..#");  // the bar of "-" on the middle row
    EXPECT_EQ(picture[9], "#..###.........#");  // bottom row of "I"
    EXPECT_EQ(picture[11], "#..............#");
    EXPECT_EQ(picture[12], "################");

    // A new text repaints the parent.
    SetWindowTextW(edit, L"");
    Paint();
    EXPECT_EQ(Picture(9, 9, 16, 13)[3], "#..............#");
}

TEST_F(EditControlTest, MultiLineBreaksAtLineEndsAndAtTheWidth)
{
    // "\r\n" and "\n" both end a line, and "---" wraps after two glyphs.
    CreateWindowExW(0, L"EDIT", L"--\r\n-\n---", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0, 14, 48, parent, nullptr,
                    nullptr, nullptr);
    Paint();
    // Two cells fit in 14 pixels (1 + 6 + 6, the next glyph would end at 18): lines
    // "--", "-", "--", "-", each PLAT_FONT_CELL_H rows apart, bars on glyph row 3.
    for (int line = 0; line < 4; ++line) {
        std::string bar = Picture(0, 1 + line * PLAT_FONT_CELL_H + 3, 14, 1)[0];
        EXPECT_EQ(bar, line % 2 == 0 ? ".#####.#####.." : ".#####........") << "line " << line;
    }
    // There is no fifth line: the same glyph row below the fourth line is all white.
    EXPECT_EQ(Picture(0, 1 + 4 * PLAT_FONT_CELL_H + 3, 14, 1)[0], "..............");
}

TEST_F(EditControlTest, ControlsNeedALiveParentAndDieWithIt)
{
    // A child window with no parent is refused.
    EXPECT_EQ(CreateWindowExW(0, L"EDIT", L"x", WS_CHILD, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr), nullptr);
    HWND edit = CreateWindowExW(0, L"EDIT", L"x", WS_CHILD, 0, 0, 5, 5, parent, nullptr, nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    wchar_t text[8];
    EXPECT_EQ(GetWindowTextW(edit, text, 8), 1);
    // Destroying the parent destroys the child too.
    DestroyWindow(parent);
    EXPECT_FALSE(IsWindow(edit));
}

TEST_F(EditControlTest, HiddenParentIsPaintedWhenShownWithoutTakingTheFocus)
{
    // The parent takes the focus first, so the test can see that showing another window leaves the
    // focus there.
    SetFocus(parent);
    HWND hidden = CreateWindowExW(0, L"Parent", L"h", 0, 0, 0, 8, 8, nullptr, nullptr, nullptr, nullptr);
    HWND edit = CreateWindowExW(0, L"EDIT", L"x", WS_CHILD | WS_VISIBLE, 0, 0, 8, 8, hidden, nullptr, nullptr, nullptr);
    SetWindowTextW(edit, L"y");
    MSG msg;
    // While hidden, the window receives nothing, not even after its child's text changes.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        EXPECT_NE(msg.hwnd, hidden) << msg.message;
        DispatchMessageW(&msg);
    }
    // SW_SHOWNOACTIVATE leaves the focus on the parent, yet the newly shown window's paint is the
    // next message.
    ShowWindow(hidden, SW_SHOWNOACTIVATE);
    EXPECT_EQ(GetFocus(), parent);
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, hidden);
    EXPECT_EQ(msg.message, WM_PAINT);
}

TEST(FontMetrics, MessageFontIsTheBuiltInFont)
{
    headless::Reset();
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    // SPI_GETNONCLIENTMETRICS is answered, and action 0 fails.
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    EXPECT_FALSE(SystemParametersInfoW(0, 0, &metrics, 0));
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    ASSERT_NE(font, nullptr);
    // Every font request, even a null one, returns the same built-in handle, and DeleteObject
    // refuses to delete it.
    EXPECT_EQ(CreateFontIndirectW(nullptr), font);
    EXPECT_FALSE(DeleteObject(font));  // shared by everything: never deleted
    // This test has no fixture, so it shuts the platform down itself.
    PlatShutdown();
}

}  // namespace
