#include "tools/sampledata/fighters2.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>

namespace dmtools {

namespace {

// Speeds a few times the hangar's ships' (0.09 to 0.14; the hangar's speed bar is full
// at 0.155): the raider's (kGame2RaiderSpeed: strikers, wingmen, the leader), the
// scout's and the hunter's.
constexpr double kScoutSpeed = 0.3;
constexpr double kHunterSpeed = 0.35;
constexpr double kTooFast = 0.6;
// The shield a heal orb gives back: a fifth to a third of the hangar's ships' shields
// (7000 to 12000), where the first game's 50 would not move the HUD's shield glow
// (a step of the glow is a 32nd of the shield).
constexpr int kHealShield = 2000;
// A seeker's blast (the rocket's too, built on it): three bolts of the hangar's ships'
// guns (100 each), where the first game's 40 left a scout (20 shield, 60 hull) alive
// after the seeker struck.
constexpr int kSeekerPower = 300;
// The carrier's roll about its course, angle units a tick (4096 a turn).
constexpr double kCarrierRoll = 2;

std::vector<std::string> KeyValues(const std::vector<MissionTemplate>& all, const std::string& name,
                                   const std::string& key, int depth = 0)
{
    if (depth > 16) return {};
    std::vector<std::string> values;
    for (const MissionTemplate& t : all) {
        if (t.name != name) continue;
        for (const std::string& base : t.bases) {
            std::vector<std::string> v = KeyValues(all, base, key, depth + 1);
            if (!v.empty()) values = std::move(v);
        }
        for (const IniKey& k : t.keys)
            if (k.name == key && !k.values.empty()) values = k.values;
        break;
    }
    return values;
}

std::string KeyValue(const std::vector<MissionTemplate>& all, const std::string& name, const std::string& key)
{
    const std::vector<std::string> values = KeyValues(all, name, key);
    return values.empty() ? "" : values[0];
}

// A key's number as written ("_0.4" is a real).
double NumberOf(const std::string& value)
{
    return std::atof(value.c_str() + (!value.empty() && value[0] == '_' ? 1 : 0));
}

}  // namespace

std::string TemplateKeyValue(const std::vector<MissionTemplate>& all, const std::string& name, const std::string& key)
{
    return KeyValue(all, name, key);
}

std::vector<std::string> TemplateKeyValues(const std::vector<MissionTemplate>& all, const std::string& name,
                                           const std::string& key)
{
    return KeyValues(all, name, key);
}

std::string RefuseSpin(const std::string& templ, const std::string& className, const std::array<double, 3>& rate)
{
    if (className == "ZVAsteroid") return "";
    bool set = false;
    for (double r : rate) {
        const double fixed = std::trunc(r * 65536);
        if (std::floor(fixed / 65536) != 0) return "";
        set = set || fixed != 0;
    }
    if (!set) return "";
    return "the template " + templ + " spins by " + IniReal(rate[0]).substr(1) + ", " + IniReal(rate[1]).substr(1) +
           ", " + IniReal(rate[2]).substr(1) +
           " a tick: it turns by the whole part of each rate only, so by nothing on every axis";
}

std::string RefuseGame2Fighters(const std::vector<MissionTemplate>& templates)
{
    for (const MissionTemplate& t : templates) {
        const std::string className = ClassOfTemplate(templates, t.name);
        const std::vector<std::string> rotation = KeyValues(templates, t.name, "Rotation");
        if (!rotation.empty()) {
            std::array<double, 3> rate{};
            for (size_t i = 0; i < rate.size() && i < rotation.size(); ++i) rate[i] = NumberOf(rotation[i]);
            const std::string why = RefuseSpin(t.name, className, rate);
            if (!why.empty()) return why;
        }
        if (className == "ZVHeal" && NumberOf(KeyValue(templates, t.name, "NoLaserCollide")) == 0)
            return "the pick-up " + t.name +
                   " stops the player's bolts: shot at, it would book a hit, and a kill at every hit once its hull is gone";
        if (className != "ZVFighter") continue;
        const double pitch = NumberOf(KeyValue(templates, t.name, "MaxDx"));
        const double roll = NumberOf(KeyValue(templates, t.name, "MaxDz"));
        const double speed = NumberOf(KeyValue(templates, t.name, "MaxSpeed"));
        if (2 * roll > pitch)
            return "the fighter " + t.name + " rolls " + IniNumber(static_cast<int>(roll)) + " a tick and pitches " +
                   IniNumber(static_cast<int>(pitch)) +
                   ": with a roll step above half the pitch step it can cone about a goal behind it and never turn back";
        if (speed >= kTooFast)
            return "the fighter " + t.name + " flies at " + IniReal(speed).substr(1) +
                   ": its lead aim holds a goal behind it, and it seldom turns back";
    }
    return "";
}

std::vector<MissionTemplate> Game2FighterTemplates()
{
    std::vector<MissionTemplate> out;
    for (MissionTemplate t : SampleMissionTemplates()) {
        if (t.name == "Raider") {
            SetKey(t.keys, "MaxDx", IniNumber(kGame2PitchStep));
            SetKey(t.keys, "MaxDz", IniNumber(kGame2RollStep));
            SetKey(t.keys, "MaxSpeed", IniReal(kGame2RaiderSpeed));
            out.push_back(t);
        } else if (t.name == "Scout") {
            SetKey(t.keys, "MaxSpeed", IniReal(kScoutSpeed));
            out.push_back(t);
        } else if (t.name == "Heal") {
            SetKey(t.keys, "NoLaserCollide", IniNumber(1));
            SetKey(t.keys, "HealShield", IniNumber(kHealShield));
            out.push_back(t);
        } else if (t.name == "Missile_Seeker") {
            SetKey(t.keys, "ExplosionPower", IniNumber(kSeekerPower));
            out.push_back(t);
        } else if (t.name == "Carrier") {
            // Turned about its up axis: it flies at the player's arrival.
            t.keys.push_back({"Matrix", {IniReal(-1), IniReal(0), IniReal(0), IniReal(0), IniReal(1), IniReal(0),
                                         IniReal(0), IniReal(0), IniReal(-1)}});
            // Rolling about its course (the capital ship spins about its own axes), by a
            // whole number: the first game's 0.5 a tick turns by nothing.
            SetValues(t.keys, "Rotation", {IniReal(0), IniReal(0), IniReal(kCarrierRoll)});
            out.push_back(t);
        } else if (t.name == "Hunter") {
            SetKey(t.keys, "MaxSpeed", IniReal(kHunterSpeed));
            out.push_back(t);
        }
    }
    return out;
}

void SetKey(std::vector<IniKey>& keys, const std::string& name, const std::string& value)
{
    SetValues(keys, name, {value});
}

void SetValues(std::vector<IniKey>& keys, const std::string& name, const std::vector<std::string>& values)
{
    for (IniKey& k : keys)
        if (k.name == name) {
            k.values = values;
            return;
        }
    keys.push_back({name, values});
}

}  // namespace dmtools
