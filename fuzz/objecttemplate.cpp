// Reads arbitrary text as a definition file and applies every key of every section
// to a game object as a template property (looked up by its name, and by the key's
// position as an id), and builds a weapon descriptor of each kind from it. The
// sample models and template sprites lie in a scratch folder, so names can load; a
// missing sprite ends in the missing-file report.
#include "base/sprites/cvbmpstock.h"
#include "base/sprites/cvspritestock.h"
#include "base/tools/cviniread.h"
#include "fuzz/fuzzsupport.h"
#include "fuzz/g3dfuzz.h"
#include "objects/zvobject.h"
#include "objects/zvproperties.h"
#include "objects/zvweaponinfo.h"
#include "plugins/script/vobjecttable.h"
#include "tools/sampledata/models.h"
#include "tools/sampledata/templates.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The sample models and template sprites in the scratch folder, and the stocks that
// load sprites, made once.
void StartOnce()
{
    if (!g3dfuzz::Start("objecttemplate"))
        return;
    dmtools::DataSet set = dmtools::TemplateSprites();
    dmtools::MergeDataSet(set, dmtools::ModelData());
    dmtools::WriteDataSet(".", set);
    CvFileSys = new CVFILESYS;
    CvBmpStock = new CVBMPSTOCK;
    CvBmpStock->Init(CvFileSys);
    CvSpriteStock = new CVSPRITESTOCK;
    CvSpriteStock->Init(CvFileSys);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dmfuzz::QuietReports();
    StartOnce();
    const std::string text(reinterpret_cast<const char*>(data), size);
    VObjectTable table;
    VObjectTable::Scope scope(table);
    try {
        CVINIREAD file;
        ZvDefineWeaponSymbols(file);
        file.Parse(text.c_str());
        ZVObject object;
        int position = 0;
        for (int g = 0; g < file.Groups.Count(); ++g) {
            CVINIGROUP* group = file.Groups[g];
            for (int b = 0; b < group->Blocks.Count(); ++b) {
                CVINIBLOCK* block = group->Blocks[b];
                for (int k = 0; k < block->Keys.Count(); ++k, ++position) {
                    CVINIKEY* key = block->Keys[k];
                    object.SetPropertyById(*key, ZvGetPropertyId(key->Name), nullptr);
                    const int32_t byPosition = position % 84;
                    object.SetPropertyById(*key, byPosition, nullptr);
                    CVINIKEY out;
                    object.GetPropertyById(out, byPosition, 0);
                    ZvMakeWeaponInfo(*key, ZVWEAPON_LASER, nullptr, 742);
                    ZvMakeWeaponInfo(*key, ZVWEAPON_MISSILE, nullptr, 256);
                }
            }
        }
    } catch (const dmfuzz::Exit&) {
    }
    return 0;
}

std::vector<std::string> DmFuzzSeeds()
{
    std::string templates, why;
    dmtools::WriteTemplates(dmtools::SampleTemplates(), templates, why);
    return {
        "",
        templates,
        "[T]\nPosition = _1.5, _-2.0\nMatrix = 1, 2, 3\nHull = _99999999999.0\nName = 5\nGroup = \"" +
            std::string(200, 'g') + "\"\nSpeed = \"fast\"\nRadarColor = #FFFFFFFF\n",
        "[lasers]\nx = 0, 1, HIT, 2147483647, 1, 1, 1, 1, \"s\"\nMaxDx = -2147483648\nHitRadius = _32767.99\n",
    };
}
