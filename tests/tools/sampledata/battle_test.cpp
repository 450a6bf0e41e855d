// The battle screen's sample data: the cockpit and button rectangles it writes and
// what it refuses.
#include "tools/sampledata/battle.h"
#include "tools/sampledata/hud.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace dmtools;

TEST(BattleSampleData, TheSampleIsAccepted)
{
    // An empty reason means the writer accepts the sample as it is.
    EXPECT_EQ(RefuseBattleButtons(SampleBattleButtons()), "");
    EXPECT_EQ(RefuseCockpit(SampleCockpit()), "");
    const DataSet files = BattleData();
    for (const char* name : {kCockpitFile, "menu3/gamemenu.def", "menu3/gamemenu2.def", "gfx/loading.spr",
                             "fonts/cockpit_hud.fnt", "gfx/cockpit/speed.spr", "gfx/cockpit/weaponled.spr"})
        EXPECT_EQ(files.count(name), 1u) << name;
    // The HUD settings at 480 by 272 must name each of the battle's keys as "Key =".
    const std::string hud = HudData(480, 272).at(kHudSettings);
    for (const char* key : {"ChangeWeapon", "Jump", "Menu", "Fire", "AutoFire", "Speed"})
        EXPECT_NE(hud.find(std::string(key) + " ="), std::string::npos) << key;
}

TEST(BattleSampleData, MenuRectanglesWithoutTheEscapePointAreRefused)
{
    // The accepted rectangle is the single point x 86, y 25. Each refused one stops short of that
    // point on one side: right at 85, left at 87, top at 26 or bottom at 24.
    const struct {
        ButtonRect menu;
        bool refused;
    } cases[] = {
        {{86, 25, 86, 25}, false}, {{0, 0, 85, 100}, true}, {{87, 0, 200, 100}, true},
        {{0, 26, 200, 100}, true}, {{0, 0, 200, 24}, true},
    };
    for (const auto& c : cases) {
        BattleButtons b = SampleBattleButtons();
        b.menu = c.menu;
        EXPECT_EQ(!RefuseBattleButtons(b).empty(), c.refused) << c.menu.left << "," << c.menu.top;
    }
}

TEST(BattleSampleData, BarsOfFewerThanTwoPhasesAndOverlaysOverTheCockpitAreRefused)
{
    // Each change breaks one rule of a fresh sample cockpit, so each refusal can only come from
    // that one rule.
    const std::vector<std::pair<std::string, std::function<void(Cockpit&)>>> cases = {
        {"speed", [](Cockpit& c) { FindPicture(c, "speed")->phases = 1; }},
        {"shield", [](Cockpit& c) { FindPicture(c, "shield")->phases = 0; }},
        {"hull", [](Cockpit& c) { FindPicture(c, "hull")->phases = 1; }},
        {"LED", [](Cockpit& c) { c.ledPhases = 3; }},
        {"area", [](Cockpit& c) { c.area[2] = c.area[0]; }},
        {"tubes below the view", [](Cockpit& c) { FindPicture(c, "tubes")->height = 272; }},
        {"narrow tubes", [](Cockpit& c) { FindPicture(c, "tubes")->width = 240; }},
        // The top message set down where the struts rise, or one line lower than the
        // rows above their ends.
        {"a strut across the top message", [](Cockpit& c) { c.topMsgY = 150; }},
        {"a third line on a strut", [](Cockpit& c) { c.topMsgY = 30; }},
    };
    for (const auto& [what, change] : cases) {
        Cockpit c = SampleCockpit();
        change(c);
        // Any reason counts; only its presence is checked, and the case's name is printed when
        // none comes.
        EXPECT_FALSE(RefuseCockpit(c).empty()) << what;
    }
}

}  // namespace
