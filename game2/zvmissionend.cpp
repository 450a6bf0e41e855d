/*
 * Works out the end of a flight as free functions over the pilot and ship, keeping no state beyond
 * the tables below. ZvChooseResultsPage picks the page from mode, status and mission design.
 * ZvResultsTexts fills that page's labels through ZvHitsText and ZvFlightTimeText. ZvResultsTexts
 * reads MissionTime, which only ZvBookFlightTime sets here, so the time shown is the last one
 * booked. ZvRespawnShip puts the ship back when ZvLoseLife answers true.
 */
#include "game2/zvmissionend.h"

#include "campaign/mission/zvmissionstate.h"
#include "game2/zvpilot.h"
#include "game2/zvbattle.h"
#include "objects/zvplayer.h"
#include "objects/zvweaponinfo.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace game2 {

// Indexed by page number: entries 0 to 2 are the lost pages of designs 0 to 2, entries 3 to 5 the
// won ones (design plus ZV_RESULTS_WON), and entries 6 and 7 the two survival pages.
const wchar_t* const kResultsPageNames[ZV_RESULTS_PAGES] = {L"BAD",  L"BAD2",  L"BAD3",    L"GOOD",
                                                            L"GOOD2", L"GOOD3", L"SURVBAD", L"SURVGOOD"};
const wchar_t* const kResultsFile = L"menu3/gamemenu2.def";

namespace {

// The page design of missions 0 to 15.
constexpr int kDesigns = 16;
// For example, mission 12 has design 2, so a lost flight shows page 2 ("BAD3") and a won one page
// 5 ("GOOD3").
constexpr int kDesign[kDesigns] = {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 2, 2, 2, 0, 0};

constexpr int kMaxHours = 99;
constexpr const char* kSmartBomb = "SMARTBOMB";

}  // namespace

// Out-of-range missions are clamped: -3 reads entry 0 (design 1) and 40 reads entry 15 (design 0).
int ZvMissionDesign(int mission) { return kDesign[std::clamp(mission, 0, kDesigns - 1)]; }

ZVResultsChoice ZvChooseResultsPage(int mode, int32_t status, int replayMission, const ZVPilot& pilot)
{
    ZVResultsChoice choice;
    if (mode == ZV_MODE_SURVIVAL) {
        // The compare is unsigned, so a negative Score counts as huge: Hiscore 500 with Score -1
        // gives a new hiscore.
        choice.NewHiscore = static_cast<uint32_t>(pilot.Hiscore) < static_cast<uint32_t>(pilot.Score);
        choice.Page = choice.NewHiscore ? ZV_RESULTS_SURVGOOD : ZV_RESULTS_SURVBAD;
        return choice;
    }
    // Any mode other than survival or replay, campaign included, uses CampaignMission, and any
    // non-zero status gives the lost page: mission 3 failed shows page 1, won shows page 4.
    const int mission = mode == ZV_MODE_REPLAY ? replayMission : pilot.CampaignMission;
    choice.Page = ZvMissionDesign(mission) + (status == 0 ? ZV_RESULTS_WON : 0);
    return choice;
}

bool ZvLoseLife(ZVPilot& pilot, bool survivalLives, bool hasCamera)
{
    // The life is taken before the test, so a pilot with 1 life left gets false and no respawn.
    --pilot.Lives;
    return survivalLives && pilot.Lives != 0 && hasCamera;
}

std::string ZvFlightTimeText(int64_t seconds)
{
    const int64_t t = std::max<int64_t>(seconds, 0);
    // Hours are capped at 99 while minutes and seconds stay exact, so each value fits two digits:
    // 363661 s is 101 h 0 m 1 s and reads "99:00:01".
    const int64_t values[3] = {std::min<int64_t>(t / 3600, kMaxHours), t / 60 % 60, t % 60};
    std::string text = "00:00:00";
    for (int i = 0; i < 3; ++i) {
        text[static_cast<size_t>(i * 3)] = static_cast<char>('0' + values[i] / 10);
        text[static_cast<size_t>(i * 3 + 1)] = static_cast<char>('0' + values[i] % 10);
    }
    return text;
}

std::string ZvHitsText(int32_t hits, int32_t fired)
{
    // The 64-bit product keeps hits*100 from overflowing, and the division truncates, so 2 hits
    // from 3 shots gives 66%.
    const int64_t percent = fired != 0 ? static_cast<int64_t>(hits) * 100 / fired : 0;
    return std::to_string(hits) + "/" + std::to_string(fired) + "  " + std::to_string(percent) + "%";
}

std::vector<std::pair<std::string, std::string>> ZvResultsTexts(int page, const ZVPilot& pilot, bool newHiscore)
{
    const std::string n = std::to_string(page);
    // Summed in 64 bits so two large kill counts cannot overflow int.
    const int64_t ships = static_cast<int64_t>(pilot.MissionLaserKills) + pilot.MissionMissileKills;
    std::vector<std::pair<std::string, std::string>> texts = {
        {"SHIPS_" + n, std::to_string(ships)},
        {"LASERHIT_" + n, ZvHitsText(pilot.MissionLaserHits, pilot.MissionLasersFired)},
        {"MISSILEHIT_" + n, ZvHitsText(pilot.MissionMissileHits, pilot.MissionMissilesFired)},
        {"TIME_" + n, ZvFlightTimeText(pilot.MissionTime)},
        {"REPLAYED_" + n, std::to_string(pilot.MissionReplays)},
        {"SCORE_" + n, std::to_string(pilot.Score)},
    };
    // Appended last, so the list always has six entries, or seven with a new hiscore.
    if (newHiscore) texts.push_back({"HISCORE_" + n, "New Hiscore:"});
    return texts;
}

void ZvBookFlightTime(ZVPilot& pilot, int64_t frames, uint32_t tickMs)
{
    // Multiplying before dividing keeps the milliseconds: 1830 frames at 33 ms is 60390 ms, which
    // gives 60 s. The result is narrowed back to int for both fields.
    const int64_t seconds = frames * static_cast<int64_t>(tickMs) / 1000;
    pilot.FlightTime = static_cast<int>(static_cast<int64_t>(pilot.FlightTime) + seconds);
    pilot.MissionTime = static_cast<int>(seconds);
}

void ZvRefillBaysForRespawn(ZVPlayer& ship)
{
    // Bay 0 is skipped, and empty bays or bays whose template is "SMARTBOMB" keep their load.
    for (int bay = 1; bay < 4; ++bay) {
        ZVWeaponInfo* weapon = ship.Bays[bay].get();
        if (!weapon) continue;
        if (weapon->pTemplate && std::strcmp(weapon->pTemplate.get(), kSmartBomb) == 0) continue;
        // A bay holding at least AmmoCost is left as it is; below that, both capacity and
        // ammunition become AmmoCost, so Ammo 2 with AmmoCost 10 gives 10 and 10.
        if (weapon->Ammo < weapon->AmmoCost) {
            weapon->Capacity = weapon->AmmoCost;
            weapon->Ammo = weapon->Capacity;
        }
    }
    // Set even when no bay was refilled.
    ship.BaysChanged = 1;
}

void ZvRespawnShip(ZVPlayer& ship, const ZVMissionState& mission)
{
    ship.BurstNum = 0;
    ship.IsCollide = 1;
    mission.PlaceAtArrival(ship);
    ship.IsDying = 0;
    ship.Shield = ship.MaxShield;
    ship.Hull = ship.MaxHull;
    ship.System = ship.MaxSystem;
    // The bays are refilled last, which also sets BaysChanged on the ship.
    ZvRefillBaysForRespawn(ship);
}

}  // namespace game2
