// Shared by the scene, model, background, laser and layer tests: the asset fixture
// with a frame of the current layout, the engine's file system and both stocks (for
// sky pictures and overlays), a camera at the origin looking along z, and helpers that
// put hand-made meshes into the model registry and read the frame.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/filesys/cvfilesys.h"
#include "base/libc/cvvariant.h"
#include "base/sprites/cvbmpstock.h"
#include "base/sprites/cvspritestock.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3dmodel.h"
#include "g3d/g3draster.h"
#include "g3d/g3dscene.h"
#include "tests/g3d/g3dassettest.h"
#include "tools/bmpwriter.h"

namespace g3dtest {

constexpr int32_t kOne = 65536;

// A mesh of the given vertices (16.16) and faces, its radius as given.
struct MeshShape {
    std::vector<G3DVector> vertices;
    std::vector<G3DVector> normals;
    std::vector<G3DFace> faces;
    int32_t radius = 100 * kOne;
};

// A face over three vertices in one colour (flags as given, first normal 0).
inline G3DFace FlatFace(uint16_t a, uint16_t b, uint16_t c, uint16_t colour, uint16_t flags = 0)
{
    G3DFace f{};
    f.Vertices[0] = a;
    f.Vertices[1] = b;
    f.Vertices[2] = c;
    f.Material = 0xFFFF;
    f.Flags = flags;
    f.Colour = colour;
    return f;
}

class SceneTest : public AssetTest {
protected:
    void SetUp() override
    {
        AssetTest::SetUp();
        CvFileSys = new CVFILESYS;
        CvBmpStock = new CVBMPSTOCK;
        CvBmpStock->Init(CvFileSys);
        CvSpriteStock = new CVSPRITESTOCK;
        CvSpriteStock->Init(CvFileSys);
        UseLayout(G3DRaster::Game1Layout);
    }
    void TearDown() override
    {
        camera_.reset();
        delete CvSpriteStock;
        CvSpriteStock = nullptr;
        delete CvBmpStock;
        CvBmpStock = nullptr;
        delete CvFileSys;
        CvFileSys = nullptr;
        G3DFrame = nullptr;
        AssetTest::TearDown();
    }

    // A black frame and an empty z-buffer of the layout, and a camera over the whole frame.
    void UseLayout(const G3DFrameLayout& layout)
    {
        G3DRaster::Init(layout);
        frame_.assign(static_cast<size_t>(layout.width) * static_cast<size_t>(layout.height), 0);
        G3DFrame = frame_.data();
        camera_ = std::make_unique<G3DCamera>(0, static_cast<uint16_t>(layout.height), 0,
                                              static_cast<uint16_t>(layout.width), 1365, 1365, 256);
        scene_.SetCamera(camera_.get());
        ClearZ();
    }
    void ClearZ()
    {
        std::fill_n(G3DZBuffer, frame_.size(), uint16_t(0xFFFF));
    }

    // Stores a mesh in the model registry and answers its index.
    static int AddMesh(const MeshShape& shape, const std::string& name = "mesh")
    {
        auto mesh = std::make_unique<G3DMesh>();
        mesh->Name = name;
        mesh->Vertices = shape.vertices;
        mesh->Normals = shape.normals;
        mesh->Faces = shape.faces;
        mesh->Radius = shape.radius;
        const int slot = G3DModelFreeSlot();
        G3DModelRegistry.Store(slot, std::move(mesh));
        return slot;
    }

    // Writes a 24-bit BMP of one colour per pixel (0xRRGGBB from the function).
    template <class Colour>
    static void WriteBitmap(const std::string& name, int w, int h, Colour colour)
    {
        dmtools::BmpImage image;
        image.width = w;
        image.height = h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.pixels.push_back(colour(x, y));
        dmtest::WriteFile(name, dmtools::WriteBmp(image));
    }

    uint16_t Pixel(int x, int y) const { return frame_[static_cast<size_t>(y) * G3DFrameWidth + x]; }
    uint16_t Depth(int x, int y) const { return G3DZBuffer[static_cast<size_t>(y) * G3DFrameWidth + x]; }
    // How many pixels differ from black.
    size_t Lit() const
    {
        return static_cast<size_t>(std::count_if(frame_.begin(), frame_.end(), [](uint16_t p) { return p != 0; }));
    }

    std::vector<uint16_t> frame_;
    std::unique_ptr<G3DCamera> camera_;
    G3DScene scene_{nullptr};
};

// The running game's rows while it lives.
class VariantInUse {
public:
    explicit VariantInUse(CvVariant v) : saved_(CvGetVariant()) { CvSetVariant(v); }
    ~VariantInUse() { CvSetVariant(saved_); }

private:
    CvVariant saved_;
};

}  // namespace g3dtest
