// Reads arbitrary text as a weapon-system file and builds a descriptor from every key
// of its [missiles] and [lasers] sections, clones it and sizes it for a ship.
#include "base/tools/cviniread.h"
#include "fuzz/fuzzsupport.h"
#include "objects/zvweaponinfo.h"
#include "tools/sampledata/weapons.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dmfuzz::QuietReports();
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        CVINIREAD file;
        // The weapon symbols are defined on the reader before the text is parsed.
        ZvDefineWeaponSymbols(file);
        file.Parse(text.c_str());
        const char* sections[2] = {"missiles", "lasers"};
        for (const char* section : sections) {
            CVINIBLOCK* block = file.FindBlock(section, 0);
            // A missing section leaves block null, so that section tries no keys.
            for (int k = 0; block && k < block->Keys.Count(); ++k) {
                const char* name = block->Keys[k]->Name;
                // A null key name is looked up as the empty string. A name that finds no unit is
                // skipped.
                auto weapon = ZvFindWeaponUnit(file, name ? name : "", 742);
                if (!weapon)
                    continue;
                // Sizing works on the clone, not on the unit that was found.
                auto copy = weapon->Clone();
                ZvSizeWeaponForShip(*copy, 7);
            }
        }
        // This fixed name is looked up whether or not the text defines it.
        ZvFindWeaponUnit(file, "lasergun", 448);
    } catch (const dmfuzz::Exit&) {
    }
    return 0;
}

std::vector<std::string> DmFuzzSeeds()
{
    // The seeds are: empty text, the sample weapons file, keys with the extreme 32-bit integers
    // and symbolic words, and a 300-character name carrying a 5000-character quoted string.
    return {
        "",
        dmtools::WeaponData().at("missions/weapons.ini"),
        "[missiles]\nm = 1, 0, 5, \"x\", 1, 1, 1, TRUE\n[lasers]\nl = \"a\", HIT, EMP, -2147483648, 1\n",
        "[lasers]\n" + std::string(300, 'n') + " = 0, 1, HIT, 2147483647, 1, 1, 1, 1, \"" + std::string(5000, 's') + "\"\n",
    };
}
