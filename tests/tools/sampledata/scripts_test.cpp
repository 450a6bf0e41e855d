/*
 * Checks the sample script generator from three sides: its file map holds each compiled module
 * with its line and variable files, the mission module loads and runs in the script machine, and
 * building refuses scripts the engine would mishandle while leaving no output. The run test writes
 * the generated files into a temporary folder, then creates the static file system so the machine
 * can load them. It points VMachineInstance at a local machine and clears it before that machine's
 * scope ends. Only after that scope ends is the file system destroyed.
 */
#include "tools/sampledata/scripts.h"

#include "base/filesys/cvfilesys.h"
#include "plugins/script/vmachine.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

namespace {

TEST(SampleScripts, EveryModuleComesWithItsDebugFiles)
{
    const auto files = SampleScriptFiles();
    for (const char* name : {"sample.vrc", "sample.lin", "sample.var", "samplelib.vrc", "samplelib.lin", "samplelib.var"}) {
        ASSERT_TRUE(files.count(name)) << name;
        EXPECT_FALSE(files.at(name).empty()) << name;
    }
    EXPECT_EQ(files.at("sample.vrc").substr(0, 4), "VoRC");
}

TEST(SampleScripts, TheMissionScriptRunsInTheMachine)
{
    dmtest::TempDir dir;
    dmtest::ReportCapture capture;
    for (const auto& [name, bytes] : SampleScriptFiles()) dmtest::WriteFile(name, bytes);
    // The files are already on disk here, so the machine's LoadModule below finds them through
    // this file system.
    CvCreateStaticFileSys();
    {
        VMachine vm;
        VMachineInstance = &vm;
        CModule* mission = vm.LoadModule("sample.vrc");
        vm.FreeFileCache();
        vm.AllocGlobals();
        // Loading the mission brings in one more module, so two are loaded after a single
        // LoadModule call.
        ASSERT_EQ(vm.modules.size(), 2u);
        EXPECT_EQ(mission->name, "sample.vrc");
        VStack stack;
        ASSERT_TRUE(vm.CallByName("Init", &stack));
        EXPECT_EQ(stack.sp, 0);
        const VarBlock* g = vm.GlobalsOf(mission);
        EXPECT_EQ(g->longs[0], 1);  // wave
        EXPECT_STREQ(g->strings[0], "ready");
        // From index 2 on, the mission's long globals hold the squares of 0 to 4 that Init leaves
        // there.
        EXPECT_EQ(std::vector<int32_t>(g->longs.begin() + 2, g->longs.end()), (std::vector<int32_t>{0, 1, 4, 9, 16}));
        // Three presses give 0, 0, then 1; each call leaves exactly one value, and Pop takes it
        // off so sp is 0 again for the next call.
        for (int expected : {0, 0, 1}) {
            ASSERT_TRUE(vm.CallByName("cb_HyperSpaceJumpPressed", &stack));
            ASSERT_EQ(stack.sp, 1);
            EXPECT_EQ(stack.Pop().l, expected);
        }
        VMachineInstance = nullptr;
    }
    CvDestroyStaticFileSys();
    // The run must not have raised any report box.
    EXPECT_TRUE(capture.Boxes().empty());
}

TEST(SampleScripts, RefusesWhatTheEngineWouldMishandle)
{
    const struct {
        SampleScript script;
        const char* reason;
    } cases[] = {
        {{"m.vrc", "func Init long ()\n push.long 1\n ret\nend\n"}, "m.vrc: \"Init\" must be void"},
        {{"mission", "func Init void ()\n ret\nend\n"}, "mission: a module name needs an extension"},
        {{"m.vrc", "module other.vrc\nfunc Init void ()\n ret\nend\n"}, "m.vrc: the module stores the name 'other.vrc'"},
        {{"m.vrc", "func Init void ()\n bogus\nend\n"}, "m.vrc: line 2: unknown instruction 'bogus'"},
    };
    for (const auto& c : cases) {
        std::map<std::string, std::string> out;
        std::string error;
        EXPECT_FALSE(BuildSampleScript(c.script, out, error));
        // rfind at position 0 tests that the error begins with the reason, which starts with the
        // module's name.
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << error;
        EXPECT_TRUE(out.empty());
    }
}

}  // namespace
