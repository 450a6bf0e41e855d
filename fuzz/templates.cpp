// Reads arbitrary text as a mission's template file, mission file and weapon-system
// file (the parts separated by lines "%%"), has a mission state read the settings and
// the templates, and builds an object from every section name (a new one, and the same
// shell object again and again). Fatal reports (unknown templates and classes,
// inheritance cycles, refused settings, missing files) are refusals. The sample models,
// sprites and mission files lie in a scratch folder, so seeds can name them.
#include "fuzz/fuzzstocks.h"
#include "fuzz/fuzzsupport.h"
#include "fuzz/g3dfuzz.h"
#include "campaign/mission/zvclassfactory.h"
#include "campaign/mission/zvmissionstate.h"
#include "objects/zvobject.h"
#include "plugins/script/api/zvapi.h"
#include "plugins/script/vobjecttable.h"
#include "tools/sampledata/missionfiles.h"
#include "tools/sampledata/models.h"
#include "tools/sampledata/rockets.h"
#include "tools/sampledata/templates.h"
#include "tools/sampledata/weapons.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// At most this many section names are built per input.
constexpr int kMaxNames = 64;

void StartOnce()
{
    if (!g3dfuzz::Start("templates"))
        return;
    dmtools::DataSet set = dmtools::TemplateSprites();
    dmtools::MergeDataSet(set, dmtools::ModelData());
    dmtools::MergeDataSet(set, dmtools::RocketData());
    dmtools::MergeDataSet(set, dmtools::WeaponData());
    dmtools::MergeDataSet(set, dmtools::CampaignMissionData());
    dmtools::WriteDataSet(".", set);
}

void WriteText(const char* name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }

// The parts of the input between lines "%%": templates, mission, weapon system.
std::vector<std::string> Parts(const std::string& text)
{
    std::vector<std::string> parts(3);
    size_t part = 0, start = 0;
    while (part < 2) {
        const size_t mark = text.find("\n%%\n", start);
        if (mark == std::string::npos)
            break;
        parts[part++] = text.substr(start, mark - start);
        start = mark + 4;
    }
    parts[part] = text.substr(start);
    return parts;
}

ZVMissionPolicy Policy()
{
    ZVMissionPolicy policy;
    policy.laserFactor = [](int) { return 742; };
    policy.createObjectOfClass = ZvCreateGame1Object;
    policy.apiTable = ZvApiTable;
    return policy;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dmfuzz::QuietReports();
    StartOnce();
    const std::vector<std::string> parts = Parts(std::string(reinterpret_cast<const char*>(data), size));
    WriteText("fuzz_t.ini", parts[0]);
    WriteText("fuzz_m.ini", parts[1] + "\n[$$Templates]\nfuzz = \"fuzz_t.ini\"\n");
    WriteText("fuzz_w.ini", parts[2]);
    VObjectTable table;
    VObjectTable::Scope scope(table);
    dmfuzz::EngineStocks stocks;
    ZVMissionState state(Policy());
    state.LoadMission(L"fuzz_m.ini");
    try {
        state.LoadSettings();
    } catch (const dmfuzz::Exit&) {
    }
    state.LoadTemplates();
    ZVObject shell;
    int names = 0;
    for (const auto& file : state.Templates) {
        for (int g = 0; g < file->Groups.Count() && names < kMaxNames; ++g, ++names) {
            const char* name = file->Groups[g]->Name;
            try {
                std::unique_ptr<ZVObject> made(state.CreateObject(name, nullptr));
            } catch (const dmfuzz::Exit&) {
            }
            try {
                state.CreateObject(name, &shell);
            } catch (const dmfuzz::Exit&) {
            }
        }
    }
    return 0;
}

std::vector<std::string> DmFuzzSeeds()
{
    const dmtools::DataSet set = dmtools::CampaignMissionData();
    const std::string& templates = set.at("missions/pir_templates.ini");
    const std::string mission = set.at("missions/pir_m1.ini");
    const std::string weapons = dmtools::WeaponData().at("missions/weapons.ini");
    return {
        "",
        templates + "\n%%\n" + mission + "\n%%\n" + weapons,
        templates + "\n%%\n[$$Settings]\nSelectableShips = \"Viper\"\nWeaponSystem = \"fuzz_w.ini\"\n"
                    "SelectableUnits = \"lasergun\", \"x\"\nDefaultUnits = 1, 1, 0\n%%\n" + weapons,
        "[A:B]\nMaxHull = 1\n[B:C]\nMaxHull = 2\n[C:A]\nMaxHull = 3\n[D:]\nName = \"d\"\n[E]\nClass = \"ZVNull\"\n"
        "[F]\nMaxHull = 4\n[G:F,H]\nMaxHull = 5\n[H]\nClass = \"ZVHeal\"\nHealShield = 9\n",
        "[L0]\nClass = \"ZVMine\"\n[L1:L0,L0,L0]\nGunNum = 4\n[L2:L1,L1,L1]\nGunNum = 4\n[L3:L2,L2,L2]\nGunNum = 4\n"
        "[L4:L3,L3,L3]\nGunNum = 4\n[L5:L4,L4,L4]\nGunNum = 4\n[L6:L5,L5,L5]\nGunNum = 4\n[L7:L6,L6,L6]\nGunNum = 4\n",
        "%%\n[$$Settings]\nSelectableShips = \"S\"\nWeaponSystem = \"fuzz_w.ini\"\nDefaultUnits = 9, -2147483648\n"
        "%%\n[lasers]\nlasergun = 0\n[missiles]\nm = 1\n",
    };
}
