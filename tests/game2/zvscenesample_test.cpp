// The second game's scene sample (tools/sampledata/scene2.*): its templates build
// grouped ships, a rocket and a grouped pick-up on the pirate pack's bases, and its
// callbacks run on the second game's scene through the game's script functions.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "campaign/mission/zvmissionstate.h"
#include "game2/zvscriptapi.h"
#include "objects/zvcapitalship.h"
#include "objects/zvpickup.h"
#include "objects/zvrocket.h"
#include "plugins/script/api/zvapi.h"
#include "tests/game2/zvscenetest.h"
#include "tests/support/sampleset.h"
#include "tools/sampledata/campaign2.h"
#include "tools/sampledata/scene2.h"
#include "tools/sampledata/survival2.h"

namespace {

ZVObject* MakeOfClass(const char* name, ZVScene*)
{
    const std::string c = name;
    if (c == "ZVFighter")
        return new ZVFighter;
    if (c == "ZVCapitalShip")
        return new ZVCapitalShip;
    if (c == "ZVRocket")
        return new ZVRocket;
    if (c == "ZVHeal")
        return new ZVHeal;
    return nullptr;
}

class Scene2SampleTest : public g2test::Scene2Fixture {
protected:
    void SetUp() override
    {
        g2test::Scene2Fixture::SetUp();
        ASSERT_TRUE(dmtest::WriteSampleSet(2));
    }
};

TEST_F(Scene2SampleTest, TemplatesBuildGroupedShipsARocketAndAGroupedPickUp)
{
    ZVMissionPolicy policy;
    policy.createObjectOfClass = MakeOfClass;
    ZVMissionState mission(policy);
    for (const char* file : {"missions/pir_templates.ini", dmtools::kScene2Templates}) {
        mission.Templates.push_back(std::make_unique<CVINIREAD>());
        ZVMissionState::DefineSymbols(*mission.Templates.back());
        ASSERT_TRUE(mission.Templates.back()->LoadA(file)) << file;
    }
    struct Case {
        const char* name;
        const char* group;
    } cases[] = {{"Pirate2", "pirates"}, {"Fed2", "feds"}, {"Carrier2", "pirates"}, {"Supply", "Supplies"}};
    for (const Case& c : cases) {
        std::unique_ptr<ZVObject> o(mission.CreateNewObject(c.name));
        EXPECT_STREQ(o->Group, c.group) << c.name;
    }
    std::unique_ptr<ZVObject> carrier(mission.CreateNewObject("Carrier2"));
    EXPECT_NE(dynamic_cast<ZVCapitalShip*>(carrier.get()), nullptr);
    std::unique_ptr<ZVObject> rocket(mission.CreateNewObject("Rocket2"));
    EXPECT_NE(dynamic_cast<ZVRocket*>(rocket.get()), nullptr);
    std::unique_ptr<ZVObject> supply(mission.CreateNewObject("Supply"));
    ASSERT_NE(dynamic_cast<ZVHeal*>(supply.get()), nullptr);
    EXPECT_STREQ(supply->Name, "Supply");
}

TEST_F(Scene2SampleTest, CallbacksRunOnTheSceneThroughTheGameFunctions)
{
    VMachine game;
    VMachineInstance = &game;
    game.SetApiTable(ZvApiTable);
    ASSERT_NE(game.LoadModule(dmtools::kScene2Script), nullptr);
    game.AllocGlobals();
    game.scene = scene_;
    Scene().pVM = &game;
    AddPlayer()->JumpFlag = 0;

    // The button: the callback starts a jump whose name is called at its end.
    Scene().EnableHyperJump(1);
    Scene().OnHyperJumpPressed(0);
    EXPECT_EQ(Scene().HyperState, ZVHYPER_CHARGING);
    EXPECT_EQ(Scene().JumpName, "JumpDone");
    EXPECT_TRUE(Scene().RadioLines.empty());
    Scene().RunJumpCallback();
    ASSERT_EQ(Scene().RadioLines.size(), 1u);
    EXPECT_EQ(Scene().RadioLines.back(), "Jumped");

    // A member of the supplies taken: the group pick-up callback.
    zvtest::Probe* crate = Add("Crate");
    std::strcpy(crate->Group, "Supplies");
    Scene().RegisterGroupMemberPickedUp("Supplies", "cb_SupplyTaken");
    Scene().FirePickedUpEvents(crate, Scene().pPlayer);
    EXPECT_EQ(Scene().RadioLines.back(), "Supplies taken");
    EXPECT_EQ(Scene().PendingResult, 0);
    Scene().pVM = &vm_;
    VMachineInstance = &vm_;
}

}  // namespace

// The second game's campaign and survival scripts: every script function of the
// game's table is one the generator knows (and so one some sample script calls), and
// every module loads against the table.
TEST_F(Scene2SampleTest, TheMissionScriptsCallTheWholeTableAndLoadAgainstIt)
{
    std::set<std::string> table;
    for (const ApiEntry* row = game2::ZvApi2Table; row->name; ++row) table.insert(row->name);
    const std::vector<std::string> known = dmtools::Game2ScriptFunctions();
    EXPECT_EQ(table, std::set<std::string>(known.begin(), known.end()));
    std::vector<std::string> modules = {dmtools::kSurvivalScript};
    for (size_t i = 0; i < 16; ++i) modules.push_back(dmtools::Game2ScriptFile(i));
    for (const std::string& file : modules) {
        VMachine game;
        VMachineInstance = &game;
        game.SetApiTable(game2::ZvApi2Table);
        EXPECT_NE(game.LoadModule(file.c_str()), nullptr) << file;
    }
    VMachineInstance = &vm_;
}
