// Templates: lookup by the exact name before the colon, the first file's template,
// bases left to right with the object's class from the first base, the fatal reports
// (unknown template, unknown class, inheritance cycles) and the null of a base that
// no file gives a class. A section exists in a file only when it has a key.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "objects/zvasteroid.h"
#include "objects/zvfighter.h"
#include "objects/zvmine.h"
#include "objects/zvrocket.h"
#include "tests/campaign/mission/missiontest.h"

namespace {

const char* const kFirst =
    "[Ship]\nClass = \"ZVFighter\"\nName = \"ship\"\nMaxHull = 10\n"
    "[Armed]\nClass = \"ZVMine\"\nName = \"armed\"\nMaxShield = 5\n"
    "[Escort:Ship,Armed]\nMaxShield = 7\n"
    "[Fighter:Ship]\nMaxHull = 30\n"
    "[Plain]\nMaxHull = 4\n"
    "[Bare]\nMaxHull = 3\n"
    "[Odd]\nClass = \"ZVNull\"\n"
    "[Empty:]\nMaxHull = 1\n"
    "[Loop:Loop]\nMaxHull = 1\n"
    "[Two:Three]\nMaxHull = 1\n[Three:Two]\nMaxHull = 1\n"
    "[R1:R2]\nMaxHull = 1\n[R2:R3]\nMaxHull = 1\n[R3:R1]\nMaxHull = 1\n"
    "[Deep:Ship,Bad]\nMaxHull = 1\n[Bad:Nowhere]\nMaxHull = 1\n";
const char* const kSecond =
    "[Ship]\nClass = \"ZVMine\"\nMaxHull = 99\n"
    "[Plain]\nClass = \"ZVRocket\"\nMaxHull = 8\n"
    "[Late]\nClass = \"ZVAsteroid\"\nMaxHull = 6\n";
const char* const kMission =
    "[$$Settings]\nSelectableShips = \"Ship\"\n"
    "[$$Templates]\nlost = \"missing.ini\"\nfirst = \"t1.ini\"\nsecond = \"t2.ini\"\n";

class TemplateTest : public mstest::MissionTest {
protected:
    void SetUp() override
    {
        MissionTest::SetUp();
        Write("t1.ini", kFirst);
        Write("t2.ini", kSecond);
        state_ = Load(kMission);
        state_->LoadTemplates();
    }
    void TearDown() override
    {
        state_.reset();
        MissionTest::TearDown();
    }
    std::unique_ptr<ZVObject> Make(const char* name) { return std::unique_ptr<ZVObject>(state_->CreateObject(name, nullptr)); }
    // The template must end in a fatal report whose text holds every part.
    void ExpectFatal(const char* name, std::initializer_list<const char*> parts)
    {
        capture_.Clear();
        DM_EXPECT_FATAL(state_->CreateObject(name, nullptr), CV_EXIT_FAILURE);
        for (const char* part : parts)
            EXPECT_NE(Boxes().find(part), std::string::npos) << name << ": " << part << " in " << Boxes();
    }
    std::unique_ptr<ZVMissionState> state_;
};

TEST_F(TemplateTest, FilesLoadInListOrderAndAFailedOneStaysEmpty)
{
    ASSERT_EQ(state_->Templates.size(), 3u);
    EXPECT_EQ(state_->Templates[0]->Groups.Count(), 0);
    EXPECT_GT(state_->Templates[1]->Groups.Count(), 0);
    state_->LoadTemplates();
    EXPECT_EQ(state_->Templates.size(), 3u);
}

TEST_F(TemplateTest, BuildsByClassAndKeys)
{
    const struct {
        const char* name;
        const char* objectName;
        int32_t maxHull, maxShield;
    } cases[] = {
        {"Ship", "ship", 10, 0},          // the first file wins over the second's ZVMine
        {"Fighter", "ship", 30, 0},       // Fighter:Ship, found by the part before the colon
        {"Escort", "armed", 10, 7},       // Ship, then Armed's keys (its Class ignored), then Escort's
        {"Plain", "", 8, 0},              // the class from the first file that gives one
        {"Late", "", 6, 0},
    };
    for (const auto& c : cases) {
        auto object = Make(c.name);
        ASSERT_NE(object, nullptr) << c.name;
        EXPECT_STREQ(object->Name, c.objectName) << c.name;
        EXPECT_EQ(object->MaxHull, c.maxHull) << c.name;
        EXPECT_EQ(object->MaxShield, c.maxShield) << c.name;
    }
    EXPECT_NE(dynamic_cast<ZVFighter*>(Make("Escort").get()), nullptr);
    EXPECT_NE(dynamic_cast<ZVRocket*>(Make("Plain").get()), nullptr);
    EXPECT_NE(dynamic_cast<ZVAsteroid*>(Make("Late").get()), nullptr);
    EXPECT_TRUE(capture_.Boxes().empty());
}

TEST_F(TemplateTest, AnObjectPassedInIsConfigured)
{
    auto mine = std::make_unique<ZVMine>();
    EXPECT_EQ(state_->CreateObject("Armed", mine.get()), mine.get());
    EXPECT_STREQ(mine->Name, "armed");
    EXPECT_EQ(mine->MaxShield, 5);
    // A base without a class configures an object passed in.
    EXPECT_EQ(state_->CreateObject("Bare", mine.get()), mine.get());
    EXPECT_EQ(mine->MaxHull, 3);
}

TEST_F(TemplateTest, ABaseWithoutClassAnswersNull)
{
    EXPECT_EQ(state_->CreateObject("Bare", nullptr), nullptr);
    DM_EXPECT_FATAL(state_->CreateNewObject("Bare"), CV_EXIT_FAILURE);
    EXPECT_NE(Boxes().find("Can not bind template to CPP class, template:\nBare"), std::string::npos) << Boxes();
}

TEST_F(TemplateTest, FaultsAreFatalAndTheStateStaysUsable)
{
    ExpectFatal("Fighter2", {"false", "Template Not Found", "Fighter2"});
    ExpectFatal("Empty", {"Template Not Found"});
    ExpectFatal("Odd", {"obj", "Can not bind template to CPP class, template:", "Odd"});
    ExpectFatal("Loop", {"Template inherits from itself:", "Loop -> Loop"});
    ExpectFatal("Two", {"Two -> Three -> Two"});
    ExpectFatal("R2", {"R2 -> R3 -> R1 -> R2"});
    ExpectFatal("Deep", {"Template Not Found", "Nowhere"});  // the object Ship made is freed
    auto ship = Make("Escort");
    EXPECT_NE(ship, nullptr);
}

TEST_F(TemplateTest, TheSecondGameNamesItsExpression)
{
    auto state = Load(kMission, mstest::Game2Policy());
    state->LoadTemplates();
    capture_.Clear();
    DM_EXPECT_FATAL(state->CreateObject("Nothing", nullptr), CV_EXIT_FAILURE);
    EXPECT_NE(Boxes().find("FALSE\nTemplate Not Found\nNothing"), std::string::npos) << Boxes();
}

TEST_F(TemplateTest, BasesThatRepeatLevelAfterLevelEndInAReport)
{
    std::string text = "[L0]\nClass = \"ZVMine\"\n";
    for (int i = 1; i <= 30; ++i)
        text += "[L" + std::to_string(i) + ":L" + std::to_string(i - 1) + ",L" + std::to_string(i - 1) + "]\nMaxHull = 1\n";
    Write("t1.ini", text);
    auto state = Load(kMission);
    state->LoadTemplates();
    DM_EXPECT_FATAL(state->CreateObject("L30", nullptr), CV_EXIT_FAILURE);
    EXPECT_NE(Boxes().find("Template bases nest too deep:"), std::string::npos) << Boxes();
    std::unique_ptr<ZVObject> small(state->CreateObject("L5", nullptr));
    EXPECT_NE(small, nullptr);
}

}  // namespace
