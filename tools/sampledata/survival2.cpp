#include "tools/sampledata/survival2.h"

#include "tools/sampledata/mission.h"
#include "tools/sampledata/scripts.h"

#include <map>
#include <stdexcept>

namespace dmtools {

namespace {

// The game's type code of a long.
constexpr int kLong = 0;

// One raider of a wave: its template is the campaign's, its place around the arrival.
std::string Raider(const std::string& name, const char* x, const char* y, const char* z)
{
    return "    push.text \"Raider\"\n    push.text \"" + name +
           "\"\n    call CreateObject\n    store made\n    drop\n    load made\n    push.float " + x +
           "\n    push.float " + y + "\n    push.float " + z + "\n    call SetPosition\n";
}

}  // namespace

std::string RefuseGame2Script(const std::string& source, const std::string& file)
{
    // The second game's battle asks only for the status.
    return RefuseScriptCalls(source, file, {{"Done_GetStatus", kLong, {kLong}}});
}

std::string SurvivalScript()
{
    const std::string wave = "    push.long " + std::to_string(kSurvivalWaveFrames) +
                             "\n    push.text \"cb_Wave\"\n    call RegisterTimeEvent\n";
    return "api CreateObject resource (string, string)\n"
           "api SetPosition void (resource, float, float, float)\n"
           "api LoadBackground void (string)\n"
           "api RegisterTimeEvent void (long, string)\n"
           "api WriteLog void (string)\n"
           "global resource made\n"
           "global long waves\n"
           "func Init void ()\n"
           "    push.text \"space\"\n    call LoadBackground\n" +
           Raider("Raider A", "-40", "10", "260") + Raider("Raider B", "40", "-10", "280") + wave +
           "    ret\nend\n"
           "func cb_Wave long ()\n"
           "    inc waves\n"
           "    push.text \"Another wave of raiders.\"\n    call WriteLog\n" +
           Raider("Raider C", "-60", "20", "320") + Raider("Raider D", "60", "-20", "340") +
           Raider("Raider E", "0", "40", "360") + wave +
           "    push.long 0\n    ret\nend\n"
           "func Done_GetText string (long lost)\n"
           "    push.text \"The raiders got you.\"\n    ret\nend\n"
           "func Done_GetStatus long (long lost)\n"
           "    load lost\n    ret\nend\n";
}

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
