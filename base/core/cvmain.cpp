/*
 * Runs the program. WinMain installs the crash guard, finds the executable's folder and recovers
 * memory, then repeats a pass until no restart is asked for. Each pass checks free memory,
 * registers the window classes, creates the debug console and the main window, and pumps messages.
 * The message loop interleaves the current screen's Idle with dispatch. CvRunGameProgram wraps
 * WinMain with the folder lock, the game setup and the platform start and shutdown.
 */
#include "base/core/cvmain.h"

#include "base/core/cvconsole.h"
#include "base/core/cvcrashguard.h"
#include "base/core/cvengine.h"
#include "base/core/cvfolderlock.h"
#include "base/core/cvglobals.h"
#include "base/core/cvscreen.h"
#include "base/core/cvwndproc.h"
#include "base/libc/cverror.h"
#include "base/libc/cvvariant.h"
#include "platform/platform.h"

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

std::wstring gBasePath;

// Matches the report hooks' box signature so reports can open a platform message box.
int PlatformBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type)
{
    return MessageBoxW(owner, text, caption, type);
}

void FillExeFolder(HINSTANCE instance)
{
    GetModuleFileNameW(instance, CvExeFolder, 256);
    // Cut at the last separator at index 1 or later; index 0 is not examined.
    int length = static_cast<int>(std::wcslen(CvExeFolder));
    // Backslash is used when no separator is found; otherwise the found one is put back. Example:
    // C:\g\a.exe is cut to C:\g and becomes C:\g\.
    wchar_t separator = L'\\';
    for (int i = length - 1; i >= 1; --i) {
        if (CvExeFolder[i] == L'\\' || CvExeFolder[i] == L'/') {
            separator = CvExeFolder[i];
            CvExeFolder[i] = 0;
            break;
        }
    }
    length = static_cast<int>(std::wcslen(CvExeFolder));
    // Appending only below 255 keeps the separator and terminator within the 256 characters given
    // to GetModuleFileNameW.
    if (length < 255) {
        CvExeFolder[length] = separator;
        CvExeFolder[length + 1] = 0;
    }
}

void CheckFreeMemory()
{
    MEMORYSTATUS status;
    GlobalMemoryStatus(&status);
    // Below the threshold the user is warned and the program exits through the report hook's exit.
    if (status.dwAvailPhys < CV_MIN_FREE_MEMORY) {
        MessageBoxW(nullptr,
                    L"You need at least 6 MB of free RAM to run this game. Please free up some memory or adjust "
                    L"memory settings and try again.",
                    CvGameTitle(), MB_ICONWARNING);
        CvGetReportHooks().exit(CV_EXIT_FAILURE);
    }
}

void RegisterClasses(HINSTANCE instance)
{
    WNDCLASSW main{};
    main.lpfnWndProc = CvWindowProc;
    main.hInstance = instance;
    main.hIcon = LoadIconW(instance, MakeIntResource(101));
    main.hCursor = LoadCursorW(nullptr, MakeIntResource(IDC_ARROW_ID));
    main.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    main.lpszClassName = L"Corvane";
    RegisterClassW(&main);  // fails on a restart: the first pass's class stays
    // Cleared on every pass, so a restart does not keep the previous pass's handle.
    CvMainWindow = nullptr;

    WNDCLASSW console{};
    console.lpfnWndProc = CvConsoleProc;
    console.hInstance = instance;
    console.hCursor = main.hCursor;
    console.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    console.lpszClassName = L"Debug";
    RegisterClassW(&console);
}

void MessageLoop()
{
    int yields = 0;
    MSG msg;
    // GetMessageW answers 0 for the quit message, which ends this pass of WinMain's loop.
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        CvArmFrameTimer();
        // While the screen is not idle, only messages run and the yield count restarts from zero.
        if (!CvCurrentScreen || !CvCurrentScreen->bIdle) {
            yields = 0;
            continue;
        }
        // Idle runs while the queue is empty, before every timer message, and at
        // least once after 101 consecutive yields to waiting messages.
        while (CvCurrentScreen && CvCurrentScreen->bIdle) {
            // A waiting message is dispatched first, up to 101 times in a row. A timer message
            // also runs Idle first. Once yields reaches 101, the peek is skipped and Idle runs
            // even with messages waiting.
            if (yields <= 100 && PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
                ++yields;
                if (msg.message == WM_TIMER) {
                    yields = 0;
                    CvCurrentScreen->Idle();
                    CvArmFrameTimer();
                }
                break;
            }
            // An empty queue runs Idle repeatedly for as long as the screen stays idle.
            yields = 0;
            CvCurrentScreen->Idle();
            CvArmFrameTimer();
        }
    }
}

}  // namespace

void CvStartPlatform()
{
    PlatStart();
    CvReportHooks hooks = CvGetReportHooks();
    hooks.box = PlatformBox;
    CvSetReportHooks(hooks);
    CvCreateStaticObjects();
}

int CvRunGameProgram(const char* program, const CvGameHooks& hooks, const CvVariantTable& variant,
                     std::initializer_list<CVSTATICOBJECTSHOOK> staticObjectsHooks)
{
    std::string why;
    // When the lock fails, nothing else is set up and the program answers 1.
    if (!CvLockGameFolder(why)) {
        std::fprintf(stderr, "%s: %s\n", program, why.c_str());
        return 1;
    }
    CvSetGame(hooks, variant);
    for (CVSTATICOBJECTSHOOK hook : staticObjectsHooks) CvAddStaticObjectsHook(hook);
    CvStartPlatform();
    const int result = WinMain(nullptr, nullptr, nullptr, 1);
    PlatShutdown();
    return result;
}

void CvSetBasePath(const wchar_t* path)
{
    // A null path counts as empty. The path always ends in a backslash, so an empty path becomes a
    // single backslash.
    gBasePath = path ? path : L"";
    if (gBasePath.empty() || gBasePath.back() != L'\\') gBasePath += L'\\';
}

const wchar_t* CvGetBasePath() { return gBasePath.c_str(); }

int WinMain(HINSTANCE instance, HINSTANCE, char*, int)
{
    PlatStart();
    CvInstallCrashGuard();
    FillExeFolder(instance);
    CvSetBasePath(L".\\");
    CvRecoverMemory();
    // Each pass builds the windows anew. A restart request ends the message loop with CvRestart
    // set, and that starts the next pass.
    do {
        CvRestart = 0;
        CvCurrentScreen = nullptr;
        std::strcpy(CvDeviceName, "PC_EMU");
        CheckFreeMemory();
        CvInstance = instance;
        RegisterClasses(instance);
        CvConsoleWindow = CreateWindowExW(0, L"Debug", L"Corvane Debug", WS_SYSMENU, 0, 0, 400, 600, nullptr, nullptr,
                                          instance, nullptr);
        CreateWindowExW(0, L"Corvane", CvGameTitle(), WS_VISIBLE | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 10, 10, nullptr,
                        nullptr, instance, nullptr);
        MessageLoop();
    } while (CvRestart);
    // Runs only after the last pass has ended.
    CvFreeMemoryReserve();
    return 0;
}

// Exported with C linkage and default visibility so the program can be entered by this unmangled
// name.
extern "C" __attribute__((visibility("default"))) int MyWinMain(HINSTANCE instance, HINSTANCE previous,
                                                                 char* commandLine, int show)
{
    return WinMain(instance, previous, commandLine, show);
}

void CvRequestRestart(int restart)
{
    // The flag is set before closing, so the do-while in WinMain sees it once the message loop
    // ends.
    CvRestart = restart;
    CvPostClose();
}

void CvPcCommand(HWND window, short command, LPARAM)
{
    // Commands 1, 2 and 4 restart, 3 asks the given window to close, 5 does nothing, and any other
    // shows a message box.
    switch (command) {
    case 1:
    case 2:
    case 4:
        CvRequestRestart(1);
        break;
    case 3:
        PostMessageW(window, WM_CLOSE, 0, 0);
        break;
    case 5:
        break;
    default:
        MessageBoxW(nullptr, L"Unsupported PC command!", CvGameTitle(), MB_OK);
        break;
    }
}
