// The sample data set's compiled scripts: modules assembled from their sources, each
// with its ".lin" and ".var" debug files.
#pragma once

#include <map>
#include <string>

struct SampleScript {
    std::string file;    // relative file name; also the name stored in the module
    std::string source;  // assembler text
};

// Assembles one module into out ({relative file name -> bytes}: the module, its
// ".lin" and its ".var"). Refuses, with the reason, a source the assembler rejects, a
// file name without an extension (the debug files would take the module's own name)
// and an "Init" that returns a value (the mission start drops whatever it leaves).
bool BuildSampleScript(const SampleScript& script, std::map<std::string, std::string>& out, std::string& error);

// Every sample module with its debug files. Throws std::runtime_error when one is refused.
std::map<std::string, std::string> SampleScriptFiles();
