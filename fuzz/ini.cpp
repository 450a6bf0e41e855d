// Parses arbitrary text as a definition file and walks every value of the tree.
#include "base/libc/cverror.h"
#include "base/tools/cviniread.h"
#include "fuzz/fuzzsupport.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dmfuzz::QuietReports();
    // A flag table ending in a null name, with FLIP_HORIZONTAL as 0x10 and ROTATE_90 as 0x200, so
    // values such as "FLIP_HORIZONTAL|ROTATE_90" have symbols to combine.
    static CVINIFLAG table[] = {{"FLIP_HORIZONTAL", 0x10, -1}, {"ROTATE_90", 0x200, -1}, {nullptr, 0, 0}};
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        CVINIREAD reader;
        reader.SetFlagTable(table);
        reader.DefineFlag("ON", 1);
        reader.Parse(text.c_str());
        // Every value of every key in every block of every group is read as an int, a string and a
        // wide string, so each conversion runs on each value.
        for (int g = 0; g < reader.Groups.Count(); ++g) {
            CVINIGROUP* group = reader.Groups[g];
            for (int b = 0; b < group->Blocks.Count(); ++b) {
                CVINIBLOCK* block = group->Blocks[b];
                for (int k = 0; k < block->Keys.Count(); ++k) {
                    CVINIKEY* key = block->Keys[k];
                    for (int v = 0; v < key->Count(); ++v) {
                        key->GetInt(0, v);
                        key->GetString("", v);
                        key->GetWString(L"", v);
                    }
                    // The same key is then looked up again through the reader by its group name
                    // and block index.
                    reader.GetInt(0, key->Name, group->Name, block->Index, 0);
                }
            }
        }
        // A second parse of the same text goes through CVINISECTION, selecting the first group's
        // name. The string read lands in a 16-byte buffer, far shorter than the 20000-character
        // seed value.
        CVINISECTION section;
        section.Reader()->Parse(text.c_str());
        if (reader.Groups.Count() > 0 && section.SelectSection(reader.Groups[0]->Name)) {
            char out[16];
            section.GetString(0, "k", 0, out, sizeof out);
            section.GetFixed(0, "k", 0);
        }
    } catch (const dmfuzz::Exit&) {
    }
    return 0;
}

std::vector<std::string> DmFuzzSeeds()
{
    return {
        "",
        "k = 1, 0x1F, #10A0C0, -5, 'A', _1.5, \"q\\\"\\n\", FLIP_HORIZONTAL|ROTATE_90 ; c\n",
        "[S]\r\na = 1\r\n[S]\r\na = 2\r\nb = {\r\n\"x\"\r\n}, 3\r\n[]\r\nk = ;\r\n",
        "k = {\n\"open",
        "k = '",
        "[" + std::string(300, 'N') + "]\nk = \"" + std::string(20000, 's') + "\"\n",
        "[S]\nk = \"1e30\", NOPE\n",
    };
}
