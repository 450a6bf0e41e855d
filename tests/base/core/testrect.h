// Comparison and printing of rectangles for the tests' expectations.
#pragma once

#include "base/core/cvdirtygrid.h"

#include <ostream>

inline bool operator==(const RECT& a, const RECT& b) { return CvRectEqual(a, b) == 1; }

inline std::ostream& operator<<(std::ostream& out, const RECT& r)
{
    return out << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}
