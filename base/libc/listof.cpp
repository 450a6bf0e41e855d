/*
 * Computes the grown capacity in 64 bits so the limit checks cannot overflow, then reallocates,
 * running the installed new-handler and retrying each time realloc fails.
 */
#include "base/libc/listof.h"

#include <climits>
#include <new>

void* CvListGrow(void* block, int& capacity, size_t entrySize)
{
    long long grown = static_cast<long long>(capacity) / 4 + capacity + 2;
    if (grown > INT_MAX || static_cast<unsigned long long>(grown) > SIZE_MAX / entrySize) {
        CV_FATAL(L"capacity <= INT_MAX", "out of memory", nullptr);
    }
    size_t bytes = static_cast<size_t>(grown) * entrySize;
    for (;;) {
        if (void* moved = std::realloc(block, bytes)) {
            // Updated only on success: a capacity of 10 becomes 10 / 4 + 10 + 2 = 14.
            capacity = static_cast<int>(grown);
            return moved;
        }
        // Give the low-memory recovery a chance, as operator new would.
        std::new_handler recover = std::get_new_handler();
        if (!recover) CV_FATAL(L"items != NULL", "out of memory", nullptr);
        recover();
    }
}
