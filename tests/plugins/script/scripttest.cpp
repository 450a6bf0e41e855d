/*
 * Helpers behind the script tests: sources go through the assembler into module files, snippets
 * run on a throwaway machine, and the way each run ends is turned into a short string. A small
 * table of game functions writes what scripts pass it into one shared log. RunSnippet builds a
 * module, loads it and calls Main, and when the run ends in a fatal exit it reads the captured
 * report box instead. The fixture resets that log, makes its own machine the current instance and
 * creates the file system around each test.
 */
#include "tests/plugins/script/scripttest.h"

#include "base/filesys/cvfilesys.h"

#include <cstdio>

namespace scripttest {

std::string Assemble(const std::string& source, const std::string& moduleName)
{
    // EXPECT rather than ASSERT, so the caller still gets whatever module bytes a failed build
    // left and carries on.
    VasmFiles files = VasmBuild(source, moduleName, "test.vas");
    EXPECT_TRUE(files.ok) << files.error;
    return files.module;
}

void WriteModule(const std::string& file, const std::string& source)
{
    dmtest::WriteFile(file, Assemble(source, file));
}

void WriteModuleWithSideFiles(const std::string& file, const std::string& source, const std::string& sourceName)
{
    VasmFiles files = VasmBuild(source, file, sourceName);
    // ASSERT leaves the helper before any file is written when the build fails.
    ASSERT_TRUE(files.ok) << files.error;
    dmtest::WriteFile(file, files.module);
    // The side files take their names from the module name the build reports, not from the file
    // argument.
    dmtest::WriteFile(VSideFileName(files.moduleName, ".lin"), files.lin);
    dmtest::WriteFile(VSideFileName(files.moduleName, ".var"), files.var);
}

std::string LastReport()
{
    dmtest::ReportCapture capture;
    if (capture.Boxes().empty()) return "";
    std::string out;
    // Each wide character is narrowed by a plain cast.
    for (wchar_t c : capture.Boxes().back().text) out += static_cast<char>(c);
    return out;
}

std::string Describe(const VValue& v)
{
    char text[64];
    switch (v.type) {
    case VT_LONG: std::snprintf(text, sizeof text, "long:%d", v.l); break;
    case VT_FLOAT: std::snprintf(text, sizeof text, "float:%g", v.f); break;
    // Strings are returned directly, so they are never cut at the 64-byte buffer; the other cases
    // format into it, so a long of -1 gives "long:-1".
    case VT_STRING: return std::string("string:") + v.s;
    case VT_DATE: std::snprintf(text, sizeof text, "date:%u", v.dt); break;
    case VT_CHAR: std::snprintf(text, sizeof text, "char:%d", v.c); break;
    case VT_BINARY: std::snprintf(text, sizeof text, "binary:%llu", static_cast<unsigned long long>(v.bin)); break;
    case VT_RESOURCE: std::snprintf(text, sizeof text, "resource:%u", v.res); break;
    default: std::snprintf(text, sizeof text, "type%d", v.type); break;
    }
    return text;
}

namespace {

// The line after a marker in a report, up to its end.
std::string LineAfter(const std::string& report, const std::string& marker)
{
    size_t at = report.find(marker);
    if (at == std::string::npos) return "";
    at += marker.size();
    // With no newline after the marker, find gives npos and substr stops at the report's end; for
    // the report "X\nRUNERROR\n    bad" and the marker "RUNERROR\n    " the answer is "bad".
    return report.substr(at, report.find('\n', at) - at);
}

// What ended a run, from the report box.
std::string Ending(const std::string& report)
{
    std::string message = LineAfter(report, "RUNERROR\n    ");
    // When the error line only says it happened somewhere else, the message is taken from the
    // following "    | " line.
    if (message == "| in somewhere else") return "runerror:" + LineAfter(report, "in somewhere else\n    | ");
    if (!message.empty()) return "runerror:" + message;
    std::string panic = LineAfter(report, "\nPANIC ");
    // Cut before " in file ", so the function and message remain.
    if (!panic.empty()) return "panic:" + panic.substr(0, panic.find(" in file "));
    // With neither marker found, the whole report is kept.
    return "fatal:" + report;
}

}  // namespace

std::string RunSnippet(const std::string& body, const std::string& params, const std::vector<VValue>& args,
                       const std::string& declarations)
{
    // The current machine is saved and restored afterwards, so a fixture's machine stays installed
    // after a snippet.
    VMachine* saved = VMachineInstance;
    std::string result;
    VStack stack;
    {
        VMachine machine;
        VMachineInstance = &machine;
        machine.SetApiTable(kTestApi);
        machine.instructionBudget = 1000000;
        // With body "push.long 1\n ret" and no params or declarations, the module source is "func
        // Main any ()\npush.long 1\n ret\nend\n".
        WriteModule("snippet.vrc", declarations + "func Main any (" + params + ")\n" + body + "\nend\n");
        dmtest::ReportCapture capture;
        try {
            machine.LoadModule("snippet.vrc");
            machine.FreeFileCache();
            machine.AllocGlobals();
            for (const VValue& v : args) stack.Push(v);
            machine.CallByName("Main", &stack);
            // Exactly one value left is the result; any other depth is reported as a count.
            result = stack.sp == 1 ? Describe(stack.values[0]) : "stack depth " + std::to_string(stack.sp);
        } catch (const dmtest::FatalExit&) {
            result = Ending(LastReport());
        }
        // Emptied inside the block, while the snippet's machine still exists.
        stack.DropTo(0);
    }
    VMachineInstance = saved;
    return result;
}

ApiLog& Log()
{
    // One log for the whole process; the fixture constructor resets it.
    static ApiLog log;
    return log;
}

namespace {

void Keep(VValue v)
{
    // The text is copied before VStrFree releases the string; other values log an empty text, so
    // texts and values stay index-aligned.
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
    // The top of the stack is the last argument, so it is popped first, and both are then logged
    // in push order.
    VValue second = stack->Pop();
    VValue first = stack->Pop();
    Keep(first);
    Keep(second);
    return 0;
}

int PeekLocals(VStack*)
{
    // Copies the long and string locals of the frame at the top of the current context.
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

// A game function that fails: the report has no frame to list.
int Fail(VStack*)
{
    VMachineInstance->current->RunError("game function failed");
}

}  // namespace

const ApiEntry kTestApi[] = {
    {"Record", Record},   {"RecordLong", Record}, {"RecordTwo", RecordTwo}, {"PeekLocals", PeekLocals},
    {"PushSeven", PushSeven}, {"Record", PushSeven}, {"Fail", Fail}, {nullptr, nullptr},
};

ScriptTest::ScriptTest()
{
    // Resets the log so entries from an earlier test do not carry over.
    Log() = ApiLog{};
    CvCreateStaticFileSys();  // in the test's own working folder
    VMachineInstance = &vm;
    vm.SetApiTable(kTestApi);
}

ScriptTest::~ScriptTest()
{
    // Stack strings are freed before the file system is destroyed.
    ClearStack();
    CvDestroyStaticFileSys();
}

void ScriptTest::ClearStack() { stack.DropTo(0); }

}  // namespace scripttest
