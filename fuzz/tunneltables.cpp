// The second game's hyperspace tunnel on an arbitrary table file: the input is
// written as gfx/efx/tunnelarrays.dat, a background with the tunnel is made from it
// and each state of the tunnel is drawn into a 480 x 640 frame. Whatever the bytes,
// the tables hold one byte per pixel of the tunnel's area, and a file of another
// length than 480000 bytes is replaced by the computed tables.
#include "base/core/cvstockseam.h"
#include "base/filesys/cvfilesys.h"
#include "base/libc/cvvariant.h"
#include "fuzz/fuzzsupport.h"
#include "g3d/g3draster.h"
#include "g3d/g3dtables.h"
#include "game2/g3dbgstars2.h"
#include "tools/bmpwriter.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kTableFile = "gfx/efx/tunnelarrays.dat";

void WritePicture(const char* name, int side, uint32_t colour)
{
    dmtools::BmpImage image;
    image.width = image.height = side;
    image.pixels.assign(static_cast<size_t>(side) * static_cast<size_t>(side), colour);
    std::ofstream(name, std::ios::binary) << dmtools::WriteBmp(image);
}

std::vector<uint16_t>& Frame()
{
    static std::vector<uint16_t> frame(480 * 640);
    return frame;
}

void Prepare()
{
    if (!dmfuzz::EnterScratchFolder("tunneltables")) return;
    CvSetVariant(CvVariant::Game2);
    std::filesystem::create_directories("gfx/efx");
    std::filesystem::create_directories("gfx/background");
    WritePicture("gfx/background/tunnelflare.bmp", 40, 0x406080);
    WritePicture("gfx/background/tunneltex.bmp", 64, 0x80C0F0);
    G3DInitTables();
    G3DRaster::Init(G3DRaster::Game2Layout);
    CvFileSys = new CVFILESYS;
    CvCreateStocks(CvFileSys);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dmfuzz::QuietReports();
    Prepare();
    std::ofstream(kTableFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    try {
        game2::G3DBGStars bg(game2::G3DBG_TUNNEL | game2::G3DBG_GRADIENT, 3, 9, 20, 12, 4, 2);
        if (bg.AngleTable.size() != static_cast<size_t>(game2::kTunnelPixels) ||
            bg.DepthTable.size() != static_cast<size_t>(game2::kTunnelPixels))
            std::abort();
        if (size != 2 * static_cast<size_t>(game2::kTunnelPixels) &&
            std::filesystem::file_size(kTableFile) != 2 * static_cast<size_t>(game2::kTunnelPixels))
            std::abort();
        G3DFrame = Frame().data();
        G3DClipRect = G3DRect{0, 0, 480, 512};
        bg.StartTunnel(nullptr);
        bg.DepthSpeed = static_cast<int32_t>(size * 7919u);
        bg.AngleSpeed = static_cast<int32_t>(size * 104729u);
        for (int state = 0; state < 5; ++state) {
            bg.State = state;
            bg.StateCounter = static_cast<int32_t>((size % 40) << 16);
            bg.DrawTunnel();
        }
    } catch (const dmfuzz::Exit&) {
    }
    return 0;
}

std::vector<std::string> DmFuzzSeeds()
{
    const size_t whole = 2 * static_cast<size_t>(game2::kTunnelPixels);
    std::string ramp(whole, '\0');
    for (size_t i = 0; i < whole; ++i) ramp[i] = static_cast<char>(i * 37 % 251);
    return {"", std::string(whole, '\0'), std::string(whole, '\xFF'), ramp, std::string(whole - 1, '\x20'),
            std::string(whole + 1, '\x7F'), std::string(17, '\x05')};
}
