// The first scripted battle: the sample mission's script creates its objects from the
// templates, writes its radio line and registers its events; the target's destruction
// ends the battle with the success text and status, the time limit with the failure
// ones, and the script's handle to the destroyed ship reads as gone.
#include "tools/battleharness/battleharness.h"

#include <gtest/gtest.h>

#include "objects/zvplayer.h"
#include "tests/objects/zvscenetest.h"
#include "tools/sampledata/mission.h"
#include "tools/sampledata/models.h"
#include "tools/sampledata/templates.h"
#include "tools/sampledata/weapons.h"

namespace {

using zvtest::kOne;

// SetUp writes the mission, models, weapons and template sprites into the working folder as one
// set, then loads the mission into a new harness. If either ASSERT fails, the case ends there and
// its body never runs.
class BattleHarnessTest : public zvtest::SceneFixture {
protected:
    void SetUp() override
    {
        zvtest::SceneFixture::SetUp();
        dmtools::DataSet set = dmtools::MissionData();
        dmtools::MergeDataSet(set, dmtools::ModelData());
        dmtools::MergeDataSet(set, dmtools::WeaponData());
        dmtools::MergeDataSet(set, dmtools::TemplateSprites());
        ASSERT_TRUE(dmtools::WriteDataSet(".", set));
        harness_ = std::make_unique<dmtools::BattleHarness>(480, 272);
        std::string why;
        // why carries the loader's reason, which is printed when loading fails.
        ASSERT_TRUE(harness_->LoadMission("missions/battle1.ini", why)) << why;
    }
    void TearDown() override
    {
        // The harness is released before the base fixture tears down, the reverse of SetUp's
        // order.
        harness_.reset();
        zvtest::SceneFixture::TearDown();
    }
    // Ticks until the mission ends or the ticks run out; answers the ticks run.
    int Play(int most)
    {
        // Stops at whichever comes first: the mission's end or `most` ticks. A result below `most`
        // means the battle ended on that tick; for example, Play(100) answering 50 means it ended
        // during the 50th.
        int ticks = 0;
        while (!harness_->Ended() && ticks < most) {
            harness_->Tick();
            ++ticks;
        }
        return ticks;
    }
    std::unique_ptr<dmtools::BattleHarness> harness_;
};

TEST_F(BattleHarnessTest, TheTargetsDestructionWins)
{
    // With shipLife set to 50, the test expects the raider's destruction to end the battle on tick
    // 50.
    harness_->shipLife = 50;
    harness_->StartFlight();
    ZVScene& scene = harness_->Scene();
    ASSERT_NE(scene.pPlayer, nullptr);
    EXPECT_STREQ(scene.pPlayer->Name, "Player");
    // C++ binds * before >>, so this is 75500 >> 8, that is 294.
    EXPECT_EQ(scene.pPlayer->MaxHull, 100 * 755 >> 8) << "from its template, scaled by the easiest level's property factor";
    ZVObject* raider = scene.FindObject("Raider");
    ASSERT_NE(raider, nullptr);
    EXPECT_EQ(raider->MaxHull, 60);
    EXPECT_STREQ(raider->Group, "pirates");
    EXPECT_EQ(raider->Pos.x, 4 * kOne);
    EXPECT_EQ(raider->Pos.z, 30 * kOne);
    ASSERT_EQ(scene.RadioLines.size(), 1u);
    EXPECT_EQ(scene.RadioLines.front(), dmtools::kMissionRadioLine);
    EXPECT_EQ(scene.EventCount(), 2);
    // The script's own answer must match the scene object's hull, so the script and the scene
    // refer to the same raider.
    VValue hull = harness_->Call("TargetHull");
    EXPECT_EQ(hull.type, VT_LONG);
    EXPECT_EQ(hull.l, raider->Hull);

    EXPECT_EQ(Play(100), 50) << "destroyed in the objects step of tick 50, which ends the battle";
    ASSERT_TRUE(harness_->Ended());
    EXPECT_EQ(harness_->Result().Result, 1);
    EXPECT_EQ(harness_->Result().Text, dmtools::kMissionWonText);
    EXPECT_EQ(harness_->Result().Status, 1);
    EXPECT_EQ(scene.FindObject("Raider"), nullptr);
    hull = harness_->Call("TargetHull");
    EXPECT_EQ(hull.type, VT_LONG);
    // Once the raider is destroyed, the script's handle to it reads as -1 rather than as a stale
    // hull.
    EXPECT_EQ(hull.l, -1) << "the script's handle to the destroyed ship";
}

TEST_F(BattleHarnessTest, TheTimeLimitLoses)
{
    harness_->StartFlight();
    // Without shipLife set, the raider survives and the time limit ends the battle on tick 401.
    EXPECT_EQ(Play(1000), 401);
    ASSERT_TRUE(harness_->Ended());
    EXPECT_EQ(harness_->Result().Result, 3);
    EXPECT_EQ(harness_->Result().Text, dmtools::kMissionLostText);
    EXPECT_EQ(harness_->Result().Status, 0);
    EXPECT_NE(harness_->Scene().FindObject("Raider"), nullptr);
}

TEST(MissionScript, TheGeneratorChecksWhatTheGameCalls)
{
    // A minimal script holding each function the generator checks, each with the return type and
    // parameters it expects; it must be accepted.
    const std::string ok = "func Init void ()\n ret\nend\n"
                           "func cb_TargetDown long (resource s, long how)\n push.long 1\n ret\nend\n"
                           "func cb_TimeUp long ()\n push.long 3\n ret\nend\n"
                           "func Done_GetText string (long lost)\n push.text \"x\"\n ret\nend\n"
                           "func Done_GetStatus long (long lost)\n push.long 0\n ret\nend\n";
    EXPECT_EQ(dmtools::RefuseMissionScript(ok), "");
    std::string bad = ok;
    // Each edit changes one function's signature, and the refusal must name that function. The
    // lengths match the replaced text exactly: 14, 22 and 19 characters.
    bad.replace(bad.find("func Init void"), 14, "func Init long");
    EXPECT_NE(dmtools::RefuseMissionScript(bad).find("Init"), std::string::npos);
    bad = ok;
    bad.replace(bad.find("(resource s, long how)"), 22, "(resource s)");
    EXPECT_NE(dmtools::RefuseMissionScript(bad).find("cb_TargetDown"), std::string::npos);
    bad = ok;
    bad.replace(bad.find("Done_GetText string"), 19, "Done_GetText long");
    EXPECT_NE(dmtools::RefuseMissionScript(bad).find("Done_GetText"), std::string::npos);
    // Cuts the script off before Done_GetStatus, so that function is missing altogether.
    bad = ok.substr(0, ok.find("func Done_GetStatus"));
    EXPECT_NE(dmtools::RefuseMissionScript(bad).find("Done_GetStatus"), std::string::npos);
}

}  // namespace
