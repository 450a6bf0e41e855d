// The script's end text and status of a battle.
#include "objects/zvmissionresult.h"

#include "objects/zvscene.h"

namespace {

// Calls the function with the lost flag and converts its answer to the type; the
// stack is back at its height afterwards. False when no answer converts.
bool Ask(ZVScene& scene, const char* function, int32_t lost, int type, VValue& out)
{
    VStack& stack = *scene.pStack;
    const int base = stack.sp;
    stack.Push(VValue::Long(lost));
    scene.CallScript(function);
    bool ok = false;
    if (stack.sp > base) {
        VValue& top = stack.values[stack.sp - 1];
        ok = ValueConvert(top, type);
        if (ok) {
            out = top;
            top = VValue::Long(0);  // the caller takes the text
        }
        stack.DropTo(base);
    }
    return ok;
}

}  // namespace

ZVMissionResult ZvQueryMissionResult(ZVScene& scene, int32_t result)
{
    ZVMissionResult answer;
    answer.Result = result;
    const int32_t lost = result == 2 ? 1 : 0;
    VValue v;
    if (Ask(scene, "Done_GetText", lost, VT_STRING, v)) {
        answer.Text = v.s ? v.s : "";
        VValueRelease(v);
    }
    answer.Status = ZvQueryMissionStatus(scene, result);
    return answer;
}

int32_t ZvQueryMissionStatus(ZVScene& scene, int32_t result)
{
    VValue v;
    return Ask(scene, "Done_GetStatus", result == 2 ? 1 : 0, VT_LONG, v) ? v.l : 0;
}
