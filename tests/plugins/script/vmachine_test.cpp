/*
 * Tests of the script machine: each case writes module source through the fixture, loads it, then
 * calls a function by name on a value stack and checks the stack, the locals and values recorded
 * by game functions, and thread bookkeeping. Game functions named in "api" lines are served by the
 * test API, which records into Log() what scripts pass to it. Loading has to come before any call,
 * because a call resolves names among the loaded modules and uses their globals. Fatal run errors
 * are checked with DM_EXPECT_FATAL and by searching the report text that LastReport returns.
 */
#include "plugins/script/vdebug.h"
#include "tests/plugins/script/scripttest.h"

using namespace scripttest;

namespace {

// vm, stack, Log, capture and WriteModule come from ScriptTest; Load is the step every script test
// takes before calling into the machine.
class MachineTest : public ScriptTest {
protected:
    // Loads one module from source and builds the globals.
    CModule* Load(const std::string& source, const std::string& file = "m.vrc")
    {
        WriteModule(file, source);
        CModule* m = vm.LoadModule(file.c_str());
        // The file cache is dropped once loading is done, and globals are allocated only after
        // loading so the loaded modules' globals can be built.
        vm.FreeFileCache();
        vm.AllocGlobals();
        return m;
    }
};

// Each line gives a game function's name, result type and parameter types. Scripts call these
// names, and their parameter types decide how arguments are converted at the call.
const char kApi[] =
    "api Record void (any)\n"
    "api RecordLong void (long)\n"
    "api PeekLocals void ()\n"
    "api PushSeven long ()\n"
    "api RecordTwo void (string, float)\n";

TEST_F(MachineTest, ParametersGoToTheLocalsOfTheirTypeAndTheResultReplacesThem)
{
    // Arguments are pushed in parameter order, so a=1, s="two" and b=3. PeekLocals shows that the
    // locals are grouped by type: longs {1, 3} and strings {"two"}.
    Load(std::string(kApi) +
         "func Main long (long a, string s, long b)\n"
         "    call PeekLocals\n"
         "    push.long 11\n"
         "    push.long 99\n"
         "    ret\n"
         "end\n");
    // The result is the top value at ret (99, while 11 is dropped) and it replaces the three
    // arguments, so sp goes from 4 to 2 with -5 still at the bottom.
    stack.Push(VValue::Long(-5));  // below the call: must survive it
    stack.Push(VValue::Long(1));
    stack.Push(VValue::String(VStrDup("two")));
    stack.Push(VValue::Long(3));
    ASSERT_TRUE(vm.CallByName("Main", &stack));
    EXPECT_EQ(Log().localLongs, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(Log().localStrings, (std::vector<std::string>{"two"}));
    ASSERT_EQ(stack.sp, 2);
    EXPECT_EQ(stack.values[0].l, -5);
    EXPECT_EQ(stack.values[1].type, VT_LONG);
    EXPECT_EQ(stack.values[1].l, 99);
    EXPECT_EQ(vm.current, nullptr);
    EXPECT_EQ(vm.threadCount, 0);
}

TEST_F(MachineTest, ArgumentsAreConvertedToTheParameterTypes)
{
    Load(std::string(kApi) +
         "func Main void (long a, string s)\n"
         "    call PeekLocals\n"
         "    ret\n"
         "end\n");
    // "12abc" becomes the long 12 from its leading digits, and 42 becomes the string "42".
    stack.Push(VValue::String(VStrDup("12abc")));
    stack.Push(VValue::Long(42));
    ASSERT_TRUE(vm.CallByName("Main", &stack));
    EXPECT_EQ(Log().localLongs, (std::vector<int32_t>{12}));
    EXPECT_EQ(Log().localStrings, (std::vector<std::string>{"42"}));
    EXPECT_EQ(stack.sp, 0) << "a void function leaves nothing";
}

TEST_F(MachineTest, ReturnValueIsCastToTheReturnType)
{
    // ToText shows float-to-string conversion with two decimals ("2.50"). In ToChar, 300 is cast
    // to char and keeps 300 mod 256 = 44, and "dropped" below it is discarded. A function declared
    // any returns the date unchanged.
    Load(std::string(kApi) +
         "func ToText string ()\n push.float 2.5\n ret\nend\n"
         "func ToChar char ()\n push.text \"dropped\"\n push.long 300\n ret\nend\n"
         "func Keep any ()\n const date 77\n ret\nend\n");
    ASSERT_TRUE(vm.CallByName("ToText", &stack));
    ASSERT_EQ(stack.sp, 1);
    EXPECT_EQ(stack.values[0].type, VT_STRING);
    EXPECT_STREQ(stack.values[0].s, "2.50");
    ClearStack();
    ASSERT_TRUE(vm.CallByName("ToChar", &stack));
    ASSERT_EQ(stack.sp, 1);
    EXPECT_EQ(stack.values[0].c, 44);
    stack.sp = 0;
    ASSERT_TRUE(vm.CallByName("Keep", &stack));
    EXPECT_EQ(stack.values[0].type, VT_DATE);
    EXPECT_EQ(stack.values[0].dt, 77u);
    stack.sp = 0;
}

TEST_F(MachineTest, UnknownNameAnswersFalseAndLeavesTheStack)
{
    Load(std::string(kApi) + "func Init void ()\n ret\nend\n");
    stack.Push(VValue::Long(4));
    // An unknown name fails before anything is touched: the stack keeps its one value and no
    // thread id is used.
    EXPECT_FALSE(vm.CallByName("Missing", &stack));
    EXPECT_EQ(stack.sp, 1);
    EXPECT_EQ(stack.values[0].l, 4);
    EXPECT_EQ(vm.nextThreadId, VMachine::kFirstThreadId) << "no thread was made";
}

TEST_F(MachineTest, TheFirstModuleWithTheNameWinsAndCallsSwitchGlobals)
{
    WriteModule("b.vrc", "func Init long ()\n push.long 2\n ret\nend\nfunc OnlyB long ()\n push.long 3\n ret\nend\n");
    // a.vrc is loaded directly and b.vrc comes in by import. Init resolves to a's version (1),
    // while OnlyB, which only b defines, still resolves (3).
    Load("import b.vrc\nfunc Init long ()\n push.long 1\n ret\nend\n", "a.vrc");
    ASSERT_TRUE(vm.CallByName("Init", &stack));
    EXPECT_EQ(stack.Pop().l, 1);
    ASSERT_TRUE(vm.CallByName("OnlyB", &stack));
    EXPECT_EQ(stack.Pop().l, 3);
}

TEST_F(MachineTest, GameFunctionArgumentsAreConvertedUnlessAny)
{
    // Pushing happens in parameter order: "12" is converted to a long for RecordLong, "kept" stays
    // a string for an any parameter, and RecordTwo gets char 65 as the string "A" and long 3 as
    // the float 3.0. RecordTwo logs two entries, so five values are recorded in all.
    Load(std::string(kApi) +
         "func Main void ()\n"
         "    push.text \"12\"\n call RecordLong\n"
         "    push.text \"kept\"\n call Record\n"
         "    push.char 65\n push.long 3\n call RecordTwo\n"
         "    call PushSeven\n call Record\n"
         "    ret\n"
         "end\n");
    ASSERT_TRUE(vm.CallByName("Main", &stack));
    ASSERT_EQ(Log().values.size(), 5u);
    EXPECT_EQ(Log().values[0].type, VT_LONG);
    EXPECT_EQ(Log().values[0].l, 12);
    EXPECT_EQ(Log().values[1].type, VT_STRING);
    EXPECT_EQ(Log().texts[1], "kept");
    EXPECT_EQ(Log().texts[2], "A");
    EXPECT_EQ(Log().values[3].type, VT_FLOAT);
    EXPECT_EQ(Log().values[3].f, 3.0);
    EXPECT_EQ(Log().values[4].l, 7);
    EXPECT_EQ(stack.sp, 0);
}

TEST_F(MachineTest, AGameFunctionFoundByNameRunsWithoutConversion)
{
    Load(std::string(kApi));
    // Called directly by name, a game function gets no frame, so the char reaches RecordLong
    // unconverted.
    stack.Push(VValue::Char(5));
    ASSERT_TRUE(vm.CallByName("RecordLong", &stack));
    ASSERT_EQ(Log().values.size(), 1u);
    EXPECT_EQ(Log().values[0].type, VT_CHAR) << "no frame: the argument keeps its type";
}

TEST_F(MachineTest, ResetGlobalsClearsNumbersAndKeepsStrings)
{
    // A fresh string global points at SharedEmptyString. ResetGlobals then zeroes the long, float,
    // char and resource globals but leaves the date (99) and the string as they were.
    CModule* m = Load("global long n\nglobal string s\nglobal float f\nglobal char c\nglobal resource r\n"
                      "global date d\nfunc Init void ()\n ret\nend\n");
    VarBlock* g = vm.GlobalsOf(m);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->strings[0], SharedEmptyString);
    g->longs[0] = 5;
    g->floats[0] = 1.5;
    g->chars[0] = 2;
    g->resources[0] = 8;
    g->dates[0] = 99;
    g->strings[0] = VStrDup("previous run");
    vm.ResetGlobals();
    EXPECT_EQ(g->longs[0], 0);
    EXPECT_EQ(g->floats[0], 0.0);
    EXPECT_EQ(g->chars[0], 0);
    EXPECT_EQ(g->resources[0], 0u);
    EXPECT_EQ(g->dates[0], 99u);
    EXPECT_STREQ(g->strings[0], "previous run");
}

// Frames are reused from call to call: every call still starts with zeroed locals and
// empty strings, and a live caller's locals stay untouched by the frames of its callees.
TEST_F(MachineTest, EveryCallStartsWithFreshLocalsWhileCallersKeepTheirs)
{
    // In Set, x and s are parameters and l and t are declared locals. Each store is followed by
    // drop, so store leaves its value on the stack. Outer sets its local k to 7 and calls Set; its
    // PeekLocals afterwards must still see {7}.
    Load(std::string(kApi) +
         "func Set void (long x, string s)\n"
         "    local long l\n local string t\n"
         "    call PeekLocals\n"
         "    load x\n store l\n drop\n load s\n store t\n drop\n"
         "    ret\n"
         "end\n"
         "func Outer void ()\n"
         "    local long k\n"
         "    push.long 7\n store k\n drop\n"
         "    push.long 2\n push.text \"inner\"\n call Set\n"
         "    call PeekLocals\n"
         "    ret\n"
         "end\n");
    // The second round runs on reused frames and must see the same zeroed longs and empty strings
    // as the first.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        stack.Push(VValue::Long(5));
        stack.Push(VValue::String(VStrDup("first")));
        ASSERT_TRUE(vm.CallByName("Set", &stack));
        EXPECT_EQ(Log().localLongs, (std::vector<int32_t>{5, 0}));
        EXPECT_EQ(Log().localStrings, (std::vector<std::string>{"first", ""}));
        ASSERT_TRUE(vm.CallByName("Outer", &stack));
        EXPECT_EQ(Log().localLongs, (std::vector<int32_t>{7})) << "the caller's local after its callee returned";
        EXPECT_EQ(stack.sp, 0);
        EXPECT_EQ(vm.threadCount, 0);
    }
}

// Calls from script to script, nested and recursive: arguments of their parameters'
// types go into the callee's locals as they are and others are converted; results of
// the function's type come back as they are and others are converted; what a void
// function leaves on the stack is dropped; every frame goes back for reuse.
TEST_F(MachineTest, ScriptToScriptCallsPassArgumentsAndResults)
{
    // Mix(10, 1.5, 3, 4) puts only a and b among the longs, {10, 4}, and returns 10 - 4 = 6.
    // AsFloat turns the long 7 into 7.0. Leftovers leaves two values that are dropped because it
    // is void. Fact gets "5" converted to 5 and returns 5 * 4 * 3 * 2 * 1 = 120 through recursion:
    // below 2 it returns 1, otherwise n * Fact(n - 1).
    Load(std::string(kApi) +
         "func Mix long (long a, float f, char c, long b)\n"
         "    call PeekLocals\n"
         "    load a\n load b\n sub\n ret\n"
         "end\n"
         "func AsFloat float (long a)\n load a\n ret\nend\n"
         "func Leftovers void (long a)\n load a\n load a\n ret\nend\n"
         "func Fact long (long n)\n"
         "    load n\n push.long 2\n lt\n jf more\n push.long 1\n ret\n"
         "more: load n\n load n\n push.long 1\n sub\n call Fact\n mul\n ret\n"
         "end\n"
         "func Main long ()\n"
         "    push.long 10\n push.float 1.5\n push.char 3\n push.long 4\n call Mix\n call Record\n"
         "    push.long 7\n call AsFloat\n call Record\n"
         "    push.long 1\n call Leftovers\n"
         "    push.text \"5\"\n call Fact\n"
         "    ret\n"
         "end\n");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The log is reset so that each round's checks see only that round's records.
        Log() = ApiLog{};
        ASSERT_TRUE(vm.CallByName("Main", &stack));
        EXPECT_EQ(Log().localLongs, (std::vector<int32_t>{10, 4}));
        ASSERT_EQ(Log().values.size(), 2u);
        EXPECT_EQ(Log().values[0].type, VT_LONG);
        EXPECT_EQ(Log().values[0].l, 6);
        EXPECT_EQ(Log().values[1].type, VT_FLOAT);
        EXPECT_EQ(Log().values[1].f, 7.0);
        ASSERT_EQ(stack.sp, 1);
        EXPECT_EQ(stack.values[0].type, VT_LONG);
        EXPECT_EQ(stack.values[0].l, 120);
        stack.sp = 0;
        EXPECT_EQ(vm.threadCount, 0);
    }
}

TEST_F(MachineTest, SpawnRunsTheNewThreadToItsEndFirst)
{
    Load(std::string(kApi) +
         "func Child void (long x)\n"
         "    push.long 100\n call Record\n"
         "    ret\n"
         "end\n"
         "func Main void ()\n"
         "    push.long 5\n"
         "    spawn Child\n"
         "    call Record\n"   // the thread id
         "    call Record\n"   // the argument stays on the spawner's stack
         "    ret\n"
         "end\n");
    // The calling thread takes kFirstThreadId and the spawned Child the next id. Child records 100
    // before Main records the id that spawn pushed, and then the 5 that was left under it.
    ASSERT_TRUE(vm.CallByName("Main", &stack));
    ASSERT_EQ(Log().values.size(), 3u);
    EXPECT_EQ(Log().values[0].l, 100) << "the child ran before the spawner went on";
    EXPECT_EQ(Log().values[1].l, static_cast<int32_t>(VMachine::kFirstThreadId + 1));
    EXPECT_EQ(Log().values[2].l, 5);
    EXPECT_EQ(vm.threadCount, 0) << "finished threads are reclaimed after the call";
    ASSERT_TRUE(vm.CallByName("Main", &stack));
    // The second run's main thread takes kFirstThreadId + 2 and its child + 3. Values 3 to 5 are
    // that run's records, so values[4] is the new id.
    EXPECT_EQ(Log().values[4].l, static_cast<int32_t>(VMachine::kFirstThreadId + 3)) << "ids are never reused";
}

// Nested(name): a game function that calls the script function of that name by name
// on the caller's stack (its result, if any, is the game function's).
int Nested(VStack* stack)
{
    // The name is the top value; whatever lies below it becomes the called function's arguments on
    // the same stack.
    VValue name = stack->Pop();
    VMachineInstance->CallByName(name.s, stack);
    // The popped name is released here because the value was taken off the stack.
    VValueRelease(name);
    return -1;
}

int RecordNested(VStack* stack)
{
    Log().values.push_back(stack->Pop());
    return -1;
}

// A null pair ends the table.
const ApiEntry kNestedApi[] = {{"Record", RecordNested}, {"Nested", Nested}, {nullptr, nullptr}};

TEST_F(MachineTest, AScriptCalledFromAGameFunctionRunsToItsEndAndTheCallerGoesOn)
{
    // This test swaps in its own table, so Record and Nested are served by the two functions
    // above.
    vm.SetApiTable(kNestedApi);
    Load("api Record void (long)\n"
         "api Nested long (long, string)\n"
         "func Child void (long y)\n push.long 200\n call Record\n ret\nend\n"
         "func Leaf void ()\n push.long 300\n call Record\n ret\nend\n"
         // Spawns a thread and runs a second nesting level inside the first.
         "func Inner long (long x)\n"
         "    push.long 100\n call Record\n"
         "    push.long 0\n spawn Child\n call Record\n drop\n"
         "    push.long 0\n push.text \"Leaf\"\n call Nested\n drop\n"
         "    load x\n push.long 1\n add\n ret\n"
         "end\n"
         "func Main long ()\n"
         "    push.long 41\n push.text \"Inner\"\n call Nested\n call Record\n"
         "    push.long 5\n call Record\n"
         "    push.long 9\n ret\n"
         "end\n");
    ASSERT_TRUE(vm.CallByName("Main", &stack));
    std::vector<int32_t> seen;
    for (const VValue& v : Log().values) seen.push_back(v.l);
    // Main's thread is kFirstThreadId, Inner's + 1 and Child's + 2. Inner returns 41 + 1 = 42,
    // which Nested leaves for Main to record.
    const int32_t child = static_cast<int32_t>(VMachine::kFirstThreadId + 2);
    EXPECT_EQ(seen, (std::vector<int32_t>{100, 200, child, 300, 42, 5}))
        << "the nested call ran whole, with its spawned thread, before its caller went on";
    ASSERT_EQ(stack.sp, 1);
    EXPECT_EQ(stack.values[0].l, 9);
    EXPECT_EQ(vm.threadCount, 0) << "every thread of both levels is reclaimed";
    EXPECT_EQ(vm.current, nullptr);
    ClearStack();
    // The machine is whole afterwards: the same call again, ids going on.
    Log() = ApiLog{};
    ASSERT_TRUE(vm.CallByName("Main", &stack));
    ASSERT_EQ(Log().values.size(), 6u);
    // The first run used kFirstThreadId to + 3 (Main, Inner, Child, Leaf). The second run
    // therefore starts at + 4, and its Child is + 6.
    EXPECT_EQ(Log().values[2].l, static_cast<int32_t>(VMachine::kFirstThreadId + 6));
    EXPECT_EQ(vm.threadCount, 0);
}

TEST_F(MachineTest, ThreadRingLinksNewThreadsAfterTheCurrent)
{
    // The first thread becomes current. Each later thread is linked right after current, so the
    // ring is a → c → b → a. Only a thread made with true gets its own stack.
    VThread* a = vm.NewThread(false);
    VThread* b = vm.NewThread(true);
    VThread* c = vm.NewThread(false);
    EXPECT_EQ(vm.current, a);
    EXPECT_EQ(a->id, VMachine::kFirstThreadId);
    EXPECT_EQ(b->id, VMachine::kFirstThreadId + 1);
    EXPECT_EQ(a->next, c);
    EXPECT_EQ(c->next, b);
    EXPECT_EQ(b->next, a);
    EXPECT_EQ(a->prev, b);
    ASSERT_NE(b->stack, nullptr);
    EXPECT_EQ(a->stack, nullptr);
    // Destroying the current thread leaves no current thread and closes the ring around it: c ↔ b,
    // with two threads left.
    vm.DestroyThread(a);
    EXPECT_EQ(vm.current, nullptr);
    EXPECT_EQ(c->next, b);
    EXPECT_EQ(b->next, c);
    EXPECT_EQ(vm.threadCount, 2);
}

TEST_F(MachineTest, JumpsAndConstantPushes)
{
    // The jump skips the illegal instruction. push.byte 0xFF gives the long -1 and const char 0xFF
    // gives the char -1. The 1 left by the final pushes and drop is discarded because Main is
    // void, so sp ends at 0.
    Load(std::string(kApi) +
         "func Main void ()\n"
         "    jmp over\n"
         "    byte 0x52\n"          // skipped illegal instruction
         "over:\n"
         "    push.byte 0xFF\n call Record\n"
         "    const char 0xFF\n call Record\n"
         "    const float 1.25\n call Record\n"
         "    push.char 7\n cast long\n call Record\n"
         "    funcref Main\n call Record\n"
         "    push.long 1\n push.long 2\n drop\n"
         "    ret\n"
         "end\n");
    ASSERT_TRUE(vm.CallByName("Main", &stack));
    ASSERT_EQ(Log().values.size(), 5u);
    EXPECT_EQ(Log().values[0].type, VT_LONG);
    EXPECT_EQ(Log().values[0].l, -1);
    EXPECT_EQ(Log().values[1].type, VT_CHAR);
    EXPECT_EQ(Log().values[1].c, -1);
    EXPECT_EQ(Log().values[2].f, 1.25);
    EXPECT_EQ(Log().values[3].type, VT_LONG);
    EXPECT_EQ(Log().values[4].l, 5) << "module 0, slot 5";
    EXPECT_EQ(stack.sp, 0);
}

// what labels the trace, body is spliced in as Main's code, and message is the line expected under
// RUNERROR.
struct RunErrorCase {
    const char* what;
    const char* body;
    const char* message;
};

TEST_F(MachineTest, RunErrorsEndTheProgramWithTheirMessages)
{
    const RunErrorCase cases[] = {
        {"illegal instruction", " byte 0x52\n ret\n", "Illegal Instruction"},
        {"cast of a date to string", " const date 1\n cast string\n ret\n", "error in type casting"},
        {"cast to void", " push.long 1\n cast void\n ret\n", "Invalid Lvalue:error in type casting"},
        {"code runs off its end", " push.long 1\n", "Instruction outside the code"},
        {"jump before the code", " jmp -32768\n", "Instruction outside the code"},
        {"call of a slot beyond the table", " call 77\n ret\n", "Bad function slot"},
        {"bad constant type", " byte 0x43 2\n ret\n", "Bad constant type"},
        {"void parameter", " push.long 1\n call VoidParam\n ret\n", "Invalid Lvalue:Rval->Lval"},
        {"any parameter", " push.long 1\n call AnyParam\n ret\n", "Invalid Lvalue"},
        {"game function argument", " const date 3\n push.long 1\n call RecordTwo\n ret\n", "param conv to api call"},
    };
    for (const RunErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case runs on its own machine and stack, set up the same way as Load. The global
        // VMachineInstance is pointed at it and restored to the fixture's vm after the loop.
        VMachine machine;
        VMachineInstance = &machine;
        machine.SetApiTable(kTestApi);
        WriteModule("e.vrc", std::string(kApi) + "func VoidParam void (void v)\n ret\nend\n" +
                                 "func AnyParam void (any v)\n ret\nend\n" + "func Main void ()\n" + c.body +
                                 "end\n");
        machine.LoadModule("e.vrc");
        machine.AllocGlobals();
        capture.Clear();
        VStack local;
        DM_EXPECT_FATAL(machine.CallByName("Main", &local), 1);
        std::string report = LastReport();
        // Every report has the panic header, the message indented four spaces under RUNERROR, and
        // a frame line for Main.
        EXPECT_NE(report.find("VORC PANIC\nPANIC RunError/Runerror\n"), std::string::npos) << report;
        EXPECT_NE(report.find(std::string("RUNERROR\n    ") + c.message + "\n"), std::string::npos) << report;
        EXPECT_NE(report.find("    | Main(..)   0x"), std::string::npos) << report;
        // Values the failed run left on the local stack are dropped before it goes out of scope.
        local.DropTo(0);
    }
    VMachineInstance = &vm;
}

TEST_F(MachineTest, RunErrorListsTheFramesFromTheFailingOne)
{
    Load(std::string(kApi) + "func Inner void ()\n byte 0x52\n ret\nend\nfunc Init void ()\n call Inner\n ret\nend\n");
    DM_EXPECT_FATAL(vm.CallByName("Init", &stack), 1);
    // Frames are listed from the failing function outward: Inner first, then its caller Init, each
    // with its own instruction offset.
    EXPECT_NE(LastReport().find("RUNERROR\n    Illegal Instruction\n    |\n"
                                "    | Inner(..)   0x0001 ip (No lineinfo file)\n"
                                "    | Init(..)   0x0003 ip (No lineinfo file)\n"
                                "--------------- --- -- -\n"),
              std::string::npos)
        << LastReport();
}

TEST_F(MachineTest, ACallNeedsItsArgumentsOnTheStack)
{
    Load(std::string(kApi) + "func Two void (long a, long b)\n ret\nend\n");
    stack.Push(VValue::Long(1));
    // Two parameters but only one argument: the call is fatal on the sp check, and the stack keeps
    // its single value.
    DM_EXPECT_FATAL(vm.CallByName("Two", &stack), 1);
    EXPECT_NE(LastReport().find("\nsp\n"), std::string::npos) << LastReport();
    EXPECT_EQ(stack.sp, 1);
}

TEST_F(MachineTest, ReturningWithoutAResultIsAnUnderflow)
{
    // A long function that pushes nothing before ret fails the same sp check when its result is
    // taken.
    Load(std::string(kApi) + "func F long ()\n ret\nend\n");
    DM_EXPECT_FATAL(vm.CallByName("F", &stack), 1);
    EXPECT_NE(LastReport().find("\nsp\n"), std::string::npos) << LastReport();
}

TEST_F(MachineTest, StackOverflowInsideAScriptIsFatal)
{
    std::string body;
    // 101 pushes are enough to fail the sp < LStackLen check.
    for (int i = 0; i < 101; ++i) body += " push.byte 1\n";
    Load(std::string(kApi) + "func F void ()\n" + body + " ret\nend\n");
    DM_EXPECT_FATAL(vm.CallByName("F", &stack), 1);
    EXPECT_NE(LastReport().find("sp < LStackLen"), std::string::npos) << LastReport();
    stack.sp = 0;
}

TEST_F(MachineTest, PromotionBringsOperandsToTheHigherRank)
{
    Load(std::string(kApi) + "func F void ()\n ret\nend\n");
    // Promote is called on a frame that has only a thread set; a thread made with false has no
    // stack of its own.
    VThread* thread = vm.NewThread(false);
    VFrame frame;
    frame.thread = thread;
    VValue left = VValue::Long(5), right = VValue::String(VStrDup("a"));
    // String ranks above long, so the left operand is converted to "5" and both strings must be
    // freed by the test.
    EXPECT_EQ(frame.Promote(left, right, "Instruction Add"), VT_STRING);
    EXPECT_STREQ(left.s, "5");
    VStrFree(left.s);
    VStrFree(right.s);
    left = VValue::Long(5);
    right = VValue::Resource(3);
    EXPECT_EQ(frame.Promote(left, right, "x"), VT_LONG) << "equal ranks: nothing converted";
    EXPECT_EQ(right.type, VT_RESOURCE);
    left = VValue::Char(2);
    right = VValue::Long(9);
    EXPECT_EQ(frame.Promote(left, right, "x"), VT_LONG);
    EXPECT_EQ(left.type, VT_LONG);
    left = VValue::Resource(3);
    right = VValue::Long(2);
    // In * and /, a resource is converted to long instead of ranking equal to it as in Promote.
    EXPECT_EQ(frame.PromoteMulDiv(left, right, "I_Mul"), VT_LONG) << "a resource ranks 0 in * and /";
    EXPECT_EQ(left.type, VT_LONG);
    left = VValue::Long(5);
    right = VValue::Float(0.5);
    EXPECT_EQ(frame.PromoteMulDiv(left, right, "I_Mul"), VT_FLOAT);
    EXPECT_EQ(left.f, 5.0);
    left = VValue::Date(1);
    right = VValue::String(VStrDup("x"));
    // A date cannot be promoted to string; the report names the operation passed as the third
    // argument.
    DM_EXPECT_FATAL(frame.Promote(left, right, "Instruction Add"), 1);
    EXPECT_NE(LastReport().find("in somewhere else\n    | 'Instruction Add'\n"), std::string::npos) << LastReport();
    VStrFree(right.s);
}

TEST_F(MachineTest, StoresIntoVariablesCheckTheirBounds)
{
    Load(std::string(kApi) + "func F void ()\n ret\nend\n");
    VThread* thread = vm.NewThread(false);
    VFrame frame;
    frame.thread = thread;
    VarBlock block;
    // The block has one string slot and one long slot, and Alloc(false) makes their storage.
    block.SetCount(VT_STRING, 1);
    block.SetCount(VT_LONG, 1);
    block.Alloc(false);
    VValue v = VValue::Long(12);
    // ConvertRtoL converts the value itself to the slot's type, leaving v as "12", and stores a
    // separate copy in the slot.
    frame.ConvertRtoL(block, VT_STRING, v, 0, true);
    EXPECT_STREQ(block.strings[0], "12");
    EXPECT_STREQ(v.s, "12");
    EXPECT_NE(v.s, block.strings[0]) << "the slot keeps its own copy";
    VStrFree(v.s);
    struct {
        int type;
        int index;
        bool bounds;
        const char* message;
    } cases[] = {
        {VT_LONG, -1, true, "ConvertRtoL: AlulInedexeles"},
        {VT_LONG, 1, true, "tulindex (long)"},
        {VT_LONG, 1, false, "tulindex (long)"},
        {VT_RESOURCE, 0, true, "tulindex (resource)"},
        {VT_ANY, 0, false, "Invalid Lvalue"},
    };
    for (auto& c : cases) {
        capture.Clear();
        VValue x = VValue::Long(1);
        DM_EXPECT_FATAL(frame.ConvertRtoL(block, c.type, x, c.index, c.bounds), 1);
        EXPECT_NE(LastReport().find(std::string("'") + c.message + "'"), std::string::npos) << LastReport();
    }
}

}  // namespace
