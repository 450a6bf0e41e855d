/*
 * Builds the debug console window and prints engine text into it. Its window procedure creates two
 * status lines and a multiline text control, then rewrites the status lines on a timer. Each print
 * reads the whole text back, trims it, appends the new line and writes it all again. While
 * CvConsoleText is null, printing does nothing.
 */
#include "base/core/cvconsole.h"

#include "base/core/cvglobals.h"
#include "base/core/cvscreen.h"
#include "base/core/cvstockseam.h"
#include "platform/platform.h"

#include <string>
#include <vector>

HWND CvConsoleText = nullptr;

namespace {

constexpr uintptr_t kStatusTimer = 275;
constexpr UINT kStatusPeriod = 249;
// Only the oldest characters are kept, so once the text passes this length each print drops the
// previous newest line and the console shows these 30,000 characters plus the latest line.
constexpr size_t kKeptCharacters = 30000;
constexpr int kReadCharacters = 32767;
constexpr size_t kNarrowLine = 1000;

HWND gMemLine = nullptr;
HWND gSprLine = nullptr;

HWND MakeControl(HWND console, const wchar_t* text, DWORD style, int x, int y, int width, int height, HFONT font)
{
    HWND control = CreateWindowExW(0, L"EDIT", text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, console,
                                   nullptr, CvInstance, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 1);
    return control;
}

void EmptyConsole()
{
    if (CvConsoleText) SetWindowTextW(CvConsoleText, L"");
}

}  // namespace

LRESULT CvConsoleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);  // kept for the process
        gMemLine = MakeControl(window, L"Mem", 0, 5, 5, 390, 15, font);
        gSprLine = MakeControl(window, L"Spr", 0, 5, 20, 390, 15, font);
        CvConsoleText = MakeControl(window, L"Dump", WS_VSCROLL | ES_MULTILINE, 5, 40, 390, 500, font);
        // Timer 275 fires about every 249 ms. Its handler writes only fixed texts.
        SetTimer(window, kStatusTimer, kStatusPeriod, nullptr);
        return 0;
    }
    case WM_TIMER:
        SetWindowTextW(gMemLine, L"No SBH");
        SetWindowTextW(gSprLine, L"No CVCONFIG_DEBUG_SPR");
        return 0;
    case WM_DESTROY:
        // The controls go with the window: printing stops until the next console.
        CvConsoleText = gMemLine = gSprLine = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

void CvConsolePrint(const wchar_t* text)
{
    if (!CvConsoleText) return;
    std::vector<wchar_t> buffer(kReadCharacters + 1);
    // GetWindowTextW copies at most kReadCharacters - 1 characters plus a terminator, so the
    // buffer always ends in a null.
    GetWindowTextW(CvConsoleText, buffer.data(), kReadCharacters);
    std::wstring content(buffer.data());
    if (content.size() > kKeptCharacters) content.resize(kKeptCharacters);
    content += text ? text : L"(null)";
    content += L"\r\n";
    SetWindowTextW(CvConsoleText, content.c_str());
    OutputDebugStringW(text);
    OutputDebugStringW(L"\n");
}

void CvConsolePrintA(const char* text)
{
    if (!text) {
        CvConsolePrint(nullptr);
        return;
    }
    std::wstring wide;
    // The limit stops the copy at kNarrowLine - 1, that is 999 characters.
    for (const char* p = text; *p && wide.size() < kNarrowLine - 1; ++p) {
        // Each byte becomes the code point of equal value (0xE9 gives U+00E9). Multibyte sequences
        // are not decoded.
        wide += static_cast<wchar_t>(static_cast<unsigned char>(*p));
    }
    CvConsolePrint(wide.c_str());
}

void CvDumpScreen()
{
    EmptyConsole();
    if (CvCurrentScreen) CvCurrentScreen->Dump();
}

void CvDumpSpriteStock()
{
    if (!CvHaveStocks()) return;
    EmptyConsole();
    // The stock is purged before it is listed, so the listing shows what remains after the purge.
    CvPurgeSpriteStock();
    CvDumpSpriteStockList();
}

void CvDumpSpriteStockList() { CvListSpriteStock(CvConsolePrint); }

void CvDumpBitmapStock()
{
    if (!CvHaveStocks()) return;
    EmptyConsole();
    CvPurgeBitmapStock();
    CvListBitmapStock(CvConsolePrint);
}
