// Writes .fnt font descriptions (a definition file naming the glyph-order file,
// the glyph strip's sprite description, the mode and the spacing) for tests and
// sample data.
#pragma once

#include <optional>
#include <string>

namespace dmtools {

// Empty texts and unset numbers leave their key out, so the reader's default
// applies. Every member has a default, so a designated initializer names only
// what it sets.
struct FontDescription {
    std::string chars{};   // the glyph-order file
    std::string sprite{};  // the glyph strip's sprite description
    std::string mode{};    // "NORMAL", "MAGENTA" or "ALPHA"
    std::optional<int> charDist{}, doColor{}, color{};
};

std::string WriteFnt(const FontDescription& description);

}  // namespace dmtools
