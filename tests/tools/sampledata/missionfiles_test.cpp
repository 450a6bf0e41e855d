// The sample pack's mission files: the generator writes them, and refuses missions and
// templates the mission state would stop on or mishandle.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "tools/sampledata/campaign.h"
#include "tools/sampledata/missionfiles.h"

#include <set>

namespace {

using namespace dmtools;

// Mission 1's ini must carry its jump and undock symbols, its selectable ships, default units and
// arrival line, and the templates file its derived sections and player class.
TEST(MissionFiles, TheSampleIsWrittenWithItsSymbolsAndBases)
{
    const DataSet set = CampaignMissionData();
    // Each name must appear exactly once: the .vrc, .lin and .var files of mission 1 and the .vrc
    // of mission 16 sit at the top level, not under missions/.
    for (const char* name : {"missions/pir_m1.ini", "missions/pir_m16.ini", "missions/pir_templates.ini",
                             "missions/pir_space.ini", "pir_m1.vrc", "pir_m1.lin", "pir_m1.var", "pir_m16.vrc"})
        EXPECT_EQ(set.count(name), 1u) << name;
    const std::string& mission = set.at("missions/pir_m1.ini");
    // The strings are matched exactly, quotes and spacing included, so a change to how the writer
    // spells a line fails here and prints the whole mission.
    for (const char* text : {"HIPERJUMP", "UNDOCK", "SelectableShips = \"Viper\", \"Hornet\"", "DefaultUnits = 1, 3, 0",
                             "Arrival = \"Viper\", \"navy\", 0, _0, _0, _-20, _0, _0, _1, _0, _1, _0"})
        EXPECT_NE(mission.find(text), std::string::npos) << text << "\n" << mission;
    const std::string& templates = set.at("missions/pir_templates.ini");
    // A section header lists its bases after the colon: Viper builds on Hull and Guns, Hornet on
    // Viper.
    for (const char* text : {"[Viper:Hull,Guns]", "[Hornet:Viper]", "Class = \"ZVPlayer\"", "FireMode = FIREMODE2"})
        EXPECT_NE(templates.find(text), std::string::npos) << text;
    // Class lookups by template name: Hornet, whose header names Viper as its base, gives
    // ZVPlayer; Missile_Rocket gives ZVRocket.
    EXPECT_EQ(ClassOfTemplate(SampleMissionTemplates(), "Hornet"), "ZVPlayer");
    EXPECT_EQ(ClassOfTemplate(SampleMissionTemplates(), "Missile_Rocket"), "ZVRocket");
}

TEST(MissionFiles, RefusedMissionsAndTemplates)
{
    // Each case changes one of the mission, the weapon system or the templates, and its reason is
    // a piece of the message the refusal must hold. The reasons show the rules: a circle of bases
    // is refused, Hull -> Viper -> Hull arising because Viper builds on Hull; a default unit of 5,
    // or of 0 in the second place, falls outside the selectable units, though the sample's third
    // place holds 0; an all-zero up direction is refused; a ship needs a LockTime of 1 or more.
    const struct {
        const char* what;
        std::function<void(CampaignMission&, WeaponSystem&, std::vector<MissionTemplate>&)> change;
        const char* reason;
    } cases[] = {
        {"cycle of one", [](auto&, auto&, auto& t) { t[0].bases = {"Hull"}; }, "circle: Hull -> Hull"},
        {"cycle of two", [](auto&, auto&, auto& t) { t[0].bases = {"Viper"}; }, "circle: Hull -> Viper -> Hull"},
        {"unknown class", [](auto&, auto&, auto& t) { t[0].className = "ZVNull"; }, "the factory does not know"},
        {"unknown base", [](auto&, auto&, auto& t) { t[2].bases = {"Nothing"}; }, "which is not defined"},
        {"no class", [](auto&, auto&, auto& t) { t.push_back({"Bare", {"Guns"}, "", {}}); }, "would stay null"},
        {"default unit", [](auto& m, auto&, auto&) { m.defaultUnits = {5, 1, 0}; }, "outside the selectable units"},
        {"default none", [](auto& m, auto&, auto&) { m.defaultUnits = {1, 0, 0}; }, "outside the selectable units"},
        {"no lasergun", [](auto&, auto& w, auto&) { w.lasers.erase(w.lasers.begin()); }, "lasergun"},
        {"no ship", [](auto& m, auto&, auto&) { m.ships.clear(); }, "offers no ship"},
        {"not a player", [](auto& m, auto&, auto&) { m.ships = {"Raider"}; }, "no template of class ZVPlayer"},
        {"unknown unit", [](auto& m, auto&, auto&) { m.units.push_back("blaster"); }, "not in the weapon system"},
        {"no direction", [](auto& m, auto&, auto&) { m.arrival.up = {0, 0, 0}; }, "directions"},
        {"no lock time",
         [](auto&, auto&, auto& t) { std::erase_if(t[4].keys, [](const IniKey& k) { return k.name == "LockTime"; }); },
         "the ship Raider has no LockTime of 1 or more: a seeker's lock on it would never complete"},
        {"no unlock time",
         [](auto&, auto&, auto& t) {
             // An UnlockTime of 0 is added to Wingman, below the required 1, so a seeker's lock on
             // it would never let go.
             for (MissionTemplate& w : t)
                 if (w.name == "Wingman") w.keys.push_back({"UnlockTime", {"0"}});
         },
         "the ship Wingman has no UnlockTime of 1 or more: a seeker's lock on it would never let go"},
    };
    // Each case starts from fresh samples and first confirms they pass, so the refusal comes from
    // the case's change alone.
    for (const auto& c : cases) {
        CampaignMission mission = SampleCampaignMissions()[0];
        WeaponSystem system = SampleWeaponSystem();
        std::vector<MissionTemplate> templates = SampleMissionTemplates();
        EXPECT_EQ(RefuseCampaignMission(mission, system, templates), "") << c.what;
        c.change(mission, system, templates);
        const std::string why = RefuseCampaignMission(mission, system, templates);
        // Reasons are matched as substrings, so a refusal may say more than the case expects.
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
}

// A mission's default ship, with its default units, fires every weapon its mails name;
// a mission that would send the player to a weapon the defaults leave out is refused.
TEST(MissionFiles, DefaultLoadoutsFireWhatTheMailsName)
{
    // The plan and the missions are indexed alike: plan[i] holds the mails of mission i.
    const std::vector<CampaignMissionPlan>& plan = SampleCampaignPlan();
    // What the sample's mails name: the courier's ion laser and the seekers, the carrier's
    // seekers, the leader's missiles.
    EXPECT_EQ(MailWeapons(plan[3].mails), (std::vector<std::string>{"missile", "seeker", "ionlaser"}));
    EXPECT_EQ(MailWeapons(plan[7].mails), (std::vector<std::string>{"seeker"}));
    EXPECT_EQ(MailWeapons(plan[9].mails), (std::vector<std::string>{"missile"}));
    // Mission 0's mails name no weapon, which is why the last case below accepts a change of its
    // default units.
    EXPECT_EQ(MailWeapons(plan[0].mails), (std::vector<std::string>{}));
    const WeaponSystem system = SampleWeaponSystem();
    const std::vector<MissionTemplate> templates = SampleMissionTemplates();
    const std::vector<CampaignMission> missions = SampleCampaignMissions();
    // Every sample mission's default ship with its default units must already fire all that its
    // mails name.
    for (size_t i = 0; i < missions.size(); ++i)
        EXPECT_EQ(RefuseDefaultLoadout(missions[i], plan[i].mails, system, templates), "") << i;
    // Mission 7's default bays: the empty string marks the fourth bay as holding no unit.
    EXPECT_EQ(DefaultBays(missions[7], templates), (std::array<std::string, 4>{"lasergun", "ionlaser", "seeker", ""}));

    using Change = std::function<void(CampaignMission&, std::vector<CampaignMail>&, std::vector<MissionTemplate>&)>;
    // Each case edits a copy of one mission, its mails or the templates; an empty reason means the
    // change must be accepted.
    const struct {
        const char* what;
        size_t mission;
        Change change;
        const char* reason;  // "" accepted
    } cases[] = {
        {"the seeker in the Viper's missing third bay", 7, [](auto& m, auto&, auto&) { m.defaultUnits = {2, 4, 3}; },
         "sends the player to the seeker, which the default ship Viper cannot fire"},
        {"the Hornet first: its third bay holds it", 7,
         [](auto& m, auto&, auto&) {
             // With Hornet listed first it is the default ship, and its third bay takes the seeker
             // the Viper could not.
             m.defaultUnits = {2, 4, 3};
             m.ships = {"Hornet", "Viper"};
         },
         ""},
        {"the Hornet's bay taken from it", 7,
         [](auto& m, auto&, auto& t) {
             m.defaultUnits = {2, 4, 3};
             m.ships = {"Hornet", "Viper"};
             // HasSecondaryWeaponBay 0 takes the Hornet's bay away, so the same loadout is refused
             // again.
             for (MissionTemplate& s : t)
                 if (s.name == "Hornet") s.keys.push_back({"HasSecondaryWeaponBay", {"0"}});
         },
         "the default ship Hornet cannot fire"},
        {"no room for one seeker", 7,
         [](auto&, auto&, auto& t) {
             // A MissileCapacity of 1 on the Viper is refused for mission 7, whose mails name the
             // seeker.
             for (MissionTemplate& s : t)
                 if (s.name == "Viper") s.keys.push_back({"MissileCapacity", {"1"}});
         },
         "missile capacity 1"},
        {"the ion laser named across two lines, left out", 3, [](auto& m, auto&, auto&) { m.defaultUnits = {3, 4, 2}; },
         "sends the player to the ionlaser"},
        {"missiles, with a laser and the ion laser", 9, [](auto& m, auto&, auto&) { m.defaultUnits = {1, 2, 4}; },
         "sends the player to the missile"},
        {"a mail in capitals", 1,
         [](auto&, auto& mails, auto&) { mails.push_back({1, "Seekers", "Docks", "Day 5", {"TAKE SEEKERS."}}); },
         "sends the player to the seeker"},
        {"a mail that names nothing", 0, [](auto& m, auto&, auto&) { m.defaultUnits = {1, 1, 0}; }, ""},
    };
    // Each case works on copies, so one case's edits never reach the next.
    for (const auto& c : cases) {
        CampaignMission mission = missions[c.mission];
        std::vector<CampaignMail> mails = plan[c.mission].mails;
        std::vector<MissionTemplate> t = templates;
        c.change(mission, mails, t);
        const std::string why = RefuseDefaultLoadout(mission, mails, system, t);
        if (std::string(c.reason).empty())
            EXPECT_EQ(why, "") << c.what;
        else
            EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
}

}  // namespace

namespace {

using namespace dmtools;

// The campaign plan: sixteen missions of a minute or more whose enemies never grow fewer.
TEST(CampaignPlan, TheSampleHoldsSixteenMissionsGrowingInDifficulty)
{
    const std::vector<CampaignMissionPlan>& plan = SampleCampaignPlan();
    ASSERT_EQ(plan.size(), 16u);
    int jumps = 0, previous = 0;
    std::set<std::string> used;
    for (const CampaignMissionPlan& p : plan) {
        // A jump mission lasts until jumpAt + jumpLimit frames, any other until timeLimit; both
        // must reach kCampaignMinimumFrames.
        EXPECT_GE(p.jumpAt ? p.jumpAt + p.jumpLimit : p.timeLimit, kCampaignMinimumFrames) << p.title;
        // previous starts at 0, so the first mission only needs a count of 0 or more; each later
        // one must not drop below the one before.
        const int enemies = CampaignEnemyCount(p, CampaignEnemyTemplates());
        EXPECT_GE(enemies, previous) << p.title;
        previous = enemies;
        // A bool added to an int counts 1, so jumps ends as the number of missions with a jump.
        jumps += p.jumpAt > 0;
        // Templates used in either leg count, so a template met only after a jump still counts as
        // used.
        for (const auto* waves : {&p.waves, &p.farSide})
            for (const CampaignWave& w : *waves)
                for (const CampaignObject& o : w.objects) used.insert(o.templ);
    }
    // The last count must exceed the first, so a plan of equal counts all through fails even
    // though it never drops.
    EXPECT_GT(previous, CampaignEnemyCount(plan[0], CampaignEnemyTemplates()));
    EXPECT_GE(jumps, 1);
    // What the engine has: fighter groups, missiles, a capital ship, mines, asteroids, pick-ups.
    for (const char* t : {"Scout", "Striker", "Hunter", "Wingman", "RaiderLeader", "Carrier", "Mine", "Asteroid", "Heal"})
        EXPECT_EQ(used.count(t), 1u) << t;
    // Each mission's script is written, and a jump mission's has its jump callbacks.
    // Both games read the scripts: the drive opens the second game's jump gate too, and
    // the name handed to DoHyperJump holds no "cb_" (the second game would run such a
    // function at once instead of jumping).
    const DataSet set = CampaignMissionData();
    for (size_t i = 0; i < plan.size(); ++i) {
        // Each mission index must name a script file in the data set; the source checked next is
        // built from the plan itself.
        ASSERT_EQ(set.count(CampaignScriptFile(i)), 1u) << i;
        const std::string source = CampaignScript(plan[i]);
        // The jump callback and the EnableHyperJump call appear exactly when the mission has a
        // jump, so both are absent from a mission without one.
        EXPECT_EQ(source.find("cb_HyperSpaceJumpPressed") != std::string::npos, plan[i].jumpAt > 0) << i;
        EXPECT_EQ(source.find("call EnableHyperJump") != std::string::npos, plan[i].jumpAt > 0) << i;
        // Every DoHyperJump call is checked; searching again from at + 1 finds the next one.
        for (size_t at = source.find("call DoHyperJump"); at != std::string::npos;
             at = source.find("call DoHyperJump", at + 1)) {
            // The jump's name is the nearest push.text string before the call.
            const size_t name = source.rfind("push.text \"", at);
            ASSERT_NE(name, std::string::npos) << i;
            // 11 is the length of push.text followed by a space and a quote, so the name runs from
            // there to the next quote.
            const std::string jumpName = source.substr(name + 11, source.find('"', name + 11) - name - 11);
            EXPECT_EQ(jumpName.find("cb_"), std::string::npos) << i;
            // The pushed name must also be defined as a function of the form func NAME long ().
            EXPECT_NE(source.find("func " + jumpName + " long ()"), std::string::npos) << i;
        }
    }
}

TEST(CampaignPlan, RefusedPlans)
{
    // The templates a plan may name; a name outside this list, such as Dragon, is refused.
    const std::vector<std::string> known = {"Scout", "Striker", "Hunter", "Wingman", "RaiderLeader",
                                            "Carrier", "Mine",    "Asteroid", "Heal", "Beacon"};
    // Each case changes a fresh copy of the sample plan and gives a piece of the refusal it must
    // cause. The reasons show the rules: a wave at frame timeLimit is already at the end of its
    // leg, so waves start strictly before it; frame 5 is too late for the first wave; names like
    // "Late1", "2 Scout" or "Heal  orb" are not names a player reads; commas, quotes and
    // semicolons are characters the fonts do not draw; a won or lost text may not tell of
    // something the flight need not show.
    const struct {
        const char* what;
        std::function<void(std::vector<CampaignMissionPlan>&)> change;
        const char* reason;
    } cases[] = {
        {"fifteen missions", [](auto& p) { p.pop_back(); }, "the final screen follows the 16th"},
        {"under a minute", [](auto& p) { p[0].timeLimit = kCampaignMinimumFrames - 1; }, "lasts under a minute"},
        {"short far side", [](auto& p) { p[6].jumpAt = 1500; p[6].jumpLimit = 900; },
         "the leg after the jump lasts under a minute"},
        {"no enemy", [](auto& p) { p[0].waves[0].objects = {{"Heal", "Orb", 0, 0, 10}}; }, "sends no enemy"},
        {"fewer enemies", [](auto& p) { p[5].waves.resize(1); p[5].waves[0].objects.resize(3); },
         "fewer enemies than the mission before"},
        {"wave after the end", [](auto& p) { p[1].waves[1].frame = p[1].timeLimit; }, "at or after the end of its leg"},
        {"wave after the jump", [](auto& p) { p[6].waves.push_back({p[6].jumpAt, {}, ""}); },
         "at or after the end of its leg"},
        {"late first wave", [](auto& p) { p[0].waves[0].frame = 5; }, "the first wave must start the flight"},
        {"far side, no jump", [](auto& p) { p[0].farSide = p[6].farSide; }, "a far side without a jump"},
        {"unknown template", [](auto& p) { p[0].waves[0].objects[0].templ = "Dragon"; }, "Dragon is not in the set"},
        {"nameless object", [](auto& p) { p[0].waves[0].objects[0].name = ""; }, "has no name a player reads"},
        {"script spelling", [](auto& p) { p[1].waves[1].objects[0].name = "Late1"; }, "has no name a player reads: \"Late1\""},
        {"number first", [](auto& p) { p[0].waves[0].objects[0].name = "2 Scout"; }, "has no name a player reads"},
        {"two blanks", [](auto& p) { p[0].waves[0].objects[0].name = "Heal  orb"; }, "has no name a player reads"},
        {"comma in a text", [](auto& p) { p[2].wonText = "Done, and done."; }, "the fonts do not draw"},
        {"won by the scouts turning back",
         [](auto& p) { p[0].wonText = "The Halden cleared the belt. The scouts turned back when they saw your guns."; },
         "the won text says \"turned back\""},
        {"won by kills", [](auto& p) { p[3].wonText = "Two strikers down and not a scratch on the cargo."; },
         "the won text says \"down\""},
        {"lost to a missile", [](auto& p) { p[3].lostText = "A missile found you. The cargo is lost."; },
         "the lost text says \"found you\""},
        {"lost on the far side", [](auto& p) { p[6].lostText = "Lost on the far side of the jump."; },
         "which a flight abandoned may not show"},
        {"quote in a radio line", [](auto& p) { p[2].waves[0].radio = "Say \"go\""; }, "the fonts do not draw"},
        {"empty title", [](auto& p) { p[3].title = ""; }, "a text is empty"},
        {"no mail", [](auto& p) { p[4].mails.clear(); }, "has no mail"},
        {"mail too late", [](auto& p) { p[4].mails[0].threshold = 5; }, "comes after the mission it briefs"},
        {"mail without lines", [](auto& p) { p[4].mails[0].lines.clear(); }, "has no lines"},
        {"bad mail line", [](auto& p) { p[4].mails[0].lines.push_back("a;b"); }, "the fonts do not draw"},
        {"won by an arrival, told as a kill",
         [](auto& p) { p[0].eventWonText = "The scouts went down and the Halden cleared the belt."; },
         "the won text says \"down\", which a flight won without a kill may not show"},
        {"a winning event without its text", [](auto& p) { p[0].eventWonText = ""; }, "needs its own won text"},
        {"an event text without a winning event", [](auto& p) { p[1].eventWonText = "The convoy is home."; },
         "needs its own won text"},
        {"a line cut off by the end", [](auto& p) { p[0].events.back().radio = "Marker reached."; },
         "shows a line the flight's end cuts off"},
        {"an event that shows nothing", [](auto& p) { p[1].events[0].radio = ""; }, "shows the player nothing"},
        {"an event on a name never made", [](auto& p) { p[3].events[0].watch = "Tesel"; },
         "watches Tesel, which its leg never makes"},
        {"an attacked ship of a later wave",
         [](auto& p) { p[1].events.push_back({.kind = CampaignEventKind::Attacked, .watch = "Scout 3", .radio = "Hit."}); },
         "the attacked ship Scout 3 is not there when the leg starts"},
        {"a top message without a face", [](auto& p) { p[0].events[0].face = "7"; }, "has no face of the cockpit's three"},
        {"a fly-to target made after the ship",
         [](auto& p) { std::swap(p[0].waves[0].objects[0], p[0].waves[0].objects[1]); },
         "Halden flies to Belt marker, not made before it in its wave"},
        {"a far-side event without a jump", [](auto& p) { p[1].events[0].farSide = true; }, "far side without a jump"},
        {"a look at a ship never made", [](auto& p) { p[0].checks[0].a = "Haldan"; }, "names a ship its leg never makes"},
        {"a look at a property no ship reports as a number", [](auto& p) { p[13].checks[0].property = "Name"; },
         "reads the property Name, which is no whole number every ship reports"},
        {"an arrival of a ship that flies nowhere", [](auto& p) { p[12].waves[0].objects[2].flyTo = ""; },
         "an arrival of Anvil, which flies to nothing"},
        {"a comma in a top message", [](auto& p) { p[0].events[0].top = "Go, go."; }, "the fonts do not draw"},
        {"wingman ahead of the guns",
         [](auto& p) { p[5].waves[0].objects.push_back({"Wingman", "Brin", 0, 2, 0}); },
         "the wingman Brin starts in the line of fire"},
    };
    // The unchanged sample must pass first, so each refusal below is caused by its case's change.
    EXPECT_EQ(RefuseCampaignPlan(SampleCampaignPlan(), known, CampaignEnemyTemplates()), "");
    for (const auto& c : cases) {
        std::vector<CampaignMissionPlan> plan = SampleCampaignPlan();
        c.change(plan);
        const std::string why = RefuseCampaignPlan(plan, known, CampaignEnemyTemplates());
        // Matched as a substring of the whole refusal.
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
}

}  // namespace
