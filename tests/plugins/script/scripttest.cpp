#include "tests/plugins/script/scripttest.h"

#include "base/filesys/cvfilesys.h"

namespace scripttest {

std::string Assemble(const std::string& source, const std::string& moduleName)
{
    VasmFiles files = VasmBuild(source, moduleName, "test.vas");
    EXPECT_TRUE(files.ok) << files.error;
    return files.module;
}

void WriteModule(const std::string& file, const std::string& source)
{
    dmtest::WriteFile(file, Assemble(source, file));
}

std::string LastReport()
{
    dmtest::ReportCapture capture;
    if (capture.Boxes().empty()) return "";
    std::string out;
    for (wchar_t c : capture.Boxes().back().text) out += static_cast<char>(c);
    return out;
}

ApiLog& Log()
{
    static ApiLog log;
    return log;
}

namespace {

void Keep(VValue v)
{
    Log().texts.push_back(v.type == VT_STRING ? v.s : "");
    if (v.type == VT_STRING) VStrFree(v.s);
    Log().values.push_back(v);
}

int Record(VStack* stack)
{
    Keep(stack->Pop());
    return 0;
}

int RecordTwo(VStack* stack)
{
    VValue second = stack->Pop();
    VValue first = stack->Pop();
    Keep(first);
    Keep(second);
    return 0;
}

int PeekLocals(VStack*)
{
    VFrame* frame = VMachineInstance->current->top;
    Log().localLongs.assign(frame->locals.longs.begin(), frame->locals.longs.end());
    Log().localStrings.assign(frame->locals.strings.begin(), frame->locals.strings.end());
    return 0;
}

int PushSeven(VStack* stack)
{
    stack->Push(VValue::Long(7));
    return 0;
}

}  // namespace

const ApiEntry kTestApi[] = {
    {"Record", Record},   {"RecordLong", Record}, {"RecordTwo", RecordTwo}, {"PeekLocals", PeekLocals},
    {"PushSeven", PushSeven}, {"Record", PushSeven}, {nullptr, nullptr},
};

ScriptTest::ScriptTest()
{
    Log() = ApiLog{};
    CvCreateStaticFileSys();  // in the test's own working folder
    VMachineInstance = &vm;
    vm.SetApiTable(kTestApi);
}

ScriptTest::~ScriptTest()
{
    ClearStack();
    CvDestroyStaticFileSys();
}

void ScriptTest::ClearStack() { stack.DropTo(0); }

}  // namespace scripttest
