// Shared by the battle scene tests: a scene over the renderer fixture with a live
// object table, a game context and a battle screen double, and a probe object that
// records what the scene does to it and runs a test's action inside its operations.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "objects/zvplayer.h"
#include "objects/zvscene.h"
#include "plugins/script/vobjecttable.h"
#include "tests/g3d/g3dscenetest.h"
#include "tests/objects/zvcampaigndoubles.h"
#include "tests/objects/zvgamecontextdouble.h"
#include "tests/support/testsupport.h"

namespace zvtest {

using g3dtest::kOne;

// Pops a string argument and answers it (freed); "" for another type.
inline std::string PopText(VStack* stack)
{
    VValue v = stack->Pop();
    std::string text = v.type == VT_STRING ? v.s : "";
    VValueRelease(v);
    return text;
}

// Pops any argument and answers it as a script log line: an object's name ("null" once
// gone), a long in decimal, a string as it is, "?" for anything else.
inline std::string PopLogged(VStack* stack)
{
    VValue v = stack->Pop();
    std::string text = "?";
    if (v.type == VT_RESOURCE) {
        auto* o = VObjectTable::Current()->ResolveAs<ZVObject>(v.res);
        text = o ? o->Name : "null";
    } else if (v.type == VT_LONG) {
        text = std::to_string(v.l);
    } else if (v.type == VT_STRING) {
        text = v.s;
    }
    VValueRelease(v);
    return text;
}

// What probes did, in order: "name:what".
using Journal = std::vector<std::string>;

template <class Base>
class Recording : public Base {
public:
    Recording(Journal& journal, const char* name) : journal_(journal) { this->SetName(name); }
    ~Recording() override { Note("deleted"); }

    int Update(G3DScene* scene, G3DCamera*) override
    {
        Note("update");
        if (onUpdate)
            return onUpdate(static_cast<ZVScene*>(scene), this);
        return 1;
    }
    int OnEvent(G3DScene* scene, int type, int a, int b, G3DObject* other) override
    {
        const auto* o = dynamic_cast<ZVObject*>(other);
        Note("event" + std::to_string(type) + "(" + std::to_string(a) + "," + std::to_string(b) + "," +
             (o ? o->Name : "-") + ")");
        if (onEvent)
            onEvent(static_cast<ZVScene*>(scene), type);
        return 1;
    }
    void OnRemoved(G3DScene*) override { Note("removed"); }
    void OnCollidedWith(ZVObject* other) override { Note(std::string("avoid ") + other->Name); }
    void SetAvoidVector(const G3DVector* v) override
    {
        lastPush = v ? *v : G3DVector(0, 0, 0);
        pushed = v != nullptr;
        Note(v ? "push" : "push null");
    }
    void OnAttackedBy(G3DScene*, ZVObject* attacker) override
    {
        Note(std::string("attacked by ") + (attacker ? attacker->Name : "-"));
    }
    int GetCollisionDamage(int& flag) override
    {
        flag = collisionFlag;
        return collisionDamage;
    }
    void OnPickedUp(G3DScene*, ZVObject* picker) override { Note(std::string("picked up by ") + picker->Name); }

    void Note(const std::string& what) { journal_.push_back(std::string(this->Name) + ":" + what); }

    std::function<int(ZVScene*, ZVObject*)> onUpdate;
    std::function<void(ZVScene*, int)> onEvent;
    int collisionDamage = 0, collisionFlag = 0;
    G3DVector lastPush{0, 0, 0};
    bool pushed = false;

private:
    Journal& journal_;
};

using Probe = Recording<ZVObject>;
using PlayerProbe = Recording<ZVPlayer>;

// A probe that records the hits it takes ("name:hit(damage,kind)") and the last impact.
class HitTarget : public Probe {
public:
    using Probe::Probe;
    void OnHit(G3DScene*, int damage, int kind, const G3DVector* impact) override
    {
        Note("hit(" + std::to_string(damage) + "," + std::to_string(kind) + ")");
        hits += 1;
        lastImpact = impact ? *impact : G3DVector(0, 0, 0);
        hadImpact = impact != nullptr;
    }
    int hits = 0;
    G3DVector lastImpact{0, 0, 0};
    bool hadImpact = false;
};

class SceneFixture : public g3dtest::SceneTest {
protected:
    void SetUp() override
    {
        g3dtest::SceneTest::SetUp();
        battle_ = std::make_unique<ZVScene>(nullptr, 0, 0);
        battle_->pCamera = new G3DCamera(0, 272, 0, 480, 1365, 1365, 256);
    }
    void TearDown() override
    {
        battle_.reset();
        g3dtest::SceneTest::TearDown();
    }

    Probe* Add(const char* name)
    {
        auto* p = new Probe(journal_, name);
        battle_->AddObject(p);
        return p;
    }
    PlayerProbe* AddPlayer()
    {
        auto* p = new PlayerProbe(journal_, "player");
        battle_->AddObject(p);
        battle_->pPlayer = p;
        return p;
    }
    // The names of the objects in list order.
    std::string Names() const
    {
        std::string s;
        for (G3DObject* o = battle_->pObjects; o; o = o->pNext)
            s += std::string(s.empty() ? "" : " ") + static_cast<ZVObject*>(o)->Name;
        return s;
    }
    // The journal's entries that contain the text.
    std::vector<std::string> With(const std::string& text) const
    {
        std::vector<std::string> out;
        for (const auto& e : journal_)
            if (e.find(text) != std::string::npos)
                out.push_back(e);
        return out;
    }

    VObjectTable table_;
    VObjectTable::Scope scope_{table_};
    dmtest::GameContextDouble context_;
    dmtest::BattleScreenDouble screen_;
    Journal journal_;
    std::unique_ptr<ZVScene> battle_;
};

// The shield flash of a fighter or a mine: the alpha of each of 14 frames drawn after
// a trigger, for the frames that drew it (the level must never fall below 0).
template <class Owner>
std::vector<int32_t> ShieldFlashAlphas(Owner& owner, ZVScene* scene)
{
    std::vector<int32_t> alphas;
    for (int i = 0; i < 14; ++i) {
        owner.pShieldHit->Alpha = -1;
        owner.Draw(scene, scene->pCamera);
        EXPECT_GE(owner.FlashLevel, 0);
        if (owner.pShieldHit->Alpha >= 0)
            alphas.push_back(owner.pShieldHit->Alpha);
    }
    return alphas;
}

// A flash started after the owner moved stands where the owner is now.
template <class Owner>
void ExpectShieldFlashOnOwner(Owner& owner, ZVScene* scene)
{
    owner.Pos.Set(3 * kOne, -2 * kOne, 7 * kOne);
    owner.FlashTrigger = 1;
    owner.Draw(scene, scene->pCamera);
    const G3DPosition& at = owner.pShieldHit->Pos;
    EXPECT_TRUE(at.x == owner.Pos.x && at.y == owner.Pos.y && at.z == owner.Pos.z) << "the flash is off its owner";
}

}  // namespace zvtest
