// The second game's one mission pack on arbitrary pack text: the input is written as
// missions/piratepack/piratepack.def and the pack is built from it twice; both builds
// must hold the same missions and mails, each mission with its number.
#include "base/core/cvstockseam.h"
#include "base/filesys/cvfilesys.h"
#include "base/libc/cvvariant.h"
#include "fuzz/fuzzsupport.h"
#include "game2/zvmissionpack.h"
#include "tools/sampledata/piratepack.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Runs only once per process: it sets the second game, makes the pack folder, and keeps a file
// system and stocks for the rest of the process.
void Prepare()
{
    if (!dmfuzz::EnterScratchFolder("game2pack")) return;
    CvSetVariant(CvVariant::Game2);
    std::filesystem::create_directories("missions/piratepack");
    CvFileSys = new CVFILESYS;
    CvCreateStocks(CvFileSys);
}

bool Same(const game2::ZVMissionPack& a, const game2::ZVMissionPack& b)
{
    // Compares the counts first, then titles and files, then subjects and pages, pairwise in
    // order. Only the first pack's mission numbers are checked.
    if (a.Missions.size() != b.Missions.size() || a.Messages.size() != b.Messages.size()) return false;
    for (size_t i = 0; i < a.Missions.size(); ++i) {
        if (a.Missions[i]->Number < 1 || a.Missions[i]->Title != b.Missions[i]->Title ||
            a.Missions[i]->MissionFile != b.Missions[i]->MissionFile)
            return false;
    }
    for (size_t i = 0; i < a.Messages.size(); ++i)
        if (a.Messages[i]->Subject != b.Messages[i]->Subject || a.Messages[i]->PageFile != b.Messages[i]->PageFile)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dmfuzz::QuietReports();
    Prepare();
    // The temporary stream closes at the end of the statement, so the pack file is complete before
    // either pack reads it.
    std::ofstream(dmtools::kPiratePackFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    try {
        // The pack is built once with L"PIR" and once with nullptr. Both builds must produce the
        // same missions and mails from the same file.
        game2::ZVMissionPack first(L"PIR");
        game2::ZVMissionPack second(nullptr);
        if (!Same(first, second)) std::abort();
        // Whatever the input, the title must stay "Pirate Pack" and the second mission list must
        // stay empty.
        if (first.Title != "Pirate Pack" || !first.SecondMissions.empty()) std::abort();
    } catch (const dmfuzz::Exit&) {
    }
    return 0;
}

std::vector<std::string> DmFuzzSeeds()
{
    return {
        "",
        dmtools::PiratePackFile(dmtools::SamplePiratePack()),
        "[missions]\nmission2 = \"B\", \"b\", \"m2\"\nmission1 = \"A\", \"a\"\nmission9 = 1, 2, 3\n"
        "[messages]\nm = 0, \"s\", \"x\", \"y\", \"p\"\n[messages]\nshort = 1, \"s\"\n",
        "[messages]\nmail1 = -5, \"" + std::string(300, 'w') + "\", \"\", \"\", \"\"\n[missions]\n",
        "[missions]\r\nmission1 = {\n\"joined\"\n}, \"d\", \"f\"\r\n[missions]\nmission1 = \"second block\", \"x\", \"y\"\n",
    };
}
