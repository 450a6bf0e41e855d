// Shared fixture of the game tests: a game frame whose drawing steps are recorded
// instead of drawn, a screen that records its activations, and the game hooks.
#pragma once

#include "base/core/cvscreen.h"
#include "modules/game/cvscreen_gameframe.h"
#include "platform/platform.h"

#include "base/sprites/cvsprite.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gftest {

// The game hooks of the test program call these when set.
extern std::function<int()> gCreate;
extern std::function<int()> gDestroy;
// Makes the test program's hooks the running game's, with the first game's variant.
void SetTestGame();

// A picture or text as the recording frame keeps it: an empty sprite (no
// description, in no layer) stands for it.
struct FakeSprite {
    std::wstring name;
    int alpha = 32;
    int z = 0;
    bool deleted = false;
    std::unique_ptr<CVSPRITE> sprite = std::make_unique<CVSPRITE>();
};

// One recorded step: at which tick of the frame, and what ("show title/a.spr",
// "text V1.0", "delete title/a.spr", "layers", "drop layers", or what a test logs).
struct Step {
    int tick;
    std::string what;
};

class RecordingFrame : public CVSCREEN_GAMEFRAME {
public:
    explicit RecordingFrame(CVDISPLAY* display = nullptr, const char* name = "gameframe")
        : CVSCREEN_GAMEFRAME(display, name)
    {
    }

    void Tick() override
    {
        if (++ticks == 1) firstTickAt = GetTickCount();
        CVSCREEN_GAMEFRAME::Tick();
    }
    // The tick of the first step with this text, or -1.
    int TickOf(const std::string& what) const;
    // Every step with this text, by tick.
    std::vector<int> TicksOf(const std::string& what) const;
    void Log(const std::string& what) { steps.push_back({ticks, what}); }
    FakeSprite* Fake(const CVSPRITE* sprite);
    // The sprites shown and not deleted, oldest first.
    std::vector<std::wstring> Shown() const;

    int ticks = 0;
    DWORD firstTickAt = 0;
    std::vector<Step> steps;
    std::deque<FakeSprite> sprites;
    std::unique_ptr<CVLAYER_SPRITES> layer;  // the sprite layer, in no window

protected:
    void CreateLayers() override;
    void DeleteLayers() override;
    CVSPRITE* NewPicture(const wchar_t* file) override;
    CVSPRITE* NewText(const wchar_t* text, int z, int alpha) override;
    void DeleteSprite(CVSPRITE* sprite) override;
    int GetAlpha(const CVSPRITE* sprite) const override;
    FakeSprite* Add(const std::wstring& name, int alpha, int z);
    void SetAlpha(CVSPRITE* sprite, int alpha) override;
};

// A game screen that records its activations and ticks.
class RecordingScreen : public CVSCREEN {
public:
    explicit RecordingScreen(const char* name) : CVSCREEN(nullptr, name) {}
    void Activate(void* param) override
    {
        ++activations;
        lastParam = param;
        if (onActivate) onActivate();
    }
    void Deactivate() override { ++deactivations; }
    void Tick() override
    {
        ++ticks;
        if (onTick) onTick();
    }
    int activations = 0, deactivations = 0, ticks = 0;
    void* lastParam = nullptr;
    std::function<void()> onActivate;
    std::function<void()> onTick;
};

std::string Narrow(const std::wstring& text);

}  // namespace gftest
