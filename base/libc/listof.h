// The engine's growable arrays:
//   LISTOF<T*>        pointers, optionally owned (deleted by the list);
//   SORTEDLISTOF<T*>  {pointer, unsigned key} pairs kept in ascending key order
//                     (a new pair goes after those of equal key), optionally owned;
//   LISTOFV<T>        plain records stored by value;
//   KEYEDLISTOFV<T>   {signed key, record} pairs stored by value, sorted on request.
// All four share one header layout (magic 'List', block, count, capacity[, owns]),
// one growth rule (capacity / 4 + capacity + 2: 2, 4, 7, 10, 14, ...) and one kind of
// range check: an index outside the list is a fatal report, never a quiet failure.
// Lists are not copyable: an owning list is the only holder of its items.
#pragma once

#include "base/libc/cverror.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

// 'List' read as one big-endian number.
constexpr uint32_t CV_LIST_MAGIC = 0x4C697374u;

// Grows a list block so that it holds at least one more entry than `capacity`:
// the capacity becomes capacity / 4 + capacity + 2 and the block is reallocated,
// keeping its entries. Answers the new block. When the memory cannot be had (after
// the low-memory recovery of std::set_new_handler has had its chance) or the new
// capacity does not fit in 32 bits, the program ends with the fatal report
// "out of memory".
void* CvListGrow(void* block, int& capacity, size_t entrySize);

namespace cvlist {

// How an owning list releases one item: strings are the engine's duplicated
// texts (CvDupToWide, CvDupToNarrow, strdup), allocated with malloc and freed with
// free; everything else was made with new and goes through its own delete (the
// virtual destructor where the type has one).
template <typename T>
inline void Release(T* item)
{
    using Plain = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<Plain, char> || std::is_same_v<Plain, wchar_t> ||
                  std::is_same_v<Plain, unsigned char>) {
        std::free(const_cast<Plain*>(item));
    } else {
        delete item;
    }
}

}  // namespace cvlist

// ---------------------------------------------------------------------------
// LISTOF<T*>: an array of pointers. With the owning flag set (the default) the
// list deletes an item when it is deleted from the list, and every item when the
// list is emptied or destroyed; Remove takes an item out without deleting it.
template <typename T>
class LISTOF {
    static_assert(std::is_pointer_v<T>, "LISTOF holds pointers: write LISTOF<Type*>");

public:
    LISTOF() = default;
    ~LISTOF() { RemoveAll(); }
    LISTOF(const LISTOF&) = delete;
    LISTOF& operator=(const LISTOF&) = delete;

    // Appends an item (null is allowed); answers its index.
    int Add(T item)
    {
        if (nCount + 1 > capacity) items = static_cast<T*>(CvListGrow(items, capacity, sizeof(T)));
        items[nCount] = item;
        return nCount++;
    }

    // Takes entry Id out of the list, deleting its item when the list owns it.
    void Delete(int Id)
    {
        CV_ASSERT(Id >= 0 && Id < nCount);
        T item = items[Id];
        std::memmove(items + Id, items + Id + 1, sizeof(T) * static_cast<size_t>(nCount - Id - 1));
        --nCount;
        if (owns && item) cvlist::Release(item);
    }

    // Takes the first entry equal to item out of the list without deleting it.
    // Answers 1, or 0 when the item is not in the list.
    int Remove(T item)
    {
        for (int i = 0; i < nCount; ++i) {
            if (items[i] == item) {
                std::memmove(items + i, items + i + 1, sizeof(T) * static_cast<size_t>(nCount - i - 1));
                --nCount;
                return 1;
            }
        }
        return 0;
    }

    T Get(int Id) const
    {
        CV_ASSERT(Id >= 0 && Id < nCount);
        return items[Id];
    }

    T operator[](int n) const
    {
        CV_ASSERT(n >= 0 && n < nCount);
        return items[n];
    }

    int Count() const { return nCount; }
    int Capacity() const { return capacity; }
    int Owns() const { return owns; }
    void SetOwnership(int ownsItems) { owns = ownsItems ? 1 : 0; }

    // Empties the list: deletes every non-null item in index order when the list
    // owns them, then frees the block (capacity 0). The list is already empty while
    // the items are deleted, so an item's destructor that takes itself out of the
    // list finds nothing to do.
    void RemoveAll()
    {
        T* block = items;
        int count = nCount;
        items = nullptr;
        nCount = 0;
        capacity = 0;
        if (owns) {
            for (int i = 0; i < count; ++i) {
                if (block[i]) cvlist::Release(block[i]);
            }
        }
        std::free(block);
    }

private:
    uint32_t magic = CV_LIST_MAGIC;
    T* items = nullptr;
    int nCount = 0;
    int capacity = 0;
    int owns = 1;
};

// ---------------------------------------------------------------------------
// SORTEDLISTOF<T*>: {pointer, key} pairs in ascending order of the key taken as
// an unsigned 32-bit number (a negative key sorts after every non-negative one).
// A new pair goes directly before the first pair whose key is greater, i.e.
// after all pairs of equal key. To change a key, Remove the item and Add it again.
template <typename T>
class SORTEDLISTOF {
    static_assert(std::is_pointer_v<T>, "SORTEDLISTOF holds pointers: write SORTEDLISTOF<Type*>");

public:
    struct Entry {
        T item;
        uint32_t key;
    };

    SORTEDLISTOF() = default;
    ~SORTEDLISTOF()
    {
        DeleteAll();
        std::free(items);
    }
    SORTEDLISTOF(const SORTEDLISTOF&) = delete;
    SORTEDLISTOF& operator=(const SORTEDLISTOF&) = delete;

    // Inserts the pair in key order; answers the entry count before the insertion
    // (the new pair's position only when it went to the end).
    int Add(T item, uint32_t key)
    {
        if (nCount + 1 > capacity) items = static_cast<Entry*>(CvListGrow(items, capacity, sizeof(Entry)));
        int before = nCount;
        int position = nCount;
        if (nCount > 0 && key < items[nCount - 1].key) {
            // Binary search for the first entry whose key is greater than the new key.
            int lo = 0;
            int hi = nCount - 1;  // items[hi].key > key holds here
            while (lo < hi) {
                int mid = lo + (hi - lo) / 2;
                if (items[mid].key > key) {
                    hi = mid;
                } else {
                    lo = mid + 1;
                }
            }
            position = lo;
            std::memmove(items + position + 1, items + position,
                         sizeof(Entry) * static_cast<size_t>(nCount - position));
        }
        items[position].item = item;
        items[position].key = key;
        ++nCount;
        return before;
    }

    // Takes the first pair holding item out of the list without deleting the item.
    // Answers 1, or 0 when the item is not in the list.
    int Remove(T item)
    {
        for (int i = 0; i < nCount; ++i) {
            if (items[i].item == item) {
                std::memmove(items + i, items + i + 1, sizeof(Entry) * static_cast<size_t>(nCount - i - 1));
                --nCount;
                return 1;
            }
        }
        return 0;
    }

    T Get(int Id) const
    {
        CV_ASSERT(Id >= 0 && Id < nCount);
        return items[Id].item;
    }

    T operator[](int n) const
    {
        CV_ASSERT(n >= 0 && n < nCount);
        return items[n].item;
    }

    int Count() const { return nCount; }
    int Capacity() const { return capacity; }
    int Owns() const { return owns; }
    void SetOwnership(int ownsItems) { owns = ownsItems ? 1 : 0; }

    // Empties the list, deleting every non-null item in index order when the list
    // owns them; the block and the capacity stay. The list is already empty while
    // the items are deleted (see LISTOF::RemoveAll).
    void DeleteAll()
    {
        Entry* block = items;
        int count = nCount;
        int blockCapacity = capacity;
        items = nullptr;
        nCount = 0;
        capacity = 0;
        if (owns) {
            for (int i = 0; i < count; ++i) {
                if (block[i].item) cvlist::Release(block[i].item);
            }
        }
        if (items == nullptr) {
            items = block;
            capacity = blockCapacity;
        } else {
            std::free(block);  // an item's destructor added to the list meanwhile
        }
    }

private:
    uint32_t magic = CV_LIST_MAGIC;
    Entry* items = nullptr;
    int nCount = 0;
    int capacity = 0;
    int owns = 1;
};

// ---------------------------------------------------------------------------
// LISTOFV<T>: plain records stored by value and copied bytewise. The list never
// runs anything on its elements: an element that points to memory has its owner
// release that memory before the elements are dropped.
template <typename T>
class LISTOFV {
    static_assert(std::is_trivially_copyable_v<T>, "LISTOFV stores plain records copied bytewise");

public:
    LISTOFV() = default;
    ~LISTOFV() { RemoveAll(); }
    LISTOFV(const LISTOFV&) = delete;
    LISTOFV& operator=(const LISTOFV&) = delete;

    // Appends a copy of the element; answers its index.
    int Add(const T& element)
    {
        alignas(T) unsigned char copy[sizeof(T)];  // the element may live in the block that is about to move
        std::memcpy(copy, static_cast<const void*>(&element), sizeof(T));
        if (nCount + 1 > capacity) items = static_cast<T*>(CvListGrow(items, capacity, sizeof(T)));
        std::memcpy(static_cast<void*>(items + nCount), copy, sizeof(T));
        return nCount++;
    }

    void Delete(int Id)
    {
        CV_ASSERT(Id >= 0 && Id < nCount);
        std::memmove(static_cast<void*>(items + Id), static_cast<const void*>(items + Id + 1),
                     sizeof(T) * static_cast<size_t>(nCount - Id - 1));
        --nCount;
    }

    // The address of element n; valid until the next Add (which may move the
    // block) or until the list is emptied.
    T* operator[](int n)
    {
        CV_ASSERT(n >= 0 && n < nCount);
        return items + n;
    }
    const T* operator[](int n) const
    {
        CV_ASSERT(n >= 0 && n < nCount);
        return items + n;
    }

    int Count() const { return nCount; }
    int Capacity() const { return capacity; }

    // Empties the list and frees the block (capacity 0).
    void RemoveAll()
    {
        std::free(items);
        items = nullptr;
        nCount = 0;
        capacity = 0;
    }

private:
    uint32_t magic = CV_LIST_MAGIC;
    T* items = nullptr;
    int nCount = 0;
    int capacity = 0;
};

// ---------------------------------------------------------------------------
// KEYEDLISTOFV<T>: {signed key, record} pairs stored by value, in the order of
// addition until Sort puts them in ascending key order. The sort is not stable:
// users give every entry a distinct key.
template <typename T>
class KEYEDLISTOFV {
    static_assert(std::is_trivially_copyable_v<T>, "KEYEDLISTOFV stores plain records copied bytewise");

public:
    struct Entry {
        int32_t key;
        T value;
    };

    KEYEDLISTOFV() = default;
    ~KEYEDLISTOFV()
    {
        RemoveAll();
        std::free(items);
    }
    KEYEDLISTOFV(const KEYEDLISTOFV&) = delete;
    KEYEDLISTOFV& operator=(const KEYEDLISTOFV&) = delete;

    // Appends {key, copy of element}; answers its index.
    int Add(const T& element, int32_t key)
    {
        alignas(T) unsigned char copy[sizeof(T)];  // the element may live in the block that is about to move
        std::memcpy(copy, static_cast<const void*>(&element), sizeof(T));
        if (nCount + 1 > capacity) items = static_cast<Entry*>(CvListGrow(items, capacity, sizeof(Entry)));
        items[nCount].key = key;
        std::memcpy(static_cast<void*>(&items[nCount].value), copy, sizeof(T));
        return nCount++;
    }

    // Ascending key order (qsort; entries of equal key end in no defined order).
    void Sort()
    {
        if (nCount > 1) std::qsort(items, static_cast<size_t>(nCount), sizeof(Entry), CompareKeys);
    }

    // The address of the record (not of the key) of entry n.
    T* operator[](int n)
    {
        CV_ASSERT(n >= 0 && n < nCount);
        return &items[n].value;
    }
    const T* operator[](int n) const
    {
        CV_ASSERT(n >= 0 && n < nCount);
        return &items[n].value;
    }

    int Count() const { return nCount; }
    int Capacity() const { return capacity; }

    // Empties the list; the block and the capacity stay.
    void RemoveAll() { nCount = 0; }

private:
    // Compares the keys themselves: their difference can overflow 32 bits.
    static int CompareKeys(const void* a, const void* b)
    {
        int32_t ka = static_cast<const Entry*>(a)->key;
        int32_t kb = static_cast<const Entry*>(b)->key;
        return (ka > kb) - (ka < kb);
    }

    uint32_t magic = CV_LIST_MAGIC;
    Entry* items = nullptr;
    int nCount = 0;
    int capacity = 0;
};
