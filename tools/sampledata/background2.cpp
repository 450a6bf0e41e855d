/*
 * Produces the second game's background sample files. These are a tunnel flare and two glow
 * pictures made from a radial fade, a banded 64 x 64 tunnel texture, a 512 x 512 palette-indexed
 * ripple picture, and the INI file that names the glows. Background2Data builds the three tunnel
 * and ripple pictures and runs both refusal checks on them before anything is encoded. It then
 * stores each encoded file in the data set under its path. Each refusal function returns a reason,
 * empty when the picture has the size the game reads.
 */
#include "tools/sampledata/background2.h"

#include "tools/iniwriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace dmtools {

namespace {

constexpr int kTunnelTextureSide = 64;
constexpr int kRippleSide = 512;
constexpr int kTunnelAreaWidth = 480, kTunnelAreaHeight = 500;

// Each channel is clamped before packing as 0xRRGGBB, so an out-of-range value cannot spill into a
// neighbouring channel.
uint32_t Rgb(int r, int g, int b)
{
    auto c = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
    return c(r) << 16 | c(g) << 8 | c(b);
}

// A round picture: colour fading out from the centre, black (transparent) outside.
BmpImage Glow(int side, uint32_t colour)
{
    BmpImage image;
    image.width = image.height = side;
    const double half = side / 2.0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Distance of the pixel's centre from the picture's centre, measured in radii. The
            // weight k falls off as (1 - d)^2 and is 0 from the rim outwards. For side 96, a pixel
            // centre 24 from the middle gives d = 0.5 and k = 0.25, turning the flare colour (200,
            // 220, 255) into (50, 55, 63).
            const double d = std::hypot(x + 0.5 - half, y + 0.5 - half) / half;
            const double k = d >= 1.0 ? 0.0 : (1.0 - d) * (1.0 - d);
            image.pixels.push_back(Rgb(static_cast<int>(((colour >> 16) & 255) * k),
                                       static_cast<int>(((colour >> 8) & 255) * k),
                                       static_cast<int>((colour & 255) * k)));
        }
    }
    return image;
}

}  // namespace

std::string RefuseTunnelPictures(const BmpImage& flare, const BmpImage& texture)
{
    if (texture.width != kTunnelTextureSide || texture.height != kTunnelTextureSide)
        return "the tunnel texture is " + std::to_string(texture.width) + " x " + std::to_string(texture.height) +
               " pixels; the tunnel reads 64 x 64";
    // A flare with a zero or negative side is refused as well as one that is too large.
    if (flare.width <= 0 || flare.height <= 0 || flare.width > kTunnelAreaWidth || flare.height > kTunnelAreaHeight)
        return "the tunnel flare is " + std::to_string(flare.width) + " x " + std::to_string(flare.height) +
               " pixels; it must fit the tunnel's 480 x 500 area";
    return "";
}

std::string RefuseRippleTexture(const BmpImage& texture)
{
    if (texture.width != kRippleSide || texture.height != kRippleSide)
        return "the ripple picture is " + std::to_string(texture.width) + " x " + std::to_string(texture.height) +
               " pixels; the ripple reads 512 x 512";
    return "";
}

BmpImage SampleTunnelFlare()
{
    return Glow(96, Rgb(200, 220, 255));
}

BmpImage SampleTunnelTexture()
{
    // Bands around the tunnel (rows are angles) crossed by rings (columns are depths).
    BmpImage image;
    image.width = image.height = kTunnelTextureSide;
    for (int y = 0; y < kTunnelTextureSide; ++y)
        for (int x = 0; x < kTunnelTextureSide; ++x) {
            // Rings win over bands: every 16th column starts a 3-wide ring and every 8th row a
            // 2-high band. Elsewhere the blue channel runs 70..101 with x modulo 32.
            const bool ring = (x & 15) < 3, band = (y & 7) < 2;
            image.pixels.push_back(ring ? Rgb(120, 200, 255) : band ? Rgb(40, 80, 200) : Rgb(10, 20, 70 + (x & 31)));
        }
    return image;
}

BmpImage SampleRippleTexture()
{
    // A 256-colour picture: concentric waves over a diagonal sweep.
    BmpImage image;
    image.width = image.height = kRippleSide;
    image.bits = 8;
    // Palette entry i is (i/2, 64 + i/3, 128 + i/2); for example, entry 255 gives (127, 149, 255).
    for (int i = 0; i < 256; ++i)
        image.palette.push_back(Rgb(i / 2, 64 + i / 3, 128 + i / 2));
    for (int y = 0; y < kRippleSide; ++y)
        for (int x = 0; x < kRippleSide; ++x) {
            const double d = std::hypot(x - 256.0, y - 256.0);
            // The wave spans 16..176 and the sweep (x + y) / 16 adds 0..63. The clamp keeps every
            // index in 1..255, so palette entry 0 is never used. At the centre d = 0 and the index
            // is 96 + 32 = 128.
            const int wave = static_cast<int>(96 + 80 * std::sin(d / 9.0));
            image.pixels.push_back(static_cast<uint32_t>(std::clamp(wave + (x + y) / 16, 1, 255)));
        }
    return image;
}

DataSet Background2Data()
{
    const BmpImage flare = SampleTunnelFlare(), texture = SampleTunnelTexture(), ripple = SampleRippleTexture();
    // The tunnel pictures are checked first and the ripple only if they pass, so the exception
    // carries the first reason found.
    std::string why = RefuseTunnelPictures(flare, texture);
    if (why.empty())
        why = RefuseRippleTexture(ripple);
    if (!why.empty())
        throw std::runtime_error(why);
    DataSet set;
    // The two glow pictures below are written under the same paths that the INI's giant and moon
    // keys name, so the paths must change together.
    set[kTunnelFlare] = WriteBmp(flare);
    set[kTunnelTexture] = WriteBmp(texture);
    set[kRippleTexture] = WriteBmp(ripple);
    set["gfx/background/giant2.bmp"] = WriteBmp(Glow(128, Rgb(255, 150, 60)));
    set["gfx/background/moon2.bmp"] = WriteBmp(Glow(48, Rgb(150, 170, 220)));
    // Key: picture, azimuth, elevation, half width, half height (angles of 4096 a turn).
    set[kBackground2File] = WriteIni({{kBackground2Section,
                                       {{"StarSeed", {IniNumber(2024)}},
                                        {"StarNum", {IniNumber(400)}},
                                        {"giant", {IniText("gfx/background/giant2.bmp"), IniNumber(1024),
                                                   IniNumber(1024), IniNumber(160), IniNumber(160)}},
                                        {"moon", {IniText("gfx/background/moon2.bmp"), IniNumber(1300),
                                                  IniNumber(900), IniNumber(60), IniNumber(60)}}}}});
    return set;
}

}  // namespace dmtools
