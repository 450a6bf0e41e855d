// Writes .spr sprite descriptions (a definition file naming the bitmap, its load
// flags, the sprite's defaults and its animations) for tests and sample data.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dmtools {

// One "Animation" line: its name, speed and the intro, loop and outro phase
// letters (an empty stage is none).
struct SpriteAnimation {
    std::string name{};
    int speed = 1;
    std::string intro{}, loop{}, outro{};
};

// What a description holds. Empty texts and unset numbers leave their key out,
// so the reader's default applies. Every member has a default, so a
// designated initializer names only what it sets.
struct SpriteDescription {
    std::string bmp{};       // the bitmap file's name
    std::string bmpFlags{};  // load flag expression, e.g. "GRAYSCALE"
    std::string defFlags{};  // sprite flag expression, e.g. "TRANS_COLOR | GRAB_CENTER"
    std::optional<int> stripes{}, defPhase{}, defAlpha{}, defZoom{}, defRotate{};
    std::vector<SpriteAnimation> animations{};
};

std::string WriteSpr(const SpriteDescription& description);

}  // namespace dmtools
