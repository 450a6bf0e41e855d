/*
 * Gathers the engine's small helpers: byte-wise conversion between narrow and wide text, substring
 * replacement, paths beside the executable, duration formatting, and 16.16 fixed-point maths. Text
 * conversion is byte-for-character in both directions, with no encoding. Replacement is done once
 * by ReplaceAll and shared by the narrow, wide, buffer and string variants. The trigonometry rests
 * on two tables built on first use, a sine per tenth of a degree and an arccosine per thousandth
 * step of the cosine. Distance and direction share one coarse length function, whose exact
 * rounding depends on the variant table's narrowFixedProducts flag.
 */
#include "base/libc/cvtools.h"

#include "base/libc/cverror.h"
#include "base/libc/cvvariant.h"
#include "base/libc/g3dfixsqrt.h"

#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string_view>

namespace {

// The value of pi the angle tables are computed with.
constexpr double kPi = 3.14159265359;

// Divisors for up to six decimals: kPowersOfTen[d] is 10 raised to d.
constexpr int32_t kPowersOfTen[7] = {1, 10, 100, 1000, 10000, 100000, 1000000};

template <typename T>
T* Allocate(size_t count)
{
    // At least one element, so that an empty buffer is still a valid block.
    void* block = std::malloc((count ? count : 1) * sizeof(T));
    // An allocation failure is a fatal report that does not return, so every caller receives a
    // valid block.
    if (!block) CV_FATAL(L"block != NULL", "out of memory", nullptr);
    return static_cast<T*>(block);
}

// Copies n characters of text, replacing every occurrence of find that lies
// within them; counts the replacements.
template <typename C>
std::basic_string<C> ReplaceAll(const C* text, size_t n, const C* find, const C* replacement, int& count)
{
    count = 0;
    std::basic_string<C> out;
    // A null text gives an empty result, and a null or empty find copies the text unchanged with a
    // count of 0.
    if (!text) return out;
    std::basic_string_view<C> source(text, n);
    std::basic_string_view<C> what = find ? std::basic_string_view<C>(find) : std::basic_string_view<C>();
    std::basic_string_view<C> with =
        replacement ? std::basic_string_view<C>(replacement) : std::basic_string_view<C>();
    out.reserve(n);
    size_t i = 0;
    // Matches are taken left to right without overlapping: "aXbX" with find "X" and replacement
    // "yy" gives "ayybyy" and a count of 2, and "XXX" with find "XX" replaces once.
    while (i < n) {
        if (!what.empty() && source[i] == what[0] && source.substr(i, what.size()) == what) {
            out += with;
            ++count;
            i += what.size();
        } else {
            out += source[i++];
        }
    }
    return out;
}

template <typename C>
int ReplaceInto(const C* source, int n, C* dest, size_t destSize, int* outLength, const C* find,
                const C* replacement)
{
    int count = 0;
    std::basic_string<C> out = ReplaceAll(source, n > 0 ? static_cast<size_t>(n) : 0, find, replacement, count);
    // The result is cut to destSize characters and is not zero-terminated; outLength tells how
    // many were written, while the answer still counts every replacement, including those cut off.
    size_t written = out.size() < destSize ? out.size() : destSize;
    if (dest && written) std::memcpy(dest, out.data(), written * sizeof(C));
    if (outLength) *outLength = static_cast<int>(written);
    return count;
}

template <typename C>
CVFIXED FixedFromText(const C* text)
{
    if (!text) return 0;
    // Unsigned arithmetic: only the low 16 bits of the number survive the cut
    // to 32 bits below, and those are the same whether or not it wraps.
    uint64_t value = 0;
    bool negative = false;
    long point = -1;
    long lastDigit = -1;
    // Every '-' anywhere makes the number negative, the last '.' sets the point, and any other
    // character is skipped, so digits on both sides of the point run together into one integer.
    for (long position = 0; text[position]; ++position) {
        C c = text[position];
        if (c == C('-')) {
            negative = true;
        } else if (c == C('.')) {
            point = position;
        } else if (c >= C('0') && c <= C('9')) {
            value = value * 10 + static_cast<uint64_t>(c - C('0'));
            lastDigit = position;
        }
    }
    if (negative) value = 0 - value;
    // Shifting by 16 puts the integer into 16.16 form, and dividing by the power of ten then
    // places the point. "12.5" gives 125, point 2 and last digit 3, so one decimal: 125 << 16 is
    // 8192000, divided by 10 is 819200, which is 12.5 in 16.16.
    int32_t fixed = static_cast<int32_t>(static_cast<uint32_t>(value << 16));
    if (point < 0) return fixed;
    long decimals = lastDigit - point;
    // "5." has its point after its last digit, so decimals comes out as -1 and is raised to 0.
    if (decimals < 0) decimals = 0;  // a point after the last digit
    if (decimals > 6) decimals = 6;  // beyond the table of powers
    return fixed / kPowersOfTen[decimals];
}

int32_t Saturate(int64_t value)
{
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

// True when value lies outside the open range from -limit to limit.
bool Beyond(int64_t value, int64_t limit) { return value > limit || value < -limit; }

// The coarse length of (dx, dy): precision is lowered in tiers so that the sum of
// squares stays within 32 bits for the square root.
CVFIXED Length(int64_t dx, int64_t dy)
{
    int64_t scale = 1;
    // Larger inputs are divided first, by 256 past the outer limit and by 32 past the inner one,
    // and scale undoes that on the result, since the root of a squared length divided by s is the
    // length divided by s.
    if (Beyond(dx, 0x4B00000) || Beyond(dy, 0x4B00000)) {
        dx /= 256;
        dy /= 256;
        scale = 256;
    } else if (Beyond(dx, 0x780000) || Beyond(dy, 0x780000)) {
        dx /= 32;
        dy /= 32;
        scale = 32;
    }
    int64_t sum;
    // Both branches give the squared length in 16.16; the narrow one drops the low eight bits of
    // each component before squaring, so its result is coarser.
    if (CvGetVariantTable().narrowFixedProducts) {
        int64_t a = dx / 256;
        int64_t b = dy / 256;
        sum = a * a + b * b;
    } else {
        sum = dx * dx / 65536 + dy * dy / 65536;
    }
    // The sum and the scaled root are both clamped to the int32 range rather than allowed to wrap.
    return Saturate(static_cast<int64_t>(G3DFixSqrtFast(Saturate(sum))) * scale);
}

}  // namespace

// ---- Text conversions --------------------------------------------------------

std::wstring CvWiden(std::string_view text)
{
    std::wstring out;
    out.reserve(text.size());
    // Each byte becomes the wide character of the same value 0..255, so bytes above 127 are not
    // decoded.
    for (char c : text) out += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return out;
}

std::wstring CvWiden(const char* text) { return text ? CvWiden(std::string_view(text)) : std::wstring(); }

char* CvCopyToNarrow(const wchar_t* source, char* dest)
{
    size_t i = 0;
    // Only the low byte of each character is kept; dest must hold the source's length plus the
    // terminator.
    for (; source[i]; ++i) dest[i] = static_cast<char>(source[i] & 0xFF);
    dest[i] = 0;
    return dest;
}

char* CvDupToNarrow(const wchar_t* source)
{
    if (!source) return nullptr;
    char* copy = Allocate<char>(std::wcslen(source) + 1);
    return CvCopyToNarrow(source, copy);
}

wchar_t* CvDupToWide(const char* source)
{
    if (!source) return nullptr;
    wchar_t* copy = Allocate<wchar_t>(std::strlen(source) + 1);
    CvCopyToWide(copy, source);
    return copy;
}

int CvCopyToWide(wchar_t* dest, const char* source)
{
    return CvCopyBytesToWide(dest, reinterpret_cast<const unsigned char*>(source));
}

int CvCopyBytesToWide(wchar_t* dest, const unsigned char* source)
{
    int i = 0;
    for (; source[i]; ++i) dest[i] = static_cast<wchar_t>(source[i]);
    dest[i] = 0;
    // The count includes the terminator: "ab" gives 3.
    return i + 1;
}

wchar_t* CvWideFromBytesN(const void* bytes, int n)
{
    size_t count = n > 0 ? static_cast<size_t>(n) : 0;
    // Neither N variant writes a terminator; a count of zero or less still returns a one-element
    // block that the caller must free.
    wchar_t* out = Allocate<wchar_t>(count);
    const unsigned char* in = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<wchar_t>(in[i]);
    return out;
}

char* CvBytesFromWideN(const wchar_t* text, int n)
{
    size_t count = n > 0 ? static_cast<size_t>(n) : 0;
    char* out = Allocate<char>(count);
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<char>(text[i] & 0xFF);
    return out;
}

// ---- Text, path, time and log functions ----------------------------------

char* CvSkipSpaces(char* text)
{
    while (*text == ' ') ++text;
    return text;
}

const char* CvSkipSpaces(const char* text)
{
    while (*text == ' ') ++text;
    return text;
}

void CvCapitalizeWords(char* text)
{
    bool wordStart = true;
    for (char* p = text; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        // Only a space starts a new word: "hELLO wORLD" becomes "Hello World", while "a-b" stays
        // one word and becomes "A-b".
        if (c == ' ') {
            wordStart = true;
        } else if (wordStart) {
            *p = static_cast<char>(std::toupper(c));
            wordStart = false;
        } else {
            *p = static_cast<char>(std::tolower(c));
        }
    }
}

int CvReplaceInto(const char* source, int n, char* dest, size_t destSize, int* outLength, const char* find,
                  const char* replacement)
{
    return ReplaceInto(source, n, dest, destSize, outLength, find, replacement);
}

int CvReplaceIntoW(const wchar_t* source, int n, wchar_t* dest, size_t destSize, int* outLength,
                   const wchar_t* find, const wchar_t* replacement)
{
    return ReplaceInto(source, n, dest, destSize, outLength, find, replacement);
}

char* CvReplace(const char* text, const char* find, const char* replacement)
{
    if (!text) return nullptr;
    int count = 0;
    std::string out = ReplaceAll(text, std::strlen(text), find, replacement, count);
    char* copy = Allocate<char>(out.size() + 1);
    std::memcpy(copy, out.c_str(), out.size() + 1);
    return copy;
}

int CvReplaceW(std::wstring& text, const wchar_t* find, const wchar_t* replacement)
{
    int count = 0;
    text = ReplaceAll(text.c_str(), text.size(), find, replacement, count);
    return count;
}

int CvReplaceW(wchar_t* text, size_t capacity, const wchar_t* find, const wchar_t* replacement)
{
    if (!text || capacity == 0) return 0;
    int count = 0;
    std::wstring out = ReplaceAll(text, std::wcslen(text), find, replacement, count);
    // The result is cut to capacity - 1 characters and always terminated, so replacements that
    // lengthen the text may lose its tail.
    if (out.size() > capacity - 1) out.resize(capacity - 1);
    std::wmemcpy(text, out.c_str(), out.size() + 1);
    return count;
}

std::wstring CvExeRelativePath(const wchar_t* name)
{
    std::string exe(256, '\0');
    for (;;) {
        // readlink writes no terminator and cuts silently, so a result that fills the buffer may
        // be cut and is tried again with a buffer twice the size.
        ssize_t n = ::readlink("/proc/self/exe", exe.data(), exe.size());
        if (n < 0) {
            exe.clear();
            break;
        }
        if (static_cast<size_t>(n) < exe.size()) {
            exe.resize(static_cast<size_t>(n));
            break;
        }
        exe.resize(exe.size() * 2);
    }
    size_t cut = exe.find_last_of("/\\");
    // The directory is kept with its trailing separator; when readlink fails or the path holds no
    // separator, only name is left.
    exe.resize(cut == std::string::npos ? 0 : cut + 1);
    std::wstring path = CvWiden(exe);
    if (name) path += name;
    return path;
}

wchar_t* CvExeRelativePath(wchar_t* name, size_t capacity)
{
    if (!name || capacity == 0) return name;
    // name is both the input and the buffer for the result, so the full path is built in a string
    // first and only then copied back.
    std::wstring path = CvExeRelativePath(static_cast<const wchar_t*>(name));
    if (path.size() > capacity - 1) path.resize(capacity - 1);
    std::wmemcpy(name, path.c_str(), path.size() + 1);
    return name;
}

wchar_t* CvFormatDuration(uint32_t milliseconds, wchar_t* out, int style)
{
    // Hours are not wrapped at 24: 3725000 ms gives hours 1, minutes 2 and seconds 5, "01:02:05"
    // in the default style, "01:02" in style 2 and "01" in style 1.
    uint32_t hours = milliseconds / 3600000u;
    uint32_t minutes = (milliseconds - hours * 3600000u) / 60000u;
    uint32_t seconds = (milliseconds - hours * 3600000u - minutes * 60000u) / 1000u;
    if (style == 1) {
        std::swprintf(out, CV_DURATION_TEXT_SIZE, L"%02u", hours);
    } else if (style == 2) {
        std::swprintf(out, CV_DURATION_TEXT_SIZE, L"%02u:%02u", hours, minutes);
    } else {
        std::swprintf(out, CV_DURATION_TEXT_SIZE, L"%02u:%02u:%02u", hours, minutes, seconds);
    }
    return out;
}

// 0x1234 becomes 0x3412.
uint16_t CvSwap16(uint16_t value) { return static_cast<uint16_t>((value << 8) | (value >> 8)); }

// ---- Numbers ---------------------------------------------------------------

CVFIXED CvFixedFromString(const char* text) { return FixedFromText(text); }

CVFIXED CvFixedFromStringW(const wchar_t* text) { return FixedFromText(text); }

const std::array<int16_t, 3600>& CvSinTable()
{
    static const std::array<int16_t, 3600> table = [] {
        std::array<int16_t, 3600> t{};
        // One entry per tenth of a degree, scaled by 16384, so 1.0 is stored as 16384 and entry
        // 900 holds it.
        for (int i = 0; i < 3600; ++i) t[i] = static_cast<int16_t>(std::sin(i * kPi / 1800.0) * 16384.0);
        return t;
    }();
    return table;
}

const std::array<uint8_t, 1001>& CvAcosTable()
{
    static const std::array<uint8_t, 1001> table = [] {
        std::array<uint8_t, 1001> t{};
        for (int b = 0; b <= 1000; ++b) {
            // Entry b stands for the cosine (b - 500) / 500, from -1 at 0 to 1 at 1000, and holds
            // the arccosine in whole degrees, cut toward zero, 180 down to 0.
            t[b] = static_cast<uint8_t>(static_cast<int>(std::acos((b - 500) / 500.0) * 180.0 / kPi));
        }
        return t;
    }();
    return table;
}

CVFIXED CvFixedSin(CVANGLE angle)
{
    const std::array<int16_t, 3600>& table = CvSinTable();
    int32_t d = angle >> 8;  // 8.8 degrees
    // The 8.8 degree value times 10 and shifted down by 8 gives tenths of a degree, and times 4
    // turns the table's 2.14 form into 16.16. An angle of 90 << 16 gives d 23040, index 900 and
    // 16384 * 4, which is 65536 or 1.0.
    if (d >= 0) return table[((d * 10) >> 8) % 3600] * 4;
    int32_t t = ((-d * 10) >> 8) % 3600;
    // A negative angle is looked up from the far end, since the sine of -x equals the sine of 360
    // - x: -90 degrees gives index 2700 and -1.0.
    return table[(3600 - t) % 3600] * 4;
}

CVFIXED CvFixedCos(CVANGLE angle)
{
    // A quarter turn on, wrapping like the 32-bit angle it is.
    return CvFixedSin(static_cast<CVANGLE>(static_cast<uint32_t>(angle) + static_cast<uint32_t>(CV_ANGLE_90)));
}

CVANGLE CvFixedAcos(CVFIXED cosine)
{
    // A 16.16 cosine is mapped onto the table's 0..1000 index and clamped: 0 gives 500, whose
    // entry is 90, answered as 90 << 16.
    int64_t i = ((static_cast<int64_t>(cosine) * 500) >> 16) + 500;
    if (i < 0) i = 0;
    if (i > 1000) i = 1000;
    return static_cast<CVANGLE>(CvAcosTable()[static_cast<size_t>(i)]) << 16;
}

CVFIXED CvFixedDistance(CVFIXED x1, CVFIXED y1, CVFIXED x2, CVFIXED y2)
{
    return Length(static_cast<int64_t>(x1) - x2, static_cast<int64_t>(y1) - y2);
}

CVANGLE CvFixedAngle(CVFIXED x1, CVFIXED y1, CVFIXED x2, CVFIXED y2)
{
    // The direction is that of point 1 seen from point 2.
    int64_t dx = static_cast<int64_t>(x1) - x2;
    int64_t dy = static_cast<int64_t>(y1) - y2;
    constexpr int64_t kNear = 0x640000;  // 100.0
    // When both components are small they are scaled by 10 to keep more bits in the coarse length;
    // scaling both leaves the direction unchanged.
    if (dx > -kNear && dx < kNear && dy > -kNear && dy < kNear) {
        dx *= 10;
        dy *= 10;
    }
    int64_t q = Length(dx, dy) / 4096;
    if (q == 0) return 0;  // too close for a direction
    // The length divided by 4096 and then dividing dx by it times 16 approximates dx * 65536 /
    // length, the cosine in 16.16. It is clamped to plus or minus one because the coarse length
    // can come out short.
    int64_t c = dx * 16 / q;
    int64_t s = dy * 16 / q;
    if (c > CV_FIXED_ONE) c = CV_FIXED_ONE;
    if (c < -CV_FIXED_ONE) c = -CV_FIXED_ONE;
    CVANGLE f = CvFixedAcos(static_cast<CVFIXED>(c));
    // The arccosine only spans 0 to 180 degrees, so a negative dy reflects it into the lower half;
    // the final modulo maps a full turn to 0.
    if (s < 0) f = CV_ANGLE_360 - f;
    return (f + CV_ANGLE_360) % CV_ANGLE_360;
}
