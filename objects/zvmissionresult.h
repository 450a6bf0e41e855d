// The end of a battle as the script tells it: the first game's battle screen asks
// the mission script for the end text and the status of the result it ends with, the
// second game's for the status only.
#pragma once

#include <cstdint>
#include <string>

class ZVScene;

struct ZVMissionResult {
    int32_t Result = 0;  // the ending: the scene's pending result, or 2 when the player's ship was lost
    std::string Text;    // "Done_GetText"'s answer
    int32_t Status = 0;  // "Done_GetStatus"'s answer
};

// Calls "Done_GetText" and then "Done_GetStatus" on the scene's stack, each with the
// long 1 when the result is 2 (else 0), and reads their answers by value (a number
// becomes its text, a text its number; strings are freed). A missing function is
// fatal, as every callback is.
ZVMissionResult ZvQueryMissionResult(ZVScene& scene, int32_t result);
// Calls only "Done_GetStatus" (the long 1 when the result is 2, else 0) and answers
// its status; a script without "Done_GetText" is whole for it. A missing
// "Done_GetStatus" is fatal.
int32_t ZvQueryMissionStatus(ZVScene& scene, int32_t result);
