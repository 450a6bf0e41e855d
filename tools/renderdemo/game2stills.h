// Still frames of the second game's renderer additions on its 480 x 640 frame: a
// magnified textured model plain and dithered, additive triangles onto empty depth,
// and the sky sphere at two headings. Each frame is checked at its probe pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace renderdemo {

// Draws the stills into a frame of its own (the renderer's frame pointer and clip are
// put back afterwards), hands each to write(name, pixels) and answers the failed
// checks (empty when all hold). Needs the 3D engine started on the second game's data.
std::vector<std::string> Game2Stills(const std::function<void(const char*, const uint16_t*)>& write);

}  // namespace renderdemo
