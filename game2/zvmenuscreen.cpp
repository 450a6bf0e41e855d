/*
 * Runs the second game's menu screen. The constructor reads the GENERAL layout values, loads the
 * fonts and initialises every page; Activate builds the window and starts the intro sequence.
 * Input handlers ask for a move by setting RequestedPage, and Tick then closes the frame with
 * button phases from ClosingPhases, runs the leave and enter handlers in LeaveAndEnter, and opens
 * the frame on the new page. Pointer and key events first pass through Presses, keyed by
 * InputPage, so a release acts only on the page showing where it went down; events are refused
 * while the frame moves. Launch readies the mission state's weapons and the pilot's counters and
 * switches to the Battle screen.
 */
#include "game2/zvmenuscreen.h"

#include "base/core/cvdisplay.h"
#include "base/libc/cverror.h"
#include "base/libc/cvrandom.h"
#include "base/sound/cvsound.h"
#include "base/sprites/cvfont.h"
#include "base/sprites/cvsprite.h"
#include "base/tools/cviniread.h"
#include "game2/zvclassfactory2.h"
#include "campaign/mission/zvmissionstate.h"
#include "game2/cvlayer_wipe.h"
#include "game2/zvcontrolspage.h"
#include "game2/zvcreditspage.h"
#include "game2/zvdebugline.h"
#include "game2/zvfreegamepage.h"
#include "game2/zvgame.h"
#include "game2/zvhangarpage.h"
#include "game2/zvhqpage.h"
#include "game2/zvhelppage.h"
#include "game2/zvmenuframe.h"
#include "game2/zvmissionpack.h"
#include "game2/zvpilotpage.h"
#include "game2/zvreplaypage.h"
#include "game2/zvscreens.h"
#include "game2/zvscriptapi.h"
#include "game2/zvsettingspage.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/ui/uimenu.h"
#include "plugins/script/api/zvapiargs.h"

namespace game2 {

// Indexed like Fonts: the constructor loads entry i into Fonts[i], so this order fixes which font
// each ZV_FONT_ index names.
const wchar_t* const ZvMenuFontNames[ZV_FONT_COUNT] = {
    L"sp_age_12",   L"sp_age_wh_16", L"sp_age_bl_16", L"sp_age_ye_16",     L"sp_age_ye_12",
    L"sp_age_bl_12", L"sp_age_mini", L"9pt_email",    L"11pt_tahomawhite", L"gf_version",
};

// NewMissionState hands this pointer to the mission policy as its object factory, so reassigning
// it before a mission is made changes which objects the mission creates.
ZVObject* (*ZvFlightClassFactory)(const char* className, ::ZVScene* scene) = ZvCreateGame2Object;

namespace {

// Game keys the machine answers.
constexpr int kKeyLeft = 0, kKeyRight = 1, kKeyReturn = 6, kKeyOne = 8, kKeyFour = 11;

// Left and One go back; Right, Return and Four go forward. The main page tests its keys itself,
// and there Left does nothing.
bool IsBack(int gameKey) { return gameKey == kKeyLeft || gameKey == kKeyOne; }
bool IsForward(int gameKey) { return gameKey == kKeyRight || gameKey == kKeyReturn || gameKey == kKeyFour; }

// Reads a key of the currently selected section with default 0; a stored -9999 also comes back as
// 0.
int ReadGeneral(CVINISECTION& layout, const char* key)
{
    const int value = layout.GetInt(0, key, 0);
    return value == -9999 ? 0 : value;
}

// Button phases of a closing frame for a move from a to b: first matching row.
void ClosingPhases(int a, int b, int& exitPhase, int& nextPhase)
{
    struct Row {
        int a, b, exitPhase, nextPhase;  // a 0: any page
    };
    // Rows are scanned in order, and the first row whose b matches and whose a is 0 or the source
    // wins, so any move to Main gets phases 0, 0. Example: Hangar to FreeGame matches no row and
    // gets the default.
    static const Row rows[] = {
        {0, ZV_PAGE_MAIN, 0, 0},
        {0, ZV_PAGE_SETTINGS, 1, 3},
        {0, ZV_PAGE_CONTROLS, 1, 5},
        {0, ZV_PAGE_PILOT, 1, 6},
        {0, ZV_PAGE_CREDITS, 1, 3},
        {0, ZV_PAGE_HELP, 1, 3},
        {ZV_PAGE_MAIN, ZV_PAGE_HQ, 1, 1},
        {ZV_PAGE_HANGAR, ZV_PAGE_HQ, 1, 1},
        {ZV_PAGE_HANGAR, ZV_PAGE_REPLAY, 1, 1},
        {ZV_PAGE_HQ, ZV_PAGE_HANGAR, -1, 2},
        {ZV_PAGE_REPLAY, ZV_PAGE_HANGAR, -1, 2},
        {ZV_PAGE_FREEGAME, ZV_PAGE_REPLAY, -1, 1},
        {ZV_PAGE_REPLAY, ZV_PAGE_FREEGAME, -1, 0},
    };
    for (const Row& row : rows) {
        if (row.b == b && (row.a == 0 || row.a == a)) {
            exitPhase = row.exitPhase;
            nextPhase = row.nextPhase;
            return;
        }
    }
    // A next phase of -1 leaves the next button as it is, because SetState stores -1 as nothing
    // pending.
    exitPhase = 1;
    nextPhase = -1;
}

}  // namespace

ZVMenuScreen::ZVMenuScreen(CVDISPLAY* display, const char* name) : CVSCREEN(display, name)
{
    CVINISECTION layout;
    layout.Open("ui\\menu_layout.ini");
    layout.SelectSection("GENERAL");
    general_area_sy = ReadGeneral(layout, "general_area_sy");
    general_uibar_dx = ReadGeneral(layout, "general_uibar_dx");
    general_uibar_dy = ReadGeneral(layout, "general_uibar_dy");
    general_effect_dx = ReadGeneral(layout, "general_effect_dx");
    general_effect_dy = ReadGeneral(layout, "general_effect_dy");
    // The mission index NewMissionState uses in replay mode starts at 1.
    ReplayMission = 1;
    for (int i = 0; i < ZV_FONT_COUNT; ++i) {
        Fonts[i] = std::make_unique<CVFONT>();
        Fonts[i]->Load(ZvMenuFontNames[i], 0);
    }
    // Each page's init runs once here, before any Activate, in this order.
    HangarPageInit();
    HelpPageInit();
    ControlsPageInit();
    CreditsPageInit();
    FreeGamePageInit();
    HQPageInit();
    MainPageInit();
    PilotPageInit();
    ReplayPageInit();
    SettingsPageInit();
}

ZVMenuScreen::~ZVMenuScreen()
{
    // Deactivate deletes the frame and clears pFrame, so the delete below then deletes a null
    // pointer and does nothing; without a window, the frame is deleted here.
    if (pWindow) Deactivate();
    delete pFrame;
    delete pSequenceLayer;
    delete pMainLayer;
}

CVZVGame* ZVMenuScreen::Game() const { return static_cast<CVZVGame*>(pGame); }

void ZVMenuScreen::Activate(void* param)
{
    Interval = kTickMs;
    pWindow = CreateWindow();
    CVZVGame* game = Game();
    ZVPilot* pilot = game ? game->ActivePilot() : nullptr;
    CVSCREEN* battle = game ? game->FindScreen("Battle") : nullptr;
    if (pilot && battle) {
        // Battle tick intervals are indexed by the pilot's difficulty (0, 1, 2 give 35, 32, 30); a
        // difficulty outside 0 to ZV_DIFFICULTY_HARD leaves the battle interval unchanged.
        static const int battleTicks[] = {35, 32, 30};
        if (pilot->Difficulty >= 0 && pilot->Difficulty <= ZV_DIFFICULTY_HARD)
            battle->Interval = battleTicks[pilot->Difficulty];
    }
    // A parameter of 0 plays sequence 1; 1 resets Mode to 0 and ends the sequence; any other value
    // does neither.
    const int value = ZvScreenParamValue(param);
    if (value == 0) {
        StartSequence(1);
    } else if (value == 1) {
        Mode = 0;
        EndSequence();
    }
}

void ZVMenuScreen::RemoveFrameLayers()
{
    // Removes four of the frame's layers; the text layer is not among them, and Deactivate removes
    // it separately.
    pWindow->RemoveLayer(pFrame->pScanLayer);
    pWindow->RemoveLayer(pFrame->pWipe);
    pWindow->RemoveLayer(pFrame->pFadeLayer);
    pWindow->RemoveLayer(pFrame->pBarLayer);
}

void ZVMenuScreen::Deactivate()
{
    if (!pWindow) return;
    if (pFrame) {
        // The frame's layers leave the window before the frame deletes them, so the window keeps
        // no pointer to a deleted layer.
        RemoveFrameLayers();
        // The text layer belongs to the frame too; the main page may hold it.
        pWindow->RemoveLayer(pFrame->pTextLayer);
        delete pFrame;
        pFrame = nullptr;
    }
    while (pWindow->Layers.Count() > 0) pWindow->RemoveLayer(pWindow->Layers[0]);
    DeleteWindow(pWindow);
    pWindow = nullptr;
}

void ZVMenuScreen::PrePaint()
{
    // On the hangar page the two hangar layers are invalidated before every paint, so they are
    // redrawn each time; a null layer is skipped.
    if (CurrentPage != ZV_PAGE_HANGAR) return;
    if (pHangarBackLayer) pHangarBackLayer->Invalidate();
    if (pHangarViewLayer) pHangarViewLayer->Invalidate();
}

void ZVMenuScreen::PlaySound(const wchar_t* name, int volume)
{
    CVZVGame* game = Game();
    if (game && game->pSound) game->pSound->PlaySample(name, volume);
}

const wchar_t* ZVMenuScreen::PlayPageChangeSound()
{
    // CvRand() % 5 != 0 picks the first sound about four times in five and the second about once
    // in five.
    const wchar_t* name =
        CvRand() % 5 != 0 ? L"sounds/menus/menuscreenchange.wav" : L"sounds/menus/menuscreenchange3.wav";
    PlaySound(name, ZV_MENU_VOLUME);
    return name;
}

int ZVMenuScreen::HitSprite(const CVSPRITE* sprite, int x, int y)
{
    // Half-open rectangle: a sprite at x 10 with width 20 takes x from 10 to 29.
    return (x >= sprite->PosX && x < sprite->PosX + sprite->SizeX && y >= sprite->PosY &&
            y < sprite->PosY + sprite->SizeY)
               ? 1
               : 0;
}

int ZVMenuScreen::HitRow(const CVSPRITE* sprite, int /*x*/, int y)
{
    // Only the row is tested: x is ignored, and y must lie in [PosY, PosY + SizeY).
    return (y >= sprite->PosY && y < sprite->PosY + sprite->SizeY) ? 1 : 0;
}

void ZVMenuScreen::NewMissionPack()
{
    CVZVGame* game = Game();
    // The old pack is deleted before the new one replaces it, so nothing may still hold a pointer
    // into it.
    delete game->pMissionPack;
    game->pMissionPack = new ZVMissionPack(L"PIR");
}

int ZVMenuScreen::NewMissionState()
{
    CVZVGame* game = Game();
    delete game->pMissionState;
    // Cleared before the new state is built, so the game does not point at the deleted state in
    // the meantime.
    game->pMissionState = nullptr;
    ZVPilot* pilot = game->ActivePilot();
    ZVMissionPolicy policy;
    policy.laserFactor = nullptr;  // the second game stores a laser's power as written
    policy.createObjectOfClass = ZvFlightClassFactory;
    policy.apiTable = ZvApi2Table;
    policy.runErrorReport = ZvRunError2;
    // The second game's script functions name no handler in their error messages.
    ZvApiNamedHandlers = false;
    auto* state = new ZVMissionState(policy);
    game->pMissionState = state;
    state->nDifficulty = pilot ? pilot->Difficulty : 0;
    std::string file;
    if (Mode == ZV_MODE_SURVIVAL) {
        file = ZV_SURVIVAL_MISSION;
    } else {
        // Replay mode uses ReplayMission and campaign mode the pilot's campaign mission; without a
        // pilot the index is 0. An index outside the pack stops the program through CV_FATAL.
        const int index = Mode == ZV_MODE_REPLAY ? ReplayMission : (pilot ? pilot->CampaignMission : 0);
        const ZVMissionList& missions = game->pMissionPack->Missions;
        if (index < 0 || static_cast<size_t>(index) >= missions.size())
            CV_FATAL(L"index < missions.size()", "Mission index outside the pack", ZV_PACK_FILE_NAME);
        file = missions[static_cast<size_t>(index)]->MissionFile;
    }
    // The narrow file name is widened one char at a time; MissionFile is stored whatever the load
    // returns.
    const int loaded = state->LoadMission(std::wstring(file.begin(), file.end()));
    MissionFile = file;
    return loaded;
}

void ZVMenuScreen::ResetControls() { ControlsPage->Reset(); }

// A missing frame counts as not busy; the input handlers test pFrame separately.
int ZVMenuScreen::FrameBusy() const { return pFrame && pFrame->State != ZVMenuFrame::kIdle; }

void ZVMenuScreen::RunPageTick(int page)
{
    switch (page) {
    case ZV_PAGE_MAIN: MainPageTick(); break;
    case ZV_PAGE_HQ: HQPageTick(); break;
    case ZV_PAGE_SETTINGS: SettingsPageTick(); break;
    case ZV_PAGE_CONTROLS: ControlsPageTick(); break;
    case ZV_PAGE_FREEGAME: FreeGamePageTick(); break;
    case ZV_PAGE_HANGAR: HangarPageTick(); break;
    case ZV_PAGE_PILOT: PilotPageTick(); break;
    case ZV_PAGE_REPLAY: ReplayPageTick(); break;
    case ZV_PAGE_HELP: HelpPageTick(); break;
    case ZV_PAGE_CREDITS: CreditsPageTick(); break;
    // Any page number not listed here, such as exit or launch, runs no tick.
    default: break;
    }
}

// Every page move goes through here. The current page ticks only while no move is pending, and the
// frame ticks next. With a move pending, an open idle frame starts closing, a moving frame is
// waited on, and an idle closed frame leaves the old page and enters the new one. Example:
// Request(HQ) on Main closes the frame over several ticks, then LeaveAndEnter(Main, HQ) runs and
// the frame opens on HQ.
void ZVMenuScreen::Tick()
{
    if (CurrentPage == ZV_PAGE_SEQUENCE) {
        SequenceTick();
        return;
    }
    if (CurrentPage == static_cast<int32_t>(RequestedPage)) RunPageTick(CurrentPage);
    if (!pFrame) return;
    pFrame->Tick();
    if (CurrentPage == static_cast<int32_t>(RequestedPage)) {
        ReportPageTakingInput();
        return;
    }
    // A frame that is idle but not open skips the close and goes straight to the page change.
    if (pFrame->State == ZVMenuFrame::kIdle && pFrame->Open) {
        StartClosing(CurrentPage, static_cast<int>(RequestedPage));
        return;
    }
    // Closing, or opening: a move requested while the frame opens waits for idle.
    if (pFrame->State != ZVMenuFrame::kIdle) return;
    LeaveAndEnter(CurrentPage, static_cast<int>(RequestedPage));
}

void ZVMenuScreen::ReportPageTakingInput()
{
    // Once per entry: the frame stands open and idle, so the page answers keys and taps.
    if (ReportedPage == CurrentPage || !pFrame->Open || pFrame->State != ZVMenuFrame::kIdle) return;
    // LeaveAndEnter sets ReportedPage back to 0, so the next entry reports again.
    ReportedPage = CurrentPage;
    if (const char* name = ZvPageName(CurrentPage)) ZvDebugLine(std::string("page: ") + name);
}

void ZVMenuScreen::StartClosing(int from, int to)
{
    int exitPhase = -1, nextPhase = -1;
    // The phases start at -1, -1, though ClosingPhases sets both on every path.
    ClosingPhases(from, to, exitPhase, nextPhase);
    pFrame->SetState(ZVMenuFrame::kClosing, exitPhase, nextPhase);
}

// The main page always runs its leave first; for exit it then starts sequence 2 and returns
// without opening the frame, and Hangar to Launch likewise launches and returns. Any other move
// looks up its source in moves: a listed target runs that page's leave and then the target's
// enter, an unlisted one runs neither, yet CurrentPage still changes and the frame opens.
void ZVMenuScreen::LeaveAndEnter(int from, int to)
{
    using Op = void (ZVMenuScreen::*)();
    Op leave = nullptr, enter = nullptr;
    // Maps a page to its enter handler, or to null for a page without one.
    auto enterOf = [](int page) -> Op {
        switch (page) {
        case ZV_PAGE_MAIN: return &ZVMenuScreen::MainPageEnter;
        case ZV_PAGE_HQ: return &ZVMenuScreen::HQPageEnter;
        case ZV_PAGE_FREEGAME: return &ZVMenuScreen::FreeGamePageEnter;
        case ZV_PAGE_SETTINGS: return &ZVMenuScreen::SettingsPageEnter;
        case ZV_PAGE_HELP: return &ZVMenuScreen::HelpPageEnter;
        case ZV_PAGE_CREDITS: return &ZVMenuScreen::CreditsPageEnter;
        case ZV_PAGE_HANGAR: return &ZVMenuScreen::HangarPageEnter;
        case ZV_PAGE_PILOT: return &ZVMenuScreen::PilotPageEnter;
        case ZV_PAGE_REPLAY: return &ZVMenuScreen::ReplayPageEnter;
        case ZV_PAGE_CONTROLS: return &ZVMenuScreen::ControlsPageEnter;
        default: return nullptr;
        }
    };
    // The moves each page leaves by; any other performs no leave or enter.
    struct Move {
        int from;
        std::vector<int> to;
        Op leave;
    };
    static const Move moves[] = {
        {ZV_PAGE_HQ, {ZV_PAGE_MAIN, ZV_PAGE_HANGAR}, &ZVMenuScreen::HQPageLeave},
        {ZV_PAGE_FREEGAME, {ZV_PAGE_MAIN, ZV_PAGE_REPLAY, ZV_PAGE_HANGAR}, &ZVMenuScreen::FreeGamePageLeave},
        {ZV_PAGE_SETTINGS, {ZV_PAGE_MAIN, ZV_PAGE_CONTROLS}, &ZVMenuScreen::SettingsPageLeave},
        {ZV_PAGE_CONTROLS, {ZV_PAGE_SETTINGS}, &ZVMenuScreen::ControlsPageLeave},
        {ZV_PAGE_HELP, {ZV_PAGE_MAIN}, &ZVMenuScreen::HelpPageLeave},
        {ZV_PAGE_CREDITS, {ZV_PAGE_MAIN}, &ZVMenuScreen::CreditsPageLeave},
        {ZV_PAGE_PILOT, {ZV_PAGE_MAIN}, &ZVMenuScreen::PilotPageLeave},
        {ZV_PAGE_HANGAR, {ZV_PAGE_HQ, ZV_PAGE_REPLAY, ZV_PAGE_FREEGAME}, &ZVMenuScreen::HangarPageLeave},
        {ZV_PAGE_REPLAY, {ZV_PAGE_FREEGAME, ZV_PAGE_HANGAR}, &ZVMenuScreen::ReplayPageLeave},
    };
    if (from == ZV_PAGE_MAIN) {
        // The main page leaves for every target.
        MainPageLeave();
        if (to == ZV_PAGE_EXIT) {
            StartSequence(2);
            return;
        }
        // From Main only these targets get an enter; Main to any other page, Replay for instance,
        // leaves Main and enters nothing.
        switch (to) {
        case ZV_PAGE_HQ: case ZV_PAGE_FREEGAME: case ZV_PAGE_SETTINGS: case ZV_PAGE_HELP: case ZV_PAGE_CREDITS:
        case ZV_PAGE_PILOT:
            enter = enterOf(to);
            break;
        default: break;
        }
    } else if (from == ZV_PAGE_HANGAR && to == ZV_PAGE_LAUNCH) {
        Launch();
        return;
    } else {
        for (const Move& move : moves) {
            if (move.from != from) continue;
            for (int target : move.to) {
                if (target == to) {
                    leave = move.leave;
                    // Example: Hangar to FreeGame finds the Hangar row and runs HangarPageLeave,
                    // then FreeGamePageEnter.
                    enter = enterOf(to);
                }
            }
        }
    }
    // Leave runs before enter, and both run before CurrentPage changes, so the handlers still see
    // the old page as current.
    if (leave) (this->*leave)();
    if (enter) (this->*enter)();
    CurrentPage = to;
    // Every entry is a showing of its own, also of a page shown again while a key is held.
    Presses.See(InputPage());
    ReportedPage = 0;
    // Opening with -1, -1 changes no button phase, since the phases were set during the close.
    pFrame->SetState(ZVMenuFrame::kOpening, -1, -1);
}

void ZVMenuScreen::Launch()
{
    // Paints the screen once before the launch work starts.
    CvPaintScreen();
    CVZVGame* game = Game();
    if (ZVMissionState* state = game->pMissionState) {
        for (const auto& weapon : state->Weapons) {
            // A missile restarts at its descriptor's AmmoCost, or at 0 when FindWeapon finds no
            // descriptor; every other weapon gets 0 ammo and 0 capacity.
            if (weapon->Kind == ZVWEAPON_MISSILE) {
                // The starting count is the descriptor's own, as read; never what a
                // flight left in a launcher.
                const ZVWeaponInfo* found = state->FindWeapon(weapon->Name);
                const int count = found ? found->AmmoCost : 0;
                weapon->Ammo = count;
                weapon->Capacity = count;
            } else {
                weapon->Ammo = 0;
                weapon->Capacity = 0;
            }
        }
    }
    HangarPageLeave();
    // The pilot's per-mission counters start from zero for the new flight.
    if (ZVPilot* pilot = game->ActivePilot()) {
        pilot->MissionReplays = 0;
        pilot->MissionTime = 0;
        pilot->MissionLasersFired = 0;
        pilot->MissionMissilesFired = 0;
        pilot->MissionLaserHits = 0;
        pilot->MissionMissileHits = 0;
        pilot->MissionLaserKills = 0;
        pilot->MissionMissileKills = 0;
    }
    // Mode travels to the Battle screen as its parameter.
    game->SetScreen("Battle", ZvScreenParam(Mode));
}

void ZVMenuScreen::Request(int page)
{
    // The sound plays on every request; callers that play their own sound set RequestedPage
    // directly instead.
    PlayPageChangeSound();
    RequestedPage = static_cast<uint32_t>(page);
}

int ZVMenuScreen::PageOfMainSelection() const
{
    static const int pages[kMainEntries] = {ZV_PAGE_HQ,       ZV_PAGE_FREEGAME, ZV_PAGE_PILOT,
                                            ZV_PAGE_SETTINGS, ZV_PAGE_HELP,     ZV_PAGE_CREDITS};
    // MainSelection modulo kMainEntries indexes the table in the order HQ, FreeGame, Pilot,
    // Settings, Help, Credits.
    return pages[MainSelection % kMainEntries];
}

void ZVMenuScreen::ConfirmReplayChoice() { ReplayPage->RememberChoice(); }

void ZVMenuScreen::LeaveHangarBackward()
{
    // Any mode other than these three requests nothing, so the hangar stays.
    if (Mode == ZV_MODE_CAMPAIGN)
        Request(ZV_PAGE_HQ);
    else if (Mode == ZV_MODE_REPLAY)
        Request(ZV_PAGE_REPLAY);
    else if (Mode == ZV_MODE_SURVIVAL)
        Request(ZV_PAGE_FREEGAME);
}

void ZVMenuScreen::StartSurvival()
{
    Mode = ZV_MODE_SURVIVAL;
    NewMissionPack();
    // Set directly, without Request's sound, because the free game page plays the change sound
    // before calling this.
    RequestedPage = ZV_PAGE_HANGAR;
}

int ZVMenuScreen::OnStylus(int type, int x, int y, int /*extra*/)
{
    // The moves and the release of a press made on another page (or another showing
    // of this one) reach no page: a tap begun on the main page's HELP entry opens no
    // topic where it is let go. (A scroll or an arrow that such a press held on its own
    // page starts afresh with every entry of the page.)
    const bool here = Presses.Pointer(type, InputPage());
    // Presses has already seen the event, so press tracking stays current during the sequence and
    // while the frame moves.
    if (CurrentPage == ZV_PAGE_SEQUENCE) return 1;
    // Returns 0 while the frame moves or is absent, and 1 otherwise.
    if (FrameBusy() || !pFrame) return 0;
    if (!here) return 1;
    // The HQ page gets every pointer event, before the button tests.
    if (CurrentPage == ZV_PAGE_HQ) HQPagePointer(type, x, y);
    if (type == CV_STYLUS_DOWN) {
        const int exitHit = pFrame->HitExit(x, y);
        const int nextHit = pFrame->HitNext(x, y);
        switch (CurrentPage) {
        case ZV_PAGE_MAIN:
            // The main page's exit or next request comes first; the main page then still receives
            // the press.
            if (exitHit)
                Request(ZV_PAGE_EXIT);
            else if (nextHit)
                Request(PageOfMainSelection());
            MainPagePointer(type, x, y);
            break;
        case ZV_PAGE_HQ:
            if (exitHit)
                Request(ZV_PAGE_MAIN);
            else if (nextHit)
                Request(ZV_PAGE_HANGAR);
            break;
        case ZV_PAGE_FREEGAME: FreeGamePagePointer(type, x, y); break;
        case ZV_PAGE_SETTINGS:
            SettingsPagePointer(type, x, y);
            // Exit saves the settings before returning to Main.
            if (exitHit) {
                Game()->SaveSettings();
                Request(ZV_PAGE_MAIN);
            }
            if (nextHit) Request(ZV_PAGE_CONTROLS);
            break;
        case ZV_PAGE_CONTROLS:
            ControlsPagePointer(type, x, y);
            if (exitHit) {
                Game()->Settings.FirstRun = 0;
                Request(ZV_PAGE_SETTINGS);
            } else if (nextHit) {
                PlayPageChangeSound();
                ResetControls();
            }
            break;
        case ZV_PAGE_HELP:
            // Exit leaves Help only from its first topic page.
            if (exitHit && HelpShowsFirstPage()) Request(ZV_PAGE_MAIN);
            break;
        case ZV_PAGE_PILOT: PilotPagePointer(type, x, y); break;
        case ZV_PAGE_CREDITS:
            if (exitHit) Request(ZV_PAGE_MAIN);
            break;
        case ZV_PAGE_HANGAR:
            HangarPagePointer(type, x, y);
            if (exitHit)
                LeaveHangarBackward();
            else if (nextHit && pHangarPage->CanLaunch())
                Request(ZV_PAGE_LAUNCH);
            break;
        case ZV_PAGE_REPLAY:
            if (exitHit) {
                Request(ZV_PAGE_FREEGAME);
            } else if (nextHit) {
                ConfirmReplayChoice();
                Request(ZV_PAGE_HANGAR);
            }
            break;
        default: break;
        }
    }
    // Help and Replay get every pointer event, after the button handling.
    if (CurrentPage == ZV_PAGE_HELP) HelpPagePointer(type, x, y);
    if (CurrentPage == ZV_PAGE_REPLAY) ReplayPagePointer(type, x, y);
    return 1;
}

uint32_t ZVMenuScreen::HeldKeysOfThisPage()
{
    // Keeps only the held keys whose press began on the current input page.
    return nHeldKeys & Presses.GameKeysHeldHere(InputPage());
}

int32_t ZVMenuScreen::InputPage() const
{
    // Each of Help's topic pages counts as an input page of its own, -1 minus the topic index:
    // topic 0 is -1 and topic 2 is -3, so changing topic separates presses like a page change.
    if (CurrentPage != ZV_PAGE_HELP || !HelpPage || !HelpPage->pSet) return CurrentPage;
    return -1 - HelpPage->pSet->CurrentPage;
}

int ZVMenuScreen::OnKey(int type, int gameKey, int vk)
{
    // A key's release reaches only the page where it went down: Return pressed on
    // Settings and held while the next button brought Controls arms no row there. A
    // press that comes while the frame still moves belongs to the page current then
    // (the one opening, or the one closing), so its release acts there once the frame
    // rests.
    const bool down = type == CV_KEY_DOWN;
    const bool here = Presses.Key(type, vk, InputPage(), gameKey);
    if (CurrentPage == ZV_PAGE_SEQUENCE) return 1;
    if (FrameBusy() || !pFrame) return 0;
    if (!here) return 1;
    // Most pages get only presses here; Replay and HQ see every key event, and Controls decides
    // for itself.
    switch (CurrentPage) {
    case ZV_PAGE_PILOT:
        if (down) PilotPageKey(type, gameKey, vk);
        break;
    case ZV_PAGE_REPLAY:
        if (down) PlaySound(L"sounds/menus/menuselect.wav", ZV_MENU_VOLUME);
        ReplayPageKey(type, gameKey, vk);
        break;
    case ZV_PAGE_MAIN:
        if (down) MainPageKey(type, gameKey, vk);
        break;
    case ZV_PAGE_HQ: HQPageKey(type, gameKey, vk); break;
    case ZV_PAGE_HANGAR:
        if (down) HangarPageKey(type, gameKey, vk);
        break;
    case ZV_PAGE_SETTINGS:
        if (down) SettingsPageKey(type, gameKey, vk);
        break;
    case ZV_PAGE_CONTROLS:
        // Controls answering 0 consumes the key, so no navigation below runs.
        if (ControlsPageKey(type, gameKey, vk) == 0) return 1;
        break;
    case ZV_PAGE_FREEGAME:
        if (down) FreeGamePageKey(type, gameKey, vk);
        break;
    default: break;
    }
    // Refuses the key if the frame started moving during the page's handler.
    if (FrameBusy()) return 0;
    if (down) {
        switch (CurrentPage) {
        case ZV_PAGE_MAIN:
            // Main's own keys: Left does nothing here, and One asks to exit.
            if (gameKey == kKeyRight || gameKey == kKeyReturn || gameKey == kKeyFour)
                Request(PageOfMainSelection());
            else if (gameKey == kKeyOne)
                Request(ZV_PAGE_EXIT);
            break;
        case ZV_PAGE_HQ:
            if (gameKey == kKeyRight || gameKey == kKeyFour)
                Request(ZV_PAGE_HANGAR);
            else if (IsBack(gameKey))
                Request(ZV_PAGE_MAIN);
            break;
        case ZV_PAGE_FREEGAME:
            if (IsBack(gameKey)) {
                Request(ZV_PAGE_MAIN);
            } else if (IsForward(gameKey)) {
                PlayPageChangeSound();
                // Selection 0 goes to Replay and 1 starts survival toward the hangar; any other
                // selection only plays the sound.
                if (FreeGamePage->Selected == 0)
                    RequestedPage = ZV_PAGE_REPLAY;
                else if (FreeGamePage->Selected == 1)
                    StartSurvival();
            }
            break;
        case ZV_PAGE_SETTINGS:
            if (IsBack(gameKey)) {
                Game()->SaveSettings();
                Request(ZV_PAGE_MAIN);
            }
            break;
        case ZV_PAGE_CONTROLS:
            if (IsBack(gameKey)) {
                Game()->Settings.FirstRun = 0;
                Request(ZV_PAGE_SETTINGS);
            } else if (gameKey == kKeyFour) {
                PlaySound(L"sounds/menus/menucancel2.wav", ZV_MENU_VOLUME);
                ResetControls();
            }
            break;
        case ZV_PAGE_CREDITS:
            if (IsBack(gameKey)) Request(ZV_PAGE_MAIN);
            break;
        case ZV_PAGE_REPLAY:
            if (IsBack(gameKey)) {
                Request(ZV_PAGE_FREEGAME);
            } else if (IsForward(gameKey)) {
                ConfirmReplayChoice();
                Request(ZV_PAGE_HANGAR);
            }
            break;
        case ZV_PAGE_HANGAR:
            if (IsBack(gameKey)) LeaveHangarBackward();
            break;
        default: break;
        }
    }
    // Help gets every key event, after the navigation.
    if (CurrentPage == ZV_PAGE_HELP) HelpPageKey(type, gameKey, vk);
    return 1;
}

}  // namespace game2
