// The end of a mission on the battle screen: the result recorded during the scene's
// update, the script asked for the status and the flight time booked, and the way
// back to the menu.
#include "game2/zvbattle.h"

#include "game2/zvgame.h"
#include "game2/zvpilot.h"
#include "game2/zvscene.h"
#include "objects/zvmissionresult.h"

#include <cstdint>

namespace game2 {

void ZVBattle::EndMission(int32_t result)
{
    if (!created_ || bMenuShown) return;
    if (inUpdate_) {
        if (!hasPendingEnd_) {
            hasPendingEnd_ = true;
            pendingEnd_ = result;
        }
        return;
    }
    RunMissionEnd(result);
}

void ZVBattle::QueryMissionResult(int32_t result)
{
    if (pScene && pScene->pVM)
        nStatus = ZvQueryMissionResult(*pScene, result).Status;
    else
        // A mission without a script: the ship's loss, else success.
        nStatus = result == 2 ? 1 : 0;
    const int64_t frames = pScene ? pScene->FrameCount : 0;
    const int64_t seconds = frames * int64_t{Interval} / 1000;
    if (ZVPilot* pilot = Pilot()) {
        pilot->FlightTime = static_cast<int>(pilot->FlightTime + seconds);
        pilot->MissionTime = static_cast<int>(seconds);
    }
}

void ZVBattle::RunMissionEnd(int32_t result)
{
    QueryMissionResult(result);
    bMenuShown = 1;
    // Leaves the screen: nothing after it.
    Game()->ReturnToMenu(nStatus);
}

}  // namespace game2
