// Engine start-up and shut-down: the process-wide static objects, the heap
// objects of a start-up pass (file system and stocks), the calls of the running
// game's hooks (set by CvSetGame, base/libc/cvgamehooks.h), and the memory
// reserve with the low-memory recovery.
#pragma once

// A 512 KB block held back from the heap, never written or read (null when missing).
extern void* CvMemoryReserve;
constexpr unsigned CV_MEMORY_RESERVE_BYTES = 0x80000;

// The modules above the engine that take part in building the static objects
// (the run-length bitmap reader of modules/rle, the script machine's debug stream
// of plugins/script) register a hook here; the program, the game or a test does
// so before CvStartPlatform. A hook registered again is not added twice.
using CVSTATICOBJECTSHOOK = void (*)();
void CvAddStaticObjectsHook(CVSTATICOBJECTSHOOK hook);

// Builds the static objects, in this order: the static file system (which opens
// its "data.zip"), the font cache's lists (once fonts exist) and the key map,
// which starts empty, then runs the registered hooks in the order registered;
// and registers their destruction at process exit. Each program calls it
// (through CvStartPlatform) before WinMain. Later calls do nothing.
void CvCreateStaticObjects();
// Destroys them in the reverse order (what the hooks made stays to the process end).
// Runs at process exit; later calls do nothing until the objects are built again.
void CvDestroyStaticObjects();

// Builds the file system and both stocks of a pass and answers the game's create hook.
int CvEngineStart();
// The game's destroy hook, then deletes the file system, the sprite stock and the
// bitmap stock; answers the destroy hook's result.
int CvEngineStop();
// Purges the stocks and calls the game's hook when memory ran out, then makes sure
// the reserve exists and the allocation-failure handler is installed.
void CvRecoverMemory();
// Memory ran out: frees the reserve, or purges the stocks when it is gone already.
void CvOnLowMemory();
// CvRecoverMemory when memory ran out since the last recovery.
void CvCheckMemory();
// Frees the reserve (end of WinMain) and removes the allocation-failure handler.
void CvFreeMemoryReserve();
// Available physical memory in whole megabytes.
int CvAvailableMemoryMB();
// The handler std::set_new_handler gets: a failed allocation runs CvOnLowMemory
// and tries again; when there was no reserve left to free, the handler removes
// itself after the purge, so the allocation gives up if it fails once more.
void CvNewHandler();
