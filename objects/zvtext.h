// The narrow texts of the game objects: heap copies that an object owns (null for
// none) and fixed fields that keep at most size - 1 characters and a terminator.
#pragma once

#include <cstddef>
#include <memory>

// A copy of the text, or null for null.
std::unique_ptr<char[]> ZvDupText(const char* text);

// Copies at most size - 1 characters of the text and a terminator into the field of
// `size` characters; null empties the field.
void ZvCopyField(char* field, size_t size, const char* text);

template <size_t N>
void ZvCopyField(char (&field)[N], const char* text)
{
    ZvCopyField(field, N, text);
}
