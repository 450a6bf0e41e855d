/*
 * ZvDupText copies the terminator along with the text; ZvCopyField writes at most size - 1
 * characters and then always a terminator, unless size is 0.
 */
#include "objects/zvtext.h"

#include <cstring>

std::unique_ptr<char[]> ZvDupText(const char* text)
{
    if (!text)
        return nullptr;
    const size_t n = std::strlen(text) + 1;
    std::unique_ptr<char[]> copy(new char[n]);
    std::memcpy(copy.get(), text, n);
    return copy;
}

void ZvCopyField(char* field, size_t size, const char* text)
{
    if (size == 0)
        return;
    const size_t n = text ? strnlen(text, size - 1) : 0;
    if (n)
        std::memcpy(field, text, n);
    field[n] = '\0';
}
