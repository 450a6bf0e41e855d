// Basic Windows-shaped types that the engine code is written against. The
// platform layer declares and implements the subset of the Win32/GDI interface
// the engine calls; these are the plain types underneath it.
#pragma once

#include <cstddef>
#include <cstdint>

using DWORD = uint32_t;
using UINT = unsigned int;
using BOOL = int;
using WORD = uint16_t;
using BYTE = uint8_t;
using LONG = int32_t;
using ATOM = uint16_t;
using SIZE_T = size_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using HANDLE = void*;

// Handles are pointers to the layer's own records.
struct CvWindowHandle;
using HWND = CvWindowHandle*;
struct CvInstanceRecord;
using HINSTANCE = CvInstanceRecord*;
struct CvResourceRecord;  // icons, cursors and menus: opaque tokens
using HICON = CvResourceRecord*;
using HCURSOR = CvResourceRecord*;
using HMENU = CvResourceRecord*;
struct CvGdiObject;  // bitmaps, brushes and fonts
using HGDIOBJ = CvGdiObject*;
using HBRUSH = CvGdiObject*;
using HBITMAP = CvGdiObject*;
using HFONT = CvGdiObject*;
struct CvDeviceContext;
using HDC = CvDeviceContext*;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

// Message-box styles and answers.
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_ICONWARNING = 0x30;
constexpr int IDOK = 1;

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct POINT {
    LONG x;
    LONG y;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASSW {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    const wchar_t* lpszMenuName;
    const wchar_t* lpszClassName;
};

// The header of a WM_NOTIFY record (lParam points to it).
struct NMHDR {
    HWND hwndFrom;
    uintptr_t idFrom;
    UINT code;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

struct MEMORYSTATUS {
    DWORD dwLength;
    DWORD dwMemoryLoad;
    SIZE_T dwTotalPhys;
    SIZE_T dwAvailPhys;
    SIZE_T dwTotalPageFile;
    SIZE_T dwAvailPageFile;
    SIZE_T dwTotalVirtual;
    SIZE_T dwAvailVirtual;
};

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;  // negative: rows top-down
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};

// A header followed by the three colour masks of a BI_BITFIELDS bitmap.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    DWORD bmiColors[3];
};

// A font request. The layer has one built-in bitmap font; CreateFontIndirectW
// answers it whatever is asked.
struct LOGFONTW {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    wchar_t lfFaceName[32];
};

// The subset of the non-client metrics the layer reports: the message font.
struct NONCLIENTMETRICSW {
    UINT cbSize;
    LOGFONTW lfMessageFont;
};
