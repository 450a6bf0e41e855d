/*
 * Builds the second game's battle-scene sample. The template text goes into the set as it stands,
 * under kScene2Templates. The script is first put through RefuseGame2Script, then assembled by
 * BuildSampleScript into scene2.vrc with its ".lin" and ".var" files. Either refusal throws
 * std::runtime_error with the reason.
 */
#include "tools/sampledata/scene2.h"

#include <map>
#include <stdexcept>

#include "tools/sampledata/scripts.h"
#include "tools/sampledata/survival2.h"

namespace dmtools {

namespace {

// Each template names its pirate-pack base after the colon.
const char kTemplates[] =
    "[Pirate2:Raider]\n"
    "Group = \"pirates\"\n"
    "EnemyGroup = \"feds\"\n"
    "[Fed2:Raider]\n"
    "Group = \"feds\"\n"
    "EnemyGroup = \"pirates\"\n"
    "[Carrier2:Carrier]\n"
    "Group = \"pirates\"\n"
    "EnemyGroup = \"feds\"\n"
    "[Rocket2:Missile_Seeker]\n"
    "Name = \"Rocket2\"\n"
    "[Supply:Heal]\n"
    "Name = \"Supply\"\n"
    "Group = \"Supplies\"\n";

// The callbacks count supplies taken and groups lost in globals. The hyperjump callback passes the
// text "JumpDone" to DoHyperJump, which is the name of the function below. Done_GetStatus returns
// its died argument as the status.
const char kScript[] =
    "api WriteLog void (string)\n"
    "api DoHyperJump void (string)\n"
    "global long taken\n"
    "global long lost\n"
    "func cb_SupplyTaken long (resource what, resource by)\n"
    "    inc taken\n"
    "    push.text \"Supplies taken\"\n"
    "    call WriteLog\n"
    "    push.long 0\n"
    "    ret\n"
    "end\n"
    "func cb_PiratesLost long (resource who, long how)\n"
    "    inc lost\n"
    "    push.long 0\n"
    "    ret\n"
    "end\n"
    "func cb_HyperSpaceJumpPressed long ()\n"
    "    push.text \"JumpDone\"\n"
    "    call DoHyperJump\n"
    "    push.long 0\n"
    "    ret\n"
    "end\n"
    "func JumpDone long ()\n"
    "    push.text \"Jumped\"\n"
    "    call WriteLog\n"
    "    push.long 0\n"
    "    ret\n"
    "end\n"
    "func Done_GetText string (long died)\n"
    "    push.text \"The scene is over.\"\n"
    "    ret\n"
    "end\n"
    "func Done_GetStatus long (long died)\n"
    "    load died\n"
    "    ret\n"
    "end\n";

}  // namespace

DataSet Scene2Data()
{
    std::map<std::string, std::string> files;
    // The game-2 check runs before assembly, so a script the second game would refuse is rejected
    // even if it assembles.
    std::string error = RefuseGame2Script(kScript, kScene2Script);
    if (!error.empty()) throw std::runtime_error("sample scene script refused: " + error);
    if (!BuildSampleScript({kScene2Script, kScript}, files, error))
        throw std::runtime_error("sample scene script refused: " + error);
    // Copies the assembled module and its debug files into the set.
    DataSet set(files.begin(), files.end());
    set[kScene2Templates] = kTemplates;
    return set;
}

}  // namespace dmtools
