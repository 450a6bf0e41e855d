// Basic Windows-shaped types that the engine code is written against. The
// platform layer declares and implements the subset of the Win32/GDI interface
// the engine calls; these are the plain types underneath it.
#pragma once

#include <cstdint>

using DWORD = uint32_t;
using UINT = unsigned int;
using BOOL = int;
using WORD = uint16_t;
using BYTE = uint8_t;
using LONG = int32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

struct CvWindowHandle;
using HWND = CvWindowHandle*;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

// Message-box styles and answers.
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_ICONWARNING = 0x30;
constexpr int IDOK = 1;
