#include "tools/sampledata/piratepack.h"

#include "tools/iniwriter.h"
#include "tools/sampledata/campaign2.h"
#include "tools/sampledata/fighters2.h"
#include "tools/sampledata/hangarpage2.h"
#include "tools/sampledata/missionfiles.h"
#include "tools/sampledata/survival2.h"
#include "tools/sampledata/targetkinds2.h"
#include "tools/sampledata/templates2.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace dmtools {

namespace {

constexpr int kCampaignMissions = 16;
// The second game knows its player by this name: hits and kills are credited to the
// ship of this name only (the first game's missions keep their own).
constexpr const char* kGame2PlayerName = "ThePlayer";

const char* const kTitles[kCampaignMissions] = {
    "First Blood",  "Dust Lanes",    "Silent Hulk",  "Tollgate",    "Black Ledger", "Ember Reach",
    "Cold Iron",    "Long Night",    "Salvage Law",  "Gravel Moon", "Red Tithe",    "Broken Ring",
    "Last Harbour", "Quiet Hunter",  "Storm Wake",   "Crown of Ash",
};

std::string CampaignFile(int number)
{
    char name[64];
    std::snprintf(name, sizeof name, "missions/piratepack/scenes/campaign/m%02d.def", number);
    return name;
}

}  // namespace

std::string PiratePackFile(const PiratePackSpec& spec)
{
    std::vector<int> numbers;
    for (const PackMission& m : spec.missions) numbers.push_back(m.number);
    std::sort(numbers.begin(), numbers.end());
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] != static_cast<int>(i) + 1)
            throw std::runtime_error(std::string(kPiratePackFile) + ": the mission keys must be mission1 to mission" +
                                     std::to_string(numbers.size()) + " without a gap");
    }
    IniSection missions{"missions", {}};
    for (const PackMission& m : spec.missions)
        missions.keys.push_back(
            {"mission" + std::to_string(m.number), {IniText(m.title), IniText(m.description), IniText(m.file)}});
    IniSection messages{"messages", {}};
    int mailNumber = 0;
    for (const PackMail& mail : spec.mails)
        messages.keys.push_back({"mail" + std::to_string(++mailNumber),
                                 {IniNumber(mail.threshold), IniText(mail.subject), IniText(mail.column2),
                                  IniText(mail.column3), IniText(mail.page)}});
    return WriteIni({missions, messages});
}

PiratePackSpec SamplePiratePack()
{
    PiratePackSpec spec;
    for (int i = 0; i < kCampaignMissions; ++i) {
        const int number = i + 1;
        spec.missions.push_back({number, kTitles[i], std::string("Briefing of ") + kTitles[i] + ".", CampaignFile(number)});
        spec.mails.push_back({i, kTitles[i], "Command", "Day " + std::to_string(number),
                              "ui/mails/pirate" + std::to_string(number) + ".def"});
    }
    return spec;
}

DataSet PiratePackData()
{
    const PiratePackSpec spec = SamplePiratePack();
    DataSet set{{kPiratePackFile, PiratePackFile(spec)}};
    // The mission files fly the shared sample mission, each with its own arrival, and
    // offer the hangar's four ships.
    const std::vector<CampaignMission> samples = SampleCampaignMissions();
    const std::vector<HangarShip> ships = SampleHangarShips();
    // The second game's fighters stand in for the first game's of the same names, and
    // the stand-ins give the objects their target kinds.
    const std::vector<MissionTemplate> fighters = WithGame2TargetKinds(Game2FighterTemplates());
    // As a pack mission lists its template files: the stand-ins, the first game's, the
    // hangar's, the second game's own (the Blinker; the first file that holds a name wins).
    std::vector<MissionTemplate> flown = fighters;
    for (const MissionTemplate& t : SampleMissionTemplates()) flown.push_back(t);
    for (const MissionTemplate& t : HangarShipTemplates(ships)) flown.push_back(t);
    for (const MissionTemplate& t : Templates2AsMissionTemplates(SampleTemplates2())) flown.push_back(t);
    std::string why = RefuseGame2Fighters(flown);
    if (!why.empty()) throw std::logic_error("the second game's fighters refused: " + why);
    why = RefuseGame2Targets(flown);
    if (!why.empty()) throw std::logic_error("the second game's targets refused: " + why);
    for (const PackMission& m : spec.missions) {
        CampaignMission mission = samples[static_cast<size_t>(m.number - 1) % samples.size()];
        mission.file = m.file;
        mission.script = Game2ScriptFile(static_cast<size_t>(m.number - 1) % samples.size());
        mission.arrival.name = kGame2PlayerName;
        mission.arrival.position = {0, 0, -20.0 - m.number};
        AddHangarShips(mission, ships);
        mission.templateFiles.insert(mission.templateFiles.begin(), kGame2StandInFile);
        mission.templateFiles.push_back(kHangarShipFile);
        mission.templateFiles.push_back(kTemplates2File);
        set[mission.file] = WriteCampaignMission(mission);
    }
    CampaignMission survival = samples.front();
    survival.file = kSurvivalMissionFile;
    survival.script = kSurvivalScript;
    survival.arrival.name = kGame2PlayerName;
    AddHangarShips(survival, ships);
    survival.templateFiles.insert(survival.templateFiles.begin(), kGame2StandInFile);
    survival.templateFiles.push_back(kHangarShipFile);
    survival.templateFiles.push_back(kTemplates2File);
    set[survival.file] = WriteCampaignMission(survival);
    set[kHangarShipFile] = WriteMissionTemplates(HangarShipTemplates(ships));
    MergeDataSet(set, Game2CampaignData());
    set[kGame2StandInFile] = WriteMissionTemplates(fighters);
    return set;
}

}  // namespace dmtools
