/*
 * Holds the running game's hooks, replacing each missing one with a default that does nothing and
 * answers 1, so callers never test for null.
 */
#include "base/libc/cvgamehooks.h"

namespace {

int NoCreate() { return 1; }
int NoDestroy() { return 1; }
void NoLowMemory() {}

CvGameHooks gHooks{NoCreate, NoDestroy, NoLowMemory};

}  // namespace

void CvSetGame(const CvGameHooks& hooks, const CvVariantTable& variant)
{
    gHooks.create = hooks.create ? hooks.create : NoCreate;
    gHooks.destroy = hooks.destroy ? hooks.destroy : NoDestroy;
    gHooks.lowMemory = hooks.lowMemory ? hooks.lowMemory : NoLowMemory;
    CvSetVariantTable(variant);
}

const CvGameHooks& CvGetGameHooks() { return gHooks; }
