// The second game's background files: a background file whose section shows two
// pictures, the hyperspace tunnel's flare and 64 x 64 texture, and a 512 x 512 picture
// for the ripple layer. The tunnel's table file is not written: the game computes and
// writes it at its first jump. The writer refuses a tunnel texture that is not 64 x 64,
// a ripple picture that is not 512 x 512 and a flare larger than the tunnel's 480 x 500
// area, and says why.
#pragma once

#include "tools/bmpwriter.h"
#include "tools/sampledata/sampledata.h"

#include <string>

namespace dmtools {

// The background file and its section.
constexpr const char* kBackground2File = "gfx/background/battle2.ini";
constexpr const char* kBackground2Section = "deepspace";
constexpr const char* kTunnelFlare = "gfx/background/tunnelflare.bmp";
constexpr const char* kTunnelTexture = "gfx/background/tunneltex.bmp";
constexpr const char* kRippleTexture = "gfx/background/ripple.bmp";

// Why the pictures would be mishandled, or "" when they are fine.
std::string RefuseTunnelPictures(const BmpImage& flare, const BmpImage& texture);
std::string RefuseRippleTexture(const BmpImage& texture);

BmpImage SampleTunnelFlare();
BmpImage SampleTunnelTexture();
BmpImage SampleRippleTexture();

// Every file above. Throws std::runtime_error with the reason for a refused picture.
DataSet Background2Data();

}  // namespace dmtools
