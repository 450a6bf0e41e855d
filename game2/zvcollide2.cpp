#include "game2/zvcollide2.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "g3d/g3dcollide.h"
#include "game2/zvobject2record.h"
#include "objects/zvplayer.h"
#include "objects/zvscene.h"

namespace game2 {

namespace {

// Sphere tests look this far around the object (10.0).
constexpr int32_t kSphereBox = 0xA0000;
// Pairs farther apart than this many whole units on an axis are never tested.
constexpr int64_t kBoxUnits = 15;
// The damage and kind of a pick-up's touch.
constexpr int kPickupTouch = 10000;

// One colliding object of the pass's table (the object's movable flag is its
// IsActive, its avoid flag IsMovable, as in the first game's pass).
struct Entry {
    int32_t movable;
    ZVObject* object;
    int32_t x, y, z;  // whole units
    int32_t radius;   // 16.16
};

int32_t WholeUnits(int64_t v)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v >> 16)));
}

// Every object in play whose IsCollide is set, in list order (the table has no bound).
void Build(const ZVScene& scene, std::vector<Entry>& table)
{
    table.clear();
    for (G3DObject* g = scene.pObjects; g; g = g->pNext) {
        auto* o = static_cast<ZVObject*>(g);
        if (o->IsCollide)
            table.push_back({o->IsActive, o, WholeUnits(o->Pos.x), WholeUnits(o->Pos.y), WholeUnits(o->Pos.z),
                             o->Radius});
    }
}

// Near enough on every axis: at most 15 whole units and at most the radii's sum in
// whole units plus 3 (differences and sums in 64 bits).
bool InBox(const Entry& a, const Entry& b)
{
    const int64_t band = std::min<int64_t>(kBoxUnits, ((int64_t(a.radius) + b.radius) >> 16) + 3);
    return std::llabs(int64_t(a.x) - b.x) <= band && std::llabs(int64_t(a.y) - b.y) <= band &&
           std::llabs(int64_t(a.z) - b.z) <= band;
}

bool NotCollide(const ZVObject& o)
{
    const ZVObjectRecord2* r = Record2(o);
    return r && r->NotCollide != 0;
}

bool PlayerCanShoot(const ZVObject& o)
{
    const ZVObjectRecord2* r = Record2(o);
    return !r || r->PlayerCanShootMe != 0;
}

bool OwnedByPlayerShip(const ZVObject& o)
{
    const ZVObject* owner = o.pOwner.Get();
    const ZVObjectRecord2* r = owner ? Record2(*owner) : nullptr;
    return r && r->bIsPlayer;
}

class Pass2 {
public:
    explicit Pass2(ZVScene& scene) : scene_(scene) {}

    void Run()
    {
        Build(scene_, table_);
        for (size_t i = 0; i < table_.size(); ++i) {
            if (!table_[i].movable)
                continue;
            G3DVector sum(0, 0, 0);
            int contact = 0;
            bool passed = false;
            for (size_t j = 0; j < table_.size() && i < table_.size(); ++j) {
                if (j == i) {
                    passed = true;
                    continue;
                }
                TestPair(i, j, passed, contact, sum);
            }
            if (i >= table_.size())
                break;  // the table shrank below i
            ZVObject* a = table_[i].object;
            if (contact == 0 && a->IsMovable) {
                const bool any = sum.x != 0 || sum.y != 0 || sum.z != 0;
                a->SetAvoidVector(any ? &sum : nullptr);
            }
        }
    }

private:
    void Push(ZVObject* a, ZVObject* b, G3DVector& sum)
    {
        G3DVector push;
        if (ZVScene::ComputeAvoidance(push, *a, *b)) {
            a->OnCollidedWith(b);
            sum += push;
        }
    }

    void TestPair(size_t i, size_t j, bool passed, int& contact, G3DVector& sum)
    {
        const Entry ei = table_[i];
        const Entry ej = table_[j];
        if (!InBox(ei, ej))
            return;
        ZVObject* a = ei.object;
        ZVObject* b = ej.object;
        int hit = 0;
        G3DVector vector(0, 0, 0);
        int32_t distance = 0;
        if (a->DrawMode != 0 && b->DrawMode != 0) {
            contact = G3DCollideSpheres(a->CollisionView(), b->Pos, b->Radius, kSphereBox, a->IsMovable, hit, vector,
                                        distance);
            if (hit && a->IsMovable && b->IsSolid)
                Push(a, b, sum);
        } else if (a->DrawMode != 0 || b->DrawMode != 0) {
            ZVObject* mesh = a->DrawMode != 0 ? b : a;
            ZVObject* sphere = a->DrawMode != 0 ? a : b;
            contact = G3DCollideSphereMesh(mesh->CollisionView(), sphere->Pos, sphere->Radius / 2, 0, 0, hit, vector,
                                           distance);
            if (b->IsSolid && G3DPosSub(b->Pos, a->Pos).IsWithin(2 * int64_t(b->Radius)) && a->IsMovable)
                Push(a, b, sum);
        } else {
            return;  // two meshes are never tested
        }
        if (contact && (passed || (ei.movable && !ej.movable)) && HandleContact(a, b))
            Build(scene_, table_);
    }

    // The contact's calls; true when the table must be rebuilt (after a pick-up,
    // owner or damage case). Each call may take either object out of play: the rest
    // of the calls then skip it.
    bool HandleContact(ZVObject* a, ZVObject* b)
    {
        ZVObject* player = scene_.pPlayer;
        if (a->IsPickup || b->IsPickup) {
            if (a->IsPickup && player && b == player) {
                a->OnPickedUp(&scene_, player);
                if (!scene_.IsOutOfPlay(a))
                    a->OnEvent(&scene_, ZVEVENT_HIT, kPickupTouch, kPickupTouch, player, nullptr);
            } else if (b->IsPickup && player && a == player) {
                b->OnPickedUp(&scene_, a);
                if (!scene_.IsOutOfPlay(b))
                    b->OnEvent(&scene_, ZVEVENT_HIT, kPickupTouch, kPickupTouch, b, nullptr);
            }
            return true;
        }
        if (a->pOwner.Get() == b || b->pOwner.Get() == a)
            return true;
        if (NotCollide(*a) || NotCollide(*b))
            return false;
        const auto out = [&](const ZVObject* o) { return scene_.IsOutOfPlay(o); };
        int fa = 0, fb = 0;
        if (OwnedByPlayerShip(*a) && !PlayerCanShoot(*b)) {
            // The player's weapon against what it may not hurt: only the weapon is told.
            a->OnAttackedBy(&scene_, b->pOwner.Get());
            const int db = out(b) ? 0 : b->GetCollisionDamage(fb);
            if (!out(a))
                a->OnEvent(&scene_, ZVEVENT_COLLISION, db, fb, b, nullptr);
            return true;
        }
        // An object taken out of play stays allocated until the pass ends: it may still
        // be named as the other party.
        a->OnAttackedBy(&scene_, b->pOwner.Get());
        if (!out(b))
            b->OnAttackedBy(&scene_, a->pOwner.Get());
        const int da = out(a) ? 0 : a->GetCollisionDamage(fa);
        const int db = out(b) ? 0 : b->GetCollisionDamage(fb);
        if (!out(a))
            a->OnEvent(&scene_, ZVEVENT_COLLISION, db, fb, b, nullptr);
        if (!out(b))
            b->OnEvent(&scene_, ZVEVENT_COLLISION, da, fa, a, nullptr);
        return true;
    }

    ZVScene& scene_;
    std::vector<Entry> table_;
};

}  // namespace

void CollidePass2(ZVScene& scene, G3DCamera*)
{
    ZVScene::Pass pass(scene);
    Pass2(scene).Run();
}

}  // namespace game2
