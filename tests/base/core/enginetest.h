// Shared fixture of the window-procedure and entry tests: a headless platform, a
// recording screen and game hooks the tests fill in.
#pragma once

#include "base/core/cvglobals.h"
#include "base/core/cvscreen.h"
#include "base/libc/cvvariant.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace enginetest {

// The game hooks of the test program call these when set.
extern std::function<int()> gCreate;
extern std::function<int()> gDestroy;
extern int gCreateCalls;
extern int gDestroyCalls;
extern int gLowMemoryCalls;

struct Event {
    std::string what;  // "key" or "stylus"
    int type, a, b, c;
    bool operator==(const Event&) const = default;
};

class RecordingScreen : public CVSCREEN {
public:
    explicit RecordingScreen(const char* name = "test") : CVSCREEN(nullptr, name) {}
    void Tick() override
    {
        ++ticks;
        if (onTick) onTick();
    }
    void Tick2() override { ++ticks2; }
    void PrePaint() override { ++paints; }
    void Idle() override
    {
        ++idles;
        if (onIdle) onIdle();
    }
    int OnStylus(int type, int x, int y, int extra) override
    {
        events.push_back({"stylus", type, x, y, extra});
        return 0;
    }
    int OnKey(int type, int gameKey, int vk) override
    {
        events.push_back({"key", type, gameKey, vk, 0});
        return 0;
    }
    int ticks = 0, ticks2 = 0, paints = 0, idles = 0;
    std::vector<Event> events;
    std::function<void()> onTick;
    std::function<void()> onIdle;
};

class RecordingState : public CVSCREENSTATE {
public:
    void Tick() override { ++ticks; }
    int OnStylus(int type, int x, int y, int extra) override
    {
        events.push_back({"stylus", type, x, y, extra});
        return 0;
    }
    int OnKey(int type, int gameKey, int vk) override
    {
        events.push_back({"key", type, gameKey, vk, 0});
        return 0;
    }
    int ticks = 0;
    std::vector<Event> events;
};

// Hooks the modules above the engine into its static objects, as a program does:
// the run-length bitmap reader and the script machine's debug stream.
void RegisterEngineModules();
// Resets the platform (headless) and the engine globals, game 1 unless told, and
// registers the engine's modules.
void ResetEngine(CvVariant variant = CvVariant::Game1);
// The text of the console's text control.
std::wstring ConsoleText();
// The main window's title.
std::wstring Title();

}  // namespace enginetest
