// The end of a second-game flight as the battle screen works it out: whether a death
// (or a script's result) costs a life and respawns the ship, the results page's index
// and "new hiscore" mark, the statistics texts of that page, the flight time booked
// into the pilot, and the ship put back at the arrival point with refilled bays.
// What needs the screen's layers and menus is the battle screen's own (zvbattleend.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class ZVMissionState;
class ZVPlayer;

namespace game2 {

struct ZVPilot;

// The results pages of "menu3/gamemenu2.def" by page index.
constexpr int ZV_RESULTS_PAGES = 8;
constexpr int ZV_RESULTS_SURVBAD = 6;
constexpr int ZV_RESULTS_SURVGOOD = 7;
// A won mission's page is its design's page plus this.
constexpr int ZV_RESULTS_WON = 3;
extern const wchar_t* const kResultsPageNames[ZV_RESULTS_PAGES];
// The results file.
extern const wchar_t* const kResultsFile;
// The script function that answers the mission status (0 success).
constexpr const char* kDoneGetStatus = "Done_GetStatus";
// The result a death ends a flight with.
constexpr int32_t ZV_RESULT_SHIP_LOST = 2;

// The page design (0 to 2) of a mission (0-based): sixteen entries, missions outside
// them take the nearest entry.
int ZvMissionDesign(int mission);

// Which results page a finished flight shows, and whether it set a new hiscore.
struct ZVResultsChoice {
    int Page = 0;
    bool NewHiscore = false;
};
// Campaign (mode 1): the design of the pilot's CampaignMission, replay (mode 2): of
// the replay mission, each plus ZV_RESULTS_WON for status 0; survival (mode 3):
// SURVGOOD with a new hiscore (Hiscore below Score, unsigned), else SURVBAD. Found
// before the result is booked, which changes CampaignMission and Hiscore.
ZVResultsChoice ZvChooseResultsPage(int mode, int32_t status, int replayMission, const ZVPilot& pilot);

// A death or a script result costs a life first (Lives falls by 1); the ship respawns
// when survival lives are on, a life is left and the scene has a camera.
bool ZvLoseLife(ZVPilot& pilot, bool survivalLives, bool hasCamera);

// "hh:mm:ss" of a time in seconds (hours above 99 read 99; a negative time reads 0).
std::string ZvFlightTimeText(int64_t seconds);
// "hits/fired  pct%" (two blanks; 0% when nothing was fired).
std::string ZvHitsText(int32_t hits, int32_t fired);
// The texts of results page n from the pilot's flight, as (object name, text) in the
// order they are set: SHIPS, LASERHIT, MISSILEHIT, TIME, REPLAYED, SCORE, and
// HISCORE ("New Hiscore:") only with a new hiscore.
std::vector<std::pair<std::string, std::string>> ZvResultsTexts(int page, const ZVPilot& pilot, bool newHiscore);

// The flight's seconds from its frames and the tick interval (64-bit): FlightTime
// grows by them and MissionTime becomes them.
void ZvBookFlightTime(ZVPilot& pilot, int64_t frames, uint32_t tickMs);

// The ship back at the arrival point of the mission (through the mission state) with
// its engine bursts 0, colliding again, alive, shield, hull and system full, and
// bays 1 to 3 refilled (RefillBaysForRespawn). The camera is attached by the caller.
void ZvRespawnShip(ZVPlayer& ship, const ZVMissionState& mission);
// Bays 1 to 3 that hold a weapon other than a "SMARTBOMB": when the ammunition is
// below the size value (the weapon row's value 1 as read, AmmoCost), capacity and
// ammunition become that value. Bay 0 is kept. The bays count as changed.
void ZvRefillBaysForRespawn(ZVPlayer& ship);

}  // namespace game2
