// What the scripted-all route (scriptedallroute.h) sees of a flight, frame by frame:
// the watch of the battle screen and its scene that runs at every wait of the route
// runner, and the table of checks the route books per mission.
// The watch keeps, from the flight's launch on, what a player meets on the screen
// while it lasts: every radio line shown or queued, every top message with its face,
// the songs the sound manager plays in turn, the warp look turned on and off, the
// longest pause and jump countdown a script asked for, the package notices (the
// icon's phase and place, and whether each ended), the fade layer's highest level
// and colour, and the frame the hyperjump started.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace dmtools {

struct ScriptedAllSeen {
    std::set<std::string> radio;                 // lines shown or queued
    std::map<std::string, std::string> tops;     // top message -> the face shown with it
    std::vector<std::string> songs;              // the song playing, each change ("-": none)
    bool warpOn = false, warpOffAfter = false;   // the warp look set, then taken off again
    int maxPause = 0;                            // the longest pause asked (ticks)
    int64_t pausedFrom = -1;                     // the scene frame a pause was first seen at
    int64_t framesInPause = 0;                   // scene frames that passed while a pause ran
    int maxJumpTicks = 0;                        // the longest jump countdown seen
    int64_t countdownFrame = -1;                 // the scene frame that countdown was first seen
    int64_t hyperFrame = -1;                     // the scene frame the hyperjump started
    int packagePhase = -1, packageY = -1;        // the last package notice shown
    int packagesShown = 0, packagesEnded = 0;    // notices begun, and ended (icon hidden, text gone)
    int fadeLevel = 0;                           // the fade layer's highest level
    uint16_t fadeColour = 0;                     // its colour then
    int64_t frames = 0;                          // scene frames watched
};

// The watch: started afresh at each launch, stopped when the flight ends.
void ScriptedAllWatchStart();
void ScriptedAllWatchStop();
// Once per wait of the route runner.
void ScriptedAllWatchTick();
const ScriptedAllSeen& ScriptedAllSeenNow();

// One check of a mission: what the script writes, what the game showed, the verdict.
struct ScriptedAllRow {
    int mission = 0;  // 0: the survival flight
    std::string what, seen;
    bool pass = false;
};

void ScriptedAllBook(int mission, const std::string& what, bool pass, const std::string& seen);
const std::vector<ScriptedAllRow>& ScriptedAllRows();
// The table, one block per mission, and the failed rows' count.
std::string ScriptedAllTable();
int ScriptedAllFailures();

}  // namespace dmtools
