// The engine's start-up and shut-down that the probe programs share: a game of one
// screen made by the create hook, the 3D engine of the probes that draw a scene,
// and one run of the engine with the platform around it.
#pragma once

#include <functional>

class CVDISPLAY;
class CVGAME;
class CVSCREEN;
class VObjectTable;

namespace dmtools {

// The create hook's game: one screen, added under `name` and shown. The hook makes
// the display the screen is made on first.
CVGAME* ProbeShowOneScreen(CVSCREEN* screen, const char* name);
// The destroy hook's end of the game: the screens closed, the game deleted, the
// pointer null.
void ProbeCloseGame(CVGAME*& game);

// The 3D engine of a probe that draws a scene: `objects` is the current object table
// until ProbeStop3D, the 3D tables and the rasteriser are made; answers a display of
// the running variant's frame, which the renderer's layout matches.
CVDISPLAY* ProbeStart3D(VObjectTable& objects);
// The models, materials, rasteriser and 3D tables freed, and the object table's turn
// ended.
void ProbeStop3D();

// A probe screen's tick, paced by its paints: every tick's frame is painted and
// checked, so when the frame clock runs several ticks before one paint (a slow or
// loaded machine) the later ones wait for the paint (`painted` is the tick last
// painted) instead of moving on unseen, and so does the close. At the last of
// `ticks` the close is posted once (`closing`). True when `tick` moved on.
bool ProbeNextTick(int& tick, int painted, int ticks, bool& closing);

// The start of a game probe's run, as the game's program starts: the modules above
// the engine join the building of its static objects (the RLE sprites, the script's
// debug stream) and the platform starts. False, said as "<program>: runs headless
// only ...", when the platform is not the headless one.
bool ProbeStartHeadlessGame(const char* program);

// One run of the engine: the modules above it join the building of its static
// objects (the RLE sprites, the script's debug stream), the platform starts,
// `started` (may be empty) sets what the run needs of the started platform, WinMain
// runs, then `display` (the create hook's) is deleted and nulled and the platform
// shut down. Answers WinMain's code.
int ProbeRunEngine(CVDISPLAY*& display, const std::function<void()>& started);
// The same for a probe that draws a scene: around the engine's static file system,
// and on a manual clock when headless (the frames as fast as the loop runs).
int ProbeRun3DEngine(CVDISPLAY*& display);

}  // namespace dmtools
