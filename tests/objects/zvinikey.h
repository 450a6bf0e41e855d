// Shared by the property tests: a definition-file key built from values in order
// (ints, reals and texts), as the reader hands it to SetPropertyById.
#pragma once

#include "base/tools/cviniread.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <variant>

namespace zvtest {

using KeyValue = std::variant<int32_t, double, std::string>;

inline std::unique_ptr<CVINIKEY> Key(std::initializer_list<KeyValue> values)
{
    auto key = std::make_unique<CVINIKEY>();
    uint8_t index = 0;
    for (const KeyValue& v : values) {
        CVINIVALUE e;
        e.Index = index++;
        if (const auto* i = std::get_if<int32_t>(&v)) {
            e.Type = CVINI_INT;
            e.Int = *i;
        } else if (const auto* r = std::get_if<double>(&v)) {
            e.Type = CVINI_REAL;
            e.Real = *r;
        } else {
            const std::string& s = std::get<std::string>(v);
            e.Type = CVINI_STRING;
            e.Str = new char[s.size() + 1];
            std::memcpy(e.Str, s.c_str(), s.size() + 1);
        }
        key->AddValue(e);
    }
    return key;
}

}  // namespace zvtest
