/*
 * Loads a script module file: checks the 12-byte header (tag, version 2.4, block length), then
 * reads the module block in order: its stored name, its imports, its global declarations and its
 * function records. Each import is loaded through the machine as soon as its entry is read, so
 * imports load depth first, before the rest of the block. Game functions are bound to the
 * machine's table by name. A script function's body is read from its own offset in the same file.
 * A malformed file goes to Refuse, which panics with the file's name at the end of the message.
 */
#include "plugins/script/vmodule.h"

#include "base/libc/cverror.h"
#include "platform/bytereader.h"
#include "plugins/script/vdebug.h"
#include "plugins/script/vmachine.h"

#include <cstring>
#include <string>

namespace {

const char kLoader[] = "CModule::LoadPCode";

// A module file that fails its checks is refused by its name, as a missing one is:
// the panic's message ends with the file's name.
[[noreturn]] void Refuse(const char* function, const char* message, const char* file, int line)
{
    const std::string text = std::string(message) + ": " + file;
    Panic(function, text.c_str(), __FILE__, line);
}
// REFUSE uses the `file` variable in scope at each use and reports the line of that use.
#define REFUSE(message) Refuse(kLoader, (message), file, __LINE__)

// A NUL-terminated name in a fixed field; refused when the field has no terminator.
std::string FieldName(const uint8_t* field, size_t size, const char* refusal, const char* file)
{
    // memchr looks only inside the field, so a name that fills all of it with no NUL is refused
    // and nothing past the field is read.
    const void* end = std::memchr(field, 0, size);
    if (!end) REFUSE(refusal);
    return std::string(reinterpret_cast<const char*>(field), static_cast<const uint8_t*>(end) - field);
}

// Reads type/count declarations up to the 0xFF byte into the counts of a block.
void ReadDeclarations(CvByteReader& in, int32_t (&count)[9], const char* truncated, const char* file)
{
    // Each declaration is a type byte and a u16 count. A later declaration of the same type
    // overwrites the earlier count, and a skipped one still uses up its count bytes.
    for (;;) {
        uint8_t type = in.U8();
        if (!in.Ok()) REFUSE(truncated);
        if (type == 0xFF) return;
        uint16_t n = in.U16();
        if (!in.Ok()) REFUSE(truncated);
        if (ValueIsStorable(type)) {
            count[type] = n;
        } else {
            VmDebugStream << "LoadPCode: bad variable definition(skipped)\n";
        }
    }
}

}  // namespace

CModule::CModule(VMachine* owner_, int index_, const char* requestedName)
    : index(index_), name(requestedName), owner(owner_)
{
}

namespace {

// FunctionRec::paramSlots of a script function.
std::vector<int32_t> DirectParamSlots(const FunctionRec& rec)
{
    std::vector<int32_t> slots;
    int32_t used[9] = {};
    for (uint8_t type : rec.paramTypes) {
        // One text parameter, one type that cannot be stored, or more parameters of a type than
        // locals of it empties the whole list; e.g. two long parameters with one long local give
        // {}.
        if (type == VT_STRING || !ValueIsStorable(type) || used[type] >= rec.localCount[type]) return {};
        // Slots count separately per type: parameter types A, B, A give slots 0, 0, 1.
        slots.push_back(used[type]++);
    }
    return slots;
}

}  // namespace

void CModule::LoadPCode(const char* file)
{
    std::vector<uint8_t> header;
    // A missing file is reported through CV_FATAL, not through Refuse.
    if (!owner->ReadFile(file, 0, 12, header)) CV_FATAL(L"bufi", "Script file not found", file);
    CvByteReader head(header.data(), header.size());
    bool magic = head.Tag("VoRC");
    head.Skip(2);
    uint16_t version = head.U16();
    uint32_t h = head.U32();
    if (!head.Ok() || !magic) REFUSE("Bad Vorc file format");
    if (version != 0x0204) REFUSE("Bad Vorc Version major != 2.4");
    // h covers the header and the block together, so h - 12 is the block's length.
    if (h < 12) REFUSE("Module block truncated");

    std::vector<uint8_t> block;
    owner->ReadFile(file, 12, h - 12u, block);
    // ReadFile stops at the end of the file, so a shorter result means the file ended inside the
    // block.
    if (block.size() != h - 12u) REFUSE("Module block truncated");
    CvByteReader in(block.data(), block.size());

    const uint8_t* nameField = in.Bytes(24);
    if (!nameField) REFUSE("Module block truncated");
    name = FieldName(nameField, 24, "Module name too long", file);

    uint16_t importCount = in.U16();
    // Each import entry is a u16 ordinal and a 20-byte name (22 bytes). The count is checked
    // before the table is sized.
    if (!in.Ok() || in.Remaining() / 22 < importCount) REFUSE("Module block truncated");
    imports.assign(importCount, nullptr);
    for (int i = 0; i < importCount; ++i) {
        uint16_t ordinal = in.U16();
        const uint8_t* importName = in.Bytes(20);
        if (!in.Ok()) REFUSE("Module block truncated");
        // Ordinals must run 1, 2, 3 in table order.
        if (ordinal != i + 1) REFUSE("Import Table Bad");
        std::string importFile = FieldName(importName, 20, "Import name too long", file);
        // This may run this loader again for the import, which puts the import's file in the
        // machine's cache; the next ReadFile of this file loads it again.
        imports[i] = owner->LoadModule(importFile.c_str());
    }

    uint16_t ipc = in.U16();
    uint16_t rpc = in.U16();
    if (!in.Ok()) REFUSE("Module block truncated");
    if (ipc != 0) Refuse("LoadPCode", "ipc not supp", file, __LINE__);
    if (rpc != 0) Refuse("LoadPCode", "rpc not supp", file, __LINE__);

    for (int32_t& c : vars.count) c = 0;
    ReadDeclarations(in, vars.count, "Module block truncated", file);

    uint16_t functionCount = in.U16();
    // Every record takes at least 15 bytes: refuse a count the block cannot hold
    // before making the records.
    if (!in.Ok() || in.Remaining() / 15 < functionCount) REFUSE("Module block truncated");
    functions.clear();
    functions.resize(functionCount);
    std::vector<bool> seen(functionCount, false);
    for (int r = 0; r < functionCount; ++r) {
        uint16_t slot = in.U16();
        uint8_t length = in.U8();
        if (!in.Ok()) REFUSE("Module block truncated");
        if (slot >= functionCount) REFUSE("Function slot out of range");
        // With functionCount records, each slot in range and none repeated, every slot is filled
        // exactly once.
        if (seen[slot]) REFUSE("Function slot repeated");
        seen[slot] = true;
        // rec.name holds 32 bytes, so 31 characters leave room for the NUL.
        if (length > 31) REFUSE("Function name too long");
        FunctionRec& rec = functions[slot];
        rec.index = slot;
        const uint8_t* nameBytes = in.Bytes(length);
        rec.kind = in.U8();
        uint32_t bodyOffset = in.U32();
        uint32_t bodyLength = in.U32();
        rec.returnType = in.U8();
        uint16_t paramCount = in.U16();
        const uint8_t* params = in.Bytes(paramCount);
        // The name and parameter pointers may be null after a short read, so they are used only
        // after this check.
        if (!in.Ok()) REFUSE("Module block truncated");
        std::memcpy(rec.name, nameBytes, length);
        rec.name[length] = 0;
        rec.paramTypes.assign(params, params + paramCount);

        // A game function has no body. LinkApi panics when no table row has its name.
        if (rec.kind == 1) {
            owner->LinkApi(rec);
            continue;
        }
        // The body is read as Z + 100 bytes from B + 2, cut at the end of the file.
        std::vector<uint8_t> body;
        owner->ReadFile(file, uint64_t{bodyOffset} + 2, uint64_t{bodyLength} + 100, body);
        CvByteReader bodyIn(body.data(), body.size());
        for (int32_t& c : rec.localCount) c = 0;
        // A body holds its local declarations, then a u32 code length and the code. All of it must
        // lie inside the window that was read.
        ReadDeclarations(bodyIn, rec.localCount, "Function body truncated", file);
        uint32_t codeLength = bodyIn.U32();
        const uint8_t* code = bodyIn.Bytes(codeLength);
        if (!bodyIn.Ok()) REFUSE("Function body truncated");
        rec.code.assign(code, code + codeLength);
        // The slots depend on localCount, so they are worked out after the declarations have been
        // read.
        rec.paramSlots = DirectParamSlots(rec);
    }
}

int CModule::FindFunction(const char* wanted) const
{
    for (const FunctionRec& rec : functions) {
        // rec.index equals the record's slot, so the first match in slot order wins.
        if (std::strcmp(rec.name, wanted) == 0) return rec.index;
    }
    return -1;
}
