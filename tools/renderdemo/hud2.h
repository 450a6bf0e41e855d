// The second game's HUD and radar, painted without the engine's loop into a 480 x 640
// frame over the sample cockpit: the cockpit panel and tube overlay, the HUD with a
// target (name, distance, bars, icon), a radio line, a top message, the weapon LED and
// icon, the auto-aim mark and the jump button, and the radar with blips ahead, to the
// sides and behind (dimmed) around the target. Frames go to the starting folder as
// renderdemo_hud2_<what>.bmp.
#pragma once

namespace dmtools {

// Runs the demo from a generated second-game data set in the current folder; prints
// what each frame shows and answers the number of failed checks.
int RunHud2Demo();

}  // namespace dmtools
