// vasm: assembles a script source into a module file and its ".lin" and ".var" debug files.
//   vasm [-g] [-o OUTPUT] INPUT
#include "tools/vasm/vasm.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

bool WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// The name with the part from its last '.' replaced (appended when there is none).
std::string WithExtension(const std::string& name, const std::string& extension)
{
    size_t dot = name.rfind('.');
    size_t slash = name.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name + extension;
    return name.substr(0, dot) + extension;
}

// The debug file of a module: beside the output, named after the module's stored name
// with the part from its last '.' replaced (a name without '.' is used as it is), as
// the script machine looks for it.
std::string SideFile(const std::string& output, const std::string& moduleName, const std::string& extension)
{
    size_t slash = output.find_last_of("/\\");
    std::string folder = slash == std::string::npos ? "" : output.substr(0, slash + 1);
    size_t dot = moduleName.rfind('.');
    return folder + (dot == std::string::npos ? moduleName : moduleName.substr(0, dot) + extension);
}

std::string BaseName(const std::string& path)
{
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int Usage()
{
    std::fprintf(stderr, "usage: vasm [-g] [-o OUTPUT] INPUT\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string input, output;
    bool debug = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "-g") debug = true;
        else if (a == "-o" && i + 1 < argc) output = argv[++i];
        else if (!a.empty() && a[0] == '-') return Usage();
        else if (input.empty()) input = a;
        else return Usage();
    }
    if (input.empty()) return Usage();
    if (output.empty()) output = WithExtension(input, ".vrc");
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "vasm: cannot read %s\n", input.c_str());
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    VasmFiles files = VasmBuild(text.str(), BaseName(output), BaseName(input));
    if (!files.ok) {
        std::fprintf(stderr, "%s: %s\n", input.c_str(), files.error.c_str());
        return 1;
    }
    if (debug && files.moduleName.find('.') == std::string::npos) {
        std::fprintf(stderr, "vasm: module name '%s' has no extension: its debug files would take its own name\n",
                     files.moduleName.c_str());
        return 1;
    }
    bool ok = WriteBytes(output, files.module);
    if (debug) {
        ok = ok && WriteBytes(SideFile(output, files.moduleName, ".lin"), files.lin);
        ok = ok && WriteBytes(SideFile(output, files.moduleName, ".var"), files.var);
    }
    if (!ok) {
        std::fprintf(stderr, "vasm: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}
