// Decodes bytes into calls of the second game's own script functions (rows 35-64)
// with arbitrary arguments on a second-game scene: a player with four bays, group
// members, a mission with weapons, a pilot, a battle-screen double and a script
// machine whose callbacks destroy groups and nest calls. Besides the calls, bytes
// fire pick-ups and delete objects (so handles go stale). A value of the wrong type
// that cannot be converted is a fatal report, which ends the input.
#include "fuzz/battle2fuzz.h"
#include "fuzz/fuzzsupport.h"
#include "fuzz/g3dfuzz.h"
#include "campaign/mission/zvmissionstate.h"
#include "game2/zvobject2rules.h"
#include "game2/zvpilot.h"
#include "game2/zvscene.h"
#include "game2/zvscriptapi.h"
#include "objects/zvplayer.h"
#include "objects/zvweaponinfo.h"
#include "plugins/script/api/zvapi.h"
#include "plugins/script/api/zvapiargs.h"
#include "plugins/script/vmachine.h"
#include "tools/vasm/vasm.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// At most this many operations per input.
constexpr int kMaxOps = 256;
constexpr int kFirstRow = 35;
constexpr int kRows = 30;

// The argument types of rows 35-64, in the script's order (L long, S string, R resource).
const char* const kArgs[kRows] = {
    "LL", "", "SL", "R", "LL", "LLLLLL", "L", "SL", "L", "LS", "SLLL", "SLLL", "R", "L", "R",
    "", "LSL", "S", "L", "L", "LLLLL", "", "", "SL", "S", "", "", "SS", "S", "L",
};

const char* const kTexts[] = {"Pirates", "Cargo", "SMARTBOMB", "Missile_Seeker", "seeker", "dumb",
                              "cb_Any", "cb_Jump", "", "lasergun"};

const char kScript[] =
    "api DestroyAllGroupMember void (string, long)\n"
    "api DoHyperJump void (string)\n"
    "api GetObjectByGroup resource (string)\n"
    "api ResetWeapons void (resource)\n"
    "api AddWeapon void (long, string, long)\n"
    "func cb_Any long ()\n"
    " push.text \"Pirates\"\n push.long 1\n call DestroyAllGroupMember\n"
    " push.text \"Cargo\"\n call GetObjectByGroup\n call ResetWeapons\n"
    " push.long 3\n push.text \"SMARTBOMB\"\n push.long 1\n call AddWeapon\n"
    " push.long 0\n ret\nend\n"
    "func cb_Jump long ()\n push.text \"cb_Any\"\n call DoHyperJump\n push.long 0\n ret\nend\n";

// The battle screen with a lives digit and without a sound manager or background.
class Screen : public dmfuzz::QuietBattle {
public:
    bool ShowLives(int32_t) override { return true; }
    CVSOUND* Sound() const override { return nullptr; }
};

std::unique_ptr<ZVWeaponInfo> Weapon(const char* name, int32_t kind, const char* missile, int32_t ammo,
                                     int32_t capacity)
{
    auto w = std::make_unique<ZVWeaponInfo>();
    std::snprintf(w->Name, sizeof w->Name, "%s", name);
    w->Kind = kind;
    if (missile) {
        w->pTemplate.reset(new char[std::strlen(missile) + 1]);
        std::strcpy(w->pTemplate.get(), missile);
    }
    w->Ammo = ammo;
    w->Capacity = capacity;
    return w;
}

void StartOnce()
{
    if (!g3dfuzz::Start("script2"))
        return;
    const VasmFiles files = VasmBuild(kScript, "script2.vrc", "script2.vas");
    if (!files.ok)
        std::abort();
    std::ofstream("script2.vrc", std::ios::binary) << files.module;
}

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool More() const { return at_ < size_; }
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    int32_t Long()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(Byte()) << (8 * i);
        return static_cast<int32_t>(v);
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// The flight the calls run on.
struct Flight {
    Flight()
    {
        scene.pCamera = new G3DCamera(0, 512, 0, 480, 1365, 1365, 256);
        scene.pBattle = &screen;
        scene.pPilot = &pilot;
        scene.pMission = &mission;
        mission.Weapons.push_back(Weapon("seeker", ZVWEAPON_MISSILE, "Missile_Seeker", 0, 0));
        mission.Weapons.push_back(Weapon("dumb", ZVWEAPON_MISSILE, "Missile_Dumb", 0, 0));
        mission.Weapons.push_back(Weapon("SMARTBOMB", ZVWEAPON_MISSILE, "SMARTBOMB", 1, 1));
        auto* player = new ZVPlayer;
        player->SetName("player");
        player->Bays[0] = Weapon("lasergun", ZVWEAPON_LASER, nullptr, 0, 0);
        player->Bays[1] = Weapon("seeker", ZVWEAPON_MISSILE, "Missile_Seeker", 3, 11);
        player->Bays[2] = Weapon("dumb", ZVWEAPON_MISSILE, "Missile_Dumb", 0, 12);
        player->Bays[3] = Weapon("SMARTBOMB", ZVWEAPON_MISSILE, "SMARTBOMB", 1, 1);
        scene.AddObject(player);
        scene.pPlayer = player;
        objects.push_back(player);
        for (const char* group : {"Pirates", "Pirates", "Cargo", "Traders"}) {
            auto* o = new ZVObject;
            o->SetName(group);
            std::snprintf(o->Group, sizeof o->Group, "%s", group);
            o->Shield = o->Hull = o->System = 100;
            scene.AddObject(o);
            objects.push_back(o);
        }
        player->SetTarget(objects[1]);
        machine.SetApiTable(game2::ZvApi2Table);
        machine.runErrorReport = game2::ZvRunError2;
        machine.LoadModule("script2.vrc");
        machine.AllocGlobals();
        machine.scene = &scene;
        scene.pVM = &machine;
    }
    ~Flight() { VMachineInstance = saved; }

    VMachine* saved = VMachineInstance;
    Screen screen;
    std::unique_ptr<ZVWorld> world = game2::MakeWorld2(&screen);
    ZVWorld::Scope worldScope{*world};
    game2::ZVPilot pilot;
    ZVMissionState mission{ZVMissionPolicy{}};
    VMachine machine;
    game2::ZVScene scene{nullptr, 0, 0};
    std::vector<ZVObject*> objects;  // may be gone: only their handles are used
    std::vector<VRes> handles;
};

VValue Argument(Reader& in, char type, const std::vector<VRes>& handles)
{
    const uint8_t how = in.Byte();
    // One value in sixteen is of another type (converted, or refused).
    const char as = (how & 0xF0) == 0xF0 ? "LSRF"[how & 3] : type;
    switch (as) {
    case 'L': return VValue::Long(in.Long());
    case 'F': return VValue::Float(static_cast<double>(in.Long()) / 7.0);
    case 'R': {
        const uint8_t k = in.Byte();
        return VValue::Resource(k < handles.size() ? handles[k] : static_cast<VRes>(in.Long()));
    }
    default: {
        const uint8_t k = in.Byte();
        if (k < sizeof kTexts / sizeof kTexts[0])
            return VValue::String(VStrDup(kTexts[k]));
        std::string raw;
        for (int n = k % 24; n > 0; --n) raw += static_cast<char>(in.Byte() | 1);
        return VValue::String(VStrDup(raw.c_str()));
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dmfuzz::QuietReports();
    StartOnce();
    std::remove("SceneLog.txt");
    Reader in(data, size);
    Flight flight;
    VMachineInstance = &flight.machine;
    for (ZVObject* o : flight.objects) flight.handles.push_back(o->Handle());
    VStack stack;
    try {
        for (int op = 0; op < kMaxOps && in.More(); ++op) {
            const uint8_t code = in.Byte();
            const int what = code % (kRows + 2);
            if (what < kRows) {
                for (const char* t = kArgs[what]; *t; ++t) stack.Push(Argument(in, *t, flight.handles));
                game2::ZvApi2Table[kFirstRow + what].handler(&stack);
            } else {
                VObjectTable* table = VObjectTable::Current();
                const VRes handle = flight.handles[in.Byte() % flight.handles.size()];
                ZVObject* o = table ? table->ResolveAs<ZVObject>(handle) : nullptr;
                if (o && what == kRows)
                    flight.scene.FirePickedUpEvents(o, flight.scene.pPlayer);
                if (o && what == kRows + 1 && o != flight.scene.pPlayer)
                    flight.scene.DeleteObject(o);
            }
            stack.DropTo(0);
        }
    } catch (const dmfuzz::Exit&) {
    }
    stack.DropTo(0);
    return 0;
}

std::vector<std::string> DmFuzzSeeds()
{
    std::vector<std::string> seeds = {""};
    // Every row once with plain arguments of its types.
    std::string all;
    for (int row = 0; row < kRows; ++row) {
        all += static_cast<char>(row);
        for (const char* t = kArgs[row]; *t; ++t) {
            all += '\0';  // of the row's type
            if (*t == 'L')
                all += std::string("\x05\0\0\0", 4);
            else
                all += static_cast<char>(row % 3);  // a text of the pool, or the objects' handles
        }
    }
    seeds.push_back(all);
    // A group pick-up registered with the callback that destroys a group and refills
    // the cargo's bays, then the pick-up, then the object deleted and asked for again.
    std::string pick;
    pick += static_cast<char>(27);          // RegisterGroupMemberPickedUp
    pick += std::string("\0\x01\0\x06", 4);  // "Cargo", "cb_Any"
    pick += static_cast<char>(kRows);       // pick up object 3 (the cargo)
    pick += '\x03';
    pick += static_cast<char>(kRows + 1);   // delete it
    pick += '\x03';
    pick += static_cast<char>(28);          // GetObjectByGroup("Cargo")
    pick += std::string("\0\x01", 2);
    pick += static_cast<char>(3);           // ResetWeapons(stale handle)
    pick += std::string("\0\x03", 2);
    seeds.push_back(pick);
    // Wrong types: a float where a long goes, a resource where a string goes.
    seeds.push_back(std::string("\x04\xF3\x01\x02\x03\x04\x00\x05\x00\x00\x00", 11));
    seeds.push_back(std::string("\x11\xF2\x00", 3));
    return seeds;
}
