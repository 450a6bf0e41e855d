// The second game's rules for properties: the difficulty rules, spin, the ids 83 to
// 119 and the values the second game reads back.
#include <cstring>
#include <string>

#include "base/libc/cverror.h"
#include "base/tools/cviniread.h"
#include "game2/zvobject2rules.h"
#include "objects/zvfighter.h"
#include "objects/zvobject.h"

namespace game2 {

namespace {

// Keeps only the low 32 bits, read as signed: 2147483648 becomes -2147483648.
int32_t Wrap(int64_t v)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

// v + (v / 100) * (d * 10): ten per cent a level in whole hundredths.
int32_t ScaleLife(int32_t v, int32_t d)
{
    // The division truncates, so a value under 100 is never scaled. For v 250 at difficulty 2: 250
    // + 2 * 20 = 290.
    return Wrap(int64_t(v) + int64_t(v / 100) * (d * 10));
}

// The shared store given one integer in place of the value list.
void StoreInt(ZVObject& object, int id, int32_t v, ZVScene* scene)
{
    // The scaled value goes through the shared store as a one-value key, so the shared handling of
    // the id still runs, just on the new number.
    CVINIKEY key;
    CVINIVALUE value;
    value.Type = CVINI_INT;
    value.Int = v;
    key.AddValue(value);
    object.SharedSetPropertyById(key, id, scene);
}

// Adds frames to a blink timer (wrapping).
void AddToTimer(int32_t& timer, int32_t frames)
{
    timer = Wrap(int64_t(timer) + frames);
}

// Each appended value takes index 0. A value the key refuses releases its own resources here.
void Append(CVINIKEY& out, CVINIVALUE& v)
{
    v.Index = 0;
    if (!out.AddValue(v))
        v.Release();
}

void AppendInt(CVINIKEY& out, int32_t n)
{
    CVINIVALUE v;
    v.Type = CVINI_INT;
    v.Int = n;
    Append(out, v);
}

void AppendText(CVINIKEY& out, const char* text)
{
    // The copy includes the terminating zero.
    const size_t n = std::strlen(text) + 1;
    CVINIVALUE v;
    v.Type = CVINI_STRING;
    v.Str = new char[n];
    std::memcpy(v.Str, text, n);
    Append(out, v);
}

}  // namespace

// Objects without a second-game record, and ids of 0 or below, are left wholly to the shared
// rules.
void ZVObject2Rules::SetPropertyById(ZVObject& object, CVINIKEY& values, int id, ZVScene* scene)
{
    ZVObjectRecord2* r = Record2(object);
    if (!r || id <= 0) {
        object.SharedSetPropertyById(values, id, scene);
        return;
    }
    // Only ids above the shared range are checked for their value count; a short list warns with
    // the property's name and changes nothing.
    if (id > ZV_PROPERTY_LAST && values.Count() < ZvPropertyValuesNeeded(id)) {
        const std::string name = ZvPropertyWarningName(id);
        const std::wstring wide(name.begin(), name.end());
        CV_WARNING(L"too few values for the property", wide.c_str());
        return;
    }
    const int32_t d = Difficulty();
    int32_t v = 0;
    switch (id) {
    case ZVPROP_MAXSHIELD:
    case ZVPROP_SHIELD:
    case ZVPROP_MAXHULL:
    case ZVPROP_HULL:
        // When not scaling, or when the value can't be read, the break leads to the shared store
        // with the values unchanged.
        if (r->bScaleByDifficulty && ZvReadInt(values, 0, v))
            return StoreInt(object, id, ScaleLife(v, d), scene);
        break;
    case ZVPROP_MAXDX:
    case ZVPROP_MAXDZ:
        if (r->bScaleByDifficulty && ZvReadInt(values, 0, v))
            return StoreInt(object, id, Wrap(int64_t(v) + d), scene);
        break;
    case ZVPROP_LASERPOWER:
        if (r->bScaleByDifficulty && ZvReadInt(values, 0, v))
            return StoreInt(object, id, Wrap(int64_t(v) + int64_t(d) * 50), scene);
        break;
    case ZVPROP_SHIELDCHARGE:
        if (r->bIsPlayer && d == 0 && ZvReadInt(values, 0, v))
            return StoreInt(object, id, Wrap(int64_t(v) + v / 2), scene);
        break;
    case ZVPROP_LOCKTIME:
        if (r->bIsPlayer && ZvReadInt(values, 0, v))
            return StoreInt(object, id, v / (3 - d), scene);
        break;
    // All three rates must read before any is stored, so a short list leaves the old spin. Zero
    // rates are stored too, but they never clear bRotating.
    case ZVPROP_ROTATION: {
        int32_t rate[3];
        for (int i = 0; i < 3; ++i)
            if (!ZvReadFixed(values, i, rate[i]))
                return;
        for (int i = 0; i < 3; ++i) {
            r->RotationRate[i] = rate[i];
            if (rate[i] != 0)
                r->bRotating = 1;
        }
        return;
    }
    // These ids read straight into their member.
    case ZVPROP_ISLONGEXPLOSION: ZvReadInt(values, 0, object.IsLongExplosion); return;
    case ZVPROP_PLAYERCANSHOOTME: ZvReadInt(values, 0, r->PlayerCanShootMe); return;
    case ZVPROP_TARGETTYPE: ZvReadInt(values, 0, r->TargetType); return;
    case ZVPROP_COLLISIONDAMAGE: ZvReadInt(values, 0, r->CollisionDamage); return;
    case ZVPROP_CANUSEWEAPONS: ZvReadInt(values, 0, r->CanUseWeapons); return;
    case ZVPROP_RENDEROBJECT: ZvReadInt(values, 0, object.IsVisible); return;
    case ZVPROP_NOTCOLLIDE: ZvReadInt(values, 0, r->NotCollide); return;
    case ZVPROP_INVULNERABLE: ZvReadInt(values, 0, r->Invulnerable); return;
    case ZVPROP_NOLASERCOLLIDE:
        // The flag is inverted: any non-zero value makes the object no laser target.
        if (ZvReadInt(values, 0, v))
            object.IsLaserTarget = v == 0 ? 1 : 0;
        return;
    case ZVPROP_BLINKNUM:
        // Four lights exist: a larger count is held to them.
        if (ZvReadInt(values, 0, v))
            r->BlinkNum = v < 0 ? 0 : v > ZV_BLINK_LIGHTS ? ZV_BLINK_LIGHTS : v;
        return;
    case ZVPROP_BLINKRADIUS: ZvReadFixed(values, 0, r->BlinkRadius); return;
    case ZVPROP_BLINKPOS1:
    case ZVPROP_BLINKPOS2:
    case ZVPROP_BLINKPOS3:
    case ZVPROP_BLINKPOS4: {
        int32_t x = 0, y = 0, z = 0;
        if (ZvReadFixed(values, 0, x) && ZvReadFixed(values, 1, y) && ZvReadFixed(values, 2, z))
            r->BlinkPos[id - ZVPROP_BLINKPOS1].Set(x, y, z);
        return;
    }
    case ZVPROP_BLINKDELAY1:
    case ZVPROP_BLINKDELAY2:
    case ZVPROP_BLINKDELAY3:
    case ZVPROP_BLINKDELAY4:
        // The delay is also added to the light's timer. Starting from 32, a delay of 10 gives 42,
        // and AfterMove then counts those 10 dark frames down one at a time before the fade
        // begins.
        if (ZvReadInt(values, 0, v)) {
            r->BlinkDelay[id - ZVPROP_BLINKDELAY1] = v;
            AddToTimer(r->BlinkTimer[id - ZVPROP_BLINKDELAY1], v);
        }
        return;
    case ZVPROP_BLINKPAUSE1:
    case ZVPROP_BLINKPAUSE2:
    case ZVPROP_BLINKPAUSE3:
    case ZVPROP_BLINKPAUSE4:
        // The pause is stored for later cycles and also lengthens the current wait, as the delay
        // does.
        if (ZvReadInt(values, 0, v)) {
            r->BlinkPause[id - ZVPROP_BLINKPAUSE1] = v;
            AddToTimer(r->BlinkTimer[id - ZVPROP_BLINKPAUSE1], v);
        }
        return;
    // All three names must read; otherwise the old set and billboard stay.
    case ZVPROP_BLINKANIM: {
        const char* names[3] = {};
        for (int i = 0; i < 3; ++i)
            if (!ZvReadText(values, i, names[i]))
                return;
        auto set = std::make_unique<ZVSpriteSet>();
        set->Load(names[0], names[1], names[2]);
        // The billboard holds the old set: both go, the billboard is rebuilt on the new set.
        r->pBlinkSprite.reset();
        r->pBlinkSet = std::move(set);
        return;
    }
    case ZVPROP_BLINKDELTA: ZvReadInt(values, 0, r->BlinkDelta); return;
    default: break;
    }
    if (id > ZV_PROPERTY_LAST)
        return;  // listed, handled by no object here
    // Shared ids the switch didn't finish, including unscaled life and speed values.
    object.SharedSetPropertyById(values, id, scene);
}

// Objects without a second-game record answer only through the shared rules.
void ZVObject2Rules::GetPropertyById(ZVObject& object, CVINIKEY& out, int id, int index)
{
    const ZVObjectRecord2* r = Record2(object);
    if (!r) {
        object.SharedGetPropertyById(out, id, index);
        return;
    }
    switch (id) {
    case ZVPROP_SPEED: {
        CVINIVALUE v;
        v.Type = CVINI_REAL;
        // Speed is 16.16: 98304 reads back as 1.5.
        v.Real = object.Speed / 65536.0;
        Append(out, v);
        return;
    }
    case ZVPROP_MAXDX: AppendInt(out, object.MaxDx); return;
    case ZVPROP_MAXDZ: AppendInt(out, object.MaxDz); return;
    case ZVPROP_SHIELDCHARGE: AppendInt(out, object.ShieldCharge); return;
    case ZVPROP_LASERPOWER: AppendInt(out, object.LaserPower); return;
    case ZVPROP_GROUP: AppendText(out, object.Group); return;
    case ZVPROP_ENEMYGROUP: AppendText(out, object.EnemyGroup); return;
    case ZVPROP_LASTATTACKWEAPON: AppendInt(out, r->LastAttackWeapon); return;
    case ZVPROP_PLAYERKILLME: AppendInt(out, r->PlayerKillMe); return;
    case ZVPROP_INVULNERABLE: AppendInt(out, r->Invulnerable); return;
    case ZVPROP_AISTATUS:
        // Every fighter of the second game (capital ships and the player's ship too)
        // tells its AI state; the first game's fighters answer nothing.
        if (const auto* fighter = dynamic_cast<const ::ZVFighter*>(&object)) {
            AppendInt(out, fighter->AIStatus);
            return;
        }
        object.SharedGetPropertyById(out, id, index);
        return;
    // Ids not answered here, including the scaled ones on their shared side, come from the shared
    // rules.
    default: object.SharedGetPropertyById(out, id, index); return;
    }
}

}  // namespace game2
