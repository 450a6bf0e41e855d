/*
 * Checks and writes the sample campaign's mission files: the shared template file with its
 * inheritance, each mission's settings file, its script and the background file. Templates refer
 * to their bases by name; Find, Cycle, InheritedValue and ClassOfTemplate walk those base lists,
 * and the refusal functions build on them to turn a bad template set, mission or default loadout
 * into a message naming the fault. CampaignMissionData drives everything. It builds the templates
 * and weapon system, checks the plan, then for each mission runs RefuseCampaignMission,
 * RefuseDefaultLoadout and the script-call checks before writing anything for it. It throws
 * std::logic_error on the first refusal.
 */
#include "tools/sampledata/missionfiles.h"

#include "tools/sampledata/battle.h"
#include "tools/sampledata/bodies.h"
#include "tools/sampledata/campaign.h"
#include "tools/sampledata/capital.h"
#include "tools/sampledata/mission.h"
#include "tools/sampledata/render.h"
#include "tools/sampledata/rockets.h"
#include "tools/sampledata/scripts.h"
#include "tools/sampledata/ships.h"
#include "tools/sampledata/templates.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>

namespace dmtools {

namespace {

// The class names IsKnownClass accepts; a template's own className must be one of these eight or
// empty.
const char* const kClasses[] = {"ZVAsteroid", "ZVFighter", "ZVRocket", "ZVPlayer",
                                "ZVHeal",     "ZVCapitalShip", "ZVMine", "ZVNULL"};

// Both paths are shared by every mission: each mission names them in its settings, and
// CampaignMissionData writes each file once after the mission loop.
constexpr const char* kTemplateFile = "missions/pir_templates.ini";
constexpr const char* kBackgroundFile = "missions/pir_space.ini";

// How the game calls a campaign script: "Init" (void), the time events, the end functions.
const std::vector<ScriptCall> kCalled = {
    {"Init", 5, {}}, {"cb_TimeUp", 0, {}}, {"Done_GetText", 2, {0}}, {"Done_GetStatus", 0, {0}}};
// And, with a hyperjump, the jump key's and the far side's callbacks.
const std::vector<ScriptCall> kJumpCalled = {{"cb_HyperSpaceJumpPressed", 0, {}}, {kCampaignJumpArrival, 0, {}}};

// The keys of a template as the template writer puts them, one IniKey a line.
std::vector<IniKey> KeysOf(const ObjectTemplate& t)
{
    // Renders the single template through WriteTemplates and parses the text back, so the keys
    // match the template writer's output exactly; a refusal from the writer is a logic error
    // because only sample templates reach here.
    std::string text, why;
    if (!WriteTemplates({t}, text, why)) throw std::logic_error("sample template refused: " + why);
    std::vector<IniKey> keys;
    size_t start = 0;
    // Splits on '\n'; the last line, when it has no newline, ends at text.size().
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        // Section headers starting with '[' and lines without " = " are skipped. Everything right
        // of " = " stays one value, so "Name = Viper" becomes {"Name", {"Viper"}}.
        const size_t eq = line.find(" = ");
        if (!line.empty() && line[0] != '[' && eq != std::string::npos)
            keys.push_back({line.substr(0, eq), {line.substr(eq + 3)}});
    }
    return keys;
}

// Linear search returning the first template of that name, or nullptr; RefuseMissionTemplates
// refuses duplicates, so at most one can match in a checked set.
const MissionTemplate* Find(const std::vector<MissionTemplate>& templates, const std::string& name)
{
    for (const MissionTemplate& t : templates)
        if (t.name == name) return &t;
    return nullptr;
}

// The first template met again on a walk down the bases, as "A -> B -> A"; "" when none.
std::string Cycle(const std::vector<MissionTemplate>& templates, const std::string& name, std::vector<std::string>& path)
{
    // Depth-first walk: path holds the names from the start down to the current template. For A
    // with base B and B with base A, Cycle(A) pushes A, recurses into B, pushes B, meets A at
    // path[0] and returns "A -> B -> A".
    for (size_t i = 0; i < path.size(); ++i)
        if (path[i] == name) {
            std::string chain;
            for (size_t j = i; j < path.size(); ++j) chain += path[j] + " -> ";
            return chain + name;
        }
    const MissionTemplate* t = Find(templates, name);
    // An undefined name ends the walk without a cycle; RefuseMissionTemplates reports unknown
    // bases separately.
    if (!t) return "";
    path.push_back(name);
    for (const std::string& base : t->bases) {
        const std::string chain = Cycle(templates, base, path);
        if (!chain.empty()) return chain;
    }
    // Popping on the way back keeps a shared base reached twice (A on B and C, both on D) from
    // being taken for a cycle; on an early return the path is left as it was and callers drop it.
    path.pop_back();
    return "";
}

double Length(const std::array<double, 3>& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// The first value of a key as a template's object gets it: the bases, left to right,
// then the template's own keys, the last one met winning; "" when none sets it.
std::string InheritedValue(const std::vector<MissionTemplate>& templates, const std::string& name,
                           const std::string& key, int depth = 0)
{
    // The depth cap ends the recursion after 16 levels, so a circular set yields "" here instead
    // of recursing without end.
    const MissionTemplate* t = Find(templates, name);
    if (!t || depth > 16) return "";
    std::string value;
    // Later bases override earlier ones, and the template's own keys override all bases. For
    // Hornet (base Viper, bases Hull and Guns), "MissileCapacity" is 6 from Viper, then 12 from
    // Hornet's own key. An empty inherited value never overrides.
    for (const std::string& base : t->bases) {
        const std::string v = InheritedValue(templates, base, key, depth + 1);
        if (!v.empty()) value = v;
    }
    for (const IniKey& k : t->keys)
        if (k.name == key && !k.values.empty()) value = k.values[0];
    return value;
}

std::vector<std::string> Texts(const std::vector<std::string>& names)
{
    std::vector<std::string> out;
    for (const std::string& n : names) out.push_back(IniText(n));
    return out;
}

}  // namespace

// Exact, case-sensitive comparison against kClasses.
bool IsKnownClass(const std::string& name)
{
    for (const char* c : kClasses)
        if (name == c) return true;
    return false;
}

std::string ClassOfTemplate(const std::vector<MissionTemplate>& templates, const std::string& name)
{
    // A derived template's object comes from its bases in order; the first that gives one wins.
    std::vector<std::string> path;
    // A circular set resolves to no class instead of recursing without end.
    if (!Cycle(templates, name, path).empty()) return "";
    const MissionTemplate* t = Find(templates, name);
    if (!t) return "";
    // Only a template without bases answers with its own className; a template with bases never
    // consults its own className. Hornet resolves through Viper to Hull, which has no bases and
    // gives "ZVPlayer".
    if (t->bases.empty()) return t->className;
    for (const std::string& base : t->bases) {
        const std::string c = ClassOfTemplate(templates, base);
        if (!c.empty()) return c;
    }
    return "";
}

// Three passes in order: names, duplicates, classes and base names per template; then circles;
// then class resolution. ':' and ',' are refused because WriteMissionTemplates joins a name and
// its bases with them in the section header.
std::string RefuseMissionTemplates(const std::vector<MissionTemplate>& templates)
{
    std::set<std::string> seen;
    for (const MissionTemplate& t : templates) {
        if (t.name.empty() || t.name.find_first_of(":,") != std::string::npos)
            return "the template name '" + t.name + "' is empty or holds ':' or ','";
        if (!seen.insert(t.name).second) return "the template " + t.name + " is defined twice";
        if (!t.className.empty() && !IsKnownClass(t.className))
            return "the template " + t.name + " names the class " + t.className + ", which the factory does not know";
        for (const std::string& base : t.bases)
            if (!Find(templates, base)) return "the template " + t.name + " builds on " + base + ", which is not defined";
    }
    for (const MissionTemplate& t : templates) {
        std::vector<std::string> path;
        const std::string chain = Cycle(templates, t.name, path);
        if (!chain.empty()) return "the templates inherit in a circle: " + chain;
    }
    // A template with bases that resolves to no class is refused. A base-less template without a
    // class, such as "Guns", passes, since it only lends keys.
    for (const MissionTemplate& t : templates)
        if (!t.bases.empty() && ClassOfTemplate(templates, t.name).empty())
            return "no base of the template " + t.name + " names a class: its object would stay null";
    return "";
}

// Returns the first failure found, checking the weapon system, then the templates, then the
// mission itself; "" when all hold.
std::string RefuseCampaignMission(const CampaignMission& mission, const WeaponSystem& system,
                                  const std::vector<MissionTemplate>& templates)
{
    std::string why = RefuseWeaponSystem(system);
    if (!why.empty()) return why;
    why = RefuseMissionTemplates(templates);
    if (!why.empty()) return why;
    const std::string& m = mission.file;
    if (mission.ships.empty()) return m + " offers no ship (the dock divides by their count)";
    for (const std::string& ship : mission.ships)
        if (ClassOfTemplate(templates, ship) != "ZVPlayer")
            return m + ": the ship " + ship + " is no template of class ZVPlayer";
    std::set<std::string> known;
    for (const LaserUnit& l : system.lasers) known.insert(l.name);
    for (const MissileUnit& u : system.missiles) known.insert(u.name);
    for (const std::string& unit : mission.units)
        if (!known.count(unit)) return m + ": the unit " + unit + " is not in the weapon system";
    // DefaultUnits are 1-based indexes into the selectable units. The first two must lie in
    // 1..count; the third may also be 0 for none. With four units, {2, 3, 4} and {1, 3, 0} pass
    // and {0, 3, 0} fails.
    const int count = static_cast<int>(mission.units.size());
    for (int i = 0; i < 3; ++i) {
        const int lowest = i == 2 ? 0 : 1;
        if (mission.defaultUnits[i] < lowest || mission.defaultUnits[i] > count)
            return m + ": the default unit " + std::to_string(mission.defaultUnits[i]) +
                   " is outside the selectable units";
    }
    // A zero-length forward or up vector gives the arrival no direction, so it is refused.
    if (Length(mission.arrival.forward) == 0 || Length(mission.arrival.up) == 0)
        return m + ": the arrival's directions need a length";
    // A seeker locks on a ship in LockTime ticks of the sight and loses the lock after
    // UnlockTime ticks out of it; the lock counts up from 1, so at 0 it never completes
    // (LockTime) or never lets go (UnlockTime).
    bool seeker = false;
    // The seeker check applies only when some selectable unit is a missile that needs a lock.
    for (const MissileUnit& u : system.missiles)
        for (const std::string& unit : mission.units) seeker = seeker || (u.needsLock && u.name == unit);
    for (const MissionTemplate& t : templates) {
        const std::string c = ClassOfTemplate(templates, t.name);
        if (!seeker || (c != "ZVFighter" && c != "ZVCapitalShip")) continue;
        // Inherited values count, so Scout passes through Raider's LockTime 25. A missing key
        // reads as "" and atoi gives 0, which fails.
        for (const char* key : {"LockTime", "UnlockTime"})
            if (std::atoi(InheritedValue(templates, t.name, key).c_str()) < 1)
                return m + " offers a seeker, and the ship " + t.name + " has no " + key +
                       " of 1 or more: a seeker's lock on it would " +
                       (std::string(key) == "LockTime" ? "never complete" : "never let go");
    }
    return "";
}

namespace {

// How the mails name the weapons a player flies with: the words, and the unit.
const std::pair<std::vector<std::string>, const char*> kMailWeaponNames[] = {
    {{"ion", "laser"}, "ionlaser"},
    {{"seeker"}, "seeker"},
    {{"rocket"}, "rocket"},
    {{"missile"}, kAnyMissile},
};

// The words of a text in lower case: runs of letters.
std::vector<std::string> Words(const std::string& text)
{
    // The text gets a trailing space so its last word is flushed too. Any non-letter, digits and
    // hyphens included, splits words, so "Ion-laser" gives "ion" and "laser".
    std::vector<std::string> words;
    std::string word;
    for (char c : text + " ") {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

// A flag's value as the template reader takes it: TRUE or a number other than 0.
bool FlagSet(const std::string& value) { return value == "TRUE" || std::atoi(value.c_str()) != 0; }

}  // namespace

// Bay 0 always holds "lasergun", and bays 1 and 2 take defaultUnits[0] and [1]. An index of 0 or
// beyond the unit count leaves the bay "". With units {lasergun, ionlaser, seeker, rocket} and {2,
// 3, 4}, the Viper, whose HasSecondaryWeaponBay is FALSE, gets {lasergun, ionlaser, seeker, ""}.
std::array<std::string, 4> DefaultBays(const CampaignMission& mission, const std::vector<MissionTemplate>& templates)
{
    std::array<std::string, 4> bays = {"lasergun", "", "", ""};
    auto unit = [&mission](int number) {
        return number >= 1 && number <= static_cast<int>(mission.units.size()) ? mission.units[static_cast<size_t>(number - 1)]
                                                                                 : std::string();
    };
    bays[1] = unit(mission.defaultUnits[0]);
    bays[2] = unit(mission.defaultUnits[1]);
    // Launch drops the third unit for a ship without the secondary weapon bay.
    if (!mission.ships.empty() &&
        FlagSet(InheritedValue(templates, mission.ships.front(), "HasSecondaryWeaponBay")))
        bays[3] = unit(mission.defaultUnits[2]);
    return bays;
}

// Returns the units the mails name, in order of first mention and without duplicates. A name of
// several words must match consecutive words. "ion lasers" gives "ionlaser", and "seeker missile"
// gives both "seeker" and kAnyMissile.
std::vector<std::string> MailWeapons(const std::vector<CampaignMail>& mails)
{
    std::vector<std::string> named;
    for (const CampaignMail& mail : mails) {
        std::string text;
        for (const std::string& line : mail.lines) text += line + " ";
        const std::vector<std::string> words = Words(text);
        for (size_t at = 0; at < words.size(); ++at)
            for (const auto& [name, unit] : kMailWeaponNames) {
                if (at + name.size() > words.size()) continue;
                bool match = true;
                for (size_t k = 0; k < name.size() && match; ++k) {
                    const std::string& w = words[at + k];
                    // The last word may stand in the plural.
                    match = w == name[k] || (k + 1 == name.size() && w == name[k] + "s");
                }
                if (match && std::find(named.begin(), named.end(), unit) == named.end()) named.push_back(unit);
            }
    }
    return named;
}

// Checks only the first selectable ship, the one DefaultBays fills. Each weapon a mail names must
// sit in a bay that can fire it: kAnyMissile is met by any missile unit.
std::string RefuseDefaultLoadout(const CampaignMission& mission, const std::vector<CampaignMail>& mails,
                                 const WeaponSystem& system, const std::vector<MissionTemplate>& templates)
{
    if (mission.ships.empty()) return mission.file + " offers no ship";
    const std::string& ship = mission.ships.front();
    const std::array<std::string, 4> bays = DefaultBays(mission, templates);
    // Inherited, so the Viper reads 6 and the Hornet 12; an unset capacity reads as 0 and no
    // missile fires.
    const int capacity = std::atoi(InheritedValue(templates, ship, "MissileCapacity").c_str());
    // A unit fires from a bay when it is a laser, or a missile the ship holds one of at least.
    auto fires = [&](const std::string& unit) {
        for (const LaserUnit& l : system.lasers)
            if (l.name == unit) return true;
        for (const MissileUnit& m : system.missiles)
            if (m.name == unit) return m.ammoCost > 0 && capacity / m.ammoCost >= 1;
        return false;
    };
    auto isMissile = [&system](const std::string& unit) {
        for (const MissileUnit& m : system.missiles)
            if (m.name == unit) return true;
        return false;
    };
    std::string held;
    // Lists the four bays for the message, empty ones as "none", e.g. "lasergun, ionlaser, seeker,
    // none".
    for (const std::string& bay : bays) held += (held.empty() ? "" : ", ") + (bay.empty() ? std::string("none") : bay);
    for (const std::string& weapon : MailWeapons(mails)) {
        bool found = false;
        for (const std::string& bay : bays)
            if (!bay.empty() && (bay == weapon || (weapon == kAnyMissile && isMissile(bay))) && fires(bay)) found = true;
        if (!found)
            return mission.file + ": its mail sends the player to the " + weapon + ", which the default ship " + ship +
                   " cannot fire with the default units (its bays: " + held + ", missile capacity " +
                   std::to_string(capacity) + ")";
    }
    return "";
}

// Each section is named "Name:Base1,Base2", so Viper becomes "Viper:Hull,Guns". A Class key comes
// first, only when the template names one, followed by its own keys in order.
std::string WriteMissionTemplates(const std::vector<MissionTemplate>& templates)
{
    std::vector<IniSection> sections;
    for (const MissionTemplate& t : templates) {
        IniSection s{t.name, {}};
        for (size_t i = 0; i < t.bases.size(); ++i) s.name += (i ? "," : ":") + t.bases[i];
        if (!t.className.empty()) s.keys.push_back({"Class", {IniText(t.className)}});
        s.keys.insert(s.keys.end(), t.keys.begin(), t.keys.end());
        sections.push_back(s);
    }
    return WriteIni(sections);
}

std::string WriteCampaignMission(const CampaignMission& mission)
{
    const MissionArrival& a = mission.arrival;
    // The Arrival key holds name, group and 0, then nine reals: position, forward and up, three
    // each.
    IniKey arrival{"Arrival", {IniText(a.name), IniText(a.group), IniNumber(0)}};
    for (const auto* v : {&a.position, &a.forward, &a.up})
        for (double x : *v) arrival.values.push_back(IniReal(x));
    IniSection settings{"$$Settings",
                        {{"SelectableUnits", Texts(mission.units)},
                         {"SelectableShips", Texts(mission.ships)},
                         {"DefaultUnits",
                          {IniNumber(mission.defaultUnits[0]), IniNumber(mission.defaultUnits[1]),
                           IniNumber(mission.defaultUnits[2])}},
                         {"Music", {IniText(mission.music)}},
                         {"WeaponSystem", {IniText(mission.weaponSystem)}},
                         {"Background", {IniText(mission.background)}},
                         {"Script", {IniText(mission.script)}},
                         arrival}};
    IniSection files{"$$Templates", {}};
    // Template files are keyed file1, file2, … counting from 1.
    for (size_t i = 0; i < mission.templateFiles.size(); ++i)
        files.keys.push_back({"file" + std::to_string(i + 1), {IniText(mission.templateFiles[i])}});
    std::vector<IniSection> sections = {settings, files};
    // The mission's own sections follow the two standard ones unchanged.
    sections.insert(sections.end(), mission.own.begin(), mission.own.end());
    return WriteIni(sections);
}

// The player's hull: the look's keys and the cockpit the battle screen shows.
static std::vector<IniKey> HullKeys(const ObjectTemplate& hull)
{
    // The template writer's keys plus the Cockpit key, which no ObjectTemplate field carries.
    std::vector<IniKey> keys = KeysOf(hull);
    keys.push_back({"Cockpit", {IniText(kCockpitFile)}});
    return keys;
}

// The Model key of a template whose three levels show one model.
static IniKey ModelKey(const std::string& model, int drawMode, int collisionLod)
{
    // The same model at all three levels, at distances 60, 120 and 600, followed by the draw mode
    // and collision level.
    return {"Model",
            {IniText(model), IniReal(60), IniText(model), IniReal(120), IniText(model), IniReal(600),
             IniNumber(drawMode), IniNumber(collisionLod)}};
}

// The keys with the pirates' groups against the navy the player flies with.
static std::vector<IniKey> Against(std::vector<IniKey> keys)
{
    // Only existing Group and EnemyGroup keys are rewritten; a key list without them gains none.
    for (IniKey& key : keys) {
        if (key.name == "Group") key.values = {IniText("pirates")};
        if (key.name == "EnemyGroup") key.values = {IniText("navy")};
    }
    return keys;
}

std::vector<MissionTemplate> SampleMissionTemplates()
{
    // Copies of the sample looks; changing hull and raider below leaves looks untouched.
    const std::vector<ObjectTemplate> looks = SampleTemplates();  // Drone, Escort, Beacon, Raider, Gunship
    const std::array<std::string, 3> looksBurst = looks[0].burstAnim;
    ObjectTemplate hull = looks[0];
    hull.section = "Hull";
    hull.name = "Viper";
    hull.group = "navy";
    hull.enemyGroup = "pirates";
    hull.cargo = "";
    // The campaign's ships: a fighter's shape of a size that shows at a distance.
    auto shaped = [&looksBurst](ObjectTemplate& t, const char* model) {
        t.models = {model, model, model};
        t.distances = {80.0, 200.0, 1000.0};
        t.hitRadius = kShipHitRadius;
        t.burstNum = 2;
        t.burstPos = {{-0.3, 0.0, kShipNozzleZ - 0.1}, {0.3, 0.0, kShipNozzleZ - 0.1}};
        t.burstAnim = looksBurst;
    };
    shaped(hull, kViperModel);
    ObjectTemplate raider = looks[3];
    shaped(raider, kRaiderModel);
    // The seeker template combines the first armed sample's base keys with its extra keys, so both
    // the look and the armament reach the file.
    const ArmedTemplate rocket = SampleArmedTemplates()[0];
    ObjectTemplate missile = rocket.base;
    missile.section = "Missile_Seeker";
    std::vector<IniKey> missileKeys = KeysOf(missile);
    missileKeys.insert(missileKeys.end(), rocket.keys.begin(), rocket.keys.end());
    // The seekers' lock on the campaign's ships: built in half a second in the sight,
    // lost a second after leaving it (ticks of 20 ms).
    const std::vector<IniKey> lockTimes = {{"LockTime", {IniNumber(25)}}, {"UnlockTime", {IniNumber(50)}}};
    // The lock times go on Raider so every fighter built on it inherits values that pass the
    // seeker check in RefuseCampaignMission.
    std::vector<IniKey> raiderKeys = KeysOf(raider);
    raiderKeys.insert(raiderKeys.end(), lockTimes.begin(), lockTimes.end());
    // Viper takes its class, look and cockpit from Hull and its gun keys from Guns. Hornet
    // overrides only what differs: the third bay, a capacity of 12 and a hull of 160.
    // Missile_Rocket inherits everything from Missile_Seeker except MaxSpeed.
    std::vector<MissionTemplate> templates = {
        {"Hull", {}, "ZVPlayer", HullKeys(hull)},
        {"Guns", {}, "",
         {{"GunNum", {IniNumber(4)}}, {"FireMode", {"FIREMODE2"}}, {"FireRate", {IniNumber(6)}},
          {"LTTL", {IniNumber(30)}}, {"LaserPower", {IniNumber(30)}}}},
        {"Viper", {"Hull", "Guns"}, "",
         {{"Name", {IniText("Viper")}}, {"HasSecondaryWeaponBay", {"FALSE"}}, {"MissileCapacity", {IniNumber(6)}},
          {"DescName", {IniText("Viper")}}, {"Description1", {IniText("80")}}, {"Description2", {IniText("100")}},
          {"Description3", {IniText("Fast")}}, {"Description4", {IniText("High")}}}},
        {"Hornet", {"Viper"}, "",
         {{"Name", {IniText("Hornet")}}, {"HasSecondaryWeaponBay", {"TRUE"}}, {"MissileCapacity", {IniNumber(12)}},
          {"MaxHull", {IniNumber(160)}}, {"DescName", {IniText("Hornet")}}, {"Description1", {IniText("120")}},
          {"Description2", {IniText("160")}}, {"Description3", {IniText("Steady")}}, {"Description4", {IniText("Low")}}}},
        {"Raider", {}, "ZVFighter", raiderKeys},
        {"RaiderLeader", {"Raider"}, "", {{"Name", {IniText("Leader")}}, {"MaxHull", {IniNumber(300)}}}},
        {"Missile_Seeker", {}, "ZVRocket", missileKeys},
        {"Missile_Rocket", {"Missile_Seeker"}, "", {{"MaxSpeed", {IniReal(1.5)}}}},
    };
    // The campaign's enemies grow from the scout to the hunter; wingmen fly with the player.
    const std::vector<IniKey> missiles = {{"MissileName", {IniText("Missile_Seeker")}},
                                          {"UseMissile", {IniNumber(1)}},
                                          {"ShieldHit", {IniText(kShieldHitSprite)}}};
    // Striker carries the missile keys; Hunter, built on Striker, inherits them and raises
    // MissileNum to 4.
    std::vector<IniKey> striker = {{"Name", {IniText("Striker")}}, {"MaxHull", {IniNumber(100)}},
                                   {"LaserPower", {IniNumber(8)}}, {"FireRate", {IniNumber(14)}},
                                   {"MissileNum", {IniNumber(2)}}};
    striker.insert(striker.end(), missiles.begin(), missiles.end());
    templates.insert(templates.end(), {
        {"Scout", {"Raider"}, "",
         {{"Name", {IniText("Scout")}}, {"MaxHull", {IniNumber(60)}}, {"MaxShield", {IniNumber(20)}},
          {"LaserPower", {IniNumber(5)}}, {"FireRate", {IniNumber(18)}}, {"MaxSpeed", {IniReal(0.4)}}}},
        {"Striker", {"Raider"}, "", striker},
        {"Hunter", {"Striker"}, "",
         {{"Name", {IniText("Hunter")}}, {"MaxHull", {IniNumber(160)}}, {"MaxShield", {IniNumber(60)}},
          {"LaserPower", {IniNumber(10)}}, {"FireRate", {IniNumber(10)}}, {"MaxSpeed", {IniReal(0.6)}},
          {"MissileNum", {IniNumber(4)}}}},
        {"Wingman", {"Raider"}, "",
         {{"Name", {IniText("Wingman")}}, {"Group", {IniText("navy")}}, {"EnemyGroup", {IniText("pirates")}},
          {"RadarColor", {IniNumber(0x07E0)}}, {"LaserPower", {IniNumber(20)}}, {"FireRate", {IniNumber(10)}}}},
    });
    // The capital ship, mines, asteroids and pick-ups from their sample templates, fighting the navy.
    for (const CapitalTemplate& c : SampleCapitalShips()) {
        std::vector<IniKey> keys = {ModelKey(c.model, 0, 0), {"GunNum", {IniNumber(c.gunNum)}},
                                    {"FireRate", {IniNumber(c.fireRate)}}};
        keys.insert(keys.end(), c.keys.begin(), c.keys.end());
        // Capital ships get the same lock times, as the seeker check covers ZVCapitalShip too.
        keys.insert(keys.end(), lockTimes.begin(), lockTimes.end());
        templates.push_back({c.section, {}, "ZVCapitalShip", Against(keys)});
    }
    // The marker pick-up stands as the beacon a ship flies to ("Beacon").
    for (const BodyTemplate& b : SampleBodies()) {
        std::vector<IniKey> keys = {ModelKey(b.model, b.drawMode, b.collisionLod)};
        keys.insert(keys.end(), b.keys.begin(), b.keys.end());
        // The body of class ZVNULL is renamed "Beacon"; the others keep their sample section
        // names.
        templates.push_back({b.className == "ZVNULL" ? "Beacon" : b.section, {}, b.className, Against(keys)});
    }
    return templates;
}

std::vector<std::string> CampaignEnemyTemplates()
{
    // The templates the plan may use as enemies, passed to RefuseCampaignPlan together with the
    // known templates.
    return {"Raider", "RaiderLeader", "Scout", "Striker", "Hunter", "Carrier", "Mine"};
}

std::vector<CampaignMission> SampleCampaignMissions()
{
    std::vector<CampaignMission> missions;
    // One mission per plan entry, with the file and script names taken from the mission's index.
    for (size_t i = 0; i < SampleCampaignPlan().size(); ++i) {
        CampaignMission m;
        m.file = CampaignMissionFile(i);
        m.units = {"lasergun", "ionlaser", "seeker", "rocket"};
        m.ships = {"Viper", "Hornet"};
        // The odd missions: the laser and the seeker. The even ones: the ion laser, the
        // rocket, and the seeker in the third bay, which only the Hornet has; the missions
        // whose mails send the player to the seeker ("Sting", "Carrier Sighted") give it
        // to the first ship, the Viper, in its second bay and the rocket to the Hornet's third.
        const bool seekerMail = i == 3 || i == 7;
        // i counts from 0, so i % 2 == 0 selects the first, third, … missions. i == 3 and i == 7,
        // the fourth and eighth, are odd indexes and take the seeker loadout.
        m.defaultUnits = i % 2 == 0 ? std::array<int, 3>{1, 3, 0}
                         : seekerMail ? std::array<int, 3>{2, 3, 4}
                                      : std::array<int, 3>{2, 4, 3};
        m.music = "music/pirates.xm";
        m.weaponSystem = "missions/weapons.ini";
        m.background = kBackgroundFile;
        m.script = CampaignScriptFile(i);
        // Each mission starts the player at z = -20 facing +z with up along +y; both directions
        // have length 1, as RefuseCampaignMission requires.
        m.arrival = {kCampaignPlayer, "navy", {0, 0, -20}, {0, 0, 1}, {0, 1, 0}};
        m.templateFiles = {kTemplateFile};
        // The mission's own data, written with the words the mission file defines.
        m.own = {{"Jumps", {{"Arrive", {"UNDOCK"}}, {"Leave", {"HIPERJUMP"}}, {"Facing", {"CDIR_FRONT"}}}}};
        missions.push_back(m);
    }
    return missions;
}

DataSet CampaignMissionData()
{
    const std::vector<MissionTemplate> templates = SampleMissionTemplates();
    const WeaponSystem system = SampleWeaponSystem();
    std::vector<std::string> known;
    // Every template except player ships and rockets counts as known to the plan, including
    // class-less ones such as Guns.
    for (const MissionTemplate& t : templates) {
        const std::string c = ClassOfTemplate(templates, t.name);
        if (c != "ZVPlayer" && c != "ZVRocket") known.push_back(t.name);
    }
    const std::vector<CampaignMissionPlan>& plan = SampleCampaignPlan();
    std::string why = RefuseCampaignPlan(plan, known, CampaignEnemyTemplates());
    if (!why.empty()) throw std::logic_error("sample campaign refused: " + why);
    DataSet set;
    const std::vector<CampaignMission> missions = SampleCampaignMissions();
    for (size_t i = 0; i < missions.size(); ++i) {
        const CampaignMission& mission = missions[i];
        // The loadout check runs only after the mission itself passes, since it relies on a
        // non-empty ship list and resolvable templates.
        why = RefuseCampaignMission(mission, system, templates);
        if (why.empty()) why = RefuseDefaultLoadout(mission, plan[i].mails, system, templates);
        if (!why.empty()) throw std::logic_error("sample mission refused: " + why);
        set[mission.file] = WriteCampaignMission(mission);
        const std::string script = CampaignScript(plan[i]);
        // Every script must provide the four calls in kCalled; the jump callbacks are required
        // only when the plan entry has a jumpAt.
        why = RefuseScriptCalls(script, mission.script, kCalled);
        if (why.empty() && plan[i].jumpAt) why = RefuseScriptCalls(script, mission.script, kJumpCalled);
        if (!why.empty()) throw std::logic_error(why);
        std::map<std::string, std::string> files;
        if (!BuildSampleScript({mission.script, script}, files, why)) throw std::logic_error(why);
        // Every file the assembler returns goes into the set under its own name.
        for (const auto& [name, bytes] : files) set[name] = bytes;
    }
    // The shared template file and the background are written once, after all missions have
    // passed.
    set[kTemplateFile] = WriteMissionTemplates(templates);
    set[kBackgroundFile] = WriteIni({{"space",
                                      {{"StarSeed", {IniNumber(4242)}},
                                       {"StarNum", {IniNumber(300)}},
                                       {"nebula", {IniText(kSkyPicture), IniNumber(1024), IniNumber(1024),
                                                   IniNumber(300), IniNumber(150)}}}}});
    return set;
}

}  // namespace dmtools
