// The battle scene's collision pass: contacts between game objects reported as
// events, and the avoidance push handed to movable objects about to run into solid
// ones. Every ordered pair is visited once per tick; cheap rejections come first.
#include "g3d/g3dcollide.h"
#include "objects/zvplayer.h"
#include "objects/zvscene.h"

namespace {

constexpr int32_t kOne = 65536;
constexpr int32_t kBox = 10 * kOne;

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
    Pass pass(*this);
    G3DObject* nextA = nullptr;
    WalkCursor cursorA(*this, &nextA);
    for (G3DObject* ga = pObjects; ga; ga = nextA) {
        nextA = ga->pNext;
        auto* a = static_cast<ZVObject*>(ga);
        int r = 0;
        G3DVector sum{0, 0, 0};
        bool passed = false;
        bool gone = false;
        if (a->IsActive) {
            G3DObject* nextB = nullptr;
            WalkCursor cursorB(*this, &nextB);
            for (G3DObject* gb = pObjects; gb; gb = nextB) {
                nextB = gb->pNext;
                auto* b = static_cast<ZVObject*>(gb);
                if (b == a) {
                    passed = true;
                    continue;
                }
                if (!a->IsCollide || !b->IsCollide)
                    continue;
                int near = 0;
                G3DVector vector{0, 0, 0};
                int32_t distance = 0;
                if (a->DrawMode != 0 && b->DrawMode != 0) {
                    r = G3DCollideSpheres(a->CollisionView(), b->Pos, b->Radius, kBox, a->IsMovable, near, vector,
                                          distance);
                    near = near == 1 && b->IsSolid;
                } else if (a->DrawMode != 0 || b->DrawMode != 0) {
                    ZVObject* mesh = a->DrawMode != 0 ? b : a;
                    ZVObject* sphere = a->DrawMode != 0 ? a : b;
                    r = G3DCollideSphereMesh(mesh->CollisionView(), sphere->Pos, sphere->Radius / 2, 0, 0, near,
                                             vector, distance);
                    near = b->IsSolid && G3DPosSub(b->Pos, a->Pos).IsWithin(2 * int64_t(b->Radius));
                } else {
                    continue;
                }
                const int touching = r;
                if (near && a->IsMovable) {
                    G3DVector push;
                    if (ComputeAvoidance(push, *a, *b)) {
                        a->OnCollidedWith(b);
                        sum += push;
                    }
                }
                if (IsOutOfPlay(a)) {
                    gone = true;
                    break;
                }
                if (touching && !IsOutOfPlay(b) && (passed || !b->IsActive))
                    HandleContact(a, b);
                if (IsOutOfPlay(a)) {
                    gone = true;
                    break;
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
