// A weak reference to a live object of the script world's table: it keeps the
// object's handle, never its address, and reads null once the object is gone (or
// when it is not a T). Game objects refer to each other through it wherever the
// other may be deleted first: an owner, a bolt's shooter, an AI target, an effect's
// owner.
#pragma once

#include "plugins/script/vobjecttable.h"

template <class T>
class ZVHandle {
public:
    ZVHandle() = default;
    ZVHandle(T* object) : handle_(object ? object->Handle() : 0) {}
    ZVHandle& operator=(T* object)
    {
        handle_ = object ? object->Handle() : 0;
        return *this;
    }

    // The object in the current table, or null.
    T* Get() const { return handle_ ? VResolve<T>(handle_) : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* object) const { return Get() == object; }

    VRes Handle() const { return handle_; }

private:
    VRes handle_ = 0;
};
