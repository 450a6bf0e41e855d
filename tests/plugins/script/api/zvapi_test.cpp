// The game functions: the table's rows and order, and each function run from an
// assembled script on a battle scene with a mission host double: random numbers,
// angles, positions and matrices, properties with their run errors, null and stale
// handles, registrations and the status refill; the arguments' conversions.
#include "plugins/script/api/zvapi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "g3d/g3dbgstars.h"
#include "objects/zvproperties.h"
#include "plugins/script/api/zvapiargs.h"
#include "tests/objects/zvscenetest.h"
#include "tools/vasm/vasm.h"

namespace {

using zvtest::kOne;

// The declarations of every game function, as scripts import them.
const char kApiDecls[] =
    "api RegisterTimeEvent void (long, string)\n"
    "api RegisterGroupMemberDestroyed void (string, string)\n"
    "api CreateObject resource (string, string)\n"
    "api GetObject resource (string)\n"
    "api SetProperty void (resource, string, any)\n"
    "api SetMatrix void (resource, float, float, float, float, float, float)\n"
    "api GetProperty any (resource, string)\n"
    "api SetPosition void (resource, float, float, float)\n"
    "api SetRotation void (resource, float, float, float)\n"
    "api WriteLog void (string)\n"
    "api WriteMsg void (string, string, string)\n"
    "api Rand long ()\n"
    "api Seed void (long)\n"
    "api DeleteAllObject void ()\n"
    "api RegisterShipDestroyed void (string, string)\n"
    "api RegisterShipDisabled void (string, string)\n"
    "api SetVector void (resource, string, float, float, float)\n"
    "api EnableHyperJump void (long)\n"
    "api DoHyperJump void (string)\n"
    "api SetJumpFlag void (long)\n"
    "api RegisterShipAttacked void (resource, string)\n"
    "api RegisterShipArrived void (string, string)\n"
    "api UnRegisterEvent void (string)\n"
    "api Cos float (long)\n"
    "api Sin float (long)\n"
    "api LoadBackground void (string)\n"
    "api RegisterObjPickedUp void (string, string)\n"
    "api GetAdvProperty any (resource, string, long)\n"
    "api GetDistance long (resource, resource)\n"
    "api RegisterPositionReached void (float, float, float, float, string)\n"
    "api GetDifficulty long ()\n"
    "api ResetStatus void (resource)\n"
    "api RegisterPlayerUnHide void (string)\n"
    "api SetMusic void (string)\n"
    "api MakeVoid any ()\n";

// Pushes a VT_VOID value and answers 0. Behind the MakeVoid row, it hands other handlers a value
// of a type they cannot convert.
int PushVoid(VStack* stack)
{
    VValue v;
    v.type = VT_VOID;
    stack->Push(v);
    return 0;
}

// The game's table with one test function behind it.
std::vector<ApiEntry> TestTable()
{
    // Copies only the ZVAPI_ROWS real rows, leaving out ZvApiTable's null end row, so MakeVoid can
    // be appended before a new end row.
    std::vector<ApiEntry> rows(ZvApiTable, ZvApiTable + ZVAPI_ROWS);
    rows.push_back({"MakeVoid", PushVoid});
    // The null row ends the test table, as one ends ZvApiTable.
    rows.push_back({nullptr, nullptr});
    return rows;
}

// Tags each value with its type so tests can compare results as plain strings. %.17g prints enough
// digits to tell any two doubles apart, as in float:3.1000000000000001.
std::string Describe(const VValue& v)
{
    char text[64];
    switch (v.type) {
    case VT_LONG: std::snprintf(text, sizeof text, "long:%d", v.l); break;
    case VT_FLOAT: std::snprintf(text, sizeof text, "float:%.17g", v.f); break;
    // Strings return directly, so they are not limited to the 64-char buffer.
    case VT_STRING: return std::string("string:") + v.s;
    case VT_RESOURCE: std::snprintf(text, sizeof text, "resource:%u", v.res); break;
    default: std::snprintf(text, sizeof text, "type%d", v.type); break;
    }
    return text;
}

class ZvApiTest : public zvtest::SceneFixture {
protected:
    void SetUp() override
    {
        zvtest::SceneFixture::SetUp();
        // Run replaces the global VMachineInstance; the saved one is put back in TearDown.
        saved_ = VMachineInstance;
        battle_->pScreen = &screen_;
        // The host double builds a bare object. The "Drone" template gives MaxHull 40, so a test
        // can see the template name reached the host.
        host_.create = [](const char* templateName, ZVObject*) -> ZVObject* {
            auto* o = new ZVObject;
            o->MaxHull = std::strcmp(templateName, "Drone") == 0 ? 40 : 0;
            return o;
        };
    }
    void TearDown() override
    {
        VMachineInstance = saved_;
        vm_.reset();
        zvtest::SceneFixture::TearDown();
    }

    // Runs body as "Main any (resource r)" with r given, answers the result described
    // ("none" when Main left nothing).
    std::string Run(const std::string& body, VRes r = 0, const std::string& decls = kApiDecls)
    {
        // A new file name for each run keeps one run's module from being read in place of
        // another's.
        static int serial = 0;
        const std::string file = "api" + std::to_string(++serial) + ".vrc";
        // The script is the declarations, then a global, then Main wrapping the body; Main's one
        // argument is r.
        const VasmFiles files = VasmBuild(decls + "global resource none\n" +
                                              "func Main any (resource r)\n" + body + "\nend\n",
                                          file, "api.vas");
        EXPECT_TRUE(files.ok) << files.error;
        // The module is written to disk because LoadModule reads it by file name.
        dmtest::WriteFile(file, files.module);
        vm_ = std::make_unique<VMachine>();
        // A fresh machine for each run, made the global instance before the module is loaded.
        VMachineInstance = vm_.get();
        vm_->SetApiTable(table_.data());
        vm_->LoadModule(file.c_str());
        vm_->AllocGlobals();
        vm_->host = &host_;
        vm_->scene = battle_.get();
        // The scene and the machine are linked both ways, so handlers run from the script reach
        // the battle and the battle reaches the machine.
        battle_->pVM = vm_.get();
        VStack& stack = *battle_->pStack;
        // r is pushed on the battle's stack as Main's argument.
        stack.Push(VValue::Resource(r));
        EXPECT_TRUE(vm_->CallByName("Main", &stack));
        if (stack.sp == 0)
            return "none";
        std::string out = Describe(stack.Top());
        // The stack is emptied so the next run starts clean.
        stack.DropTo(0);
        return out;
    }
    // A run that ends in a run error or a fatal report: the report's text.
    std::string Failure(const std::string& body, VRes r = 0, const std::string& decls = kApiDecls)
    {
        dmtest::ReportCapture capture;
        // The run is expected to end in a fatal report; the report's text is the answer.
        DM_EXPECT_FATAL(Run(body, r, decls), 1);
        // A run cut short by a run error can leave values behind, so the stack is emptied.
        battle_->pStack->DropTo(0);
        if (capture.Boxes().empty())
            return "";
        std::string text;
        // Each wide char is narrowed one by one, which keeps the ASCII messages the tests look
        // for.
        for (wchar_t c : capture.Boxes().back().text) text += static_cast<char>(c);
        return text;
    }

    std::vector<ApiEntry> table_ = TestTable();
    std::unique_ptr<VMachine> vm_;
    VMachine* saved_ = nullptr;
    dmtest::MissionHostDouble host_;
};

TEST(ZvApiTable, RowsInTheirOrder)
{
    // Rows 0 and 1 share one name and, as checked below, one handler.
    const char* names[ZVAPI_ROWS] = {
        "RegisterTimeEvent", "RegisterTimeEvent", "RegisterGroupMemberDestroyed", "CreateObject", "GetObject",
        "SetProperty", "SetMatrix", "GetProperty", "SetPosition", "SetRotation", "WriteLog", "WriteMsg", "Rand",
        "Seed", "DeleteAllObject", "RegisterShipDestroyed", "RegisterShipDisabled", "SetVector",
        "EnableHyperJump", "DoHyperJump", "SetJumpFlag", "RegisterShipAttacked", "RegisterShipArrived",
        "UnRegisterEvent", "Cos", "Sin", "LoadBackground", "RegisterObjPickedUp", "GetAdvProperty",
        "GetDistance", "RegisterPositionReached", "GetDifficulty", "ResetStatus", "RegisterPlayerUnHide",
        "SetMusic"};
    for (int i = 0; i < ZVAPI_ROWS; ++i) {
        EXPECT_STREQ(ZvApiTable[i].name, names[i]) << i;
        EXPECT_NE(ZvApiTable[i].handler, nullptr) << i;
    }
    EXPECT_EQ(ZvApiTable[0].handler, ZvApiTable[1].handler);
    // The row at index ZVAPI_ROWS is the null end row.
    EXPECT_EQ(ZvApiTable[ZVAPI_ROWS].name, nullptr);
    EXPECT_EQ(ZvApiTable[ZVAPI_ROWS].handler, nullptr);
}

TEST_F(ZvApiTest, RandFollowsItsSeed)
{
    // The seed is a global, set directly so the sequence is known.
    ZvApiRandSeed = 0;
    // From seed 0 the first Rand gives 38 and the second 7719.
    EXPECT_EQ(Run("call Rand\n drop\n call Rand\n ret"), "long:7719");
    ZvApiRandSeed = 0;
    EXPECT_EQ(Run("call Rand\n ret"), "long:38");
    // Seed(0) gives the same sequence as setting the global.
    EXPECT_EQ(Run("push.long 0\n call Seed\n call Rand\n drop\n call Rand\n ret"), "long:7719");
    EXPECT_EQ(Run("push.long 1\n call Seed\n call Rand\n ret"), "long:41");
    // Seed(1) then one Rand left the global seed moved on, so this new run continues the sequence
    // with 18467.
    EXPECT_EQ(Run("call Rand\n ret"), "long:18467") << "the seed lives on between runs";
}

TEST_F(ZvApiTest, CosAndSinFromTheTable)
{
    const struct {
        const char* function;
        int angle;
        double expected;
    } cases[] = {{"Cos", 0, 1.0}, {"Sin", 1024, 1.0}, {"Cos", 2048, -1.0}, {"Sin", 4608, 0.70710677},
                 {"Sin", 0, 0.0}, {"Cos", 1024, 0.0}, {"Sin", -1024, -1.0}};
    for (const auto& c : cases) {
        const std::string r =
            Run("push.long " + std::to_string(c.angle) + "\n call " + c.function + "\n ret");
        ASSERT_EQ(r.rfind("float:", 0), 0u) << r;
        const double v = std::stod(r.substr(6));
        EXPECT_NEAR(v, c.expected, 1e-6) << c.function << "(" << c.angle << ")";
        // A double that survives a round trip through float unchanged shows the result was
        // computed in 32-bit float precision.
        EXPECT_EQ(v, static_cast<double>(static_cast<float>(v))) << "a 32-bit float";
    }
}

TEST_F(ZvApiTest, CreateGetPositionAndProperties)
{
    // Only the type tag is compared, since the handle number is not fixed.
    EXPECT_EQ(Run("push.text \"Drone\"\n push.text \"Alpha\"\n call CreateObject\n ret").substr(0, 9), "resource:");
    ASSERT_NE(battle_->FindObject("Alpha"), nullptr);
    ZVObject* alpha = battle_->FindObject("Alpha");
    EXPECT_EQ(alpha->MaxHull, 40) << "built by the mission host from the template";
    EXPECT_EQ(host_.templates, (std::vector<std::string>{"Drone"}));
    const std::string handle = "resource:" + std::to_string(alpha->Handle());
    EXPECT_EQ(Run("push.text \"Alpha\"\n call GetObject\n ret"), handle);
    // An unknown name gives the null handle 0.
    EXPECT_EQ(Run("push.text \"Nobody\"\n call GetObject\n ret"), "resource:0");

    Run("load r\n push.float 1.5\n push.float 0\n push.float -2\n call SetPosition\n push.long 0\n ret",
        alpha->Handle());
    // 98304 is 1.5 × 65536, so each script unit of position is 65536 in Pos.
    EXPECT_EQ(alpha->Pos.x, 98304);
    EXPECT_EQ(alpha->Pos.z, -2 * kOne);
    Run("load r\n push.text \"Shield\"\n push.long 77\n call SetProperty\n push.long 0\n ret", alpha->Handle());
    EXPECT_EQ(alpha->Shield, 77);
    EXPECT_EQ(Run("load r\n push.text \"Shield\"\n call GetProperty\n ret", alpha->Handle()), "long:77");
    Run("load r\n push.text \"Group\"\n push.text \"Wing\"\n call SetProperty\n push.long 0\n ret", alpha->Handle());
    EXPECT_STREQ(alpha->Group, "Wing");
    EXPECT_EQ(Run("load r\n push.text \"Name\"\n call GetProperty\n ret", alpha->Handle()), "string:Alpha");
    Run("load r\n push.text \"Shield\"\n push.char 5\n call SetProperty\n push.long 0\n ret", alpha->Handle());
    EXPECT_EQ(alpha->Shield, 77) << "a char arrives as an empty value, which a number property ignores";
}

TEST_F(ZvApiTest, SetMatrixIdentityAndHalfTurn)
{
    zvtest::Probe* ship = Add("Ship");
    // The floats (0,0,1) then (0,-1,0) give the identity, each diagonal entry being 0x40000000.
    // With the second vector's sign flipped to (0,1,0), the second run gives the diagonal -,-,+, a
    // half turn about the third axis.
    Run("load r\n push.float 0\n push.float 0\n push.float 1\n push.float 0\n push.float -1\n push.float 0\n"
        " call SetMatrix\n push.long 0\n ret",
        ship->Handle());
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(ship->Orientation.m[i][j], i == j ? 0x40000000 : 0) << i << j;
    Run("load r\n push.float 0\n push.float 0\n push.float 1\n push.float 0\n push.float 1\n push.float 0\n"
        " call SetMatrix\n push.long 0\n ret",
        ship->Handle());
    const int32_t diagonal[3] = {-0x40000000, -0x40000000, 0x40000000};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(ship->Orientation.m[i][j], i == j ? diagonal[i] : 0) << i << j;
}

// Every function that takes an object, with a null and with a stale handle: nothing
// happens, the getters answer -1.
TEST_F(ZvApiTest, NullAndStaleHandles)
{
    zvtest::Probe* gone = Add("Gone");
    // The handle of a deleted object is kept, to be passed as a stale handle.
    const VRes stale = gone->Handle();
    battle_->DeleteObject(gone);
    zvtest::Probe* other = Add("Other");
    // Other's shield must come through every case unchanged.
    other->Shield = 5;
    const struct {
        const char* body;
        const char* expected;
    } cases[] = {
        {"load r\n push.text \"Shield\"\n push.long 1\n call SetProperty", "none"},
        {"load r\n push.float 0\n push.float 0\n push.float 1\n push.float 0\n push.float -1\n push.float 0\n"
         " call SetMatrix", "none"},
        {"load r\n push.text \"Shield\"\n call GetProperty\n ret", "long:-1"},
        {"load r\n push.float 1\n push.float 2\n push.float 3\n call SetPosition", "none"},
        {"load r\n push.float 1\n push.float 2\n push.float 3\n call SetRotation", "none"},
        {"load r\n push.text \"Position\"\n push.float 1\n push.float 2\n push.float 3\n call SetVector", "none"},
        {"load r\n push.text \"cb_X\"\n call RegisterShipAttacked", "none"},
        {"load r\n push.text \"Position\"\n push.long 1\n call GetAdvProperty\n ret", "long:-1"},
        {"load r\n push.text \"Other\"\n call GetObject\n call GetDistance\n ret", "long:-1"},
        {"push.text \"Other\"\n call GetObject\n load r\n call GetDistance\n ret", "long:-1"},
        {"load r\n call ResetStatus", "none"},
    };
    for (const auto& c : cases) {
        // Void cases get "push.long 0 ret" appended, so Main answers long:0 instead of nothing.
        const std::string body = std::string(c.body) + (std::strcmp(c.expected, "none") == 0 ? "\n push.long 0\n ret" : "");
        const std::string expected = std::strcmp(c.expected, "none") == 0 ? "long:0" : c.expected;
        // Each case runs twice: once with the null handle 0, once with the stale one.
        EXPECT_EQ(Run(body, 0), expected) << c.body;
        EXPECT_EQ(Run(body, stale), expected) << "stale: " << c.body;
    }
    EXPECT_EQ(other->Shield, 5);
    // No case created or removed an object, so only Other remains.
    EXPECT_EQ(Names(), "Other");
}

TEST_F(ZvApiTest, RunErrorsNameTheHandler)
{
    zvtest::Probe* ship = Add("Ship");
    // MakeVoid supplies the property value, a void that SetProperty cannot convert.
    EXPECT_NE(Failure("load r\n push.text \"Shield\"\n call MakeVoid\n call SetProperty\n push.long 0\n ret",
                      ship->Handle())
                  .find("Error in SetProperty: unknown data type !"),
              std::string::npos);
    EXPECT_NE(Failure("load r\n push.text \"NoSuchThing\"\n call GetProperty\n ret", ship->Handle())
                  .find("Error in GetProperty: unknown property !"),
              std::string::npos);
    EXPECT_NE(Failure("load r\n push.text \"Bogus\"\n push.long 3\n call GetAdvProperty\n ret", ship->Handle())
                  .find("Error in GetAdvProperty: unknown property !"),
              std::string::npos);
    // With named handlers off, the message leaves the name empty. The flag is set back afterwards
    // so later tests see the default.
    ZvApiNamedHandlers = false;
    EXPECT_NE(Failure("load r\n push.text \"Nothing\"\n call GetProperty\n ret", ship->Handle())
                  .find("Error in : unknown property !"),
              std::string::npos);
    ZvApiNamedHandlers = true;
}

// Declared with any, an argument reaches the handler as the script passed it: the
// handler converts it by the value rules, and a value that does not convert is the run
// error naming the handler. Floats made into positions and distances saturate.
TEST_F(ZvApiTest, HandlersConvertWhatTheyRead)
{
    // These declarations take any, so the script's values reach the handlers unconverted.
    const std::string decls = "api Cos float (any)\napi WriteLog void (any)\napi MakeVoid any ()\n"
                              "api RegisterPositionReached void (any, any, any, any, any)\n";
    // The text "2048" converts to the angle 2048, whose cosine is -1.
    EXPECT_EQ(Run("push.text \"2048\"\n call Cos\n ret", 0, decls), "float:-1");
    EXPECT_NE(Failure("call MakeVoid\n call WriteLog\n push.long 0\n ret", 0, decls)
                  .find("Error in WriteLog: unknown data type !"),
              std::string::npos);
    // Pushed in order: x = 1e30, y = -1e30, z = the long 2, radius = 1e30 and a callback given as
    // the long 5.
    Run("push.float 1e30\n push.float -1e30\n push.long 2\n push.float 1e30\n push.long 5\n"
        " call RegisterPositionReached\n push.long 0\n ret",
        0, decls);
    ASSERT_EQ(battle_->Events.size(), 1u);
    const ZVSceneEvent& e = *battle_->Events[0];
    // Coordinates out of range saturate to the int64 limits, and the radius saturates to
    // INT32_MAX.
    EXPECT_EQ(e.Point.x, INT64_MAX);
    EXPECT_EQ(e.Point.y, INT64_MIN);
    EXPECT_EQ(e.Point.z, 2 * kOne);
    EXPECT_EQ(e.Value, INT32_MAX);
    EXPECT_STREQ(e.pCallback.get(), "5") << "a long given for the callback becomes its text";
}

// A game function's arguments come off the stack, the last pushed the last argument,
// converted to the types it reads: a real read whole (Float) or rounded to a 32-bit
// float (Single). Its answer goes back on the stack.
TEST_F(ZvApiTest, ArgumentsComeOffInTheirOrderAndAnswersGoOn)
{
    VStack stack;
    stack.Push(VValue::Long(3));
    stack.Push(VValue::Float(0.1));
    {
        // The constructor pops both arguments at once, which empties the stack. Index 0 is the
        // first value pushed, the long 3.
        ZvApiArgs args(&stack, "Test", {VT_FLOAT, VT_FLOAT});
        EXPECT_EQ(stack.sp, 0);
        EXPECT_EQ(args.Float(0), 3.0) << "the long, converted";
        EXPECT_EQ(args.Float(1), 0.1);
        // Single rounds the double to float, so 0.1 comes back as 0.1f widened.
        EXPECT_EQ(args.Single(1), static_cast<double>(0.1f));
        EXPECT_NE(args.Single(1), 0.1);
        ZvApiPush(&stack, VValue::Float(args.Float(0) + args.Float(1)));
    }
    ASSERT_EQ(stack.sp, 1);
    // 3 + 0.1 as a double prints as 3.1000000000000001 with 17 digits.
    EXPECT_EQ(Describe(stack.Top()), "float:3.1000000000000001");
    stack.DropTo(0);
}

TEST_F(ZvApiTest, RegistrationsReachTheScene)
{
    zvtest::Probe* ship = Add("Ship");
    // Eight registrations in order, then UnRegisterEvent("cb_S") removes the ship-disabled one.
    // The unhide registration goes to the scene's UnHideEvent and the attacked one to the ship, so
    // six events remain in the list.
    Run("push.long 5\n push.text \"cb_T\"\n call RegisterTimeEvent\n"
        "push.text \"G\"\n push.text \"cb_G\"\n call RegisterGroupMemberDestroyed\n"
        "push.text \"Ship\"\n push.text \"cb_D\"\n call RegisterShipDestroyed\n"
        "push.text \"Ship\"\n push.text \"cb_S\"\n call RegisterShipDisabled\n"
        "push.text \"Ship\"\n push.text \"cb_A\"\n call RegisterShipArrived\n"
        "push.text \"Crate\"\n push.text \"cb_P\"\n call RegisterObjPickedUp\n"
        "push.float 1\n push.float 2\n push.float 3\n push.float 10\n push.text \"cb_R\"\n"
        " call RegisterPositionReached\n"
        "push.text \"cb_U\"\n call RegisterPlayerUnHide\n"
        "load r\n push.text \"cb_H\"\n call RegisterShipAttacked\n"
        "push.text \"cb_S\"\n call UnRegisterEvent\n push.long 0\n ret",
        ship->Handle());
    const struct {
        int32_t kind;
        const char* name;
        const char* callback;
    } expected[] = {{ZVSEVENT_TIME, nullptr, "cb_T"},          {ZVSEVENT_GROUP_DESTROYED, "G", "cb_G"},
                    {ZVSEVENT_DESTROYED, "Ship", "cb_D"},       {ZVSEVENT_ARRIVED, "Ship", "cb_A"},
                    {ZVSEVENT_PICKED_UP, "Crate", "cb_P"},      {ZVSEVENT_POSITION, nullptr, "cb_R"}};
    ASSERT_EQ(battle_->Events.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const ZVSceneEvent& e = *battle_->Events[i];
        EXPECT_EQ(e.Kind, expected[i].kind) << i;
        EXPECT_STREQ(e.pCallback.get(), expected[i].callback) << i;
        if (expected[i].name) {
            EXPECT_STREQ(e.pName.get(), expected[i].name) << i;
        }
    }
    // A time event fires 5 frames after the current frame count.
    EXPECT_EQ(battle_->Events[0]->Value, battle_->FrameCount + 5);
    EXPECT_EQ(battle_->Events[5]->Point.x, 1 * kOne);
    EXPECT_EQ(battle_->Events[5]->Point.z, 3 * kOne);
    // The radius 10 is scaled like the coordinates.
    EXPECT_EQ(battle_->Events[5]->Value, 10 * kOne);
    EXPECT_EQ(battle_->UnHideEvent.Kind, ZVSEVENT_UNHIDE);
    EXPECT_STREQ(ship->AttackedCallback.get(), "cb_H");
}

TEST_F(ZvApiTest, PlayerStatusJumpFlagBackgroundDifficultyAndMusic)
{
    // This first run has no star object, so LoadBackground reaches no host call.
    Run("push.long 1\n call SetJumpFlag\n push.text \"Sky\"\n call LoadBackground\n push.long 0\n ret");
    EXPECT_TRUE(host_.backgrounds.empty()) << "no star object";
    zvtest::PlayerProbe* player = AddPlayer();
    auto stars = std::make_unique<G3DBGStars>(G3DBG_STARS);
    battle_->pStars = stars.get();
    player->MaxShield = 10;
    player->MaxHull = 20;
    player->MaxSystem = 30;
    player->Bays[0] = std::make_unique<ZVWeaponInfo>();
    player->Bays[0]->Capacity = 6;
    player->Bays[2] = std::make_unique<ZVWeaponInfo>();
    player->Bays[2]->Capacity = 3;
    player->WeaponChanged = 0;
    zvtest::Probe* other = Add("Other");
    other->MaxHull = 9;
    host_.difficulty = 3;
    // Runs with r as the player. ResetStatus refills the player's shield, hull, system and ammo
    // and marks the weapon changed. It also refills Other's hull to its MaxHull of 9.
    EXPECT_EQ(Run("push.long 0\n call SetJumpFlag\n push.text \"Sky\"\n call LoadBackground\n"
                  "load r\n call ResetStatus\n push.text \"Other\"\n call GetObject\n call ResetStatus\n"
                  "push.text \"anything\"\n call SetMusic\n call GetDifficulty\n ret",
                  player->Handle()),
              "long:3");
    EXPECT_EQ(player->JumpFlag, 0);
    ASSERT_EQ(host_.backgrounds.size(), 1u);
    EXPECT_EQ(host_.backgrounds[0].section, "Sky");
    EXPECT_EQ(host_.backgrounds[0].stars, stars.get());
    EXPECT_EQ(player->Shield, 10);
    EXPECT_EQ(player->Hull, 20);
    EXPECT_EQ(player->System, 30);
    EXPECT_EQ(player->Bays[0]->Ammo, 6);
    // Ammo is set to each fitted bay's capacity; bays left empty are skipped.
    EXPECT_EQ(player->Bays[2]->Ammo, 3);
    EXPECT_EQ(player->WeaponChanged, 1);
    EXPECT_EQ(other->Hull, 9);
}

TEST_F(ZvApiTest, MessagesHyperJumpAndClearing)
{
    AddPlayer();
    Add("Other");
    // The escaped newline reaches WriteLog as a line break, so the log text becomes two radio
    // lines.
    Run("push.text \"one\\ntwo\"\n call WriteLog\n push.text \"face.spr\"\n push.text \"Hello\"\n"
        " push.text \"hi.wav\"\n call WriteMsg\n push.long 1\n call EnableHyperJump\n"
        " push.text \"cb_Jumped\"\n call DoHyperJump\n call DeleteAllObject\n push.long 0\n ret");
    EXPECT_EQ(battle_->RadioLines.size(), 2u);
    EXPECT_STREQ(battle_->TopText, "Hello");
    EXPECT_STREQ(battle_->TopFace(), "face.spr");
    EXPECT_STREQ(battle_->JumpCallback, "cb_Jumped");
    EXPECT_EQ(battle_->HyperState, ZVHYPER_CHARGING);
    // DeleteAllObject removes every object but the player.
    EXPECT_EQ(Names(), "player");
}

}  // namespace
