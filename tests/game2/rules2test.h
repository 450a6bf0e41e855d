// Shared by the tests of the second game's object rules and collision pass: a battle
// scene over the renderer fixture, under the second game's variant, in a world of the
// second game's rules with a battle-screen double that counts and answers the
// difficulty, and helpers that set properties by name.
#pragma once

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "base/libc/cvvariant.h"
#include "base/tools/cviniread.h"
#include "game2/zvbattleapi.h"
#include "game2/zvobject2rules.h"
#include "objects/zvscene.h"
#include "objects/zvworld.h"
#include "tests/objects/zvscenetest.h"

namespace g2rules {

using g3dtest::kOne;

// The battle screen as the rules see it: counters and a difficulty a test sets.
class BattleApiDouble : public game2::ZVBattleApi {
public:
    int32_t CountLasersFired(int32_t n) override { return lasersFired += n; }
    int32_t CountMissileFired() override { return ++missilesFired; }
    int32_t CountLaserHit() override { return ++laserHits; }
    int32_t CountMissileHit() override { return ++missileHits; }
    int32_t CountLaserKill() override { return ++laserKills; }
    int32_t CountMissileKill() override { return ++missileKills; }
    int32_t GetDifficulty() const override { return difficulty; }
    int32_t GetModelLod() const override { return 0; }
    void EndMission(int32_t result) override { ended = result; }

    // "laser hits, missile hits, laser kills, missile kills"
    std::string Counters() const
    {
        return std::to_string(laserHits) + " " + std::to_string(missileHits) + " " + std::to_string(laserKills) +
               " " + std::to_string(missileKills);
    }

    int32_t lasersFired = 0, missilesFired = 0, laserHits = 0, missileHits = 0, laserKills = 0, missileKills = 0;
    int32_t difficulty = 0;
    int32_t ended = 0;
};

using Value = std::variant<int32_t, double, std::string>;

inline std::unique_ptr<CVINIKEY> Key(std::initializer_list<Value> values)
{
    auto key = std::make_unique<CVINIKEY>();
    uint8_t index = 0;
    for (const Value& v : values) {
        CVINIVALUE e;
        e.Index = index++;
        if (const auto* i = std::get_if<int32_t>(&v)) {
            e.Type = CVINI_INT;
            e.Int = *i;
        } else if (const auto* r = std::get_if<double>(&v)) {
            e.Type = CVINI_REAL;
            e.Real = *r;
        } else {
            const std::string& s = std::get<std::string>(v);
            e.Type = CVINI_STRING;
            e.Str = new char[s.size() + 1];
            std::memcpy(e.Str, s.c_str(), s.size() + 1);
        }
        key->AddValue(e);
    }
    return key;
}

class Rules2Fixture : public g3dtest::SceneTest {
protected:
    void SetUp() override
    {
        CvSetVariant(CvVariant::Game2);
        g3dtest::SceneTest::SetUp();
        battle_ = std::make_unique<ZVScene>(nullptr, 0, 0);
        battle_->pCamera = new G3DCamera(0, 512, 0, 480, 1365, 1365, 256);
    }
    void TearDown() override
    {
        battle_.reset();
        g3dtest::SceneTest::TearDown();
        CvSetVariant(CvVariant::Game1);
    }

    game2::ZVObject2Rules& Rules() { return *game2::Rules2(*world_); }
    static game2::ZVObjectRecord2& R(ZVObject& o) { return *game2::Record2(o); }

    // Sets the property of that name (as the second game's rules name it).
    void Set(ZVObject& o, const char* name, std::initializer_list<Value> values)
    {
        auto key = Key(values);
        const int32_t id = ZvGetPropertyId(name);
        ASSERT_GT(id, 0) << name;
        o.SetPropertyById(*key, id, battle_.get());
    }
    // The first value the object reports for the property, as text ("" for none).
    std::string Get(ZVObject& o, const char* name)
    {
        CVINIKEY out;
        o.GetPropertyById(out, ZvGetPropertyId(name), 0);
        if (out.Count() == 0)
            return "";
        const CVINIVALUE* v = out.Values[0];
        if (v->Type == CVINI_INT)
            return std::to_string(v->Int);
        if (v->Type == CVINI_REAL)
            return std::to_string(v->Real);
        return std::string("'") + (v->Str ? v->Str : "") + "'";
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
    template <class T = zvtest::Probe>
    T* Add(const char* name)
    {
        auto* p = new T(journal_, name);
        battle_->AddObject(p);
        return p;
    }

    BattleApiDouble api_;
    std::unique_ptr<ZVWorld> world_ = game2::MakeWorld2(&api_);
    ZVWorld::Scope scope_{*world_};
    dmtest::GameContextDouble context_;
    dmtest::BattleScreenDouble screen_;
    zvtest::Journal journal_;
    std::unique_ptr<ZVScene> battle_;
};

}  // namespace g2rules
