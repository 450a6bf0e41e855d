// The sample weapon-system file (missions/weapons.ini): a [lasers] section with the
// default laser "lasergun" and an EMP laser, and a [missiles] section with a homing
// and an unguided launcher, written with the words HIT, EMP, TRUE and FALSE that the
// mission state defines before it reads the file. Before writing, the generator
// refuses what the engine would mishandle and says why.
#pragma once

#include "tools/sampledata/sampledata.h"

#include <string>
#include <vector>

namespace dmtools {

// One [lasers] key: name = 0, icon, HIT or EMP, power, ttl, colour, value 6, hud, "sound".
struct LaserUnit {
    std::string name;
    int icon = 0;
    bool emp = false;      // EMP (system damage) instead of HIT (hull damage)
    int power = 0;         // before the difficulty's laser factor
    int ttl = 0;           // ticks a bolt lives
    int colour = 0;        // the ship's LaserColor becomes colour * 512
    int value6 = 0;        // kept by the engine, read by nothing
    int hudPhase = 0;
    std::string sound;     // file played with every salvo
};

// One [missiles] key: name = icon, ammo cost, "template", hud, hud locking, hud locked, TRUE or FALSE.
struct MissileUnit {
    std::string name;
    int icon = 0;
    int ammoCost = 1;      // capacity units one missile takes
    std::string templ;     // object template of the missile
    int hudPhase = 0, hudPhaseLocking = 0, hudPhaseLocked = 0;
    bool needsLock = false;
};

struct WeaponSystem {
    std::vector<LaserUnit> lasers;
    std::vector<MissileUnit> missiles;
};

// Why the engine would mishandle the file: empty when it does not. Refused: no
// "lasergun" laser (every flight's first bay holds it); a unit name that is empty,
// longer than 63 characters (descriptors keep 63) or not a plain word of letters,
// digits and '_'; a name used twice (a missile hides a laser of the same name); an
// ammo cost of 0 or less (the ship selection divides the capacity by it); a missile
// without a template; a laser power below 0 or so large that the power times the
// largest laser factor (742) leaves 32 bits.
std::string RefuseWeaponSystem(const WeaponSystem& system);

// The file's text. Answers false with the reason when the system is refused.
bool WriteWeaponSystem(const WeaponSystem& system, std::string& text, std::string& why);

// The sample system described above.
WeaponSystem SampleWeaponSystem();

// The sample file ("missions/weapons.ini").
DataSet WeaponData();

}  // namespace dmtools
