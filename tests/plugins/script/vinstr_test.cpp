// The instruction set: tables of assembled snippets with their result or the text of
// the report that ends them.
#include "plugins/script/vscriptobject.h"
#include "tests/plugins/script/scripttest.h"

#include <memory>

using namespace scripttest;

namespace {

// One row of a table: an assembled snippet and the exact text RunSnippet answers for it. That text
// is either the result as type and value ("long:7") or the "runerror:" or "panic:" report that
// ended the run.
struct Case {
    const char* body;
    const char* expected;
};

// Adds table checks to ScriptTest. Each row runs as its own snippet, and a failing row's body is
// streamed into the failure message so it can be told from the others.
class InstructionTest : public ScriptTest {
protected:
    // Runs every case in [begin, end) with the same parameter and declaration text and no
    // arguments; an empty range checks nothing.
    void Check(const Case* begin, const Case* end, const std::string& params = "", const std::string& decls = "")
    {
        for (const Case* c = begin; c != end; ++c) EXPECT_EQ(RunSnippet(c->body, params, {}, decls), c->expected) << c->body;
    }
    // Takes the table's length from the array type, so a local table can be passed whole; it
    // forwards to the range form.
    template <size_t N>
    void Check(const Case (&cases)[N], const std::string& params = "", const std::string& decls = "")
    {
        Check(cases, cases + N, params, decls);
    }
};

// Longs wrap at 32 bits and chars as signed 8 bits, so 100 + 100 = 200 becomes 200 - 256 = -56.
// Mixed operands promote: char with long gives long, and long with float gives float. A number
// added to text joins as text ("5a"). A text operand of and is read as a number ("12" & 10 = 8),
// and a resource added to a long gives a long.
TEST_F(InstructionTest, ArithmeticWrapsAndPromotes)
{
    // Division truncates toward zero (-7 / 2 = -3, -7 mod 3 = -1). The overflowing INT_MIN / -1
    // gives INT_MIN with remainder 0, and -128 / -1 on chars stays -128. Shift counts act modulo
    // 32 (1 shl 33 = 2, -16 shr 34 = -4), and shr keeps the sign. not is logical and gives a long
    // for text and float operands. neg is the bitwise complement (0 gives -1, 5 gives -6), and
    // land and lor push a char 0 or 1.
    const Case cases[] = {
        {"push.long 0x7FFFFFFF\n push.long 1\n add\n ret", "long:-2147483648"},
        {"push.long -2147483648\n push.long 1\n sub\n ret", "long:2147483647"},
        {"push.long 10\n push.long 4\n sub\n ret", "long:6"},
        {"push.long 65536\n push.long 65536\n mul\n ret", "long:0"},
        {"push.char 100\n push.char 100\n add\n ret", "char:-56"},
        {"push.char 16\n push.char 16\n mul\n ret", "char:0"},
        {"push.char 5\n push.long 7\n add\n ret", "long:12"},
        {"push.long 5\n push.float 0.5\n add\n ret", "float:5.5"},
        {"push.long 3\n push.float 1.5\n mul\n ret", "float:4.5"},
        {"push.long 5\n push.text \"a\"\n add\n ret", "string:5a"},
        {"push.text \"ab\"\n push.text \"cd\"\n add\n ret", "string:abcd"},
        {"push.long 2\n push.long 5\n cast resource\n add\n ret", "long:7"},
        {"push.long -7\n push.long 3\n mod\n ret", "long:-1"},
        {"push.long -7\n push.long 2\n div\n ret", "long:-3"},
        {"push.float 1\n push.float 4\n div\n ret", "float:0.25"},
        {"push.char -128\n push.char -1\n div\n ret", "char:-128"},
        {"push.long -2147483648\n push.long -1\n div\n ret", "long:-2147483648"},
        {"push.long -2147483648\n push.long -1\n mod\n ret", "long:0"},
        {"push.text \"12\"\n push.long 10\n and\n ret", "long:8"},
        {"push.long 12\n push.long 10\n or\n ret", "long:14"},
        {"push.long 12\n push.long 10\n xor\n ret", "long:6"},
        {"push.long 1\n push.long 33\n shl\n ret", "long:2"},
        {"push.long 1\n push.long 31\n shl\n ret", "long:-2147483648"},
        {"push.long -16\n push.long 2\n shr\n ret", "long:-4"},
        {"push.long -16\n push.long 34\n shr\n ret", "long:-4"},
        {"push.char -128\n push.long 1\n shr\n ret", "char:-64"},
        {"push.char 64\n push.long 1\n shl\n ret", "char:-128"},
        {"push.long 0\n not\n ret", "long:1"},
        {"push.long 5\n not\n ret", "long:0"},
        {"push.char 0\n not\n ret", "char:1"},
        {"push.text \"0\"\n not\n ret", "long:1"},
        {"push.float 2.5\n not\n ret", "long:0"},
        {"push.long 0\n neg\n ret", "long:-1"},
        {"push.char 5\n neg\n ret", "char:-6"},
        {"push.long 2\n push.long 0\n land\n ret", "char:0"},
        {"push.long 2\n push.text \"3\"\n land\n ret", "char:1"},
        {"push.long 2\n push.long 0\n lor\n ret", "char:1"},
        {"push.char 0\n push.long 0\n lor\n ret", "char:0"},
    };
    Check(cases);
}

// Each comparison pushes a char 0 or 1 after bringing both operands to one type. So text "5"
// equals long 5 in either order, 5 < 5.5 compares as floats, and char -1 < long 1 keeps the sign.
TEST_F(InstructionTest, ComparisonsPushCharsAfterPromotion)
{
    // Text compares by its characters ("abc" < "abd"). Two dates act as equal whatever their
    // numbers: with 1 and 2, le, ge and eq are true and lt, gt and ne are false. Resources are
    // equal when their handles match, and a binary equals a long of the same number. Ordering two
    // resources is the "void related" error.
    const Case cases[] = {
        {"push.text \"5\"\n push.long 5\n eq\n ret", "char:1"},
        {"push.long 5\n push.text \"5\"\n eq\n ret", "char:1"},
        {"push.long 5\n push.float 5.0\n eq\n ret", "char:1"},
        {"push.long 5\n push.float 5.5\n lt\n ret", "char:1"},
        {"push.long 4\n push.long 5\n lt\n ret", "char:1"},
        {"push.long 4\n push.long 5\n gt\n ret", "char:0"},
        {"push.long 5\n push.long 5\n le\n ret", "char:1"},
        {"push.long 5\n push.long 5\n ge\n ret", "char:1"},
        {"push.long 6\n push.long 5\n le\n ret", "char:0"},
        {"push.char -1\n push.long 1\n lt\n ret", "char:1"},
        {"push.text \"abc\"\n push.text \"abd\"\n lt\n ret", "char:1"},
        {"push.text \"abc\"\n push.text \"abd\"\n eq\n ret", "char:0"},
        {"push.text \"abc\"\n push.text \"abc\"\n ne\n ret", "char:0"},
        {"const date 1\n const date 2\n lt\n ret", "char:0"},
        {"const date 1\n const date 2\n gt\n ret", "char:0"},
        {"const date 1\n const date 2\n le\n ret", "char:1"},
        {"const date 1\n const date 2\n ge\n ret", "char:1"},
        {"const date 1\n const date 2\n eq\n ret", "char:1"},
        {"const date 1\n const date 2\n ne\n ret", "char:0"},
        {"push.long 9\n cast resource\n push.long 9\n cast resource\n eq\n ret", "char:1"},
        {"push.long 9\n cast resource\n push.long 8\n cast resource\n ne\n ret", "char:1"},
        {"push.long 9\n cast binary\n push.long 9\n eq\n ret", "char:1"},
        {"push.long 9\n cast resource\n push.long 8\n cast resource\n lt\n ret", "runerror:void related"},
    };
    Check(cases);
}

// jf pops its condition and jumps when it is false: float 0.5 counts as true, char 0 as false, and
// text is a run error. case compares the top two values and jumps to its label when they differ,
// falling through on a match. For example, 3 and 3 reach the next line while 3 and 4 jump. Equal
// text, "3" against 3, and two dates (3 and 4) all match.
TEST_F(InstructionTest, ControlFlow)
{
    const Case cases[] = {
        // jf: D = 2 goes on right after the instruction either way; D = 0 lands on the field.
        {"push.long 0\n jf 2\n push.long 7\n ret", "long:7"},
        {"push.long 1\n jf 2\n push.long 7\n ret", "long:7"},
        {"push.long 1\n jf 0\n push.long 7\n ret", "long:7"},
        {"push.long 0\n jf 0\n push.long 7\n ret", "runerror:Illegal Instruction"},
        {"push.float 0.5\n jf no\n push.text \"yes\"\n ret\nno: push.text \"no\"\n ret", "string:yes"},
        {"push.char 0\n jf no\n push.text \"yes\"\n ret\nno: push.text \"no\"\n ret", "string:no"},
        {"push.text \"x\"\n jf no\nno: ret", "runerror:Not logical var used in If"},
        // case keeps the switch value whether it matches or not.
        {"push.long 3\n push.long 3\n case next\n ret\nnext: push.long 9\n ret", "long:3"},
        {"push.long 3\n push.long 4\n case next\n push.long 9\n ret\nnext: ret", "long:3"},
        {"push.long 3\n push.long 3\n case next\n push.long 9\n ret\nnext: ret", "long:9"},
        {"push.text \"b\"\n push.text \"b\"\n case next\n drop\n push.long 1\n ret\nnext: drop\n push.long 0\n ret",
         "long:1"},
        {"push.long 3\n push.text \"3\"\n case next\n drop\n push.long 1\n ret\nnext: drop\n push.long 0\n ret",
         "long:1"},
        {"const date 3\n const date 4\n case next\n drop\n push.long 1\n ret\nnext: drop\n push.long 0\n ret",
         "long:1"},
        // A loop: the sum of 1..10.
        {"top: inc i\n load s\n load i\n add\n store s\n drop\n load i\n push.long 10\n lt\n jf done\n jmp top\n"
         "done: load s\n ret",
         "long:55"},
    };
    // Each body gets these two locals in front, and the loop row relies on them starting at 0, so
    // the first inc makes i 1. That row drops the value each store leaves before loading i for the
    // test.
    const std::string locals = "local long i\nlocal long s\n";
    for (const Case& c : cases) {
        EXPECT_EQ(RunSnippet(locals + c.body), c.expected) << c.body;
    }
}

// range pops two bounds and jumps to its label when the value lies outside them. The bounds
// themselves count as inside: 1 and 5 are in, 0 and 6 out. Float 5.5 is out, text is read as a
// number, and a date is in whatever its number. Because the high bound is popped first, pushing 5
// then 1 makes the range 5..1, so 3 lies outside it and the last check returns 0.
TEST_F(InstructionTest, CaseRangeMatchesFromLowToHigh)
{
    const struct {
        const char* value;
        const char* expected;
    } cases[] = {
        {"push.long 1", "string:in"},     {"push.long 3", "string:in"},   {"push.long 5", "string:in"},
        {"push.long 6", "string:out"},    {"push.long 0", "string:out"},  {"push.char 5", "string:in"},
        {"push.float 5.5", "string:out"}, {"push.text \"2\"", "string:in"}, {"push.text \"6\"", "string:out"},
        {"const date 99", "string:in"},
    };
    for (const auto& c : cases) {
        // The tested value goes under the bounds 1 and 5. Both branches drop it before pushing
        // their text, so it stays on the stack across the jump.
        std::string body = std::string(c.value) +
                           "\n push.long 1\n push.long 5\n range out\n drop\n push.text \"in\"\n ret\n"
                           "out: drop\n push.text \"out\"\n ret";
        EXPECT_EQ(RunSnippet(body), c.expected) << c.value;
    }
    // The high bound is popped first.
    EXPECT_EQ(RunSnippet("push.long 3\n push.long 5\n push.long 1\n range out\n push.long 1\n ret\nout: push.long 0\n ret"),
              "long:0");
}

// push.byte sign-extends 0xFF to long -1, and const char 0xFF is char -1. cast char keeps the low
// eight bits, so 300 becomes 300 - 256 = 44. The raw byte row is an instruction whose constant
// type the machine rejects.
TEST_F(InstructionTest, ConstantsAndCasts)
{
    const Case cases[] = {
        {"push.byte 0xFF\n ret", "long:-1"},     {"const char 0xFF\n ret", "char:-1"},
        {"const long -2\n ret", "long:-2"},      {"const date 77\n ret", "date:77"},
        {"push.char 7\n cast long\n ret", "long:7"}, {"push.long 300\n cast char\n ret", "char:44"},
        {"byte 0x43 2\n ret", "runerror:Bad constant type"},
    };
    Check(cases);
}

// Locals are kept in one block per type, so the three longs of a come before x. A subscript of 3
// therefore reaches x, while 4 is past the long block. A text index is read as a number ("1"
// stores into a[1]), and a negative index gets a different report than one too large. An address
// whose type or block code the machine doesn't know is "bad var block definition". inc wraps as
// add does (long max to min, char 127 to -128), two decs take a zeroed float to -2, and a string
// can't be incremented.
TEST_F(InstructionTest, VariablesAndOffsets)
{
    // Every body follows these declarations, and each local starts at zero, which the load of
    // local:long:3 and the float decs rely on.
    const std::string locals = "local long a[3]\nlocal string t\nlocal float f\nlocal char c\nlocal long x\n";
    const Case cases[] = {
        {"push.long 4\n store x\n ret", "long:4"},  // the store leaves the value
        {"push.text \"5\"\n store x\n drop\n load x\n ret", "long:5"},
        {"push.long 7\n push.long 2\n storex a\n drop\n push.long 2\n loadx a\n ret", "long:7"},
        {"push.long 7\n push.text \"1\"\n storex a\n drop\n load local:long:1\n ret", "long:7"},
        {"push.long 3\n loadx a\n ret", "long:0"},  // a[3] is x, the next long
        {"push.long 4\n loadx a\n ret", "runerror:tulindex (long)"},
        {"push.long -1\n loadx a\n ret", "runerror:ConvertRtoL: AlulInedexeles"},
        {"push.long 1\n push.long 4\n storex a\n ret", "runerror:tulindex (long)"},
        {"push.long 1\n push.long -1\n storex a\n ret", "runerror:ConvertRtoL: AlulInedexeles"},
        {"load local:long:3\n ret", "long:0"},
        {"load local:long:4\n ret", "runerror:tulindex (long)"},
        {"load global:long:0\n ret", "runerror:tulindex (long)"},
        {"load local:date:0\n ret", "runerror:tulindex (date)"},
        {"load local:5:0\n ret", "runerror:bad var block definition"},
        {"byte 0x56 0x80 0 0\n ret", "runerror:bad var block definition"},
        {"push.long 0\n elem local:6:0\n ret", "runerror:bad var block definition"},
        {"push.long 0x7FFFFFFF\n store x\n drop\n inc x\n load x\n ret", "long:-2147483648"},
        {"push.char 127\n store c\n drop\n inc c\n load c\n ret", "char:-128"},
        {"dec f\n dec f\n load f\n ret", "float:-2"},
        {"inc t\n ret", "runerror:Variable can't be incremented"},
        {"dec local:long:9\n ret", "runerror:tulindex (long)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunSnippet(locals + c.body), c.expected) << c.body;
    }
}

// elem reads the character code at an index (1 gives 'b', 98) and gives char 0 at or past the end.
// storeelem past the end pads with spaces: 'A' at 5 turns "abc" into "abc  A". It stores a long as
// its character (90 gives 'Z') and leaves the stored value as its result. Indexes up to 32766 are
// accepted, while 32767 and any negative index are the bad-index error. An empty string can't be
// written into.
TEST_F(InstructionTest, StringSubscriptsStayInsideTheText)
{
    // t holds "abc" before every body and empty is never assigned; the drop removes the value the
    // store leaves.
    const std::string setup = "local string t\nlocal string empty\n push.text \"abc\"\n store t\n drop\n";
    const Case cases[] = {
        {"push.long 1\n elem t\n ret", "char:98"},
        {"push.long 3\n elem t\n ret", "char:0"},
        {"push.long 99\n elem t\n ret", "char:0"},
        {"push.long -1\n elem t\n ret", "runerror:Bad index in (string)[ ]"},
        {"push.char 65\n push.long 5\n storeelem t\n drop\n load t\n ret", "string:abc  A"},
        {"push.char 65\n push.long 1\n storeelem t\n ret", "char:65"},
        {"push.long 90\n push.long 0\n storeelem t\n drop\n load t\n ret", "string:Zbc"},
        {"push.char 65\n push.long -1\n storeelem t\n ret", "runerror:Bad index in (string)[ ]"},
        {"push.char 65\n push.long 32766\n storeelem t\n drop\n push.long 32766\n elem t\n ret", "char:65"},
        {"push.char 65\n push.long 32767\n storeelem t\n ret", "runerror:Bad index in (string)[ ]"},
        {"push.char 65\n push.long 0\n storeelem empty\n ret", "runerror:Empty string in lval"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunSnippet(setup + c.body), c.expected) << c.body;
    }
}

}  // namespace

namespace {

// Dates can't be added or subtracted (a panic naming the routine), and neither can resources or
// binaries. Text can't be subtracted, multiplied or divided. A zero divisor in div or mod is an
// error for longs, chars and a date, while a date cast to binary as divisor is a conversion error
// instead. Shifts need an integer on the left but take a float count (1 shl 1.0 = 2). neg refuses
// a float, ordering two binaries is "void related", and case between a long and a binary raises
// nothing.
TEST_F(InstructionTest, RunErrorsOfTheInstructions)
{
    const Case cases[] = {
        {"const date 1\n const date 2\n add\n ret", "panic:PFunction_IAdd/Date addition not supported"},
        {"const date 1\n const date 2\n sub\n ret", "panic:PFunction_ISub/Date addition not supported"},
        {"push.long 5\n cast resource\n push.long 1\n add\n ret", "runerror:void added"},
        {"push.long 5\n cast binary\n push.long 1\n sub\n ret", "runerror:void substracted"},
        {"push.text \"a\"\n push.text \"b\"\n sub\n ret", "runerror:string substaction"},
        {"push.text \"a\"\n push.long 2\n mul\n ret", "runerror:Bad Variables for mul"},
        {"push.text \"a\"\n push.long 2\n div\n ret", "runerror:Bad Variables for div"},
        {"push.long 1\n push.long 0\n div\n ret", "runerror:Division by zero"},
        {"push.char 1\n push.char 0\n div\n ret", "runerror:Division by zero"},
        {"push.long 1\n push.long 0\n mod\n ret", "runerror:Division by zero"},
        {"push.char 1\n push.char 0\n mod\n ret", "runerror:Division by zero"},
        {"const date 1\n push.long 0\n mod\n ret", "runerror:Division by zero"},
        {"push.long 1\n const date 1\n cast binary\n mod\n ret", "runerror:Can't convert rval to string"},
        {"push.float 1\n push.long 1\n shr\n ret", "runerror:Instruction Shr left is not integer"},
        {"push.long 1\n push.float 1\n shl\n ret", "long:2"},
        {"push.text \"x\"\n push.long 1\n shl\n ret", "runerror:Instruction Shl left is not integer"},
        {"push.float 1\n neg\n ret", "runerror:Neg(~) Operator used on a non integer"},
        {"push.long 1\n cast binary\n push.long 1\n cast binary\n gt\n ret", "runerror:void related"},
        {"push.long 1\n push.long 2\n cast binary\n case x\nx: ret", "long:1"},
    };
    Check(cases);
}

}  // namespace


namespace {

// A scriptable object that answers 1 (reads give key * 10) or refuses with 0.
class TestObject : public VScriptObject {
public:
    // Both property calls return answer unchanged, so 1 makes every access succeed and 0 refuses
    // every one; out and stored are filled either way.
    explicit TestObject(int answer) : answer_(answer) {}
    int GetProperty(VStack*, VValue& out, const VValue& key) override
    {
        // A long key k reads as k * 10 (key 4 gives 40); a key of any other type reads as -1.
        out = VValue::Long(key.type == VT_LONG ? key.l * 10 : -1);
        return answer_;
    }
    int SetProperty(VStack*, const VValue& key, const VValue& value) override
    {
        // Each store is kept in Describe's text as "key=value", so a test sees the key's type as
        // it arrived ("string:4=long:9").
        stored.push_back(Describe(key) + "=" + Describe(value));
        return answer_;
    }
    // Public so tests can read it; it keeps every store in the order made.
    std::vector<std::string> stored;

private:
    int answer_;
};

// Each snippet gets one parameter r of the given type with arg as its value, so the instructions
// reach the object's handle through r.
class ResourceTest : public InstructionTest {
protected:
    std::string Run(const std::string& body, VValue arg, const char* type = "resource")
    {
        return RunSnippet(body, std::string(type) + " r", {arg});
    }
};

// elem and storeelem on r go to the object's GetProperty and SetProperty with the subscript as
// key, for a resource and a binary handle alike. The key keeps its pushed type (text "4" arrives
// as a string), and storeelem's result is the value stored.
TEST_F(ResourceTest, ElementReadsAndStoresGoToTheObject)
{
    TestObject object(1);
    const VRes h = object.Handle();
    EXPECT_EQ(Run("push.long 4\n elem r\n ret", VValue::Resource(h)), "long:40");
    EXPECT_EQ(Run("push.long 4\n elem r\n ret", VValue::Binary(h), "binary"), "long:40");
    EXPECT_EQ(Run("push.long 9\n push.text \"4\"\n storeelem r\n ret", VValue::Resource(h)), "long:9")
        << "the stored value stays";
    EXPECT_EQ(object.stored, (std::vector<std::string>{"string:4=long:9"}));
}

// Each row gives a handle and the expected read and store reports. Handle 0 reads as NULL. A freed
// object, a number never issued, an object whose ResId was changed, a plain VObject and a live
// handle with bit 40 set all read as invalid. All of these share one store report; only the live,
// scriptable but refusing object gets its own pair.
TEST_F(ResourceTest, NullStaleForgedAndRefusingObjectsGiveTheirTexts)
{
    TestObject refusing(0);
    TestObject wrongId(1);
    // Changing ResId makes a live object's handle fail the id check.
    wrongId.ResId = 0x1234;
    auto gone = std::make_unique<TestObject>(1);
    const VRes stale = gone->Handle();
    // Freeing the object leaves stale as the handle of an object that no longer exists.
    gone.reset();
    VObject plain;  // alive, but not scriptable
    const struct {
        VValue arg;
        const char* read;
        const char* store;
    } cases[] = {
        {VValue::Resource(0), "panic:I_XCHAR/ArrayResource NULL",
         "runerror:I_Store: Tried to write into null or invalid resource"},
        {VValue::Resource(stale), "panic:I_XCHAR/ArrayResource invalid (id!=RES_ID)",
         "runerror:I_Store: Tried to write into null or invalid resource"},
        {VValue::Resource(12345), "panic:I_XCHAR/ArrayResource invalid (id!=RES_ID)",
         "runerror:I_Store: Tried to write into null or invalid resource"},
        {VValue::Resource(wrongId.Handle()), "panic:I_XCHAR/ArrayResource invalid (id!=RES_ID)",
         "runerror:I_Store: Tried to write into null or invalid resource"},
        {VValue::Resource(plain.Handle()), "panic:I_XCHAR/ArrayResource invalid (id!=RES_ID)",
         "runerror:I_Store: Tried to write into null or invalid resource"},
        {VValue::Binary(0), "panic:I_XCHAR/ArrayResource NULL",
         "runerror:I_Store: Tried to write into null or invalid resource"},
        {VValue::Binary(uintptr_t{refusing.Handle()} | (uintptr_t{1} << 40)), "panic:I_XCHAR/ArrayResource invalid (id!=RES_ID)",
         "runerror:I_Store: Tried to write into null or invalid resource"},
        {VValue::Resource(refusing.Handle()), "runerror:I_XChar R[] operator not supported by resource",
         "runerror:I_Store: Resource does not have W[] operator"},
    };
    for (const auto& c : cases) {
        // r is declared with the argument's own type, binary or resource.
        const char* type = c.arg.type == VT_BINARY ? "binary" : "resource";
        EXPECT_EQ(Run("push.long 1\n elem r\n ret", c.arg, type), c.read) << Describe(c.arg);
        EXPECT_EQ(Run("push.long 1\n push.long 2\n storeelem r\n ret", c.arg, type), c.store) << Describe(c.arg);
    }
}

// A resource is true while its object lives and false once it is freed or the handle is 0, for jf,
// land and not alike. The same handle value gives different answers before and after the reset.
// not on a resource gives a resource 0 or 1, and two nots on a dead one give 0 again.
TEST_F(ResourceTest, TruthAndNotAskWhetherTheObjectLives)
{
    auto object = std::make_unique<TestObject>(1);
    const VRes live = object->Handle();
    // For a live object, not gives false, so jf jumps to "alive"; for a dead one it falls through
    // to "dead".
    const std::string branch = "load r\n not\n jf alive\n push.text \"dead\"\n ret\nalive: push.text \"alive\"\n ret";
    EXPECT_EQ(Run(branch, VValue::Resource(live)), "string:alive");
    EXPECT_EQ(Run("load r\n not\n ret", VValue::Resource(live)), "resource:0");
    EXPECT_EQ(Run("load r\n jf no\n push.long 1\n ret\nno: push.long 0\n ret", VValue::Resource(live)), "long:1");
    EXPECT_EQ(Run("load r\n push.long 1\n land\n ret", VValue::Resource(live)), "char:1");
    object.reset();
    EXPECT_EQ(Run(branch, VValue::Resource(live)), "string:dead") << "a ship that was destroyed takes the safe branch";
    EXPECT_EQ(Run(branch, VValue::Resource(0)), "string:dead");
    EXPECT_EQ(Run("load r\n not\n ret", VValue::Resource(live)), "resource:1");
    EXPECT_EQ(Run("load r\n not\n push.long 1\n land\n ret", VValue::Resource(live)), "char:1");
    EXPECT_EQ(Run("load r\n jf no\n push.long 1\n ret\nno: push.long 0\n ret", VValue::Resource(live)), "long:0");
    EXPECT_EQ(Run("load r\n not\n not\n ret", VValue::Resource(live)), "resource:0");
}

// Handles compare by number: casting the long value of a's handle gives a resource equal to r
// holding a's handle, and b's differs from it.
TEST_F(ResourceTest, HandlesCompareAsNumbers)
{
    TestObject a(1), b(1);
    EXPECT_EQ(Run("load r\n push.long " + std::to_string(a.Handle()) + "\n cast resource\n eq\n ret", VValue::Resource(a.Handle())),
              "char:1");
    EXPECT_EQ(Run("load r\n push.long " + std::to_string(b.Handle()) + "\n cast resource\n ne\n ret", VValue::Resource(a.Handle())),
              "char:1");
}

}  // namespace
