// The second game's space background: the first game's background object (pictures
// as directions, stars from a seed) with the second game's pass. The pictures are
// sprites of the background's sprite layer, moved every frame to where their
// direction lands; the view can be filled with a four-corner gradient that follows
// the camera or with an animated plasma; the stars are larger; and the hyperspace
// tunnel (textured from an angle and a depth table) blends over the view during a jump.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "g3d/g3dbgstars.h"

class CVLAYER_SPRITES;
class CVSPRITE;

namespace game2 {

// Flags of the second game's background beside G3DBG_CLEAR, G3DBG_PICTURES and G3DBG_STARS.
constexpr int32_t G3DBG_GRADIENT = 0x8;  // the gradient sky; pictures are drawn lightening
constexpr int32_t G3DBG_TUNNEL = 0x10;   // the hyperspace tunnel is available
constexpr int32_t G3DBG_PLASMA = 0x20;   // the warp plasma instead of pictures, gradient and stars

// The tunnel's area: rows 0 to 499 of the frame, 480 columns, one table byte per pixel.
constexpr int32_t kTunnelWidth = 480;
constexpr int32_t kTunnelHeight = 500;
constexpr int32_t kTunnelPixels = kTunnelWidth * kTunnelHeight;
// The tunnel's texture: 64 x 64 RGB565 texels.
constexpr int32_t kTunnelTexels = 64 * 64;

// The tunnel's states.
enum G3DTunnelState : int32_t { TUNNEL_TO_COLOR = 0, TUNNEL_TO_WHITE = 1, TUNNEL_WHITE = 2, TUNNEL_FROM_WHITE = 3 };

// A gradient colour in channel units: red and blue 0 to 31, green 0 to 63.
struct G3DBGColour {
    int32_t r = 0, g = 0, b = 0;
};

class G3DBGStars : public ::G3DBGStars {
public:
    // No pictures, no stars, no picture layer; gradient colours A and B in channel
    // units. With G3DBG_TUNNEL the tunnel's pictures and tables are loaded.
    G3DBGStars(int32_t flags, int32_t rA, int32_t gA, int32_t bA, int32_t rB, int32_t gB, int32_t bB);
    ~G3DBGStars() override;

    // Takes each picture out of the picture layer, then deletes pictures and stars.
    void Clear() override;
    // The first game's picture, loaded the same way; with G3DBG_GRADIENT it lightens,
    // with G3DBG_PICTURES (and a picture layer) it becomes a sprite of the picture
    // layer, placed outside the view until the first pass moves it.
    void AddSprite(const char* name, G3DAngle azimuth, G3DAngle elevation, G3DAngle halfWidth,
                   G3DAngle halfHeight) override;
    void Draw(G3DScene* scene, G3DCamera* camera) override { DrawStars(scene, camera); }

    // Points the frame at the pixels, runs the background pass, then with
    // G3DBG_STARS draws the stars.
    void Paint(CVLAYER* layer, uint16_t* pixels, G3DScene* scene, G3DCamera* camera);
    // The background pass: z cleared over the clip; with G3DBG_CLEAR the camera's
    // background colour; the plasma (G3DBG_PLASMA) or the gradient (G3DBG_GRADIENT);
    // the pictures moved to their directions (hidden while the plasma shows); the
    // tunnel while it runs.
    void DrawSprites(CVLAYER* layer, G3DScene* scene, G3DCamera* camera);
    // The star field (none with G3DBG_PLASMA or while the tunnel hides the stars):
    // greys from a generator started at 4567 each frame, a star behind the camera at
    // its opposite point, 2 x 2 squares for indices with bit 1 set, 12-pixel discs
    // for the others, only inside the clip rectangle.
    void DrawStars(G3DScene* scene, G3DCamera* camera);

    // The gradient sky over the clip rectangle; the flash level fades by one.
    void DrawGradient(G3DScene* scene, G3DCamera* camera);
    // The colour (channel units) seen in a view-space direction: colour A towards
    // world +y, colour B towards world -y, lightened by the flash level.
    G3DBGColour GradientColour(const G3DCamera& camera, const G3DVector& direction) const;
    void SetGradientColours(int32_t rA, int32_t gA, int32_t bA, int32_t rB, int32_t gB, int32_t bB);
    void AddPlasmaPhase(int32_t dx, int32_t dy);

    // The hyperspace tunnel (g3dbgtunnel.cpp).
    void InitTunnel();
    void StartTunnel(G3DCamera* camera);
    void TickTunnel();
    void StopTunnel();
    // Loads a new texture picture (it must exist); it reaches the tunnel at the next start.
    int SetTunnelTexture(const char* name);
    // The first 4096 pixels of the texture picture become the texels; a picture of
    // fewer pixels keeps the old texels and warns.
    void CopyTunnelTexture();
    void DrawTunnel();
    void TunnelToColor(int32_t level);
    void TunnelToWhite(int32_t level);
    void DrawTunnelFlare();
    // "ToColor", "ToWhite", "White", "FromWhite" or "??": what the tunnel shows.
    const char* TunnelStateName() const;
    // The texel index of tunnel pixel i (row-major over the 480 x 500 area).
    int32_t TunnelTexel(int32_t i) const;

    int32_t NebulaSwitch = 1;                // the battle's DrawNebulas option; not read here
    CVLAYER_SPRITES* PictureLayer = nullptr;  // the layer that shows the pictures
    G3DBGColour GradientA, GradientB;
    int32_t Flash = 0;                        // brightness added to the gradient
    int32_t PlasmaPhaseX = 0, PlasmaPhaseY = 0;
    int32_t StarsShown = 1;

    // The tunnel.
    std::array<uint16_t, kTunnelTexels> TunnelTexture{};
    std::vector<uint8_t> AngleTable;  // kTunnelPixels: -32..32 as their low 8 bits
    std::vector<uint8_t> DepthTable;  // kTunnelPixels: 0..63
    int32_t TunnelRunning = 0;
    int32_t DepthOffset = 0, AngleOffset = 0;  // 16.16 texture scroll
    int32_t DepthSpeed = 0, AngleSpeed = 0;    // 16.16 per drawn frame
    std::unique_ptr<CVSPRITE> TextureSprite;
    std::unique_ptr<CVSPRITE> FlareSprite;
    int32_t StateCounter = 0;
    int32_t State = TUNNEL_TO_COLOR;

private:
    template <class Blend>
    void BlendTunnel(const std::array<uint16_t, kTunnelTexels>& table, Blend blend) const;
    // Whether InitTunnel made both tables (the blends draw nothing without them).
    bool HasTunnelTables() const;
    // Both scroll offsets advance by their speeds.
    void ScrollTunnel();
};

// The tunnel's tables (g3dbgtunnel.cpp).
class G3DTunnelTables {
public:
    // "gfx\efx\tunnelarrays.dat": the angle table, then the depth table.
    static const char* const FileName;
    // Computes both tables (kTunnelPixels bytes each).
    static void Compute(std::vector<uint8_t>& angle, std::vector<uint8_t>& depth);
    // Reads the file through the file system; a file of another length than
    // 2 x kTunnelPixels is refused with a warning. Otherwise (or when missing) the
    // tables are computed and written as a loose file; a failed write is silent.
    static void Load(std::vector<uint8_t>& angle, std::vector<uint8_t>& depth);
    // Writes the file below the working folder through a temporary file renamed
    // over it; false when it could not.
    static bool Write(const std::vector<uint8_t>& angle, const std::vector<uint8_t>& depth);
};

// c scaled by k / 32 per channel (k 0 to 32).
uint16_t G3DScale565(uint16_t c, int32_t k);

}  // namespace game2
