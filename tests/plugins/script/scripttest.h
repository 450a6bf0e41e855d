// Shared fixture of the script machine tests: a temporary working folder, captured
// fatal reports, a live-object table installed as the current one, a machine with a
// small game-function table, and module files written by the assembler.
#pragma once

#include "plugins/script/vmachine.h"
#include "tests/support/testsupport.h"
#include "tools/vasm/vasm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scripttest {

// Module bytes of an assembler source (the test fails on an assembler error).
std::string Assemble(const std::string& source, const std::string& moduleName);
// Assembles into a file of that name (module name = file name).
void WriteModule(const std::string& file, const std::string& source);
// Assembles into a file of that name with its ".lin" and ".var" beside it, named
// after the module's block name.
void WriteModuleWithSideFiles(const std::string& file, const std::string& source,
                              const std::string& sourceName = "test.vas");
// The text of the last captured report box, narrowed.
std::string LastReport();

// A value as "type:payload" ("long:-1", "char:98", "string:abc", "float:2.5",
// "resource:7", ...).
std::string Describe(const VValue& value);

// Runs body as the script function "Main any (params)" (declarations before it) on a
// machine of its own, with the arguments pushed first (their texts are taken over),
// and answers the result described, or what ended the run: "runerror:MESSAGE" or
// "panic:FUNCTION/MESSAGE" (also for fatal reports: "fatal:CONDITION").
std::string RunSnippet(const std::string& body, const std::string& params = "",
                       const std::vector<VValue>& args = {}, const std::string& declarations = "");

// What the game functions of the test table saw.
struct ApiLog {
    std::vector<VValue> values;   // values popped by "Record" / "RecordLong" (strings copied)
    std::vector<std::string> texts;
    std::vector<int32_t> localLongs;  // the calling frame's locals seen by "PeekLocals"
    std::vector<std::string> localStrings;
};
ApiLog& Log();
extern const ApiEntry kTestApi[];

class ScriptTest : public ::testing::Test {
protected:
    ScriptTest();
    ~ScriptTest() override;
    // Frees the strings on the test stack.
    void ClearStack();

    dmtest::TempDir dir;
    dmtest::ReportCapture capture;
    VObjectTable objects;  // the live objects of the test's world, installed while it runs
    VObjectTable::Scope objectScope{objects};
    VMachine vm;
    VStack stack;
};

}  // namespace scripttest
