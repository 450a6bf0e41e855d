/*
 * Provides the value helpers: heap strings with one shared empty string that is never freed,
 * number-to-text conversion, resource truth, the ranks used for operand promotion, and
 * ValueConvert, which changes a value's type in place. A conversion from a string frees the source
 * string and a conversion to a string allocates a new one, so the caller owns the result as it
 * owned the input. A pair that no case lists fails and leaves the value unchanged.
 */
#include "plugins/script/vvalue.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// VStrFree skips this buffer, so values can point at it without owning a copy.
char SharedEmptyString[1] = {0};

char* VStrDup(const char* text)
{
    size_t n = std::strlen(text);
    char* copy = new char[n + 1];
    std::memcpy(copy, text, n + 1);
    return copy;
}

void VStrFree(char* text)
{
    if (text && text != SharedEmptyString) delete[] text;
}

char* ValueIntToString(int32_t value)
{
    // 16 bytes hold the longest int text, "-2147483648", with its NUL.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    return VStrDup(buffer);
}

char* ValueFloatToString(double value)
{
    if (std::isnan(value)) return VStrDup("nan");
    if (std::isinf(value)) return VStrDup(value < 0 ? "-inf" : "inf");
    double v = value >= 0 ? value + 0.005 : value - 0.005;
    if (v < 0 && v > -0.01) v = 0;
    bool negative = v < 0;
    double magnitude = std::fabs(v);
    // The full "%10.10f" text of the magnitude. The largest finite double has 309
    // integer digits, so 309 + '.' + 10 decimals always fit the buffer.
    char text[400];
    int length = std::snprintf(text, sizeof text, "%10.10f", magnitude);
    std::string printed(text, static_cast<size_t>(length > 0 ? length : 0));
    size_t start = printed.find_first_not_of(' ');
    size_t point = printed.find('.');
    // The integer and fraction digits are joined: for "3.1465900000" digits is "31465900000" and
    // integerDigits is 1.
    std::string digits = printed.substr(start, point - start) + printed.substr(point + 1);
    size_t integerDigits = point - start;
    // Only the first 40 digits are significant; every digit beyond them prints as 0.
    auto digit = [&](size_t i) { return i < 40 && i < digits.size() ? digits[i] : '0'; };
    std::string out;
    if (negative) out += '-';
    for (size_t i = 0; i < integerDigits; ++i) out += digit(i);
    if (integerDigits == 0) out += '0';
    out += '.';
    out += digit(integerDigits);
    out += digit(integerDigits + 1);
    return VStrDup(out.c_str());
}

// kVResTrue is true without a lookup; any other handle is true only when it resolves to an object.
bool ValueResourceTruth(VRes handle) { return handle == kVResTrue || VResolve<VObject>(handle) != nullptr; }

namespace {
// Truncates towards zero; a value outside the long range (or NaN) gives the
// smallest long, as the processor's own conversion does.
int32_t TruncToLong(double f)
{
    // The negated test also catches NaN, because every comparison with NaN is false. Both bounds
    // are exclusive, so -2147483648.9 gives INT32_MIN and 2147483647.9 gives INT32_MAX.
    if (!(f > -2147483649.0 && f < 2147483648.0)) return INT32_MIN;
    return static_cast<int32_t>(f);
}
// Additive and multiplicative ranks, indexed by type code.
const int kAddRank[9] = {2, 4, 5, 3, 1, 0, 6, 7, 2};
const int kMulRank[9] = {2, 4, 5, 3, 1, 0, 6, 7, 0};
}  // namespace

int ValueAddRank(int type) { return type >= 0 && type <= 8 ? kAddRank[type] : 0; }
int ValueMulRank(int type) { return type >= 0 && type <= 8 ? kMulRank[type] : 0; }

bool ValueConvert(VValue& v, int type)
{
    if (v.type == type || type == VT_ANY) return true;
    VValue r;
    switch (type) {
    case VT_LONG:
        switch (v.type) {
        case VT_FLOAT: r.l = TruncToLong(v.f); break;
        // atol of a text that is not a number gives 0; the string is freed because the result
        // replaces it.
        case VT_STRING: r.l = static_cast<int32_t>(std::atol(v.s)); VStrFree(v.s); break;
        case VT_DATE: r.l = static_cast<int32_t>(v.dt); break;
        case VT_BINARY: r.l = static_cast<int32_t>(static_cast<uint32_t>(v.bin)); break;
        case VT_RESOURCE: r.l = static_cast<int32_t>(v.res); break;
        case VT_CHAR: r.l = v.c; break;
        default: return false;
        }
        break;
    case VT_FLOAT:
        switch (v.type) {
        case VT_LONG: r.f = v.l; break;
        case VT_CHAR: r.f = v.c; break;
        case VT_STRING: r.f = std::atof(v.s); VStrFree(v.s); break;
        default: return false;
        }
        break;
    case VT_STRING:
        switch (v.type) {
        case VT_LONG: r.s = ValueIntToString(v.l); break;
        case VT_FLOAT: r.s = ValueFloatToString(v.f); break;
        case VT_CHAR: {
            char text[2] = {static_cast<char>(v.c), 0};
            r.s = VStrDup(text);
            break;
        }
        default: return false;  // a date needs a date picture, which nothing sets
        }
        break;
    case VT_DATE:
        switch (v.type) {
        case VT_LONG: r.dt = static_cast<uint32_t>(v.l); break;
        case VT_CHAR: r.dt = static_cast<uint32_t>(static_cast<int32_t>(v.c)); break;
        default: return false;
        }
        break;
    case VT_CHAR:
        switch (v.type) {
        // Only the low byte is kept, as a signed char: 300 becomes 44.
        case VT_LONG: r.c = static_cast<int8_t>(v.l & 0xFF); break;
        case VT_FLOAT: r.c = static_cast<int8_t>(TruncToLong(v.f) & 0xFF); break;
        case VT_STRING: r.c = static_cast<int8_t>(std::atol(v.s) & 0xFF); VStrFree(v.s); break;
        case VT_RESOURCE: r.c = ValueResourceTruth(v.res) ? 1 : 0; break;
        default: return false;
        }
        break;
    case VT_BINARY:
        switch (v.type) {
        case VT_LONG: r.bin = static_cast<uint32_t>(v.l); break;
        case VT_RESOURCE: r.bin = v.res; break;
        default: return false;
        }
        break;
    case VT_RESOURCE:
        switch (v.type) {
        case VT_LONG: r.res = static_cast<uint32_t>(v.l); break;
        case VT_BINARY: r.res = static_cast<uint32_t>(v.bin); break;
        default: return false;
        }
        break;
    default:
        return false;
    }
    // r is built from nothing, so the old value's fields are replaced entirely; on any failure
    // above, v is untouched.
    r.type = static_cast<uint8_t>(type);
    v = r;
    return true;
}

std::string ValueConvertFailText(int type, const char* context)
{
    switch (type) {
    case VT_LONG: case VT_FLOAT: case VT_STRING: case VT_CHAR:
        return context;
    case VT_DATE: case VT_BINARY: case VT_RESOURCE:
        return "Can't convert rval to string";
    default:
        return std::string("Invalid Lvalue:") + context;
    }
}
