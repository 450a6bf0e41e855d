// The running game: the hooks the engine calls at fixed points and the game's
// variant table, set together by one call at the start of each program's main.
// Tests set their own, and one program may switch between games at run time.
#pragma once

#include "base/libc/cvvariant.h"

struct CvGameHooks {
    // After the file system and both stocks of a pass exist; 0 aborts the start.
    int (*create)() = nullptr;
    // First step of the close, while the file system and the stocks exist;
    // its answer is the close's.
    int (*destroy)() = nullptr;
    // After a low-memory purge.
    void (*lowMemory)() = nullptr;
};

// Sets the hooks (a missing one does nothing and answers 1) and the variant table.
void CvSetGame(const CvGameHooks& hooks, const CvVariantTable& variant);
const CvGameHooks& CvGetGameHooks();
