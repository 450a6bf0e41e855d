#include "tools/sampledata/targetkinds2.h"

#include "tools/sampledata/fighters2.h"

#include <set>

namespace dmtools {

namespace {

// The kinds, as the second game reads TargetType.
constexpr int kHostile = 1;
constexpr int kFriend = 2;
constexpr int kPickUp = 3;

struct TargetKind {
    const char* templ;
    int kind;
};
const TargetKind kKinds[] = {
    {"Raider", kHostile}, {"Wingman", kFriend}, {"Carrier", kHostile}, {"Mine", kHostile}, {"Heal", kPickUp},
};

void SetKey(std::vector<IniKey>& keys, const std::string& name, const std::string& value)
{
    for (IniKey& k : keys)
        if (k.name == name) {
            k.values = {value};
            return;
        }
    keys.push_back({name, {value}});
}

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
        if (own) SetKey(own->keys, "TargetType", IniNumber(k.kind));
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
    }
    return "";
}

}  // namespace dmtools
