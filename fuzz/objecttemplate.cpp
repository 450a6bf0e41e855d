// Reads arbitrary text as a definition file and applies every key of every section
// to a game object as a template property (looked up by its name, and by the key's
// position as an id), and builds a weapon descriptor of each kind from it.
#include "base/tools/cviniread.h"
#include "fuzz/fuzzsupport.h"
#include "objects/zvobject.h"
#include "objects/zvproperties.h"
#include "objects/zvweaponinfo.h"
#include "plugins/script/vobjecttable.h"
#include "tools/sampledata/templates.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dmfuzz::QuietReports();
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
                    // Sprite and model names reach the file system, which is not set up.
                    const int32_t id = ZvGetPropertyId(key->Name);
                    if (id != 1 && id != 8 && id != 9 && id != 39)
                        object.SetPropertyById(*key, id, nullptr);
                    const int32_t byPosition = position % 84;
                    if (byPosition != 1 && byPosition != 8 && byPosition != 9 && byPosition != 39)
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
