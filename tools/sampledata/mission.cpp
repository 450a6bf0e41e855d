#include "tools/sampledata/mission.h"

#include "tools/iniwriter.h"
#include "tools/sampledata/scripts.h"
#include "tools/sampledata/templates.h"
#include "tools/vasm/vasm.h"

#include <map>
#include <stdexcept>

namespace dmtools {

namespace {

// The mission script. "Init" makes the target and places it, registers its
// destruction and a time limit and writes a radio line; the destruction wins the
// battle (result 1), the time limit loses it (result 3); the end functions answer
// from the global "won".
const std::string kScript = std::string(
    "api CreateObject resource (string, string)\n"
    "api SetPosition void (resource, float, float, float)\n"
    "api RegisterShipDestroyed void (string, string)\n"
    "api RegisterTimeEvent void (long, string)\n"
    "api WriteLog void (string)\n"
    "api GetProperty any (resource, string)\n"
    "global resource target\n"
    "global long won\n"
    "func Init void ()\n"
    "    push.text \"Target\"\n"
    "    push.text \"Raider\"\n"
    "    call CreateObject\n"
    "    store target\n"
    "    drop\n"
    "    load target\n"
    "    push.float 4\n"
    "    push.float -1\n"
    "    push.float 30\n"
    "    call SetPosition\n"
    "    push.text \"Raider\"\n"
    "    push.text \"cb_TargetDown\"\n"
    "    call RegisterShipDestroyed\n"
    "    push.long 400\n"
    "    push.text \"cb_TimeUp\"\n"
    "    call RegisterTimeEvent\n"
    "    push.text \"") + kMissionRadioLine + "\"\n"
    "    call WriteLog\n"
    "    ret\n"
    "end\n"
    "func cb_TargetDown long (resource ship, long how)\n"
    "    push.long 1\n"
    "    store won\n"
    "    drop\n"
    "    push.long 1\n"
    "    ret\n"
    "end\n"
    "func cb_TimeUp long ()\n"
    "    push.long 3\n"
    "    ret\n"
    "end\n"
    "func Done_GetText string (long lost)\n"
    "    load won\n"
    "    jf failed\n"
    "    push.text \"" + kMissionWonText + "\"\n"
    "    ret\n"
    "failed:\n"
    "    push.text \"" + kMissionLostText + "\"\n"
    "    ret\n"
    "end\n"
    "func Done_GetStatus long (long lost)\n"
    "    load won\n"
    "    ret\n"
    "end\n"
    "func TargetHull any ()\n"
    "    load target\n"
    "    push.text \"Hull\"\n"
    "    call GetProperty\n"
    "    ret\n"
    "end\n";

// How the game calls each function by name: what it pushes and what it reads back.
const std::vector<ScriptCall> kCalled = {
    {"Init", 5, {}},                      // void: the flight start drops nothing
    {"cb_TargetDown", 0, {8, 0}},         // ShipDestroyed: the ship and how it went
    {"cb_TimeUp", 0, {}},                 // time event: no arguments
    {"Done_GetText", 2, {0}},             // the lost flag; a text back
    {"Done_GetStatus", 0, {0}},           // the lost flag; a number back
};

ObjectTemplate Ship(const char* section, const char* name, const char* group, int hull)
{
    ObjectTemplate t = SampleTemplates()[0];
    t.section = section;
    t.name = name;
    t.group = group;
    t.enemyGroup = std::string(group) == "navy" ? "pirates" : "navy";
    t.maxHull = hull;
    t.burstNum = 0;
    t.burstPos.clear();
    t.burstAnim = {};
    return t;
}

}  // namespace

std::string RefuseScriptCalls(const std::string& source, const std::string& file, const std::vector<ScriptCall>& calls)
{
    VasmResult assembled = VasmAssemble(source, file, file + ".vas");
    if (!assembled.ok) return file + ": " + assembled.error;
    for (const ScriptCall& s : calls) {
        const VasmFunction* found = nullptr;
        for (const VasmFunction& f : assembled.image.functions)
            if (f.name == s.name && f.kind == 0) found = &f;
        if (!found) return file + " has no function " + s.name;
        if (found->returnType != s.result || found->params != s.params)
            return file + ": " + s.name + " does not take or give what the game passes and reads";
    }
    return "";
}

std::string RefuseMissionScript(const std::string& source) { return RefuseScriptCalls(source, "battle1.vrc", kCalled); }

DataSet MissionData()
{
    DataSet set;
    const std::string why = RefuseMissionScript(kScript);
    if (!why.empty()) throw std::runtime_error(why);
    std::map<std::string, std::string> files;
    std::string error;
    if (!BuildSampleScript({"battle1.vrc", kScript}, files, error)) throw std::runtime_error(error);
    for (const auto& [name, bytes] : files) set[name] = bytes;

    std::string templates;
    if (!WriteTemplates({Ship("Player", "Player", "navy", 100), Ship("Target", "Raider", "pirates", 60)}, templates,
                        error))
        throw std::runtime_error(error);
    set["missions/battle1_templates.ini"] = templates;
    set["missions/battle1.ini"] = WriteIni({
        {"$$Settings", {{"Script", {IniText("battle1.vrc")}}, {"WeaponSystem", {IniText("missions/weapons.ini")}}}},
        {"$$Templates", {{"Ships", {IniText("missions/battle1_templates.ini")}}}},
    });
    return set;
}

}  // namespace dmtools
