// The game functions' arguments, context and run errors.
#include "plugins/script/api/zvapiargs.h"

#include <cstdio>

#include "base/libc/cverror.h"
#include "objects/zvmissionhost.h"
#include "objects/zvscene.h"
#include "plugins/script/vmachine.h"

// When false, run errors leave the handler's name out of the message.
bool ZvApiNamedHandlers = true;

ZvApiArgs::ZvApiArgs(VStack* stack, const char* handler, std::initializer_list<int> types)
    : stack_(stack), handler_(handler)
{
    const int n = static_cast<int>(types.size());
    CV_ASSERT(n <= 8);
    // Taken off first, so a run error below frees them with the arguments.
    for (int i = n - 1; i >= 0; --i) values_[i] = stack_->Pop();
    count_ = n;
    int i = 0;
    for (int type : types) {
        if (!ValueConvert(values_[i], type)) {
            // A constructor that fails runs no destructor: free the arguments here.
            for (int k = 0; k < n; ++k) VValueRelease(values_[k]);
            // The arguments are already released, so the count is cleared.
            count_ = 0;
            Fail("unknown data type");
        }
        ++i;
    }
}

ZvApiArgs::~ZvApiArgs()
{
    for (int i = 0; i < count_; ++i) VValueRelease(values_[i]);
}

ZVObject* ZvApiArgs::Object(int i) const
{
    VObjectTable* table = VObjectTable::Current();
    // Null for a value that is not a resource, when no object table is current, or when the table
    // no longer resolves the handle.
    return values_[i].type == VT_RESOURCE && table ? table->ResolveAs<ZVObject>(values_[i].res) : nullptr;
}

void ZvApiArgs::Fail(const char* what)
{
    char message[160];
    // The message is cut at 159 characters.
    std::snprintf(message, sizeof message, "Error in %s: %s !", ZvApiNamedHandlers ? handler_ : "", what);
    VThread* thread = VMachineInstance ? VMachineInstance->current : nullptr;
    if (thread)
        thread->RunError(message);
    CV_FATAL(L"false", message, nullptr);
}

ZVScene* ZvApiScene()
{
    // Null with no machine, or when its scene is not a ZVScene.
    return VMachineInstance ? dynamic_cast<ZVScene*>(VMachineInstance->scene) : nullptr;
}

ZVMissionHost* ZvApiHost()
{
    return VMachineInstance ? dynamic_cast<ZVMissionHost*>(VMachineInstance->host) : nullptr;
}
