#include "tools/sampledata/targetkinds2.h"

#include "tools/sampledata/fighters2.h"

#include <cstdlib>
#include <set>

namespace dmtools {

namespace {

// The kinds, as the second game reads TargetType.
constexpr int kHostile = 1;
constexpr int kFriend = 2;
constexpr int kPickUp = 3;

// A seeker's lock on a hostile: the frames it takes while the hostile stays in the lock
// cone, and the frames out of the cone after which a lock is lost. Both are the locked
// object's keys; without them (0) the lock never completes. The lock takes longer than
// the 30 frames a seeker bay waits after a launch (or the ship's start): the automatic
// fire fires once per weapon choice, and a lock complete within the wait would spend
// that one shot on a launch the wait refuses.
constexpr int kLockTime = kGame2LockTime;
constexpr int kSeekerWait = 30;
constexpr int kUnlockTime = kGame2UnlockTime;

struct TargetKind {
    const char* templ;
    int kind;
};
const TargetKind kKinds[] = {
    {"Raider", kHostile}, {"Wingman", kFriend}, {"Carrier", kHostile}, {"Mine", kHostile}, {"Heal", kPickUp},
};

// A text value without its quotes.
std::string Unquoted(const std::string& value)
{
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return value.substr(1, value.size() - 2);
    return value;
}

bool IsShipClass(const std::string& className)
{
    return className == "ZVFighter" || className == "ZVCapitalShip" || className == "ZVMine";
}

}  // namespace

std::vector<MissionTemplate> WithGame2TargetKinds(std::vector<MissionTemplate> standIns)
{
    const std::vector<MissionTemplate> first = SampleMissionTemplates();
    for (const TargetKind& k : kKinds) {
        MissionTemplate* own = nullptr;
        for (MissionTemplate& t : standIns)
            if (t.name == k.templ) own = &t;
        if (!own)
            for (const MissionTemplate& t : first)
                if (t.name == k.templ) {
                    standIns.push_back(t);
                    own = &standIns.back();
                }
        if (!own) continue;
        SetKey(own->keys, "TargetType", IniNumber(k.kind));
        if (k.kind == kHostile) {
            SetKey(own->keys, "LockTime", IniNumber(kLockTime));
            SetKey(own->keys, "UnlockTime", IniNumber(kUnlockTime));
        }
    }
    return standIns;
}

std::string RefuseGame2Targets(const std::vector<MissionTemplate>& flown)
{
    std::set<std::string> enemyGroups;
    for (const MissionTemplate& t : flown)
        if (ClassOfTemplate(flown, t.name) == "ZVPlayer") {
            const std::string group = Unquoted(TemplateKeyValue(flown, t.name, "EnemyGroup"));
            if (!group.empty()) enemyGroups.insert(group);
        }
    for (const MissionTemplate& t : flown) {
        if (!IsShipClass(ClassOfTemplate(flown, t.name))) continue;
        const std::string group = Unquoted(TemplateKeyValue(flown, t.name, "Group"));
        if (!enemyGroups.count(group)) continue;
        std::string kind = TemplateKeyValue(flown, t.name, "TargetType");
        if (kind.empty()) kind = "0";
        if (kind != IniNumber(kHostile))
            return "the ship " + t.name + " of the player's enemy group " + group + " is of target kind " + kind +
                   ", not hostile (1): Return, the automatic target, the aim help and the missiles' lock would pass it by";
        const std::string lockTime = TemplateKeyValue(flown, t.name, "LockTime");
        if (std::atoi(lockTime.c_str()) < 1)
            return "the hostile " + t.name + " has no LockTime: a seeker's lock on it would never complete";
        if (std::atoi(lockTime.c_str()) <= kSeekerWait)
            return "the hostile " + t.name + " is locked in " + lockTime + " frames, within the " +
                   IniNumber(kSeekerWait) + " a seeker bay waits after a launch: the automatic fire would spend its shot";
    }
    return "";
}

}  // namespace dmtools
