// Runs arbitrary bytes as the code of a script function (with locals and globals of
// every type, a second function, a game function and a live scriptable object) under
// an instruction budget. Run errors end in the fatal report, which leaves through the
// captured exit.
#include "plugins/script/vfileload.h"
#include "plugins/script/vmachine.h"
#include "plugins/script/vscriptobject.h"
#include "tests/support/testsupport.h"
#include "tools/vasm/vasm.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The module bytes for the current input, rebuilt on every run and handed out by ServeModule.
std::string gModule;

// Only the name "fuzz.vrc" is answered. Its bytes are copied into out, and any other name returns
// false.
bool ServeModule(const char* name, std::vector<uint8_t>& out)
{
    if (std::string(name) != "fuzz.vrc") return false;
    out.assign(gModule.begin(), gModule.end());
    return true;
}

int Nothing(VStack*) { return 0; }
// PushOne leaves one long on the stack and Nothing leaves it untouched; both return 0.
int PushOne(VStack* stack)
{
    stack->Push(VValue::Long(1));
    return 0;
}

// The null pair ends the table. The names match the two api lines in kSource.
const ApiEntry kApi[] = {{"Nothing", Nothing}, {"PushOne", PushOne}, {nullptr, nullptr}};

// Long keys are echoed back with a result of 1; any other key gives 0 and a result of 0.
// SetProperty accepts only long values and keeps nothing.
class Scriptable : public VScriptObject {
public:
    int GetProperty(VStack*, VValue& out, const VValue& key) override
    {
        out = VValue::Long(key.type == VT_LONG ? key.l : 0);
        return key.type == VT_LONG ? 1 : 0;
    }
    int SetProperty(VStack*, const VValue&, const VValue& value) override { return value.type == VT_LONG ? 1 : 0; }
};

// Main declares locals and globals of every type, so fuzzed code can reach each kind of slot. Its
// body is only " ret", which the seeds replace.
const char kSource[] =
    "global long g[2]\nglobal float gf\nglobal string gs[2]\nglobal date gd\nglobal char gc\n"
    "global binary gb\nglobal resource gr\n"
    "api Nothing void ()\napi PushOne long ()\n"
    "func Main any (long a, string s, resource r)\n"
    " local long l[3]\n local float f\n local string t[2]\n local date d\n local char c\n"
    " local binary b\n local resource x\n"
    " ret\nend\n"
    "func Helper long (long v)\n load v\n push.long 1\n add\n ret\nend\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Static, so the folder and the assembled base outlive single inputs and are made once.
    static dmtest::TempDir folder;  // the fatal reports write their logs here
    static const VasmResult base = VasmAssemble(kSource, "fuzz.vrc", "fuzz.vas");
    dmtest::ReportCapture capture;
    VasmImage image = base.image;
    // Index 2 is Main: the seeds replace Main's body and read back the same index.
    image.functions[2].code.assign(data, data + size);
    gModule = VasmWriteModule(image);
    VSetFileLoader(ServeModule);
    VObjectTable objects;
    VObjectTable::Scope scope(objects);
    Scriptable object;
    VStack stack;
    try {
        VMachine vm;
        VMachineInstance = &vm;
        vm.SetApiTable(kApi);
        // The budget stops endless loops, such as the backward jump in the third seed.
        vm.instructionBudget = 20000;
        vm.LoadModule("fuzz.vrc");
        vm.FreeFileCache();
        vm.AllocGlobals();
        // Global resource slot 0 holds the live object, so scripts can reach it through a global
        // as well as through the argument r.
        vm.GlobalsOf(vm.modules[0].get())->resources[0] = object.Handle();
        // The arguments are pushed in the order of Main's signature: long a, string s, resource r.
        stack.Push(VValue::Long(3));
        stack.Push(VValue::String(VStrDup("text")));
        stack.Push(VValue::Resource(object.Handle()));
        try {
            vm.CallByName("Main", &stack);
        } catch (const dmtest::FatalExit&) {
        }
        // Whatever Main left on the stack is dropped before the stack goes out of scope.
        stack.DropTo(0);
    } catch (const dmtest::FatalExit&) {
    }
    // vm ended with the try block, so the global pointer and the loader are cleared to leave
    // nothing pointing at this run.
    VMachineInstance = nullptr;
    VSetFileLoader(nullptr);
    return 0;
}

std::vector<std::string> DmFuzzSeeds()
{
    const char* bodies[] = {
        "push.long 5\n push.long 3\n mod\n push.char 2\n mul\n ret\n",
        "push.text \"abc\"\n store t\n drop\n push.char 65\n push.long 5\n storeelem t\n drop\n push.long 1\n elem t\n ret\n",
        "top: inc l\n load l\n push.long 10\n lt\n jf out\n jmp top\nout: load l\n ret\n",
        "push.long 4\n elem r\n push.long 9\n push.long 1\n storeelem gr\n drop\n load r\n not\n ret\n",
        "push.long 2\n call Helper\n push.long 2\n push.long 1\n push.long 5\n range no\n drop\nno: ret\n",
        "push.long 1\n spawn Helper\n call PushOne\n add\n ret\n",
        "const date 3\n push.text \"x\"\n add\n ret\n",
    };
    std::vector<std::string> seeds;
    for (const char* body : bodies) {
        // The search finds Main's closing " ret\n" and replaces those 5 characters with the body.
        // Bodies that fail to assemble add no seed.
        VasmResult r = VasmAssemble(std::string(kSource).replace(std::string(kSource).find(" ret\nend\nfunc Helper"), 5, body),
                                    "fuzz.vrc", "fuzz.vas");
        if (r.ok) seeds.emplace_back(r.image.functions[2].code.begin(), r.image.functions[2].code.end());
    }
    // An empty body and a one-byte body give the smallest cases.
    seeds.push_back("");
    seeds.push_back("R");
    return seeds;
}
