// The battle scene: the order of a tick, deletion while passes walk the lists,
// clearing the scene, lookups and the target search, positional sound, radio and top
// messages, and the hyperjump states with their script callbacks.
#include "objects/zvscene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "base/libc/cvrandom.h"
#include "g3d/g3dbgstars.h"
#include "objects/zvhyperspace.h"
#include "plugins/script/vmachine.h"
#include "tests/objects/zvscenetest.h"
#include "tools/vasm/vasm.h"

namespace {

using zvtest::kOne;

// A laser bolt or an effect: an element of the scene's other lists.
class Element : public G3DObject {
public:
    // Keeps a reference to the fixture's journal, so the journal must outlive every element. Each
    // entry starts with the element's name, which lets the tests follow the order of passes.
    Element(zvtest::Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    // Logging the destruction lets the tests check that each element is freed exactly once, even
    // when a callback clears the scene during a pass.
    ~Element() override { journal_.push_back(name_ + ":deleted"); }
    // Logs the call, then answers the callback's result, or 1 when no callback is set.
    int Update(G3DScene* scene, G3DCamera*) override
    {
        journal_.push_back(name_ + ":update");
        return onUpdate ? onUpdate(static_cast<ZVScene*>(scene)) : 1;
    }
    // Logs only the event type, without its arguments or the sender, so a broadcast reaches an
    // element as "effect:event7" rather than in the probes' longer form.
    int OnEvent(G3DScene*, int type, int, int, G3DObject*) override
    {
        journal_.push_back(name_ + ":event" + std::to_string(type));
        return 1;
    }
    std::function<int(ZVScene*)> onUpdate;

private:
    zvtest::Journal& journal_;
    std::string name_;
};

// Count matches whole journal entries exactly, so "a:deleted" is counted apart from
// "laser:deleted" or other entries that merely contain it.
class ZVSceneTest : public zvtest::SceneFixture {
protected:
    int Count(const std::string& entry) const
    {
        return static_cast<int>(std::count(journal_.begin(), journal_.end(), entry));
    }
};

// Objects are walked newest first (c, b, a). b removes itself and returns 0, and it is removed and
// deleted in its own turn, before a is updated. The tick still counts as one frame.
TEST_F(ZVSceneTest, FinishedObjectIsRemovedAndDeletedInThePassAndTheNextIsStillUpdated)
{
    Add("a");
    zvtest::Probe* b = Add("b");
    Add("c");
    b->onUpdate = [](ZVScene* s, ZVObject* self) {
        s->RemoveObject(self);
        return 0;
    };
    battle_->Update(nullptr);
    EXPECT_EQ(journal_, (zvtest::Journal{"c:update", "b:update", "b:removed", "b:deleted", "a:update"}));
    EXPECT_EQ(Names(), "c a");
    EXPECT_EQ(battle_->FrameCount, 1);
}

// Only the value left in PendingResult after all updates matters. For example, {1, 0} leaves 0 and
// the battle goes on, while {0, 2} leaves 2 and the screen gets ending 2. Without a screen, no
// ending is recorded.
TEST_F(ZVSceneTest, PendingResultEndsTheBattleInTheSameTickOnlyWithAScreen)
{
    struct Case {
        const char* what;
        std::vector<int32_t> results;  // set in turn by the objects' updates (newest first)
        bool screen;
        std::vector<int32_t> endings;
    };
    const Case cases[] = {
        {"one result", {3}, true, {3}},
        {"1 then 0 goes on", {1, 0}, true, {}},
        {"0 then 2 ends", {0, 2}, true, {2}},
        {"no screen, no end", {3}, false, {}},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case, because the screen double lives only inside this loop body
        // and the scene keeps a pointer to it.
        battle_ = std::make_unique<ZVScene>(nullptr, 0, 0);
        dmtest::BattleScreenDouble screen;
        battle_->pScreen = c.screen ? &screen : nullptr;
        // Objects are added from the back, so results[0] belongs to the newest object, which is
        // updated first.
        for (size_t i = c.results.size(); i-- > 0;) {
            const int32_t r = c.results[i];
            Add("o")->onUpdate = [r](ZVScene* s, ZVObject*) {
                s->PendingResult = r;
                return 1;
            };
        }
        battle_->Update(nullptr);
        EXPECT_EQ(screen.endings, c.endings) << c.what;
    }
}

// The walk starts at the newest object, so of the two named "x" the second one added is found.
TEST_F(ZVSceneTest, FindObjectAnswersTheNewestOfTwoNames)
{
    Add("x");
    zvtest::Probe* second = Add("x");
    Add("y");
    EXPECT_EQ(battle_->FindObject("x"), second);
    EXPECT_EQ(battle_->FindObject("z"), nullptr);
}

// The player stays and gets event 6 once. The background is kept, the laser and effect lists end
// empty, no OnRemoved is called, every other element is deleted once, and the player's target is
// cleared.
TEST_F(ZVSceneTest, DeleteAllObjectsKeepsPlayerAndBackgroundAndCallsNoOnRemoved)
{
    zvtest::PlayerProbe* player = AddPlayer();
    zvtest::Probe* a = Add("a");
    player->SetTarget(a);
    Add("b");
    battle_->AddLaser(new Element(journal_, "laser"));
    battle_->AddEffect(new Element(journal_, "effect"));
    auto* background = new ZVHyperspace;
    battle_->pBackground.reset(background);
    battle_->DeleteAllObjects();
    EXPECT_EQ(Names(), "player");
    EXPECT_EQ(battle_->pBackground.get(), background);
    EXPECT_EQ(battle_->pFirst, nullptr);
    EXPECT_EQ(battle_->pEffects, nullptr);
    EXPECT_EQ(Count("player:event6(0,0,-)"), 1);
    EXPECT_TRUE(With("removed").empty());
    for (const char* name : {"a", "b", "laser", "effect"})
        EXPECT_EQ(Count(std::string(name) + ":deleted"), 1) << name;
    EXPECT_FALSE(player->pTarget);
}

// Each pass in which a callback clears the scene: the elements go out of play at once
// and are freed once, at the end of the tick; the walk goes on from the player.
TEST_F(ZVSceneTest, DeleteAllObjectsFromInsideEachPassFreesEverythingOnce)
{
    // The last pass has b clear the scene and then remove itself and return 0, so it is both
    // cleared and finished in the same turn.
    const char* passes[] = {"objects", "collision", "lasers", "effects", "broadcast", "own finished element"};
    for (const char* pass : passes) {
        // The old scene is destroyed before the journal is cleared, so its deletions do not appear
        // in this pass's journal.
        battle_.reset();
        journal_.clear();
        battle_ = std::make_unique<ZVScene>(nullptr, 0, 0);
        zvtest::PlayerProbe* player = AddPlayer();
        Add("a");
        zvtest::Probe* b = Add("b");
        zvtest::Probe* c = Add("c");
        auto* laser = new Element(journal_, "laser");
        battle_->AddLaser(laser);
        battle_->AddLaser(new Element(journal_, "laser2"));
        auto* effect = new Element(journal_, "effect");
        battle_->AddEffect(effect);
        battle_->AddEffect(new Element(journal_, "effect2"));
        auto clear = [](ZVScene* s) { s->DeleteAllObjects(); };
        const std::string p = pass;
        if (p == "objects") {
            b->onUpdate = [&](ZVScene* s, ZVObject*) {
                clear(s);
                return 1;
            };
        } else if (p == "collision") {
            // b and c are 0.5 apart with radius 2.0, so they touch, and c clears the scene when it
            // gets the collision event.
            for (zvtest::Probe* o : {b, c}) {
                o->DrawMode = 1;
                o->IsActive = 1;
                o->Radius = 2 * kOne;
            }
            b->Pos.Set(0, 0, 0);
            c->Pos.Set(kOne / 2, 0, 0);
            c->onEvent = [&](ZVScene* s, int type) {
                if (type == ZVEVENT_COLLISION)
                    clear(s);
            };
        } else if (p == "lasers") {
            laser->onUpdate = [&](ZVScene* s) {
                clear(s);
                return 1;
            };
        } else if (p == "effects") {
            effect->onUpdate = [&](ZVScene* s) {
                clear(s);
                return 1;
            };
        } else if (p == "broadcast") {
            // The clearing happens inside another object's broadcast, in c's OnEvent, while b's
            // update is still running.
            b->onUpdate = [&](ZVScene* s, ZVObject* self) {
                s->Broadcast(self, ZVEVENT_DESTROYED, 0, 0, self);
                return 1;
            };
            c->onEvent = [&](ZVScene* s, int type) {
                if (type == ZVEVENT_DESTROYED)
                    clear(s);
            };
        } else {
            b->onUpdate = [&](ZVScene* s, ZVObject* self) {
                clear(s);
                s->RemoveObject(static_cast<ZVObject*>(self));
                return 0;
            };
        }
        battle_->Update(nullptr);
        EXPECT_EQ(Names(), "player") << pass;
        for (const char* name : {"a", "b", "c", "laser", "laser2", "effect", "effect2"})
            EXPECT_EQ(Count(std::string(name) + ":deleted"), 1) << pass << " " << name;
        // The player is the oldest object and is walked last. Updated exactly once shows that the
        // walk went on to it after the clearing.
        EXPECT_EQ(Count("player:update"), 1) << pass;
        EXPECT_TRUE(With("removed").empty()) << pass;
        // Nothing out of play was seen after the clearing.
        const auto cleared = std::find(journal_.begin(), journal_.end(), "player:event6(0,0,-)");
        ASSERT_NE(cleared, journal_.end()) << pass;
        for (auto e = cleared + 1; e != journal_.end(); ++e)
            EXPECT_TRUE(e->rfind("player:", 0) == 0 || e->find(":deleted") != std::string::npos) << pass << " " << *e;
        // Only the player is still registered in the fixture's table.
        EXPECT_EQ(table_.Count(), 1) << pass;
        EXPECT_EQ(battle_->pPlayer, player) << pass;
    }
}

// a is older than b, so a is walked after b. It is deleted while b's update runs, and from then on
// neither its handle nor a lookup by name finds it, and it is never updated.
TEST_F(ZVSceneTest, HandlesOfObjectsOutOfPlayReadNullAtOnce)
{
    zvtest::Probe* a = Add("a");
    ZVHandle<ZVObject> handle(a);
    bool seen = true;
    Add("b")->onUpdate = [&](ZVScene* s, ZVObject*) {
        s->DeleteObject(a);
        seen = handle.Get() != nullptr || s->FindObject("a") != nullptr;
        return 1;
    };
    battle_->Update(nullptr);
    EXPECT_FALSE(seen);
    EXPECT_EQ(Count("a:deleted"), 1);
    EXPECT_EQ(Count("a:update"), 0);
}

// With no pass running, the object is freed at once and leaves the list.
TEST_F(ZVSceneTest, OutsideAPassDeletionIsImmediate)
{
    zvtest::Probe* a = Add("a");
    battle_->DeleteObject(a);
    EXPECT_EQ(Count("a:deleted"), 1);
    EXPECT_EQ(Names(), "");
}

// The source a gets nothing. The objects come before the effects, and the element logs the type
// alone.
TEST_F(ZVSceneTest, BroadcastSkipsTheSourceAndReachesObjectsThenEffects)
{
    zvtest::Probe* a = Add("a");
    Add("b");
    battle_->AddEffect(new Element(journal_, "effect"));
    battle_->Broadcast(a, ZVEVENT_EXPLOSION_DONE, 0, 0, nullptr);
    EXPECT_EQ(journal_, (zvtest::Journal{"b:event7(0,0,-)", "effect:event7"}));
}

// The distances behave as sums of absolute coordinates: near (60,-60) is 120 and far (100,50) is
// 150. When no member is in range, the nearest one is answered with its distance. Dying and
// non-colliding members are skipped even at distance 1.0.
TEST_F(ZVSceneTest, FindTarget)
{
    auto member = [&](const char* name, int64_t x, int64_t y) {
        zvtest::Probe* o = Add(name);
        std::strcpy(o->Group, "pirates");
        o->Pos.Set(x, y, 0);
        return o;
    };
    zvtest::Probe* seeker = Add("seeker");
    const int32_t range = 100 * kOne;
    int64_t distance = 0;
    EXPECT_EQ(battle_->FindTarget(seeker, "pirates", distance, range), nullptr) << "no member";
    // With no match, distance reads 1 << 60.
    EXPECT_EQ(distance, int64_t(1) << 60);

    zvtest::Probe* far = member("far", 100 * kOne, 50 * kOne);
    zvtest::Probe* nearer = member("near", 60 * kOne, -60 * kOne);
    zvtest::Probe* dying = member("dying", 1 * kOne, 0);
    dying->IsDying = 1;
    zvtest::Probe* ghost = member("ghost", 1 * kOne, 0);
    ghost->IsCollide = 0;
    EXPECT_EQ(battle_->FindTarget(seeker, "pirates", distance, range), nearer) << "120 and 150 beyond 100";
    EXPECT_EQ(distance, 120 * kOne);
    // An empty group name matches nothing, and the comparison is case-sensitive.
    EXPECT_EQ(battle_->FindTarget(seeker, "", distance, range), nullptr) << "empty group";
    EXPECT_EQ(battle_->FindTarget(seeker, "Pirates", distance, range), nullptr) << "exact names";

    zvtest::Probe* close = member("close", 0, 50 * kOne);
    // close is at distance 50, which is within range. When a member is in range, it is picked, and
    // distance is left at 1 << 60 rather than 50.
    EXPECT_EQ(battle_->FindTarget(seeker, "pirates", distance, range), close) << "one at 50";
    EXPECT_EQ(distance, int64_t(1) << 60);

    zvtest::Probe* close2 = member("close2", 25 * kOne, 25 * kOne);
    zvtest::Probe* close3 = member("close3", -30 * kOne, 0);
    // Newest first: close3, close2, close.
    const zvtest::Probe* inOrder[3] = {close3, close2, close};
    // Seeding, drawing once and seeding again predicts the scene's own draw. The number mod 3
    // indexes the in-range members in list order.
    for (unsigned seed : {1u, 7u, 12345u}) {
        CvSrand(seed);
        const int k = CvRand() % 3;
        CvSrand(seed);
        EXPECT_EQ(battle_->FindTarget(seeker, "pirates", distance, range), inOrder[k]) << "seed " << seed;
    }
    (void)far;
}

// The pick among targets in range comes from the engine's generator: seeded with 1
// its first number is 41, so of P, Q, R added in that order (listed R, Q, P) it
// takes P, where the C library's generator would take Q.
TEST_F(ZVSceneTest, FindTargetPicksWithTheEngineGenerator)
{
    zvtest::Probe* seeker = Add("seeker");
    auto member = [this](const char* name, int32_t x) {
        zvtest::Probe* p = Add(name);
        std::strcpy(p->Group, "pirates");
        p->Pos.Set(int64_t(x) * kOne, 0, 0);
        return p;
    };
    zvtest::Probe* p = member("P", 10);
    zvtest::Probe* q = member("Q", 20);
    zvtest::Probe* r = member("R", 30);
    int64_t distance = 0;
    CvSrand(1);
    EXPECT_EQ(battle_->FindTarget(seeker, "pirates", distance, 100 * kOne), p);
    // 18467 mod 3 = 2, which picks the third in the list order R, Q, P, that is P again. Likewise
    // 41 mod 3 = 2 for the first call.
    EXPECT_EQ(battle_->FindTarget(seeker, "pirates", distance, 100 * kOne), p) << "the second number, 18467";
    // 6334 mod 3 = 1, which picks Q.
    EXPECT_EQ(battle_->FindTarget(seeker, "pirates", distance, 100 * kOne), q) << "the third number, 6334";
    (void)r;
}

TEST_F(ZVSceneTest, SoundVolumesByDistance)
{
    zvtest::PlayerProbe* player = AddPlayer();
    zvtest::Probe* o = Add("o");
    struct Case {
        int32_t distance;  // whole units along x
        int play, channel;
    };
    // Play volume falls inversely with distance: 128 at 6, 64 at 12, and 128×6/60 = 12.8, cut to
    // 12. The channel volume is half of that. At 80, play answers -1 while the channel still gives
    // 4.
    const Case cases[] = {{6, 128, 64}, {12, 64, 32}, {60, 12, 6}, {80, -1, 4}};
    for (const Case& c : cases) {
        o->Pos.Set(int64_t(c.distance) * kOne, 0, 0);
        EXPECT_EQ(battle_->PlayVolume(o, 128), c.play) << c.distance;
        EXPECT_EQ(battle_->ChannelVolume(o, 128), c.channel) << c.distance;
    }
    // The player's own sounds, and an object at the player's position, take the
    // player's factor; loud ones are capped.
    o->Pos = player->Pos;
    EXPECT_EQ(battle_->PlayVolume(player, 128), 128);
    EXPECT_EQ(battle_->PlayVolume(o, 128), 128);
    EXPECT_EQ(battle_->ChannelVolume(o, 128), 128);
    // Requests above the limit are capped at 255.
    EXPECT_EQ(battle_->PlayVolume(player, 512), 255);
    o->Pos.Set(1, 0, 0);
    // An object one raw unit away with a huge volume must still be capped at 255 rather than
    // overflow.
    EXPECT_EQ(battle_->PlayVolume(o, 0x7FFFFFFF), 255) << "64-bit products";
    // Without a sound manager or a player nothing plays.
    EXPECT_EQ(battle_->PlaySound(player, L"x.wav", 128), -1);
    battle_->pPlayer = nullptr;
    EXPECT_EQ(battle_->PlayVolume(o, 128), -1);
    battle_->pPlayer = player;
}

TEST_F(ZVSceneTest, WriteLogQueuesLinesAndUpdateRadioShowsThemInTurn)
{
    battle_->WriteLog("first\nsecond\n");
    ASSERT_EQ(battle_->RadioLines.size(), 3u);
    const std::pair<const char*, int32_t> shown[] = {{"first", 80}, {"second", 82}, {"", 70}};
    for (const auto& [text, time] : shown) {
        battle_->UpdateRadio();
        EXPECT_STREQ(battle_->RadioText, text);
        EXPECT_EQ(battle_->RadioTime, time);
        // While RadioTime is non-zero, UpdateRadio takes no new line.
        battle_->UpdateRadio();  // still shown: nothing moves
        EXPECT_STREQ(battle_->RadioText, text);
        // Zeroing the time stands for the display time running out, so the next call shows the
        // next line.
        battle_->RadioTime = 0;
    }
    EXPECT_TRUE(battle_->RadioLines.empty());
    // 255 characters are kept.
    battle_->WriteLog(std::string(400, 'r').c_str());
    battle_->UpdateRadio();
    EXPECT_EQ(std::strlen(battle_->RadioText), 255u);
}

// @ becomes the pilot's name with only its first letter capitalised, and % the name as stored. The
// message is cut to 255 characters: 250 dots leave room for "Longn". TopTime is 3 per character
// plus 100, for example 14 characters give 142.
TEST_F(ZVSceneTest, WriteMsgPutsInThePilotsName)
{
    struct Case {
        std::wstring pilot;
        std::string text, expected;
    };
    const Case cases[] = {
        {L"MAX", "Hello @, or %?", "Hello Max, or MAX?"},
        {L"A@%", "@ %", "A@A@% A@%"},  // the second pass also meets the first one's %
        {L"", "@%", ""},
        {L"LONGNAME", std::string(250, '.') + "@", std::string(250, '.') + "Longn"},
    };
    for (const Case& c : cases) {
        context_.pilotName = c.pilot;
        battle_->WriteMsg("face1", c.text.c_str(), "");
        EXPECT_EQ(std::string(battle_->TopText), c.expected);
        EXPECT_EQ(battle_->TopTime, static_cast<int32_t>(3 * c.text.size() + 100));
    }
    std::string face = "pilot";
    battle_->WriteMsg(face.c_str(), "x", "hello");
    face = "changed";
    EXPECT_STREQ(battle_->TopFace(), "pilot") << "the scene keeps its own copy";
}

// The callback name is cut to 255 characters, and the jump starts charging.
TEST_F(ZVSceneTest, HyperJumpTextsKeep255Characters)
{
    const std::string name(300, 'j');
    battle_->DoHyperJump(name.c_str());
    EXPECT_EQ(std::strlen(battle_->JumpCallback), 255u);
    EXPECT_EQ(battle_->HyperState, ZVHYPER_CHARGING);
}

// None of these must crash or change the hyperjump state or the pending result when the scene has
// no player.
TEST_F(ZVSceneTest, OperationsOnThePlayerDoNothingWithoutOne)
{
    battle_->SetHyperState(ZVHYPER_CHARGING);
    battle_->SetHyperState(ZVHYPER_NONE);
    battle_->OnHyperJumpPressed();
    battle_->WriteMsg("", "text", "speech");
    battle_->DeleteAllObjects();
    EXPECT_EQ(battle_->HyperState, ZVHYPER_NONE);
    EXPECT_EQ(battle_->PendingResult, 0);
}

// --- callbacks -----------------------------------------------------------

ZVScene* gJumpScene = nullptr;
// The script's DoJump handler. It relies on gJumpScene being set before any script runs.
int JumpNow(VStack*)
{
    gJumpScene->DoHyperJump("cb_Arrived");
    return 0;
}
// The table ends at the null pair.
const ApiEntry kJumpApi[] = {{"DoJump", JumpNow}, {nullptr, nullptr}};

class ZVSceneScriptTest : public ZVSceneTest {
protected:
    void SetUp() override
    {
        ZVSceneTest::SetUp();
        // The key callback calls DoJump and returns 0, cb_Arrived returns 5, cb_One returns 1,
        // cb_Nothing returns nothing, and cb_Attacked takes the attacker and returns 9.
        const VasmFiles files = VasmBuild(
            "api DoJump void ()\n"
            "func cb_HyperSpaceJumpPressed long ()\n call DoJump\n push.long 0\n ret\nend\n"
            "func cb_Arrived long ()\n push.long 5\n ret\nend\n"
            "func cb_One long ()\n push.long 1\n ret\nend\n"
            "func cb_Nothing void ()\n ret\nend\n"
            "func cb_Attacked long (resource who)\n push.long 9\n ret\nend\n",
            "jump.vrc", "jump.vas");
        ASSERT_TRUE(files.ok) << files.error;
        // The module is written to disk because LoadModule takes a file name.
        dmtest::WriteFile("jump.vrc", files.module);
        // The global machine is swapped for this test's machine and restored in TearDown.
        saved_ = VMachineInstance;
        VMachineInstance = &vm_;
        vm_.SetApiTable(kJumpApi);
        vm_.LoadModule("jump.vrc");
        vm_.AllocGlobals();
        vm_.scene = battle_.get();
        battle_->pVM = &vm_;
        gJumpScene = battle_.get();
    }
    void TearDown() override
    {
        VMachineInstance = saved_;
        ZVSceneTest::TearDown();
    }

    VMachine vm_;
    VMachine* saved_ = nullptr;
};

TEST_F(ZVSceneScriptTest, HyperJumpGatesAndStates)
{
    zvtest::PlayerProbe* player = AddPlayer();
    auto stars = std::make_unique<G3DBGStars>(G3DBG_STARS | G3DBG_PICTURES);
    battle_->pStars = stars.get();
    auto* drift = new ZVObject;
    battle_->pBackground.reset(drift);
    Add("other");

    battle_->OnHyperJumpPressed();
    EXPECT_EQ(battle_->HyperState, ZVHYPER_NONE) << "JumpFlag -1 ignores the key";
    // With JumpFlag 0, the key runs the script. Its DoJump starts the jump with cb_Arrived, and
    // the script's own 0 replaces the pending 7.
    player->JumpFlag = 0;
    battle_->PendingResult = 7;
    battle_->OnHyperJumpPressed();
    EXPECT_EQ(battle_->HyperState, ZVHYPER_CHARGING) << "the script allowed the jump";
    EXPECT_STREQ(battle_->JumpCallback, "cb_Arrived");
    EXPECT_EQ(battle_->PendingResult, 0);
    EXPECT_EQ(player->HyperRunning, 1);
    EXPECT_EQ(player->HyperPhase, 1);
    EXPECT_EQ(battle_->pStack->sp, 0);
    // The marker shows that a second press while charging does not rewrite the callback name.
    battle_->JumpCallback[0] = 'X';
    battle_->OnHyperJumpPressed();
    EXPECT_EQ(battle_->JumpCallback[0], 'X') << "no second jump while one runs";
    battle_->JumpCallback[0] = 'c';

    // Entering the tunnel leaves only the player. It swaps in a hyperspace background and saves
    // the old one, and it clears the star pictures while saving the old flags.
    battle_->SetHyperState(ZVHYPER_TUNNEL);
    EXPECT_EQ(Names(), "player");
    EXPECT_NE(dynamic_cast<ZVHyperspace*>(battle_->pBackground.get()), nullptr);
    EXPECT_EQ(battle_->pSavedBackground.get(), drift);
    EXPECT_EQ(stars->Flags, G3DBG_STARS);
    EXPECT_EQ(battle_->SavedStarFlags, G3DBG_STARS | G3DBG_PICTURES);

    // Leaving restores the background and the star flags, and it runs cb_Arrived, whose 5 becomes
    // the pending result.
    battle_->SetHyperState(ZVHYPER_LEAVING);
    EXPECT_EQ(battle_->pBackground.get(), drift);
    EXPECT_EQ(stars->Flags, G3DBG_STARS | G3DBG_PICTURES);
    EXPECT_EQ(battle_->PendingResult, 5) << "the end-of-jump callback's result";
    EXPECT_EQ(battle_->pStack->sp, 0);
    battle_->SetHyperState(ZVHYPER_NONE);
    EXPECT_EQ(player->HyperRunning, 0);
    EXPECT_EQ(battle_->HyperState, ZVHYPER_NONE);
}

TEST_F(ZVSceneScriptTest, CallbacksLeaveTheStackAsTheyFoundIt)
{
    // The 77 already on the stack must survive each callback, which shows that callbacks pop what
    // they push.
    battle_->pStack->Push(VValue::Long(77));
    battle_->RunCallback("cb_One", nullptr, 0);
    EXPECT_EQ(battle_->PendingResult, 1);
    EXPECT_EQ(battle_->pStack->sp, 1);
    battle_->RunCallback("cb_Nothing", nullptr, 0);
    EXPECT_EQ(battle_->PendingResult, 0) << "no result reads 0";
    EXPECT_EQ(battle_->pStack->sp, 1);
    EXPECT_EQ(battle_->pStack->values[0].l, 77);
    zvtest::Probe* ship = Add("ship");
    // Twelve bytes hold "cb_Attacked" and its terminator.
    ship->AttackedCallback = std::unique_ptr<char[]>(new char[12]);
    std::strcpy(ship->AttackedCallback.get(), "cb_Attacked");
    // Calls the base OnAttackedBy, which runs the named callback with the attacker and stores its
    // 9.
    ship->ZVObject::OnAttackedBy(battle_.get(), ship);
    EXPECT_EQ(battle_->PendingResult, 9);
    EXPECT_EQ(battle_->pStack->sp, 1);
    // Empties the stack before teardown.
    battle_->pStack->DropTo(0);
}

TEST_F(ZVSceneScriptTest, MissingFunctionOrMachineIsFatal)
{
    dmtest::ReportCapture capture;
    // A missing callback function is fatal and reports its name in a message box.
    DM_EXPECT_FATAL(battle_->RunCallback("cb_Missing", nullptr, 0), 1);
    ASSERT_FALSE(capture.Boxes().empty());
    EXPECT_NE(capture.Boxes().back().text.find(L"callback function not found:"), std::wstring::npos);
    EXPECT_NE(capture.Boxes().back().text.find(L"cb_Missing"), std::wstring::npos);
    battle_->pVM = nullptr;
    // Running a callback with no machine is fatal too.
    DM_EXPECT_FATAL(battle_->RunCallback("cb_One", nullptr, 0), 1);
}

}  // namespace
