/*
 * Default behaviours of the object base: drawing, adding and the radar do nothing, events and
 * ticks return 1 so the object is kept, and the name is a fixed string cut to the buffer.
 */
#include "g3d/g3dobject.h"

#include <algorithm>
#include <cstring>

void G3DObject::Draw(G3DScene*, G3DCamera*) {}

int G3DObject::OnEvent(G3DScene*, int, int, int, G3DObject*)
{
    return 1;
}

int G3DObject::Update(G3DScene*, G3DCamera*)
{
    return 1;
}

void G3DObject::GetRadarBlip(G3DVector** position, uint16_t*)
{
    *position = nullptr;
}

void G3DObject::OnAdd() {}

void G3DObject::GetName(char* buffer, size_t size)
{
    if (size == 0)
        return;
    static constexpr char name[] = "Abstract G3DObject";
    // n leaves room for the terminator: with size 1, n is 0 and only '\0' is written.
    const size_t n = std::min(size - 1, sizeof name - 1);
    std::memcpy(buffer, name, n);
    buffer[n] = '\0';
}
