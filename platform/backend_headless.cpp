// The headless backend: no display. A manual clock, messages posted by tests,
// window surfaces readable by tests, and message boxes recorded (and written to
// standard error) instead of shown. A program that the environment asked to run
// headless keeps the real clock until something drives the manual one: it then
// sleeps until its next timer instead of spinning.
#include "platform/headless.h"
#include "platform/platcore.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <utility>

using namespace plat;

namespace {

// Far above 2,000, so that "now minus a clock's interval" is never 0 at start.
constexpr DWORD kClockStart = 0x00100000;
// The changed rectangles kept for tests; a run nobody asks keeps only the latest.
constexpr size_t kKeptUpdates = 4096;

struct HeadlessState {
    bool realClock = false;  // the monotonic clock and real sleeps, until a test drives the clock
    DWORD now = kClockStart;
    std::vector<std::pair<HWND, RECT>> updates;
    std::function<void(DWORD)> waitHook;
    std::vector<headless::Box> boxes;
};

HeadlessState& H()
{
    static HeadlessState state;
    return state;
}

// Milliseconds of the monotonic clock plus the manual clock's start value; never 0.
DWORD RealNow()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    const uint64_t ms = static_cast<uint64_t>(t.tv_sec) * 1000u + static_cast<uint64_t>(t.tv_nsec) / 1000000u;
    const DWORD now = static_cast<DWORD>(ms) + kClockStart;
    return now ? now : 1;
}

// Leaves the real clock for the manual one, which goes on from the present time.
void DriveClock()
{
    if (!H().realClock) return;
    H().now = RealNow();
    H().realClock = false;
}

class HeadlessBackend : public PlatBackend {
public:
    bool Headless() const override { return true; }
    DWORD Now() override
    {
        if (H().realClock) return RealNow();
        return H().now ? H().now : 1;
    }
    void Poll() override {}
    void Updated(HWND window, const RECT& rect) override
    {
        auto& updates = H().updates;
        if (updates.size() >= kKeptUpdates) updates.erase(updates.begin(), updates.begin() + kKeptUpdates / 2);
        updates.push_back({window, rect});
    }

    void Wait(DWORD milliseconds) override
    {
        State& s = S();
        if (H().realClock) {
            if (milliseconds == INFINITE_WAIT) {
                std::fputs("headless: the message loop has nothing left to wait for; ending it\n", stderr);
                PostQuitMessage(0);
                return;
            }
            // A close signal ends the sleep early; the loop then looks again.
            SleepUnlessSignalled(milliseconds);
            return;
        }
        DWORD before = H().now;
        size_t queued = s.queue.size();
        bool quit = s.quitPosted;
        if (H().waitHook) H().waitHook(milliseconds);
        if (H().now != before || s.queue.size() != queued || s.quitPosted != quit) return;
        if (milliseconds == INFINITE_WAIT) {
            std::fputs("headless: the message loop has nothing left to wait for; ending it\n", stderr);
            PostQuitMessage(0);
            return;
        }
        H().now += milliseconds;
    }

    int Box(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) override
    {
        H().boxes.push_back({text, caption, type, owner});
        std::fprintf(stderr, "%s\n\n%s\n", ToUtf8(caption).c_str(), ToUtf8(text).c_str());
        return IDOK;
    }

    void DesktopSize(int& width, int& height) override
    {
        width = 1920;
        height = 1080;
    }
};

}  // namespace

std::unique_ptr<PlatBackend> plat::MakeHeadlessBackend(bool realClock)
{
    H().realClock = realClock;
    return std::make_unique<HeadlessBackend>();
}

namespace headless {

void Reset()
{
    PlatShutdown();
    H() = HeadlessState{};
    SetAvailableMemory(-1);
    PlatStart(PlatBackendKind::Headless);
}

DWORD Now() { return Backend().Now(); }
void Advance(DWORD milliseconds)
{
    DriveClock();
    H().now += milliseconds;
}
void SetNow(DWORD tickCount)
{
    DriveClock();
    H().now = tickCount;
}
void SetWaitHook(std::function<void(DWORD)> hook)
{
    if (hook) DriveClock();
    H().waitHook = std::move(hook);
}
void UseManualClock() { DriveClock(); }
bool RealClock() { return Backend().Headless() && H().realClock; }
const std::vector<Box>& Boxes() { return H().boxes; }
void ClearBoxes() { H().boxes.clear(); }

std::vector<RECT> TakeUpdates(HWND window)
{
    std::vector<RECT> out;
    auto& all = H().updates;
    for (auto& [w, rect] : all) {
        if (w == window) out.push_back(rect);
    }
    all.erase(std::remove_if(all.begin(), all.end(), [&](const auto& u) { return u.first == window; }), all.end());
    return out;
}

std::vector<uint16_t> WindowPixels(HWND window) { return Alive(window) ? window->surface : std::vector<uint16_t>{}; }
int WindowWidth(HWND window) { return Alive(window) ? window->width : 0; }
int WindowHeight(HWND window) { return Alive(window) ? window->height : 0; }

std::vector<HWND> Windows(const wchar_t* className)
{
    std::vector<HWND> out;
    for (auto& w : S().windows) {
        if (w->alive && className && w->className == className) out.push_back(w.get());
    }
    return out;
}

}  // namespace headless
