// The spinning rock.
#include "objects/zvasteroid.h"

#include "objects/zvproperties.h"

namespace {

// Angles wrap around a full turn; the sum is taken modulo 2^32.
int32_t Turned(int32_t angle, int32_t spin)
{
    // Unsigned addition wraps without overflow. For example, 0x7FFF0000 plus 0x20000 gives
    // 0x80010000, which reads back as a negative angle.
    return static_cast<int32_t>(static_cast<uint32_t>(angle) + static_cast<uint32_t>(spin));
}

}  // namespace

ZVAsteroid::ZVAsteroid()
{
    AngleX = AngleY = AngleZ = 0;
    HitTestKind = ZVHITTEST_MESH;
    IsLongExplosion = 0;
}

int ZVAsteroid::Update(G3DScene* scene, G3DCamera* camera)
{
    AngleX = Turned(AngleX, SpinX);
    AngleY = Turned(AngleY, SpinY);
    AngleZ = Turned(AngleZ, SpinZ);
    // Scale is forced back to 1.0 (0x10000) on each tick before the orientation is rebuilt from
    // the angles.
    Scale = 0x10000;
    UpdateMatrix();
    return ZVObject::Update(scene, camera);
}

void ZVAsteroid::SetPropertyById(CVINIKEY& values, int id, ZVScene* scene)
{
    if (id != ZVPROP_ROTATION) {
        ZVObject::SetPropertyById(values, id, scene);
        return;
    }
    int32_t x = 0, y = 0, z = 0;
    // All three values must read; if any one fails, the spins keep their old values.
    if (ZvReadFixed(values, 0, x) && ZvReadFixed(values, 1, y) && ZvReadFixed(values, 2, z)) {
        SpinX = x;
        SpinY = y;
        SpinZ = z;
    }
}
