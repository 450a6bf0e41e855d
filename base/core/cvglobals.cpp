/*
 * Storage for the engine globals declared in cvglobals.h, each zero, null or empty until the entry
 * or screens set it.
 */
#include "base/core/cvglobals.h"

HINSTANCE CvInstance = nullptr;
HWND CvConsoleWindow = nullptr;
CVSCREEN* CvCurrentScreen = nullptr;
char CvDeviceName[8] = "";
int CvRestart = 0;
wchar_t CvExeFolder[256] = L"";
int CvSlowMode = 0;
int CvHidden = 0;
int CvRunHidden = 0;
CVSCREEN* CvStylusScreen = nullptr;
CVSCREENSTATE* CvStylusState = nullptr;
int CvScreenshotRequest = 0;
int CvConsoleVisible = 0;
int CvLowMemory = 0;
