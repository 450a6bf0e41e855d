/*
 * Replaces the first game's scene with a RecordingScene and wires in the battle-screen double, the
 * pilot and a script machine. The test script is assembled from text, written to a file and loaded
 * against a two-function API: Log, and Destroy, which reaches the scene through gScene. TearDown
 * checks that the stack is empty and restores the global machine.
 */
#include "tests/game2/zvscenetest.h"

#include "tests/support/testsupport.h"
#include "tools/vasm/vasm.h"

namespace g2test {

namespace {

// Lets the plain Destroy function reach the scene; it is set in SetUp and cleared in TearDown.
game2::ZVScene* gScene = nullptr;

using zvtest::PopText;

int LogValue(VStack* stack)
{
    Calls().push_back(zvtest::PopLogged(stack));
    return 0;
}

// Destroy(group, now): the scene's DestroyAllGroupMember from inside a callback.
int Destroy(VStack* stack)
{
    // Arguments come off the stack in reverse, so now, pushed last, is popped before the group
    // text.
    const int32_t now = stack->Pop().l;
    gScene->DestroyAllGroupMember(PopText(stack).c_str(), now);
    return 0;
}

// The null row ends the table.
const ApiEntry kApi[] = {{"Log", LogValue}, {"Destroy", Destroy}, {nullptr, nullptr}};

// A callback that logs its name and answers the result.
std::string Callback(const std::string& name, int result)
{
    // The result is pushed last, after Log has taken the name, so it is the callback's return
    // value.
    return "func " + name + " long ()\n push.text \"" + name + "\"\n call Log\n push.long " +
           std::to_string(result) + "\n ret\nend\n";
}

// A callback of two objects that logs its name and both.
std::string TwoObjects(const std::string& name)
{
    return "func " + name + " long (resource what, resource by)\n push.text \"" + name +
           "\"\n call Log\n load what\n call Log\n load by\n call Log\n push.long 0\n ret\nend\n";
}

// The answers are chosen so tests can spot them: cb_Win 3, cb_HyperSpaceJumpPressed 5, cb_Jump 9,
// Arrived 4.
const std::string kScript =
    "api Log void (any)\n"
    "api Destroy void (string, long)\n" +
    Callback("cb_A", 0) + Callback("cb_B", 0) + Callback("cb_Win", 3) + Callback("cb_HyperSpaceJumpPressed", 5) +
    Callback("cb_Jump", 9) + Callback("Arrived", 4) + TwoObjects("cb_Taken") + TwoObjects("cb_GroupTaken") +
    "func cb_Disabled long (resource who)\n push.text \"cb_Disabled\"\n call Log\n load who\n call Log\n"
    " push.long 0\n ret\nend\n"
    "func cb_DestroyNow long ()\n push.text \"cb_DestroyNow\"\n call Log\n push.text \"Pirates\"\n"
    " push.long 1\n call Destroy\n push.long 0\n ret\nend\n";

}  // namespace

std::vector<std::string>& Calls()
{
    // A static shared by all tests; SetUp and Tick clear it.
    static std::vector<std::string> calls;
    return calls;
}

void Scene2Fixture::SetUp()
{
    zvtest::SceneFixture::SetUp();
    auto scene = std::make_unique<RecordingScene>(journal_);
    // The camera moves to the new scene and the old scene's pointer is cleared before the old
    // scene is replaced.
    scene->pCamera = battle_->pCamera;
    battle_->pCamera = nullptr;
    scene_ = scene.get();
    battle_ = std::move(scene);
    scene_->pBattle = &api_;
    scene_->pPilot = &pilot_;
    Calls().clear();
    const VasmFiles files = VasmBuild(kScript, "scenetest.vrc", "scenetest.vas");
    ASSERT_TRUE(files.ok) << files.error;
    dmtest::WriteFile("scenetest.vrc", files.module);
    // The global machine is kept so TearDown can restore it.
    saved_ = VMachineInstance;
    VMachineInstance = &vm_;
    vm_.SetApiTable(kApi);
    ASSERT_NE(vm_.LoadModule("scenetest.vrc"), nullptr);
    vm_.AllocGlobals();
    vm_.scene = scene_;
    scene_->pVM = &vm_;
    gScene = scene_;
}

void Scene2Fixture::TearDown()
{
    // Fails any test whose callbacks left values on the stack.
    EXPECT_EQ(scene_->pStack->sp, 0) << "the callbacks left values on the stack";
    VMachineInstance = saved_;
    gScene = nullptr;
    scene_ = nullptr;
    zvtest::SceneFixture::TearDown();
}

std::vector<std::string> Scene2Fixture::Tick()
{
    Calls().clear();
    scene_->Update(nullptr);
    return Calls();
}

std::vector<std::string> Scene2Fixture::Steps() const
{
    std::vector<std::string> steps;
    // Keeps only the "scene:" entries and drops that six-character prefix.
    for (const auto& e : journal_)
        if (e.rfind("scene:", 0) == 0)
            steps.push_back(e.substr(6));
    return steps;
}

}  // namespace g2test
