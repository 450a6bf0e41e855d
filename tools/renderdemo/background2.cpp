#include "tools/renderdemo/background2.h"

#include "base/core/cvlayer.h"
#include "base/core/cvstockseam.h"
#include "base/filesys/cvfilesys.h"
#include "base/sprites/cvbmpstock.h"
#include "base/sprites/bitmap/cvbitmap.h"
#include "campaign/mission/zvmissionpolicy.h"
#include "campaign/mission/zvmissionstate.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3dmatrix.h"
#include "g3d/g3draster.h"
#include "g3d/g3dscene.h"
#include "g3d/g3dtables.h"
#include "game2/cvlayer_3dbackground.h"
#include "game2/cvlayer_ripple.h"
#include "game2/g3dbgstars2.h"
#include "tools/bmpwriter.h"
#include "tools/probesupport/probefolder.h"
#include "tools/sampledata/background2.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dmtools {

namespace {

constexpr int kWidth = 480, kHeight = 640, kViewRows = 512;

struct Demo {
    std::vector<uint16_t> frame = std::vector<uint16_t>(static_cast<size_t>(kWidth) * kHeight, 0);
    int failures = 0;

    uint16_t At(int x, int y) const { return frame[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)]; }
    // How many pixels of rows [top, bottom) satisfy the test.
    int Count(int top, int bottom, const std::function<bool(uint16_t)>& test) const
    {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < kWidth; ++x)
                n += test(At(x, y));
        return n;
    }
    void Write(const std::string& what)
    {
        const BmpImage image = FrameImage(frame.data(), kWidth, kHeight, kWidth * 2);
        std::ofstream(ProbeStartFolder() + "/renderdemo_bg2_" + what + ".bmp", std::ios::binary) << WriteBmp(image);
    }
    void Expect(bool ok, const std::string& frameName, const std::string& what)
    {
        std::printf("%s: %s%s\n", frameName.c_str(), what.c_str(), ok ? "" : "  <- check failed");
        failures += ok ? 0 : 1;
    }
};

bool Grey(uint16_t p)
{
    return p != 0 && p % 0x0841 == 0;
}

// The camera looks ahead, turned by yaw about y and pitched by pitch about x (G3DAngle units).
void Aim(G3DCamera& camera, int yaw, int pitch)
{
    G3DMatrix turn, tilt, both;
    G3DMatRotY(turn, yaw);
    G3DMatRotX(tilt, pitch);
    G3DMatMul(both, turn, tilt);
    G3DMatTransposeTo(camera.ViewMatrix, both);
}

}  // namespace

int RunBackground2Demo()
{
    Demo demo;
    G3DInitTables();
    G3DRaster::Init(G3DRaster::Game2Layout);
    CvFileSys = new CVFILESYS;
    CvCreateStocks(CvFileSys);
    {
        G3DCamera camera(0, kViewRows, 0, kWidth, 1365, 1365, 512);
        G3DScene scene(nullptr);
        scene.SetCamera(&camera);
        CVPAINTDATA paint{16, 2, kWidth * 2, demo.frame.data(), RECT{0, 0, kWidth, kViewRows}};
        auto* layer = new game2::CVLAYER_3DBACKGROUND(&scene, &camera, G3DBG_CLEAR | G3DBG_PICTURES | G3DBG_STARS |
                                                                          game2::G3DBG_TUNNEL);
        layer->SetSize(kWidth, kViewRows);
        game2::G3DBGStars& bg = *layer->pStars;
        bg.PictureLayer = layer;
        ZVMissionState mission(ZVMissionPolicy{});
        mission.Background.LoadA(kBackground2File);
        mission.LoadBackground(nullptr, &bg, kBackground2Section);
        auto draw = [&] {
            layer->Paint(&paint);
        };

        // 1. Stars and pictures (the pass clears the view; the pictures are sprites over it).
        Aim(camera, 40, -30);
        draw();
        demo.Write("stars");
        const int stars = demo.Count(0, kViewRows, Grey);
        const int giant = demo.Count(0, kViewRows, [](uint16_t p) { return (p >> 11) > 12 && (p & 31) < 10; });
        demo.Expect(stars > 200 && giant > 500, "stars",
                    std::to_string(stars) + " grey star pixels, " + std::to_string(giant) + " pixels of the orange giant");

        // 2. The gradient sky: the mission's background loaded again under the gradient
        // flag, so its pictures lighten the sky. Colour A (blue) lies towards world +y,
        // which is down the screen for a level camera; colour B (rust) above.
        bg.Flags = (bg.Flags & ~G3DBG_CLEAR) | game2::G3DBG_GRADIENT;
        mission.LoadBackground(nullptr, &bg, kBackground2Section);
        layer->SetGradientColours(40, 80, 255, 160, 60, 32);
        Aim(camera, 40, 200);
        draw();
        demo.Write("gradient");
        demo.Expect((demo.At(5, 500) & 31) > (demo.At(5, 5) & 31) && (demo.At(5, 5) >> 11) > (demo.At(5, 500) >> 11),
                    "gradient",
                    "top " + std::to_string(demo.At(5, 5)) + " (rust), bottom " + std::to_string(demo.At(5, 500)) +
                        " (blue)");
        // 3. The flash after a jump: a whitened sky.
        bg.Flash = 100;
        draw();
        demo.Write("flash");
        demo.Expect((demo.At(5, 5) >> 11) >= 25, "flash", "top red " + std::to_string(demo.At(5, 5) >> 11));
        bg.Flash = 0;

        // 4. The warp plasma: no pictures, gradient or stars.
        bg.Flags |= game2::G3DBG_PLASMA;
        for (int i = 0; i < 10; ++i) {
            bg.AddPlasmaPhase(3, 1);
            draw();
        }
        demo.Write("plasma");
        const int black = demo.Count(0, kViewRows, [](uint16_t p) { return p == 0; });
        demo.Expect(black == 0 && !bg.Sprites[0]->IsVisible(), "plasma",
                    "the view filled (" + std::to_string(black) + " black pixels), the pictures hidden");
        bg.Flags &= ~game2::G3DBG_PLASMA;

        // 5. The tunnel: half way into ToColor, half way into ToWhite, White, then the
        // way out (FromWhite) with the flash.
        bg.StartTunnel(&camera);
        struct Stage {
            const char* name;
            int ticks;
        };
        for (const Stage& s : {Stage{"tunnel_tocolor", 70}, Stage{"tunnel_tocolor_late", 60}, Stage{"tunnel_towhite", 26},
                               Stage{"tunnel_white", 16}}) {
            for (int i = 0; i < s.ticks; ++i) {
                bg.TickTunnel();
                draw();
            }
            demo.Write(s.name);
            const int white = demo.Count(0, 500, [](uint16_t p) { return p == 0xFFFF; });
            std::printf("%s: state %s, %d white pixels\n", s.name, bg.TunnelStateName(), white);
        }
        // Rows 0 to 499 are the tunnel's white; rows 500 to 511 keep the pass's sky,
        // which the gradient paints white in this state too; the pictures lighten.
        demo.Expect(std::string(bg.TunnelStateName()) == "White" &&
                        demo.Count(0, kViewRows, [](uint16_t p) { return p == 0xFFFF; }) == 480 * kViewRows,
                    "tunnel_white", "the whole view white");
        bg.State = game2::TUNNEL_FROM_WHITE;
        bg.Flash = 127;
        for (int i = 0; i < 30; ++i)
            draw();
        bg.StopTunnel();
        draw();
        demo.Write("tunnel_fromwhite");
        demo.Expect((demo.At(5, 5) >> 11) >= 20 && bg.Flash == 96, "tunnel_fromwhite",
                    "the flash fading (level " + std::to_string(bg.Flash) + ")");
        delete layer;
    }

    // 6. The ripple layer over the whole frame at four strengths.
    {
        CVBITMAP* texture = CvBmpStock->LoadA(kRippleTexture, 0, 1);
        game2::CVLAYER_RIPPLE ripple;
        ripple.SetSize(kWidth, kHeight);
        ripple.SetTexture(texture);
        CVPAINTDATA paint{16, 2, kWidth * 2, demo.frame.data(), RECT{0, 0, kWidth, kHeight}};
        for (int strength : {0, 40, 100, 160}) {
            ripple.Strength = strength;
            ripple.Paint(&paint);
            ripple.Paint(&paint);
            const std::string name = "ripple_" + std::to_string(strength);
            demo.Write(name);
            const int lit = demo.Count(0, kHeight, [](uint16_t p) { return p != 0; });
            demo.Expect(strength == 0 ? lit == 0 : lit > 1000, name, std::to_string(lit) + " lit pixels");
        }
        if (texture)
            CvBmpStock->Release(texture);
    }

    CvDeleteStocks();
    delete CvFileSys;
    CvFileSys = nullptr;
    G3DRaster::Free();
    G3DFreeTables();
    return demo.failures;
}

}  // namespace dmtools
