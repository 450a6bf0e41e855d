/*
 * Draws three still scenes of the second game's renderer into a private 480 x 640 frame and
 * gathers a note for each failed check. Game2Stills builds one Stills, whose constructor points
 * the renderer's global frame at its own buffer and whose destructor puts back the frame, clip
 * rectangle and dither flag, then calls Model, Additive and Sky in that order. Each scene clears
 * colour and the global depth buffer, draws, hands the frame to the write callback and counts
 * pixels to judge the result. Sky runs under the clip rectangle that Additive set, since it sets
 * none of its own.
 */
#include "tools/renderdemo/game2stills.h"

#include <algorithm>
#include <cstdio>

#include "g3d/g3daddpixel.h"
#include "g3d/g3dadvmodel.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3draster.h"
#include "g3d/g3dscene.h"
#include "game2/g3dskysphere.h"
#include "tools/sampledata/sky2.h"

namespace renderdemo {

namespace {

constexpr int32_t kOne = 65536;
constexpr int kWidth = 480, kHeight = 640, kViewRows = 512;
// Sky clears to this value so that the pixels the sky did not write can be counted.
constexpr uint16_t kUntouched = 0x1234;

class Stills {
public:
    // The globals are saved before the frame pointer is redirected, so the destructor can restore
    // them whatever the scenes left behind.
    explicit Stills(const std::function<void(const char*, const uint16_t*)>& write)
        : write_(write), frame_(static_cast<size_t>(kWidth) * kHeight, kUntouched), savedFrame_(G3DFrame),
          savedClip_(G3DClipRect), savedDither_(G3DDitherTextures)
    {
        G3DFrame = frame_.data();
    }
    ~Stills()
    {
        G3DFrame = savedFrame_;
        G3DClipRect = savedClip_;
        G3DDitherTextures = savedDither_;
    }

    // Both passes draw the same drone 4 units ahead and keep their colours and depths. The checks
    // ask for more than 20000 non-black pixels, dithering changing more than 500 but fewer than
    // half of them, and identical depth buffers.
    void Model()
    {
        G3DCamera camera(0, kViewRows, 0, kWidth, 1365, 682, 256);
        G3DScene scene(nullptr);
        scene.SetCamera(&camera);
        scene.IsLight = 1;
        G3DAdvModel drone;
        drone.SetModel("sample/drone_0.g3d", 100 * kOne, "sample/drone_0.g3d", 100 * kOne, "sample/drone_0.g3d",
                       200 * kOne, 0);
        drone.Pos.Set(0, 0, 4 * kOne);
        drone.SetRotation(200, 300, 100, kOne);
        std::vector<uint16_t> frames[2], depths[2];
        for (int dither = 0; dither < 2; ++dither) {
            // Resetting depth as well as colour keeps the second pass from being hidden by the
            // depths of the first.
            Clear(0);
            G3DDitherTextures = dither;
            drone.Draw(&scene, &camera);
            write_(dither ? "renderdemo_640_model_dithered.bmp" : "renderdemo_640_model_plain.bmp", frame_.data());
            frames[dither] = frame_;
            // Copies as many depth entries as the frame has pixels, so G3DZBuffer must hold at
            // least 480 x 640 entries.
            depths[dither].assign(G3DZBuffer, G3DZBuffer + frame_.size());
        }
        size_t drawn = 0, changed = 0;
        for (size_t i = 0; i < frame_.size(); ++i) {
            drawn += frames[0][i] != 0;
            changed += frames[0][i] != frames[1][i];
        }
        Expect(drawn > 20000, "the magnified model covers " + std::to_string(drawn) + " pixels");
        Expect(changed > 500 && changed < drawn / 2,
               "dithering changes " + std::to_string(changed) + " of its pixels (some, not most)");
        Expect(depths[0] == depths[1], "dithering leaves the depths as they were");
        std::printf("model: %zu pixels drawn, %zu changed by dithering\n", drawn, changed);
    }

    // Only the top 512 rows are drawn into. Every texel has 0x4000 set, so a drawn pixel is never
    // black and black marks the pixels a triangle left alone.
    void Additive()
    {
        G3DClipRect = G3DRect{0, 0, kWidth, kViewRows};
        Clear(0);
        // A ramp of dim colours, 16 x 16, added twice where the triangles overlap.
        uint16_t texels[256];
        for (int i = 0; i < 256; ++i)
            texels[i] = static_cast<uint16_t>(((i & 15) << 1) | (((i >> 4) & 15) << 7) | 0x4000);
        const G3DTexels bitmap{texels, 16, 16};
        const G3DScreenVertex a{60, 80, 0, 0, 0, 0}, b{420, 140, 15, 0, 0, 0}, c{120, 440, 0, 15, 0, 0};
        const G3DScreenVertex d{400, 60, 15, 0, 0, 0}, e{360, 460, 15, 15, 0, 0}, f{40, 300, 0, 15, 0, 0};
        G3DRaster::DrawTriAddEmptyZ(&a, &b, &c, &bitmap, 0);
        // This snapshot separates the first triangle's pixels from the second's.
        const std::vector<uint16_t> first = frame_;
        G3DRaster::DrawTriAddEmptyZ(&d, &e, &f, &bitmap, 1);
        write_("renderdemo_640_additive.bmp", frame_.data());
        // Where the first triangle drew, the second added nothing.
        size_t firstDrawn = 0, secondOnly = 0, changedTwice = 0;
        for (size_t i = 0; i < frame_.size(); ++i) {
            firstDrawn += first[i] != 0;
            secondOnly += first[i] == 0 && frame_[i] != 0;
            // A pixel counts here when the first triangle had drawn it and the second altered it;
            // the check needs none.
            changedTwice += first[i] != 0 && frame_[i] != first[i];
        }
        Expect(firstDrawn > 10000 && secondOnly > 10000, "both triangles drawn");
        Expect(changedTwice == 0, std::to_string(changedTwice) + " pixels added twice");
        std::printf("additive: %zu pixels of the first, %zu of the second alone, %zu added twice\n", firstDrawn,
                    secondOnly, changedTwice);
    }

    // Two headings are drawn, along +z and a quarter turn to -x. The 480 x 512 view is 245760
    // pixels, so the 61440 pixels below it must all still hold kUntouched, and the two frames must
    // differ.
    void Sky()
    {
        G3DCamera camera(0, kViewRows, 0, kWidth, 1365, 682, 256);
        G3DSkySphere sky(dmtools::kSkyMaterial);
        Expect(sky.Material >= 0, "the sky material loads");
        std::vector<uint16_t> frames[2];
        for (int heading = 0; heading < 2; ++heading) {
            Clear(kUntouched);
            const G3DVector forward = heading == 0 ? G3DVector(0, 0, kOne) : G3DVector(-kOne, 0, 0);
            camera.SetAxes(forward, G3DVector(0, -kOne, 0));
            sky.Draw(nullptr, &camera);
            write_(heading == 0 ? "renderdemo_640_sky_ahead.bmp" : "renderdemo_640_sky_quarter.bmp", frame_.data());
            const size_t view = static_cast<size_t>(kWidth) * kViewRows;
            const size_t left = static_cast<size_t>(std::count(frame_.begin(), frame_.begin() + view, kUntouched));
            const size_t below = static_cast<size_t>(std::count(frame_.begin() + view, frame_.end(), kUntouched));
            Expect(left == 0, "the sky covers the view (" + std::to_string(left) + " pixels left)");
            Expect(below == frame_.size() - view, "the sky stays in the view");
            frames[heading] = frame_;
        }
        Expect(frames[0] != frames[1], "a quarter turn shows another part of the sky");
    }

    std::vector<std::string> notes;

private:
    // The depth buffer is filled with 0xFFFF, the largest 16-bit value.
    void Clear(uint16_t colour)
    {
        std::fill(frame_.begin(), frame_.end(), colour);
        std::fill_n(G3DZBuffer, frame_.size(), uint16_t(0xFFFF));
    }
    void Expect(bool ok, const std::string& what)
    {
        if (!ok) notes.push_back("second game's stills: " + what);
    }

    std::function<void(const char*, const uint16_t*)> write_;
    std::vector<uint16_t> frame_;
    uint16_t* savedFrame_;
    G3DRect savedClip_;
    int32_t savedDither_;
};

}  // namespace

// The notes are copied into the return value before the destructor restores the renderer's
// globals.
std::vector<std::string> Game2Stills(const std::function<void(const char*, const uint16_t*)>& write)
{
    Stills stills(write);
    stills.Model();
    stills.Additive();
    stills.Sky();
    return stills.notes;
}

}  // namespace renderdemo
