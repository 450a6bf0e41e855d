/*
 * Tests the value layer of the script engine: conversion between value types and the texts for
 * failed conversions, the text form of floats and integers and who owns those strings, the add and
 * multiply rank tables, the fixed-size value stack with its fatal checks, and variable blocks.
 * Further tests cover the resource handle table with its scoped installation and generation
 * checks, plus the debug stream and Panic report. Fatal paths are checked with DM_EXPECT_FATAL in
 * a fixture whose capture holds the report that LastReport reads.
 */
#include "plugins/script/varblock.h"
#include "plugins/script/vdebug.h"
#include "plugins/script/vobjecttable.h"
#include "plugins/script/vstack.h"
#include "plugins/script/vvalue.h"
#include "tests/plugins/script/scripttest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using scripttest::LastReport;

namespace {

// A string value holding its own VStrDup copy of the text.
VValue Str(const char* text) { return VValue::String(VStrDup(text)); }

// ---- conversions ----

struct LongCase {
    // A factory, so each case builds a fresh value that the conversion then changes in place.
    VValue (*make)();
    int32_t expected;
};

TEST(ValueConvert, ToLongFollowsTheTable)
{
    // Strings take their leading digits, skipping a leading space, and give 0 when there are none;
    // floats are cut toward zero; a date keeps its 32-bit pattern.
    const LongCase cases[] = {
        {[] { return Str("12abc"); }, 12},    {[] { return Str("abc"); }, 0},
        {[] { return Str(" 7"); }, 7},        {[] { return VValue::Float(3.99); }, 3},
        {[] { return VValue::Float(-3.99); }, -3}, {[] { return VValue::Char(-5); }, -5},
        {[] { return VValue::Date(0x80000001u); }, static_cast<int32_t>(0x80000001u)},
        {[] { return VValue::Resource(1234); }, 1234}, {[] { return VValue::Binary(99); }, 99},
    };
    for (const LongCase& c : cases) {
        VValue v = c.make();
        ASSERT_TRUE(ValueConvert(v, VT_LONG));
        EXPECT_EQ(v.type, VT_LONG);
        EXPECT_EQ(v.l, c.expected);
    }
}

struct CharCase {
    VValue value;
    int8_t expected;
};

TEST(ValueConvert, ToCharKeepsTheLowByte)
{
    // A table must be installed before any VObject is made; making one without a table is fatal.
    VObjectTable table;
    VObjectTable::Scope scope(table);
    auto object = std::make_unique<VObject>();
    VRes live = object->Handle();
    // Only the low byte is kept: 300 - 256 = 44, and 300.9 is first cut to 300. A live resource
    // handle becomes 1 and the null handle 0.
    const CharCase cases[] = {
        {VValue::Long(300), 44},        {VValue::Long(-1), -1},        {VValue::Float(300.9), 44},
        {VValue::Float(-1.5), -1},      {VValue::Resource(live), 1},   {VValue::Resource(0), 0},
    };
    for (CharCase c : cases) {
        ASSERT_TRUE(ValueConvert(c.value, VT_CHAR));
        EXPECT_EQ(c.value.type, VT_CHAR);
        EXPECT_EQ(c.value.c, c.expected);
    }
    // "300" is parsed to 300 and then cut to its low byte, 44.
    VValue text = Str("300");
    ASSERT_TRUE(ValueConvert(text, VT_CHAR));
    EXPECT_EQ(text.c, 44);
    object.reset();
    VValue gone = VValue::Resource(live);
    ASSERT_TRUE(ValueConvert(gone, VT_CHAR));
    EXPECT_EQ(gone.c, 0) << "a handle to an object that is gone is null";
}

TEST(ValueConvert, ToFloatAndString)
{
    VValue v = VValue::Long(-4);
    ASSERT_TRUE(ValueConvert(v, VT_FLOAT));
    EXPECT_EQ(v.f, -4.0);
    // The number is parsed from the leading digits and the trailing 'x' is ignored.
    v = Str("2.75x");
    ASSERT_TRUE(ValueConvert(v, VT_FLOAT));
    EXPECT_EQ(v.f, 2.75);

    struct {
        VValue value;
        const char* text;
    } cases[] = {{VValue::Long(-42), "-42"}, {VValue::Float(1234.5678), "1234.57"}, {VValue::Char('q'), "q"}};
    for (auto& c : cases) {
        ASSERT_TRUE(ValueConvert(c.value, VT_STRING));
        EXPECT_EQ(c.value.type, VT_STRING);
        EXPECT_STREQ(c.value.s, c.text);
        VStrFree(c.value.s);
    }
}

TEST(ValueConvert, PayloadKeepingPairsAndAny)
{
    VValue v = VValue::Long(77);
    ASSERT_TRUE(ValueConvert(v, VT_RESOURCE));
    EXPECT_EQ(v.res, 77u);
    ASSERT_TRUE(ValueConvert(v, VT_BINARY));
    EXPECT_EQ(v.bin, 77u);
    v = VValue::Char(-2);
    ASSERT_TRUE(ValueConvert(v, VT_DATE));
    // -2 is sign-extended and read as an unsigned 32-bit date, giving 0xFFFFFFFE.
    EXPECT_EQ(v.dt, 0xFFFFFFFEu);
    v = VValue::Float(1.5);
    // VT_ANY leaves both type and payload as they were.
    ASSERT_TRUE(ValueConvert(v, VT_ANY));
    EXPECT_EQ(v.type, VT_FLOAT);
    EXPECT_EQ(v.f, 1.5);
}

TEST(ValueConvert, PairsOutsideTheTableAndTheirTexts)
{
    struct {
        VValue value;
        int target;
        const char* text;
    } cases[] = {
        {VValue::Date(5), VT_STRING, "ctx"},
        {VValue::Resource(1), VT_FLOAT, "ctx"},
        {VValue::Date(1), VT_CHAR, "ctx"},
        {VValue::Float(1.0), VT_DATE, "Can't convert rval to string"},
        {VValue::Char(1), VT_BINARY, "Can't convert rval to string"},
        {VValue::Float(1.0), VT_RESOURCE, "Can't convert rval to string"},
        {VValue::Long(1), VT_VOID, "Invalid Lvalue:ctx"},
        {VValue::Long(1), 9, "Invalid Lvalue:ctx"},
    };
    for (auto& c : cases) {
        // A failed conversion leaves the type unchanged. The failure text depends only on the
        // target: string, float and char give the context text as it is; date, binary and resource
        // give the fixed text; void and type 9 prefix the context with "Invalid Lvalue:".
        VValue before = c.value;
        EXPECT_FALSE(ValueConvert(c.value, c.target)) << c.target;
        EXPECT_EQ(c.value.type, before.type);
        EXPECT_EQ(ValueConvertFailText(c.target, "ctx"), c.text);
    }
}

// ---- text of numbers ----

TEST(ValueText, FloatsPrintTwoRoundedDecimals)
{
    // A result that rounds to zero prints without a sign (-0.004, -1e-9, -0.0), while -0.006 gives
    // -0.01. The expected texts also carry 0.995 up to 1.00 and -1.005 to -1.01.
    struct {
        double value;
        const char* text;
    } cases[] = {
        {2.5, "2.50"},      {0.004, "0.00"},       {-0.006, "-0.01"},   {1234.5678, "1234.57"},
        {-2.5, "-2.50"},    {1e-9, "0.00"},        {-1e-9, "0.00"},     {-0.004, "0.00"},
        {-0.0, "0.00"},     {0.995, "1.00"},       {-1.005, "-1.01"},   {123456789.0, "123456789.00"},
    };
    for (auto& c : cases) {
        char* text = ValueFloatToString(c.value);
        EXPECT_STREQ(text, c.text) << c.value;
        VStrFree(text);
    }
}

TEST(ValueText, HugeFloatsDoNotOverflowAndCutAtFortyDigits)
{
    // 1e300 has 301 integer digits plus ".00", and every digit after the fortieth is printed as
    // zero.
    char* text = ValueFloatToString(1e300);
    std::string s = text;
    VStrFree(text);
    ASSERT_EQ(s.size(), 301u + 3u);
    EXPECT_EQ(s.substr(0, 2), "10");
    EXPECT_EQ(s.substr(40), std::string(261, '0') + ".00");
    text = ValueFloatToString(-1e308);
    EXPECT_EQ(std::string(text).size(), 1u + 309u + 3u);
    VStrFree(text);
    text = ValueFloatToString(INFINITY);
    EXPECT_STREQ(text, "inf");
    VStrFree(text);
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit in an int.
    text = ValueIntToString(-2147483647 - 1);
    EXPECT_STREQ(text, "-2147483648");
    VStrFree(text);
}

TEST(ValueText, SharedEmptyStringIsNeverFreedAndDupsAreOwned)
{
    // Freeing the shared empty string or null must do nothing; VStrDup("") still returns a
    // separate owned copy.
    VStrFree(SharedEmptyString);
    VStrFree(nullptr);
    char* empty = VStrDup("");
    EXPECT_NE(empty, SharedEmptyString);
    EXPECT_STREQ(empty, "");
    VStrFree(empty);
}

TEST(ValueRank, TablesMatchTheOperations)
{
    // Indexed by type code; the two tables differ only at type 8.
    const int add[9] = {2, 4, 5, 3, 1, 0, 6, 7, 2};
    const int mul[9] = {2, 4, 5, 3, 1, 0, 6, 7, 0};
    for (int t = 0; t < 9; ++t) {
        EXPECT_EQ(ValueAddRank(t), add[t]);
        EXPECT_EQ(ValueMulRank(t), mul[t]);
    }
}

// ---- stack ----

class StackTest : public ::testing::Test {
protected:
    dmtest::TempDir dir;  // the fatal reports write their error log here
    // Holds the fatal reports that LastReport reads back.
    dmtest::ReportCapture capture;
};

TEST_F(StackTest, HundredValuesFitTheHundredAndFirstIsFatal)
{
    VStack stack;
    // LStackLen pushes fill the stack; the next one fails the check "sp < LStackLen", and sp stays
    // at LStackLen.
    for (int i = 0; i < LStackLen; ++i) stack.Push(VValue::Long(i));
    EXPECT_EQ(stack.Top().l, 99);
    DM_EXPECT_FATAL(stack.Push(VValue::Long(100)), 1);
    EXPECT_NE(LastReport().find("sp < LStackLen"), std::string::npos) << LastReport();
    EXPECT_EQ(stack.sp, LStackLen);
}

TEST_F(StackTest, PopAndTopOfAnEmptyStackAreFatal)
{
    VStack stack;
    stack.Push(VValue::Long(5));
    // Pop returns a reference to the slot just vacated, not a copy.
    VValue& popped = stack.Pop();
    EXPECT_EQ(popped.l, 5) << "the popped slot stays readable";
    DM_EXPECT_FATAL(stack.Pop(), 1);
    EXPECT_NE(LastReport().find("\nsp\n"), std::string::npos) << LastReport();
    DM_EXPECT_FATAL(stack.Top(), 1);
}

TEST_F(StackTest, DropFreesTheStringsAboveTheBase)
{
    VStack stack;
    stack.Push(Str("a"));
    stack.Push(VValue::String(SharedEmptyString));
    stack.Push(Str("b"));
    // Lowers sp to 1 and frees the strings above it; the shared empty string between them goes
    // through VStrFree, which leaves it alone.
    stack.DropTo(1);
    EXPECT_EQ(stack.sp, 1);
    stack.DropTo(0);
}

// ---- variable blocks ----

TEST(VarBlockTest, AllocStartsEmptyAndZeroKeepsStringsDatesBinaries)
{
    VarBlock block;
    block.SetCount(VT_LONG, 2);
    block.SetCount(VT_STRING, 2);
    block.SetCount(VT_DATE, 1);
    block.SetCount(VT_BINARY, 1);
    block.SetCount(VT_FLOAT, 1);
    block.SetCount(VT_CHAR, 1);
    block.SetCount(VT_RESOURCE, 1);
    block.SetCount(VT_VOID, 4);
    // Allocation clears the VOID count, starts strings at the shared empty string and binaries at
    // 0. Zero then clears longs, floats, chars and resources but keeps dates, binaries and
    // strings.
    block.Alloc(true);
    EXPECT_EQ(block.CountOf(VT_VOID), 0);
    EXPECT_EQ(block.strings[0], SharedEmptyString);
    EXPECT_EQ(block.binaries[0], 0u);
    block.longs[1] = 5;
    block.floats[0] = 2.5;
    block.chars[0] = 3;
    block.resources[0] = 9;
    block.dates[0] = 1234;
    block.binaries[0] = 77;
    block.strings[1] = VStrDup("kept");
    block.Zero();
    EXPECT_EQ(block.longs[1], 0);
    EXPECT_EQ(block.floats[0], 0.0);
    EXPECT_EQ(block.chars[0], 0);
    EXPECT_EQ(block.resources[0], 0u);
    EXPECT_EQ(block.dates[0], 1234u);
    EXPECT_EQ(block.binaries[0], 77u);
    EXPECT_STREQ(block.strings[1], "kept");
}

// ---- resource handles ----

TEST(ObjectTable, HandlesResolveUntilTheObjectIsGone)
{
    VObjectTable table;
    VObjectTable::Scope scope(table);
    auto a = std::make_unique<VObject>();
    VObject b;
    VRes ha = a->Handle();
    VRes hb = b.Handle();
    EXPECT_NE(ha, 0u);
    EXPECT_NE(ha, hb);
    EXPECT_EQ(table.Resolve(ha), a.get());
    EXPECT_EQ(table.Resolve(hb), &b);
    EXPECT_EQ(table.Count(), 2);
    a.reset();
    // a's destructor has already unregistered the handle, so this second removal must do nothing.
    table.Unregister(ha);  // twice is harmless
    EXPECT_EQ(table.Resolve(ha), nullptr);
    EXPECT_EQ(table.Resolve(0), nullptr);
    EXPECT_EQ(table.Resolve(0xFFFFFu), nullptr);
    // Many objects come and go; the old handle never resolves to a newcomer.
    for (int i = 0; i < 5000; ++i) VObject passing;
    EXPECT_EQ(table.Resolve(ha), nullptr);
    EXPECT_EQ(table.Count(), 1);
}

namespace {
// A small hierarchy for typed lookups: a Fighter is also a Ship, a Rock is neither.
struct Ship : VObject {};
struct Rock : VObject {};
struct Fighter : Ship {};
}  // namespace

TEST(ObjectTable, TypedResolveAnswersNullForStaleAndOtherTypes)
{
    VObjectTable table;
    VObjectTable::Scope scope(table);
    Fighter fighter;
    Rock rock;
    auto gone = std::make_unique<Ship>();
    VRes stale = gone->Handle();
    gone.reset();
    struct {
        VRes handle;
        bool ship, rock, fighter;
    } cases[] = {
        {fighter.Handle(), true, false, true},
        {rock.Handle(), false, true, false},
        {stale, false, false, false},
        {0, false, false, false},
        {fighter.Handle() ^ (1u << 20), false, false, false},  // forged generation
    };
    for (const auto& c : cases) {
        // VResolve looks in the currently installed table, while ResolveAs asks the given table.
        EXPECT_EQ(VResolve<Ship>(c.handle) != nullptr, c.ship) << c.handle;
        EXPECT_EQ(VResolve<Rock>(c.handle) != nullptr, c.rock) << c.handle;
        EXPECT_EQ(table.ResolveAs<Fighter>(c.handle) != nullptr, c.fighter) << c.handle;
    }
    EXPECT_EQ(VResolve<Ship>(fighter.Handle()), &fighter);
}

TEST(ObjectTable, ObjectsRegisterInTheTableInstalledWhenTheyAreMade)
{
    // A Scope installs its table as current and brings back the previous one when it ends. Each
    // object registers with the table current at its construction and keeps that table afterwards.
    VObjectTable first, second;
    VObject* early;
    {
        VObjectTable::Scope outer(first);
        early = new VObject;
        {
            VObjectTable::Scope inner(second);
            VObject late;
            EXPECT_EQ(VObjectTable::Current(), &second);
            EXPECT_EQ(late.Table(), &second);
            EXPECT_EQ(second.Count(), 1);
            EXPECT_NE(second.Resolve(early->Handle()), early) << "another table knows nothing of it";
        }
        EXPECT_EQ(VObjectTable::Current(), &first) << "the previous table returns";
        EXPECT_EQ(second.Count(), 0);
    }
    EXPECT_EQ(VObjectTable::Current(), nullptr);
    // With no table installed, VResolve finds nothing, even for a live object.
    EXPECT_EQ(VResolve<VObject>(early->Handle()), nullptr) << "no table installed";
    EXPECT_EQ(early->Table(), &first);
    EXPECT_EQ(first.Resolve(early->Handle()), early);
    delete early;  // unregisters from its own table, installed or not
    EXPECT_EQ(first.Count(), 0);
}

TEST_F(StackTest, MakingAnObjectWithoutATableIsFatal)
{
    // This fixture installs no table, so making the object must be fatal.
    DM_EXPECT_FATAL(VObject orphan, 1);
}

TEST(ObjectTable, ObjectsOutlivingTheirTableAreDetached)
{
    auto table = std::make_unique<VObjectTable>();
    VObjectTable::Scope scope(*table);
    VObject survivor;
    // Destroying the table detaches its live objects: their table and handle become null, and the
    // current table is cleared while the scope still exists.
    table.reset();
    EXPECT_EQ(survivor.Table(), nullptr);
    EXPECT_EQ(survivor.Handle(), 0u);
    EXPECT_EQ(VObjectTable::Current(), nullptr);
}

// ---- debug stream and panic ----

TEST(DebugStreamTest, DisabledUntilResetThenCutAt16K)
{
    DebugStream s;
    // Output written before Reset is dropped.
    s << "dropped";
    EXPECT_EQ(s.Text(), "");
    s.Reset();
    s << "a" << 'b' << static_cast<short>(-3) << static_cast<unsigned short>(65535) << 12 << static_cast<intptr_t>(-7)
      << 1.5 << static_cast<const char*>(nullptr);
    // Shorts and unsigned shorts print as numbers, doubles with six decimals, and a null C string
    // as "(null)".
    EXPECT_EQ(s.Text(), "ab-36553512-71.500000(null)");
    std::string big(600, 'x');
    for (int i = 0; i < 40; ++i) s << big.c_str();
    // 40 × 600 = 24000 characters are written, but the text stops at 16383.
    EXPECT_EQ(s.Text().size(), 16383u);
    // Only the low 16 bits are shown, as four hex digits.
    EXPECT_STREQ(FormatHex16(0x12345), "0x2345");
}

TEST_F(StackTest, PanicReportsVorcPanicWithTheFormattedLine)
{
    DM_EXPECT_FATAL(Panic("Fn", "went wrong", "src.cpp", 17), 1);
    std::string report = LastReport();
    // The report holds the failed expression "false", the VORC PANIC header, and the function,
    // message, file and line in one line.
    EXPECT_NE(report.find("\nfalse\nVORC PANIC\nPANIC Fn/went wrong in file src.cpp line#17.!!!\n"), std::string::npos)
        << report;
}

}  // namespace
