// The debriefing screen ("Debriefing"): it books the finished mission's status into
// the current pilot (counters, campaign progress, rank, difficulty), then shows the
// mission's end text scrolling up over a background picture chosen by the status,
// with the page set "menu/deb_menu.def" (NEXT goes home, REPLAY restarts the scroll,
// *PAUSE stops it). Winning the sixteenth campaign mission shows the final screen
// instead: the same page set over the final pictures, with fireworks in a small 3D
// view. Any key release goes home as well.
#pragma once

#include "base/core/cvscreen.h"

#include <cstdint>
#include <string>

class CVFONT;
class CVLAYER_3DBACKGROUND;
class CVLAYER_3DVECTOR;
class CVLAYER_QBITMAP;
class CVLAYER_SPRITES;
class CVSPRITE;
class CVZVGame;
class G3DCamera;
class UIMENU;
class ZVFireworks;
class ZVScene;

// What the battle hands the debriefing; it copies the members when activated.
struct ZVDebriefingRecord {
    std::string Text;
    int Result = 0;
    int Status = 0;
};

// Status values of a finished mission.
constexpr int ZV_STATUS_ACCOMPLISHED = 0;
constexpr int ZV_STATUS_WASTED = 1;
constexpr int ZV_STATUS_FAILED = 2;
// Winning this mission index as the progress mission, which makes the progress this,
// ends the campaign (fixed numbers, whatever the pack's mission count).
constexpr int ZV_FINAL_MISSION_INDEX = 15;
constexpr int ZV_FINAL_PROGRESS = 16;

class ZVDebriefing : public CVSCREEN {
public:
    explicit ZVDebriefing(CVDISPLAY* display);

    // Copies the record (text, result, status) and builds the screen (Create).
    void Activate(void* param) override;
    // Release.
    void Deactivate() override;
    // Books the status once, then builds the debriefing or the final screen. A
    // screen without a display (the transition tests) books and builds nothing more.
    void Create() override;
    // Deletes the window with its layers (the final view layer takes the final scene
    // with its fireworks and the final camera along), the page set and the text.
    void Release() override;
    // The final screen's 3D layers are repainted every frame.
    void PrePaint() override;
    // Counts ticks; the final screen launches fireworks; the end text moves up one
    // pixel every third tick unless paused.
    void Tick() override;
    int OnStylus(int type, int x, int y, int extra) override;
    // The release of a key pressed while the screen is shown goes home; a key held
    // down from the battle (an arrow as the mission ended) is let go unseen.
    int OnKey(int type, int gameKey, int vk) override;

    // The tick interval until the first activation (120 ms).
    void SetInitialInterval();
    // The window, the four sprite layers, the page set, the monitor, the covers and
    // the end text.
    void BuildLayout();
    // The final screen: the layout, the final pictures and the fireworks' 3D view.
    void BuildFinal();
    // One tick of the final screen: maybe a new firework, then the scene's update.
    void LaunchFireworks();
    // With a chance of one in 25, a new firework shell in the final scene; answers it
    // (null when none was launched).
    ZVFireworks* LaunchFirework();

    // The pilot booking of a status (what Create does first), and the value index of
    // "DebriefingBG" for a status (the random choice for a win comes from the engine's
    // generator).
    void Book();
    static int BackgroundIndex(int status);

    CVWINDOW* pWindow = nullptr;
    CVLAYER_3DVECTOR* pFinalView = nullptr;
    CVLAYER_3DBACKGROUND* pFinalBackground = nullptr;
    CVLAYER_QBITMAP* pFinalPicture = nullptr;
    ZVScene* pFinalScene = nullptr;    // owned by the final view layer
    G3DCamera* pFinalCamera = nullptr;  // owned by the final scene
    int32_t nTicks = 0;
    CVLAYER_SPRITES* pBackgroundLayer = nullptr;
    CVLAYER_SPRITES* pTextLayer = nullptr;
    CVLAYER_SPRITES* pCoverLayer = nullptr;
    CVLAYER_SPRITES* pMenuLayer = nullptr;
    CVSPRITE* pTextSprite = nullptr;  // owned by the text layer
    UIMENU* pMenu = nullptr;          // owned
    std::string Text;
    int32_t Result = 0;
    int32_t Status = 0;
    int32_t Paused = 0;
    int32_t Final = 0;

private:
    CVZVGame* Game() const;
    // The index-th value of a [gfx] key of the pack's resource file, widened; empty
    // when the pack lacks it.
    std::wstring GfxName(const char* key, int index) const;
    // The named picture as a one-phase sprite in the layer; nothing for an empty name.
    CVSPRITE* AddPicture(CVLAYER_SPRITES* layer, const std::wstring& name, int x, int y, int z, uint32_t flags);
    // The end text's starting height: its upper half inside the bottom of the text layer.
    int TextStartY() const;
};
