/*
 * Resolves property names to ids for two name sets and reads the values of a property list into
 * fixed-point, integer, text and flag fields of objects. Name lookup scans the table the current
 * rules supply. SharedSetPropertyById first checks the value count against rows built from the
 * same property-table macros, then reads each value through the ZvRead helpers. Scripts call
 * SetProperty and GetProperty, which wrap one VValue in a one-value CVINIKEY and go through the
 * virtual SetPropertyById or GetPropertyById, so subclass overrides such as difficulty scaling
 * apply. Getters add at most one value, and a value the key refuses is released by the code that
 * built it.
 */
#include "objects/zvproperties.h"

#include <array>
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
#include "objects/zvobjectrules.h"
#include "objects/zvscene.h"
#include "objects/zvtext.h"
#include "plugins/script/vmachine.h"

#define ZVPROPERTY_NAME_NAMED(id, name) {name, id},
#define ZVPROPERTY_NAME_HIDDEN(id, name)
#define ZVPROPERTY_NAME(id, ident, name, values, kind) ZVPROPERTY_NAME_##kind(id, name)
// Hidden rows expand to nothing, so only named properties can be found by name, and the {nullptr,
// -1} row ends every search.
const ZVPropertyName ZVPropertyNameTable[] = {ZVPROPERTY_TABLE(ZVPROPERTY_NAME){nullptr, -1}};
#undef ZVPROPERTY_NAME
#undef ZVPROPERTY_NAME_HIDDEN
#undef ZVPROPERTY_NAME_NAMED

namespace {

constexpr ZVPropertyName kGame2Names[] = {
#define ZVPROPERTY_NAME2(id, ident, name, values, kind) {name, id},
    ZVPROPERTY_TABLE_GAME2(ZVPROPERTY_NAME2)
#undef ZVPROPERTY_NAME2
};

// This counts the named first-game rows, leaving out the terminator.
constexpr size_t kGame1Names = sizeof ZVPropertyNameTable / sizeof ZVPropertyNameTable[0] - 1;

// The first game's named rows, NoLaserCollide after IsCollide, then the other rows
// the second game appends.
constexpr auto kNames2 = [] {
    std::array<ZVPropertyName, kGame1Names + std::size(kGame2Names) + 1> table{};
    size_t n = 0;
    const ZVPropertyName game1[] = {
#define ZVPROPERTY_NAME1_NAMED(id, name) {name, id},
#define ZVPROPERTY_NAME1_HIDDEN(id, name)
#define ZVPROPERTY_NAME1(id, ident, name, values, kind) ZVPROPERTY_NAME1_##kind(id, name)
        ZVPROPERTY_TABLE(ZVPROPERTY_NAME1)
#undef ZVPROPERTY_NAME1
#undef ZVPROPERTY_NAME1_HIDDEN
#undef ZVPROPERTY_NAME1_NAMED
    };
    for (const ZVPropertyName& r : game1) {
        table[n++] = r;
        // Inserting NoLaserCollide here keeps it directly after IsCollide. The loop below skips it
        // so that it appears only once.
        if (r.id == ZVPROP_ISCOLLIDE)
            for (const ZVPropertyName& l : kGame2Names)
                if (l.id == ZVPROP_NOLASERCOLLIDE)
                    table[n++] = l;
    }
    for (const ZVPropertyName& r : kGame2Names)
        if (r.id != ZVPROP_NOLASERCOLLIDE)
            table[n++] = r;
    table[n] = {nullptr, -1};
    return table;
}();
static_assert(kGame1Names == 80 && kNames2.size() == 114, "the first game names 80 ids, the second 113");

}  // namespace

const ZVPropertyName* const ZVPropertyNameTable2 = kNames2.data();

// The search is linear, case-sensitive and takes the first matching name. A null name, a null
// table or no match gives -1.
int32_t ZvGetPropertyId(const char* name, const ZVPropertyName* table)
{
    if (!name || !table)
        return -1;
    for (const ZVPropertyName* row = table; row->name; ++row)
        if (std::strcmp(row->name, name) == 0)
            return row->id;
    return -1;
}

int32_t ZvGetPropertyId(const char* name)
{
    return ZvGetPropertyId(name, ZvCurrentRules().PropertyNames());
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

// Only the low 32 bits are kept, so 0x100000005 becomes 5.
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
    // Reals are scaled by 65536 and saturate. Integers are widened before scaling, so 40000
    // becomes 40000*65536 without overflow.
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

// Only exactly 1 sets the flag, while 2 or -1 clear it. A value that is not a number leaves the
// field untouched.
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

struct PropertyRow {
    int32_t id;
    const char* name;
    int values;
};

constexpr PropertyRow kPropertyRows[] = {
#define ZVPROPERTY_ROW(id, ident, name, values, kind) {id, name, values},
    ZVPROPERTY_TABLE(ZVPROPERTY_ROW) ZVPROPERTY_TABLE_GAME2(ZVPROPERTY_ROW)
#undef ZVPROPERTY_ROW
};

// The search is linear and returns the first row with the id, or null.
const PropertyRow* RowOf(int id)
{
    for (const PropertyRow& row : kPropertyRows)
        if (row.id == id)
            return &row;
    return nullptr;
}

// The values the shared store reads; a shorter list leaves the property unchanged
// with a warning. An id of the first game's range without a row needs one; the
// second game's rows are its rules' to check.
int ValuesNeeded(int id)
{
    if (id > ZV_PROPERTY_LAST)
        return 0;
    if (const PropertyRow* row = RowOf(id))
        return row->values;
    return id >= 1 ? 1 : 0;
}

// The name a warning gives the property: its row's, else SoundVolume's, where a
// search of the names runs out.
const char* PropertyName(int id)
{
    const PropertyRow* row = RowOf(id);
    return row ? row->name : RowOf(ZVPROP_SOUNDVOLUME)->name;
}

}  // namespace

int ZvPropertyValuesNeeded(int32_t id)
{
    // Unlike the count check used by the shared store, any id without a row gives 0 here.
    const PropertyRow* row = RowOf(id);
    return row ? row->values : 0;
}

const char* ZvPropertyWarningName(int32_t id)
{
    return PropertyName(id);
}

namespace {

std::unique_ptr<CVSPRITE> LoadSprite(const char* name)
{
    auto sprite = std::make_unique<CVSPRITE>();
    // Assigning the result to a sprite field frees that field's previous sprite.
    sprite->LoadA(name, 1, 0);
    return sprite;
}

void ReadBurstPos(CVINIKEY& key, G3DVector& pos)
{
    int32_t x = 0, y = 0, z = 0;
    // All three coordinates must read, otherwise the position is left unchanged.
    if (ZvReadFixed(key, 0, x) && ZvReadFixed(key, 1, y) && ZvReadFixed(key, 2, z))
        pos.Set(x, y, z);
}

}  // namespace

// 1.5 gives 0x18000. Values beyond about ±32768.0 saturate.
int32_t ZvFixedFromReal(double real)
{
    return static_cast<int32_t>(SaturatedTrunc(real * 65536.0, INT32_MIN, INT32_MAX));
}

bool ZvReadInt(CVINIKEY& key, int position, int32_t& out)
{
    const CVINIVALUE* v = Entry(key, position);
    if (!v)
        return false;
    // Reals truncate toward zero, so 2.7 gives 2. Strings and other types fail and leave out
    // unchanged.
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
    // The pointer refers to the key's own string and is not a copy.
    out = v->Str;
    return true;
}

void ZVObject::SetModel(const char* name0, int32_t dist0, const char* name1, int32_t dist1, const char* name2,
                        int32_t dist2, int32_t mode, int32_t collisionLod)
{
    CollisionLod = collisionLod;
    ZVGameContext* context = ZvGameContext();
    // Lower model detail shifts the names down. At 1, name1 and then name2 take the three
    // distances, and at 2, name2 fills every slot. Any other value loads nothing.
    switch (context ? context->MDLLod() : 0) {
    case 0: G3DAdvModel::SetModel(name0, dist0, name1, dist1, name2, dist2, mode); break;
    case 1: G3DAdvModel::SetModel(name1, dist0, name2, dist1, name2, dist2, mode); break;
    case 2: G3DAdvModel::SetModel(name2, dist0, name2, dist1, name2, dist2, mode); break;
    default: break;
    }
    // A collision LOD outside -1..2, or one naming a slot without a mesh, turns collision meshes
    // off.
    if (CollisionLod < -1 || CollisionLod > 2 || (CollisionLod >= 0 && MeshIndex[CollisionLod] < 0))
        CollisionLod = -1;
    if (CollisionLod != -1)
        G3DModelBuildCollision(MeshIndex[CollisionLod]);
    const G3DMesh* mesh = MeshIndex[0] >= 0 ? G3DModelAt(MeshIndex[0]) : nullptr;
    Radius = mesh ? mesh->Radius : 0;
    // The default sound volume comes from the radius only while no volume has been set; for
    // example, a radius of 5120 gives 20.
    if (SoundVolume == 0)
        SoundVolume = Radius / 256;
}

void ZVObject::SharedSetPropertyById(CVINIKEY& values, int id, ZVScene*)
{
    const int needed = ValuesNeeded(id);
    // Too few values for a counted property leave it unchanged after a warning.
    if (needed > 0 && values.Values.Count() < needed) {
        const std::string name = PropertyName(id);
        const std::wstring wide(name.begin(), name.end());
        CV_WARNING(L"too few values for the property", wide.c_str());
        return;
    }
    int32_t v = 0;
    const char* text = nullptr;
    switch (id) {
    // The model takes eight values: three name/distance pairs, a mode and a collision LOD. Any
    // unreadable value aborts with nothing changed, and a mode other than 1 counts as 0.
    case ZVPROP_MODEL: {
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
    // Setting a maximum also fills the current value.
    case ZVPROP_MAXSHIELD: if (ZvReadInt(values, 0, v)) MaxShield = Shield = v; break;
    case ZVPROP_MAXSPEED: if (ZvReadFixed(values, 0, v)) MaxSpeed = Speed = v; break;
    case ZVPROP_SPEED: ZvReadFixed(values, 0, Speed); break;
    case ZVPROP_ISCOLLIDE: Flag(values, IsCollide); break;
    case ZVPROP_EXPLOSIONTIME: ZvReadInt(values, 0, ExplosionTime); break;
    case ZVPROP_EXPLOSIONANIM: if (Text(values, text)) pExplosionSprite = LoadSprite(text); break;
    case ZVPROP_HITANIM: if (Text(values, text)) pHitSprite = LoadSprite(text); break;
    case ZVPROP_ACCEL: ZvReadFixed(values, 0, Accel); break;
    // The angle is masked to 0..4095 before the sine lookup.
    case ZVPROP_MAXDX: if (ZvReadInt(values, 0, v)) { MaxDx = v; SinMaxDx = G3DSinTable[v & 0xFFF] >> 14; } break;
    case ZVPROP_MAXDZ: if (ZvReadInt(values, 0, v)) { MaxDz = v; SinMaxDz = G3DSinTable[v & 0xFFF] >> 14; } break;
    case ZVPROP_SHIELDCHARGE: ZvReadInt(values, 0, ShieldCharge); break;
    case ZVPROP_FIRERATE: ZvReadInt(values, 0, FireRate); break;
    case ZVPROP_GUNNUM: ZvReadInt(values, 0, GunNum); break;
    case ZVPROP_FIREMODE: ZvReadInt(values, 0, FireMode); break;
    case ZVPROP_LTTL: ZvReadInt(values, 0, LTTL); break;
    case ZVPROP_POSITION: {
        int64_t x = 0, y = 0, z = 0;
        if (ReadPosition(values, 0, x) && ReadPosition(values, 1, y) && ReadPosition(values, 2, z))
            Pos.Set(x, y, z);
        break;
    }
    case ZVPROP_VALID: Flag(values, Valid); break;
    case ZVPROP_LASERPOWER: ZvReadInt(values, 0, LaserPower); break;
    case ZVPROP_MATRIX: {
        int32_t r[9];
        for (int i = 0; i < 9; ++i)
            if (!ZvReadFixed(values, i, r[i]))
                return;
        // Entry i lands in row i%3, column i/3, and each 16.16 value is shifted left 14 bits
        // keeping the low 32, so 1.0 becomes 0x40000000.
        for (int i = 0; i < 9; ++i)
            Orientation.m[i % 3][i / 3] = Wrap(int64_t(uint32_t(r[i])) << 14);
        break;
    }
    case ZVPROP_SHIELD: ZvReadInt(values, 0, Shield); break;
    case ZVPROP_GROUP: if (Text(values, text)) ZvCopyField(Group, text); break;
    case ZVPROP_ENEMYGROUP: if (Text(values, text)) ZvCopyField(EnemyGroup, text); break;
    case ZVPROP_RADARCOLOR:
        if (ZvReadInt(values, 0, v)) {
            // The low 16 bits are read as RGB565 and widened to 8-bit channels, so 0xF800 gives
            // red 0xF8 with green and blue 0.
            const uint32_t w = uint32_t(v) & 0xFFFF;
            RadarColor = CvMakeColor(COLORCORRECT | GFX_RGB565, (w >> 8) & 0xF8, (w >> 3) & 0xFC, (w << 3) & 0xF8);
        }
        break;
    case ZVPROP_NAME: if (Text(values, text)) SetName(text); break;
    case ZVPROP_LASERCOLOR: if (ZvReadInt(values, 0, v)) LaserColor = Wrap(int64_t(v) * 512); break;
    case ZVPROP_HITRADIUS: if (ZvReadFixed(values, 0, v)) HitRadius = Wrap(int64_t(v) * 2); break;
    case ZVPROP_EXPLOSIONRADIUS: if (ZvReadFixed(values, 0, v)) ExplosionRadius = Wrap(int64_t(v) * 2); break;
    case ZVPROP_MAXFACESIZE: ZvReadFixed(values, 0, MaxFaceSize); break;
    case ZVPROP_BURSTNUM: ZvReadInt(values, 0, BurstNum); break;
    case ZVPROP_BURSTPOS1: ReadBurstPos(values, BurstPos[0]); break;
    case ZVPROP_BURSTPOS2: ReadBurstPos(values, BurstPos[1]); break;
    case ZVPROP_BURSTPOS3: ReadBurstPos(values, BurstPos[2]); break;
    case ZVPROP_BURSTPOS4: ReadBurstPos(values, BurstPos[3]); break;
    case ZVPROP_BURSTANIM: {
        const char* names[3] = {};
        for (int i = 0; i < 3; ++i)
            if (!ZvReadText(values, i, names[i]))
                return;
        auto set = std::make_unique<ZVSpriteSet>();
        set->Load(names[0], names[1], names[2]);
        SetBurstSprites(std::move(set));
        break;
    }
    case ZVPROP_BURSTRADIUS: ZvReadFixed(values, 0, BurstRadius); break;
    case ZVPROP_LOCKTIME: ZvReadInt(values, 0, LockTime); break;
    case ZVPROP_UNLOCKTIME: ZvReadInt(values, 0, UnlockTime); break;
    case ZVPROP_HULL: ZvReadInt(values, 0, Hull); break;
    case ZVPROP_SYSTEM: ZvReadInt(values, 0, System); break;
    case ZVPROP_MAXHULL: if (ZvReadInt(values, 0, v)) MaxHull = Hull = v; break;
    case ZVPROP_MAXSYSTEM: if (ZvReadInt(values, 0, v)) MaxSystem = System = v; break;
    case ZVPROP_ISACTIVE: ZvReadInt(values, 0, IsActive); break;
    case ZVPROP_HASSECONDARYWEAPONBAY: Flag(values, HasSecondaryWeaponBay); break;
    case ZVPROP_DESCRIPTION1: if (Text(values, text)) ZvReplaceString(Description1, text); break;
    case ZVPROP_DESCRIPTION2: if (Text(values, text)) ZvReplaceString(Description2, text); break;
    case ZVPROP_DESCRIPTION3: if (Text(values, text)) ZvReplaceString(Description3, text); break;
    case ZVPROP_DESCRIPTION4: if (Text(values, text)) ZvReplaceString(Description4, text); break;
    case ZVPROP_MISSILECAPACITY: ZvReadInt(values, 0, MissileCapacity); break;
    case ZVPROP_ISLASERHIT: Flag(values, IsLaserHit); break;
    case ZVPROP_HUDICON: ZvReadInt(values, 0, HUDIcon); break;
    case ZVPROP_CARGO: if (Text(values, text)) ZvCopyField(Cargo, text); break;
    case ZVPROP_EVASIONCLOSEDISTANCE: ZvReadFixed(values, 0, EvasionCloseDistance); break;
    case ZVPROP_EVASIONFARDISTANCE: ZvReadFixed(values, 0, EvasionFarDistance); break;
    case ZVPROP_SCANRADIUS: ZvReadFixed(values, 0, ScanRadius); break;
    case ZVPROP_DESCNAME: if (Text(values, text)) ZvReplaceString(DescName, text); break;
    case ZVPROP_ISLONGEXPLOSION: Flag(values, IsLongExplosion); break;
    case ZVPROP_SOUNDVOLUME: ZvReadInt(values, 0, SoundVolume); break;
    default: break;  // accepted without effect, or unknown
    }
}

// Only eight ids produce a value. Others add nothing, which makes ZvGetPropertyValue report
// failure.
void ZVObject::SharedGetPropertyById(CVINIKEY& out, int id, int)
{
    CVINIVALUE v;
    v.Index = 0;
    switch (id) {
    case ZVPROP_MAXSHIELD: v.Type = CVINI_INT; v.Int = MaxShield; break;
    // Speed is reported as a real, so 0x18000 reads as 1.5.
    case ZVPROP_MAXSPEED: v.Type = CVINI_REAL; v.Real = MaxSpeed / 65536.0; break;
    case ZVPROP_SHIELD: v.Type = CVINI_INT; v.Int = Shield; break;
    case ZVPROP_NAME: {
        const size_t n = std::strlen(Name) + 1;
        v.Type = CVINI_STRING;
        v.Str = new char[n];
        std::memcpy(v.Str, Name, n);
        break;
    }
    case ZVPROP_HULL: v.Type = CVINI_INT; v.Int = Hull; break;
    case ZVPROP_SYSTEM: v.Type = CVINI_INT; v.Int = System; break;
    case ZVPROP_MAXHULL: v.Type = CVINI_INT; v.Int = MaxHull; break;
    case ZVPROP_MAXSYSTEM: v.Type = CVINI_INT; v.Int = MaxSystem; break;
    default: return;
    }
    if (!out.AddValue(v))
        v.Release();
}

namespace {

int32_t PropertyIdOf(const VValue& key)
{
    // Other key types carry the id as the raw bit pattern of the float field, which is copied
    // rather than converted.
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
        // A null string is passed on as an empty one. An unsupported type becomes a CVINI_NONE
        // value, which the numeric and text readers reject, so those properties stay as they are.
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
    // The virtual setter is called, so subclass scaling and overrides apply to script writes too.
    object.SetPropertyById(list, id, scene);
}

bool ZvGetPropertyValue(ZVObject& object, int32_t id, int32_t index, VValue& out)
{
    CVINIKEY list;
    object.GetPropertyById(list, id, index);
    // Only the first value the getter added is used.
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
    // The scene is null when no machine is running or its scene is not a ZVScene.
    ZVScene* scene = VMachineInstance ? dynamic_cast<ZVScene*>(VMachineInstance->scene) : nullptr;
    // The result is 1 even for an unknown name, whose id is -1.
    ZvSetPropertyValue(*this, PropertyIdOf(key), value, scene);
    return 1;
}

int ZVObject::GetProperty(VStack*, VValue& out, const VValue& key)
{
    // The result is 0 when the getter added no value, or one of an unsupported type.
    return ZvGetPropertyValue(*this, PropertyIdOf(key), 0, out) ? 1 : 0;
}
