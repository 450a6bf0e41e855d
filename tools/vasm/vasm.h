// The script assembler: a readable text form of a script module (one instruction a
// line, labels, declarations of globals, locals, functions and game-function
// imports) turned into a module image and its debug information. See README.md.
#pragma once

#include "tools/vasm/vasmwrite.h"

#include <string>

struct VasmResult {
    bool ok = false;
    std::string error;  // "line N: text" when not ok
    VasmImage image;
    VasmDebug debug;
};

// Assembles a source text. moduleName is used when the source has no "module" line;
// sourceName is the file name recorded in the line information.
VasmResult VasmAssemble(const std::string& source, const std::string& moduleName, const std::string& sourceName);

// Assembles and writes the module bytes (and, with debug, the ".lin" and ".var" texts).
struct VasmFiles {
    bool ok = false;
    std::string error;
    std::string module, lin, var;
    std::string moduleName;  // the name stored in the module, after which the debug files are looked up
};
VasmFiles VasmBuild(const std::string& source, const std::string& moduleName, const std::string& sourceName);
