// Shared by the material, model and textured-filler tests: a temporary working folder
// with the static file system over it, the renderer started (material registry, tables)
// and writers for material and model files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/filesys/cvfilesys.h"
#include "base/sprites/bitmap/cvbitmap.h"
#include "g3d/g3dmaterial.h"
#include "g3d/g3dmodel.h"
#include "g3d/g3draster.h"
#include "g3d/g3dtables.h"
#include "tests/support/testsupport.h"
#include "tools/g3dmwriter.h"
#include "tools/materialwriter.h"

namespace g3dtest {

// Palette entry i of the test materials: three bit fields of i spread so that every
// index keeps a distinct RGB565 colour.
inline uint32_t DistinctColour(uint32_t i)
{
    return ((i & 7) << 5) << 16 | (((i >> 3) & 7) << 5) << 8 | ((i >> 6) << 6);
}

// A material whose texel (x, y) has the index (x + 5 * y) & 255.
inline dmtools::MaterialImage TestMaterial(int32_t width, int32_t height)
{
    dmtools::MaterialImage m;
    m.width = width;
    m.height = height;
    for (uint32_t i = 0; i < 256; ++i)
        m.palette.push_back(DistinctColour(i));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            m.pixels.push_back(static_cast<uint8_t>((x + 5 * y) & 255));
    return m;
}

class AssetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedBrightness_ = CvColorBrightness;
        savedContrast_ = CvColorContrast;
        CvColorBrightness = 128;
        CvColorContrast = 128;
        G3DInitTables();
        CvCreateStaticFileSys();
        G3DRaster::Init(G3DRaster::Game1Layout);
    }
    void TearDown() override
    {
        G3DModelClear();
        G3DRaster::Free();
        CvDestroyStaticFileSys();
        CvColorBrightness = savedBrightness_;
        CvColorContrast = savedContrast_;
    }

    static void WriteMaterial(const std::string& name, const dmtools::MaterialImage& m)
    {
        dmtest::WriteFile("materials/" + name, dmtools::WriteMaterial(m));
    }
    static void WriteMaterialBytes(const std::string& name, const std::string& bytes)
    {
        dmtest::WriteFile("materials/" + name, bytes);
    }
    static void WriteModel(const std::string& name, const std::string& bytes)
    {
        dmtest::WriteFile("models/" + name, bytes);
    }

    std::filesystem::path startDir_ = std::filesystem::current_path(); // before the temporary folder
    dmtest::TempDir dir_;
    int savedBrightness_ = 128;
    int savedContrast_ = 128;
};

}  // namespace g3dtest
