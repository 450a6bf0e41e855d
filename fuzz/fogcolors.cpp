// The battle screen's fog colours on an arbitrary "FogColors.ini": the input is the
// file's text. The screen opens it as it is made and every mission script state 0 to
// 9 of missions 1, 2 and 16 (campaign and replay) is set on a background layer; the
// gradient colours must stay in the channels' ranges. A fatal report is a refusal.
#include "base/libc/cvvariant.h"
#include "fuzz/fuzzsupport.h"
#include "fuzz/menuworld.h"
#include "game2/cvlayer_3dbackground.h"
#include "game2/g3dbgstars2.h"
#include "game2/zvbattle.h"
#include "tools/sampledata/battle2.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool InRange(const game2::G3DBGColour& c) { return c.r >= 0 && c.r <= 31 && c.g >= 0 && c.g <= 63 && c.b >= 0 && c.b <= 31; }

void Fog(const std::string& text)
{
    dmfuzz::WriteWhole("FogColors.ini", text);
    try {
        game2::ZVBattle battle(nullptr);
        battle.pBackLayer = new game2::CVLAYER_3DBACKGROUND(nullptr, nullptr, 0);
        for (int mode : {game2::ZV_MODE_CAMPAIGN, game2::ZV_MODE_REPLAY}) {
            battle.nMode = mode;
            for (int mission : {0, 1, 15}) {
                battle.nReplayMission = mission;
                for (int state = 0; state < 10; ++state) {
                    battle.SetFogColor2(state);
                    const game2::G3DBGStars& stars = *battle.pBackLayer->pStars;
                    if (!InRange(stars.GradientA) || !InRange(stars.GradientB)) std::abort();
                }
            }
        }
        delete battle.pBackLayer;
        battle.pBackLayer = nullptr;
    } catch (const dmfuzz::Exit&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dmfuzz::QuietReports();
    CvSetVariant(CvVariant::Game2);
    dmfuzz::EnterScratchFolder("fogcolors");  // once per process; every input runs there
    Fog(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}

std::vector<std::string> DmFuzzSeeds()
{
    const std::string sample = dmtools::FogColorsFile(dmtools::SampleFogStates());
    return {"",
            sample,
            "[MISSION1]\nstate2 = 10, 20, 30, 40, 50, 60\nstate3 = 1, 2\n",
            "[MISSION1]\nstate0 = 2147483647, -2147483648, 999, -1, 300, 256\n",
            "[MISSION1]\nstate0 = \"a\", 1.5, 2, 3, 4, 5\n[MISSION2]\nstate1 =\n",
            "[MISSION16]\nstate9 = 0, 0, 0, 0, 0, -9999\n"};
}
