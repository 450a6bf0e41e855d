// The billboard: a 2D sprite placed at a 3D point, scaled by its distance and hidden
// when the scene's geometry at its centre pixel is nearer. It stands at a fixed world
// point or rides on an owner object at an offset given in the owner's axes. It draws
// one sprite, or the size of a three-size sprite set that suits its size on screen.
// Explosions, shield flashes, particles and the engine flames derive from it. Every
// billboard is a live object of the current table (which must be installed), so the
// objects that wait for an effect hold it through a weak handle.
#pragma once

#include <cstdint>
#include <memory>

#include "base/core/cvlayer_blitters.h"
#include "base/sprites/cvsprite.h"
#include "g3d/g3dobject.h"
#include "g3d/g3dvector.h"
#include "objects/zvhandle.h"
#include "objects/zvobjectrules.h"
#include "objects/zvspriteset.h"
#include "plugins/script/vobjecttable.h"

class G3DCamera;
class ZVObject;

// A billboard farther than this from the camera on any axis is not drawn (4096.0).
constexpr int64_t ZVBITMAP_FAR = 0x10000000;
// A billboard nearer than this in view depth is not drawn (0.1).
constexpr int32_t ZVBITMAP_NEAR = 0x1999;

class ZVBitmap : public G3DObject, public VObject {
public:
    // Takes the sprite and the set (either may be null). With an owner the offset
    // (null: none) is kept and the position follows the owner; without one the
    // position (null: the origin) is copied. The clip is the camera's viewport (none
    // without a camera); the sprite, when there is one, plays the named animation.
    ZVBitmap(std::unique_ptr<CVSPRITE> sprite, const G3DPosition* position, const G3DVector* offset, ZVObject* owner,
             int32_t size, int32_t scale, const G3DCamera* camera, std::unique_ptr<ZVSpriteSet> set,
             const char* animation);
    ~ZVBitmap() override;

    // Projects the point, scales the sprite by size and depth and blits it whole
    // through the scene's layer and paint target unless its centre pixel, inside the
    // clip rectangle, lies behind the z-buffer. Nothing when not alive. The rows of
    // the depth test and the blit clip follow the rules the billboard was made under.
    void Draw(G3DScene* scene, G3DCamera* camera) override;
    // Event 2 for the owner ends the billboard; event 5 reads the clip again from the
    // scene's camera. Always 1.
    int OnEvent(G3DScene* scene, int type, int a, int b, G3DObject* other) override;
    // Ends a billboard whose owner is gone; takes an ended one out of the effect list;
    // steps the single sprite's animation. Answers Alive.
    int Update(G3DScene* scene, G3DCamera* camera) override;

    // With an owner: Pos = owner's Pos + Offset turned by its orientation. False (and
    // Alive 0) when the owner is gone.
    bool UpdatePosition();
    // The blit clip from the camera's viewport.
    void ReadClip(const G3DCamera* camera);
    // The sprite that the next draw scales: the single sprite, or the set's full size.
    CVSPRITE* Picture() const;

    CVBLITCLIP Clip{};
    ZVHandle<ZVObject> Owner;          // null for a fixed point, or once the owner is gone
    std::unique_ptr<ZVSpriteSet> SpriteSet;
    std::unique_ptr<CVSPRITE> Sprite;
    int32_t Size = 0;                  // 16.16 world size
    int32_t Scale = 0;                 // extra zoom, 2048 = 1.0
    int32_t Alpha = 0;                 // given to the set's sprite at each draw
    G3DVector Offset{0, 0, 0};         // in the owner's axes
    int32_t Alive = 1;

protected:
    // The update shared by every billboard's own Update.
    int BitmapUpdate(G3DScene* scene);

private:
    bool hasOwner_ = false;
    const ZVObjectRules* rules_ = &ZvCurrentRules();
};
