// Reads arbitrary bytes as a module's ".lin" and as its ".var" file and looks up lines
// and variable names in them.
#include "plugins/script/vsidefiles.h"
#include "tools/vasm/vasm.h"

#include <cstdint>
#include <string>
#include <vector>

// Each input is read as a line table under four slots, including a negative one, and four offsets,
// one of them far past any small module's code.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);
    for (int slot : {-1, 0, 1, 2}) {
        for (int offset : {0, 1, 5, 40000}) VLineInfoFromBytes(bytes, slot, offset);
    }
    const VVarIndex index = VVarIndexBuild(bytes);
    // At most the first eight indexed entries are queried, each under every listed type, scope and
    // variable number: at most 8 × 6 × 2 × 3 = 288 lookups.
    for (size_t i = 0; i < index.size() && i < 8; ++i) {
        for (int type : {0, 1, 2, 4, 8, 14}) {
            for (int scope : {0, 1}) {
                for (int variable : {0, 1, 5}) VVarNameFromBytes(bytes, index, index[i].first, type, scope, variable);
            }
        }
    }
    return 0;
}

std::vector<std::string> DmFuzzSeeds()
{
    VasmFiles files = VasmBuild("global long score\nglobal string names[3]\n"
                                "func Inner void (long a, long b)\n local string s\n local long arr[4]\n push.long 1\n ret\nend\n"
                                "func Init void ()\n local char c\n local resource r\n call Inner\n ret\nend\n",
                                "fuzz.vrc", "fuzz.vas");
    // Both readers take every seed, so each seed is tried as both kinds of file.
    return {files.lin, files.var, ""};
}
