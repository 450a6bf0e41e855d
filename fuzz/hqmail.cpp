// The HQ mail page on arbitrary mail and face files with an arbitrary pilot name: the
// input is split at "\n@@\n" into a pilot name, an "emails.ini" and a
// "ui\emailfacephase.ini"; the page is entered for each of two missions, driven
// with keys, taps and ticks (every mail shown, opened, scrolled and closed) and
// left. The page must keep its mail count within the five rows and its selection
// on a row.
#include "base/core/cvscreen.h"
#include "fuzz/menuworld.h"
#include "game2/zvhqpage.h"
#include "tools/sampledata/hqpage2.h"
#include "tools/sampledata/menuframe2.h"
#include "tools/sampledata/menupages2.h"
#include "tools/sampledata/menuscreen2.h"
#include "tools/sampledata/piratepack.h"
#include "tools/sampledata/ui.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

dmfuzz::MenuWorld& TheWorld()
{
    return dmfuzz::TheMenuWorld("hqmail", [] {
        // The menu's other pages are made with it: their layouts and pictures too.
        dmtools::DataSet set = dmtools::UiData(480, 640);
        dmtools::MergeDataSet(set, dmtools::MenuFrameData(480, 640));
        dmtools::MergeDataSet(set, dmtools::MenuScreenData());
        dmtools::MergeDataSet(set, dmtools::MenuPagesData());
        dmtools::MergeDataSet(set, dmtools::PiratePackData());
        return set;
    });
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
    dmfuzz::MenuWorld& world = TheWorld();
    const std::vector<std::string> parts = Split(std::string(reinterpret_cast<const char*>(data), size));
    dmfuzz::WriteWhole("emails.ini", parts[1]);
    dmfuzz::WriteWhole("ui/emailfacephase.ini", parts[2]);
    game2::ZVPilot& pilot = world.Pilot();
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
