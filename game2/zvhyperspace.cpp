/*
 * Computes the hyperspace streak origin on each draw from the camera position and, in a battle
 * scene with a player, that player's velocity; nothing is rendered.
 */
#include "game2/zvhyperspace.h"

#include "g3d/g3dcamera.h"
#include "g3d/g3dwrap.h"
#include "objects/zvplayer.h"
#include "objects/zvscene.h"

namespace game2 {

namespace {

constexpr int32_t kLength = 0x800000;      // 128.0, the streaks' repeat along z
constexpr int32_t kTailScale = 0x3200000;  // 800.0

}  // namespace

void ZVHyperspace::Draw(G3DScene* scene, G3DCamera* camera)
{
    G3DVector p;
    p.SetPosition(camera->Pos);
    // G3DWrapShl by 4 multiplies by 16 with wrap-around; z then wraps modulo 128.0 and keeps the
    // sign of the shifted value.
    p.Set(G3DWrapShl(p.x, 4), G3DWrapShl(p.y, 4), G3DWrapShl(p.z, 4) % kLength);
    const auto* battle = dynamic_cast<::ZVScene*>(scene);
    const ZVPlayer* player = battle ? battle->pPlayer : nullptr;
    const G3DVector tail = G3DVecScale(player ? player->Velocity : G3DVector(0, 0, 0), kTailScale);
    Origin.Set(G3DWrapAdd(p.x, tail.x), G3DWrapAdd(p.y, tail.y), G3DWrapAdd(p.z, tail.z));
}

}  // namespace game2
