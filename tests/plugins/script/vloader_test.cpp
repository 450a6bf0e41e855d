/*
 * Loads script modules built by the assembler into a VMachine and checks both what a good file
 * becomes and how each damaged one is refused. Modules are written into the test's folder, as
 * VasmImage records through VasmWriteModule or as assembler source. LoadModule then reads them and
 * follows their imports, either returning the CModule or ending with a fatal report that
 * DM_EXPECT_FATAL catches and LastReport reads back. Byte-level damage is applied to a good image
 * with Put32 at fixed offsets. Other tests cover the machine's file cache and replacing the file
 * source with VSetFileLoader.
 */
#include "plugins/script/vdebug.h"
#include "plugins/script/vfileload.h"
#include "tests/plugins/script/scripttest.h"

#include <functional>

using namespace scripttest;

namespace {

class LoaderTest : public ScriptTest {};

// A module with one script function "F" (code: ret) and one game function.
VasmImage OneFunction()
{
    VasmImage image;
    image.name = "m.vrc";
    VasmFunction f;
    f.slot = 0;
    f.name = "F";
    f.code = {'r'};
    image.functions.push_back(f);
    return image;
}

// Writes v into the four bytes at at, lowest byte first (0xFFFFFFF0 becomes F0 FF FF FF); the
// string must already reach at + 4.
void Put32(std::string& bytes, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
}

// Offset of the first function record's B field in a module without imports or globals.
constexpr size_t kFirstRecord = 12 + 24 + 2 + 2 + 2 + 1 + 2;

// bytes is a builder, so each row makes its image only when the loop runs it.
struct Malformed {
    const char* what;
    std::function<std::string()> bytes;
    const char* report;  // expected part of the fatal report
};

// Each row writes a damaged m.vrc and loads it into a fresh machine with the test API table. The
// load must end fatally with code 1, and the report must contain "VORC PANIC" and the row's text.
// The header offsets used (8, 12..35, 40..59) hit the fields the row names describe.
TEST_F(LoaderTest, MalformedModulesAreRefused)
{
    // b.vrc exists, so rows that import it fail on their own damage, not on a missing file.
    WriteModule("b.vrc", "func G void ()\n ret\nend\n");
    const Malformed cases[] = {
        {"bad magic", [] { std::string b = VasmWriteModule(OneFunction()); b[3] = 'X'; return b; },
         "PANIC CModule::LoadPCode/Bad Vorc file format: m.vrc in file"},
        {"shorter than the header", [] { return std::string("VoRC\0\0\4", 7); }, "Bad Vorc file format"},
        {"version 2.3", [] { VasmImage i = OneFunction(); i.version = 0x0203; return VasmWriteModule(i); },
         "Bad Vorc Version major != 2.4"},
        {"ordinals 1, 3", [] {
             VasmImage i = OneFunction();
             // Two imports with ordinals 1 and 3, both naming a file that exists, make the import
             // table bad.
             i.imports = {{1, "b.vrc"}, {3, "b.vrc"}};
             return VasmWriteModule(i);
         }, "Import Table Bad"},
        {"ipc", [] { VasmImage i = OneFunction(); i.ipc = 1; return VasmWriteModule(i); }, "PANIC LoadPCode/ipc not supp"},
        {"rpc", [] { VasmImage i = OneFunction(); i.rpc = 2; return VasmWriteModule(i); }, "PANIC LoadPCode/rpc not supp"},
        {"unknown game function", [] {
             VasmImage i = OneFunction();
             VasmFunction g;
             g.slot = 1;
             g.name = "Nope";
             // A function in slot 1 of kind 1 named "Nope" has no row in the test API table, so
             // linking fails, and this report does not name the file.
             g.kind = 1;
             i.functions.push_back(g);
             return VasmWriteModule(i);
         }, "PANIC VMachine::LinkApi/Can't link function: Nope"},
        {"block end beyond the file", [] { std::string b = VasmWriteModule(OneFunction()); Put32(b, 8, 0xFFFFFFF0u); return b; },
         "Module block truncated"},
        {"block end inside the header", [] { std::string b = VasmWriteModule(OneFunction()); Put32(b, 8, 4); return b; },
         "Module block truncated"},
        {"records past the block", [] { std::string b = VasmWriteModule(OneFunction()); Put32(b, 8, kFirstRecord + 2); return b; },
         "Module block truncated"},
        {"slot out of range", [] { VasmImage i = OneFunction(); i.functions[0].slot = 1; return VasmWriteModule(i); },
         "Function slot out of range"},
        {"slot repeated", [] {
             VasmImage i = OneFunction();
             // A copy of the first record repeats slot 0.
             i.functions.push_back(i.functions[0]);
             return VasmWriteModule(i);
         }, "Function slot repeated"},
        {"function name of 32 bytes", [] { VasmImage i = OneFunction(); i.functions[0].name = std::string(32, 'n'); return VasmWriteModule(i); },
         "Function name too long"},
        {"module name fills its field", [] {
             std::string b = VasmWriteModule(OneFunction());
             // Every byte of the module name field is set nonzero, so the name fills it entirely,
             // which is refused as too long.
             for (int k = 12; k < 36; ++k) b[k] = 'A';
             return b;
         }, "Module name too long"},
        {"import name fills its field", [] {
             VasmImage i = OneFunction();
             i.imports = {{1, "b.vrc"}};
             std::string b = VasmWriteModule(i);
             // The same for the import name field once an import is present.
             for (int k = 40; k < 60; ++k) b[k] = 'B';
             return b;
         }, "Import name too long"},
        {"body beyond the file", [] {
             std::string b = VasmWriteModule(OneFunction());
             // Writes a huge value five bytes after the first record's B field, placing the body
             // far past the end of the file.
             Put32(b, kFirstRecord + 3 + 1 + 1, 0xFFFFFF00u);
             return b;
         }, "Function body truncated"},
        {"code longer than the file", [] {
             std::string b = VasmWriteModule(OneFunction());
             // Writes 500 into the four bytes before the last one, a length the rest of the file
             // can't hold.
             Put32(b, b.size() - 1 - 4, 500);
             return b;
         }, "Function body truncated"},
        {"locals without an end", [] {
             std::string b = VasmWriteModule(OneFunction());
             // Replaces the last six bytes with three that open the locals list but never end it.
             b.resize(b.size() - 6);
             b += std::string("\x00\x01\x00", 3);
             return b;
         }, "Function body truncated"},
    };
    for (const Malformed& c : cases) {
        SCOPED_TRACE(c.what);
        dmtest::WriteFile("m.vrc", c.bytes());
        // A fresh machine per row, so nothing loaded by an earlier row is found.
        VMachine machine;
        machine.SetApiTable(kTestApi);
        // Cleared so LastReport gives this row's report.
        capture.Clear();
        DM_EXPECT_FATAL(machine.LoadModule("m.vrc"), 1);
        std::string report = LastReport();
        EXPECT_NE(report.find("VORC PANIC"), std::string::npos) << report;
        EXPECT_NE(report.find(c.report), std::string::npos) << report;
        // A refused file is named, as a missing one is (a game function the table
        // lacks is a refusal of the program's table, not of the file).
        if (std::string(c.what) != "unknown game function") {
            EXPECT_NE(report.find(": m.vrc in file "), std::string::npos) << report;
        }
    }
}

// A damaged module ends the program with a report naming its file and exit code 1,
// in a child process with the box through the headless backend (an empty file
// reads as a missing one).
TEST_F(LoaderTest, DamagedModulesAreReportedByNameWithExitCodeOne)
{
    GTEST_FLAG_SET(death_test_style, "fast");  // the child reads this test's folder
    VasmImage image = OneFunction();
    // Three more functions of 30 ret bytes in slots 1..3 make the good image longer than 100
    // bytes, which is checked before it is damaged.
    for (int slot = 1; slot < 4; ++slot) {
        VasmFunction f = image.functions[0];
        f.slot = slot;
        f.name = "F" + std::to_string(slot);
        f.code.assign(30, 'r');
        image.functions.push_back(f);
    }
    const std::string good = VasmWriteModule(image);
    ASSERT_GT(good.size(), 100u);
    // Each damaged form, plus one with the block end set past the file, must exit with code 1. Its
    // output must be either the module panic naming m.vrc or the not-found report for m.vrc, as
    // the pattern allows.
    for (const auto& damaged : dmtest::DamagedForms(good, [](std::string& b) { Put32(b, 8, 0xFFFFFFF0u); })) {
        SCOPED_TRACE(damaged.what);
        dmtest::WriteFile("m.vrc", damaged.bytes);
        EXPECT_EXIT(
            {
                dmtest::UseProcessReports();
                VMachine machine;
                machine.SetApiTable(kTestApi);
                machine.LoadModule("m.vrc");
            },
            ::testing::ExitedWithCode(1), R"((PANIC CModule::LoadPCode/[^
]*: m\.vrc in file |Script file not found
m\.vrc
))");
    }
    // The undamaged image still loads, so every failure above comes from the damage.
    dmtest::WriteFile("m.vrc", good);
    VMachine machine;
    machine.SetApiTable(kTestApi);
    EXPECT_NE(machine.LoadModule("m.vrc"), nullptr);
}

TEST_F(LoaderTest, MissingFileIsTheScriptFileNotFoundError)
{
    // The missing-file report is a fixed run of lines ending in the requested name.
    DM_EXPECT_FATAL(vm.LoadModule("none.vrc"), 1);
    std::string report = LastReport();
    EXPECT_NE(report.find("\nbufi\nScript file not found\nnone.vrc\n"), std::string::npos) << report;
}

// Only two modules exist, a at index 0 and b at 1, and each module's imports keep their declared
// order. After AllocGlobals each module has its own globals block with the counts it declared.
TEST_F(LoaderTest, ModulesThatImportEachOtherShareOneCopy)
{
    // The importer already carries the name from its block while its imports load, so
    // an import of it (or of itself) finds it instead of loading it again.
    WriteModule("a.vrc", "import b.vrc\nimport a.vrc\nglobal long al\nfunc A void ()\n ret\nend\n");
    WriteModule("b.vrc", "import a.vrc\nglobal float bf\nfunc B void ()\n ret\nend\n");
    CModule* a = vm.LoadModule("a.vrc");
    ASSERT_EQ(vm.modules.size(), 2u);
    CModule* b = vm.modules[1].get();
    ASSERT_EQ(a->imports.size(), 2u);
    EXPECT_EQ(a->imports[0], b);
    EXPECT_EQ(a->imports[1], a);
    ASSERT_EQ(b->imports.size(), 1u);
    EXPECT_EQ(b->imports[0], a);
    EXPECT_EQ(b->FindFunction("B"), 0);
    EXPECT_EQ(a->FindFunction("A"), 0);
    vm.AllocGlobals();
    EXPECT_EQ(vm.GlobalsOf(a)->longs.size(), 1u);
    EXPECT_EQ(vm.GlobalsOf(b)->floats.size(), 1u);

    // Stored under another name, the importer is loaded once more by its file name,
    // and that copy finds the module in between.
    dmtest::WriteFile("f.vrc", Assemble("module inner\nimport g.vrc\nfunc F void ()\n ret\nend\n", "inner"));
    // f.vrc calls itself inner, so g's import of "f.vrc" doesn't find it and loads a second copy.
    // That copy's import of g.vrc finds g, giving three modules: f, g and the second inner.
    WriteModule("g.vrc", "import f.vrc\nfunc G void ()\n ret\nend\n");
    VMachine other;
    CModule* f = other.LoadModule("f.vrc");
    ASSERT_EQ(other.modules.size(), 3u);
    CModule* g = other.modules[1].get();
    EXPECT_EQ(f->imports[0], g);
    EXPECT_EQ(g->imports[0], other.modules[2].get());
    EXPECT_EQ(other.modules[2]->name, "inner");
    EXPECT_EQ(other.modules[2]->imports[0], g);
}

// Unlike the f.vrc and g.vrc chain, no other module is there for a copy to find, so the load is
// stopped and reported as a cycle.
TEST_F(LoaderTest, ImportCyclesAreRefused)
{
    // A module stored under another name that imports its own file is never found by
    // that name: each load would start another.
    dmtest::WriteFile("x.vrc", Assemble("module y\nimport x.vrc\nfunc X void ()\n ret\nend\n", "y"));
    DM_EXPECT_FATAL(vm.LoadModule("x.vrc"), 1);
    EXPECT_NE(LastReport().find("Import cycle"), std::string::npos) << LastReport();
}

// Modules are indexed in depth-first load order: a, then b, then b's import c, then d. a's later
// import of c reuses index 2. Loading b again returns the existing module, and AllocGlobals gives
// one block per module in the same order, each with its own declared counts.
TEST_F(LoaderTest, ImportsLoadDepthFirstBeforeTheImporter)
{
    WriteModule("c.vrc", "global float cf\nfunc C void ()\n ret\nend\n");
    WriteModule("b.vrc", "import c.vrc\nglobal long bl[2]\nfunc B void ()\n ret\nend\n");
    WriteModule("d.vrc", "global char dc\nfunc D void ()\n ret\nend\n");
    WriteModule("a.vrc", "import b.vrc\nimport d.vrc\nimport c.vrc\nglobal string as\nfunc A void ()\n ret\nend\n");
    CModule* a = vm.LoadModule("a.vrc");
    ASSERT_EQ(vm.modules.size(), 4u);
    const char* order[] = {"a.vrc", "b.vrc", "c.vrc", "d.vrc"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(vm.modules[i]->name, order[i]);
        EXPECT_EQ(vm.modules[i]->index, i);
    }
    ASSERT_EQ(a->imports.size(), 3u);
    EXPECT_EQ(a->imports[0]->index, 1);
    EXPECT_EQ(a->imports[1]->index, 3);
    EXPECT_EQ(a->imports[2], vm.modules[2].get()) << "an import already loaded is shared";
    EXPECT_EQ(vm.modules[1]->imports[0], vm.modules[2].get());
    EXPECT_EQ(vm.LoadModule("b.vrc"), vm.modules[1].get());
    vm.AllocGlobals();
    ASSERT_EQ(vm.globals.size(), 4u);
    EXPECT_EQ(vm.globals[0]->strings.size(), 1u);
    EXPECT_EQ(vm.globals[1]->longs.size(), 2u);
    EXPECT_EQ(vm.globals[2]->floats.size(), 1u);
    EXPECT_EQ(vm.globals[3]->chars.size(), 1u);
}

// Among the globals, the void row is skipped with a debug line, and the second long count replaces
// the first (5, not 3 + 5). Among the locals, the row of type 12 is skipped the same way. The
// debug stream is reset before the load, so exactly these two lines are compared.
TEST_F(LoaderTest, DeclarationsSkipBadTypesAndKeepTheLastCount)
{
    VasmImage image = OneFunction();
    image.globals = {{VT_LONG, 3}, {VT_VOID, 9}, {VT_FLOAT, 2}, {VT_LONG, 5}};
    image.functions[0].locals = {{VT_STRING, 1}, {12, 4}, {VT_CHAR, 2}};
    dmtest::WriteFile("m.vrc", VasmWriteModule(image));
    VmDebugStream.Reset();
    CModule* m = vm.LoadModule("m.vrc");
    EXPECT_EQ(m->vars.CountOf(VT_LONG), 5);
    EXPECT_EQ(m->vars.CountOf(VT_FLOAT), 2);
    EXPECT_EQ(m->functions[0].localCount[VT_STRING], 1);
    EXPECT_EQ(m->functions[0].localCount[VT_CHAR], 2);
    EXPECT_EQ(VmDebugStream.Text(),
              "LoadPCode: bad variable definition(skipped)\nLoadPCode: bad variable definition(skipped)\n");
}

// Game functions declared with api take slots 0 and 1, and Main takes slot 2. FindFunction is
// case-sensitive and gives -1 for an absent name, and Record binds to the first row of that name
// in the test API table. The long count of 2 covers the parameter a and the local x, and code
// holds the assembled bytes ending in ret.
TEST_F(LoaderTest, RecordsKeepTheirFieldsAndGameFunctionsBindToTheFirstRow)
{
    WriteModule("m.vrc",
                "api PushSeven long ()\n"
                "api Record void (any)\n"
                "func Main float (long a, string b, char c)\n local long x\n push.long 1\n ret\nend\n");
    CModule* m = vm.LoadModule("m.vrc");
    EXPECT_EQ(m->name, "m.vrc");
    ASSERT_EQ(m->functions.size(), 3u);
    EXPECT_EQ(m->FindFunction("Main"), 2);
    EXPECT_EQ(m->FindFunction("Record"), 1);
    EXPECT_EQ(m->FindFunction("main"), -1);
    EXPECT_EQ(m->functions[1].api, &kTestApi[0]) << "the first of two rows named Record";
    const FunctionRec& f = m->functions[2];
    EXPECT_EQ(f.kind, 0);
    EXPECT_EQ(f.returnType, VT_FLOAT);
    EXPECT_EQ(f.paramTypes, (std::vector<uint8_t>{VT_LONG, VT_STRING, VT_CHAR}));
    EXPECT_EQ(f.localCount[VT_LONG], 2);
    EXPECT_EQ(f.localCount[VT_STRING], 1);
    EXPECT_EQ(f.localCount[VT_CHAR], 1);
    EXPECT_EQ(f.code, (std::vector<uint8_t>{0xC0, 1, 0, 0, 0, 'r'}));
}

// Loaded by file name, the module registers as "inner". A second load by the file name therefore
// makes a second copy, while a load by "inner" returns the first.
TEST_F(LoaderTest, AModuleRenamedInsideIsLoadedAgainByItsFileName)
{
    dmtest::WriteFile("file.vrc", Assemble("module inner\nfunc F void ()\n ret\nend\n", "inner"));
    CModule* first = vm.LoadModule("file.vrc");
    EXPECT_EQ(first->name, "inner");
    CModule* second = vm.LoadModule("file.vrc");
    EXPECT_NE(first, second);
    EXPECT_EQ(vm.modules.size(), 2u);
    EXPECT_EQ(vm.LoadModule("inner"), first);
}

// ReadFile serves a range from a cached image of the file, cut at its end (8 and 100 give "89").
// For an offset past the end it gives an empty result but still answers true. Rewriting the file
// changes nothing served until FreeFileCache, and a missing file answers false.
TEST_F(LoaderTest, FileCacheServesRangesAndCutsAtTheEnd)
{
    dmtest::WriteFile("f.bin", "0123456789");
    std::vector<uint8_t> out;
    ASSERT_TRUE(vm.ReadFile("f.bin", 2, 3, out));
    EXPECT_EQ(std::string(out.begin(), out.end()), "234");
    dmtest::WriteFile("f.bin", "changed!!!");
    ASSERT_TRUE(vm.ReadFile("f.bin", 8, 100, out));
    EXPECT_EQ(std::string(out.begin(), out.end()), "89") << "served from the cached image";
    ASSERT_TRUE(vm.ReadFile("f.bin", 50, 4, out));
    EXPECT_TRUE(out.empty());
    vm.FreeFileCache();
    ASSERT_TRUE(vm.ReadFile("f.bin", 0, 7, out));
    EXPECT_EQ(std::string(out.begin(), out.end()), "changed");
    EXPECT_FALSE(vm.ReadFile("missing.bin", 0, 1, out));
}

// Serves only mem.vrc, building a fresh OneFunction image on each call; any other name is not
// found.
bool ServeFromMemory(const char* name, std::vector<uint8_t>& out)
{
    if (std::string(name) != "mem.vrc") return false;
    std::string bytes = VasmWriteModule(OneFunction());
    out.assign(bytes.begin(), bytes.end());
    return true;
}

// "sub\\lib.vrc" finds Sub/Lib.vrc despite the backslash separator and different case, while
// "../x.vrc" is reported as not found.
TEST_F(LoaderTest, ModulesComeThroughTheStaticFileSystem)
{
    // Loose names match without regard to case; names from a module never leave the folder.
    WriteModule("Sub/Lib.vrc", "func L void ()\n ret\nend\n");
    WriteModule("main.vrc", "import sub\\lib.vrc\nfunc M void ()\n ret\nend\n");
    CModule* m = vm.LoadModule("main.vrc");
    ASSERT_EQ(m->imports.size(), 1u);
    EXPECT_EQ(m->imports[0]->FindFunction("L"), 0);

    WriteModule("escape.vrc", "import ../x.vrc\nfunc E void ()\n ret\nend\n");
    DM_EXPECT_FATAL(vm.LoadModule("escape.vrc"), 1);
    EXPECT_NE(LastReport().find("Script file not found\n../x.vrc\n"), std::string::npos) << LastReport();
}

TEST_F(LoaderTest, AnEmptyImportNameIsAMissingFile)
{
    VasmImage image = OneFunction();
    image.imports = {{1, ""}};
    dmtest::WriteFile("m.vrc", VasmWriteModule(image));
    DM_EXPECT_FATAL(vm.LoadModule("m.vrc"), 1);
    EXPECT_NE(LastReport().find("Script file not found"), std::string::npos) << LastReport();
}

TEST_F(LoaderTest, TheFileSourceCanBeReplaced)
{
    // The loader is set back to nullptr right after the load and before any check, so a failing
    // expectation can't leave it in place.
    VSetFileLoader(ServeFromMemory);
    CModule* m = vm.LoadModule("mem.vrc");
    VSetFileLoader(nullptr);
    EXPECT_EQ(m->FindFunction("F"), 0);
}

}  // namespace
