// The second game's battle background, painted without the engine's loop into a
// 480 x 640 frame: stars and pictures, the gradient sky and its flash, the warp
// plasma, each state of the hyperspace tunnel and the ripple layer at several
// strengths. Frames go to the starting folder as renderdemo_bg2_<what>.bmp.
#pragma once

namespace dmtools {

// Runs the demo from a generated second-game data set in the current folder; prints
// what each frame shows and answers the number of failed checks.
int RunBackground2Demo();

}  // namespace dmtools
