// The hangar page on arbitrary ship sections and weapon pictures: the input is split
// at "\n@@\n" into text appended to the first campaign mission's file (its per-ship
// sections "Bay" and "phase", or anything else) and a "ui\weaponphase.ini"; the page
// is entered, driven with keys, taps and ticks through slides and left, twice. A
// fatal report (a bay outside the mission's units, a mission the state refuses) is a
// refusal; otherwise the page must keep its rows, cursor and current ship in range.
#include "base/core/cvscreen.h"
#include "fuzz/menuworld.h"
#include "game2/zvhangarpage.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* kMission = "missions/piratepack/scenes/campaign/m01.def";

// The sample's text of the first mission, which every input extends.
std::string& SampleMission()
{
    static std::string text;
    return text;
}

dmfuzz::MenuWorld& TheWorld()
{
    dmfuzz::MenuWorld& world = dmfuzz::TheMenuWorld("hangarships", [] {
        dmtools::DataSet set = dmtools::SampleData(2);
        SampleMission() = set.at(kMission);
        return set;
    });
    world.menu->Mode = game2::ZV_MODE_CAMPAIGN;
    if (!world.game->pMissionPack) world.menu->NewMissionPack();
    return world;
}

void Check(const game2::ZVHangarPage& hangar)
{
    if (hangar.ShipCount < 0 || hangar.ShipCount > game2::ZVHangarPage::kShips) std::abort();
    if (hangar.CursorRow < 0 || hangar.CursorRow >= game2::ZVHangarPage::kShips) std::abort();
    if (hangar.CurrentShip < 0 || hangar.CurrentShip >= game2::ZVHangarPage::kShips) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dmfuzz::QuietReports();
    dmfuzz::MenuWorld& world = TheWorld();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find("\n@@\n");
    dmfuzz::WriteWhole(kMission, SampleMission() + "\n" + input.substr(0, split));
    dmfuzz::WriteWhole("ui/weaponphase.ini", split == std::string::npos ? std::string() : input.substr(split + 4));
    game2::ZVHangarPage& hangar = *world.menu->pHangarPage;
    for (int visit = 0; visit < 2; ++visit) {
        try {
            hangar.Enter();
            Check(hangar);
            for (int gameKey : {3, 3, 2, 6, 3, 1}) {
                hangar.Key(CV_KEY_DOWN, gameKey, 0);
                for (int tick = 0; tick < 20; ++tick) {
                    hangar.Tick();
                    if (hangar.SlideState != game2::ZVHangarPage::kStill) hangar.SlideCamera();
                    hangar.TurnShip();
                }
                Check(hangar);
            }
            hangar.Pointer(CV_STYLUS_DOWN, 5, hangar.RowY(1) + 2);
            hangar.PickRow(CV_STYLUS_DOWN, 5, hangar.RowY(1) + 2);
            Check(hangar);
            hangar.Leave();
        } catch (const dmfuzz::Exit&) {
            // A refusal may leave the page entered: the next entry leaves it first.
        }
        world.menu->RequestedPage = game2::ZV_PAGE_HANGAR;
    }
    return 0;
}

std::vector<std::string> DmFuzzSeeds()
{
    return {
        "",
        "[S_Player_Owl]\nBay = 9, 1, 1\nphase = 1\n",
        "[S_Player_Owl]\nphase = 0\n[Player_Sloop]\nphase = 0\n[Player_Owl]\nphase = 0\n[S_Player_Sloop]\nphase = 0\n"
        "@@\n[WEAPONPHASE]\nweapon = \"lasergun\", 99\nweapon = 3\n",
        "[Player_Sloop]\nBay = -2147483648, 2147483647, 0\nphase = 7\n\n@@\n[WEAPONPHASE]\nweapon = \"seeker\", -1\n",
        "[$$Settings]\nSelectableShips = \"Player_Owl\"\n",
    };
}
