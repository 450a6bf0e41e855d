// The frame route of the second game's probe: on the menu screen it builds a page
// (the menu background with a picture, typewriter labels in the menu font, a list
// of items) under the menu frame stacked as the menu screen stacks it, opens the
// frame, closes it over the page with the wipe, changes the page, opens it again
// and slides the list, ticking the frame, the labels and the list and painting once
// per menu tick. Frames: "frame_barout" (open, the labels typed), "frame_wipe" (the
// close half way: the page torn in bands), "frame_closed" (the torn page under the
// full fade), "frame_opening" (the bar coming back over the new page),
// "frame_listslide" (the list between two items).
#pragma once

#include "tools/probesupport/proberoute.h"

#include <vector>

namespace dmtools {

// The steps, from the wait for "MENUSCREEN" to the frame's page taken down again.
std::vector<ProbeStep> FrameRoute();

}  // namespace dmtools
