// Arbitrary bytes as a material file: a file the loader accepts must hold its pixels
// and draw through both textured fillers without reading outside them.
#include "fuzz/g3dfuzz.h"
#include "tools/materialwriter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dmfuzz::QuietReports();
    g3dfuzz::Start("g3dmaterial");
    G3DMaterialClear();
    std::unique_ptr<G3DMaterial> material = G3DMaterial::Read(data, size, "fuzz.bmp");
    if (!material) return 0;
    if (material->Pixels.size() != static_cast<size_t>(material->Width()) * static_cast<size_t>(material->Height))
        std::abort();
    G3DMaterialRegistry.Store(G3DMaterialFreeSlot(), std::move(material));
    g3dfuzz::DrawMaterial(0);
    // Again with the second game's rows and its colour mask applied.
    const g3dfuzz::Game2Rows game2;
    G3DMaterialApplyColorMaskAll();
    g3dfuzz::DrawMaterial(0);
    return 0;
}

std::vector<std::string> DmFuzzSeeds()
{
    std::vector<std::string> seeds = {"", "BM"};
    const int shapes[][2] = {{16, 16}, {32, 64}, {64, 32}, {256, 256}, {512, 16}, {48, 48}};
    for (const auto& shape : shapes) {
        dmtools::MaterialImage image;
        image.width = shape[0];
        image.height = shape[1];
        for (uint32_t i = 0; i < 256; ++i) image.palette.push_back(i * 0x010203u);
        for (int i = 0; i < shape[0] * shape[1]; ++i) image.pixels.push_back(static_cast<uint8_t>(i * 7));
        const std::string file = dmtools::WriteMaterial(image);
        seeds.push_back(file);
        seeds.push_back(file.substr(0, file.size() - 1));
        image.topDown = true;
        seeds.push_back(dmtools::WriteMaterial(image));
    }
    return seeds;
}
