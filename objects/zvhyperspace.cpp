/*
 * Draws the hyperspace streaks from fixed random points. Draw multiplies the camera's position by
 * sixteen and folds its z into one 128.0 repeat. It projects each point once as seen from there
 * and once from there shifted by the player's scaled velocity, then joins the two screen points
 * with a grey gradient line. Update changes nothing.
 */
#include "objects/zvhyperspace.h"

#include <algorithm>

#include "base/libc/cvrandom.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3draster.h"
#include "g3d/g3dwrap.h"
#include "objects/zvlines.h"
#include "objects/zvplayer.h"
#include "objects/zvscene.h"

namespace {

constexpr int32_t kLength = 0x800000;  // 128.0, the tunnel's repeat along z
constexpr int32_t kTailScale = 0x3200000;  // 800.0: how far the tail trails per unit of velocity

G3DVector Minus(const G3DVector& a, const G3DVector& b)
{
    return G3DVector(G3DWrapSub(a.x, b.x), G3DWrapSub(a.y, b.y), G3DWrapSub(a.z, b.z));
}

bool OnFrame(const G3DPoint& s)
{
    return s.x > 0 && s.x < G3DFrameWidth && s.y > 0 && s.y < G3DFrameHeight;
}

bool InDepth(const G3DPoint& s)
{
    return s.z > 0x10000 && s.z < 0x1000000;
}

// Bright near the eye, dark from view z 128.0 on.
int32_t Brightness(int32_t z)
{
    // z >> 15 is view z in half units: z 32.0 gives 64 and brightness 191, while 128.0 and beyond
    // give 0.
    return 255 - std::min(z >> 15, 255);
}

}  // namespace

ZVHyperspace::ZVHyperspace() : Points(std::make_unique<G3DVector[]>(ZVHYPERSPACE_POINTS))
{
    for (int32_t i = 0; i < Count; ++i) {
        const int32_t z = CvRand() << 8;
        const int32_t y = (CvRand() << 8) - 0x400000;
        const int32_t x = (CvRand() << 8) - 0x400000;
        Points[i].Set(x, y, z);
    }
}

void ZVHyperspace::Draw(G3DScene* scene, G3DCamera* camera)
{
    const G3DMatrix& m = camera->ViewMatrix;
    G3DVector p;
    p.SetPosition(camera->Pos);
    p.Set(G3DWrapShl(p.x, 4), G3DWrapShl(p.y, 4), G3DWrapShl(p.z, 4) % kLength);
    const auto* battle = dynamic_cast<ZVScene*>(scene);
    const ZVPlayer* player = battle ? battle->pPlayer : nullptr;
    const G3DVector velocity = player ? player->Velocity : G3DVector(0, 0, 0);
    const G3DVector tail = G3DVecScale(velocity, kTailScale);
    const G3DVector t(G3DWrapAdd(p.x, tail.x), G3DWrapAdd(p.y, tail.y), G3DWrapAdd(p.z, tail.z));
    for (int32_t i = 0; i < Count; ++i) {
        G3DVector a = Minus(Points[i], p);
        // A point behind the eye, or less than 1/32 unit ahead, is moved one repeat forward: point
        // z 10.0 with p.z 100.0 gives -90.0, then 38.0.
        const bool wrapped = a.z < 0x800;
        if (wrapped)
            a.z = G3DWrapAdd(a.z, kLength);
        G3DPoint sa{0, 0, 0};
        camera->ProjectRotated(a, sa, m);
        G3DVector b = Minus(Points[i], t);
        // The tail takes the same shift, so both ends come from the same repeat.
        if (wrapped)
            b.z = G3DWrapAdd(b.z, kLength);
        G3DPoint sb{0, 0, 0};
        camera->ProjectRotated(b, sb, m);
        if (!(OnFrame(sa) || OnFrame(sb)) || !InDepth(sa) || !InDepth(sb))
            continue;
        ZvDrawLineGradient(sa.x, sa.y, sb.x, sb.y, Brightness(sa.z), Brightness(sb.z));
    }
}

int ZVHyperspace::Update(G3DScene*, G3DCamera*)
{
    return 1;
}
