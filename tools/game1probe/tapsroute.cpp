// The taps route: what a player does by tap and key on the pilot list, the home screen,
// the dock, in flight with the stick and on the debriefing, each checked on what the
// screen then shows.
#include "tools/game1probe/tapsroute.h"

#include "base/core/cvglobals.h"
#include "base/core/cvscreen.h"
#include "game1/zvbattle.h"
#include "game1/zvdebriefing.h"
#include "game1/zvdock.h"
#include "game1/zvgame.h"
#include "game1/zvhome.h"
#include "game1/zvmenu.h"
#include "game1/zvpilot.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/ui/uimenu.h"
#include "modules/ui/uiobj_bitmap.h"
#include "modules/ui/uiobj_text.h"
#include "objects/zvplayer.h"
#include "platform/platform.h"
#include "tools/sampledata/battle.h"
#include "tools/sampledata/dock.h"
#include "tools/sampledata/home.h"
#include "tools/sampledata/menu.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace g1probe {

namespace {

using dmtools::ProbeAct;
using dmtools::ProbeCheck;

// Sent as a key press on the home screen. The next step waits up to 5000 ms for the *MISSION page.
constexpr int kTabMissions = '2';
// The Return key's code. In PilotList it is pressed last, after the first pilot is confirmed
// chosen.
constexpr int kReturn = 13;

// The pilots on the list: the middle one is deleted (the last moves up into its row),
// the first flies (the second mission is its next, so its mission list has two rows).
constexpr const wchar_t* kFlier = L"ANNA";
constexpr const wchar_t* kDeleted = L"BRUNO";
constexpr const wchar_t* kLast = L"CARL";
// Used both as the flier's Progress and as the mission row the cursor is expected on: row 1 of the
// two rows.
constexpr int kFlierProgress = 1;

// The stick's area on the sample cockpit (left, top, right, bottom): the press in its
// middle, the drag to the right at the middle's height.
constexpr int kStickX = 240, kStickY = 120, kDragX = 330;

// The debriefing's buttons (the sample page set's places, a few pixels inside).
constexpr int kReplayX = 225, kReplayY = 240;
constexpr int kPauseX = 312, kPauseY = 242;
constexpr int kNextX = 415, kNextY = 240;

// Each Tap overload turns a sample layout's rectangle or point into a tap step. A rectangle is
// tapped where its layout's helpers place it.
Step Tap(const dmtools::HomeRect& r) { return {Do::Tap, dmtools::HomeTapX(r), dmtools::HomeTapY(r)}; }
// A tab of the home screen's head (head coordinates are the frame's).
Step HeadTap(const dmtools::HomeRect& r) { return {Do::Tap, dmtools::HomeTapX(r), r.y + r.h / 2}; }
Step Tap(const dmtools::DockRect& r) { return {Do::Tap, dmtools::DockTapX(r), dmtools::DockTapY(r)}; }
Step Tap(dmtools::MenuPoint p) { return {Do::Tap, p.x, p.y}; }

// Null when the current screen has another type, so a check run on the wrong screen is false
// instead of reading another screen's fields.
ZVMenu* Menu() { return dynamic_cast<ZVMenu*>(CvCurrentScreen); }
ZVDebriefing* Debriefing() { return dynamic_cast<ZVDebriefing*>(CvCurrentScreen); }

// Packs a point as mouse messages carry it: y in the high 16 bits and x, masked, in the low 16.
// Example: Point(240, 120) is 120 << 16 | 240 = 7864560.
LPARAM Point(int x, int y) { return (static_cast<LPARAM>(y) << 16) | (x & 0xFFFF); }

// A tap in the middle of the named pilot's row on the list.
Step TapPilot(const wchar_t* name)
{
    // Copied into a wstring so the lambda owns the name and compares it by content when the step
    // runs later.
    const std::wstring wanted = name;
    return ProbeAct(Do::Call, "a tap on a pilot's row", [wanted] {
        for (const auto& pilot : Game()->Settings.Pilots) {
            if (pilot->Name != wanted) continue;
            // Row[0] and Row[2] are averaged for x, and Row[1] and Row[3] for y. Example: a row of
            // 100, 50, 300, 80 is tapped at (200, 65).
            const int x = (pilot->Row[0] + pilot->Row[2]) / 2, y = (pilot->Row[1] + pilot->Row[3]) / 2;
            // Posted, not sent, so the game handles the down and up in its message loop after this
            // call returns.
            PostMessageW(CvMainWindow, WM_LBUTTONDOWN, MK_LBUTTON, Point(x, y));
            PostMessageW(CvMainWindow, WM_LBUTTONUP, 0, Point(x, y));
            // The step is false when the row has no width, as for a pilot without a laid-out row.
            // An unknown name is false below.
            return pilot->Row[2] > pilot->Row[0];
        }
        return false;
    });
}

// The pilot's index in Settings.Pilots, or -1 when no pilot has that name. It is compared with
// nCurrentPilot.
int PilotIndex(const wchar_t* name)
{
    const auto& pilots = Game()->Settings.Pilots;
    for (size_t i = 0; i < pilots.size(); ++i)
        if (pilots[i]->Name == name) return static_cast<int>(i);
    return -1;
}

// The home screen's pilot tab: the difficulty word and the face's phase show the pilot's.
bool PilotTabShows(int difficulty)
{
    ZVHome* home = Home();
    // Returns false early, without printing, unless the home screen is on page 2 showing *PINFO
    // and the current pilot already has the wanted difficulty.
    if (!home || !HomeOnPage(2, L"*PINFO") || Game()->CurrentPilot()->Difficulty != difficulty) return false;
    const auto* word = dynamic_cast<const UIOBJECT_TEXT*>(home->pBody->FindObjectOnPage(L"*PINFO", L"INF_DIFF"));
    const auto* face = dynamic_cast<const UIOBJECT_BITMAP*>(home->pBody->FindObjectOnPage(L"*PINFO", L"FACE"));
    // Both the word from ZvDifficultyRow and the face's BasePhase must match. A missing object or
    // null text makes the check false.
    const bool shown = word && word->GetText() && ZvDifficultyRow(difficulty).Name == word->GetText() && face &&
                       face->BasePhase == difficulty;
    // Printed on every call past the early return, shown or not, so a failing check leaves its
    // values in the log.
    std::printf("taps: difficulty %d, the word \"%ls\", the face's phase %d\n", difficulty,
                word && word->GetText() ? word->GetText() : L"", face ? face->BasePhase : -1);
    return shown;
}

// True only when all three copies of the cursor agree: the two fields and the page variable MISSP.
bool CursorOn(int row)
{
    const ZVHome* home = Home();
    return home && home->MissionCursor == row && home->CursorRow == row &&
           home->pBody->GetVar(L"MISSP") == row;
}

bool DockStands(int ship)
{
    const ZVShipSelect* dock = Dock();
    // Standing means idle, the carousel angle at its target, and that ship's preview current. ship
    // indexes Previews, so it must be a valid index.
    return dock && dock->State == ZVShipSelect::kIdle && dock->SelectedShip == ship &&
           dock->CarouselAngle == dock->TargetAngle && dock->pCurrentPreview == dock->Previews[static_cast<size_t>(ship)];
}

// The player's ship's orientation when the stick was pressed.
G3DMatrix gHeading{};
// Set by the pilot-tab check and read by the LEVELUP and LEVELDOWN checks, so those must follow
// it. LEVELUP expects a wrap: from ZV_DIFFICULTY_MAX the next difficulty is 0.
int gDifficulty = 0;
int gRowTop = 0;      // the deleted pilot's row top: the next pilot moves up into it
// Taken while the debriefing is paused. The pause, scroll and replay checks compare PosY with it.
int gTextY = 0;       // the debriefing text's place

// Adds three pilots straight to the settings, opens the pilot list, chooses and deletes the middle
// pilot, then chooses the first and confirms with Return. The delete check reads the gRowTop that
// the pick check stores, so their order matters.
std::vector<Step> PilotList()
{
    const dmtools::MenuLayout l = dmtools::SampleMenuLayout();
    return {
        {Do::Until, 0, 0, "Menu"},
        ProbeAct(Do::Call, "three pilots on the list",
            [] {
                // Appended in this order, so the list reads flier, deleted, last before the taps.
                for (const wchar_t* name : {kFlier, kDeleted, kLast}) {
                    auto pilot = std::make_unique<ZVPilot>();
                    pilot->Faction = L"PIR";
                    pilot->Name = name;
                    // Compares pointers, which match for the flier because the loop walks the very
                    // same constants.
                    pilot->Progress = name == kFlier ? kFlierProgress : 0;
                    Game()->Settings.Pilots.push_back(std::move(pilot));
                }
                // -1 leaves no pilot chosen, so the pick check sees only the tap's choice.
                Game()->nCurrentPilot = -1;
                return true;
            }),
        {Do::Wait, 3000},
        Tap(l.play),
        {Do::Wait, 300},
        TapPilot(kDeleted),
        {Do::Wait, 200},
        ProbeCheck("taps_pilotpicked",
            [] {
                const bool picked = Menu() && Menu()->HasPilotList() && Game()->nCurrentPilot == PilotIndex(kDeleted);
                // Stored only when the pick succeeded. The delete check wants the last pilot's top
                // in this row.
                if (picked) gRowTop = Game()->CurrentPilot()->Row[1];
                return picked;
            },
            "a tap on the middle pilot's row chooses it"),
        Tap(l.deletePilot),
        {Do::Wait, 300},
        ProbeCheck("taps_pilotdeleted",
            [] {
                const auto& pilots = Game()->Settings.Pilots;
                // Lists the remaining names before the check, so a failure shows what was left.
                for (const auto& pilot : pilots) std::printf("taps: left on the list: %ls\n", pilot->Name.c_str());
                return Menu() && Menu()->HasPilotList() && pilots.size() == 2 && pilots[0]->Name == kFlier &&
                       pilots[1]->Name == kLast && Game()->nCurrentPilot == -1 && pilots[1]->Row[1] == gRowTop;
            },
            "DELETE takes the chosen pilot off the list, none chosen, the last moved up into its row"),
        TapPilot(kFlier),
        {Do::Wait, 200},
        ProbeAct(Do::Call, "the first pilot chosen", [] { return Game()->nCurrentPilot == PilotIndex(kFlier); }),
        {Do::Key, kReturn},
    };
}

// Walks the home screen: the missions tab by key, the cursor up twice by key and down by MENUDOWN,
// the pilot tab's difficulty raised and lowered, then back to the missions tab and SELECT. The
// second up key must leave the cursor on row 0.
std::vector<Step> HomeScreen()
{
    const dmtools::HomeLayout h;
    return {
        {Do::Until, 0, 0, "Home"},
        {Do::Wait, 300},
        {Do::Key, kTabMissions},
        WithinOr("the missions tab", 5000, [] { return HomeOnPage(0, L"*MISSION"); }),
        {Do::Wait, 300},
        ProbeCheck("taps_missions", [] { return CursorOn(kFlierProgress) && Home()->MissionRows == 2; },
                   "the missions tab: two rows, the cursor on the next mission"),
        {Do::Key, VK_UP},
        {Do::Wait, 300},
        ProbeCheck("taps_cursorup", [] { return CursorOn(0) && Home()->GlideOffset == 0; },
                   "the up key: the cursor on the first mission, its text shown, the rows glided"),
        {Do::Key, VK_UP},
        {Do::Wait, 100},
        ProbeAct(Do::Call, "the up key stops at the first row", [] { return CursorOn(0); }),
        Tap(h.menuDown),
        {Do::Wait, 300},
        ProbeCheck("taps_cursordown", [] { return CursorOn(1); }, "MENUDOWN: the cursor on the next mission again"),
        HeadTap(h.tabs[2]),
        {Do::Wait, 300},
        ProbeCheck("taps_pilottab",
            [] {
                // Read before the check, so the LEVELUP and LEVELDOWN checks compare with the
                // difficulty the pilot had here.
                gDifficulty = Game()->CurrentPilot()->Difficulty;
                return PilotTabShows(gDifficulty);
            },
            "the head's pilot tab: the pilot's record, its difficulty word and face"),
        Tap(h.levelUp),
        {Do::Wait, 300},
        ProbeCheck("taps_levelup", [] { return PilotTabShows((gDifficulty + 1) % (ZV_DIFFICULTY_MAX + 1)); },
                   "LEVELUP: the next difficulty, its word and face"),
        Tap(h.levelDown),
        {Do::Wait, 300},
        ProbeCheck("taps_leveldown", [] { return PilotTabShows(gDifficulty); },
                   "LEVELDOWN: the pilot's difficulty again"),
        HeadTap(h.tabs[0]),
        WithinOr("the head's missions tab", 5000, [] { return HomeOnPage(0, L"*MISSION"); }),
        {Do::Wait, 300},
        ProbeAct(Do::Call, "the cursor on the next mission", [] { return CursorOn(kFlierProgress); }),
        Tap(h.select),
    };
}

// Waits for the dock to stand on ship 0, turns right to ship 1, opens the weapon panel and taps
// the second and third slots. It turns back left, where the slot marker must return to slot 0,
// turns right again, closes the panel and launches. Each turn is followed by a wait for DockStands
// before the next input.
std::vector<Step> ShipSelect()
{
    const dmtools::DockLayout d;
    return {
        {Do::Until, 0, 0, "ShipSelect"},
        WithinOr("the dock takes input", 20000, [] { return DockStands(0); }),
        {Do::Wait, 200},
        {Do::Key, VK_RIGHT},
        WithinOr("the carousel turns to the next ship", 10000, [] { return DockStands(1); }),
        ProbeCheck("taps_shipright",
            [] { return DockStands(1) && Dock()->pShipName && Dock()->pCurrentPreview->HasSecondaryWeaponBay; },
            "the right key: the Hornet on the stand with its texts and second bay"),
        Tap(d.changeWp),
        WithinOr("the weapon panel open", 10000,
                 [] { return Dock() && Dock()->State == ZVShipSelect::kIdle && Dock()->PanelOpen; }),
        Tap(d.w[1]),
        {Do::Wait, 200},
        ProbeCheck("taps_slot2", [] { return Dock() && Dock()->CurrentSlot == 1; },
                   "a tap on the second slot: its marker and weapon"),
        Tap(d.w[2]),
        {Do::Wait, 200},
        ProbeCheck("taps_slot3", [] { return Dock() && Dock()->CurrentSlot == 2 && Dock()->pAmmo; },
                   "a tap on the third slot (the Hornet's missile bay): its missile and ammunition"),
        {Do::Key, VK_LEFT},
        WithinOr("the carousel turns back", 10000, [] { return DockStands(0); }),
        ProbeCheck("taps_shipleft",
            [] { return DockStands(0) && !Dock()->pCurrentPreview->HasSecondaryWeaponBay && Dock()->CurrentSlot == 0; },
            "the left key: the first ship again, the slot marker back on the first slot (no second bay)"),
        {Do::Key, VK_RIGHT},
        WithinOr("the Hornet again", 10000, [] { return DockStands(1); }),
        Tap(d.changeWp),
        WithinOr("the weapon panel closed", 10000,
                 [] { return Dock() && Dock()->State == ZVShipSelect::kIdle && !Dock()->PanelOpen; }),
        ProbeCheck("taps_panelclosed", [] { return DockStands(1) && !Dock()->PanelOpen; },
                   "CHANGE again: the weapon panel slid shut"),
        Tap(d.launch),
        {Do::Until, 0, 0, "Battle"},
        WithinOr("the flight runs", 5000, [] { return Player() && !Battle()->Paused; }),
        {Do::Wait, 300},
    };
}

// Drags the cockpit stick with separately posted down, move and up messages, so the button stays
// held across the waits and the check sees the stick while held.
std::vector<Step> Stick()
{
    return {
        ProbeAct(Do::Call, "the stick pressed in the middle of its area",
            [] {
                // The orientation before the press. The check compares the matrix with it byte for
                // byte.
                gHeading = Player()->Orientation;
                PostMessageW(CvMainWindow, WM_LBUTTONDOWN, MK_LBUTTON, Point(kStickX, kStickY));
                return true;
            }),
        {Do::Wait, 100},
        ProbeAct(Do::Call, "the stick dragged to the right",
            [] {
                PostMessageW(CvMainWindow, WM_MOUSEMOVE, MK_LBUTTON, Point(kDragX, kStickY));
                return true;
            }),
        {Do::Wait, 500},
        ProbeCheck("taps_stick",
            [] {
                const ZVBattle* battle = Battle();
                const ZVPlayer* ship = Player();
                // Any change in the matrix's bytes counts as a turn.
                const bool turned = ship && std::memcmp(&gHeading, &ship->Orientation, sizeof gHeading) != 0;
                std::printf("taps: stick %d %d, turn rate %d, the ship %s\n", battle ? battle->StickX : 0,
                            battle ? battle->StickY : 0, ship ? ship->TurnRate : 0, turned ? "turned" : "did not turn");
                // A pure rightward drag must give StickX > 0, StickY 0 and no pitch rate.
                // StickHeld must be set because the release comes only in the next step.
                return battle && battle->StickHeld && battle->StickX > 0 && battle->StickY == 0 && turned &&
                       ship->TurnRate > 0 && ship->PitchRate == 0;
            },
            "the stick dragged right: deflected right only, the ship turning"),
        ProbeAct(Do::Call, "the stick let go",
            [] {
                // Released at the drag's point, where the move left the pointer.
                PostMessageW(CvMainWindow, WM_LBUTTONUP, 0, Point(kDragX, kStickY));
                return true;
            }),
        {Do::Wait, 100},
        ProbeAct(Do::Call, "the stick back in the middle",
                 [] { return Battle() && !Battle()->StickHeld && Battle()->StickX == 0 && Battle()->StickY == 0; }),
    };
}

// Pauses the flight with Escape and aborts from the pause menu. On the debriefing it taps PAUSE
// twice and then REPLAY, comparing the text sprite's PosY with gTextY. NEXT leads back to Home,
// where the game is exited.
std::vector<Step> DebriefingAndQuit()
{
    // The sample game-menu layout gives the abort button's place in the pause menu.
    const dmtools::GameMenuLayout menus = dmtools::SampleGameMenuLayout();
    return {
        {Do::Key, kEscapeKey},
        WithinOr("the pause menu", 5000, [] { return !Battle() || Battle()->Paused; }),
        {Do::Wait, 200},
        {Do::Tap, menus.abortX, menus.abortY},
        {Do::Until, 0, 0, "Debriefing"},
        {Do::Wait, 1500},
        {Do::Tap, kPauseX, kPauseY},
        {Do::Wait, 100},
        ProbeAct(Do::Call, "the text's place",
            [] {
                // The text's height while paused, or 0 when there is no debriefing or no text
                // sprite.
                gTextY = Debriefing() && Debriefing()->pTextSprite ? Debriefing()->pTextSprite->PosY : 0;
                return Debriefing() && Debriefing()->Paused == 1;
            }),
        {Do::Wait, 500},
        ProbeCheck("taps_debriefpaused",
            [] { return Debriefing() && Debriefing()->Paused == 1 && Debriefing()->pTextSprite->PosY == gTextY; },
            "PAUSE: the text stands"),
        {Do::Tap, kPauseX, kPauseY},
        {Do::Wait, 500},
        ProbeCheck("taps_debriefgoeson",
            [] {
                const ZVDebriefing* d = Debriefing();
                if (d) std::printf("taps: the debriefing text from %d to %d\n", gTextY, d->pTextSprite->PosY);
                // Scrolling moves the text up, so a smaller PosY 500 ms after the second PAUSE
                // shows it went on.
                return d && d->Paused == 0 && d->pTextSprite->PosY < gTextY;
            },
            "PAUSE again: the text scrolls on"),
        {Do::Tap, kReplayX, kReplayY},
        {Do::Wait, 100},
        ProbeCheck("taps_debriefreplay",
            [] { return Debriefing() && Debriefing()->pTextSprite->PosY > gTextY; },
            "REPLAY: the text starts again from below"),
        {Do::Tap, kNextX, kNextY},
        {Do::Until, 0, 0, "Home"},
        {Do::Wait, 300},
        ProbeAct(Do::Call, "quit", [] { return Game()->Exit() == 1; }),
        {Do::Wait, 1200},
    };
}

}  // namespace

// Joins the five parts in play order. PilotList, HomeScreen and ShipSelect each open with a wait
// for their screen, and Stick and DebriefingAndQuit go on in the flight that ShipSelect starts, so
// the parts cannot be reordered.
std::vector<Step> TapsRoute()
{
    std::vector<Step> route;
    // Each part's steps are built here in this order and appended to the route.
    for (const std::vector<Step>& part : {PilotList(), HomeScreen(), ShipSelect(), Stick(), DebriefingAndQuit()})
        route.insert(route.end(), part.begin(), part.end());
    return route;
}

}  // namespace g1probe
