// Weapon descriptors: one laser gun or missile launcher that a bay of the player's
// ship can hold, built from a unit's key of the mission's weapon-system file, copied
// into the bays when a flight starts, and sized by the ship selection.
#pragma once

#include <cstdint>
#include <memory>

class CVINIKEY;
class CVINIREAD;

// Kinds of weapon.
constexpr int32_t ZVWEAPON_LASER = 1;
constexpr int32_t ZVWEAPON_MISSILE = 2;

// Hit kinds of a laser.
constexpr int32_t ZVHIT_HULL = 1;
constexpr int32_t ZVHIT_SYSTEM = 2;

class ZVWeaponInfo {
public:
    ZVWeaponInfo() = default;
    ZVWeaponInfo(const ZVWeaponInfo&) = delete;
    ZVWeaponInfo& operator=(const ZVWeaponInfo&) = delete;

    // A new descriptor equal to this one, with its own copies of the sound name and
    // the template name (each null when null here).
    std::unique_ptr<ZVWeaponInfo> Clone() const;

    int32_t Kind = 0;                     // ZVWEAPON_LASER or ZVWEAPON_MISSILE
    char Name[64] = {};                   // the unit's key name, at most 63 characters
    int32_t IconPhase = 0;                // picture phase in the dock and on the HUD
    std::unique_ptr<wchar_t[]> pSoundFile;  // laser: sound of every salvo; null for missiles
    int32_t HitKind = 0;                  // laser: ZVHIT_HULL or ZVHIT_SYSTEM
    int32_t Color = 0;                    // laser: the ship's LaserColor becomes Color * 512
    int32_t Power = 0;                    // laser: damage of one bolt, scaled by the difficulty
    int32_t LaserTTL = 0;                 // laser: life of a bolt in ticks
    int32_t AmmoCost = 0;                 // missile: capacity units one missile takes
    int32_t NeedsLock = 0;                // missile: homes on a locked target
    int32_t Ammo = 0;                     // missile: missiles left
    int32_t Capacity = 0;                 // missile: missiles when full
    int32_t HudPhase = 0;                 // sight phase; for a homing missile while no lock builds
    int32_t HudPhaseLocking = 0;          // missile: sight phase while the lock builds
    int32_t HudPhaseLocked = 0;           // missile: sight phase when locked
    std::unique_ptr<char[]> pTemplate;    // missile: object template of the missile; null for lasers
    int32_t LaserValue6 = 0;              // laser: the key's value 6, kept; nothing reads it
    int32_t Usable = 1;                   // 0: a script keeps the player from firing this bay
    int32_t Used = 1;                     // the bay's "used" value that scripts read and write
};

// A descriptor from one key of the weapon-system file: kind ZVWEAPON_MISSILE for a key
// of [missiles], ZVWEAPON_LASER for one of [lasers]. The name is the unit's name as
// asked for (null: the key's), cut to 63 characters. A laser's power is (value * laserFactor) >> 8 in unsigned 32 bits
// (laserFactor in 1/256 units: the difficulty's laser factor, 256 for none).
// Missing values read 0 (texts: null).
std::unique_ptr<ZVWeaponInfo> ZvMakeWeaponInfo(CVINIKEY& key, int32_t kind, const char* name, int32_t laserFactor);

// The unit of that name (compared as the reader compares key names) from the first
// block of [missiles] or, failing that, of [lasers]; null when neither has it.
std::unique_ptr<ZVWeaponInfo> ZvFindWeaponUnit(const CVINIREAD& file, const char* unit, int32_t laserFactor);

// Defines the words a weapon-system file may use (HIT 1, EMP 2, TRUE 1, FALSE 0) in a
// reader before it loads the file.
void ZvDefineWeaponSymbols(CVINIREAD& file);

// The ship selection's rule: a missile launcher holds missileCapacity / AmmoCost
// missiles (none when AmmoCost is not positive) and starts full; a laser has 0 of both.
void ZvSizeWeaponForShip(ZVWeaponInfo& weapon, int32_t missileCapacity);
