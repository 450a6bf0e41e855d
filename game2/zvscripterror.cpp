// The second game's run-error report of the script machine.
#include "game2/zvscriptapi.h"
#include "plugins/script/vdebug.h"

#include <string>

namespace game2 {

namespace {

// The process's end after the report.
constexpr int kRunErrorExit = -1;

}  // namespace

void ZvRunError2(VThread& /*thread*/, const char* /*message*/)
{
    VmDebugStream.Reset();
    VmDebugStream << "Runerror\n---------------------\n";
    const std::string text = VmDebugStream.Text();
    PanicExit(kRunErrorExit, "RunError", text.c_str(), __FILE__, __LINE__);
}

}  // namespace game2
