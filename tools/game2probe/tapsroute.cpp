/*
 * Builds a probe route that drives the second game by posting mouse and key messages to its
 * window, the way a finger or a keypad would. MenuSteps works through settings, controls, help,
 * free game and the replay page, and ends on the hangar with a ship at rest. FlightSteps starts
 * from that hangar page, so the two must run in that order. Tap positions are read from sprites
 * and layers only when a step runs. Module-level globals carry the values taken before a tap
 * through to the check that follows it.
 */
#include "tools/game2probe/tapsroute.h"

#include "tools/game2probe/flightsteps.h"
#include "tools/game2probe/menuroute.h"

#include "base/core/cvglobals.h"
#include "base/sprites/cvsprite.h"
#include "campaign/mission/zvmissionstate.h"
#include "game2/cvlayer_hud.h"
#include "game2/zvbattle.h"
#include "game2/zvcontrolspage.h"
#include "game2/zvfreegamepage.h"
#include "game2/zvgame.h"
#include "game2/zvhangarpage.h"
#include "game2/zvhelppage.h"
#include "game2/zvmenuframe.h"
#include "game2/zvmenuscreen.h"
#include "game2/zvobject2record.h"
#include "game2/zvpilot.h"
#include "game2/zvplayer.h"
#include "game2/zvreplaypage.h"
#include "game2/zvscene.h"
#include "game2/zvsettingspage.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/ui/uimenu.h"
#include "modules/ui/uiobj.h"
#include "modules/ui/uiobj_bitmap.h"
#include "modules/ui/uipage.h"

#include <cstdint>
#include <functional>

namespace dmtools {

namespace {

using game2::ZVMenuScreen;

// Windows virtual-key codes for up arrow, down arrow, the digit 3 and the digit 8.
constexpr int kVkUp = 0x26, kVkDown = 0x28, kVkThree = 0x33, kVkEight = 0x38;
// A point of the help page beside its topics.
constexpr int kBesideX = 240, kBesideY = 400;

// Packs a point as a mouse-message lParam, with y in the high word and x in the low 16 bits. For
// example (240, 400) gives 0x019000F0.
LPARAM At(int x, int y) { return (static_cast<LPARAM>(y) << 16) | (x & 0xFFFF); }

// Sets wParam to MK_LBUTTON for a press or a move with the button held, and to 0 for the release.
// The message is posted, not sent, so it is handled later by the message loop, which is why a wait
// usually follows a tap.
void Post(UINT message, int x, int y) { PostMessageW(CvMainWindow, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, At(x, y)); }

// A tap (press and release) where `where` finds it when the step runs; false when it
// finds nothing to tap.
ProbeStep TapAt(const char* what, std::function<bool(int&, int&)> where)
{
    // `where` runs when the step runs, not when the route is built, so the sprite positions are
    // the ones on screen at that time.
    return ProbeAct(ProbeDo::Call, what, [where] {
        int x = 0, y = 0;
        if (!where(x, y)) return false;
        Post(WM_LBUTTONDOWN, x, y);
        Post(WM_LBUTTONUP, x, y);
        return true;
    });
}

bool Centre(const CVSPRITE* sprite, int& x, int& y)
{
    // Fails on a null sprite or one with no size, so nothing is tapped at 0,0.
    if (!sprite || sprite->SizeX <= 0 || sprite->SizeY <= 0) return false;
    x = sprite->PosX + sprite->SizeX / 2;
    y = sprite->PosY + sprite->SizeY / 2;
    return true;
}

// A slider's value `value` of five: the middle of its step.
bool SliderValue(const CVSPRITE* slider, int value, int& x, int& y)
{
    if (!Centre(slider, x, y)) return false;
    // The slider's width is split into kSliderValues equal steps, and the tap goes to the middle
    // of step `value`. With a 200-wide slider and five values, step is 40 and value 2 taps PosX +
    // 100. A step of 0 returns false.
    const int step = slider->SizeX / game2::ZVSettingsPage::kSliderValues;
    x = slider->PosX + step * value + step / 2;
    return step > 0;
}

ProbeStep TapSprite(const char* what, std::function<const CVSPRITE*()> sprite)
{
    return TapAt(what, [sprite](int& x, int& y) { return Centre(sprite(), x, y); });
}

ProbeStep TapMainEntry(int entry, const char* what)
{
    // The route uses entry 1 for Free Game, 3 for Settings and 4 for Help.
    return TapSprite(what, [entry] { return ProbeMenu()->MainEntrySprites[entry]; });
}

ProbeStep TapExit(const char* what)
{
    return TapSprite(what, [] { return ProbeMenu()->pFrame->pExitButton; });
}

ProbeStep TapNext(const char* what)
{
    return TapSprite(what, [] { return ProbeMenu()->pFrame->pNextButton; });
}

const game2::ZVSettingsPage& Settings() { return *ProbeMenu()->SettingsPage; }

// The help set's page shown now.
const UIPAGE* HelpShown()
{
    const game2::ZVHelpPage* help = ProbeMenu()->HelpPage.get();
    // Null when the menu has no help page or the page has no set.
    return help && help->pSet ? help->pSet->CurrentPageObject() : nullptr;
}

bool HelpHasFocus()
{
    const UIPAGE* page = HelpShown();
    // True if any object on the page shown now has focus. No page gives false.
    for (int i = 0; page && i < page->Objects.Count(); ++i)
        if (page->Objects[i]->HasFocus) return true;
    return false;
}

// The help set's topic of that name shown lit: focused, its picture on its lit phase.
bool TopicLit(const wchar_t* name)
{
    const auto* topic = dynamic_cast<const UIOBJECT_BITMAP*>(ProbeMenu()->HelpPage->pSet->FindObject(name));
    // Lit means three things: the topic has focus, its shown picture is on ShownPhase, and
    // ShownPhase is one past BasePhase.
    return topic && topic->HasFocus && topic->pShown && topic->pShown->Phase == topic->ShownPhase() &&
           topic->ShownPhase() == topic->BasePhase + 1;
}
// The first topic of the help set is the object named "keys".
bool FirstTopicLit() { return TopicLit(L"keys"); }

// The middle of the help set's topic of that name, on the screen.
bool TopicCentre(const wchar_t* name, int& x, int& y)
{
    const game2::ZVHelpPage& help = *ProbeMenu()->HelpPage;
    const UIOBJECT* topic = help.pSet ? help.pSet->FindObject(name) : nullptr;
    if (!topic || topic->SizeX <= 0 || topic->SizeY <= 0) return false;
    // PlacedX and PlacedY are relative to the help layer, so the layer's position is added to get
    // window coordinates.
    x = help.pHelpLayer->PosX + topic->PlacedX + topic->SizeX / 2;
    y = help.pHelpLayer->PosY + topic->PlacedY + topic->SizeY / 2;
    return true;
}

const game2::ZVReplayPage& Replay() { return *ProbeMenu()->ReplayPage; }

ProbeStep ReplayRests()
{
    // A When step that holds the route until the selection bar has stopped and the list has
    // stopped scrolling.
    return ProbeAct(ProbeDo::When, "the bar and the list rest", [] { return !Replay().BarMoving && !Replay().Scrolling; });
}

const game2::ZVTouchRow* Row(int id)
{
    const game2::ZVBattle* battle = FlightBattle();
    if (!battle) return nullptr;
    // Returns the first row with this id that has a positive width. Rows not laid out yet are
    // skipped.
    for (const game2::ZVTouchRow& row : battle->TouchRows)
        if (row.Id == id && row.Right > row.Left) return &row;
    return nullptr;
}

bool Flying()
{
    const game2::ZVBattle* battle = FlightBattle();
    // Also requires the pause menu to be hidden and more than 10 scene frames to have passed.
    return battle && battle->pScene && battle->pScene->pPlayer && battle->pHud && !battle->bMenuShown &&
           battle->pScene->FrameCount > 10;
}

// The flight's scene frame when REPLAY was tapped: a replay starts a new scene counting from
// 0. (A pointer to the old scene would not tell: the new one may be made at its address.)
int64_t gFramesBefore = 0;
// MissionReplays as it was when REPLAY was tapped. The replay check expects exactly one more.
int gReplaysBefore = 0;
// MissionLasersFired just before the fire button is pressed.
int gLasersBefore = 0;
// The ship's FireToggle before the first auto-fire tap.
int gAutoFireBefore = 0;
// Set to -100 so the first target tap goes out at once, since frame - (-100) is already at least
// kTargetTapGap.
int64_t gLastTargetTap = -100;
// Frames between the target taps while the ship has no hostile target.
constexpr int kTargetTapGap = 10;
// The distance (units) within which the ship fires with the nose on its target.
constexpr double kFireRange = 25;

bool Hostile(const ZVObject* o)
{
    const game2::ZVObjectRecord2* r = o ? game2::Record2(*o) : nullptr;
    // A null object, an object with no record, or a dying object is never hostile.
    return r && r->TargetType == game2::ZVTARGET_HOSTILE && !o->IsDying;
}

void MenuSteps(std::vector<ProbeStep>& route)
{
    route.push_back({ProbeDo::Until, 0, 0, "MENUSCREEN"});
    route.push_back(ProbeMenuRestOn(game2::ZV_PAGE_MAIN, "the main page opened"));
    route.push_back({ProbeDo::Wait, 700});
    // Settings: the sound sliders and Auto Aiming.
    route.push_back(TapMainEntry(3, "Settings tapped on the main page"));
    route.push_back(ProbeMenuRestOn(game2::ZV_PAGE_SETTINGS, "the settings page opened"));
    // Rows[1] is the sound volume slider and Rows[2] the audio quality slider. The values are
    // zero-based, so 2 is the third position.
    route.push_back(TapAt("the sound volume slider tapped on its third value",
                          [](int& x, int& y) { return SliderValue(Settings().Rows[1], 2, x, y); }));
    route.push_back(TapAt("the audio quality slider tapped on its second value",
                          [](int& x, int& y) { return SliderValue(Settings().Rows[2], 1, x, y); }));
    route.push_back(TapSprite("the Auto Aiming box tapped", [] { return Settings().Rows[10]; }));
    // The selection bar moves to the tapped row. The route waits until its Y matches the Auto
    // Aiming row before checking.
    route.push_back(ProbeAct(ProbeDo::When, "the bar on the Auto Aiming row",
                             [] { return Settings().pBar->PosY == Settings().Rows[10]->PosY; }));
    route.push_back({ProbeDo::Wait, 300});
    route.push_back(ProbeCheck("taps_settings",
                               [] {
                                   const game2::ZVSettings& s = game2::ZvGame->Settings;
                                   const game2::ZVSettingsPage& page = Settings();
                                   // The values and phases stored must match the tapped slider
                                   // positions, and the Auto Aiming tick must show both in
                                   // settings and on its sprite.
                                   return s.SoundVolume == 2 && s.SoundQuality == 1 && s.AutoTarget == 1 &&
                                          page.Rows[1]->Phase == 2 && page.Rows[2]->Phase == 1 &&
                                          page.Rows[10]->Phase == 1 && page.Selected == 10;
                               },
                               "sound volume on its third value, audio quality on its second, Auto Aiming ticked"));
    // Controls: a key row armed and disarmed, the exit back.
    route.push_back(TapNext("the next button tapped"));
    route.push_back(ProbeMenuRestOn(game2::ZV_PAGE_CONTROLS, "the controls page opened"));
    // Tapping a key row arms it (Armed 0 for the first row). Tapping it again disarms it, which
    // sets Armed back to -1.
    route.push_back(TapSprite("the first key row tapped", [] { return ProbeMenu()->ControlsPage->Labels[0]; }));
    route.push_back({ProbeDo::Wait, 200});
    route.push_back(ProbeCheck("taps_controls",
                               [] {
                                   const game2::ZVControlsPage& page = *ProbeMenu()->ControlsPage;
                                   // Checks[1] on the controls page shows the same AutoTarget
                                   // setting that was ticked on the settings page.
                                   return page.Armed == 0 && game2::ZvGame->Settings.AutoTarget == 1 &&
                                          page.Checks[1]->Phase == 1;
                               },
                               "the first key row armed, the Auto Aiming box ticked here too"));
    route.push_back(TapSprite("the armed row tapped again", [] { return ProbeMenu()->ControlsPage->Labels[0]; }));
    route.push_back(ProbeAct(ProbeDo::When, "the row disarmed", [] { return ProbeMenu()->ControlsPage->Armed == -1; }));
    route.push_back(TapExit("the exit button tapped"));
    route.push_back(ProbeMenuRestOn(game2::ZV_PAGE_SETTINGS, "back on the settings page"));
    route.push_back(TapExit("the exit button tapped"));
    route.push_back(ProbeMenuRestOn(game2::ZV_PAGE_MAIN, "back on the main page"));
    // Help: in and out by the exit.
    route.push_back(TapMainEntry(4, "Help tapped on the main page"));
    route.push_back(ProbeMenuRestOn(game2::ZV_PAGE_HELP, "the help page opened"));
    route.push_back({ProbeDo::Wait, 1500});
    // A tap beside the topics leaves the light where it was: on the first topic.
    route.push_back(TapAt("the help page tapped beside its topics", [](int& x, int& y) {
        x = kBesideX;
        y = kBesideY;
        return HelpShown() != nullptr;
    }));
    route.push_back({ProbeDo::Wait, 100});
    route.push_back(ProbeAct(ProbeDo::Call, "a topic still lit", [] { return HelpShown() && HelpHasFocus(); }));
    route.push_back(ProbeCheck("taps_help", [] { return ProbeMenu()->HelpShowsFirstPage() && FirstTopicLit(); },
                               "the help set's first page, its first topic still lit after the tap beside it"));
    // The pointer pressed beside the topics and moved over MISSIONS lights it; a key Help
    // has no use for (3) leaves the light there; moved off and let go beside them, it
    // opens nothing.
    route.push_back(ProbeAct(ProbeDo::Call, "the pointer pressed beside the topics, moved over MISSIONS", [] {
        int x = 0, y = 0;
        if (!TopicCentre(L"missions", x, y)) return false;
        Post(WM_LBUTTONDOWN, kBesideX, kBesideY);
        Post(WM_MOUSEMOVE, x, y);
        return true;
    }));
    route.push_back({ProbeDo::Wait, 100});
    route.push_back(ProbeAct(ProbeDo::Call, "MISSIONS lit under the pointer", [] { return TopicLit(L"missions"); }));
    // Pressed while the button is still held down. The next step expects it to change neither the
    // light nor the page.
    route.push_back({ProbeDo::Key, kVkThree});
    route.push_back({ProbeDo::Wait, 100});
    route.push_back(ProbeAct(ProbeDo::Call, "MISSIONS still lit after 3", [] {
        return ProbeMenu()->HelpShowsFirstPage() && TopicLit(L"missions") && !FirstTopicLit();
    }));
    // The release happens off the topics, so the check after it expects the first page to stay and
    // MISSIONS to stay lit.
    route.push_back(ProbeAct(ProbeDo::Call, "the pointer moved off the topics and let go", [] {
        Post(WM_MOUSEMOVE, kBesideX, kBesideY);
        Post(WM_LBUTTONUP, kBesideX, kBesideY);
        return true;
    }));
    route.push_back({ProbeDo::Wait, 100});
    route.push_back(ProbeAct(ProbeDo::Call, "the first page, MISSIONS still lit", [] {
        return ProbeMenu()->HelpShowsFirstPage() && TopicLit(L"missions");
    }));
    route.push_back(TapExit("the exit button tapped"));
    route.push_back(ProbeMenuRestOn(game2::ZV_PAGE_MAIN, "back on the main page"));
    // Free game, the replay page, the hangar.
    route.push_back(TapMainEntry(1, "Free Game tapped on the main page"));
    route.push_back(ProbeMenuRestOn(game2::ZV_PAGE_FREEGAME, "the free game page opened"));
    // The pilot's campaign progress is set before the replay page opens, so that page is built
    // with that progress.
    route.push_back(ProbeAct(ProbeDo::Call, "the pilot has reached mission 9", [] {
        game2::ZvGame->ActivePilot()->CampaignMission = 9;
        return true;
    }));
    route.push_back(TapSprite("the Replay row tapped", [] { return ProbeMenu()->FreeGamePage->EntrySprites[0]; }));
    route.push_back(TapNext("the next button tapped"));
    route.push_back(ProbeMenuRestOn(game2::ZV_PAGE_REPLAY, "the replay page opened"));
    // Six steps down and five up, each waited out until the page rests. The net move is one row
    // down: ReplayMission 1 and ListTop 1.
    for (int i = 0; i < 6; ++i) {
        route.push_back({ProbeDo::Key, kVkDown});
        route.push_back(ReplayRests());
    }
    for (int i = 0; i < 5; ++i) {
        route.push_back({ProbeDo::Key, kVkUp});
        route.push_back(ReplayRests());
    }
    route.push_back(ProbeAct(ProbeDo::Call, "the list scrolled down and back up by one", [] {
        return ProbeMenu()->ReplayMission == 1 && Replay().ListTop == 1 && Replay().pUpArrow->Phase == 1;
    }));
    // The up arrow followed by the down arrow cancel out, so ListTop should still be 1.
    route.push_back(TapSprite("the up arrow tapped", [] { return Replay().pUpArrow; }));
    route.push_back(ReplayRests());
    route.push_back(TapSprite("the down arrow tapped", [] { return Replay().pDownArrow; }));
    route.push_back(ReplayRests());
    route.push_back({ProbeDo::Wait, 300});
    route.push_back(ProbeCheck("taps_replay",
                               [] { return Replay().ListTop == 1 && Replay().pUpArrow->Phase == 1 && Replay().pDownArrow->Phase == 1; },
                               "the list one down, both arrows lit"));
    route.push_back(TapAt("the list's second row tapped", [](int& x, int& y) {
        const game2::ZVReplayPage& page = Replay();
        x = 240;
        // Aims one row below the list's tap origin and a third of the way into that row. With
        // replay_butt_dy 30 that is PosY + kTapRowOrigin + 40. With ListTop 1 this picks
        // ReplayMission 2, which the hangar check names mission 3.
        y = page.pListLayer->PosY + game2::ZVReplayPage::kTapRowOrigin + page.replay_butt_dy + page.replay_butt_dy / 3;
        return page.replay_butt_dy > 0;
    }));
    route.push_back(ProbeMenuRestOn(game2::ZV_PAGE_HANGAR, "the hangar page opened"));
    route.push_back(ProbeAct(ProbeDo::When, "the first ship shown",
                             [] { return ProbeMenu()->pHangarPage->SlideState == game2::ZVHangarPage::kStill; }));
    // Taps the top middle of the hangar page. The check then expects the mission state's chosen
    // ship to equal the hangar's current ship.
    route.push_back(TapAt("the hangar tapped", [](int& x, int& y) {
        x = 240;
        y = 8;
        return true;
    }));
    route.push_back({ProbeDo::Wait, 200});
    route.push_back(ProbeCheck("taps_hangar",
                               [] {
                                   const ZVMenuScreen* menu = ProbeMenu();
                                   const ::ZVMissionState* state = game2::ZvGame->pMissionState;
                                   return menu->ReplayMission == 2 && menu->ReplayPage->ReplayLastMission == 2 && state &&
                                          state->ChosenShip == menu->pHangarPage->CurrentShip;
                               },
                               "mission 3 chosen for the replay, the hangar's ship taken"));
    route.push_back(TapExit("the hangar's exit button tapped"));
    route.push_back(ProbeMenuRestOn(game2::ZV_PAGE_REPLAY, "back on the replay page"));
    // Going back to the replay page with the exit button must keep the replay choice made before.
    route.push_back(ProbeAct(ProbeDo::Call, "mission 3 still chosen", [] { return ProbeMenu()->ReplayMission == 2; }));
    route.push_back(TapNext("the replay page's next button tapped"));
    route.push_back(ProbeMenuRestOn(game2::ZV_PAGE_HANGAR, "the hangar page again"));
    // The route ends on the hangar with its ship at rest, which is the page FlightSteps launches
    // from.
    route.push_back(ProbeAct(ProbeDo::When, "the ship shown",
                             [] { return ProbeMenu()->pHangarPage->SlideState == game2::ZVHangarPage::kStill; }));
}

void FlightSteps(std::vector<ProbeStep>& route)
{
    // Relies on MenuSteps having just left the hangar page at rest.
    route.push_back(TapNext("the hangar's next button tapped: the launch"));
    route.push_back({ProbeDo::Until, 0, 0, "Battle"});
    route.push_back(ProbeAct(ProbeDo::When, "the flight under way", [] { return Flying(); }));
    // The stick dragged to the area's upper left quarter and let go.
    route.push_back(ProbeAct(ProbeDo::Call, "the stick area pressed in its middle and dragged up and left", [] {
        // StylusControlArea is read as left, top, right, bottom. An empty area fails the step.
        const int32_t* area = FlightBattle()->pHud->StylusControlArea;
        if (area[2] <= area[0] || area[3] <= area[1]) return false;
        // Presses the middle of the area and moves to its upper-left quarter point, so both stick
        // offsets come out negative. For an area of 0,200,160,360 that is a press at (80,280) and
        // a move to (40,240).
        Post(WM_LBUTTONDOWN, (area[0] + area[2]) / 2, (area[1] + area[3]) / 2);
        Post(WM_MOUSEMOVE, area[0] + (area[2] - area[0]) / 4, area[1] + (area[3] - area[1]) / 4);
        return true;
    }));
    route.push_back({ProbeDo::Wait, 300});
    route.push_back(ProbeCheck("taps_stick",
                               [] {
                                   const game2::ZVBattle* battle = FlightBattle();
                                   return battle->bStickHeld == 1 && battle->nStickX < 0 && battle->nStickY < 0 &&
                                          battle->PointerDX() < 0 && battle->PointerDY() < 0;
                               },
                               "the stick held up and left, as far as the finger from the area's middle"));
    route.push_back(ProbeAct(ProbeDo::Call, "the stick let go", [] {
        const int32_t* area = FlightBattle()->pHud->StylusControlArea;
        // Released at the same point the move ended on.
        Post(WM_LBUTTONUP, area[0] + (area[2] - area[0]) / 4, area[1] + (area[3] - area[1]) / 4);
        return true;
    }));
    route.push_back({ProbeDo::Wait, 100});
    route.push_back(ProbeAct(ProbeDo::Call, "the stick centred", [] {
        const game2::ZVBattle* battle = FlightBattle();
        return battle->bStickHeld == 0 && battle->nStickX == 0 && battle->nStickY == 0;
    }));
    // Auto-fire turned over and back (it starts on at the easiest difficulty).
    route.push_back(ProbeAct(ProbeDo::Call, "the auto-fire picture tapped", [] {
        // The tap goes out only when the picture's phase matches the ship's toggle, so the check
        // below compares against a known starting state.
        gAutoFireBefore = FlightShip()->FireToggle;
        return FlightBattle()->pHud->pAutoFire->Phase == gAutoFireBefore && PostTouchTap(game2::ZVTOUCH_AUTOFIRE);
    }));
    route.push_back({ProbeDo::Wait, 200});
    route.push_back(ProbeCheck("taps_autofire",
                               [] {
                                   // FireToggle is 0 or 1, so one tap should turn 0 into 1 or 1
                                   // into 0.
                                   const int now = 1 - gAutoFireBefore;
                                   return FlightShip()->FireToggle == now && FlightBattle()->pHud->pAutoFire->Phase == now;
                               },
                               "auto-fire turned over: its picture and the ship's toggle"));
    route.push_back(TapTouchRow(game2::ZVTOUCH_AUTOFIRE, "the auto-fire picture tapped again"));
    route.push_back({ProbeDo::Wait, 200});
    route.push_back(ProbeAct(ProbeDo::Call, "auto-fire as it was", [] {
        return FlightShip()->FireToggle == gAutoFireBefore && FlightBattle()->pHud->pAutoFire->Phase == gAutoFireBefore;
    }));
    // The keypad's 8 held: the ship hears the key of its entry.
    route.push_back(ProbeAct(ProbeDo::Call, "the keypad's 8 pressed", [] {
        // lParam 1 means a repeat count of 1 on a fresh key press.
        PostMessageW(CvMainWindow, WM_KEYDOWN, kVkEight, 1);
        return true;
    }));
    route.push_back({ProbeDo::Wait, 200});
    route.push_back(ProbeAct(ProbeDo::Call, "the 8 held: a pad entry's keys held", [] {
        const game2::ZVBattle* battle = FlightBattle();
        // While 8 is held, both the pad bits and the key bits it maps to must be non-zero.
        return battle->nPadBits != 0 && battle->nKeyBits != 0;
    }));
    route.push_back(ProbeAct(ProbeDo::Call, "the keypad's 8 let go", [] {
        // lParam 0xC0000001 is a repeat count of 1 with the previous-state bit and the transition
        // bit set, as a Windows key release carries.
        PostMessageW(CvMainWindow, WM_KEYUP, kVkEight, static_cast<LPARAM>(0xC0000001u));
        return true;
    }));
    route.push_back({ProbeDo::Wait, 200});
    route.push_back(ProbeAct(ProbeDo::Call, "the pad's keys let go", [] {
        const game2::ZVBattle* battle = FlightBattle();
        return battle->nPadBits == 0 && battle->nKeyBits == 0;
    }));
    // A hostile picked on the HUD's target picture and held in the nose, then the
    // fire button held with auto aiming on: the bolts lead the target.
    route.push_back(FlyUntil(
        "a hostile picked by the target picture and held in the nose",
        [](game2::ZVPlayer& ship) {
            // Keys are cleared on every frame, so only what this frame sets stays in force.
            ship.Keys = 0;
            const ZVObject* target = ship.pTarget.Get();
            const int64_t frame = FlightScene()->FrameCount;
            if (!Hostile(target)) {
                // With no hostile target, the target picture is tapped at most every kTargetTapGap
                // frames. Meanwhile the ship turns toward the nearest enemy at full throttle.
                if (frame - gLastTargetTap >= kTargetTapGap) {
                    gLastTargetTap = frame;
                    PostTouchTap(game2::ZVTOUCH_TARGET);
                }
                if (ZVObject* nearest = NearestEnemy(ship)) SteerToward(ship, *nearest, 0.3);
                ship.Keys = game2::ZVKEY2_FASTER;
                return;
            }
            // Speeds up while the value SteerToward returns is above half of kFireRange (12.5),
            // and slows down otherwise.
            ship.Keys = SteerToward(ship, *target, 0.3) > kFireRange / 2 ? game2::ZVKEY2_FASTER : game2::ZVKEY2_SLOWER;
        },
        [] {
            const game2::ZVPlayer* ship = FlightShip();
            const ZVObject* target = ship ? ship->pTarget.Get() : nullptr;
            // Done when the target is hostile, the nose cosine is above 0.995 (about 5.7 degrees
            // off at most) and the target is nearer than kFireRange.
            return Hostile(target) && NoseCosine(*ship, *target) > 0.995 && Distance(*ship, *target) < kFireRange;
        },
        true, 3000));

    route.push_back(ProbeAct(ProbeDo::Call, "the fire button pressed", [] {
        const game2::ZVTouchRow* row = Row(game2::ZVTOUCH_FIRE);
        if (!row) return false;
        // The laser count is taken just before the press, and the press is held until a later step
        // lets it go.
        gLasersBefore = game2::ZvGame->ActivePilot()->MissionLasersFired;
        Post(WM_LBUTTONDOWN, (row->Left + row->Right) / 2, (row->Top + row->Bottom) / 2);
        return true;
    }));
    // Keeps the fire button held for this wait, so that lasers have time to be fired.
    route.push_back({ProbeDo::Wait, 600});
    route.push_back(ProbeCheck("taps_fire",
                               [] {
                                   const game2::ZVPlayer* ship = FlightShip();
                                   return ship->StylusFire == 1 && Hostile(ship->pTarget.Get()) &&
                                          game2::ZvGame->Settings.AutoTarget == 1 &&
                                          game2::ZvGame->ActivePilot()->MissionLasersFired > gLasersBefore;
                               },
                               "the fire button held: lasers fired at the hostile in the nose, auto aiming on"));
    route.push_back(ProbeAct(ProbeDo::Call, "the fire button let go", [] {
        const game2::ZVTouchRow* row = Row(game2::ZVTOUCH_FIRE);
        if (!row) return false;
        Post(WM_LBUTTONUP, (row->Left + row->Right) / 2, (row->Top + row->Bottom) / 2);
        return true;
    }));
    route.push_back({ProbeDo::Wait, 100});
    route.push_back(ProbeAct(ProbeDo::Call, "the fire stopped", [] { return FlightShip()->StylusFire == 0; }));
    // The pause menu's REPLAY.
    route.push_back(TapTouchRow(game2::ZVTOUCH_PAUSE, "the pause row tapped"));
    route.push_back(ProbeAct(ProbeDo::When, "the pause menu shown", [] { return FlightBattle()->bMenuShown != 0; }));
    route.push_back(TapAt("REPLAY tapped on the pause menu", [](int& x, int& y) {
        const game2::ZVBattle* battle = FlightBattle();
        const UIOBJECT* replay = battle->pPauseMenu ? battle->pPauseMenu->FindObject(L"replay") : nullptr;
        if (!replay || !battle->pPauseLayer) return false;
        // These values are recorded inside the position lambda, so they are taken only when REPLAY
        // is found and is really tapped.
        gFramesBefore = battle->pScene ? battle->pScene->FrameCount : 0;
        gReplaysBefore = game2::ZvGame->ActivePilot()->MissionReplays;
        // REPLAY's placed offset is relative to the pause layer, which is added to get window
        // coordinates.
        x = battle->pPauseLayer->PosX + replay->PlacedX + replay->SizeX / 2;
        y = battle->pPauseLayer->PosY + replay->PlacedY + replay->SizeY / 2;
        return true;
    }));
    route.push_back(ProbeAct(ProbeDo::When, "the mission flown again",
                             [] {
                                 const game2::ZVBattle* battle = FlightBattle();
                                 // A frame count lower than the one recorded shows that a new
                                 // scene has started. Together with one more booked replay, that
                                 // marks the mission being flown again.
                                 return Flying() && battle->pScene && battle->pScene->FrameCount < gFramesBefore &&
                                        game2::ZvGame->ActivePilot()->MissionReplays == gReplaysBefore + 1;
                             }));
    route.push_back(ProbeCheck("taps_replayed",
                               [] {
                                   const game2::ZVBattle* battle = FlightBattle();
                                   // After the replay the HUD must be back and the pause layer
                                   // hidden.
                                   return battle->pHud->IsVisible() && !battle->pPauseLayer->IsVisible() &&
                                          game2::ZvGame->ActivePilot()->MissionReplays == gReplaysBefore + 1;
                               },
                               "the same mission from its start, the pause menu gone, the replay booked"));
}

}  // namespace

std::vector<ProbeStep> TapsRoute()
{
    std::vector<ProbeStep> route;
    // The menu steps come first because they leave the game on the hangar page that the flight
    // steps launch from.
    MenuSteps(route);
    FlightSteps(route);
    return route;
}

}  // namespace dmtools
