/*
 * Builds weapon descriptors from the keys of a weapon-system file, copies them, and sizes them for
 * a ship. ZvDefineWeaponSymbols gives a reader the file's words before it loads. ZvFindWeaponUnit
 * looks a unit up and passes its key to ZvMakeWeaponInfo, which reads the key's values by position
 * according to the kind. Clone gives each copy its own text buffers, and ZvSizeWeaponForShip sets
 * a launcher's missile count.
 */
#include "objects/zvweaponinfo.h"

#include <cstring>

#include "base/tools/cviniread.h"
#include "objects/zvtext.h"

namespace {

// Each byte widened to the character of the same value.
std::unique_ptr<wchar_t[]> WidenText(const char* text)
{
    // Null stays null; the loop widens the terminator too, so it runs strlen + 1 times.
    if (!text)
        return nullptr;
    const size_t n = std::strlen(text) + 1;
    std::unique_ptr<wchar_t[]> wide(new wchar_t[n]);
    for (size_t i = 0; i < n; ++i)
        wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
    return wide;
}

std::unique_ptr<wchar_t[]> CopyWide(const wchar_t* text)
{
    if (!text)
        return nullptr;
    const size_t n = std::wcslen(text) + 1;
    std::unique_ptr<wchar_t[]> copy(new wchar_t[n]);
    std::wmemcpy(copy.get(), text, n);
    return copy;
}

} // namespace

std::unique_ptr<ZVWeaponInfo> ZVWeaponInfo::Clone() const
{
    auto copy = std::make_unique<ZVWeaponInfo>();
    copy->Kind = Kind;
    // The whole 64-byte array is copied, including the terminator and any bytes after it.
    std::memcpy(copy->Name, Name, sizeof Name);
    copy->IconPhase = IconPhase;
    copy->pSoundFile = CopyWide(pSoundFile.get());
    copy->HitKind = HitKind;
    copy->Color = Color;
    copy->Power = Power;
    copy->LaserTTL = LaserTTL;
    copy->AmmoCost = AmmoCost;
    copy->NeedsLock = NeedsLock;
    copy->Ammo = Ammo;
    copy->Capacity = Capacity;
    copy->HudPhase = HudPhase;
    copy->HudPhaseLocking = HudPhaseLocking;
    copy->HudPhaseLocked = HudPhaseLocked;
    copy->pTemplate = ZvDupText(pTemplate.get());
    copy->LaserValue6 = LaserValue6;
    copy->Usable = Usable;
    copy->Used = Used;
    return copy;
}

std::unique_ptr<ZVWeaponInfo> ZvMakeWeaponInfo(CVINIKEY& key, int32_t kind, const char* name, int32_t laserFactor)
{
    auto w = std::make_unique<ZVWeaponInfo>();
    w->Kind = kind;
    ZvCopyField(w->Name, name ? name : key.Name);
    // Missiles read values 0 to 6 of the key and lasers read 1 to 8; a laser's value 0 is never
    // read.
    if (kind == ZVWEAPON_MISSILE) {
        w->IconPhase = key.GetInt(0, 0);
        w->AmmoCost = key.GetInt(0, 1);
        w->pTemplate = ZvDupText(key.GetString(nullptr, 2));
        w->HudPhase = key.GetInt(0, 3);
        w->HudPhaseLocking = key.GetInt(0, 4);
        w->HudPhaseLocked = key.GetInt(0, 5);
        // Only exactly 1 (TRUE) makes a missile need a lock.
        w->NeedsLock = key.GetInt(0, 6) == 1 ? 1 : 0;
    } else {
        w->IconPhase = key.GetInt(0, 1);
        // 1, the HIT word, gives hull damage; any other value, EMP's 2 among them, gives system
        // damage.
        w->HitKind = key.GetInt(0, 2) == 1 ? ZVHIT_HULL : ZVHIT_SYSTEM;
        // Value 100 at factor 384 gives 150; the product is taken unsigned before the shift.
        w->Power = static_cast<int32_t>(static_cast<uint32_t>(key.GetInt(0, 3)) * static_cast<uint32_t>(laserFactor) >> 8);
        w->LaserTTL = key.GetInt(0, 4);
        w->Color = key.GetInt(0, 5);
        w->LaserValue6 = key.GetInt(0, 6);
        w->HudPhase = key.GetInt(0, 7);
        w->pSoundFile = WidenText(key.GetString(nullptr, 8));
    }
    return w;
}

std::unique_ptr<ZVWeaponInfo> ZvFindWeaponUnit(const CVINIREAD& file, const char* unit, int32_t laserFactor)
{
    // Missiles are searched first, so a name found in both blocks becomes a missile.
    if (CVINIKEY* key = file.FindKey("missiles", 0, unit))
        return ZvMakeWeaponInfo(*key, ZVWEAPON_MISSILE, unit, laserFactor);
    if (CVINIKEY* key = file.FindKey("lasers", 0, unit))
        return ZvMakeWeaponInfo(*key, ZVWEAPON_LASER, unit, laserFactor);
    return nullptr;
}

void ZvDefineWeaponSymbols(CVINIREAD& file)
{
    file.DefineFlag("HIT", 1);
    file.DefineFlag("EMP", 2);
    file.DefineFlag("TRUE", 1);
    file.DefineFlag("FALSE", 0);
}

void ZvSizeWeaponForShip(ZVWeaponInfo& weapon, int32_t missileCapacity)
{
    // Integer division: capacity 12 at a cost of 5 gives 2 missiles.
    if (weapon.Kind == ZVWEAPON_MISSILE && weapon.AmmoCost > 0)
        weapon.Capacity = missileCapacity / weapon.AmmoCost;
    else
        weapon.Capacity = 0;
    weapon.Ammo = weapon.Capacity;
}
