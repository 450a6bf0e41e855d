// Game functions that register and unregister the scene's script events.
#include <cmath>
#include <cstdint>
#include <limits>

#include "objects/zvproperties.h"
#include "objects/zvscene.h"
#include "objects/zvsceneevent.h"
#include "plugins/script/api/zvapi.h"
#include "plugins/script/api/zvapiargs.h"

namespace {

// A (name, callback) registration of that kind.
int RegisterNamed(VStack* stack, const char* handler, int32_t kind)
{
    // The arguments are constructed before the scene check, so both strings leave the stack even
    // when no scene runs. The handler then returns 0 without registering anything.
    ZvApiArgs args(stack, handler, {VT_STRING, VT_STRING});
    if (ZVScene* scene = ZvApiScene())
        scene->RegisterNamedEvent(args.Text(0), args.Text(1), kind);
    return 0;
}

// trunc(real * 65536) saturated to 64 bits; NaN gives 0.
int64_t PositionFromReal(double real)
{
    // The real becomes 16.16 fixed point, truncated toward zero: 1.5 gives 98304 and -0.75 gives
    // -49152. The range checks come before the cast because converting a double outside int64 is
    // undefined. The bound 9223372036854775807.0 rounds to 2^63, so that value and anything above
    // it saturate to the maximum.
    const double v = std::trunc(real * 65536.0);
    if (std::isnan(v))
        return 0;
    if (v >= 9223372036854775807.0)
        return std::numeric_limits<int64_t>::max();
    if (v <= -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

}  // namespace

int ZvApiRegisterTimeEvent(VStack* stack)
{
    // The same pattern as the other handlers: the arguments are popped first, and the call is
    // skipped without a scene. Nothing is pushed, so the script gets no result value.
    ZvApiArgs args(stack, "RegisterTimeEvent", {VT_LONG, VT_STRING});
    if (ZVScene* scene = ZvApiScene())
        scene->RegisterTimeEvent(args.Long(0), args.Text(1));
    return 0;
}

int ZvApiRegisterGroupMemberDestroyed(VStack* stack)
{
    return RegisterNamed(stack, "RegisterGroupMemberDestroyed", ZVSEVENT_GROUP_DESTROYED);
}

int ZvApiRegisterShipDestroyed(VStack* stack)
{
    return RegisterNamed(stack, "RegisterShipDestroyed", ZVSEVENT_DESTROYED);
}

int ZvApiRegisterShipDisabled(VStack* stack)
{
    return RegisterNamed(stack, "RegisterShipDisabled", ZVSEVENT_DISABLED);
}

int ZvApiRegisterShipArrived(VStack* stack)
{
    return RegisterNamed(stack, "RegisterShipArrived", ZVSEVENT_ARRIVED);
}

int ZvApiRegisterObjPickedUp(VStack* stack)
{
    return RegisterNamed(stack, "RegisterObjPickedUp", ZVSEVENT_PICKED_UP);
}

int ZvApiRegisterShipAttacked(VStack* stack)
{
    // A null or stale handle is not rejected here; it reaches SetAttackedCallback as a null
    // object.
    ZvApiArgs args(stack, "RegisterShipAttacked", {VT_RESOURCE, VT_STRING});
    if (ZVScene* scene = ZvApiScene())
        scene->SetAttackedCallback(args.Object(0), args.Text(1));
    return 0;
}

int ZvApiUnRegisterEvent(VStack* stack)
{
    ZvApiArgs args(stack, "UnRegisterEvent", {VT_STRING});
    if (ZVScene* scene = ZvApiScene())
        scene->UnRegisterEvent(args.Text(0));
    return 0;
}

int ZvApiRegisterPositionReached(VStack* stack)
{
    ZvApiArgs args(stack, "RegisterPositionReached", {VT_FLOAT, VT_FLOAT, VT_FLOAT, VT_FLOAT, VT_STRING});
    if (ZVScene* scene = ZvApiScene()) {
        // Each coordinate is first narrowed to 32-bit float precision by Single, then scaled to
        // 16.16. The fourth value goes through ZvFixedFromReal instead of PositionFromReal.
        const G3DPosition point(PositionFromReal(args.Single(0)), PositionFromReal(args.Single(1)),
                                PositionFromReal(args.Single(2)));
        scene->RegisterPositionEvent(point, ZvFixedFromReal(args.Single(3)), args.Text(4));
    }
    return 0;
}

int ZvApiRegisterPlayerUnHide(VStack* stack)
{
    ZvApiArgs args(stack, "RegisterPlayerUnHide", {VT_STRING});
    if (ZVScene* scene = ZvApiScene())
        scene->RegisterPlayerUnHide(args.Text(0));
    return 0;
}
