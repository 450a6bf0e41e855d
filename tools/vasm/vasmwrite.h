// Writers of the script module format: a module image (name, imports, global
// declarations, function records and code) to the bytes of a "VoRC" 2.4 module, and
// the ".lin" and ".var" debug files that may accompany it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct VasmDecl {
    uint8_t type;
    uint16_t count;
};

struct VasmImport {
    uint16_t ordinal;
    std::string name;  // module file name, at most 19 bytes
};

struct VasmFunction {
    uint16_t slot = 0;
    std::string name;  // at most 31 bytes
    uint8_t kind = 0;  // 0 script function, 1 game function
    uint8_t returnType = 5;
    std::vector<uint8_t> params;
    std::vector<VasmDecl> locals;  // script functions: counts that include the parameters
    std::vector<uint8_t> code;
};

struct VasmImage {
    uint16_t version = 0x0204;
    std::string name;  // at most 23 bytes
    std::vector<VasmImport> imports;
    uint16_t ipc = 0;
    uint16_t rpc = 0;
    std::vector<VasmDecl> globals;
    std::vector<VasmFunction> functions;  // in record order
};

// The module bytes: header, module block with the records, then the bodies of the
// script functions in record order. Fields are written as given (no checks).
std::string VasmWriteModule(const VasmImage& image);

struct VasmLine {
    uint16_t slot;
    uint16_t offset;  // code offset of the instruction
    uint16_t line;    // source line
};

struct VasmVarName {
    uint8_t type;
    uint8_t scope;  // 1 local, 0 global
    int16_t first;
    int16_t length;
    std::string name;  // at most 32 bytes
};

struct VasmFunctionVars {
    uint16_t slot;
    std::vector<VasmVarName> names;
};

struct VasmDebug {
    std::string sourceName;  // file number 0
    std::vector<VasmLine> lines;  // grouped by function, ascending offsets
    std::vector<VasmFunctionVars> vars;
};

// ".lin": 8-byte records, an end record with a negative offset, 10 bytes, then the
// 128-byte source file names.
std::string VasmWriteLin(const VasmDebug& debug);
// ".var": a chain of blocks, one per function, each listing named variables by type.
std::string VasmWriteVar(const VasmDebug& debug);
