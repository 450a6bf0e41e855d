// The hyperspace tunnel of the second game's background: its tables (from the file
// system, else computed and written for the next start), its state machine and the
// blends that carry the view into the tunnel and the tunnel into white.
#include "game2/g3dbgstars2.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>

#include "base/filesys/cvfilesys.h"
#include "base/filesys/cvlooseresolve.h"
#include "base/libc/cverror.h"
#include "base/libc/cvtools.h"
#include "base/sprites/bitmap/cvbitmap.h"
#include "base/sprites/cvsprite.h"
#include "base/sprites/cvspritebase.h"
#include "g3d/g3draster.h"
#include "g3d/g3dwrap.h"
#include "game2/g3dbgraster.h"

namespace game2 {

namespace {

// The tables' vanishing point within the 480 x 500 area. The flare is centred here too.
constexpr int32_t kCentreX = 240, kCentreY = 250;
// Per tick: the scroll's acceleration and the state counters' steps.
constexpr int32_t kDepthAcceleration = 3072;
// StateCounter is 16.16, and 32 levels is 2097152. At 15000 a tick, that takes 140 ticks, since
// 139 ticks give only 2085000. At 0x10000 a tick, it takes 32 ticks.
constexpr int32_t kToColorStep = 15000, kToWhiteStep = 0x10000;
constexpr int32_t kLevels = 32;

// The part of the tunnel's area that lies inside the frame.
int32_t AreaColumns()
{
    // Clamping to the frame keeps the blends and the white fill inside G3DFrame when the frame is
    // smaller than the tunnel's area.
    return std::min(kTunnelWidth, G3DFrameWidth);
}

int32_t AreaRows()
{
    return std::min(kTunnelHeight, G3DFrameHeight);
}

// The texel a pixel shows: its angle picks the row, its depth the column, each moved
// by its scroll offset's whole part.
uint32_t TexelOf(uint8_t angle, uint8_t depth, uint32_t angleShift, uint32_t depthShift)
{
    // The angle picks the texel row (bits 6 to 11) and the depth picks the column (bits 0 to 5).
    // Negative angles are stored as 224 to 255 and wrap like the rest, because 256 is a multiple
    // of 64. For example, angle 224 with shift 40 gives 264 & 63 = 8, the same as -32 + 40.
    return ((angle + angleShift) & 63) << 6 | ((depth + depthShift) & 63);
}

}  // namespace

const char* const G3DTunnelTables::FileName = "gfx\\efx\\tunnelarrays.dat";

uint16_t G3DScale565(uint16_t c, int32_t k)
{
    // Red and blue in one product: blue times k (at most 31 x 32) stays below bit 11,
    // so it never reaches red's bits; the result equals three separate products.
    const uint32_t u = c, s = static_cast<uint32_t>(k);
    // For example, white at k = 16: red and blue become 31 * 16 >> 5 = 15 and green 63 * 16 >> 5 =
    // 31, giving 0x7BEF. k = 32 leaves c unchanged, and k = 0 gives black.
    return static_cast<uint16_t>(((u & 0xF81F) * s >> 5 & 0xF81F) | ((u & 0x7E0) * s >> 5 & 0x7E0));
}

void G3DTunnelTables::Compute(std::vector<uint8_t>& angle, std::vector<uint8_t>& depth)
{
    angle.assign(static_cast<size_t>(kTunnelPixels), 0);
    // Both tables start zeroed, so the centre pixel, where the distance is 0, keeps depth 0.
    depth.assign(static_cast<size_t>(kTunnelPixels), 0);
    for (int32_t y = 0; y < kTunnelHeight; ++y) {
        for (int32_t x = 0; x < kTunnelWidth; ++x) {
            const double dx = x - kCentreX, dy = y - kCentreY;
            const size_t i = static_cast<size_t>(y) * kTunnelWidth + static_cast<size_t>(x);
            const double distance = std::sqrt(dx * dx + dy * dy);
            // Depth is 2048 / distance modulo 64. Distance 32 gives 0 and distance 100 gives 20,
            // so the texture's columns repeat ever faster towards the centre.
            if (distance > 0)
                depth[i] = static_cast<uint8_t>(static_cast<int32_t>(2048.0 / distance) % 64);
            // 3.1416 stands for pi as the tables were always made.
            const auto a = static_cast<int32_t>(std::atan2(dy, dx) * 32.0 / 3.1416);
            // atan2 spans minus to plus pi, so the scaled angle lies in -32 to 32. A pixel right
            // of the centre gives 0, and a negative value such as -8 is stored as 248.
            angle[i] = static_cast<uint8_t>(a & 0xFF);
        }
    }
}

void G3DTunnelTables::Load(std::vector<uint8_t>& angle, std::vector<uint8_t>& depth)
{
    uint8_t* data = nullptr;
    uint32_t length = 0;
    const size_t half = static_cast<size_t>(kTunnelPixels);
    // A return of 0 is taken as success. The buffer is freed below whether or not its length fits.
    if (CvFileSys && CvFileSys->LoadWholeFileA(FileName, &data, &length) == 0) {
        // The file must hold both tables back to back, 2 x 240000 bytes.
        const bool fits = length == 2 * half;
        if (fits) {
            angle.assign(data, data + half);
            depth.assign(data + half, data + 2 * half);
        }
        delete[] data;
        if (fits)
            return;
        CV_WARNING(L"tunnel tables", (CvWiden(FileName) + L": " + std::to_wstring(length) + L" bytes, not " +
                                      std::to_wstring(2 * half) + L"; the tables are computed again")
                                         .c_str());
    }
    Compute(angle, depth);
    // Write's result is ignored, because the computed tables are used either way.
    Write(angle, depth);
}

bool G3DTunnelTables::Write(const std::vector<uint8_t>& angle, const std::vector<uint8_t>& depth)
{
    std::string path;
    // Checking both sizes first means any file written here has exactly the length that Load
    // accepts.
    if (angle.size() != static_cast<size_t>(kTunnelPixels) || depth.size() != static_cast<size_t>(kTunnelPixels) ||
        !CvResolveLoosePath(CvWiden(FileName).c_str(), true, path))
        return false;
    // The data goes to a temporary file first, and only a file that was fully written, flushed and
    // closed is renamed to the real name. On any failure the temporary file is removed.
    const std::string temp = path + ".tmp";
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file)
        return false;
    bool ok = std::fwrite(angle.data(), 1, angle.size(), file) == angle.size() &&
              std::fwrite(depth.data(), 1, depth.size(), file) == depth.size() && std::fflush(file) == 0;
    // fclose runs even after a failed write, so the handle is always released.
    ok = std::fclose(file) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok)
        std::remove(temp.c_str());
    return ok;
}

void G3DBGStars::InitTunnel()
{
    // Load failures are not tested here. DrawTunnelFlare and CopyTunnelTexture check the bitmaps
    // when they use them.
    FlareSprite = std::make_unique<CVSPRITE>();
    FlareSprite->LoadBitmapA("gfx\\background\\tunnelflare.bmp", 1, 0);
    TextureSprite = std::make_unique<CVSPRITE>();
    TextureSprite->LoadBitmapA("gfx\\background\\tunneltex.bmp", 1, 0);
    DepthSpeed = 0;
    AngleSpeed = 0;
    G3DTunnelTables::Load(AngleTable, DepthTable);
}

void G3DBGStars::StartTunnel(G3DCamera*)
{
    // Each start resets the scroll and begins at level 0 of the fade to colour. Copying the
    // texture here is why SetTunnelTexture takes effect only at the next start.
    TunnelRunning = 1;
    DepthOffset = 0;
    AngleOffset = 0;
    DepthSpeed = 1;
    AngleSpeed = 0;
    StateCounter = 0;
    State = TUNNEL_TO_COLOR;
    CopyTunnelTexture();
    StarsShown = 0;
}

void G3DBGStars::TickTunnel()
{
    // Keeps the gradient's flash off during the jump.
    Flash = 0;
    // The depth speed grows by 3072 a tick without a cap. After 64 ticks it is 196609, about three
    // texels per drawn frame.
    DepthSpeed = G3DWrapAdd(DepthSpeed, kDepthAcceleration);
    if (State == TUNNEL_TO_COLOR) {
        StateCounter += kToColorStep;
        // After a switch the counter restarts, so the next state begins at level 0. TUNNEL_WHITE
        // has no step and stays until StopTunnel or the next start.
        if ((StateCounter >> 16) >= kLevels) {
            State = TUNNEL_TO_WHITE;
            StateCounter = 0;
        }
    } else if (State == TUNNEL_TO_WHITE) {
        StateCounter += kToWhiteStep;
        if ((StateCounter >> 16) >= kLevels) {
            State = TUNNEL_WHITE;
            StateCounter = 0;
        }
    }
}

void G3DBGStars::StopTunnel()
{
    // State, texels and offsets are left as they are; StartTunnel resets them.
    TunnelRunning = 0;
    DepthSpeed = 0;
    AngleSpeed = 0;
    StarsShown = 1;
}

int G3DBGStars::SetTunnelTexture(const char* name)
{
    // The old sprite is replaced at once, but the texels already in TunnelTexture remain until
    // CopyTunnelTexture runs.
    TextureSprite = std::make_unique<CVSPRITE>();
    return TextureSprite->LoadBitmapA(name, 1, 0);
}

void G3DBGStars::CopyTunnelTexture()
{
    const CVBITMAP* bitmap = TextureSprite && TextureSprite->pBase ? TextureSprite->pBase->pBmp : nullptr;
    const bool plain = bitmap && bitmap->pPixels && !(bitmap->Flags & GFX_RLE);
    // The area is computed in 64 bits; a picture passes by its pixel count, not by each side.
    if (!plain || static_cast<int64_t>(bitmap->Width) * bitmap->Height < kTunnelTexels) {
        CV_WARNING(L"tunnel texture", L"The tunnel texture is not a plain picture of 64 x 64 pixels or more; the "
                                      L"tunnel keeps its texels");
        return;
    }
    std::copy(bitmap->pPixels, bitmap->pPixels + kTunnelTexels, TunnelTexture.begin());
}

const char* G3DBGStars::TunnelStateName() const
{
    switch (State) {
    case TUNNEL_TO_COLOR: return "ToColor";
    case TUNNEL_TO_WHITE: return "ToWhite";
    case TUNNEL_WHITE: return "White";
    case TUNNEL_FROM_WHITE: return "FromWhite";
    default: return "??";
    }
}

int32_t G3DBGStars::TunnelTexel(int32_t i) const
{
    const size_t k = static_cast<size_t>(i);
    return static_cast<int32_t>(TexelOf(AngleTable[k], DepthTable[k], static_cast<uint32_t>(AngleOffset >> 16),
                                        static_cast<uint32_t>(DepthOffset >> 16)));
}

void G3DBGStars::DrawTunnel()
{
    // The level is the counter's whole part, capped at 32.
    const int32_t level = std::min(StateCounter >> 16, kLevels);
    switch (State) {
    case TUNNEL_TO_COLOR: TunnelToColor(level); break;
    case TUNNEL_TO_WHITE: TunnelToWhite(level); break;
    case TUNNEL_WHITE:
        // White is written straight into the frame without the tables, so it shows even when they
        // are missing.
        for (int32_t y = 0; y < AreaRows(); ++y)
            std::fill_n(G3DFrame + static_cast<ptrdiff_t>(y) * G3DFrameWidth, AreaColumns(), uint16_t(0xFFFF));
        break;
    default: break;
    }
}

bool G3DBGStars::HasTunnelTables() const
{
    return AngleTable.size() == static_cast<size_t>(kTunnelPixels) &&
           DepthTable.size() == static_cast<size_t>(kTunnelPixels);
}

// Each pixel of the tunnel's area inside the frame becomes blend(frame pixel, table
// entry of its texel).
template <class Blend>
void G3DBGStars::BlendTunnel(const std::array<uint16_t, kTunnelTexels>& table, Blend blend) const
{
    const uint8_t* angle = AngleTable.data();
    const uint8_t* depth = DepthTable.data();
    // The whole parts are taken once per frame. A negative offset becomes a large unsigned shift,
    // which wraps modulo 64 in TexelOf like any other value.
    const auto angleShift = static_cast<uint32_t>(AngleOffset >> 16), depthShift = static_cast<uint32_t>(DepthOffset >> 16);
    const int32_t columns = AreaColumns();
    for (int32_t y = 0; y < AreaRows(); ++y) {
        uint16_t* row = G3DFrame + static_cast<ptrdiff_t>(y) * G3DFrameWidth;
        // Table rows step by the fixed 480, while frame rows step by G3DFrameWidth.
        const uint8_t* a = angle + static_cast<ptrdiff_t>(y) * kTunnelWidth;
        const uint8_t* d = depth + static_cast<ptrdiff_t>(y) * kTunnelWidth;
        for (int32_t x = 0; x < columns; ++x)
            row[x] = blend(row[x], table[TexelOf(a[x], d[x], angleShift, depthShift)]);
    }
}

void G3DBGStars::TunnelToColor(int32_t level)
{
    if (!HasTunnelTables())
        return;
    // The texture is scaled once into 4096 entries, so each of up to 240000 pixels needs one
    // lookup instead of one scale.
    std::array<uint16_t, kTunnelTexels> table;
    for (size_t k = 0; k < table.size(); ++k)
        table[k] = G3DScale565(TunnelTexture[k], level);
    const int32_t keep = kLevels - level;
    // At level 12 with both channels at 31, the texel gives 31 * 12 >> 5 = 11 and the frame gives
    // 31 * 20 >> 5 = 19, a total of 30. The two weights sum to 32, so a channel never passes its
    // top and never carries.
    BlendTunnel(table, [keep](uint16_t pixel, uint16_t t) { return static_cast<uint16_t>(G3DScale565(pixel, keep) + t); });
    // Scrolling happens only when a frame is drawn; ticks between draws accelerate without moving
    // the texture.
    ScrollTunnel();
    DrawTunnelFlare();
}

void G3DBGStars::TunnelToWhite(int32_t level)
{
    if (!HasTunnelTables())
        return;
    const uint16_t white = G3DScale565(0xFFFF, level);
    std::array<uint16_t, kTunnelTexels> table;
    for (size_t k = 0; k < table.size(); ++k)
        table[k] = static_cast<uint16_t>(G3DScale565(TunnelTexture[k], kLevels - level) + white);
    BlendTunnel(table, [](uint16_t, uint16_t t) { return t; });
    ScrollTunnel();
    DrawTunnelFlare();
}

void G3DBGStars::ScrollTunnel()
{
    DepthOffset = G3DWrapAdd(DepthOffset, DepthSpeed);
    AngleOffset = G3DWrapAdd(AngleOffset, AngleSpeed);
}

void G3DBGStars::DrawTunnelFlare()
{
    const CVBITMAP* bitmap = FlareSprite && FlareSprite->pBase ? FlareSprite->pBase->pBmp : nullptr;
    // Only an uncompressed picture with pixels is drawn, centred on the tunnel's centre, over the
    // tunnel just blended.
    if (!bitmap || !bitmap->pPixels || (bitmap->Flags & GFX_RLE))
        return;
    G3DBGRaster::AddBlit(bitmap->pPixels, kCentreX - bitmap->Width / 2, kCentreY - bitmap->Height / 2,
                         bitmap->Width, bitmap->Height);
}

}  // namespace game2
