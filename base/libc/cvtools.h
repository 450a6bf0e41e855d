// Helpers shared by the engine and both games: wide/narrow text conversions,
// the decimal fixed-point parser, the 2D angle functions, and a few text, path,
// time and log functions.
//
// Wide text holds characters 0-255: a narrow character becomes the wide character
// of the same code, a wide character becomes its low byte. No code page.
// Buffers handed out ("a new copy") come from malloc and are released with free.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A signed 16.16 fixed-point number: 65536 = 1.0.
typedef int32_t CVFIXED;
// A 2D angle: a CVFIXED number of degrees (90 degrees = 0x5A0000, a turn = 360 << 16).
typedef int32_t CVANGLE;

constexpr CVFIXED CV_FIXED_ONE = 0x10000;
constexpr CVANGLE CV_ANGLE_90 = 0x5A0000;
constexpr CVANGLE CV_ANGLE_360 = 0x1680000;

// ---- Text conversions --------------------------------------------------------

// Copies the low byte of each character and the terminator; answers dest.
char* CvCopyToNarrow(const wchar_t* source, char* dest);
// A new narrow copy (low bytes, terminator included); null for null.
char* CvDupToNarrow(const wchar_t* source);
// A new wide copy (each byte zero-extended, terminator included); null for null.
wchar_t* CvDupToWide(const char* source);
// Copies each byte zero-extended, terminator included; answers the number of
// characters written, terminator included. The caller sizes the buffer.
int CvCopyToWide(wchar_t* dest, const char* source);
int CvCopyBytesToWide(wchar_t* dest, const unsigned char* source);
// A new buffer of n wide characters, each byte zero-extended, no terminator added.
wchar_t* CvWideFromBytesN(const void* bytes, int n);
// A new buffer of n bytes, the low byte of each character, no terminator added.
char* CvBytesFromWideN(const wchar_t* text, int n);
// The text with each byte zero-extended; null gives the empty text.
std::wstring CvWiden(const char* text);
std::wstring CvWiden(std::string_view text);

// ---- Text, path, time and log functions ----------------------------------

// The first character that is not a blank (' ').
char* CvSkipSpaces(char* text);
const char* CvSkipSpaces(const char* text);
// In place: the first character of each blank-separated word upper case, all
// others lower case.
void CvCapitalizeWords(char* text);

// Copies n characters of source into dest, replacing every occurrence of find by
// replacement (an occurrence must lie within the n characters). At most destSize
// characters are written (the rest is cut); *outLength receives the number
// written. No terminator is added unless it is among the n characters. Answers
// the number of replacements. An empty find text replaces nothing.
int CvReplaceInto(const char* source, int n, char* dest, size_t destSize, int* outLength, const char* find,
                  const char* replacement);
int CvReplaceIntoW(const wchar_t* source, int n, wchar_t* dest, size_t destSize, int* outLength,
                   const wchar_t* find, const wchar_t* replacement);
// A new string (malloc) with every occurrence of find replaced.
char* CvReplace(const char* text, const char* find, const char* replacement);
// Replaces every occurrence of find in text; answers the number of replacements.
int CvReplaceW(std::wstring& text, const wchar_t* find, const wchar_t* replacement);
// The same in place in a buffer of capacity characters; a longer result is cut
// to capacity - 1 characters and terminated.
int CvReplaceW(wchar_t* text, size_t capacity, const wchar_t* find, const wchar_t* replacement);

// The executable's folder (with its trailing '/') followed by name.
std::wstring CvExeRelativePath(const wchar_t* name);
// The same written back over name, a buffer of capacity characters (cut to fit).
wchar_t* CvExeRelativePath(wchar_t* name, size_t capacity);

// Room for any text CvFormatDuration writes, terminator included.
constexpr int CV_DURATION_TEXT_SIZE = 16;
// Writes the duration as "%02d" hours (style 1), "%02d:%02d" hours and minutes
// (style 2) or "%02d:%02d:%02d" hours, minutes and seconds (other styles) into
// out, which holds CV_DURATION_TEXT_SIZE characters. Answers out.
wchar_t* CvFormatDuration(uint32_t milliseconds, wchar_t* out, int style);

uint16_t CvSwap16(uint16_t value);

// ---- Numbers ---------------------------------------------------------------

// Parses a decimal text: every digit joins the number, a '-' anywhere makes it
// negative, the last '.' marks the point, every other character is skipped.
// The value times 65536 is cut to 32 bits before it is divided by the power of
// ten of the digits after the point, so with a point the digits, read as one
// integer, must stay below 32768 ("-0.5" is -32768, "1,5" is 15.0). A point after
// the last digit ("12.") divides by 1; more than six digits after the point
// divide by 10^6.
CVFIXED CvFixedFromString(const char* text);
CVFIXED CvFixedFromStringW(const wchar_t* text);

// sin(i * pi / 1800) * 16384 for tenths of a degree i = 0 .. 3599 (2.14 fixed point).
const std::array<int16_t, 3600>& CvSinTable();
// arccos((b - 500) / 500) in whole degrees for b = 0 .. 1000.
const std::array<uint8_t, 1001>& CvAcosTable();

// Sine and cosine in 16.16 by whole tenths of a degree (cut toward zero).
CVFIXED CvFixedSin(CVANGLE angle);
CVFIXED CvFixedCos(CVANGLE angle);
// The angle (whole degrees, 0 .. 179) of a 16.16 cosine, clamped to -1.0 .. 1.0.
CVANGLE CvFixedAcos(CVFIXED cosine);
// The coarse distance between two points; a distance beyond the 16.16 range
// answers the largest CVFIXED.
CVFIXED CvFixedDistance(CVFIXED x1, CVFIXED y1, CVFIXED x2, CVFIXED y2);
// The direction from (x2, y2) to (x1, y1) in whole degrees, 0 .. 359; 0 when the
// points are too close (below 1/16 apart) for a direction.
CVANGLE CvFixedAngle(CVFIXED x1, CVFIXED y1, CVFIXED x2, CVFIXED y2);
