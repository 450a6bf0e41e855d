#include "objects/zvproperties.h"

#include <cmath>
#include <cstring>
#include <string>

#include "base/libc/cverror.h"
#include "base/sprites/bitmap/cvbitmap.h"
#include "base/sprites/cvsprite.h"
#include "base/tools/cviniread.h"
#include "g3d/g3dcollide.h"
#include "g3d/g3dmodel.h"
#include "g3d/g3dtables.h"
#include "objects/zvgamecontext.h"
#include "objects/zvobject.h"
#include "objects/zvscene.h"
#include "objects/zvtext.h"
#include "plugins/script/vmachine.h"

const ZVPropertyName ZVPropertyNameTable[] = {
    {"Model", 1}, {"MaxShield", 2}, {"MaxSpeed", 3}, {"Speed", 4}, {"IsCollide", 5}, {"ExplosionTime", 6},
    {"HitTime", 7}, {"ExplosionAnim", 8}, {"HitAnim", 9}, {"Accel", 10}, {"MaxDx", 11}, {"MaxDz", 12},
    {"ShieldCharge", 13}, {"FireRate", 14}, {"GunNum", 15}, {"FireMode", 16}, {"LTTL", 17}, {"Rotation", 18},
    {"Position", 19}, {"Valid", 20}, {"LaserPower", 21}, {"Matrix", 22}, {"Shield", 23}, {"Group", 24},
    {"EnemyGroup", 25}, {"AttackDist", 26}, {"TurnDist", 27}, {"RadarColor", 28}, {"Name", 29},
    {"LaserColor", 30}, {"ObjectFlag", 31}, {"HitRadius", 32}, {"ExplosionRadius", 33}, {"MaxFaceSize", 34},
    {"BurstNum", 35}, {"BurstPos1", 36}, {"BurstPos2", 37}, {"BurstPos3", 38}, {"BurstAnim", 39},
    {"BurstRadius", 40}, {"LockTime", 41}, {"UnlockTime", 42}, {"Hull", 43}, {"System", 44}, {"MaxHull", 45},
    {"MaxSystem", 46}, {"ExplosionPower", 47}, {"IsActive", 48}, {"TTL", 49}, {"HasSecondaryWeaponBay", 50},
    {"Description1", 51}, {"Description2", 52}, {"Description3", 53}, {"Description4", 54},
    {"MissileCapacity", 55}, {"Cockpit", 56}, {"IsLaserHit", 57}, {"HUDIcon", 58}, {"Cargo", 59},
    {"EvasionCloseDistance", 60}, {"EvasionFarDistance", 61}, {"MissileName", 62}, {"MissileNum", 63},
    {"UseMissile", 64}, {"HealShield", 65}, {"ScanRadius", 66}, {"AIStatus", 67}, {"JumpDir", 68},
    {"DescName", 69}, {"TargetObj", 70}, {"BurstPos4", 71}, {"GunSeed", 73}, {"ShieldHit", 74},
    {"GoodGuy", 75}, {"LaserSound", 76}, {"NextAIState", 77}, {"RocketSpr", 78}, {"TimerDamage", 79},
    {"TargetSpeed", 80}, {"IsLongExplosion", 81}, {nullptr, -1},
};

int32_t ZvGetPropertyId(const char* name)
{
    if (!name)
        return -1;
    for (const ZVPropertyName* row = ZVPropertyNameTable; row->name; ++row)
        if (std::strcmp(row->name, name) == 0)
            return row->id;
    return -1;
}

void ZvReplaceString(std::unique_ptr<char[]>& slot, const char* text)
{
    slot = ZvDupText(text);
}

namespace {

int64_t SaturatedTrunc(double value, double low, double high)
{
    if (std::isnan(value))
        return 0;
    if (value <= low)
        return static_cast<int64_t>(low);
    if (value >= high)
        return static_cast<int64_t>(high);
    return static_cast<int64_t>(value);
}

int32_t Wrap(int64_t v)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

const CVINIVALUE* Entry(CVINIKEY& key, int position)
{
    return position >= 0 && position < key.Values.Count() ? key.Values[position] : nullptr;
}

// 16.16 as a 64-bit position component.
bool ReadPosition(CVINIKEY& key, int position, int64_t& out)
{
    const CVINIVALUE* v = Entry(key, position);
    if (!v)
        return false;
    if (v->Type == CVINI_REAL)
        out = SaturatedTrunc(v->Real * 65536.0, -9.2e18, 9.2e18);
    else if (v->Type == CVINI_INT)
        out = int64_t(v->Int) * 65536;
    else
        return false;
    return true;
}

bool Flag(CVINIKEY& key, int32_t& field)
{
    int32_t v = 0;
    if (!ZvReadInt(key, 0, v))
        return false;
    field = v == 1 ? 1 : 0;
    return true;
}

bool Text(CVINIKEY& key, const char*& out)
{
    return ZvReadText(key, 0, out);
}

// The values a property reads; a shorter list leaves it unchanged with a warning.
int ValuesNeeded(int id)
{
    switch (id) {
    case 1: return 8;
    case 19: case 36: case 37: case 38: case 71: return 3;
    case 22: return 9;
    case 39: return 3;
    case 7: case 18: case 26: case 27: case 31: case 47: case 49: case 56: case 62: case 63: case 64: case 65:
    case 67: case 68: case 70: case 73: case 74: case 75: case 76: case 77: case 78: case 79: case 80:
        return 0;
    default: return id >= 1 && id <= 82 ? 1 : 0;
    }
}

const char* PropertyName(int id)
{
    for (const ZVPropertyName* row = ZVPropertyNameTable; row->name; ++row)
        if (row->id == id)
            return row->name;
    return "SoundVolume";
}

std::unique_ptr<CVSPRITE> LoadSprite(const char* name)
{
    auto sprite = std::make_unique<CVSPRITE>();
    sprite->LoadA(name, 1, 0);
    return sprite;
}

void ReadBurstPos(CVINIKEY& key, G3DVector& pos)
{
    int32_t x = 0, y = 0, z = 0;
    if (ZvReadFixed(key, 0, x) && ZvReadFixed(key, 1, y) && ZvReadFixed(key, 2, z))
        pos.Set(x, y, z);
}

}  // namespace

int32_t ZvFixedFromReal(double real)
{
    return static_cast<int32_t>(SaturatedTrunc(real * 65536.0, INT32_MIN, INT32_MAX));
}

bool ZvReadInt(CVINIKEY& key, int position, int32_t& out)
{
    const CVINIVALUE* v = Entry(key, position);
    if (!v)
        return false;
    if (v->Type == CVINI_INT)
        out = v->Int;
    else if (v->Type == CVINI_REAL)
        out = static_cast<int32_t>(SaturatedTrunc(v->Real, INT32_MIN, INT32_MAX));
    else
        return false;
    return true;
}

bool ZvReadFixed(CVINIKEY& key, int position, int32_t& out)
{
    const CVINIVALUE* v = Entry(key, position);
    if (!v)
        return false;
    if (v->Type == CVINI_REAL)
        out = ZvFixedFromReal(v->Real);
    else if (v->Type == CVINI_INT)
        out = ZvFixedFromReal(static_cast<double>(v->Int));
    else
        return false;
    return true;
}

bool ZvReadText(CVINIKEY& key, int position, const char*& out)
{
    const CVINIVALUE* v = Entry(key, position);
    if (!v || v->Type != CVINI_STRING || !v->Str)
        return false;
    out = v->Str;
    return true;
}

void ZVObject::SetModel(const char* name0, int32_t dist0, const char* name1, int32_t dist1, const char* name2,
                        int32_t dist2, int32_t mode, int32_t collisionLod)
{
    CollisionLod = collisionLod;
    ZVGameContext* context = ZvGameContext();
    switch (context ? context->MDLLod() : 0) {
    case 0: G3DAdvModel::SetModel(name0, dist0, name1, dist1, name2, dist2, mode); break;
    case 1: G3DAdvModel::SetModel(name1, dist0, name2, dist1, name2, dist2, mode); break;
    case 2: G3DAdvModel::SetModel(name2, dist0, name2, dist1, name2, dist2, mode); break;
    default: break;
    }
    if (CollisionLod < -1 || CollisionLod > 2 || (CollisionLod >= 0 && MeshIndex[CollisionLod] < 0))
        CollisionLod = -1;
    if (CollisionLod != -1)
        G3DModelBuildCollision(MeshIndex[CollisionLod]);
    const G3DMesh* mesh = MeshIndex[0] >= 0 ? G3DModelAt(MeshIndex[0]) : nullptr;
    Radius = mesh ? mesh->Radius : 0;
    if (SoundVolume == 0)
        SoundVolume = Radius / 256;
}

void ZVObject::SetPropertyById(CVINIKEY& values, int id, ZVScene*)
{
    const int needed = ValuesNeeded(id);
    if (needed > 0 && values.Values.Count() < needed) {
        const std::string name = PropertyName(id);
        const std::wstring wide(name.begin(), name.end());
        CV_WARNING(L"too few values for the property", wide.c_str());
        return;
    }
    int32_t v = 0;
    const char* text = nullptr;
    switch (id) {
    case 1: {
        const char* names[3] = {};
        int32_t dists[3] = {};
        int32_t mode = 0, lod = 0;
        for (int i = 0; i < 3; ++i)
            if (!ZvReadText(values, 2 * i, names[i]) || !ZvReadFixed(values, 2 * i + 1, dists[i]))
                return;
        if (!ZvReadInt(values, 6, mode) || !ZvReadInt(values, 7, lod))
            return;
        SetModel(names[0], dists[0], names[1], dists[1], names[2], dists[2], mode == 1 ? 1 : 0, lod);
        break;
    }
    case 2: if (ZvReadInt(values, 0, v)) MaxShield = Shield = v; break;
    case 3: if (ZvReadFixed(values, 0, v)) MaxSpeed = Speed = v; break;
    case 4: ZvReadFixed(values, 0, Speed); break;
    case 5: Flag(values, IsCollide); break;
    case 6: ZvReadInt(values, 0, ExplosionTime); break;
    case 8: if (Text(values, text)) pExplosionSprite = LoadSprite(text); break;
    case 9: if (Text(values, text)) pHitSprite = LoadSprite(text); break;
    case 10: ZvReadFixed(values, 0, Accel); break;
    case 11: if (ZvReadInt(values, 0, v)) { MaxDx = v; SinMaxDx = G3DSinTable[v & 0xFFF] >> 14; } break;
    case 12: if (ZvReadInt(values, 0, v)) { MaxDz = v; SinMaxDz = G3DSinTable[v & 0xFFF] >> 14; } break;
    case 13: ZvReadInt(values, 0, ShieldCharge); break;
    case 14: ZvReadInt(values, 0, FireRate); break;
    case 15: ZvReadInt(values, 0, GunNum); break;
    case 16: ZvReadInt(values, 0, FireMode); break;
    case 17: ZvReadInt(values, 0, LTTL); break;
    case 19: {
        int64_t x = 0, y = 0, z = 0;
        if (ReadPosition(values, 0, x) && ReadPosition(values, 1, y) && ReadPosition(values, 2, z))
            Pos.Set(x, y, z);
        break;
    }
    case 20: Flag(values, Valid); break;
    case 21: ZvReadInt(values, 0, LaserPower); break;
    case 22: {
        int32_t r[9];
        for (int i = 0; i < 9; ++i)
            if (!ZvReadFixed(values, i, r[i]))
                return;
        for (int i = 0; i < 9; ++i)
            Orientation.m[i % 3][i / 3] = Wrap(int64_t(uint32_t(r[i])) << 14);
        break;
    }
    case 23: ZvReadInt(values, 0, Shield); break;
    case 24: if (Text(values, text)) ZvCopyField(Group, text); break;
    case 25: if (Text(values, text)) ZvCopyField(EnemyGroup, text); break;
    case 28:
        if (ZvReadInt(values, 0, v)) {
            const uint32_t w = uint32_t(v) & 0xFFFF;
            RadarColor = CvMakeColor(COLORCORRECT | GFX_RGB565, (w >> 8) & 0xF8, (w >> 3) & 0xFC, (w << 3) & 0xF8);
        }
        break;
    case 29: if (Text(values, text)) SetName(text); break;
    case 30: if (ZvReadInt(values, 0, v)) LaserColor = Wrap(int64_t(v) * 512); break;
    case 32: if (ZvReadFixed(values, 0, v)) HitRadius = Wrap(int64_t(v) * 2); break;
    case 33: if (ZvReadFixed(values, 0, v)) ExplosionRadius = Wrap(int64_t(v) * 2); break;
    case 34: ZvReadFixed(values, 0, MaxFaceSize); break;
    case 35: ZvReadInt(values, 0, BurstNum); break;
    case 36: ReadBurstPos(values, BurstPos[0]); break;
    case 37: ReadBurstPos(values, BurstPos[1]); break;
    case 38: ReadBurstPos(values, BurstPos[2]); break;
    case 71: ReadBurstPos(values, BurstPos[3]); break;
    case 39: {
        const char* names[3] = {};
        for (int i = 0; i < 3; ++i)
            if (!ZvReadText(values, i, names[i]))
                return;
        auto set = std::make_unique<ZVSpriteSet>();
        set->Load(names[0], names[1], names[2]);
        SetBurstSprites(std::move(set));
        break;
    }
    case 40: ZvReadFixed(values, 0, BurstRadius); break;
    case 41: ZvReadInt(values, 0, LockTime); break;
    case 42: ZvReadInt(values, 0, UnlockTime); break;
    case 43: ZvReadInt(values, 0, Hull); break;
    case 44: ZvReadInt(values, 0, System); break;
    case 45: if (ZvReadInt(values, 0, v)) MaxHull = Hull = v; break;
    case 46: if (ZvReadInt(values, 0, v)) MaxSystem = System = v; break;
    case 48: ZvReadInt(values, 0, IsActive); break;
    case 50: Flag(values, HasSecondaryWeaponBay); break;
    case 51: if (Text(values, text)) ZvReplaceString(Description1, text); break;
    case 52: if (Text(values, text)) ZvReplaceString(Description2, text); break;
    case 53: if (Text(values, text)) ZvReplaceString(Description3, text); break;
    case 54: if (Text(values, text)) ZvReplaceString(Description4, text); break;
    case 55: ZvReadInt(values, 0, MissileCapacity); break;
    case 57: Flag(values, IsLaserHit); break;
    case 58: ZvReadInt(values, 0, HUDIcon); break;
    case 59: if (Text(values, text)) ZvCopyField(Cargo, text); break;
    case 60: ZvReadFixed(values, 0, EvasionCloseDistance); break;
    case 61: ZvReadFixed(values, 0, EvasionFarDistance); break;
    case 66: ZvReadFixed(values, 0, ScanRadius); break;
    case 69: if (Text(values, text)) ZvReplaceString(DescName, text); break;
    case 81: Flag(values, IsLongExplosion); break;
    case 82: ZvReadInt(values, 0, SoundVolume); break;
    default: break;  // accepted without effect, or unknown
    }
}

void ZVObject::GetPropertyById(CVINIKEY& out, int id, int)
{
    CVINIVALUE v;
    v.Index = 0;
    switch (id) {
    case 2: v.Type = CVINI_INT; v.Int = MaxShield; break;
    case 3: v.Type = CVINI_REAL; v.Real = MaxSpeed / 65536.0; break;
    case 23: v.Type = CVINI_INT; v.Int = Shield; break;
    case 29: {
        const size_t n = std::strlen(Name) + 1;
        v.Type = CVINI_STRING;
        v.Str = new char[n];
        std::memcpy(v.Str, Name, n);
        break;
    }
    case 43: v.Type = CVINI_INT; v.Int = Hull; break;
    case 44: v.Type = CVINI_INT; v.Int = System; break;
    case 45: v.Type = CVINI_INT; v.Int = MaxHull; break;
    case 46: v.Type = CVINI_INT; v.Int = MaxSystem; break;
    default: return;
    }
    if (!out.AddValue(v))
        v.Release();
}

namespace {

int32_t PropertyIdOf(const VValue& key)
{
    if (key.type == VT_STRING)
        return ZvGetPropertyId(key.s);
    int32_t id = 0;
    std::memcpy(&id, &key.f, sizeof(id));
    return id;
}

}  // namespace

void ZvSetPropertyValue(ZVObject& object, int32_t id, const VValue& value, ZVScene* scene)
{
    CVINIKEY list;
    CVINIVALUE v;
    v.Index = 0;
    switch (value.type) {
    case VT_LONG: v.Type = CVINI_INT; v.Int = value.l; break;
    case VT_RESOURCE: v.Type = CVINI_INT; v.Int = static_cast<int32_t>(value.res); break;
    case VT_FLOAT: v.Type = CVINI_REAL; v.Real = value.f; break;
    case VT_STRING: {
        const char* s = value.s ? value.s : "";
        const size_t n = std::strlen(s) + 1;
        v.Type = CVINI_STRING;
        v.Str = new char[n];
        std::memcpy(v.Str, s, n);
        break;
    }
    default: v.Type = CVINI_NONE; v.Bits = 0; break;
    }
    if (!list.AddValue(v))
        v.Release();
    object.SetPropertyById(list, id, scene);
}

bool ZvGetPropertyValue(ZVObject& object, int32_t id, int32_t index, VValue& out)
{
    CVINIKEY list;
    object.GetPropertyById(list, id, index);
    const CVINIVALUE* v = list.Values.Count() > 0 ? list.Values[0] : nullptr;
    if (!v)
        return false;
    switch (v->Type) {
    case CVINI_INT: out = VValue::Long(v->Int); break;
    case CVINI_STRING: out = VValue::String(VStrDup(v->Str ? v->Str : "")); break;
    case CVINI_REAL: out = VValue::Float(v->Real); break;
    default: return false;
    }
    return true;
}

int ZVObject::SetProperty(VStack*, const VValue& key, const VValue& value)
{
    ZVScene* scene = VMachineInstance ? dynamic_cast<ZVScene*>(VMachineInstance->scene) : nullptr;
    ZvSetPropertyValue(*this, PropertyIdOf(key), value, scene);
    return 1;
}

int ZVObject::GetProperty(VStack*, VValue& out, const VValue& key)
{
    return ZvGetPropertyValue(*this, PropertyIdOf(key), 0, out) ? 1 : 0;
}
