// The sample pack's mission files (missions/pir_m1.ini to missions/pir_m16.ini) as the
// mission state reads them: "$$Settings" with the selectable ships and units, default
// units, music, weapon-system and background files, the compiled script and the
// arrival; "$$Templates" naming the template file missions/pir_templates.ini, whose
// sections are templates "Name" (with a Class) or "Name:Base1,Base2"; the background
// file missions/pir_space.ini; and each mission's script pir_mN.vrc (tools/sampledata/campaign.h).
// Before writing, the generator refuses what the engine would mishandle and says why.
#pragma once

#include "tools/iniwriter.h"
#include "tools/sampledata/campaign.h"
#include "tools/sampledata/sampledata.h"
#include "tools/sampledata/weapons.h"

#include <array>
#include <string>
#include <vector>

namespace dmtools {

// One section of a template file: a base template (no bases) names its class; a
// derived one takes its object from its bases, left to right, then sets its keys.
struct MissionTemplate {
    std::string name;
    std::vector<std::string> bases;
    std::string className;  // base templates; empty: it only configures objects made elsewhere
    std::vector<IniKey> keys;
};

// Where the player's ship starts: its name and group, position (world units),
// forward and up directions.
struct MissionArrival {
    std::string name, group;
    std::array<double, 3> position{}, forward{0, 0, 1}, up{0, 1, 0};
};

struct CampaignMission {
    std::string file;
    std::vector<std::string> units;     // SelectableUnits
    std::vector<std::string> ships;     // SelectableShips: templates of ZVPlayer objects
    std::array<int, 3> defaultUnits{1, 1, 1};  // 1-based; the third may be 0 (no third unit)
    std::string music, weaponSystem, background, script;
    MissionArrival arrival;
    std::vector<std::string> templateFiles;
    std::vector<IniSection> own;        // the mission's own sections
};

// The class names the first game's factory knows.
bool IsKnownClass(const std::string& name);

// Why the templates would be mishandled: empty when they would not. Refused: an
// empty name or one with ':' or ','; a name used twice; a class the factory does not
// know; a base that is not in the set; inheritance that comes back to a template
// (the chain is named); a template whose object no base gives a class (it stays null).
std::string RefuseMissionTemplates(const std::vector<MissionTemplate>& templates);
// The class a template's object gets (its first bases followed down), "" for none.
std::string ClassOfTemplate(const std::vector<MissionTemplate>& templates, const std::string& name);

// Why the mission would be mishandled with this weapon system and these templates:
// empty when it would not. Refused: the weapon system's own faults (no "lasergun"
// among them); no selectable ship; a ship whose template is missing or not of class
// ZVPlayer; a selectable unit the system lacks; a default unit outside the selectable
// units (only the third may be 0); arrival directions of length 0; a mission offering
// a homing missile whose fighters or capital ships lack a LockTime or UnlockTime of 1
// or more (set or inherited): the lock would never complete or never let go.
std::string RefuseCampaignMission(const CampaignMission& mission, const WeaponSystem& system,
                                  const std::vector<MissionTemplate>& templates);

// The units in the player's four weapon bays when the mission is launched with its
// defaults (its first ship, its DefaultUnits): bay 0 the default laser "lasergun",
// bays 1 and 2 the first two default units, bay 3 the third when the ship has
// HasSecondaryWeaponBay (set or inherited); "" for an empty bay.
std::array<std::string, 4> DefaultBays(const CampaignMission& mission, const std::vector<MissionTemplate>& templates);

// The units the mails name, in the order first named: "ionlaser" for "ion laser",
// "seeker", "rocket", and kAnyMissile for "missile" (whole words, any case, a plural
// "s" allowed, a name may run on from one line into the next).
constexpr const char* kAnyMissile = "missile";
std::vector<std::string> MailWeapons(const std::vector<CampaignMail>& mails);

// Why a player sent by the mission's mails to a weapon could not fire it with the
// mission's defaults: empty when every weapon the mails name is in a bay of the
// default ship (DefaultBays) and, a missile, has ammunition there (the ship's
// MissileCapacity divided by the unit's size is 1 or more).
std::string RefuseDefaultLoadout(const CampaignMission& mission, const std::vector<CampaignMail>& mails,
                                 const WeaponSystem& system, const std::vector<MissionTemplate>& templates);

// The texts of the files.
std::string WriteMissionTemplates(const std::vector<MissionTemplate>& templates);
std::string WriteCampaignMission(const CampaignMission& mission);

// The samples.
std::vector<MissionTemplate> SampleMissionTemplates();
std::vector<CampaignMission> SampleCampaignMissions();
// The templates whose objects count as the campaign's enemies.
std::vector<std::string> CampaignEnemyTemplates();

// The mission files, template and background files and the compiled script.
DataSet CampaignMissionData();

}  // namespace dmtools
