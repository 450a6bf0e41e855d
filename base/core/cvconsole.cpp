#include "base/core/cvconsole.h"

#include "base/core/cvglobals.h"
#include "base/core/cvscreen.h"
#include "platform/platform.h"

namespace {
std::wstring gText;
}

LRESULT CvConsoleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        gText.clear();  // a new console starts empty
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void CvConsolePrint(const wchar_t* text)
{
    if (!CvConsoleWindow) return;
    gText += text ? text : L"(null)";
    gText += L"\r\n";
    OutputDebugStringW(text ? text : L"(null)");
    OutputDebugStringW(L"\n");
}

void CvConsolePrintA(const char* text)
{
    std::wstring wide;
    for (const char* p = text; p && *p; ++p) wide += static_cast<wchar_t>(static_cast<unsigned char>(*p));
    CvConsolePrint(text ? wide.c_str() : nullptr);
}

void CvDumpScreen()
{
    CvConsoleClear();
    if (CvCurrentScreen) CvCurrentScreen->Dump();
}

// STAND-IN: there are no stocks yet, so these do nothing.
void CvDumpSpriteStock() {}
void CvDumpBitmapStock() {}

const std::wstring& CvConsoleText() { return gText; }
void CvConsoleClear() { gText.clear(); }
