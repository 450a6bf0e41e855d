// The second game on the engine's entry, window procedure and frame clock, headless,
// on the generated sample data set (written into a temporary folder that is the
// working directory while it runs and is removed at the end). Its route, played by
// the probes' route runner (tools/probesupport/proberoute.h), is the menu route
// (menuroute.h): it checks that the display is the 480 x 640 portrait frame and that
// the game read the sample's four pilots, then plays the loading pictures, the main
// page, Down, Return into a page and '1' back, and '1' again to quit, writing
// game2probe_menu_*.bmp into the folder the probe was started from at six marks; the
// game saves gamesettings.ini and closes its window itself.
// With --frame it follows the frame route instead (frameroute.h): on "MENUSCREEN" a
// page under the menu frame is opened, closed with the page wipe, changed and opened
// again and a list slides, with frames game2probe_frame_*.bmp at five marks. With
// --pages it follows the pages route (pagesroute.h) through the pilot, settings,
// controls, help, credits, free-game and replay pages, with frames
// game2probe_pages_*.bmp at eleven marks, and quits as the menu route does. With
// --end it follows the HQ route's launch and then the end route (endroute.h): the
// first mission flown to its results page, back to the menu, a survival flight
// through two respawns to its page, with frames game2probe_end_*.bmp at four marks.
// With --end-to-end it plays the whole game on the set as one data.zip along the
// end-to-end route (endtoendroute.h), frames game2probe_e2e_*.bmp, and then checks
// what the game saved and asked (endtoendcheck.h) and prints its peak memory;
// --print-route prints that route as lines for a run in a window.
// With --pickup, --ion, --carrier, --lost and --missile it flies a heal orb taken (pickuproute.h),
// a scout disabled by the ion laser (ionroute.h), a carrier closed on, hit and rammed
// (carrierroute.h), a survival ship lost and respawned (lostroute.h) and a seeker's
// lock and kill (missileroute.h), with their
// frames game2probe_<route>_*.bmp.
// With --taps it drives the menu pages and a replayed mission's flight by the pointer
// (tapsroute.h), with frames game2probe_taps_*.bmp at eight marks.
// With --campaign-all it flies the campaign with two pilots (campaignrun.h); with
// --scripted-all every campaign mission and a survival flight with what their
// scripts write checked (scriptedallroute.h).
// With --rounds [N] it plays the rounds route (roundsroute.h) N times (20 when N is
// not given) and fails when what the game holds grows after the first rounds.
// The probe then prints one line per finding and "game2probe: PASS" or
// "game2probe: FAIL", and answers 0 or 1.
#include "base/core/cvdisplay.h"
#include "base/core/cvglobals.h"
#include "base/core/cvmain.h"
#include "base/core/cvwndproc.h"
#include "base/libc/cvgamehooks.h"
#include "game2/zvgame.h"
#include "game2/zvgamehooks.h"
#include "game2/zvscreens.h"
#include "platform/platform.h"
#include "tools/game2probe/battleroute.h"
#include "tools/game2probe/campaignrun.h"
#include "tools/game2probe/carrierroute.h"
#include "tools/game2probe/endroute.h"
#include "tools/game2probe/endtoendcheck.h"
#include "tools/game2probe/endtoendroute.h"
#include "tools/game2probe/frameroute.h"
#include "tools/game2probe/hqroute.h"
#include "tools/game2probe/ionroute.h"
#include "tools/game2probe/jumproute.h"
#include "tools/game2probe/lostroute.h"
#include "tools/game2probe/menuroute.h"
#include "tools/game2probe/missileroute.h"
#include "tools/game2probe/pagesroute.h"
#include "tools/game2probe/pickuproute.h"
#include "tools/game2probe/roundsroute.h"
#include "tools/game2probe/scriptedallroute.h"
#include "tools/game2probe/scriptedroute.h"
#include "tools/game2probe/tapsroute.h"
#include "tools/probesupport/probeengine.h"
#include "tools/probesupport/probefolder.h"
#include "tools/probesupport/proberoute.h"
#include "tools/sampledata/sampledata.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Do = dmtools::ProbeDo;
using Step = dmtools::ProbeStep;

// The menu shows the portrait frame, and the game holds the sample's pilots.
bool MenuShown()
{
    const game2::CVZVGame* game = game2::ZvGame;
    const CVDISPLAY* display = game2::ZvDisplay;
    return game && display && display->Width == 480 && display->Height == 640 && game->Settings.Pilots.size() == 4 &&
           CvCurrentScreen == game->pMenuScreen;
}

Step CloseWindow()
{
    return dmtools::ProbeAct(Do::Call, "the window is asked to close", [] {
        CvPostClose();
        return true;
    });
}

// The menu route after the check of the display and the pilots.
std::vector<Step> MenuRouteChecked(std::vector<Step> steps)
{
    std::vector<Step> route = {
        {Do::Until, 0, 0, "MENUSCREEN"},
        dmtools::ProbeAct(Do::Call, "the 480 x 640 menu with the sample's four pilots", MenuShown),
    };
    for (Step& step : steps) route.push_back(std::move(step));
    return route;
}

// The HQ route after the check of the display and the pilots.
std::vector<Step> HQRouteChecked()
{
    std::vector<Step> route = {
        {Do::Until, 0, 0, "MENUSCREEN"},
        dmtools::ProbeAct(Do::Call, "the 480 x 640 menu with the sample's four pilots", MenuShown),
    };
    for (Step& step : dmtools::HQRoute()) route.push_back(std::move(step));
    route.push_back(CloseWindow());
    return route;
}

// The battle route after the check of the display and the pilots.
std::vector<Step> BattleRouteChecked()
{
    std::vector<Step> route = {
        {Do::Until, 0, 0, "MENUSCREEN"},
        dmtools::ProbeAct(Do::When, "the menu on the portrait frame with the sample's pilots", MenuShown),
    };
    for (Step& step : dmtools::BattleRoute()) route.push_back(std::move(step));
    route.push_back(CloseWindow());
    return route;
}

// The HQ route's launch (without its frames), then the end route, then the close.
std::vector<Step> EndRouteChecked()
{
    std::vector<Step> route;
    for (Step& step : HQRouteChecked())
        if (step.what != Do::Mark) route.push_back(std::move(step));
    route.pop_back();  // the close comes after the end route
    for (Step& step : dmtools::EndRoute()) route.push_back(std::move(step));
    route.push_back(CloseWindow());
    return route;
}

// The jump route, then the close.
std::vector<Step> JumpRouteAndClose()
{
    std::vector<Step> route = dmtools::JumpRoute();
    route.push_back(CloseWindow());
    return route;
}

// The scripted route, then the close.
std::vector<Step> ScriptedRouteAndClose()
{
    std::vector<Step> route = dmtools::ScriptedRoute();
    route.push_back(CloseWindow());
    return route;
}

// A flight route, then the close.
std::vector<Step> AndClose(std::vector<Step> route)
{
    route.push_back(CloseWindow());
    return route;
}

// The frame route, then the close.
std::vector<Step> FrameRouteAndClose()
{
    std::vector<Step> route = dmtools::FrameRoute();
    route.push_back(CloseWindow());
    return route;
}

constexpr int kFrameMarks = 5;

dmtools::ProbeRoute gRunner("game2probe_");

const char kUsage[] =
    "Usage: game2probe [--frame | --hq | --pages | --battle | --end | --end-to-end | --jump | --scripted |\n"
    "                   --print-route | --pickup | --ion | --carrier | --lost | --missile | --taps |\n"
    "                   --rounds [N] | --rounds=N |\n"
    "                   --campaign-all [--from N] [--to N] [--pilot aimed|keys] [--auto-target] |\n"
    "                   --scripted-all [--from N] [--to N] [--no-survival]]\n"
    "Plays the second game headless (DRAVIMONT_HEADLESS=1) on the generated sample data\n"
    "set (in a temporary folder that is removed at the end): the start into\n"
    "\"MENUSCREEN\", the loading pictures, the main page, Down, Return into the free\n"
    "game page, '1' back and '1' to quit; frames game2probe_menu_loading, _main, _down,\n"
    "_page, _back and _exit.bmp in the current folder; the game saves gamesettings.ini\n"
    "and closes. With --frame: on the menu screen, the menu frame\n"
    "opened over a page with typewriter labels, closed with the page wipe, opened over\n"
    "a second page and a list slid; frames game2probe_frame_barout, _wipe, _closed,\n"
    "_opening and _listslide.bmp. With --hq: from the main page into the HQ page, a\n"
    "mail opened and closed, the long orders opened and scrolled, on to the hangar, a\n"
    "slide to the second ship and the launch; frames game2probe_hq_list, _hq_open,\n"
    "_hq_scroll, _hq_hangar, _hq_slide and _hq_stats.bmp. With --pages: the pilot page (a name\n"
    "typed by multi-tap and accepted), settings, controls (Fire bound to R, then the\n"
    "defaults), help, credits, free game and replay (scrolled), then the quit; frames\n"
    "game2probe_pages_*.bmp at eleven marks. With --battle: from the main page through the\n"
    "HQ page and the hangar into a flight: the HUD and radar, a target picked on the\n"
    "radar, a radio line, the pause menu and back; frames game2probe_battle_hud,\n"
    "_radar, _radio and _pause.bmp. With --end: the HQ route's launch, the first\n"
    "mission flown to its results page, CONTINUE, a survival flight with two respawns\n"
    "and its page; frames game2probe_end_campaign, _end_respawn, _end_lives and\n"
    "_end_survival.bmp. With --jump: the campaign's first jump mission launched, the drive\n"
    "opened, the JUMP button, the tunnel, the far side's waves and its time limit ending\n"
    "the flight on the won page; frames game2probe_jump_ready, _tunnel, _far, _results.bmp.\n"
    "With --pickup: the first mission, the shield worn down near its heal orb, the ship\n"
    "flown into the orb, the shield mended; frames game2probe_pickup_orb, _mended.bmp.\n"
    "With --ion: the first mission, the ion laser chosen on the weapon icon, a scout\n"
    "disabled; frames game2probe_ion_bay, _disabled.bmp. With --carrier: mission 8, the\n"
    "carrier closed on until its turrets fire, hit with lasers (the shield flash), then\n"
    "rammed: the ship lost, the death view, the lost page; frames game2probe_carrier_turrets,\n"
    "_flash, _death, _results.bmp. With --lost: a survival flight, the ship worn down and\n"
    "lost to the raiders (no refill), the death view, the respawn; frames\n"
    "game2probe_lost_death, _respawn.bmp. With --missile: the first mission, the seeker bay\n"
    "chosen on the weapon icon, a hostile locked and seekers launched until one kills;\n"
    "frames game2probe_missile_bay, _lock, _kill.bmp.\n"
    "With --scripted: the first mission's title line, top message with its face and heal orb\n"
    "radio line, the second's radio line at the relay, the survival flight's lines, score,\n"
    "extra life and ammunition crate; frames game2probe_scripted_top, _orb, _position,\n"
    "_survival, _score, _life and _package.bmp.\n"
    "With --taps: the pages by the pointer: Settings tapped on the main page, the sound\n"
    "volume and audio quality sliders tapped, Auto Aiming ticked, the controls page (a key\n"
    "row armed and disarmed) and the exits; Help in and out; Free Game, Replay, the list\n"
    "scrolled down and up, its arrows tapped, a mission tapped, the hangar tapped and the\n"
    "launch; in flight the stick dragged and let go, auto-fire tapped on and off, the\n"
    "keypad's 8 held, the fire button held, the pause menu's REPLAY tapped; frames\n"
    "game2probe_taps_settings, _controls, _replay, _hangar, _stick, _autofire, _fire and\n"
    "_replayed.bmp.\n"
    "With --end-to-end: the game played on the set as one data.zip from the loading\n"
    "pictures through a new pilot typed on the keyboard and by multi-tap, a mail on the\n"
    "HQ page, the second ship launched from the hangar, the flight to its won results\n"
    "page, *CONTINUE to the next mission's mails, back to the main page and the quit;\n"
    "frames game2probe_e2e_*.bmp at fifteen marks, the pilot's gamesettings.ini left in\n"
    "the current folder; it checks the pilot's booking and that every file asked for\n"
    "is in the set, and prints its peak memory. With --print-route it prints that\n"
    "route's steps, one a line, for a run in a window.\n"
    "With --rounds [N] (20 by default): N rounds of the pilot page (a new pilot), HQ, the\n"
    "hangar and a flight left by the pause menu, with a table of the live objects and the\n"
    "stocks' entries after each round; it fails when they keep growing.\n"
    "With --campaign-all: the campaign's missions N to M (1 to 16 by default) flown from\n"
    "the hangar to the results page by the aim-assisted pilot and then by the keyboard\n"
    "pilot (or only the one --pilot names); a table of bolts, hits and kills booked and\n"
    "seen in the scene, the closest approach, the frames with a target, Return presses\n"
    "and the result; it fails when a flight kills no enemy or its books differ from the\n"
    "scene. --auto-target turns the AutoTarget setting on first.\n"
    "With --scripted-all: the campaign's missions N to M (1 to 16 by default) and then a\n"
    "survival flight (not with --no-survival), each flown until what its mission script\n"
    "writes has happened, with every effect checked as the player meets it: title line,\n"
    "fog and warp colours, radio lines, top messages and faces, songs, the tunnel texture,\n"
    "weapons given, racks refilled, a bay jammed and cleared, the package icon and its end,\n"
    "the pause, the jump countdown, the fade, ships disabled and destroyed, the fleet's\n"
    "arrival, the won pages, the nova orb destroying every raider; a table per mission.\n";

// The route a run follows, chosen by its option (the menu route without one).
enum class Route { Menu, Frame, HQ, Pages, Battle, End, EndToEnd, Jump, Scripted, Pickup, Ion, Carrier, Lost, Missile, Taps };

struct RouteOption {
    const char* option;
    Route route;
};
const RouteOption kRouteOptions[] = {
    {"--frame", Route::Frame}, {"--hq", Route::HQ},   {"--pages", Route::Pages},
    {"--battle", Route::Battle}, {"--end", Route::End}, {"--end-to-end", Route::EndToEnd},
    {"--jump", Route::Jump}, {"--scripted", Route::Scripted}, {"--pickup", Route::Pickup}, {"--ion", Route::Ion},
    {"--carrier", Route::Carrier}, {"--lost", Route::Lost}, {"--missile", Route::Missile},
    {"--taps", Route::Taps},
};

std::vector<Step> RouteSteps(Route route)
{
    switch (route) {
    case Route::Frame: return FrameRouteAndClose();
    case Route::HQ: return HQRouteChecked();
    case Route::Pages: return MenuRouteChecked(dmtools::PagesRoute());
    case Route::Battle: return BattleRouteChecked();
    case Route::End: return EndRouteChecked();
    case Route::EndToEnd: return dmtools::EndToEndRoute();
    case Route::Jump: return JumpRouteAndClose();
    case Route::Pickup: return AndClose(dmtools::PickupRoute());
    case Route::Ion: return AndClose(dmtools::IonRoute());
    case Route::Carrier: return AndClose(dmtools::CarrierRoute());
    case Route::Lost: return AndClose(dmtools::LostRoute());
    case Route::Missile: return AndClose(dmtools::MissileRoute());
    case Route::Taps: return AndClose(dmtools::TapsRoute());
    case Route::Scripted: return ScriptedRouteAndClose();
    case Route::Menu: break;
    }
    return MenuRouteChecked(dmtools::MenuRoute());
}

int RouteMarks(Route route)
{
    switch (route) {
    case Route::Frame: return kFrameMarks;
    case Route::HQ: return dmtools::kHQRouteMarks;
    case Route::Pages: return dmtools::kPagesRouteMarks;
    case Route::Battle: return dmtools::kBattleRouteMarks;
    case Route::End: return dmtools::kEndRouteMarks;
    case Route::EndToEnd: return dmtools::kEndToEndMarkCount;
    case Route::Jump: return dmtools::kJumpRouteMarks;
    case Route::Pickup: return dmtools::kPickupRouteMarks;
    case Route::Ion: return dmtools::kIonRouteMarks;
    case Route::Carrier: return dmtools::kCarrierRouteMarks;
    case Route::Lost: return dmtools::kLostRouteMarks;
    case Route::Missile: return dmtools::kMissileRouteMarks;
    case Route::Taps: return dmtools::kTapsRouteMarks;
    case Route::Scripted: return dmtools::kScriptedRouteMarks;
    case Route::Menu: break;
    }
    return dmtools::kMenuRouteMarks;
}

const char* RouteScreens(Route route)
{
    switch (route) {
    case Route::End: return "MENUSCREEN Battle MENUSCREEN Battle";
    case Route::EndToEnd: return "MENUSCREEN Battle MENUSCREEN";
    case Route::Scripted: return "MENUSCREEN Battle MENUSCREEN Battle MENUSCREEN Battle";
    case Route::HQ: case Route::Battle: case Route::Jump: case Route::Pickup: case Route::Ion:
    case Route::Carrier: case Route::Lost: case Route::Missile: case Route::Taps: return "MENUSCREEN Battle";
    default: return "MENUSCREEN";
    }
}

// The end-to-end run's own checks after the close: the pilot saved with its flight,
// every name the game asked in the set, the sample key map read; and its peak memory.
bool EndToEndChecks(const dmtools::DataSet& data)
{
    const bool saved = dmtools::EndToEndPilotSaved(dmtools::EndToEndMissionTime());
    const std::vector<std::string> missing = dmtools::Game2UnwrittenReads(data, dmtools::ProbeAskedNames());
    std::printf("names asked of the file system: %zu, not in the set: %zu\n", dmtools::ProbeAskedNames().size(),
                missing.size());
    for (const std::string& name : missing) std::printf("asked but not in the set: %s\n", name.c_str());
    // The names, one a line, beside the frames: the list a cut of the set must keep.
    std::ofstream list(dmtools::ProbeStartFolder() + "/game2probe_e2e_asked.txt");
    for (const std::string& name : dmtools::ProbeAskedNames()) list << name << "\n";
    // The run plays with the sample key map (Left Ctrl fires, P pauses).
    const bool keyMap = std::any_of(data.begin(), data.end(),
                                    [](const auto& file) { return dmtools::StoreSpelling(file.first) == "cvkeymap.txt"; }) &&
                        dmtools::ProbeAskedNames().count("cvkeymap.txt");
    std::printf("the sample key map read: %s\n", keyMap ? "yes" : "no");
    std::printf("peak resident memory: %ld KB\n", dmtools::PeakMemoryKB());
    return saved && missing.empty() && keyMap;
}

}  // namespace

int main(int argc, char** argv)
{
    if (dmtools::ProbeWantsHelp(argc, argv, kUsage)) return 0;
    if (dmtools::CampaignRunAsked(argc, argv)) return dmtools::CampaignRun(argc, argv, gRunner);
    if (dmtools::ScriptedAllRunAsked(argc, argv)) return dmtools::ScriptedAllRun(argc, argv, gRunner);
    Route chosen = Route::Menu;
    int rounds = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--print-route") {
            dmtools::ProbePrintRoute(dmtools::EndToEndRoute());
            return 0;
        }
        for (const RouteOption& option : kRouteOptions)
            if (arg == option.option) chosen = option.route;
        if (arg == "--rounds") rounds = i + 1 < argc && std::atoi(argv[i + 1]) > 0 ? std::atoi(argv[++i]) : 20;
        if (arg.rfind("--rounds=", 0) == 0) rounds = std::max(1, std::atoi(argv[i] + 9));
    }
    const bool endToEnd = chosen == Route::EndToEnd;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    CvSetGame(game2::ZvGameHooks(), CV_VARIANT_GAME2);
    dmtools::DataSet data;
    try {
        data = dmtools::SampleData(2);
    } catch (const std::exception& refusal) {
        std::printf("game2probe: the sample data was refused: %s\n", refusal.what());
        return 1;
    }
    // The end-to-end run plays on the set as one data.zip, as a player's folder holds it.
    if (!dmtools::ProbeEnterTemporaryFolder("game2probe") ||
        !(endToEnd ? dmtools::WriteDataZip(".", data) : dmtools::WriteDataSet(".", data))) {
        std::printf("game2probe: cannot write the data set\n");
        return 1;
    }
    if (!dmtools::ProbeStartHeadlessGame("game2probe")) return 1;
    // The settings file written at the quit is told from the sample's by its time (the
    // end-to-end run has no loose file before the game writes one).
    const bool loose = std::filesystem::exists("gamesettings.ini");
    std::filesystem::file_time_type written{};
    if (loose) {
        written = std::filesystem::last_write_time("gamesettings.ini") - std::chrono::hours(1);
        std::filesystem::last_write_time("gamesettings.ini", written);
    }
    auto holdings = std::make_shared<std::vector<dmtools::RoundHoldings>>();
    const std::vector<Step> route =
        rounds > 0 ? MenuRouteChecked(dmtools::RoundsRoute(rounds, holdings)) : RouteSteps(chosen);
    // The set's contents are dropped before the game starts, so that the peak memory
    // printed is the game's own, not the generator's; the end-to-end checks need only
    // the names.
    if (rounds > 0 || endToEnd) {
        for (auto& file : data) std::string().swap(file.second);
        if (rounds > 0) data = {};
        if (!dmtools::ResetPeakMemory()) std::printf("game2probe: the peak memory cannot be reset\n");
    }
    gRunner.Follow(route);
    gRunner.Start();
    if (endToEnd) dmtools::ProbeHearAskedNames();
    const int result = WinMain(nullptr, nullptr, nullptr, 1);
    dmtools::ProbeStopHearing();
    const bool saved = std::filesystem::exists("gamesettings.ini") &&
                       (!loose || std::filesystem::last_write_time("gamesettings.ini") > written);
    const bool flies = chosen == Route::HQ || chosen == Route::Battle || chosen == Route::End || chosen == Route::Jump ||
                       chosen == Route::Pickup || chosen == Route::Ion || chosen == Route::Carrier ||
                       chosen == Route::Lost || chosen == Route::Missile || chosen == Route::Scripted;
    const bool quits = chosen != Route::Frame && !flies;  // the game closes itself and saves
    if (quits) std::printf("gamesettings.ini written at the quit: %s\n", saved ? "yes" : "no");
    PlatShutdown();
    std::printf("screens: %s\n", gRunner.Screens().c_str());
    std::printf("route steps done: %zu of %zu\n", gRunner.StepsDone(), gRunner.StepCount());
    std::printf("frames written: %d\n", gRunner.Findings.marks);
    std::printf("exit code: %d\n", result);
    const bool checked = !endToEnd || EndToEndChecks(data);
    for (const std::string& note : gRunner.Findings.notes) std::printf("check failed: %s\n", note.c_str());
    if (rounds > 0) {
        std::fputs(dmtools::RoundsTable(*holdings).c_str(), stdout);
        std::printf("peak resident memory of the game: %ld KB\n", dmtools::PeakMemoryKB());
        const std::vector<std::string> grown = dmtools::RoundsGrowth(*holdings);
        for (const std::string& line : grown) std::printf("check failed: %s\n", line.c_str());
        const bool pass = result == 0 && saved && gRunner.Finished() && gRunner.Findings.notes.empty() &&
                          grown.empty() && static_cast<int>(holdings->size()) == rounds &&
                          gRunner.Screens() == dmtools::RoundsScreens(rounds);
        std::printf("game2probe: %s\n", pass ? "PASS" : "FAIL");
        return pass ? 0 : 1;
    }
    if (endToEnd) {
        std::error_code ignored;
        std::filesystem::copy_file("gamesettings.ini", dmtools::ProbeStartFolder() + "/gamesettings.ini",
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    }
    const bool pass = result == 0 && gRunner.Finished() && gRunner.Findings.notes.empty() &&
                      gRunner.Findings.marks == RouteMarks(chosen) && gRunner.Screens() == RouteScreens(chosen) &&
                      (!quits || saved) && checked;
    std::printf("game2probe: %s\n", pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}
