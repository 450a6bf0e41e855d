// Reads arbitrary text as a definition file and applies every key of every section
// to a game object as a template property (looked up by its name, and by the key's
// position as an id), and builds a weapon descriptor of each kind from it; then the
// same under the second game's rules (ids to 119, a difficulty taken from the input),
// with a move (spin, blink timers) and a hit and a ram after every key. The sample
// models and template sprites lie in a scratch folder, so names can load; a missing
// sprite ends in the missing-file report.
#include "base/sprites/cvbmpstock.h"
#include "base/sprites/cvspritestock.h"
#include "base/tools/cviniread.h"
#include "fuzz/battle2fuzz.h"
#include "fuzz/fuzzsupport.h"
#include "fuzz/g3dfuzz.h"
#include "game2/zvobject2rules.h"
#include "objects/zvobject.h"
#include "objects/zvproperties.h"
#include "objects/zvweaponinfo.h"
#include "plugins/script/vobjecttable.h"
#include "tools/sampledata/models.h"
#include "tools/sampledata/templates.h"
#include "tools/sampledata/templates2.h"

#include <cstdint>
#include <memory>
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
    dmtools::MergeDataSet(set, dmtools::Template2Data());
    dmtools::WriteDataSet(".", set);
    CvFileSys = new CVFILESYS;
    CvBmpStock = new CVBMPSTOCK;
    CvBmpStock->Init(CvFileSys);
    CvSpriteStock = new CVSPRITESTOCK;
    CvSpriteStock->Init(CvFileSys);
}

// Every key on one object of the current world: by name, by position as an id (ids
// up to `ids`), read back; with `act`, a move, a hit and a ram after each key.
void ApplyAll(CVINIREAD& file, int ids, bool act)
{
    ZVObject object;
    ZVObject other;
    int position = 0;
    for (int g = 0; g < file.Groups.Count(); ++g) {
        CVINIGROUP* group = file.Groups[g];
        for (int b = 0; b < group->Blocks.Count(); ++b) {
            CVINIBLOCK* block = group->Blocks[b];
            for (int k = 0; k < block->Keys.Count(); ++k, ++position) {
                CVINIKEY* key = block->Keys[k];
                object.SetPropertyById(*key, ZvGetPropertyId(key->Name), nullptr);
                const int32_t byPosition = position % ids;
                object.SetPropertyById(*key, byPosition, nullptr);
                CVINIKEY out;
                object.GetPropertyById(out, byPosition, 0);
                if (act) {
                    object.MoveWithInertia(nullptr);
                    object.OnEvent(nullptr, ZVEVENT_HIT, key->Count(), position % 3, nullptr, &other);
                    object.OnEvent(nullptr, ZVEVENT_COLLISION, position, 1, &other, nullptr);
                    int flag = 0;
                    object.GetCollisionDamage(flag);
                }
                ZvMakeWeaponInfo(*key, ZVWEAPON_LASER, nullptr, 742);
                ZvMakeWeaponInfo(*key, ZVWEAPON_MISSILE, nullptr, 256);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dmfuzz::QuietReports();
    StartOnce();
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        CVINIREAD file;
        ZvDefineWeaponSymbols(file);
        file.Parse(text.c_str());
        {
            VObjectTable table;
            VObjectTable::Scope scope(table);
            ApplyAll(file, 84, false);
        }
        dmfuzz::QuietBattle battle(size > 0 ? static_cast<int32_t>(data[0] % 5) - 1 : 0);
        const std::unique_ptr<ZVWorld> world = game2::MakeWorld2(&battle);
        ZVWorld::Scope scope(*world);
        ApplyAll(file, 121, true);
    } catch (const dmfuzz::Exit&) {
    }
    return 0;
}

std::vector<std::string> DmFuzzSeeds()
{
    std::string templates, templates2, why;
    dmtools::WriteTemplates(dmtools::SampleTemplates(), templates, why);
    dmtools::WriteTemplates2(dmtools::SampleTemplates2(), templates2, why);
    return {
        "",
        templates,
        templates2,
        "[B]\nBlinkNum = 99\nBlinkPause1 = 2147483647\nBlinkDelay1 = 2147483647\nBlinkDelta = -2147483648\n"
        "BlinkAnim = \"fx/blink_l.spr\"\nRotation = _-32767.5, _0.5, _2.5\nPlayerCanShootMe = 0\n"
        "CollisionDamage = -2147483648\nRenderObject = 0\nLockTime = 7\nBay4Used = 1\nNoLaserCollide = 1\n"
        "BlinkAnim = \"fx/blink_l.spr\", \"fx/blink_m.spr\", \"fx/blink_s.spr\"\nBlinkNum = 4\n",
        "[T]\nPosition = _1.5, _-2.0\nMatrix = 1, 2, 3\nHull = _99999999999.0\nName = 5\nGroup = \"" +
            std::string(200, 'g') + "\"\nSpeed = \"fast\"\nRadarColor = #FFFFFFFF\n",
        "[lasers]\nx = 0, 1, HIT, 2147483647, 1, 1, 1, 1, \"s\"\nMaxDx = -2147483648\nHitRadius = _32767.99\n",
    };
}
