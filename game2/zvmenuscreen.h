// The second game's whole front end, the screen "MENUSCREEN": it holds every menu
// page at once and shows one at a time. A page asks for another only by storing its
// id in RequestedPage; the page machine (Tick) closes the menu frame over the old
// page, runs the old page's leave and the new page's enter, and opens the frame
// again. Page 17 is the title and exit sequence, which ignores input; a move to 9
// launches the flight the hangar prepared, a move to 100 quits.
//
// Every page has six operations (Init once from the constructor, Enter, Leave, Tick,
// Pointer and Key). The main page and the sequence are built here
// (zvmenusequence.cpp); every other page is a class of its own (zvhqpage.h,
// zvhangarpage.h, zvpilotpage.h ...), reached through these operations.
#pragma once

#include "base/core/cvscreen.h"
#include "game2/zvtypewritertext.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CVFONT;
class CVLAYER;
class CVLAYER_SPRITES;
class CVSPRITE;
class ZVObject;
class ZVScene;

namespace game2 {

class CVZVGame;
class ZVHangarPage;
class ZVHQPage;
class ZVControlsPage;
class ZVCreditsPage;
class ZVFreeGamePage;
class ZVHelpPage;
class ZVMenuFrame;
class ZVPilotPage;
class ZVReplayPage;
class ZVSettingsPage;

// Page ids (CurrentPage, RequestedPage).
constexpr int ZV_PAGE_MAIN = 1;
constexpr int ZV_PAGE_HQ = 2;
constexpr int ZV_PAGE_FREEGAME = 3;
constexpr int ZV_PAGE_SETTINGS = 4;
constexpr int ZV_PAGE_HELP = 5;
constexpr int ZV_PAGE_CREDITS = 6;
constexpr int ZV_PAGE_HANGAR = 7;
constexpr int ZV_PAGE_PILOT = 8;
constexpr int ZV_PAGE_LAUNCH = 9;     // not a page: leaves for the battle
constexpr int ZV_PAGE_REPLAY = 11;
constexpr int ZV_PAGE_CONTROLS = 15;
constexpr int ZV_PAGE_SEQUENCE = 17;  // title, loading and exit pictures
constexpr int ZV_PAGE_EXIT = 100;     // not a page: runs the exit sequence

// The menu's fonts, in load order.
enum ZVMenuFont {
    ZV_FONT_AGE_12, ZV_FONT_AGE_WH_16, ZV_FONT_AGE_BL_16, ZV_FONT_AGE_YE_16, ZV_FONT_AGE_YE_12,
    ZV_FONT_AGE_BL_12, ZV_FONT_AGE_MINI, ZV_FONT_EMAIL, ZV_FONT_TAHOMA_WHITE, ZV_FONT_VERSION, ZV_FONT_COUNT
};
// Their names ("fonts/<name>.fnt").
extern const wchar_t* const ZvMenuFontNames[ZV_FONT_COUNT];

// The survival mission's file.
constexpr const char* ZV_SURVIVAL_MISSION = "missions/piratepack/scenes/freegame/free_m1.def";
// The class factory of the mission states the menu makes (their templates' Class
// names): the second game's own (zvclassfactory2.h) unless a test replaces it.
extern ZVObject* (*ZvFlightClassFactory)(const char* className, ::ZVScene* scene);

// Volume of every menu sound.
constexpr int ZV_MENU_VOLUME = 70;

class ZVMenuScreen : public CVSCREEN {
public:
    static constexpr int kMainEntries = 6;
    static constexpr int kMaxPictures = 10;
    static constexpr int kSequenceZ = 300;
    static constexpr int kTickMs = 20;

    // Reads [GENERAL] of "ui\menu_layout.ini", loads the ten fonts and runs the page
    // inits (hangar, help, controls, credits, free game, HQ, main, pilot, replay,
    // settings). CurrentPage and RequestedPage 17, Mode 0, ReplayMission 1.
    ZVMenuScreen(CVDISPLAY* display, const char* name = "MENUSCREEN");
    ~ZVMenuScreen() override;

    // Tick 20 ms and a full-screen window; the battle's tick from the active pilot's
    // difficulty (0: 35, 1: 32, 2: 30 ms, else unchanged); parameter 0 starts the
    // loading sequence, 1 resets Mode and opens the first page at once.
    void Activate(void* param) override;
    // Removes and deletes the frame, takes every other layer out of the window (the
    // pages own them) and deletes the window.
    void Deactivate() override;
    // While the hangar shows, its 3D layers repaint every frame.
    void PrePaint() override;
    // The page machine.
    void Tick() override;
    // Input: 1 (ignored) on page 17, 0 while the frame moves, else 1. A key's or the
    // pointer's release (and a move of the pointer held) reaches a page only when its
    // press came on the same showing of that page (InputPage): held while another
    // input changed the page, or from before the screen was shown again, it does
    // nothing on the new one (Presses). Every press is recorded, also while the frame
    // moves and during the sequence.
    int OnStylus(int type, int x, int y, int extra) override;
    int OnKey(int type, int gameKey, int vk) override;
    // The held game keys (bits of nHeldKeys) whose press came on this showing of the
    // current page: what a page may repeat while it is held.
    uint32_t HeldKeysOfThisPage();
    // The page input reaches, as the record of presses knows it: the page shown, and
    // on Help the page of its own set (-1 its topic list, -2 the set's next page ...),
    // so that a key held on the topic list does nothing on a topic opened meanwhile.
    int32_t InputPage() const;

    void PlaySound(const wchar_t* name, int volume);
    // One time in five (CvRand() % 5 == 0) "menuscreenchange3", else "menuscreenchange";
    // answers the name played.
    const wchar_t* PlayPageChangeSound();
    static int HitSprite(const CVSPRITE* sprite, int x, int y);
    static int HitRow(const CVSPRITE* sprite, int x, int y);
    // The game's pack made anew (the one fixed pack).
    void NewMissionPack();
    // The game's mission state made anew for Mode: the replay choice in mode 2, the
    // survival file in mode 3, else the pilot's campaign mission. 1 when loaded.
    int NewMissionState();
    // The controls page's reset: the flash lit, the default keys, the rows redrawn.
    void ResetControls();
    // Survival prepared: Mode 3, the pack made anew, the hangar requested.
    void StartSurvival();
    // The HQ page's e-mail position back to its first mail (a pilot was selected).
    void ResetHQMailPosition();

    // Development tools nothing calls: copy "ui\menu_layout.ini" (every decimal
    // number after a blank doubled) and "ui\menu.def" (numbers after h=, x=, y=
    // doubled) to the same names with "VGA" appended. Nothing without the source.
    static void ConvertLayoutVGA();
    static void ConvertMenuDefVGA();
    // The conversions themselves.
    static std::string DoubleNumbersAfterBlanks(const std::string& text);
    static std::string DoubleMenuDefNumbers(const std::string& text);

    // Sequence and main page (zvmenusequence.cpp).
    void StartSequence(int kind);
    void AddSequencePicture(const wchar_t* name, int ticks);
    void SequenceTick();
    void EndSequence();
    static void ShowLayer(CVLAYER* layer, int flag);
    void MainPageInit();
    void MainPageEnter();
    void MainPageLeave();
    void MainPageTick();
    int MainPagePointer(int type, int x, int y);
    int MainPageKey(int type, int gameKey, int vk);
    void ShowMainSelection();
    // Entry k's row: y of its typewriter text.
    int EntryY(int k) const;

    // The pages' operations: each page's Init, Enter, Leave, Tick, Pointer and Key.
    void HQPageInit();
    void HQPageEnter();
    void HQPageLeave();
    void HQPageTick();
    int HQPagePointer(int type, int x, int y);
    int HQPageKey(int type, int gameKey, int vk);
    void FreeGamePageInit();
    void FreeGamePageEnter();
    void FreeGamePageLeave();
    void FreeGamePageTick();
    int FreeGamePagePointer(int type, int x, int y);
    int FreeGamePageKey(int type, int gameKey, int vk);
    void SettingsPageInit();
    void SettingsPageEnter();
    void SettingsPageLeave();
    void SettingsPageTick();
    int SettingsPagePointer(int type, int x, int y);
    int SettingsPageKey(int type, int gameKey, int vk);
    void HelpPageInit();
    void HelpPageEnter();
    void HelpPageLeave();
    void HelpPageTick();
    int HelpPagePointer(int type, int x, int y);
    int HelpPageKey(int type, int gameKey, int vk);
    void CreditsPageInit();
    void CreditsPageEnter();
    void CreditsPageLeave();
    void CreditsPageTick();
    void HangarPageInit();
    void HangarPageEnter();
    void HangarPageLeave();
    void HangarPageTick();
    int HangarPagePointer(int type, int x, int y);
    int HangarPageKey(int type, int gameKey, int vk);
    void PilotPageInit();
    void PilotPageEnter();
    void PilotPageLeave();
    void PilotPageTick();
    int PilotPagePointer(int type, int x, int y);
    int PilotPageKey(int type, int gameKey, int vk);
    void ReplayPageInit();
    void ReplayPageEnter();
    void ReplayPageLeave();
    void ReplayPageTick();
    int ReplayPagePointer(int type, int x, int y);
    int ReplayPageKey(int type, int gameKey, int vk);
    void ControlsPageInit();
    void ControlsPageEnter();
    void ControlsPageLeave();
    void ControlsPageTick();
    int ControlsPagePointer(int type, int x, int y);
    int ControlsPageKey(int type, int gameKey, int vk);

    CVZVGame* Game() const;

    CVWINDOW* pWindow = nullptr;
    int Mode = 0;
    std::unique_ptr<CVFONT> Fonts[ZV_FONT_COUNT];
    int general_area_sy = 0, general_uibar_dx = 0, general_uibar_dy = 0, general_effect_dx = 0,
        general_effect_dy = 0;
    ZVMenuFrame* pFrame = nullptr;  // owned
    int32_t CurrentPage = ZV_PAGE_SEQUENCE;
    uint32_t RequestedPage = ZV_PAGE_SEQUENCE;
    uint32_t MainSelection = 0;
    int32_t ReplayMission = 1;
    std::string MissionFile;
    // The page last named on the debug channel ("page: NAME", once the frame stands
    // open and idle over it); 0 after every page change.
    int32_t ReportedPage = 0;

    // Sequence.
    std::wstring SequenceNames[kMaxPictures];
    int32_t SequenceTicks[kMaxPictures] = {};
    int32_t SequenceCount = 0;
    int32_t SequenceTimer = 0;
    int32_t SequenceIndex = 0;
    int32_t SequenceKind = 0;
    uint32_t LoadingShown = 0;
    CVLAYER_SPRITES* pSequenceLayer = nullptr;  // owned
    CVSPRITE* pPicture = nullptr;
    CVSPRITE* pPreviousPicture = nullptr;
    CVSPRITE* pVersionText = nullptr;

    // Main page.
    int menu_sel_dy = 1, menu_arrow_x = 0, menu_butt_x = 0, menu_butt_y = 0, menu_butt_dy = 0, menu_desc_y = 0,
        menu_mini_x = 0, menu_mini_y = 0, menu_mini_sx = 0, menu_mini_sy = 0;
    CVLAYER_SPRITES* pMainLayer = nullptr;  // owned
    ZVTypewriterText MainEntries[kMainEntries];
    CVSPRITE* MainEntrySprites[kMainEntries] = {};
    CVSPRITE* pArrow = nullptr;
    CVSPRITE* pSelectionBar = nullptr;
    int32_t SelectionTargetY = 0;
    CVSPRITE* MainDescriptions[kMainEntries] = {};
    // "main: entries shown" was named on the debug channel since the last entry.
    bool MainEntriesReported = false;

    std::unique_ptr<ZVHQPage> pHQPage;          // page 2 (zvhqpage.*)
    std::unique_ptr<ZVHangarPage> pHangarPage;  // page 7 (zvhangarpage.*)
    // The pages of their own files (made by their Init).
    std::unique_ptr<ZVPilotPage> PilotPage;
    std::unique_ptr<ZVFreeGamePage> FreeGamePage;
    std::unique_ptr<ZVReplayPage> ReplayPage;
    std::unique_ptr<ZVSettingsPage> SettingsPage;
    std::unique_ptr<ZVControlsPage> ControlsPage;
    std::unique_ptr<ZVHelpPage> HelpPage;
    std::unique_ptr<ZVCreditsPage> CreditsPage;
    // The help page set shows its first page (the exit button leaves only then).
    int HelpShowsFirstPage() const;

    // While TracePages is set, the pages record their operations other than ticks
    // ("<Page>.<Operation>").
    std::vector<std::string> PageCalls;
    bool TracePages = false;
    void TracePage(const char* call)
    {
        if (TracePages) PageCalls.emplace_back(call);
    }
    CVLAYER* pHangarBackLayer = nullptr;  // the hangar's 3D layers (while it is shown)
    CVLAYER* pHangarViewLayer = nullptr;

private:
    int FrameBusy() const;
    void ReportPageTakingInput();
    void RunPageTick(int page);
    void StartClosing(int from, int to);
    void LeaveAndEnter(int from, int to);
    void Launch();
    void Request(int page);
    int PageOfMainSelection() const;
    void ConfirmReplayChoice();
    void LeaveHangarBackward();
    void RemoveFrameLayers();
};

}  // namespace game2
