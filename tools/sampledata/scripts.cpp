/*
 * Assembles the sample's script modules with the vasm assembler. BuildSampleScript first assembles
 * a source only to check it. It refuses a bad file name, an assembler error, a stored name that
 * differs from the file name, or an Init with a return value. Only after these checks does it
 * build the module and its debug files into the output map. SampleScriptFiles does this for each
 * entry of kScripts.
 */
#include "tools/sampledata/scripts.h"

#include "tools/vasm/vasm.h"

#include <stdexcept>

namespace {

// A small library: shared counters and helpers.
const char kLibrary[] =
    "global long calls\n"
    "func Clamp long (long value, long low, long high)\n"
    "    inc calls\n"
    "    load value\n"
    "    load low\n"
    "    lt\n"
    "    jf notLow\n"
    "    load low\n"
    "    ret\n"
    "notLow:\n"
    "    load value\n"
    "    load high\n"
    "    gt\n"
    "    jf notHigh\n"
    "    load high\n"
    "    ret\n"
    "notHigh:\n"
    "    load value\n"
    "    ret\n"
    "end\n";

// The mission script: its start and the hyperjump callback.
const char kMission[] =
    "import samplelib.vrc\n"
    "global long wave\n"
    "global long score\n"
    "global string status\n"
    "global long table[5]\n"
    "func Init void ()\n"
    "    local long i\n"
    "    push.long 1\n"
    "    store wave\n"
    "    drop\n"
    "    push.text \"ready\"\n"
    "    store status\n"
    "    drop\n"
    "fill:\n"
    "    load i\n"          // table[i] = i * i
    "    load i\n"
    "    mul\n"
    "    load i\n"
    "    storex table\n"
    "    drop\n"
    "    inc i\n"
    "    load i\n"
    "    push.long 5\n"
    "    lt\n"
    "    jf filled\n"
    "    jmp fill\n"
    "filled:\n"
    "    ret\n"
    "end\n"
    "func cb_HyperSpaceJumpPressed long ()\n"
    "    load wave\n"
    "    push.long 3\n"
    "    ge\n"
    "    jf stay\n"
    "    push.long 1\n"
    "    ret\n"
    "stay:\n"
    "    inc wave\n"
    "    push.long 0\n"
    "    ret\n"
    "end\n";

// Clamp returns low below the range, high above it and the value itself otherwise, so Clamp(7, 0,
// 5) gives 5. The mission's cb_HyperSpaceJumpPressed answers 0 and raises wave while wave is below
// 3, so starting from Init's wave of 1 the third press answers 1.
const SampleScript kScripts[] = {
    {"samplelib.vrc", kLibrary},
    {"sample.vrc", kMission},
};

// The part of a file name from its last '.' replaced.
std::string WithExtension(const std::string& file, const char* extension)
{
    // With no '.', rfind gives npos and the whole name is kept, so "x" becomes "x.vas";
    // BuildSampleScript refuses such names before calling this.
    return file.substr(0, file.rfind('.')) + extension;
}

}  // namespace

bool BuildSampleScript(const SampleScript& script, std::map<std::string, std::string>& out, std::string& error)
{
    const size_t dot = script.file.rfind('.');
    // A dot followed by a slash belongs to a folder name, as in "dir.v/mod", so the file name
    // itself has no extension.
    if (dot == std::string::npos || script.file.find_first_of("/\\", dot) != std::string::npos) {
        error = script.file + ": a module name needs an extension, or its debug files would take its own name";
        return false;
    }
    VasmResult assembled = VasmAssemble(script.source, script.file, WithExtension(script.file, ".vas"));
    if (!assembled.ok) {
        error = script.file + ": " + assembled.error;
        return false;
    }
    // The module must store the same name it is written under.
    if (assembled.image.name != script.file) {
        error = script.file + ": the module stores the name '" + assembled.image.name + "'";
        return false;
    }
    for (const VasmFunction& f : assembled.image.functions) {
        // A return type of 5 is the only one this check accepts for Init.
        if (f.name == "Init" && f.returnType != 5) {
            error = script.file + ": \"Init\" must be void: the mission start drops what it returns";
            return false;
        }
    }
    // The source is assembled again to produce the files. Nothing is written to out until every
    // check has passed, so a refusal leaves out unchanged.
    VasmFiles files = VasmBuild(script.source, script.file, WithExtension(script.file, ".vas"));
    // Existing entries with the same names are replaced.
    out[script.file] = files.module;
    out[WithExtension(script.file, ".lin")] = files.lin;
    out[WithExtension(script.file, ".var")] = files.var;
    return true;
}

std::map<std::string, std::string> SampleScriptFiles()
{
    std::map<std::string, std::string> files;
    for (const SampleScript& script : kScripts) {
        std::string error;
        // Stops at the first refused module, and the modules already built are thrown away along
        // with files.
        if (!BuildSampleScript(script, files, error)) throw std::runtime_error(error);
    }
    return files;
}
