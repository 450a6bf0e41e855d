/*
 * Builds the render demo's extra files: a two-colour spark model written through AddModelSet, a
 * procedural 128 x 64 sky picture, and a cockpit overlay exactly as wide as the frame. RenderData
 * draws both pictures and checks them with RefuseSkyPicture and RefuseOverlay before adding any
 * file. On refusal it throws std::invalid_argument naming the file. CockpitLayoutFor holds the
 * dashboard geometry that the overlay drawing uses and that callers can use to find a lamp or
 * frame pixel.
 */
#include "tools/sampledata/render.h"

#include "tools/sampledata/models.h"

#include <cmath>
#include <stdexcept>

namespace dmtools {

namespace {

// The unit length in the model's integer coordinates: the normal {0, 0, -kOne} is a unit vector.
constexpr int32_t kOne = 65536;

bool PowerOfTwo(int32_t side)
{
    // side & (side - 1) clears the lowest set bit, leaving zero only for a single-bit value: 128 &
    // 127 = 0, but 96 & 95 = 64; zero and negatives fail the first test.
    return side > 0 && (side & (side - 1)) == 0;
}

// A small double pyramid in two colours, untextured: a spark seen from afar.
G3dmModel Spark()
{
    G3dmModel m;
    m.tmap = {{0xFFF0A0, ""}, {0xF08020, ""}};
    const int32_t r = kOne / 2;
    // Four points on a ring of radius r around the z axis, plus tips at +2r and -2r on z.
    m.vertices = {{r, 0, 0}, {-r, 0, 0}, {0, r, 0}, {0, -r, 0}, {0, 0, 2 * r}, {0, 0, -2 * r}};
    // The first four triangles meet at the +z tip (vertex 4) and the last four at the -z tip
    // (vertex 5), with reversed winding.
    const uint16_t tris[8][3] = {{0, 2, 4}, {2, 1, 4}, {1, 3, 4}, {3, 0, 4},
                                 {2, 0, 5}, {1, 2, 5}, {3, 1, 5}, {0, 3, 5}};
    for (int i = 0; i < 8; ++i) {
        G3dmFace face;
        face.vertices = {tris[i][0], tris[i][1], tris[i][2]};
        // Neighbouring faces alternate between the two colours.
        face.tmap = static_cast<uint16_t>(i % 2);
        face.flags = kG3dmTwoSided;
        // Every face refers to normal 0, the single normal set below.
        face.normals = {0, 0, 0};
        m.faces.push_back(face);
    }
    m.normals = {{0, 0, -kOne}};
    return m;
}

}  // namespace

CockpitLayout CockpitLayoutFor(int width, int height)
{
    // The dashboard takes the bottom sixth: for 640 x 480 it starts at row 400, the lamp sits at
    // (320, 440), and (4, 240) lies in the 8-pixel side border.
    const int dashboardTop = height - height / 6;
    return {dashboardTop, width / 2, dashboardTop + (height - dashboardTop) / 2, 4, height / 2};
}

std::string RefuseSkyPicture(const BmpImage& picture)
{
    // Both sides must pass; e.g. 128 x 64 passes, while 100 x 64 is refused before the width range
    // is checked.
    if (!PowerOfTwo(picture.width) || !PowerOfTwo(picture.height))
        return "sides " + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
               " are not powers of two (the sprite filler masks texel coordinates)";
    if (picture.width < 16 || picture.width > 256)
        return "width " + std::to_string(picture.width) + " is outside 16 to 256 (the sprite filler's rows)";
    return "";
}

std::string RefuseOverlay(const BmpImage& overlay, int frameWidth)
{
    // Only an exact match passes; narrower and wider overlays are both refused.
    if (overlay.width != frameWidth)
        return "width " + std::to_string(overlay.width) + " is not the frame's " + std::to_string(frameWidth) +
               " (the overlay is painted with the frame's row stride)";
    return "";
}

BmpImage SkyPicture()
{
    BmpImage image;
    image.width = 128;
    image.height = 64;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // A violet cloud brightest in its middle, fading to black at the edges.
            const double dx = (x - 63.5) / 64.0, dy = (y - 31.5) / 32.0;
            const double d = std::sqrt(dx * dx + dy * dy);
            // The sine ripple scales the glow between 0.5 and 1.0 of (1 - d); everything outside
            // the ellipse is black.
            const double glow = d >= 1.0 ? 0.0 : (1.0 - d) * (0.75 + 0.25 * std::sin(x * 0.3 + y * 0.2));
            const auto channel = [glow](double weight) { return static_cast<uint32_t>(glow * weight * 255.0); };
            // The channels pack as 0xRRGGBB; since glow is at most 1, the largest channel is 0.9 *
            // 255, which stays within a byte.
            image.pixels.push_back(channel(0.8) << 16 | channel(0.35) << 8 | channel(0.9));
        }
    }
    return image;
}

BmpImage CockpitOverlay(int width, int height)
{
    const CockpitLayout layout = CockpitLayoutFor(width, height);
    BmpImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t pixel = kOverlayKey;
            // The frame is 8 pixels at each side and 6 rows at the top; the bottom edge is covered
            // by the dashboard.
            const bool border = x < 8 || x >= width - 8 || y < 6;
            // Struts from the dashboard's corners up toward the top.
            const int rise = layout.dashboardTop - y;
            // Each strut is 9 pixels wide and moves inward by one pixel for every three rows above
            // the dashboard, mirrored at the two sides.
            const bool strut = rise > 0 && (std::abs(x - rise / 3) < 5 || std::abs(width - 1 - x - rise / 3) < 5);
            if (border || strut || y >= layout.dashboardTop)
                pixel = kCockpitFrame;
            if (y >= layout.dashboardTop && std::abs(x - layout.lampX) < 12 && std::abs(y - layout.lampY) < 6)
                pixel = kCockpitLamp;
            // Two display windows in the dashboard show the view behind.
            if (y >= layout.dashboardTop + 8 && y < height - 8 &&
                ((x > 40 && x < 160) || (x > width - 160 && x < width - 40)))
                pixel = kOverlayKey;
            image.pixels.push_back(pixel);
        }
    }
    return image;
}

DataSet RenderData(int width, int height)
{
    const BmpImage sky = SkyPicture();
    const BmpImage overlay = CockpitOverlay(width, height);
    // Both pictures are checked before any file is added, so a refusal leaves nothing written.
    std::string why = RefuseSkyPicture(sky);
    if (!why.empty())
        throw std::invalid_argument(std::string(kSkyPicture) + ": " + why);
    why = RefuseOverlay(overlay, width);
    if (!why.empty())
        throw std::invalid_argument(std::string(kCockpitOverlay) + ": " + why);
    ModelSet models;
    models.models[kSparkModel] = Spark();
    DataSet files;
    // AddModelSet adds the packed model files to files, or returns false with the reason in why.
    if (!AddModelSet(models, files, why))
        throw std::invalid_argument("render models refused: " + why);
    files[kSkyPicture] = WriteBmp(sky);
    files[kCockpitOverlay] = WriteBmp(overlay);
    return files;
}

}  // namespace dmtools
