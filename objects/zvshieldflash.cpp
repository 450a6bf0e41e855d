/*
 * Steps the shield flash one frame: a pending trigger restarts the level, and otherwise the level
 * drops; the level's alpha goes to both the bitmap and its sprite before the bitmap is moved to
 * its owner and drawn.
 */
#include "objects/zvshieldflash.h"

#include "base/sprites/cvsprite.h"
#include "objects/zvbitmap.h"

void ZvDrawShieldFlash(ZVBitmap* flash, int32_t& level, int32_t& trigger, G3DScene* scene, G3DCamera* camera)
{
    if (!flash || (level == 0 && trigger == 0))
        return;
    if (trigger) {
        level = ZV_SHIELDFLASH_START;
        trigger = 0;
    } else {
        level -= ZV_SHIELDFLASH_STEP;
    }
    // At level 4 this step reaches 0, so that frame is not drawn.
    if (level <= 0) {
        level = 0;
        return;
    }
    const int32_t alpha = level * 32 / ZV_SHIELDFLASH_START;
    flash->Alpha = alpha;
    if (flash->Sprite)
        flash->Sprite->SetAlpha(static_cast<uint32_t>(alpha));
    flash->UpdatePosition();
    flash->Draw(scene, camera);
}
