// The route runner of the probes that play a game headless: a scripted route of
// steps followed one at a time whenever the message loop waits (the headless wait
// hook): waits on the manual clock, waits for a screen or for a condition, taps,
// presses and keys posted to the main window, calls, and marks at which the frame
// is written as <prefix><mark>.bmp into the folder the probe was started from and
// checked. What it saw (the screens in order, failed checks, frames written) stays
// in its findings; it can also hear every name the game asks of its file system,
// and print a route as lines for a player outside the program.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace dmtools {

enum class ProbeDo { Wait, Until, Mark, Key, Tap, Press, Release, Call, When };

// A pixel a mark expects.
struct ProbePixel {
    int x, y;
    uint16_t colour;
};

struct ProbeStep {
    ProbeDo what;
    int a = 0, b = 0;          // Wait: ms; Key: virtual key; Tap, Press, Release: x, y
    std::string name{};        // Until: screen; Mark: frame name; Call, When: what, in words
    std::optional<uint16_t> centre{};  // Mark: the pixel expected in the middle of the frame
    std::wstring page{};       // Mark: the page expected (ProbeRoute::PageName)
    std::function<bool()> check{};  // Mark: what the screen must show
    std::string checkText{};        // Mark: that, in words
    std::optional<ProbePixel> pixel{};  // Mark: a pixel expected
    std::function<bool()> act{};    // Call: runs it (false: a finding); When: waits until it answers true
};

// A mark that checks what the screen shows; a mark that expects a pixel; a step
// that runs (Call) or waits for (When) something.
ProbeStep ProbeCheck(const char* mark, std::function<bool()> check, const char* text);
ProbeStep ProbePixelMark(const char* mark, ProbePixel pixel);
ProbeStep ProbeAct(ProbeDo what, const char* name, std::function<bool()> act);

struct ProbeFindings {
    std::vector<std::string> screens;  // the current screen's name when it changed
    std::vector<std::string> notes;    // failed checks
    int marks = 0;                     // frames written
};

class ProbeRoute {
public:
    // Frames go to <framePrefix><mark>.bmp.
    explicit ProbeRoute(std::string framePrefix);

    // The route to follow from its first step.
    void Follow(const std::vector<ProbeStep>& route);
    // Follows the route as the headless wait hook, on the manual clock set to
    // kRouteClockStart (call it before the program makes its window).
    void Start();
    static constexpr DWORD kRouteClockStart = 0x00100000;
    // One route step at most (after noting the current screen).
    void Advance();
    size_t StepsDone() const { return Step; }
    size_t StepCount() const { return pRoute ? pRoute->size() : 0; }
    bool Finished() const { return Step == StepCount(); }
    // The screens' names in the order shown, space-separated.
    std::string Screens() const;

    // The name of the page the game shows now, for marks that expect one.
    std::function<std::wstring()> PageName;
    // Runs at every wait, before the route's step (a probe's pilot at the controls).
    std::function<void()> EachWait;
    // After the current step the route goes on from this step (a mission flown again).
    void GoBackTo(size_t step) { BackTo = step; }
    ProbeFindings Findings;

private:
    void Mark(const ProbeStep& step);
    void NoteScreen();

    std::string FramePrefix;
    const std::vector<ProbeStep>* pRoute = nullptr;
    size_t Step = 0;
    std::optional<size_t> BackTo;
    DWORD WaitUntil = 0;
    bool KeyUpPending = false;
    int TapPhase = 0;
};

// The route as lines for a player outside the program (a run in a window under a
// virtual X server): "tap X Y", "key VK", "wait MS", "until SCREEN", "when WHAT" and
// "mark NAME" (marks that check the game's inside are for the headless run only).
void ProbePrintRoute(const std::vector<ProbeStep>& route);
// The pixel of the current screen's frame at (x, y).
uint16_t ProbeFramePixel(int x, int y);

// Hears every name the game asks of its file system (once each, as the stores
// compare names) until ProbeStopHearing.
void ProbeHearAskedNames();
void ProbeStopHearing();
const std::set<std::string>& ProbeAskedNames();

}  // namespace dmtools
