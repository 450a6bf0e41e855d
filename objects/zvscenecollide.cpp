// The battle scene's collision pass: contacts between game objects reported as
// events, and the avoidance push handed to movable objects about to run into solid
// ones. Every ordered pair that can meet is visited once per tick (a broad phase
// leaves out the rest); cheap rejections come first.
#include "g3d/g3dcollide.h"
#include "objects/zvplayer.h"
#include "objects/zvscene.h"

namespace {

constexpr int32_t kOne = 65536;
constexpr int32_t kBox = ZVBroadPhase::SphereBox;

int32_t Wrap(int64_t v)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

}  // namespace

void ZVObject::GetPredictedSphere(G3DPosition& centre, int32_t& radius) const
{
    centre = G3DPosAddVec(Pos, G3DVecScale(Velocity, 15 * kOne));
    if (DrawMode != 0) {
        const int32_t f = Wrap(int64_t((24 - MaxDx) / 2 + 10) * Speed + kOne);
        radius = Wrap((int64_t(Radius) * f) >> 16);
    } else {
        radius = Wrap((int64_t(Radius) * Wrap(int64_t(Speed) * 10 + 104857)) >> 16);
    }
}

int ZVScene::ComputeAvoidance(G3DVector& push, const ZVObject& a, const ZVObject& b)
{
    G3DPosition ca, cb;
    int32_t ra = 0, rb = 0;
    a.GetPredictedSphere(ca, ra);
    b.GetPredictedSphere(cb, rb);
    G3DVector d;
    d.SetPosition(G3DPosSub(cb, ca));
    const int32_t e = d.Length();
    const int32_t o = Wrap(int64_t(ra) + rb - e);
    if (o < 1)
        return 0;
    if (e > 2048)
        d.DivFixed(e);
    const int32_t scale = Wrap(int64_t(o >> 8) * (o >> 8));
    push = G3DVecScale(-d, scale);
    return 1;
}

void ZVScene::Collide(G3DCamera*)
{
    int count = 0;
    for (G3DObject* o = pObjects; o && count < ZVSCENE_BROAD_PHASE_FROM; o = o->pNext)
        ++count;
    CollidePass(count >= ZVSCENE_BROAD_PHASE_FROM);
}

void ZVScene::CollideBroadPhase() { CollidePass(true); }

void ZVScene::CollideAllPairs() { CollidePass(false); }

ZVScene::PairOutcome ZVScene::CollidePair(ZVObject* a, ZVObject* b, bool passed, int& r, G3DVector& sum)
{
    if (!a->IsCollide || !b->IsCollide)
        return PairOutcome::Untested;
    int near = 0;
    G3DVector vector{0, 0, 0};
    int32_t distance = 0;
    if (a->DrawMode != 0 && b->DrawMode != 0) {
        r = G3DCollideSpheres(a->CollisionView(), b->Pos, b->Radius, kBox, a->IsMovable, near, vector, distance);
        near = near == 1 && b->IsSolid;
    } else if (a->DrawMode != 0 || b->DrawMode != 0) {
        ZVObject* mesh = a->DrawMode != 0 ? b : a;
        ZVObject* sphere = a->DrawMode != 0 ? a : b;
        r = G3DCollideSphereMesh(mesh->CollisionView(), sphere->Pos, sphere->Radius / 2, 0, 0, near, vector,
                                 distance);
        near = b->IsSolid && G3DPosSub(b->Pos, a->Pos).IsWithin(2 * int64_t(b->Radius));
    } else {
        return PairOutcome::Untested;
    }
    PairOutcome outcome = PairOutcome::Tested;
    const int touching = r;
    if (near && a->IsMovable) {
        G3DVector push;
        if (ComputeAvoidance(push, *a, *b)) {
            a->OnCollidedWith(b);  // a notice: it leaves the broad phase's index valid
            sum += push;
        }
    }
    if (IsOutOfPlay(a))
        return PairOutcome::Gone;
    if (touching && !IsOutOfPlay(b) && (passed || !b->IsActive)) {
        HandleContact(a, b);
        outcome = PairOutcome::Called;
    }
    return IsOutOfPlay(a) ? PairOutcome::Gone : outcome;
}

// Every object in list order is the outer one A of a walk over the others B in list
// order. The broad phase gives the Bs that can meet A; the rest would only have been
// tested without effect, and the last of them tested leaves A's contact result 0.
// A contact's calls may move, change, add or remove objects: the rest of that walk
// then visits every B, and the next walk indexes the list again.
void ZVScene::CollidePass(bool broad)
{
    Pass pass(*this);
    enum class Index { Stale, Fresh, Unusable } index = broad ? Index::Stale : Index::Unusable;
    int ai = -1;  // A's list position while the index is fresh
    G3DObject* nextA = nullptr;
    WalkCursor cursorA(*this, &nextA);
    for (G3DObject* ga = pObjects; ga; ga = nextA) {
        nextA = ga->pNext;
        auto* a = static_cast<ZVObject*>(ga);
        ++ai;
        int r = 0;
        G3DVector sum{0, 0, 0};
        bool passed = false;
        bool gone = false;
        if (a->IsActive) {
            if (index == Index::Fresh && (ai >= broadPhase_.Count() || broadPhase_.At(ai) != a))
                index = Index::Stale;
            if (index == Index::Stale) {
                index = broadPhase_.Build(pObjects) ? Index::Fresh : Index::Unusable;
                ai = broadPhase_.Find(a);
            }
            G3DObject* nextB = nullptr;
            WalkCursor cursorB(*this, &nextB);
            bool walkAll = index != Index::Fresh;
            if (!walkAll) {
                int lastTested = -1;
                for (const int* k = broadPhase_.NearBegin(ai); k != broadPhase_.NearEnd(ai); ++k) {
                    ZVObject* b = broadPhase_.At(*k);
                    nextB = b->pNext;
                    passed = *k > ai;
                    const PairOutcome outcome = CollidePair(a, b, passed, r, sum);
                    if (outcome == PairOutcome::Gone) {
                        index = Index::Stale;
                        gone = true;
                        break;
                    }
                    if (outcome != PairOutcome::Untested)
                        lastTested = *k;
                    if (outcome == PairOutcome::Called) {
                        index = Index::Stale;
                        walkAll = true;
                        break;
                    }
                }
                if (!gone && !walkAll && lastTested != broadPhase_.LastTested(ai))
                    r = 0;
            } else {
                nextB = pObjects;
            }
            if (walkAll && !gone) {
                for (G3DObject* gb = nextB; gb; gb = nextB) {
                    nextB = gb->pNext;
                    auto* b = static_cast<ZVObject*>(gb);
                    if (b == a) {
                        passed = true;
                        continue;
                    }
                    const PairOutcome outcome = CollidePair(a, b, passed, r, sum);
                    if (outcome != PairOutcome::Untested && outcome != PairOutcome::Tested && index == Index::Fresh)
                        index = Index::Stale;
                    if (outcome == PairOutcome::Gone) {
                        gone = true;
                        break;
                    }
                }
            }
        }
        if (!gone && r == 0 && a->IsMovable) {
            const bool any = sum.GetX() != 0 || sum.GetY() != 0 || sum.GetZ() != 0;
            a->SetAvoidVector(any ? &sum : nullptr);
        }
    }
}

void ZVScene::HandleContact(ZVObject* a, ZVObject* b)
{
    if (a->IsPickup || b->IsPickup) {
        ZVObject* player = pPlayer;
        if (a->IsPickup && b == player) {
            a->OnPickedUp(this, b);
            if (!IsOutOfPlay(a))
                a->OnEvent(this, ZVEVENT_HIT, 10000, 10000, b);
        } else if (b->IsPickup && a == player) {
            b->OnPickedUp(this, a);
            if (!IsOutOfPlay(b))
                b->OnEvent(this, ZVEVENT_HIT, 10000, 10000, a);
        }
        return;
    }
    if (a->pOwner.Get() == b || b->pOwner.Get() == a)
        return;
    // Each call may take either object out of play: the rest then skips it.
    ZVObject* ownerB = b->pOwner.Get();
    a->OnAttackedBy(this, ownerB);
    if (IsOutOfPlay(b))
        return;
    ZVObject* ownerA = a->pOwner.Get();
    b->OnAttackedBy(this, ownerA);
    int fa = 0, fb = 0;
    const int da = IsOutOfPlay(a) ? 0 : a->GetCollisionDamage(fa);
    const int db = IsOutOfPlay(b) ? 0 : b->GetCollisionDamage(fb);
    if (!IsOutOfPlay(a))
        a->OnEvent(this, ZVEVENT_COLLISION, db, fb, b);
    if (!IsOutOfPlay(b) && !IsOutOfPlay(a))
        b->OnEvent(this, ZVEVENT_COLLISION, da, fa, a);
}
