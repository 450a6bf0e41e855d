#include "tools/sampledata/survival2.h"

#include "tools/sampledata/campaign2.h"
#include "tools/sampledata/mission.h"
#include "tools/sampledata/scripts.h"

#include <map>
#include <stdexcept>

namespace dmtools {

namespace {

// The game's type code of a long.
constexpr int kLong = 0;

}  // namespace

std::string RefuseGame2Script(const std::string& source, const std::string& file)
{
    // The second game's battle asks only for the status.
    return RefuseScriptCalls(source, file, {{"Done_GetStatus", kLong, {kLong}}});
}

std::string SurvivalScript() { return Game2SurvivalScript(); }

DataSet SurvivalData()
{
    const std::string source = SurvivalScript();
    std::string why = RefuseGame2Script(source, kSurvivalScript);
    if (!why.empty()) throw std::logic_error("survival script refused: " + why);
    std::map<std::string, std::string> files;
    if (!BuildSampleScript({kSurvivalScript, source}, files, why)) throw std::logic_error("survival script refused: " + why);
    return DataSet(files.begin(), files.end());
}

}  // namespace dmtools
