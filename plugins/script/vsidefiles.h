// The debug side files of a script module: ".lin" (code offsets to source lines) and
// ".var" (variable names by function), named after the module's block name with the
// part from its last '.' replaced (a name without '.' is used as it is). They are read
// from the working directory by the loose files' name rules only when a run error is
// reported. A module that has no ".lin" tries again at the next report; a missing
// ".var" leaves its index empty for good.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

inline constexpr const char* kVNoLineInfoText = "No lineinfo file";
inline constexpr const char* kVNoFunctionLineText = "Can't find lineinfo for func.";

// "FILE LINE" of the record that covers the code offset, or kVNoFunctionLineText.
std::string VLineInfoFromBytes(const std::vector<uint8_t>& lin, int slot, int offset);

// The function index of a ".var" file: {function slot, block offset}, at most 1024.
using VVarIndex = std::vector<std::pair<int, uint32_t>>;
VVarIndex VVarIndexBuild(const std::vector<uint8_t>& var);
// The name of a variable ("name" or "name[k]" inside an array), "Program error" when
// the indexed block belongs to another slot, or nothing.
std::optional<std::string> VVarNameFromBytes(const std::vector<uint8_t>& var, const VVarIndex& index, int slot,
                                             int type, int scope, int variable);

// The side file name of a module name: "m.vrc" -> "m.lin"; "m" stays "m".
std::string VSideFileName(const std::string& moduleName, const char* extension);

class VSideFiles {
public:
    std::string LineInfoLookup(const std::string& moduleName, int slot, int offset);
    std::optional<std::string> VarNameLookup(const std::string& moduleName, int slot, int type, int scope,
                                             int variable);

private:
    bool linLoaded_ = false;
    std::vector<uint8_t> lin_;
    bool varIndexBuilt_ = false;
    VVarIndex varIndex_;
    std::vector<uint8_t> var_;
};
