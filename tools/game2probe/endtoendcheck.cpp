/*
 * Checks what the end-to-end route left behind once the game has closed. EndToEndPilotSaved loads
 * gamesettings.ini and compares the route's pilot with the flight time the route recorded.
 * Game2UnwrittenReads drops the two files the game writes itself before handing the asked names to
 * UnwrittenReads.
 */
#include "tools/game2probe/endtoendcheck.h"

#include "base/core/cvglobals.h"
#include "base/filesys/cvfilesys.h"
#include "game2/g3dbgstars2.h"
#include "game2/zvsettings.h"
#include "tools/game2probe/endtoendroute.h"


#include <cstdio>
#include <filesystem>

namespace dmtools {

bool EndToEndPilotSaved(int flightTime)
{
    if (!std::filesystem::exists("gamesettings.ini")) {
        std::printf("gamesettings.ini written: no\n");
        return false;
    }
    game2::ZVSettings settings;
    // The settings loader reads through the global CvFileSys, so one is made for this single load,
    // deleted straight after, and the global is left null again.
    CvFileSys = new CVFILESYS;
    const bool read = game2::ZvLoadSettingsFile(settings) == 1;
    delete CvFileSys;
    CvFileSys = nullptr;
    const game2::ZVPilot* found = nullptr;
    for (const auto& pilot : settings.Pilots)
        if (pilot->Name == kEndToEndPilot) found = pilot.get();
    if (found)
        std::printf("gamesettings.ini: pilot %s, MissionsPlayed %d, MissionsCompleted %d, CampaignMission %d, "
                    "FlightTime %d s (the flight booked %d s)\n",
                    found->Name.c_str(), found->MissionsPlayed, found->MissionsCompleted, found->CampaignMission,
                    found->FlightTime, flightTime);
    // Every figure must fit a single won first flight; a flightTime of 0 fails even when the file
    // also holds 0.
    const bool saved = read && found && found->MissionsPlayed == 1 && found->MissionsCompleted == 1 &&
                       found->CampaignMission == 1 && flightTime > 0 && found->FlightTime == flightTime;
    std::printf("gamesettings.ini holds the pilot with one won campaign flight: %s\n", saved ? "yes" : "no");
    return saved;
}

std::vector<std::string> Game2UnwrittenReads(const DataSet& set, const std::set<std::string>& asked)
{
    const std::string written[] = {StoreSpelling("gamesettings.ini"), StoreSpelling(game2::G3DTunnelTables::FileName)};
    std::vector<std::string> names;
    for (const std::string& name : asked)
        if (StoreSpelling(name) != written[0] && StoreSpelling(name) != written[1]) names.push_back(name);
    return UnwrittenReads(set, names);
}

}  // namespace dmtools
