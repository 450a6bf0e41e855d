// The HQ mail page on arbitrary mail and face files with an arbitrary pilot name: the
// input is split at "\n@@\n" into a pilot name, an "emails.ini" and a
// "ui\emailfacephase.ini"; the page is entered for each of two missions, driven
// with keys, taps and ticks (every mail shown, opened, scrolled and closed) and
// left. The page must keep its mail count within the five rows and its selection
// on a row.
#include "base/core/cvscreen.h"
#include "base/core/cvstockseam.h"
#include "base/filesys/cvfilesys.h"
#include "base/libc/cvvariant.h"
#include "fuzz/fuzzsupport.h"
#include "game2/zvgame.h"
#include "game2/zvhqpage.h"
#include "game2/zvmenuscreen.h"
#include "game2/zvscreens.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "tests/base/core/testdisplay.h"
#include "tools/sampledata/hqpage2.h"
#include "tools/sampledata/menuframe2.h"
#include "tools/sampledata/menuscreen2.h"
#include "tools/sampledata/piratepack.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

struct World {
    std::unique_ptr<dmtest::HeadlessDisplay> display;
    std::unique_ptr<game2::CVZVGame> game;
    game2::ZVMenuScreen* menu = nullptr;
};

// Made once and kept to the end of the process (reachable, never torn down).
World& TheWorld()
{
    static World* made = new World;
    World& world = *made;
    if (world.menu) return world;
    dmfuzz::EnterScratchFolder("hqmail");
    CvSetVariant(CvVariant::Game2);
    dmtools::DataSet set = dmtools::MenuFrameData(480, 640);
    dmtools::MergeDataSet(set, dmtools::MenuScreenData());
    dmtools::MergeDataSet(set, dmtools::PiratePackData());
    if (!dmtools::WriteDataSet(".", set)) std::abort();
    CvFileSys = new CVFILESYS;
    CvCreateStocks(CvFileSys);
    world.display = std::make_unique<dmtest::HeadlessDisplay>(480, 640);
    world.game = std::make_unique<game2::CVZVGame>();
    world.game->Settings.Pilots.push_back(std::make_unique<game2::ZVPilot>());
    world.game->Settings.ActPilot = 0;
    world.game->Settings.FirstRun = 0;
    world.menu = new game2::ZVMenuScreen(&world.display->display);
    world.game->AddScreen(world.menu);
    world.game->pMenuScreen = world.menu;
    world.game->SetScreen("MENUSCREEN", game2::ZvScreenParam(1));
    world.menu->MainPageLeave();
    return world;
}

void Write(const char* name, const std::string& text)
{
    std::ofstream(name, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::vector<std::string> Split(const std::string& text)
{
    std::vector<std::string> parts;
    size_t from = 0;
    for (int i = 0; i < 2; ++i) {
        const size_t at = text.find("\n@@\n", from);
        if (at == std::string::npos) break;
        parts.push_back(text.substr(from, at - from));
        from = at + 4;
    }
    parts.push_back(text.substr(from));
    while (parts.size() < 3) parts.emplace_back();
    return parts;
}

void Check(const game2::ZVHQPage& hq)
{
    if (hq.MailCount < 0 || hq.MailCount > game2::ZVHQPage::kSlots) std::abort();
    if (hq.Selected < 0 || hq.Selected >= game2::ZVHQPage::kSlots) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dmfuzz::QuietReports();
    World& world = TheWorld();
    const std::vector<std::string> parts = Split(std::string(reinterpret_cast<const char*>(data), size));
    Write("emails.ini", parts[1]);
    Write("ui/emailfacephase.ini", parts[2]);
    game2::ZVPilot& pilot = *world.game->Settings.Pilots[0];
    pilot.Name = game2::ZvPilotName(parts[0]);
    game2::ZVMenuScreen& menu = *world.menu;
    game2::ZVHQPage& hq = *menu.pHQPage;
    try {
        for (int mission : {0, 1}) {
            pilot.CampaignMission = mission;
            hq.Enter();
            Check(hq);
            for (int row = 0; row < game2::ZVHQPage::kSlots + 1; ++row) {
                hq.Key(CV_KEY_DOWN, 3, 0);
                hq.Key(CV_KEY_DOWN, 6, 0);
                hq.Key(CV_KEY_DOWN, 3, 0);
                for (int tick = 0; tick < 8; ++tick) hq.Tick();
                hq.Key(CV_KEY_UP, 3, 0);
                hq.Key(CV_KEY_DOWN, 2, 0);
                hq.Tick();
                hq.Key(CV_KEY_DOWN, 6, 0);
                hq.Pointer(CV_STYLUS_DOWN, 10, hq.RowY(row) + 1);
                hq.Pointer(CV_STYLUS_UP, 10, hq.RowY(row) + 1);
                hq.Tick();
                Check(hq);
            }
            hq.Key(CV_KEY_DOWN, 2, 0);
            Check(hq);
            hq.Leave();
        }
    } catch (const dmfuzz::Exit&) {
    }
    return 0;
}

std::vector<std::string> DmFuzzSeeds()
{
    const std::string faces = dmtools::EmailFacesFile(dmtools::SampleEmailFaces());
    return {
        "",
        "ACE\n@@\n" + dmtools::EmailsFile(dmtools::SampleMails()) + "\n@@\n" + faces,
        " lead blank\n@@\n[MISSION1]\nFrom = \"no bracket\"\nSubject = \"%%%<%\"\nEmail = 12\n"
        "From = \"<\"\nFrom = \"x\"\nFrom = \"y\"\nFrom = \"z\"\nFrom = \"six\"\nFrom = \"seven\"\n@@\n"
        "[EMAILFACE]\nface = \"\", 99\nface = 3\nface = \"n\", \"p\"\n",
        "%\n@@\n[MISSION2]\nDate = \"" + std::string(200, '%') + "\"\nEmail = \"" + std::string(3000, 'w') +
            "\"\n@@\n[EMAILFACE]\n",
    };
}
