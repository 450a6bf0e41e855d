// The battle scene's script events: time and position events in the tick's event
// step, the destroy, disabled, arrived and picked-up walks, PlayerUnHide, the
// ShipAttacked name, unregistering from inside every walk, and callback results read
// by value.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "objects/zvmissionresult.h"
#include "objects/zvscene.h"
#include "plugins/script/vmachine.h"
#include "tests/objects/zvscenetest.h"
#include "tools/vasm/vasm.h"

namespace {

using zvtest::kOne;

// The scene the native script functions act on. SetUp points it at the fixture's battle scene, so
// a script's RegTime, UnReg, Clear or UnHide call changes the scene under test.
ZVScene* gEventScene = nullptr;
// It is cleared in SetUp and in each Tick. Tests that fire walks directly clear it themselves
// between expectations.
std::vector<std::string> gCalls;  // what the scripts logged, in order

using zvtest::PopText;

// The argument goes through PopLogged, so an object logs its name ("null" once unresolvable), a
// long logs in decimal and a string logs as it is. The 0 return value is the same one every native
// in this table answers.
int LogValue(VStack* stack)
{
    gCalls.push_back(zvtest::PopLogged(stack));
    return 0;
}
// Arguments come off the stack in reverse push order. cb_Now pushes the long 0 and then the text
// "cb_A", so the name is popped first and the frame second, registering RegisterTimeEvent(0,
// "cb_A").
int RegTime(VStack* stack)
{
    std::string callback = PopText(stack);
    const int32_t frames = stack->Pop().l;
    gEventScene->RegisterTimeEvent(frames, callback.c_str());
    return 0;
}
// It removes the time and named records that carry the popped callback name. cb_DropShared uses it
// to drop every cb_Shared record in the middle of a walk.
int UnReg(VStack* stack)
{
    gEventScene->UnRegisterEvent(PopText(stack).c_str());
    return 0;
}
// cb_ClearAll calls this from inside a walk to empty all registrations. It checks that the walk
// stops visiting records without freeing any twice.
int Clear(VStack*)
{
    gEventScene->ClearEvents();
    return 0;
}
// cb_Again calls this from inside its own PlayerUnHide callback to register cb_Seen. This keeps
// the event armed after it fires.
int UnHide(VStack* stack)
{
    gEventScene->RegisterPlayerUnHide(PopText(stack).c_str());
    return 0;
}
// Each name must match an "api" declaration at the top of kScript. The null pair ends the table.
const ApiEntry kEventApi[] = {{"Log", LogValue}, {"RegTime", RegTime}, {"UnReg", UnReg},
                              {"Clear", Clear},  {"UnHide", UnHide},   {nullptr, nullptr}};

// A callback that logs its name and answers the result.
std::string Callback(const std::string& name, int result)
{
    // For example, Callback("cb_Win", 3) assembles a function that logs "cb_Win" and returns the
    // long 3. That return value becomes the scene's PendingResult.
    return "func " + name + " long ()\n push.text \"" + name + "\"\n call Log\n push.long " +
           std::to_string(result) + "\n ret\nend\n";
}

// The result functions return a char, a float and a string so the scene must convert each by
// value. Done_GetText answers lost*10+2, so the lost flag 1 gives 12 and 0 gives 2. Done_GetStatus
// answers the text "7".
const std::string kScript =
    "api Log void (any)\n"
    "api RegTime void (long, string)\n"
    "api UnReg void (string)\n"
    "api Clear void ()\n"
    "api UnHide void (string)\n" +
    Callback("cb_A", 0) + Callback("cb_B", 0) + Callback("cb_Win", 3) + Callback("cb_Lose", 0) +
    Callback("cb_Seen", 0) +
    "func cb_Now long ()\n push.text \"cb_Now\"\n call Log\n push.long 0\n push.text \"cb_A\"\n call RegTime\n"
    " push.long 0\n ret\nend\n"
    "func cb_DropShared long ()\n push.text \"cb_DropShared\"\n call Log\n push.text \"cb_Shared\"\n"
    " call UnReg\n push.long 0\n ret\nend\n"
    "func cb_Shared long ()\n push.text \"cb_Shared\"\n call Log\n push.long 0\n ret\nend\n"
    "func cb_ClearAll long ()\n push.text \"cb_ClearAll\"\n call Log\n call Clear\n push.long 0\n ret\nend\n"
    "func cb_Again long ()\n push.text \"cb_Again\"\n call Log\n push.text \"cb_Seen\"\n call UnHide\n"
    " push.long 0\n ret\nend\n"
    "func cb_Gone long (resource who, long how)\n push.text \"cb_Gone\"\n call Log\n load who\n call Log\n"
    " load how\n call Log\n push.long 0\n ret\nend\n"
    "func cb_Group long (resource who, long how)\n push.text \"cb_Group\"\n call Log\n push.long 0\n ret\nend\n"
    "func cb_Taken long (resource what, resource by)\n load what\n call Log\n load by\n call Log\n"
    " push.long 0\n ret\nend\n"
    "func cb_One long (resource who)\n push.text \"cb_One\"\n call Log\n load who\n call Log\n push.long 0\n"
    " ret\nend\n"
    "func cb_Char char ()\n push.char 7\n ret\nend\n"
    "func cb_Float float ()\n push.float 2.75\n ret\nend\n"
    "func cb_Text string ()\n push.text \"12\"\n ret\nend\n"
    "func Done_GetText long (long lost)\n load lost\n push.long 10\n mul\n push.long 2\n add\n ret\nend\n"
    "func Done_GetStatus string (long lost)\n push.text \"7\"\n ret\nend\n";

// The fixture wires a freshly assembled script module into the fixture scene through a private
// VMachine.
class ZVSceneEventsTest : public zvtest::SceneFixture {
protected:
    void SetUp() override
    {
        zvtest::SceneFixture::SetUp();
        gCalls.clear();
        // The assembled module is written to disk because the VMachine loads it by file name.
        const VasmFiles files = VasmBuild(kScript, "events.vrc", "events.vas");
        ASSERT_TRUE(files.ok) << files.error;
        dmtest::WriteFile("events.vrc", files.module);
        // The global machine is saved here so TearDown can restore it. Tests that follow then see
        // the machine that was current before this one.
        saved_ = VMachineInstance;
        VMachineInstance = &vm_;
        vm_.SetApiTable(kEventApi);
        ASSERT_NE(vm_.LoadModule("events.vrc"), nullptr);
        vm_.AllocGlobals();
        // Scene and machine are linked in both directions, and gEventScene is set, before any test
        // body runs a callback.
        vm_.scene = battle_.get();
        battle_->pVM = &vm_;
        gEventScene = battle_.get();
    }
    void TearDown() override
    {
        // A zero stack pointer shows that every callback's arguments and result were popped. A
        // leaked value from any walk fails here.
        EXPECT_EQ(battle_->pStack->sp, 0);
        VMachineInstance = saved_;
        zvtest::SceneFixture::TearDown();
    }
    // Runs one tick and answers what the scripts logged in it.
    std::vector<std::string> Tick()
    {
        // Clearing first means the answer holds only what the scripts logged during this one tick.
        gCalls.clear();
        battle_->Update(nullptr);
        return gCalls;
    }

    using Calls = std::vector<std::string>;
    VMachine vm_;
    VMachine* saved_ = nullptr;
};

TEST_F(ZVSceneEventsTest, TimeEventsFireWhenTheCounterEqualsTheirFrame)
{
    battle_->RegisterTimeEvent(1, "cb_A");
    battle_->RegisterTimeEvent(0, "cb_B");    // the counter moves past it first
    battle_->RegisterTimeEvent(-1, "cb_Win");
    battle_->RegisterTimeEvent(2, "cb_Now");  // registers a 0-frame event from inside the step
    // On the first tick only the frame-1 event fires. The frame-0 event is already behind the
    // counter and the frame -1 event never matches.
    EXPECT_EQ(Tick(), (Calls{"cb_A"}));
    EXPECT_EQ(Tick(), (Calls{"cb_Now", "cb_A"})) << "a 0-frame event from a callback fires in the same step";
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Tick().empty());
    // Five records existed: four registered here plus one from cb_Now. Three fired (cb_A, cb_Now,
    // cb_A), which leaves the 0 and -1 records.
    EXPECT_EQ(battle_->EventCount(), 2) << "0 and -1 frames stay, never firing";
    EXPECT_EQ(battle_->Events.size(), 2u) << "fired records are deleted";
}

TEST_F(ZVSceneEventsTest, AResultFromTheStepEndsTheBattleATickLater)
{
    // Endings are only delivered through pScreen, so the screen double must be attached before the
    // result can reach it.
    battle_->pScreen = &screen_;
    battle_->RegisterTimeEvent(1, "cb_Win");
    Tick();
    EXPECT_TRUE(screen_.endings.empty());
    EXPECT_EQ(battle_->PendingResult, 3);
    Tick();
    EXPECT_EQ(screen_.endings, (std::vector<int32_t>{3}));
}

TEST_F(ZVSceneEventsTest, TheSecondResultOfATickWins)
{
    battle_->RegisterTimeEvent(1, "cb_Win");
    battle_->RegisterTimeEvent(1, "cb_Lose");
    EXPECT_EQ(Tick(), (Calls{"cb_Win", "cb_Lose"}));
    // Both callbacks run in registration order. cb_Lose's 0 replaces cb_Win's 3, so a zero result
    // is still stored over an earlier one.
    EXPECT_EQ(battle_->PendingResult, 0);
}

// Reach is a strict "nearer than" test. At 90 the player is exactly 10 away and nothing fires. At
// 91 the player is 9 away, and both records fire in registration order and are deleted.
TEST_F(ZVSceneEventsTest, PositionEventFiresOnceWithinReach)
{
    battle_->RegisterPositionEvent(G3DPosition(0, 0, 100 * kOne), 10 * kOne, "cb_A");
    EXPECT_TRUE(Tick().empty()) << "no player";
    zvtest::PlayerProbe* player = AddPlayer();
    player->Pos = G3DPosition(0, 0, 80 * kOne);
    EXPECT_TRUE(Tick().empty()) << "20 away";
    player->Pos = G3DPosition(0, 0, 90 * kOne);
    EXPECT_TRUE(Tick().empty()) << "exactly 10 is not nearer";
    battle_->RegisterPositionEvent(G3DPosition(0, 0, 100 * kOne), 10 * kOne, "cb_B");
    player->Pos = G3DPosition(0, 0, 91 * kOne);
    EXPECT_EQ(Tick(), (Calls{"cb_A", "cb_B"}));
    EXPECT_TRUE(Tick().empty());
    EXPECT_EQ(battle_->EventCount(), 0);
}

// A destroy broadcast visits records in list order. Named records match the object's name exactly
// and group records match its Group. cb_Gone receives the object and the first number, so 0 and 1
// log as "0" and "1". Other event types fire nothing.
TEST_F(ZVSceneEventsTest, DestroyBroadcastFiresGroupAndNameInListOrder)
{
    zvtest::Probe* ship = Add("Raider");
    std::strcpy(ship->Group, "Pirates");
    battle_->RegisterNamedEvent("Raider", "cb_Gone", ZVSEVENT_DESTROYED);
    battle_->RegisterGroupEvent("Pirates", "cb_Group");
    battle_->RegisterNamedEvent("raider", "cb_A", ZVSEVENT_DESTROYED);  // names are case-sensitive
    battle_->RegisterGroupEvent("Raider", "cb_B");                      // a name is not a group
    battle_->Broadcast(ship, ZVEVENT_DESTROYED, 0, 0, ship);
    EXPECT_EQ(gCalls, (Calls{"cb_Gone", "Raider", "0", "cb_Group"}));
    gCalls.clear();
    battle_->Broadcast(ship, ZVEVENT_DESTROYED, 1, 0, ship);
    EXPECT_EQ(gCalls, (Calls{"cb_Gone", "Raider", "1", "cb_Group"})) << "a jump out gives 1";
    gCalls.clear();
    battle_->Broadcast(ship, ZVEVENT_HIT, 0, 0, ship);
    EXPECT_TRUE(gCalls.empty());
    EXPECT_EQ(battle_->EventCount(), 4) << "the records stay";
}

TEST_F(ZVSceneEventsTest, DisabledArrivedAndPickedUpWalks)
{
    zvtest::Probe* ship = Add("Hauler");
    zvtest::Probe* crate = Add("Crate");
    zvtest::Probe* taker = Add("Taker");
    battle_->RegisterNamedEvent("Hauler", "cb_One", ZVSEVENT_DISABLED);
    battle_->RegisterNamedEvent("Hauler", "cb_A", ZVSEVENT_ARRIVED);
    battle_->RegisterNamedEvent("Crate", "cb_Taken", ZVSEVENT_PICKED_UP);
    // Disabled records stay registered, so the walk runs the callback each time it is called.
    battle_->FireDisabledEvents(ship);
    battle_->FireDisabledEvents(ship);
    EXPECT_EQ(gCalls, (Calls{"cb_One", "Hauler", "cb_One", "Hauler"})) << "every time";
    gCalls.clear();
    battle_->FireArrivedEvents(ship);
    // The arrived walk matches on the object's name only, so the crate finds no Hauler record. In
    // the picked-up walk a null picker logs as "null".
    battle_->FireArrivedEvents(crate);
    battle_->FirePickedUpEvents(crate, taker);
    battle_->FirePickedUpEvents(crate, nullptr);
    EXPECT_EQ(gCalls, (Calls{"cb_A", "Crate", "Taker", "Crate", "null"}));
}

// System damage that disables a ship fires its ShipDisabled events, once per disabling hit.
TEST_F(ZVSceneEventsTest, ADisablingHitFiresTheDisabledEvents)
{
    zvtest::Probe* ship = Add("Hauler");
    battle_->RegisterNamedEvent("Hauler", "cb_One", ZVSEVENT_DISABLED);
    ship->Shield = 10;
    ship->System = 10;
    // By these expectations, 15 damage against Shield 10 leaves System at 5. The next 10 brings
    // System to 0 and fires the disabled walk once.
    ship->OnHit(battle_.get(), 15, 0, nullptr);
    EXPECT_TRUE(gCalls.empty()) << "System 5 still runs";
    ship->OnHit(battle_.get(), 10, 0, nullptr);
    EXPECT_EQ(gCalls, (Calls{"cb_One", "Hauler"}));
    EXPECT_EQ(ship->System, 0);
}

TEST_F(ZVSceneEventsTest, UnRegisterBySharedNameLeavesPlayerUnHide)
{
    battle_->RegisterTimeEvent(1, "cb_Shared");
    battle_->RegisterTimeEvent(1, "cb_A");
    battle_->RegisterNamedEvent("X", "cb_Shared", ZVSEVENT_DESTROYED);
    battle_->RegisterPlayerUnHide("cb_Shared");
    // UnRegisterEvent removes both the time record and the named record carrying cb_Shared.
    // PlayerUnHide stays armed, and the other time record still fires on the next tick.
    battle_->UnRegisterEvent("cb_Shared");
    EXPECT_EQ(battle_->EventCount(), 1);
    EXPECT_EQ(battle_->Events.size(), 1u) << "outside a walk the records go at once";
    EXPECT_EQ(battle_->UnHideEvent.Kind, ZVSEVENT_UNHIDE);
    EXPECT_EQ(Tick(), (Calls{"cb_A"}));
}

// Unregistering (or clearing) from inside a callback of each walk: the walk goes on
// with the records left, never visits a dropped one, and nothing is freed twice.
TEST_F(ZVSceneEventsTest, UnRegisterFromInsideEveryWalk)
{
    zvtest::Probe* ship = Add("Ship");
    std::strcpy(ship->Group, "G");
    // Each fill starts from empty and places two cb_Shared records after the first callback. A
    // drop must therefore skip both of them while still reaching cb_A between them.
    const auto fill = [&](const char* first, int32_t kind) {
        battle_->ClearEvents();
        if (kind == ZVSEVENT_TIME) {
            battle_->RegisterTimeEvent(1, first);
            battle_->RegisterTimeEvent(1, "cb_Shared");
            battle_->RegisterTimeEvent(1, "cb_A");
            battle_->RegisterTimeEvent(1, "cb_Shared");
        } else {
            battle_->RegisterNamedEvent("Ship", first, kind);
            battle_->RegisterNamedEvent("Ship", "cb_Shared", kind);
            battle_->RegisterNamedEvent("Ship", "cb_A", kind);
            battle_->RegisterNamedEvent("Ship", "cb_Shared", kind);
        }
    };
    const Calls dropped{"cb_DropShared", "cb_A"};
    const Calls cleared{"cb_ClearAll"};

    fill("cb_DropShared", ZVSEVENT_TIME);
    EXPECT_EQ(Tick(), dropped);
    EXPECT_EQ(battle_->EventCount(), 0) << "the fired records and the dropped ones are gone";
    EXPECT_EQ(battle_->Events.size(), 0u);
    // The counter goes back to where the first fill started, so the second fill's frame-1 events
    // meet the same conditions on the next tick.
    battle_->FrameCount = 0;
    fill("cb_ClearAll", ZVSEVENT_TIME);
    EXPECT_EQ(Tick(), cleared);

    const int32_t kinds[] = {ZVSEVENT_DESTROYED, ZVSEVENT_DISABLED, ZVSEVENT_ARRIVED, ZVSEVENT_PICKED_UP};
    for (int32_t kind : kinds) {
        // SCOPED_TRACE tags each failure with the walk kind that produced it.
        SCOPED_TRACE(kind);
        for (const char* first : {"cb_DropShared", "cb_ClearAll"}) {
            fill(first, kind);
            gCalls.clear();
            if (kind == ZVSEVENT_DESTROYED)
                battle_->Broadcast(ship, ZVEVENT_DESTROYED, 0, 0, ship);
            else if (kind == ZVSEVENT_DISABLED)
                battle_->FireDisabledEvents(ship);
            else if (kind == ZVSEVENT_ARRIVED)
                battle_->FireArrivedEvents(ship);
            else
                battle_->FirePickedUpEvents(ship, ship);
            EXPECT_EQ(gCalls, std::strcmp(first, "cb_ClearAll") == 0 ? cleared : dropped);
            // Records dropped during a walk are only removed from Events once the walk ends. This
            // check shows the list and the count agree afterwards.
            EXPECT_EQ(static_cast<int>(battle_->Events.size()), battle_->EventCount()) << "deleted after the walk";
        }
    }
}

TEST_F(ZVSceneEventsTest, TheTunnelClearsTheRegistrationsButNotPlayerUnHide)
{
    battle_->RegisterTimeEvent(1, "cb_A");
    battle_->RegisterNamedEvent("X", "cb_B", ZVSEVENT_DESTROYED);
    battle_->RegisterPlayerUnHide("cb_Seen");
    // Entering the tunnel clears the time and named registrations, but the PlayerUnHide
    // registration stays armed.
    battle_->SetHyperState(ZVHYPER_TUNNEL);
    EXPECT_EQ(battle_->EventCount(), 0);
    EXPECT_EQ(battle_->UnHideEvent.Kind, ZVSEVENT_UNHIDE);
    EXPECT_TRUE(Tick().empty());
}

TEST_F(ZVSceneEventsTest, PlayerUnHideFiresOnceWithTheLastNameAndStaysArmedWhenItRegistersAgain)
{
    battle_->FirePlayerUnHide();
    EXPECT_TRUE(gCalls.empty()) << "disarmed after construction";
    battle_->RegisterPlayerUnHide("cb_A");
    // The second registration replaces the first name. The first fire runs cb_B and disarms the
    // event, so the second fire does nothing.
    battle_->RegisterPlayerUnHide("cb_B");
    battle_->FirePlayerUnHide();
    battle_->FirePlayerUnHide();
    EXPECT_EQ(gCalls, (Calls{"cb_B"}));
    gCalls.clear();
    battle_->RegisterPlayerUnHide("cb_Again");
    // cb_Again re-registers the event with cb_Seen from inside its own callback. The next fire
    // then runs cb_Seen and disarms it.
    battle_->FirePlayerUnHide();
    EXPECT_EQ(battle_->UnHideEvent.Kind, ZVSEVENT_UNHIDE) << "registered again by its own callback";
    battle_->FirePlayerUnHide();
    battle_->FirePlayerUnHide();
    EXPECT_EQ(gCalls, (Calls{"cb_Again", "cb_Seen"}));
}

TEST_F(ZVSceneEventsTest, AttackedCallbackIsSetReplacedAndRemoved)
{
    zvtest::Probe* ship = Add("Ship");
    // A null object is ignored. Setting the callback again on the same ship replaces the earlier
    // name.
    battle_->SetAttackedCallback(nullptr, "cb_One");
    battle_->SetAttackedCallback(ship, "cb_A");
    battle_->SetAttackedCallback(ship, "cb_One");
    ASSERT_NE(ship->AttackedCallback, nullptr);
    EXPECT_STREQ(ship->AttackedCallback.get(), "cb_One");
    // The qualified call skips Recording's journaling override and runs ZVObject's own
    // OnAttackedBy. That method calls the stored callback with the null attacker, which logs
    // "null".
    ship->ZVObject::OnAttackedBy(battle_.get(), nullptr);
    EXPECT_EQ(gCalls, (Calls{"cb_One", "null"}));
    // An empty name removes the callback, leaving a null pointer.
    battle_->SetAttackedCallback(ship, "");
    EXPECT_EQ(ship->AttackedCallback, nullptr);
}

TEST_F(ZVSceneEventsTest, CallbackResultsAreReadByValue)
{
    const struct {
        const char* callback;
        int32_t result;
    } cases[] = {{"cb_Char", 7}, {"cb_Float", 2}, {"cb_Text", 12}, {"cb_Win", 3}};
    for (const auto& c : cases) {
        battle_->RunCallback(c.callback, nullptr, 0);
        EXPECT_EQ(battle_->PendingResult, c.result) << c.callback;
        EXPECT_EQ(battle_->pStack->sp, 0);
    }
}

TEST_F(ZVSceneEventsTest, TheEndAnswersAreReadByValue)
{
    // Result 2 gives a lost flag of 1, so Done_GetText answers 12, which becomes the text "12".
    // Result 1 gives lost 0, so the answer is 2.
    ZVMissionResult lost = ZvQueryMissionResult(*battle_, 2);
    EXPECT_EQ(lost.Result, 2);
    EXPECT_EQ(lost.Text, "12") << "the lost flag is 1 for result 2, the number becomes its text";
    EXPECT_EQ(lost.Status, 7) << "the text becomes its number";
    EXPECT_EQ(ZvQueryMissionResult(*battle_, 1).Text, "2");
    EXPECT_EQ(battle_->pStack->sp, 0);
}

TEST_F(ZVSceneEventsTest, AMissingCallbackIsFatalWithItsName)
{
    dmtest::ReportCapture capture;
    // An unknown callback name is only looked up when the tick's event step fires it. The fatal
    // report's message box must name the callback.
    battle_->RegisterTimeEvent(1, "cb_Nowhere");
    DM_EXPECT_FATAL(battle_->Update(nullptr), 1);
    ASSERT_FALSE(capture.Boxes().empty());
    EXPECT_NE(capture.Boxes().back().text.find(L"cb_Nowhere"), std::wstring::npos);
}

}  // namespace
