/*
 * Engine-test support: game hooks that count their calls and can be overridden through gCreate and
 * gDestroy, a reset that returns the headless platform and engine globals to a known start, and
 * readers for the console and main window text. ResetEngine clears the window handles and installs
 * the hooks, so it must run before a test creates its windows.
 */
#include "tests/base/core/enginetest.h"

#include "base/core/cvconsole.h"
#include "base/core/cvengine.h"
#include "base/libc/cvgamehooks.h"
#include "modules/rle/rle.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "plugins/script/vdebug.h"

#include <vector>

namespace enginetest {

// When empty, the create hook reports success (1). A test sets this to make the start fail.
std::function<int()> gCreate;
std::function<int()> gDestroy;
int gCreateCalls = 0;
int gDestroyCalls = 0;
int gLowMemoryCalls = 0;

void RegisterEngineModules()
{
    CvAddStaticObjectsHook(CvRleRegister);
    CvAddStaticObjectsHook(VmCreateEngineDebugStream);
}

namespace {
int TestCreate()
{
    ++gCreateCalls;
    return gCreate ? gCreate() : 1;
}

int TestDestroy()
{
    ++gDestroyCalls;
    return gDestroy ? gDestroy() : 1;
}

void TestLowMemory() { ++gLowMemoryCalls; }
}  // namespace

void ResetEngine(CvVariant variant)
{
    RegisterEngineModules();
    headless::Reset();
    // Installs the counting hooks together with the built-in settings of the chosen variant.
    CvSetGame(CvGameHooks{TestCreate, TestDestroy, TestLowMemory}, CvBuiltInVariant(variant));
    CvMainWindow = nullptr;
    CvConsoleWindow = nullptr;
    CvCurrentScreen = nullptr;
    CvPaused = CvSlowMode = CvHidden = CvRunHidden = 0;
    CvStylusScreen = nullptr;
    CvStylusState = nullptr;
    // Clearing these flags stops state from one test leaking into the next test of the process.
    CvScreenshotRequest = CvConsoleVisible = CvLowMemory = CvRestart = 0;
    CvConsoleText = nullptr;
    gCreate = nullptr;
    gDestroy = nullptr;
    gCreateCalls = gDestroyCalls = gLowMemoryCalls = 0;
}

std::wstring ConsoleText()
{
    // Reads the console text into a buffer of 40000 wide characters, so longer text is truncated.
    std::vector<wchar_t> text(40000);
    GetWindowTextW(CvConsoleText, text.data(), static_cast<int>(text.size()));
    return text.data();
}

std::wstring Title()
{
    wchar_t text[256];
    // Main window titles longer than the 256-character buffer are truncated.
    GetWindowTextW(CvMainWindow, text, 256);
    return text;
}

}  // namespace enginetest
