// The one table of the object properties: for every property id its name in mission
// templates and scripts and the number of values the object's own reader needs
// before it reads any (a shorter list leaves the property unchanged with a warning;
// 0: the reader takes what is there). The name table of ZvGetPropertyId, the enum of
// ids every reader switches on and the value counts are all made from this list;
// further ids are appended to it.
#pragma once

#include <cstdint>

// X(id, IDENT, name, values, kind): ZVPROP_IDENT = id. kind NAMED: the name is found
// by ZvGetPropertyId; HIDDEN: the id is understood, but no name leads to it (the name
// only labels its warnings). Id 72 has no row.
#define ZVPROPERTY_TABLE(X)                                             \
    X(1, MODEL, "Model", 8, NAMED)                                      \
    X(2, MAXSHIELD, "MaxShield", 1, NAMED)                              \
    X(3, MAXSPEED, "MaxSpeed", 1, NAMED)                                \
    X(4, SPEED, "Speed", 1, NAMED)                                      \
    X(5, ISCOLLIDE, "IsCollide", 1, NAMED)                              \
    X(6, EXPLOSIONTIME, "ExplosionTime", 1, NAMED)                      \
    X(7, HITTIME, "HitTime", 0, NAMED)                                  \
    X(8, EXPLOSIONANIM, "ExplosionAnim", 1, NAMED)                      \
    X(9, HITANIM, "HitAnim", 1, NAMED)                                  \
    X(10, ACCEL, "Accel", 1, NAMED)                                     \
    X(11, MAXDX, "MaxDx", 1, NAMED)                                     \
    X(12, MAXDZ, "MaxDz", 1, NAMED)                                     \
    X(13, SHIELDCHARGE, "ShieldCharge", 1, NAMED)                       \
    X(14, FIRERATE, "FireRate", 1, NAMED)                               \
    X(15, GUNNUM, "GunNum", 1, NAMED)                                   \
    X(16, FIREMODE, "FireMode", 1, NAMED)                               \
    X(17, LTTL, "LTTL", 1, NAMED)                                       \
    X(18, ROTATION, "Rotation", 0, NAMED)                               \
    X(19, POSITION, "Position", 3, NAMED)                               \
    X(20, VALID, "Valid", 1, NAMED)                                     \
    X(21, LASERPOWER, "LaserPower", 1, NAMED)                           \
    X(22, MATRIX, "Matrix", 9, NAMED)                                   \
    X(23, SHIELD, "Shield", 1, NAMED)                                   \
    X(24, GROUP, "Group", 1, NAMED)                                     \
    X(25, ENEMYGROUP, "EnemyGroup", 1, NAMED)                           \
    X(26, ATTACKDIST, "AttackDist", 0, NAMED)                           \
    X(27, TURNDIST, "TurnDist", 0, NAMED)                               \
    X(28, RADARCOLOR, "RadarColor", 1, NAMED)                           \
    X(29, NAME, "Name", 1, NAMED)                                       \
    X(30, LASERCOLOR, "LaserColor", 1, NAMED)                           \
    X(31, OBJECTFLAG, "ObjectFlag", 0, NAMED)                           \
    X(32, HITRADIUS, "HitRadius", 1, NAMED)                             \
    X(33, EXPLOSIONRADIUS, "ExplosionRadius", 1, NAMED)                 \
    X(34, MAXFACESIZE, "MaxFaceSize", 1, NAMED)                         \
    X(35, BURSTNUM, "BurstNum", 1, NAMED)                               \
    X(36, BURSTPOS1, "BurstPos1", 3, NAMED)                             \
    X(37, BURSTPOS2, "BurstPos2", 3, NAMED)                             \
    X(38, BURSTPOS3, "BurstPos3", 3, NAMED)                             \
    X(39, BURSTANIM, "BurstAnim", 3, NAMED)                             \
    X(40, BURSTRADIUS, "BurstRadius", 1, NAMED)                         \
    X(41, LOCKTIME, "LockTime", 1, NAMED)                               \
    X(42, UNLOCKTIME, "UnlockTime", 1, NAMED)                           \
    X(43, HULL, "Hull", 1, NAMED)                                       \
    X(44, SYSTEM, "System", 1, NAMED)                                   \
    X(45, MAXHULL, "MaxHull", 1, NAMED)                                 \
    X(46, MAXSYSTEM, "MaxSystem", 1, NAMED)                             \
    X(47, EXPLOSIONPOWER, "ExplosionPower", 0, NAMED)                   \
    X(48, ISACTIVE, "IsActive", 1, NAMED)                               \
    X(49, TTL, "TTL", 0, NAMED)                                         \
    X(50, HASSECONDARYWEAPONBAY, "HasSecondaryWeaponBay", 1, NAMED)     \
    X(51, DESCRIPTION1, "Description1", 1, NAMED)                       \
    X(52, DESCRIPTION2, "Description2", 1, NAMED)                       \
    X(53, DESCRIPTION3, "Description3", 1, NAMED)                       \
    X(54, DESCRIPTION4, "Description4", 1, NAMED)                       \
    X(55, MISSILECAPACITY, "MissileCapacity", 1, NAMED)                 \
    X(56, COCKPIT, "Cockpit", 0, NAMED)                                 \
    X(57, ISLASERHIT, "IsLaserHit", 1, NAMED)                           \
    X(58, HUDICON, "HUDIcon", 1, NAMED)                                 \
    X(59, CARGO, "Cargo", 1, NAMED)                                     \
    X(60, EVASIONCLOSEDISTANCE, "EvasionCloseDistance", 1, NAMED)       \
    X(61, EVASIONFARDISTANCE, "EvasionFarDistance", 1, NAMED)           \
    X(62, MISSILENAME, "MissileName", 0, NAMED)                         \
    X(63, MISSILENUM, "MissileNum", 0, NAMED)                           \
    X(64, USEMISSILE, "UseMissile", 0, NAMED)                           \
    X(65, HEALSHIELD, "HealShield", 0, NAMED)                           \
    X(66, SCANRADIUS, "ScanRadius", 1, NAMED)                           \
    X(67, AISTATUS, "AIStatus", 0, NAMED)                               \
    X(68, JUMPDIR, "JumpDir", 0, NAMED)                                 \
    X(69, DESCNAME, "DescName", 1, NAMED)                               \
    X(70, TARGETOBJ, "TargetObj", 0, NAMED)                             \
    X(71, BURSTPOS4, "BurstPos4", 3, NAMED)                             \
    X(73, GUNSEED, "GunSeed", 0, NAMED)                                 \
    X(74, SHIELDHIT, "ShieldHit", 0, NAMED)                             \
    X(75, GOODGUY, "GoodGuy", 0, NAMED)                                 \
    X(76, LASERSOUND, "LaserSound", 0, NAMED)                           \
    X(77, NEXTAISTATE, "NextAIState", 0, NAMED)                         \
    X(78, ROCKETSPR, "RocketSpr", 0, NAMED)                             \
    X(79, TIMERDAMAGE, "TimerDamage", 0, NAMED)                         \
    X(80, TARGETSPEED, "TargetSpeed", 0, NAMED)                         \
    X(81, ISLONGEXPLOSION, "IsLongExplosion", 1, NAMED)                 \
    X(82, SOUNDVOLUME, "SoundVolume", 1, HIDDEN)

// The rows the second game's rules append (zvobjectrules.h): their names are found
// only under those rules. Ids 84 and 97 to 99 have no row. In the second game's name
// table NoLaserCollide stands directly after IsCollide, the others follow the first
// game's rows in the order below.
#define ZVPROPERTY_TABLE_GAME2(X)                                       \
    X(83, PLAYERCANSHOOTME, "PlayerCanShootMe", 1, NAMED)               \
    X(85, TARGETTYPE, "TargetType", 1, NAMED)                           \
    X(86, COLLISIONDAMAGE, "CollisionDamage", 1, NAMED)                 \
    X(87, GETTARGETDISTANCE, "GetTargetDistance", 0, NAMED)             \
    X(88, SETWEAPONBAY, "SetWeaponBay", 0, NAMED)                       \
    X(89, CANUSEWEAPONS, "CanUseWeapons", 1, NAMED)                     \
    X(90, LASTATTACKWEAPON, "LastAttackWeapon", 0, NAMED)               \
    X(91, RENDEROBJECT, "RenderObject", 1, NAMED)                       \
    X(92, PLAYSOUND, "PlaySound", 0, NAMED)                             \
    X(93, PLAYERKILLME, "PlayerKillMe", 0, NAMED)                       \
    X(100, BAY1USED, "Bay1Used", 0, NAMED)                              \
    X(101, BAY2USED, "Bay2Used", 0, NAMED)                              \
    X(102, BAY3USED, "Bay3Used", 0, NAMED)                              \
    X(103, BAY4USED, "Bay4Used", 0, NAMED)                              \
    X(94, NOTCOLLIDE, "NotCollide", 1, NAMED)                           \
    X(95, INVULNERABLE, "Invulnerable", 1, NAMED)                       \
    X(104, BLINKNUM, "BlinkNum", 1, NAMED)                              \
    X(105, BLINKRADIUS, "BlinkRadius", 1, NAMED)                        \
    X(106, BLINKPOS1, "BlinkPos1", 3, NAMED)                            \
    X(107, BLINKPOS2, "BlinkPos2", 3, NAMED)                            \
    X(108, BLINKPOS3, "BlinkPos3", 3, NAMED)                            \
    X(109, BLINKPOS4, "BlinkPos4", 3, NAMED)                            \
    X(110, BLINKDELAY1, "BlinkDelay1", 1, NAMED)                        \
    X(111, BLINKDELAY2, "BlinkDelay2", 1, NAMED)                        \
    X(112, BLINKDELAY3, "BlinkDelay3", 1, NAMED)                        \
    X(113, BLINKDELAY4, "BlinkDelay4", 1, NAMED)                        \
    X(114, BLINKPAUSE1, "BlinkPause1", 1, NAMED)                        \
    X(115, BLINKPAUSE2, "BlinkPause2", 1, NAMED)                        \
    X(116, BLINKPAUSE3, "BlinkPause3", 1, NAMED)                        \
    X(117, BLINKPAUSE4, "BlinkPause4", 1, NAMED)                        \
    X(118, BLINKANIM, "BlinkAnim", 3, NAMED)                            \
    X(119, BLINKDELTA, "BlinkDelta", 1, NAMED)                          \
    X(96, NOLASERCOLLIDE, "NoLaserCollide", 1, NAMED)

// Each row of both tables becomes one enumerator whose value is the row's explicit id, so the
// order of rows changes no value: NotCollide (94) after Bay4Used (103), or NoLaserCollide (96)
// listed last, is fine. Ids without a row (72, 84, 97 to 99) get no enumerator. HIDDEN rows such
// as SoundVolume (82) get one like any other. An ident used twice fails to compile, but an id used
// twice compiles as two enumerators of equal value, so a new row needs an unused id as well as an
// unused ident.
enum ZVPropertyId : int32_t {
// Only id and ident are used; name, values and kind are ignored here. For example X(19, POSITION,
// "Position", 3, NAMED) expands to ZVPROP_POSITION = 19, and the enumerator list accepts that
// trailing comma after its last entry too. The macro is undefined right after, so the same name
// stays free for the expansions below.
#define ZVPROPERTY_ENUM(id, ident, name, values, kind) ZVPROP_##ident = id,
    // The enum holds the ids of both games whichever rules are active. Whether a name leads to a
    // GAME2 id is decided by the name tables, not by this enum.
    ZVPROPERTY_TABLE(ZVPROPERTY_ENUM)
    ZVPROPERTY_TABLE_GAME2(ZVPROPERTY_ENUM)
#undef ZVPROPERTY_ENUM
};

// The highest id of the first game's rows, and of the second game's.
inline constexpr int32_t ZV_PROPERTY_LAST = [] {
    // The lambda is called at once in a constant expression, so the maximum is fixed at compile
    // time. Starting from 0, it scans the first game's rows only and comes to 82, the HIDDEN
    // SoundVolume row, not 81, the last NAMED one, because kind is not looked at.
    int32_t last = 0;
// Each row becomes one statement that keeps the larger of id and last, so the result does not
// depend on row order. A row appended with an id lower than an earlier one leaves the maximum as
// it was. Traced on the last rows: 80 gives 80, then 81 gives 81, then 82 gives 82.
#define ZVPROPERTY_MAX(id, ident, name, values, kind) last = id > last ? id : last;
    ZVPROPERTY_TABLE(ZVPROPERTY_MAX)
#undef ZVPROPERTY_MAX
    return last;
}();
// Scans only the GAME2 rows from 0 and gives 119 (BlinkDelta), although the last row listed is
// NoLaserCollide (96). It is the highest id of both tables only because every GAME2 id is above
// 82; with all GAME2 rows removed it would be 0, not ZV_PROPERTY_LAST.
inline constexpr int32_t ZV_PROPERTY_LAST_GAME2 = [] {
    // The ids from 83 up to this value are not all used: 84 and 97 to 99 have no row, so a loop
    // over that range meets ids with no enumerator and no name.
    int32_t last = 0;
// The macro is defined again because the first definition was undefined after its use. Both
// definitions must expand the same way, so a change to one has to be copied to the other.
#define ZVPROPERTY_MAX(id, ident, name, values, kind) last = id > last ? id : last;
    ZVPROPERTY_TABLE_GAME2(ZVPROPERTY_MAX)
#undef ZVPROPERTY_MAX
    return last;
}();
