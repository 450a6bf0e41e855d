/*
 * Stores the single context pointer that ZvGameContext hands out; null until set.
 */
#include "objects/zvgamecontext.h"

namespace {
ZVGameContext* g_context = nullptr;
}  // namespace

ZVGameContext* ZvGameContext() { return g_context; }

void ZvSetGameContext(ZVGameContext* context) { g_context = context; }
