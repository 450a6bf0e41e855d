/*
 * Runs a scripted route from the headless wait hook. Each wait notes the current screen, runs
 * EachWait, then tries the current step, which either returns to retry at the next wait or
 * completes and moves Step on, or back to a GoBackTo step. Marks write the frame as a BMP into the
 * start folder and collect failed comparisons in Findings. File-system name requests are gathered
 * into a set while the hook is set.
 */
#include "tools/probesupport/proberoute.h"

#include "base/core/cvdisplay.h"
#include "base/core/cvglobals.h"
#include "base/core/cvscreen.h"
#include "base/filesys/cvfilesys.h"
#include "base/libc/cvappstate.h"
#include "platform/headless.h"
#include "tools/bmpwriter.h"
#include "tools/probesupport/probefolder.h"
#include "tools/sampledata/sampledata.h"

#include <cstdio>
#include <fstream>

namespace dmtools {

namespace {

// Filled by NoteAsked while ProbeHearAskedNames has the hook set; one entry per distinct
// StoreSpelling result.
std::set<std::string> gAsked;

void NoteAsked(const wchar_t* name)
{
    std::string narrow;
    // Keeps only the low byte of each wide character.
    for (const wchar_t* p = name; *p; ++p) narrow += static_cast<char>(*p & 0xFF);
    gAsked.insert(StoreSpelling(narrow));
}

// x goes into the low 16 bits and y above them, as mouse messages expect; (100, 200) gives
// 0x00C80064.
LPARAM Point(const ProbeStep& step) { return (static_cast<LPARAM>(step.b) << 16) | (step.a & 0xFFFF); }

}  // namespace

ProbeStep ProbeCheck(const char* mark, std::function<bool()> check, const char* text)
{
    ProbeStep step{ProbeDo::Mark, 0, 0, mark};
    step.check = std::move(check);
    step.checkText = text;
    return step;
}

ProbeStep ProbePixelMark(const char* mark, ProbePixel pixel)
{
    ProbeStep step{ProbeDo::Mark, 0, 0, mark};
    step.pixel = pixel;
    return step;
}

ProbeStep ProbeAct(ProbeDo what, const char* name, std::function<bool()> act)
{
    ProbeStep step{what, 0, 0, name};
    step.act = std::move(act);
    return step;
}

ProbeRoute::ProbeRoute(std::string framePrefix) : FramePrefix(std::move(framePrefix)) {}

void ProbeRoute::Follow(const std::vector<ProbeStep>& route)
{
    // Keeps a pointer, not a copy, so the vector must outlive the following; resetting the phases
    // drops a half-done key or tap.
    pRoute = &route;
    Step = 0;
    WaitUntil = 0;
    KeyUpPending = false;
    TapPhase = 0;
}

void ProbeRoute::Start()
{
    // The manual clock would go on from the real clock's present value, which differs
    // from run to run; the program's times, and every seed it takes from GetTickCount
    // (the debriefing's fireworks), would differ with it. The route starts before the
    // program has a window or a timer, so it sets the clock to a fixed start: each run
    // of a route sees the same times and draws the same numbers.
    headless::SetNow(kRouteClockStart);
    // The wait's duration is ignored: each wait of the message loop is one chance to advance.
    headless::SetWaitHook([this](DWORD) { Advance(); });
}

std::string ProbeRoute::Screens() const
{
    std::string screens;
    for (const std::string& s : Findings.screens) screens += (screens.empty() ? "" : " ") + s;
    return screens;
}

void ProbeRoute::Mark(const ProbeStep& step)
{
    // Without a current screen or a frame nothing is written or counted; the miss becomes a note.
    CVDISPLAY* display = CvCurrentScreen ? CvCurrentScreen->pDisplay : nullptr;
    if (!display || !display->pFrame) {
        Findings.notes.push_back("mark " + step.name + ": no frame");
        return;
    }
    const BmpImage image = FrameImage(display->pFrame, display->Width, display->Height, display->nStride);
    std::ofstream(ProbeStartFolder() + "/" + FramePrefix + step.name + ".bmp", std::ios::binary) << WriteBmp(image);
    ++Findings.marks;
    // nStride is in bytes and pixels are 16-bit, so a row holds nStride / 2 pixels.
    const uint16_t centre = display->pFrame[(display->Height / 2) * (display->nStride / 2) + display->Width / 2];
    char line[128];
    std::snprintf(line, sizeof line, "mark %s: screen %s, centre 0x%04X", step.name.c_str(),
                  CvCurrentScreen->sName.c_str(), centre);
    std::printf("%s\n", line);
    if (step.centre && centre != *step.centre) Findings.notes.push_back(line);
    if (step.check && !step.check()) Findings.notes.push_back("mark " + step.name + ": not so: " + step.checkText);
    if (step.pixel) {
        const ProbePixel& p = *step.pixel;
        const uint16_t got = display->pFrame[p.y * (display->nStride / 2) + p.x];
        std::snprintf(line, sizeof line, "mark %s: pixel (%d, %d) 0x%04X, expected 0x%04X", step.name.c_str(), p.x, p.y,
                      got, p.colour);
        std::printf("%s\n", line);
        if (got != p.colour) Findings.notes.push_back(line);
    }
    if (!step.page.empty()) {
        // Without a PageName callback the page reads empty, so any expected page fails.
        const std::wstring page = PageName ? PageName() : L"";
        if (page != step.page) Findings.notes.push_back("mark " + step.name + ": the menu is not on the expected page");
    }
}

void ProbeRoute::NoteScreen()
{
    const std::string name = CvCurrentScreen ? CvCurrentScreen->sName : std::string();
    // Adds a name only when it differs from the last one, so many waits on one screen add it once,
    // while coming back to an earlier screen adds it again.
    if (!name.empty() && (Findings.screens.empty() || Findings.screens.back() != name))
        Findings.screens.push_back(name);
}

void ProbeRoute::Advance()
{
    NoteScreen();
    if (EachWait) EachWait();
    // The screen noting and EachWait above still run after the route is done.
    if (!CvMainWindow || !pRoute || Step >= pRoute->size()) return;
    const DWORD now = headless::Now();
    const ProbeStep& step = (*pRoute)[Step];
    switch (step.what) {
    case ProbeDo::Wait:
        // WaitUntil 0 means no wait is running: at now 0x100000 a 500 ms wait sets 0x1001F4, and
        // the step completes at the first wait at or after it.
        if (WaitUntil == 0) WaitUntil = now + static_cast<DWORD>(step.a);
        if (now < WaitUntil) return;
        WaitUntil = 0;
        break;
    case ProbeDo::Until:
        if (!CvCurrentScreen || CvCurrentScreen->sName != step.name) return;
        break;
    case ProbeDo::Mark:
        Mark(step);
        break;
    case ProbeDo::Key:
        // The first pass posts the key down and returns; the next posts the key up (lParam
        // 0xC0000001: repeat 1, previous-state and transition bits set) and completes, so a Key
        // step takes two waits.
        PostMessageW(CvMainWindow, KeyUpPending ? WM_KEYUP : WM_KEYDOWN, static_cast<WPARAM>(step.a),
                     KeyUpPending ? static_cast<LPARAM>(0xC0000001u) : 1);
        KeyUpPending = !KeyUpPending;
        if (KeyUpPending) return;
        break;
    case ProbeDo::Call:
        std::printf("step: %s\n", step.name.c_str());
        if (!step.act()) Findings.notes.push_back("step failed: " + step.name);
        break;
    case ProbeDo::When:
        if (!step.act()) return;
        std::printf("reached: %s\n", step.name.c_str());
        break;
    case ProbeDo::Press:
    case ProbeDo::Release:
        PostMessageW(CvMainWindow, step.what == ProbeDo::Press ? WM_LBUTTONDOWN : WM_LBUTTONUP,
                     step.what == ProbeDo::Press ? MK_LBUTTON : 0, Point(step));
        break;
    case ProbeDo::Tap:
        PostMessageW(CvMainWindow, TapPhase == 0 ? WM_LBUTTONDOWN : WM_LBUTTONUP, TapPhase == 0 ? MK_LBUTTON : 0,
                     Point(step));
        // Down at the first wait, up at the second; the step completes on the up.
        TapPhase ^= 1;
        if (TapPhase) return;
        break;
    }
    ++Step;
    // Applied only when a step completes, replacing the increment.
    if (BackTo) {
        Step = *BackTo;
        BackTo.reset();
    }
}

void ProbePrintRoute(const std::vector<ProbeStep>& route)
{
    for (const ProbeStep& step : route) {
        switch (step.what) {
        case ProbeDo::Tap: std::printf("tap %d %d\n", step.a, step.b); break;
        case ProbeDo::Key: std::printf("key %d\n", step.a); break;
        case ProbeDo::Wait: std::printf("wait %d\n", step.a); break;
        case ProbeDo::Until: std::printf("until %s\n", step.name.c_str()); break;
        case ProbeDo::When: std::printf("when %s\n", step.name.c_str()); break;
        case ProbeDo::Mark:
            // Marks with a check are left out, as the check runs inside the program; Press,
            // Release and Call print nothing.
            if (!step.check) std::printf("mark %s\n", step.name.c_str());
            break;
        default: break;
        }
    }
}

uint16_t ProbeFramePixel(int x, int y)
{
    const CVDISPLAY* display = CvCurrentScreen->pDisplay;
    return display->pFrame[y * (display->nStride / 2) + x];
}

void ProbeHearAskedNames() { CvFileAskedHook = NoteAsked; }

void ProbeStopHearing() { CvFileAskedHook = nullptr; }

const std::set<std::string>& ProbeAskedNames() { return gAsked; }

}  // namespace dmtools
