// The second game's rules for the billboards: the depth test of a billboard's centre
// reaches down to the bottom of the part being painted, and the blit clip reaches
// down to the 3D view layer's height (the whole 640 rows once the player's death has
// grown the view), never past the frame.
#include <algorithm>

#include "base/core/cvlayer.h"
#include "base/core/cvlayer_blitters.h"
#include "g3d/cvlayer_3d.h"
#include "g3d/g3draster.h"
#include "g3d/g3dscene.h"
#include "game2/zvobject2rules.h"

namespace game2 {

int32_t ZVObject2Rules::BillboardDepthBottom(const G3DScene* scene) const
{
    if (!scene || !scene->pPaintData)
        return G3DClipRect.bottom;
    // The paint target's rows, held to the z-buffer's.
    return std::clamp<int32_t>(scene->pPaintData->Clip.bottom, 0, G3DFrameHeight);
}

void ZVObject2Rules::BillboardBlitClip(const G3DScene* scene, CVBLITCLIP& clip) const
{
    const CVLAYER* view = scene ? scene->pOwner : nullptr;
    if (!view || view->nKind != CVLAYER_KIND_3D)
        return;
    const int32_t height = static_cast<int32_t>(std::min<uint32_t>(view->SizeY, static_cast<uint32_t>(G3DFrameHeight)));
    clip.Bottom = std::max(clip.Bottom, height);
}

}  // namespace game2
