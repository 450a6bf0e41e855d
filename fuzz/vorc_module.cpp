// Loads arbitrary bytes as a script module (imports of the same file included) and
// builds its globals. Refusals end in the fatal report, which leaves through the
// captured exit.
#include "plugins/script/vfileload.h"
#include "plugins/script/vmachine.h"
#include "tests/support/testsupport.h"
#include "tools/vasm/vasm.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

const uint8_t* gData = nullptr;
size_t gSize = 0;

bool ServeInput(const char* name, std::vector<uint8_t>& out)
{
    if (std::string(name) != "fuzz.vrc") return false;
    out.assign(gData, gData + gSize);
    return true;
}

int Nothing(VStack*) { return 0; }

const ApiEntry kApi[] = {{"Print", Nothing}, {"Record", Nothing}, {nullptr, nullptr}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static dmtest::TempDir folder;  // the fatal reports write their logs here
    dmtest::ReportCapture capture;
    gData = data;
    gSize = size;
    VSetFileLoader(ServeInput);
    try {
        VMachine vm;
        vm.SetApiTable(kApi);
        CModule* module = vm.LoadModule("fuzz.vrc");
        vm.FreeFileCache();
        vm.AllocGlobals();
        module->FindFunction("Init");
    } catch (const dmtest::FatalExit&) {
    }
    VSetFileLoader(nullptr);
    return 0;
}

std::vector<std::string> DmFuzzSeeds()
{
    const char* sources[] = {
        "func Init long ()\n push.long 1\n ret\nend\n",
        ("module fuzz.vrc\nglobal long a[3]\nglobal string s\napi Print void (string)\n"
         "func Init void (long x, string y)\n local float f\n push.text \"hi\"\n call Print\n ret\nend\n"),
        "module other\nimport fuzz.vrc\nfunc Init void ()\n ret\nend\n",
    };
    std::vector<std::string> seeds;
    for (const char* source : sources) seeds.push_back(VasmBuild(source, "fuzz.vrc", "fuzz.vas").module);
    seeds.push_back("VoRC");
    seeds.push_back(std::string("VoRC\0\0\4\2\xff\xff\xff\xff", 12));
    return seeds;
}
