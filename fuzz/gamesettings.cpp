// The second game's settings file on arbitrary text: it is loaded (a damaged input
// kept as its copy and reported), saved and loaded again, and what the two loads hold
// must be written as the same text.
#include "base/core/cvstockseam.h"
#include "base/filesys/cvfilesys.h"
#include "base/libc/cvvariant.h"
#include "fuzz/fuzzsupport.h"
#include "game2/zvsettings.h"
#include "tools/sampledata/game2.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

void Prepare()
{
    if (!dmfuzz::EnterScratchFolder("gamesettings")) return;
    CvSetVariant(CvVariant::Game2);
    CvFileSys = new CVFILESYS;
    CvCreateStocks(CvFileSys);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dmfuzz::QuietReports();
    Prepare();
    std::ofstream("gamesettings.ini", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                              static_cast<std::streamsize>(size));
    try {
        game2::ZVSettings first;
        game2::ZvLoadSettingsFile(first);
        std::remove("gamesettings.ini.damaged");  // the copy a damaged input leaves; one input at a time
        if (game2::ZvWriteSettings(first) != 0) std::abort();
        game2::ZVSettings second;
        if (game2::ZvLoadSettingsFile(second) != 1) std::abort();
        if (game2::ZvSettingsText(first) != game2::ZvSettingsText(second)) std::abort();
    } catch (const dmfuzz::Exit&) {
    }
    return 0;
}

std::vector<std::string> DmFuzzSeeds()
{
    return {
        "",
        dmtools::Game2Data().at("gamesettings.ini"),
        "[SETTINGS]\nModLod=9\nSoundVolume=-9999\nMusicVolume=\"x\"\nActPilot=7\nReverseControl=5\n"
        "[PILOTS]\nPilot=\"" + std::string(40, 'n') + "\",1,2,3\nPilot=\"a\\\"b,c\\\\d\\ne\",_1.5\nPilot=3,\"x\"\n"
        "[CONTROLS]\nKey0=-1\nKeyIsNormal0=99\nKeyIsNormal1=15\ng_BattleKeyTable21=-7\n",
        "[SETTINGS]\r\nFirstRun=1\r\n[PILOTS]\r\nPilot={\n\"joined\"\n},1\r\nPilot=\"-9999\"\r\n",
        "[PILOTS]\nPilot=\"\"\n[PILOTS]\nPilot=\"second block\"\n",
        "[SETTINGS]\nSoundVolume=abc\nActPilot=zz\nSoundVolume=\nOther=1\n[PILOTS]\nPilot=0,0\nPilot=\"A\",-7,9,-1\n"
        "Pilot=\"B\",99999999999999999999\nX\n[CONTROLS]\nKey0=99999999999999999999\nKey3=abc\n[MORE]\nk=1\n",
        std::string("[SETTINGS]\nModLod=\x01\0\x02\r\x7f\xff=\n[PILOTS]\nPilot=\"a\rb\"\n", 47),
    };
}
