/*
 * Serializes a VasmImage into module bytes and a VasmDebug into the ".lin" and ".var" texts, all
 * little-endian through the U8/U16/U32 helpers. VasmWriteModule first writes the header and the
 * function records with zero placeholders. It then appends each script function's body and patches
 * those placeholders in place with PutU32, so the records and the bodies must follow the same
 * function order. VasmWriteVar likewise leaves a 32-bit slot in each block and fills it once the
 * block's end is known. Nothing is validated; long names are only cut by Field or by the 255-byte
 * cap.
 */
#include "tools/vasm/vasmwrite.h"

#include <algorithm>
#include <map>

namespace {

void U8(std::string& out, uint32_t v) { out += static_cast<char>(v & 0xFF); }
void U16(std::string& out, uint32_t v)
{
    U8(out, v);
    U8(out, v >> 8);
}
void U32(std::string& out, uint32_t v)
{
    U16(out, v);
    U16(out, v >> 16);
}
void PutU32(std::string& out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
// A NUL-terminated name in a fixed field, cut to fit.
void Field(std::string& out, const std::string& name, size_t size)
{
    // Keeps at most size-1 bytes so the field always ends in NUL: a 30-byte name in the 24-byte
    // module name field keeps 23 bytes plus one NUL.
    std::string f = name.substr(0, size - 1);
    f.resize(size, '\0');
    out += f;
}
void Decls(std::string& out, const std::vector<VasmDecl>& decls)
{
    for (const VasmDecl& d : decls) {
        U8(out, d.type);
        U16(out, d.count);
    }
    // Each list is closed by a 0xFF byte, so one declaration takes 4 bytes in all and an empty
    // list takes 1.
    U8(out, 0xFF);
}

}  // namespace

std::string VasmWriteModule(const VasmImage& image)
{
    std::string out = "VoRC";
    U16(out, 0);
    U16(out, image.version);
    U32(out, 0);  // H, set below
    Field(out, image.name, 24);
    U16(out, static_cast<uint32_t>(image.imports.size()));
    for (const VasmImport& imp : image.imports) {
        U16(out, imp.ordinal);
        Field(out, imp.name, 20);
    }
    U16(out, image.ipc);
    U16(out, image.rpc);
    Decls(out, image.globals);
    U16(out, static_cast<uint32_t>(image.functions.size()));
    std::vector<size_t> bodyFields;
    for (const VasmFunction& f : image.functions) {
        U16(out, f.slot);
        size_t length = std::min<size_t>(f.name.size(), 255);
        U8(out, static_cast<uint32_t>(length));
        out += f.name.substr(0, length);
        U8(out, f.kind);
        bodyFields.push_back(out.size());
        U32(out, 0);  // B
        U32(out, 0);  // Z
        U8(out, f.returnType);
        U16(out, static_cast<uint32_t>(f.params.size()));
        for (uint8_t p : f.params) U8(out, p);
    }
    // The field at offset 8 (after the 4-byte magic and two 16-bit words) gets the length of
    // everything written so far, which is where the first body will start.
    PutU32(out, 8, static_cast<uint32_t>(out.size()));
    for (size_t i = 0; i < image.functions.size(); ++i) {
        const VasmFunction& f = image.functions[i];
        // Game functions get no body, so both of their patched fields stay 0.
        if (f.kind == 1) continue;
        size_t b = out.size();
        U16(out, 0);
        Decls(out, f.locals);
        U32(out, static_cast<uint32_t>(f.code.size()));
        out.append(f.code.begin(), f.code.end());
        PutU32(out, bodyFields[i], static_cast<uint32_t>(b));
        // The second field counts the body without its leading 2 bytes: one declaration (3+1
        // bytes), the 4-byte code length and 10 code bytes make a 20-byte body recorded as 18.
        PutU32(out, bodyFields[i] + 4, static_cast<uint32_t>(out.size() - b - 2));
    }
    return out;
}

std::string VasmWriteLin(const VasmDebug& debug)
{
    std::string out;
    for (const VasmLine& l : debug.lines) {
        U16(out, l.slot);
        U16(out, l.offset);
        U16(out, 0);
        U16(out, l.line);
    }
    // The end record (negative offset), then the 10 bytes that readers skip.
    U16(out, 0xFFFF);
    U16(out, 0xFFFF);
    U16(out, 0);
    U16(out, 0);
    out.append(10, '\0');
    Field(out, debug.sourceName, 128);
    return out;
}

std::string VasmWriteVar(const VasmDebug& debug)
{
    std::string out;
    static const uint8_t kTypes[] = {0, 1, 2, 3, 4, 7, 8};
    for (const VasmFunctionVars& fv : debug.vars) {
        U16(out, 0xFFFF);
        U16(out, fv.slot);
        // This placeholder is patched below with the absolute offset at which the next block
        // starts.
        size_t next = out.size();
        U32(out, 0);
        // Names are written grouped in kTypes order, and a type with no names writes nothing;
        // names whose type is not in kTypes are not written at all.
        for (uint8_t type : kTypes) {
            std::vector<const VasmVarName*> group;
            for (const VasmVarName& n : fv.names) {
                if (n.type == type) group.push_back(&n);
            }
            if (group.empty()) continue;
            U8(out, type);
            U16(out, static_cast<uint32_t>(group.size()));
            for (const VasmVarName* n : group) {
                U8(out, n->scope);
                U16(out, static_cast<uint16_t>(n->first));
                U16(out, static_cast<uint16_t>(n->length));
                // Each entry is 38 bytes: a scope byte, two 16-bit values and a 33-byte name
                // field.
                Field(out, n->name, 33);
            }
        }
        U8(out, 0xFF);
        PutU32(out, next, static_cast<uint32_t>(out.size()));
    }
    return out;
}
