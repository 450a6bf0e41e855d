/*
 * Looks up a script module's debug side files: the source file and line for a code offset, and a
 * variable's name by function slot, type, scope and index. VSideFiles reads each file into bytes
 * on its first lookup, and the free functions parse those bytes. The ".var" file is walked once
 * into a {slot, offset} index, so each name lookup parses only the block of its slot.
 */
#include "plugins/script/vsidefiles.h"

#include "base/filesys/cvlooseresolve.h"
#include "base/libc/cvtools.h"
#include "platform/bytereader.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// Fixed field sizes: a 128-byte file name slot, a 33-byte variable name, and a 38-byte variable
// entry (1 scope byte, two 16-bit numbers, then the name).
constexpr size_t kLinNameSize = 128;
constexpr size_t kVarNameSize = 33;
constexpr size_t kVarEntrySize = 38;
constexpr size_t kMaxVarBlocks = 1024;

struct LinRecord {
    int slot = 0, offset = 0, file = 0, line = 0;
};

bool ReadRecord(CvByteReader& in, LinRecord& r)
{
    r.slot = in.I16();
    r.offset = in.I16();
    r.file = in.I16();
    r.line = in.I16();
    return in.Ok();
}

// A NUL-terminated text in a fixed field, cut at the field's end.
std::string FieldText(const uint8_t* field, size_t size)
{
    const void* end = std::memchr(field, 0, size);
    return std::string(reinterpret_cast<const char*>(field),
                       end ? static_cast<size_t>(static_cast<const uint8_t*>(end) - field) : size);
}

// Reads a side file from the working directory by the loose files' name rules.
bool LoadSideFile(const std::string& name, std::vector<uint8_t>& out)
{
    std::vector<wchar_t> wide(name.size() + 1);
    CvCopyToWide(wide.data(), name.c_str());
    std::string path;
    if (name.empty() || !CvResolveLoosePath(wide.data(), false, path)) return false;
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    out.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // A stream error while reading counts as not loaded; an empty file loads as zero bytes.
    return !file.bad();
}

}  // namespace

std::string VLineInfoFromBytes(const std::vector<uint8_t>& lin, int slot, int offset)
{
    CvByteReader in(lin.data(), lin.size());
    // ip is the next byte to run, so the last byte already fetched is looked up: offset 12 matches
    // records up to 11.
    const int target = offset - 1;
    LinRecord current;
    // The first record of the function; the end record (negative offset) says there is none.
    do {
        if (!ReadRecord(in, current) || current.offset < 0) return kVNoFunctionLineText;
    } while (current.slot != slot);
    LinRecord remembered = current;
    // The records of one slot are read as consecutive: the first record of another slot ends the
    // search.
    while (current.slot == slot && current.offset >= 0 && current.offset <= target) {
        remembered = current;
        if (!ReadRecord(in, current)) return kVNoFunctionLineText;
    }
    // The answer is the first record of the slot whose offset passes the target, or the last
    // record read within the slot when its records end first. With records at 0, 8 and 20 and
    // target 11, the loop stops on 20 and answers that record's line.
    const LinRecord answer = current.slot == slot && current.offset >= 0 ? current : remembered;
    // The names follow the end record and 10 more bytes, 128 bytes a file.
    while (current.offset >= 0) {
        if (!ReadRecord(in, current)) return kVNoFunctionLineText;
    }
    // The name slots start 10 bytes after the end record, so file 2 skips 10 + 256 bytes; a
    // negative file or data too short gives the not-found text.
    if (answer.file < 0 || !in.Skip(10 + static_cast<size_t>(answer.file) * kLinNameSize)) return kVNoFunctionLineText;
    const uint8_t* name = in.Bytes(kLinNameSize);
    if (!name) return kVNoFunctionLineText;
    return FieldText(name, kLinNameSize) + " " + std::to_string(answer.line);
}

VVarIndex VVarIndexBuild(const std::vector<uint8_t>& var)
{
    VVarIndex index;
    size_t at = 0;
    // A next offset that points back to an earlier block would walk forever without the
    // kMaxVarBlocks cap.
    while (index.size() < kMaxVarBlocks && at < var.size()) {
        CvByteReader in = CvByteReader(var.data(), var.size()).At(at, 8);
        int marker = in.I16();
        int slot = in.I16();
        uint32_t next = in.U32();
        if (!in.Ok() || marker != -1) break;
        index.emplace_back(slot, static_cast<uint32_t>(at));
        at = next;  // an offset outside the file ends the walk
    }
    return index;
}

// Takes the slot's first index entry and checks its header again. It then skips whole type groups
// (a type byte, a count, count entries) up to the requested type, and scans that group for an
// entry of the scope whose range holds the variable.
std::optional<std::string> VVarNameFromBytes(const std::vector<uint8_t>& var, const VVarIndex& index, int slot,
                                             int type, int scope, int variable)
{
    const std::pair<int, uint32_t>* block = nullptr;
    for (const auto& entry : index) {
        if (entry.first == slot) {
            block = &entry;
            break;
        }
    }
    if (!block || block->second >= var.size()) return std::nullopt;
    CvByteReader in = CvByteReader(var.data(), var.size()).At(block->second, var.size() - block->second);
    if (in.I16() != -1 || !in.Ok()) return std::nullopt;
    int blockSlot = in.I16();
    in.Skip(4);
    if (!in.Ok()) return std::nullopt;
    if (blockSlot != slot) return std::string("Program error");
    int count = 0;
    for (;;) {
        uint8_t groupType = in.U8();
        count = in.I16();
        if (!in.Ok() || (groupType & 0x80) || groupType >= 15 || count < 0) return std::nullopt;
        if (groupType == type) break;
        if (!in.Skip(static_cast<size_t>(count) * kVarEntrySize)) return std::nullopt;
    }
    // The entries of the requested type.
    for (int i = 0; i < count; ++i) {
        uint8_t entryScope = in.U8();
        int first = in.I16();
        int length = in.I16();
        const uint8_t* name = in.Bytes(kVarNameSize);
        if (!in.Ok() || entryScope > 16 || first < 0) return std::nullopt;
        // An entry with first 4 and length 3 covers variables 4 to 6; variable 6 is named
        // "name[2]".
        if (entryScope == scope && first <= variable && variable < first + length) {
            std::string text = FieldText(name, kVarNameSize);
            if (length == 1) return text;
            return text + "[" + std::to_string(variable - first) + "]";
        }
    }
    return std::nullopt;
}

std::string VSideFileName(const std::string& moduleName, const char* extension)
{
    // Only the last '.' counts: "a.b.vrc" gives "a.b.lin".
    size_t dot = moduleName.rfind('.');
    if (dot == std::string::npos) return moduleName;
    return moduleName.substr(0, dot) + extension;
}

std::string VSideFiles::LineInfoLookup(const std::string& moduleName, int slot, int offset)
{
    if (!linLoaded_) linLoaded_ = LoadSideFile(VSideFileName(moduleName, ".lin"), lin_);
    if (!linLoaded_) return kVNoLineInfoText;
    return VLineInfoFromBytes(lin_, slot, offset);
}

std::optional<std::string> VSideFiles::VarNameLookup(const std::string& moduleName, int slot, int type, int scope,
                                                     int variable)
{
    // Set before the load: with no index, VVarNameFromBytes finds no block and answers nothing.
    if (!varIndexBuilt_) {
        varIndexBuilt_ = true;
        if (LoadSideFile(VSideFileName(moduleName, ".var"), var_)) varIndex_ = VVarIndexBuild(var_);
    }
    return VVarNameFromBytes(var_, varIndex_, slot, type, scope, variable);
}
