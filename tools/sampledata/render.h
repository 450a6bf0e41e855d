// The render demo's data beyond the sample models: a small model drawn in the
// twinkling mode (sample/spark.g3d), a sky picture (sky/nebula.bmp, 128 x 64) and a
// frame-wide cockpit overlay (gfx/cockpit.bmp) whose key-colour areas show the view.
// Before writing, the generator refuses what the engine would mishandle and says why.
#pragma once

#include "tools/bmpwriter.h"
#include "tools/sampledata/sampledata.h"

#include <cstdint>
#include <string>

namespace dmtools {

constexpr const char* kSparkModel = "sample/spark.g3d";
constexpr const char* kSkyPicture = "sky/nebula.bmp";
constexpr const char* kCockpitOverlay = "gfx/cockpit.bmp";

// The overlay's colours as 0xRRGGBB (exact in RGB565) and its key colour.
constexpr uint32_t kCockpitFrame = 0x304860;
constexpr uint32_t kCockpitLamp = 0xF8C000;
constexpr uint32_t kOverlayKey = 0xFF00FF;

// Where the overlay is opaque for a frame of width x height: the dashboard's rows
// from this one down, a lamp in it, and the side struts.
struct CockpitLayout {
    int dashboardTop;
    int lampX, lampY;  // a lamp pixel
    int frameX, frameY;  // a plain frame pixel
};
CockpitLayout CockpitLayoutFor(int width, int height);

// Why the engine would mishandle the picture: empty when it does not. A sky picture is
// drawn by the sprite filler: both sides a power of two, the width from 16 to 256.
std::string RefuseSkyPicture(const BmpImage& picture);
// An overlay is painted as one run with the frame's row stride: exactly frame-wide.
std::string RefuseOverlay(const BmpImage& overlay, int frameWidth);

// The pictures themselves.
BmpImage SkyPicture();
BmpImage CockpitOverlay(int width, int height);

// The files for a frame of width x height; throws std::invalid_argument with the
// reason when any is refused.
DataSet RenderData(int width, int height);

}  // namespace dmtools
