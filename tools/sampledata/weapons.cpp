/*
 * Checks a weapon system against the engine's limits and turns it into INI text with a [lasers]
 * section followed by a [missiles] section. RefuseWeaponSystem walks the lasers and then the
 * missiles, sharing one set of lower-cased names, so a name must be unique across both lists.
 * WriteWeaponSystem runs that check first and builds sections only when it passes. WeaponData
 * feeds SampleWeaponSystem through the writer and throws if the sample is refused.
 */
#include "tools/sampledata/weapons.h"

#include "tools/iniwriter.h"

#include <cctype>
#include <cstdint>
#include <set>
#include <stdexcept>

namespace dmtools {

namespace {

constexpr size_t kMaxName = 63;
// The largest power accepted is 5788365, since 742 * 5788365 = 4294966830 still fits in UINT32_MAX
// and 5788366 does not.
constexpr int64_t kLargestLaserFactor = 742;

// Answers an empty string on acceptance, otherwise the reason. The name is recorded in seen only
// after the other checks pass, and it is recorded in lower case, so "Rocket" and "rocket" count as
// the same name.
std::string RefuseName(const std::string& name, std::set<std::string>& seen)
{
    if (name.empty()) return "a unit has no name";
    if (name.size() > kMaxName) return "the unit name " + name + " is longer than 63 characters";
    // The cast to unsigned char keeps std::isalnum defined for bytes above 127.
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return "the unit name " + name + " is not a plain word";
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // insert reports false in .second when the lower-cased name is already in the set.
    if (!seen.insert(lower).second) return "the unit name " + name + " is used twice";
    return "";
}

std::string Number(int value) { return IniNumber(value); }

}  // namespace

std::string RefuseWeaponSystem(const WeaponSystem& system)
{
    // One set serves both loops, so a missile whose name matches a laser's (ignoring case) is
    // refused as a duplicate.
    std::set<std::string> seen;
    bool hasLasergun = false;
    for (const LaserUnit& l : system.lasers) {
        const std::string reason = RefuseName(l.name, seen);
        if (!reason.empty()) return reason;
        // Widening to int64_t before multiplying keeps the product from overflowing int.
        if (l.power < 0 || static_cast<int64_t>(l.power) * kLargestLaserFactor > int64_t(UINT32_MAX))
            return "the laser " + l.name + " has a power of " + std::to_string(l.power) +
                   ", which the difficulty's laser factor cannot scale in 32 bits";
        // This comparison is case-sensitive, so only the exact spelling "lasergun" satisfies the
        // default-laser rule.
        hasLasergun = hasLasergun || l.name == "lasergun";
    }
    for (const MissileUnit& m : system.missiles) {
        const std::string reason = RefuseName(m.name, seen);
        if (!reason.empty()) return reason;
        if (m.ammoCost <= 0)
            return "the missile " + m.name + " has an ammo cost of " + std::to_string(m.ammoCost) +
                   " (the ship selection divides the missile capacity by it)";
        if (m.templ.empty()) return "the missile " + m.name + " names no template";
    }
    // This runs only after every unit has passed, so a bad unit's reason is reported ahead of a
    // missing lasergun.
    if (!hasLasergun) return "no laser is named lasergun (the default laser of every flight)";
    return "";
}

bool WriteWeaponSystem(const WeaponSystem& system, std::string& text, std::string& why)
{
    // why is overwritten on every call, and is left empty on success.
    why = RefuseWeaponSystem(system);
    if (!why.empty()) return false;
    IniSection lasers{"lasers", {}};
    // Each laser value list begins with a constant 0, then follows the order given in the header's
    // key comment.
    for (const LaserUnit& l : system.lasers)
        lasers.keys.push_back({l.name,
                               {Number(0), Number(l.icon), l.emp ? "EMP" : "HIT", Number(l.power), Number(l.ttl),
                                Number(l.colour), Number(l.value6), Number(l.hudPhase), IniText(l.sound)}});
    IniSection missiles{"missiles", {}};
    for (const MissileUnit& m : system.missiles)
        missiles.keys.push_back({m.name,
                                 {Number(m.icon), Number(m.ammoCost), IniText(m.templ), Number(m.hudPhase),
                                  Number(m.hudPhaseLocking), Number(m.hudPhaseLocked), m.needsLock ? "TRUE" : "FALSE"}});
    text = WriteIni({lasers, missiles});
    return true;
}

WeaponSystem SampleWeaponSystem()
{
    WeaponSystem s;
    s.lasers.push_back({.name = "lasergun", .icon = 0, .emp = false, .power = 100, .ttl = 40, .colour = 4,
                        .value6 = 0, .hudPhase = 0, .sound = "sfx/laser.wav"});
    s.lasers.push_back({.name = "ionlaser", .icon = 1, .emp = true, .power = 80, .ttl = 30, .colour = 9,
                        .value6 = 0, .hudPhase = 1, .sound = "sfx/ion.wav"});
    s.missiles.push_back({.name = "seeker", .icon = 2, .ammoCost = 2, .templ = "Missile_Seeker", .hudPhase = 2,
                          .hudPhaseLocking = 3, .hudPhaseLocked = 4, .needsLock = true});
    s.missiles.push_back({.name = "rocket", .icon = 3, .ammoCost = 1, .templ = "Missile_Rocket", .hudPhase = 5,
                          .hudPhaseLocking = 5, .hudPhaseLocked = 5, .needsLock = false});
    return s;
}

DataSet WeaponData()
{
    std::string text, why;
    // The sample includes "lasergun" and positive ammo costs, so this throw fires only if the
    // sample data or the rules change.
    if (!WriteWeaponSystem(SampleWeaponSystem(), text, why))
        throw std::invalid_argument("sample weapon system refused: " + why);
    return {{"missions/weapons.ini", text}};
}

}  // namespace dmtools
