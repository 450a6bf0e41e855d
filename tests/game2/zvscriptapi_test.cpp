// The second game's script functions: the table's rows, and each of its own rows
// called by an assembled script on the second game's scene, with its effect on the
// scene, the player, the pilot and the battle screen, and the stack it leaves.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/filesys/cvfilesys.h"
#include "base/libc/cvrandom.h"
#include "base/sound/cvsound.h"
#include "campaign/mission/zvmissionstate.h"
#include "game2/g3dbgstars2.h"
#include "game2/zvscriptapi.h"
#include "platform/sound/fsound.h"
#include "plugins/script/api/zvapi.h"
#include "plugins/script/api/zvapiargs.h"
#include "tests/game2/zvscenetest.h"
#include "tests/support/testsupport.h"
#include "tools/vasm/vasm.h"

namespace {

using g2test::kOne;
using Strings = std::vector<std::string>;

// The second game's own rows: name, result type and argument types (script order).
struct Row {
    const char* name;
    const char* result;
    std::vector<const char*> args;
};

// The second game's own rows in the order the table must list them after the first game's rows;
// the table test compares names index by index, and the script below declares and wraps each row
// from this list, so a row added to the game needs a line here in the same place.
const std::vector<Row> kRows = {
    {"SetWeaponBay", "void", {"long", "long"}},
    {"GetTargetDistance", "long", {}},
    {"PlaySound", "void", {"string", "long"}},
    {"ResetWeapons", "void", {"resource"}},
    {"Rand2", "long", {"long", "long"}},
    {"SetFogColor", "void", {"long", "long", "long", "long", "long", "long"}},
    {"AddScore", "void", {"long"}},
    {"DestroyAllGroupMember", "void", {"string", "long"}},
    {"AddLife", "void", {"long"}},
    {"SetPackageIcon", "void", {"long", "string"}},
    {"WriteText", "void", {"string", "long", "long", "long"}},
    {"WriteText2", "void", {"string", "long", "long", "long"}},
    {"DuplicateShipAmmo", "void", {"resource"}},
    {"SetFogColor2", "void", {"long"}},
    {"IsPlayerNeedAmmo", "long", {"resource"}},
    {"GetPlayerName", "string", {}},
    {"AddWeapon", "void", {"long", "string", "long"}},
    {"Log", "void", {"string"}},
    {"PauseGame", "void", {"long"}},
    {"PressJump", "void", {"long"}},
    {"SetFadeLayer", "void", {"long", "long", "long", "long", "long"}},
    {"GetResolution", "long", {}},
    {"StopMusic", "void", {}},
    {"PlayMusic", "void", {"string", "long"}},
    {"ChangeTunnelTexture", "void", {"string"}},
    {"SetWarpColors", "void", {}},
    {"EndWarpColors", "void", {}},
    {"RegisterGroupMemberPickedUp", "void", {"string", "string"}},
    {"GetObjectByGroup", "resource", {"string"}},
    {"LevelCallBack", "void", {"long"}},
};

// The stack depth each call of the script left right after the game function.
std::vector<int32_t>& Depths()
{
    // Filled by RecordDepth and cleared by SetUp and by Call before each call, so it holds only
    // the depths of one call.
    static std::vector<int32_t> depths;
    return depths;
}

int RecordDepth(VStack* stack)
{
    // Records the depth as it stands when the script's Depth runs, which is straight after the
    // game row returned, so it shows what the row left on the stack.
    Depths().push_back(stack->sp);
    return -1;
}

// The script: for every row "C_<name>", which loads its arguments, calls the row,
// notes the depth and returns the row's result; and a pick-up callback that logs.
std::string Script()
{
    // The declarations come first because each C_ wrapper below calls rows by name; Depth and Note
    // are the two test rows that TestTable appends.
    std::string s = "api Depth void ()\napi Note void (any)\n";
    for (const Row& row : kRows) {
        s += std::string("api ") + row.name + " " + row.result + " (";
        for (size_t i = 0; i < row.args.size(); ++i) s += std::string(i ? ", " : "") + row.args[i];
        s += ")\n";
    }
    for (const Row& row : kRows) {
        // For Rand2 this emits "func C_Rand2 long (long a0, long a1)", loads a0 and a1, calls
        // Rand2, then Depth, then returns whatever is on the stack.
        s += std::string("func C_") + row.name + " " + row.result + " (";
        for (size_t i = 0; i < row.args.size(); ++i)
            s += std::string(i ? ", " : "") + row.args[i] + " a" + std::to_string(i);
        s += ")\n";
        for (size_t i = 0; i < row.args.size(); ++i) s += " load a" + std::to_string(i) + "\n";
        s += std::string(" call ") + row.name + "\n call Depth\n ret\nend\n";
    }
    // Notes the callback's name, then its first and its second argument, and returns 0.
    s += "func cb_Taken long (resource what, resource by)\n push.text \"cb_Taken\"\n call Note\n load what\n"
         " call Note\n load by\n call Note\n push.long 0\n ret\nend\n";
    // Destroys the "Pirates" group with 1, which the test of destroying from a callback expects to
    // delete the members within the same tick.
    s += "func cb_Destroy long ()\n push.text \"Pirates\"\n push.long 1\n call C_DestroyAllGroupMember\n"
         " push.long 0\n ret\nend\n";
    // Same as cb_Destroy but with 0, which the test expects to leave the members in the scene with
    // Hull -1.
    s += "func cb_DestroyLater long ()\n push.text \"Pirates\"\n push.long 0\n call C_DestroyAllGroupMember\n"
         " push.long 0\n ret\nend\n";
    return s;
}

int Note(VStack* stack)
{
    // Each value the script passes to Note becomes one logged string, in call order.
    g2test::Calls().push_back(zvtest::PopLogged(stack));
    return -1;
}

// The game's table with two test rows after it (binding is by name, so the game's
// rows bind as they would alone).
std::vector<ApiEntry> TestTable()
{
    // Copies only the ZV_API2_ROWS named rows and leaves out the game's closing null row, so the
    // test rows can follow and a new terminator is added after them.
    std::vector<ApiEntry> rows(game2::ZvApi2Table, game2::ZvApi2Table + game2::ZV_API2_ROWS);
    rows.push_back({"Depth", RecordDepth});
    rows.push_back({"Note", Note});
    // The machine reads the table up to this null row.
    rows.push_back({nullptr, nullptr});
    return rows;
}

// The battle screen's script targets, as calls in the screen's argument order.
class ScriptScreen : public g2test::BattleApiDouble {
public:
    void SetPackageIcon(int32_t phase, const char* text) override
    {
        // Each override records the call with its arguments in the screen's own parameter order,
        // so the test can compare them with what the script passed.
        calls.push_back("SetPackageIcon(" + std::to_string(phase) + "," + text + ")");
    }
    void WriteText(const char* text, int32_t x, int32_t y, int32_t time) override
    {
        calls.push_back(std::string("WriteText(") + text + "," + Numbers({x, y, time}) + ")");
    }
    void WriteText2(const char* text, int32_t x, int32_t y, int32_t time) override
    {
        calls.push_back(std::string("WriteText2(") + text + "," + Numbers({x, y, time}) + ")");
    }
    void SetFogColor2(int32_t state) override { calls.push_back("SetFogColor2(" + Numbers({state}) + ")"); }
    void PauseGame(int32_t ticks) override { calls.push_back("PauseGame(" + Numbers({ticks}) + ")"); }
    void PressJump(int32_t ticks) override { calls.push_back("PressJump(" + Numbers({ticks}) + ")"); }
    void SetFadeLayer(int32_t r, int32_t g, int32_t b, int32_t level, int32_t step) override
    {
        calls.push_back("SetFadeLayer(" + Numbers({r, g, b, level, step}) + ")");
    }
    void SetWarpColors() override { calls.push_back("SetWarpColors()"); }
    void EndWarpColors() override { calls.push_back("EndWarpColors()"); }
    // As the battle screen forwards it, to the background's tunnel.
    int ChangeTunnelTexture(const char* name) override
    {
        calls.push_back(std::string("ChangeTunnelTexture(") + name + ")");
        // Without a background it answers 0 and loads nothing.
        return background ? background->SetTunnelTexture(name) : 0;
    }
    game2::G3DBGStars* Background() override { return background; }
    CVSOUND* Sound() const override { return sound; }

    // Every recorded call, oldest first; the screen test expects exactly nine.
    Strings calls;
    // Not owned: the tests point these at locals and reset them to null before the locals go out
    // of scope.
    game2::G3DBGStars* background = nullptr;
    CVSOUND* sound = nullptr;

private:
    static std::string Numbers(std::initializer_list<int32_t> values)
    {
        std::string s;
        // Joins the values with commas, with no comma before the first one.
        for (int32_t v : values) s += (s.empty() ? "" : ",") + std::to_string(v);
        return s;
    }
};

std::unique_ptr<ZVWeaponInfo> Weapon(const char* name, int32_t kind, const char* missile, int32_t ammo,
                                     int32_t capacity)
{
    auto w = std::make_unique<ZVWeaponInfo>();
    // The name and the missile template are copied with strcpy, so the caller must pass texts that
    // fit; a null missile leaves pTemplate empty, as for the laser.
    std::strcpy(w->Name, name);
    w->Kind = kind;
    if (missile) {
        w->pTemplate.reset(new char[std::strlen(missile) + 1]);
        std::strcpy(w->pTemplate.get(), missile);
    }
    w->Ammo = ammo;
    w->Capacity = capacity;
    return w;
}

class ScriptApiTest : public g2test::Scene2Fixture {
protected:
    void SetUp() override
    {
        g2test::Scene2Fixture::SetUp();
        // Assembles the generated script and writes the module to disk, because LoadModule reads
        // it by file name.
        const VasmFiles files = VasmBuild(Script(), "script2.vrc", "script2.vas");
        ASSERT_TRUE(files.ok) << files.error;
        dmtest::WriteFile("script2.vrc", files.module);
        VMachineInstance = &machine_;
        // The machine keeps a pointer into table_. table_ is declared before machine_, so it is
        // built before the machine and destroyed after it.
        machine_.SetApiTable(table_.data());
        ASSERT_NE(machine_.LoadModule("script2.vrc"), nullptr);
        machine_.AllocGlobals();
        // Links the machine and the scene both ways and installs the recording screen as the
        // battle screen, so rows that need a screen reach screen_.
        machine_.scene = scene_;
        scene_->pVM = &machine_;
        scene_->pBattle = &screen_;
        Depths().clear();
    }
    void TearDown() override
    {
        // Releases anything still on the stack before the scene fixture tears down.
        stack_.DropTo(0);
        g2test::Scene2Fixture::TearDown();
    }

    // Calls the row through the script with the arguments (texts are copied) and
    // answers its result, or a void value; the depth the row left must be that of its
    // result alone.
    VValue Call(const char* name, std::vector<VValue> args = {})
    {
        const Row* row = nullptr;
        // The last row with a matching name wins; kRows has no duplicate names.
        for (const Row& r : kRows)
            if (std::strcmp(r.name, name) == 0)
                row = &r;
        EXPECT_NE(row, nullptr) << name;
        // Starts from an empty stack, so the arguments are the only values on it.
        stack_.DropTo(0);
        for (VValue v : args) {
            if (v.type == VT_STRING)
                v.s = VStrDup(v.s);
            stack_.Push(v);
        }
        Depths().clear();
        EXPECT_TRUE(machine_.CallByName((std::string("C_") + name).c_str(), &stack_));
        const bool result = row && std::strcmp(row->result, "void") != 0;
        // Depth must be called exactly once, and the stack must then hold 1 value for a row with a
        // result and 0 for a void row; an argument left behind would show up here.
        EXPECT_EQ(Depths(), std::vector<int32_t>{result ? 1 : 0}) << name;
        EXPECT_EQ(stack_.sp, result ? 1 : 0) << name;
        VValue out = stack_.sp > 0 ? stack_.values[0] : VValue{};
        if (stack_.sp > 0) {
            // Setting sp directly instead of calling DropTo hands ownership to the caller, so a
            // string result such as GetPlayerName's must be released with VValueRelease.
            stack_.sp = 0;  // the caller takes the result over
        }
        return out;
    }
    static VValue Long(int32_t v) { return VValue::Long(v); }
    static VValue Text(const char* s) { return VValue::String(const_cast<char*>(s)); }
    // A null object becomes handle 0, which the rows treat as no ship.
    static VValue Res(const ZVObject* o) { return VValue::Resource(o ? o->Handle() : 0); }
    zvtest::Probe* Member(const char* name, const char* group)
    {
        zvtest::Probe* p = Add(name);
        std::strcpy(p->Group, group);
        // Gives every group member a full shield, hull and system, so a hull of -1 later can only
        // come from the destroy row.
        p->Shield = p->Hull = p->System = 100;
        return p;
    }

    std::vector<ApiEntry> table_ = TestTable();
    VMachine machine_;
    VStack stack_;
    ScriptScreen screen_;
};

TEST(ScriptTable2, KeepsTheFirstGamesRowsThenAddsItsOwnInOrder)
{
    // The first game's rows come first, with the same names and handlers, so the first game's
    // scripts bind in the same way.
    for (int i = 0; i < ZVAPI_ROWS; ++i) {
        EXPECT_STREQ(game2::ZvApi2Table[i].name, ZvApiTable[i].name) << i;
        EXPECT_EQ(game2::ZvApi2Table[i].handler, ZvApiTable[i].handler) << i;
    }
    // Row 1 keeps its name even though that name occurs a second time in the table.
    EXPECT_STREQ(game2::ZvApi2Table[1].name, "RegisterTimeEvent") << "the repeated row is kept";
    // Requires exactly as many added rows as kRows lists, then checks each name in order and that
    // each has a handler.
    ASSERT_EQ(kRows.size(), static_cast<size_t>(game2::ZV_API2_ROWS - ZVAPI_ROWS));
    for (size_t i = 0; i < kRows.size(); ++i) {
        EXPECT_STREQ(game2::ZvApi2Table[ZVAPI_ROWS + i].name, kRows[i].name) << i;
        EXPECT_NE(game2::ZvApi2Table[ZVAPI_ROWS + i].handler, nullptr) << i;
    }
    // The terminator sits at index ZV_API2_ROWS.
    EXPECT_EQ(game2::ZvApi2Table[game2::ZV_API2_ROWS].name, nullptr);
    EXPECT_EQ(game2::ZvApi2Table[game2::ZV_API2_ROWS].handler, nullptr);
}

TEST_F(ScriptApiTest, WeaponBaysResetGrowAndAskForAmmo)
{
    zvtest::PlayerProbe* player = AddPlayer();
    player->Bays[0] = Weapon("lasergun", ZVWEAPON_LASER, nullptr, 0, 0);
    player->Bays[1] = Weapon("seeker", ZVWEAPON_MISSILE, "Missile_Seeker", 1, 11);
    player->Bays[2] = Weapon("dumb", ZVWEAPON_MISSILE, "Missile_Dumb", 0, 12);
    player->Bays[3] = Weapon("SMARTBOMB", ZVWEAPON_MISSILE, "SMARTBOMB", 0, 5);

    // Marks bay 2 unusable and flags the bays as changed.
    Call("SetWeaponBay", {Long(2), Long(0)});
    EXPECT_EQ(player->Bays[2]->Usable, 0);
    EXPECT_EQ(player->BaysChanged, 1);

    player->BaysChanged = 0;
    // ResetWeapons refills each missile bay up to its capacity (11 and 12) but leaves the
    // SMARTBOMB bay at 0.
    Call("ResetWeapons", {Res(player)});
    EXPECT_EQ(player->Bays[1]->Ammo, 11);
    EXPECT_EQ(player->Bays[2]->Ammo, 12);
    EXPECT_EQ(player->Bays[3]->Ammo, 0) << "the smart bomb is not refilled";
    EXPECT_EQ(player->BaysChanged, 1);

    player->Bays[2]->Ammo = 3;
    player->BaysChanged = 0;
    // DuplicateShipAmmo is expected to raise bay 1's capacity from 11 to 12 and fill it, to keep
    // bay 2 at capacity 12 with its 3 rounds, and to leave the smart bomb bay unchanged.
    Call("DuplicateShipAmmo", {Res(player)});
    EXPECT_EQ(player->Bays[1]->Capacity, 12) << "11 grows to 12";
    EXPECT_EQ(player->Bays[1]->Ammo, 12);
    EXPECT_EQ(player->Bays[2]->Capacity, 12) << "12 stays";
    EXPECT_EQ(player->Bays[2]->Ammo, 3);
    EXPECT_EQ(player->Bays[3]->Capacity, 5) << "the smart bomb never changes";
    EXPECT_EQ(player->Bays[3]->Ammo, 0);
    EXPECT_EQ(player->BaysChanged, 1);

    // Bays 1 and 2 empty, bay 3 loaded: no need; a bay without a weapon counts as 0.
    player->Bays[1]->Ammo = 0;
    player->Bays[2]->Ammo = 0;
    player->Bays[3]->Ammo = 1;
    // The expectations here say ammo is needed only when every bay from 1 to 3 is empty or has no
    // weapon: bay 3's single round is enough to answer 0, and removing bay 3 makes the answer 1.
    EXPECT_EQ(Call("IsPlayerNeedAmmo", {Res(player)}).l, 0);
    player->Bays[3].reset();
    EXPECT_EQ(Call("IsPlayerNeedAmmo", {Res(player)}).l, 1);
    EXPECT_EQ(Call("IsPlayerNeedAmmo", {Res(nullptr)}).l, 0) << "no ship";

    // A null ship changes nothing.
    Call("ResetWeapons", {Res(nullptr)});
    Call("DuplicateShipAmmo", {Res(nullptr)});
    EXPECT_EQ(player->Bays[1]->Ammo, 0);

    // A ship that is gone is a null ship: its stale handle reaches nothing.
    auto* other = new zvtest::PlayerProbe(journal_, "other");
    Scene().AddObject(other);
    const VValue stale = Res(other);
    Scene().DeleteObject(other);
    // Confirms the scene deleted the ship exactly once before its handle is used.
    EXPECT_EQ(With("other:deleted").size(), 1u);
    EXPECT_EQ(Call("IsPlayerNeedAmmo", {stale}).l, 0);
    Call("ResetWeapons", {stale});
    Call("DuplicateShipAmmo", {stale});
}

TEST_F(ScriptApiTest, AddedWeaponsReachAHeldANewAndTheSmartBombBay)
{
    ZVMissionState mission{ZVMissionPolicy{}};
    mission.Weapons.push_back(Weapon("seeker", ZVWEAPON_MISSILE, "Missile_Seeker", 0, 0));
    mission.Weapons.push_back(Weapon("dumb", ZVWEAPON_MISSILE, "Missile_Dumb", 0, 0));
    mission.Weapons.push_back(Weapon("SMARTBOMB", ZVWEAPON_MISSILE, "SMARTBOMB", 1, 1));
    // The mission is a local variable, so the scene's pointer to it is reset to null at the end of
    // the test.
    Scene().pMission = &mission;
    zvtest::PlayerProbe* player = AddPlayer();
    player->Bays[1] = Weapon("seeker", ZVWEAPON_MISSILE, "Missile_Seeker", 3, 4);

    // The template name is enough to match the seeker already held in bay 1: its 3 rounds plus 5
    // give 8.
    Call("AddWeapon", {Long(1), Text("Missile_Seeker"), Long(5)});
    EXPECT_EQ(player->Bays[1]->Ammo, 8) << "held: more ammo";
    // Bay 2 is empty, so the dumb missile is placed there by name with 6 rounds; ChosenWeapons[1],
    // and dumb is index 1 of the mission's list, is expected to become 1.
    Call("AddWeapon", {Long(2), Text("dumb"), Long(6)});
    ASSERT_TRUE(player->Bays[2]);
    EXPECT_STREQ(player->Bays[2]->Name, "dumb");
    EXPECT_EQ(player->Bays[2]->Ammo, 6);
    EXPECT_EQ(mission.ChosenWeapons[1], 1);
    // Bay 1 is asked for, but the smart bomb is expected in bay 3 with 3 rounds while bay 1 keeps
    // the seeker.
    Call("AddWeapon", {Long(1), Text("SMARTBOMB"), Long(2)});
    ASSERT_TRUE(player->Bays[3]);
    EXPECT_EQ(player->Bays[3]->Ammo, 3) << "the smart bomb goes to bay 3";
    EXPECT_STREQ(player->Bays[1]->Name, "seeker");
    Scene().pMission = nullptr;
}

TEST_F(ScriptApiTest, TargetDistanceScoreLivesAndName)
{
    // Answers -1 both without a player and without a target; 640 is the expected value for a
    // target 10 kOne away on the z axis.
    EXPECT_EQ(Call("GetTargetDistance").l, -1) << "no player";
    zvtest::PlayerProbe* player = AddPlayer();
    EXPECT_EQ(Call("GetTargetDistance").l, -1) << "no target";
    zvtest::Probe* target = Add("target");
    target->Pos = G3DPosition(0, 0, 10 * kOne);
    player->SetTarget(target);
    EXPECT_EQ(Call("GetTargetDistance").l, 640);

    pilot_.Score = 10;
    pilot_.Lives = 2;
    pilot_.Name = "ACE";
    Call("AddScore", {Long(25)});
    EXPECT_EQ(pilot_.Score, 35);
    Call("AddLife", {Long(1)});
    // Lives are added even when the screen has no lives digit, and livesPhase stays -1 in that
    // case; with livesDigit set, AddLife is expected to set phase 4.
    EXPECT_EQ(pilot_.Lives, 3) << "outside survival the lives still count";
    EXPECT_EQ(screen_.livesPhase, -1) << "no lives digit outside survival";
    screen_.livesDigit = true;
    Call("AddLife", {Long(1)});
    EXPECT_EQ(screen_.livesPhase, 4);

    VValue name = Call("GetPlayerName");
    ASSERT_EQ(name.type, VT_STRING);
    EXPECT_STREQ(name.s, "ACE");
    // The result came off the stack with Call, so the test owns the string and releases it here.
    VValueRelease(name);
    EXPECT_EQ(Call("GetResolution").l, 1);
}

TEST_F(ScriptApiTest, Rand2DrawsOneNumberOfTheEnginesGeneratorForEveryRange)
{
    struct Case {
        int32_t lo, hi;
    } cases[] = {{5, 5}, {1, 6}, {6, 1}, {5, 4}, {INT32_MIN, INT32_MAX}, {-3, 3}};
    for (const Case& c : cases) {
        for (unsigned seed : {1u, 77u, 12345u}) {
            CvSrand(seed);
            std::vector<int32_t> expected;
            for (int i = 0; i < 20; ++i) {
                // The width is computed in 64 bits, so INT32_MIN..INT32_MAX gives 2^32 without
                // overflow. When hi is below lo the width is 0 or less and the result is lo: 6..1
                // and 5..4 both answer their lo.
                const int64_t width = int64_t(c.hi) - c.lo + 1;
                const int64_t drawn = CvRand();
                expected.push_back(static_cast<int32_t>(width > 0 ? c.lo + drawn % width : c.lo));
            }
            // A number is drawn even when the width is not positive, so the same number of draws
            // is made whatever the range; the value drawn after the 20 calls then proves that each
            // call used exactly one.
            const int next = CvRand();
            CvSrand(seed);
            std::vector<int32_t> got;
            for (int i = 0; i < 20; ++i) got.push_back(Call("Rand2", {Long(c.lo), Long(c.hi)}).l);
            EXPECT_EQ(got, expected) << c.lo << ".." << c.hi;
            EXPECT_EQ(CvRand(), next) << "one number drawn per call, " << c.lo << ".." << c.hi;
            for (int32_t v : got)
                EXPECT_TRUE(c.hi < c.lo ? v == c.lo : v >= c.lo && v <= c.hi) << v;
        }
    }
}

TEST_F(ScriptApiTest, ScreenTargetsGetTheArgumentsInTheirOwnOrder)
{
    Call("SetPackageIcon", {Long(3), Text("Package")});
    // The screen receives the script's second argument as its last one: (centred, 80, -1, 100)
    // arrives as text centred, x -1, y 100, time 80, and WriteText2 is rotated the same way.
    Call("WriteText", {Text("centred"), Long(80), Long(-1), Long(100)});
    Call("WriteText2", {Text("second"), Long(40), Long(12), Long(-1)});
    Call("SetFogColor2", {Long(2)});
    Call("PauseGame", {Long(50)});
    Call("PressJump", {Long(7)});
    Call("SetFadeLayer", {Long(1), Long(2), Long(3), Long(4), Long(5)});
    Call("SetWarpColors");
    Call("EndWarpColors");
    EXPECT_EQ(screen_.calls, (Strings{"SetPackageIcon(3,Package)", "WriteText(centred,-1,100,80)",
                                      "WriteText2(second,12,-1,40)", "SetFogColor2(2)", "PauseGame(50)",
                                      "PressJump(7)", "SetFadeLayer(1,2,3,4,5)", "SetWarpColors()",
                                      "EndWarpColors()"}));
    // Without a battle screen they do nothing.
    scene_->pBattle = nullptr;
    Call("WriteText", {Text("x"), Long(1), Long(2), Long(3)});
    Call("SetWarpColors");
    Call("GetTargetDistance");
    EXPECT_EQ(screen_.calls.size(), 9u);
}

TEST_F(ScriptApiTest, BackgroundColoursAndTunnelTexture)
{
    game2::G3DBGStars background(0, 0, 0, 0, 0, 0, 0);
    screen_.background = &background;
    // The expected gradients match red and blue shifted right by 3 and green by 2: 255 gives 31
    // and 63 and 8 gives 1 for the first, and 16, 4, 7 give 2, 1, 0 for the second.
    Call("SetFogColor", {Long(255), Long(255), Long(8), Long(16), Long(4), Long(7)});
    EXPECT_EQ(background.GradientA.r, 31);
    EXPECT_EQ(background.GradientA.g, 63);
    EXPECT_EQ(background.GradientA.b, 1);
    EXPECT_EQ(background.GradientB.r, 2);
    EXPECT_EQ(background.GradientB.g, 1);
    EXPECT_EQ(background.GradientB.b, 0);

    WriteBitmap("gfx/background/other.bmp", 64, 64, [](int, int) { return 0x0000F8u; });
    // The texture goes through the screen's ChangeTunnelTexture, which records the call and then
    // loads the bitmap written above into the background's sprite.
    Call("ChangeTunnelTexture", {Text("gfx/background/other.bmp")});
    ASSERT_FALSE(screen_.calls.empty());
    EXPECT_EQ(screen_.calls.back(), "ChangeTunnelTexture(gfx/background/other.bmp)") << "the battle screen's target";
    ASSERT_TRUE(background.TextureSprite);
    EXPECT_NE(background.TextureSprite->pBase, nullptr);
    // Cleared because background is a local that is about to be destroyed.
    screen_.background = nullptr;
}

TEST_F(ScriptApiTest, SoundsAndMusicGoThroughTheScreensSoundManager)
{
    {
        // Kept in an inner block so the sound manager is destroyed before FSOUND_Close runs.
        CVSOUND sound;
        sound.Setup(2, 256, 256);
        screen_.sound = &sound;
        Call("PlaySound", {Text("sounds/ingame/beep.wav"), Long(200)});
        EXPECT_EQ(sound.SampleCount(), 1);
        // Asking again for the wide-character name adds no sample, so PlaySound must have used
        // that same name.
        sound.GetSample(L"sounds/ingame/beep.wav");
        EXPECT_EQ(sound.SampleCount(), 1) << "the sample asked for is the widened name";
        Call("PlayMusic", {Text("music/level2.xm"), Long(180)});
        ASSERT_NE(sound.GetMusicName(), nullptr);
        EXPECT_STREQ(sound.GetMusicName(), L"music/level2.xm");
        Call("StopMusic");
        EXPECT_EQ(sound.GetModule(), nullptr);
        screen_.sound = nullptr;
    }
    FSOUND_Close();
}

TEST_F(ScriptApiTest, TheLogLeavesALineBreakAndTheText)
{
    // Removed before the call, so the file holds only this call's output, and removed again
    // afterwards.
    std::filesystem::remove("SceneLog.txt");
    Call("Log", {Text("abc")});
    // The row writes a CR LF pair before the text and nothing after it.
    EXPECT_EQ(dmtest::ReadFile("SceneLog.txt"), std::string("\x0D\x0A" "abc"));
    std::filesystem::remove("SceneLog.txt");
}

TEST_F(ScriptApiTest, AGroupPickUpFiresTheKindTenEventAndGroupObjectsGoNullWhenGone)
{
    zvtest::PlayerProbe* player = AddPlayer();
    zvtest::Probe* crate = Member("crate", "Cargo");
    Call("RegisterGroupMemberPickedUp", {Text("Cargo"), Text("cb_Taken")});
    ASSERT_EQ(Scene().Events.size(), 1u);
    // Registering the group pick-up adds exactly one scene event, of kind 10.
    EXPECT_EQ(Scene().Events[0]->Kind, 10);
    g2test::Calls().clear();
    Scene().FirePickedUpEvents(crate, player);
    // cb_Taken logs its own name and then both of its arguments; the expected log shows the
    // crate's name for each of them.
    EXPECT_EQ(g2test::Calls(), (Strings{"cb_Taken", "crate", "crate"}));

    const VValue found = Call("GetObjectByGroup", {Text("Cargo")});
    ASSERT_EQ(found.type, VT_RESOURCE);
    // The row answers the handle of a member of the named group, and 0 for a group with no
    // members.
    EXPECT_EQ(found.res, crate->Handle());
    EXPECT_EQ(Call("GetObjectByGroup", {Text("Nobody")}).res, 0u);
    Scene().DeleteObject(crate);
    // After the crate is deleted, its old handle resolves to null and the group lookup answers 0.
    EXPECT_EQ(VObjectTable::Current()->ResolveAs<ZVObject>(found.res), nullptr) << "the old handle is stale";
    EXPECT_EQ(Call("GetObjectByGroup", {Text("Cargo")}).res, 0u);
    // Both a negative and a zero value must return without error and leave the stack empty.
    Call("LevelCallBack", {Long(-123456)});
    Call("LevelCallBack", {Long(0)});
}

// Now 0 and 1, from a callback inside each pass of a tick: members leaving at once
// are freed once when the tick ends (ASan watches).
TEST_F(ScriptApiTest, DestroyingAGroupFromACallbackInsideEachPass)
{
    enum Where { Objects, Effects, Events };
    // The two passes of now use cb_DestroyLater and cb_Destroy; the callback runs from an object
    // update, an effect update or a time event, which gives six cases.
    for (int32_t now : {0, 1}) {
        for (Where where : {Objects, Effects, Events}) {
            SCOPED_TRACE(std::to_string(now) + " " + std::to_string(where));
            // Each case starts with an empty journal and frame count 0, and its objects and events
            // are removed at the end, so no case sees what the one before it left.
            journal_.clear();
            Scene().FrameCount = 0;
            zvtest::Probe* p1 = Member("p1", "Pirates");
            Member("p2", "Pirates");
            zvtest::Probe* trigger = Member("trigger", "Traders");
            const char* callback = now ? "cb_Destroy" : "cb_DestroyLater";
            auto run = [this, callback](ZVScene*, ZVObject*) {
                scene_->RunCallback(callback, nullptr, 0);
                // The update returns 1 after running the callback.
                return 1;
            };
            if (where == Objects)
                trigger->onUpdate = run;
            if (where == Effects) {
                auto* effect = new zvtest::Probe(journal_, "effect");
                effect->onUpdate = run;
                Scene().AddEffect(effect);
            }
            if (where == Events)
                Scene().RegisterTimeEvent(1, callback);
            Tick();
            if (now) {
                EXPECT_EQ(With("p1:deleted").size(), 1u);
                EXPECT_EQ(With("p2:deleted").size(), 1u);
                // Only the trigger is left; it is in a different group.
                EXPECT_EQ(Names(), "trigger");
            } else {
                // Members destroyed later are only marked with hull -1 and are still in the scene
                // after the tick.
                EXPECT_EQ(p1->Hull, -1);
                EXPECT_EQ(With("p1:deleted").size(), 0u);
            }
            Scene().DeleteAllObjects();
            Scene().ClearEvents();
        }
    }
}

}  // namespace

namespace {

// A machine of the second game's report running a function whose first instruction
// is illegal.
void RunIllegalInstruction()
{
    VMachine machine;
    // Swaps in the global machine for this run; Restore puts the old one back.
    VMachine* saved = VMachineInstance;
    VMachineInstance = &machine;
    machine.SetApiTable(game2::ZvApi2Table);
    // Installs the second game's run-error report, which is the report the tests below check.
    machine.runErrorReport = game2::ZvRunError2;
    machine.LoadModule("fail2.vrc");
    machine.AllocGlobals();
    VStack stack;
    struct Restore {
        VMachine* saved;
        VStack& stack;
        // A destructor, so the stack is emptied and the global machine restored whenever this
        // scope is left, by a return or by an exception.
        ~Restore()
        {
            stack.DropTo(0);
            VMachineInstance = saved;
        }
    } restore{saved, stack};
    machine.CallByName("Main", &stack);
}

class RunError2Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Assembles Main and writes the module together with its .lin and .var files, then sets up
        // the static file system that the run uses.
        const VasmFiles files =
            VasmBuild("func Main void ()\n local long n\n push.long 5\n store n\n byte 0x52\n ret\nend\n",
                      "fail2.vrc", "fail2.vas");
        ASSERT_TRUE(files.ok) << files.error;
        dmtest::WriteFile("fail2.vrc", files.module);
        dmtest::WriteFile("fail2.lin", files.lin);
        dmtest::WriteFile("fail2.var", files.var);
        CvCreateStaticFileSys();
    }
    void TearDown() override { CvDestroyStaticFileSys(); }
    dmtest::TempDir dir_;
};

// The text the report must contain; whatever follows it is checked separately by the tests.
const char kRunErrorText[] = "false\nVORC PANIC\nPANIC RunError/Runerror\n---------------------\n in file ";

TEST_F(RunError2Test, ReportsOnlyRunerrorAndItsDashesAndEndsWithMinusOne)
{
    dmtest::ReportCapture capture;
    DM_EXPECT_FATAL(RunIllegalInstruction(), -1);
    ASSERT_EQ(capture.Boxes().size(), 1u);
    std::string text;
    // The report box is wide text and is narrowed one character at a time before it is searched.
    for (wchar_t c : capture.Boxes()[0].text) text += static_cast<char>(c);
    const size_t at = text.find(kRunErrorText);
    ASSERT_NE(at, std::string::npos) << text;
    const std::string place = text.substr(at + std::strlen(kRunErrorText));
    EXPECT_NE(place.find("zvscripterror.cpp line#"), std::string::npos) << place;
    // The place names the report's source file and line, and the text from ".!!!" on must end the
    // report exactly.
    EXPECT_EQ(place.substr(place.find(".!!!")), ".!!!\n\n\nexiting application.") << place;
    // The report must not include any of these: the other spelling of the error, the name of the
    // instruction, or the function and its local.
    for (const char* absent : {"RUNERROR", "Illegal Instruction", "Main(..)", "long n"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent << " in " << text;
}

TEST_F(RunError2Test, TheProcessEndsNonZero)
{
    // The fatal -1 becomes a process exit status of 255, and the report text must match the
    // pattern given.
    EXPECT_EXIT(
        {
            dmtest::UseProcessReports();
            RunIllegalInstruction();
        },
        ::testing::ExitedWithCode(255),
        "VORC PANIC\nPANIC RunError/Runerror\n---------------------\n in file [^\n]*zvscripterror\\.cpp line#[0-9]+\\.!!!");
}

}  // namespace
