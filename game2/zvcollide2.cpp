#include "game2/zvcollide2.h"

#include "objects/zvscene.h"

namespace game2 {

void CollidePass2(ZVScene& scene, G3DCamera*)
{
    ZVScene::Pass pass(scene);
    scene.CollideAllPairs();
}

}  // namespace game2
