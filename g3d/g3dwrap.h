// Two's-complement helpers for the renderer's integer arithmetic: 32- and 64-bit
// products, sums and left shifts that wrap like the machine does, written so that
// they are defined behaviour in C++ (no signed overflow).
#pragma once

#include <cstdint>

inline int32_t G3DWrapAdd(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
inline int32_t G3DWrapSub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
inline int32_t G3DWrapMul(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }
inline int32_t G3DWrapNeg(int32_t a) { return static_cast<int32_t>(0u - static_cast<uint32_t>(a)); }
inline int32_t G3DWrapShl(int32_t a, int n) { return static_cast<int32_t>(static_cast<uint32_t>(a) << n); }

inline int64_t G3DWrapAdd64(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b)); }
inline int64_t G3DWrapSub64(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b)); }
inline int64_t G3DWrapMul64(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b)); }
inline int64_t G3DWrapShl64(int64_t a, int n) { return static_cast<int64_t>(static_cast<uint64_t>(a) << n); }

// A 64-bit product of two 32-bit values shifted right (arithmetic) and cut to 32 bits.
inline int32_t G3DMulShift(int32_t a, int32_t b, int n)
{
    return static_cast<int32_t>((static_cast<int64_t>(a) * b) >> n);
}
