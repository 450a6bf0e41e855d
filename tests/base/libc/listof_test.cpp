/*
 * Tests the list templates LISTOF, SORTEDLISTOF, LISTOFV and KEYEDLISTOFV: capacity growth, the
 * first word of each header, ownership, ordering and fatal range checks. Owning pointer lists
 * delete their items on Delete, RemoveAll, DeleteAll and destruction, while Remove only drops the
 * entry. Sorted lists insert by unsigned key after equal keys, and keyed value lists sort by
 * signed key only when Sort is called. Items log their own deletion into a vector, so tests can
 * check which items were deleted and in what order.
 */
#include "base/libc/listof.h"

#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

// An item that records its own deletion, deleted through a virtual destructor.
struct Item {
    explicit Item(int v, std::vector<int>* log) : value(v), deleted(log) {}
    // The destructor is virtual, so deleting a DerivedItem through an Item* still runs it and
    // records the value.
    virtual ~Item() { deleted->push_back(value); }
    int value;
    std::vector<int>* deleted;
};
struct DerivedItem : Item {
    using Item::Item;
};

template <typename List>
uint32_t FirstWord(const List& list)
{
    uint32_t word;
    // The first 4 bytes of the list object are copied out, reading its first field without
    // depending on the list's layout.
    std::memcpy(&word, static_cast<const void*>(&list), sizeof(word));
    return word;
}

TEST(ListGrowth, CapacitiesFollowQuarterPlusTwo)
{
    LISTOF<int*> list;
    LISTOFV<int> values;
    SORTEDLISTOF<int*> sorted;
    KEYEDLISTOFV<int> keyed;
    // Each growth is old + old / 4 + 2 with integer division: 0→2, 2→4, 4→7, 7→10, and so on up to
    // 55→70. All four list kinds must follow it.
    const std::vector<int> expected = {2, 4, 7, 10, 14, 19, 25, 33, 43, 55, 70};
    std::vector<int> seen, seenV, seenS, seenK;
    for (int i = 0; i < 70; ++i) {
        EXPECT_EQ(list.Add(nullptr), i);
        EXPECT_EQ(values.Add(i), i);
        EXPECT_EQ(sorted.Add(nullptr, 0), i);
        EXPECT_EQ(keyed.Add(i, i), i);
        // Only changes of capacity are recorded, one entry per growth.
        if (seen.empty() || seen.back() != list.Capacity()) seen.push_back(list.Capacity());
        if (seenV.empty() || seenV.back() != values.Capacity()) seenV.push_back(values.Capacity());
        if (seenS.empty() || seenS.back() != sorted.Capacity()) seenS.push_back(sorted.Capacity());
        if (seenK.empty() || seenK.back() != keyed.Capacity()) seenK.push_back(keyed.Capacity());
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(seenV, expected);
    EXPECT_EQ(seenS, expected);
    EXPECT_EQ(seenK, expected);
    EXPECT_EQ(list.Count(), 70);
    // LISTOFV's [] returns a pointer to the stored element, hence the dereference.
    for (int i = 0; i < 70; ++i) EXPECT_EQ(*values[i], i);
}

TEST(ListGrowth, EveryHeaderStartsWithTheMagic)
{
    LISTOF<int*> list;
    SORTEDLISTOF<int*> sorted;
    LISTOFV<int> values;
    KEYEDLISTOFV<int> keyed;
    EXPECT_EQ(FirstWord(list), 0x4C697374u);
    EXPECT_EQ(FirstWord(sorted), 0x4C697374u);
    EXPECT_EQ(FirstWord(values), 0x4C697374u);
    EXPECT_EQ(FirstWord(keyed), 0x4C697374u);
    // Pointer lists own their items by default, and a new list has no block (capacity 0).
    EXPECT_EQ(list.Owns(), 1);
    EXPECT_EQ(sorted.Owns(), 1);
    EXPECT_EQ(list.Capacity(), 0);
}

TEST(ListGrowth, CapacityBeyond32BitsIsOutOfMemory)
{
    dmtest::TempDir dir;
    dmtest::ReportCapture capture;
    int capacity = 2000000000;
    // Even 2,000,000,000 entries of 8 bytes need 16,000,000,000 bytes, more than 32 bits can hold.
    // The call must end in the fatal "out of memory" report and leave `capacity` unchanged.
    DM_EXPECT_FATAL(CvListGrow(nullptr, capacity, 8), 1);
    ASSERT_EQ(capture.Boxes().size(), 1u);
    EXPECT_NE(capture.Boxes()[0].text.find(L"\nout of memory\n"), std::wstring::npos);
    EXPECT_EQ(capacity, 2000000000);
}

class OwningListTest : public ::testing::Test {
protected:
    std::vector<int> deleted;
    // Items are made as DerivedItem but stored as Item*, so deletion relies on the virtual
    // destructor.
    Item* Make(int v) { return new DerivedItem(v, &deleted); }
};

TEST_F(OwningListTest, DeleteDeletesRemoveDoesNot)
{
    LISTOF<Item*> list;
    Item* items[4] = {Make(0), Make(1), Make(2), Make(3)};
    for (Item* item : items) list.Add(item);
    // Five entries, including a null one, bring the capacity to 7 (2, 4, 7).
    list.Add(nullptr);

    // Delete deletes item 1 and moves the later entries down a place; the block is kept at
    // capacity 7.
    list.Delete(1);
    EXPECT_EQ(deleted, std::vector<int>{1});
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Get(1), items[2]);
    EXPECT_EQ(list.Capacity(), 7);

    // Remove drops the first matching entry without deleting it and returns 1, or 0 when the
    // pointer is not there.
    EXPECT_EQ(list.Remove(items[3]), 1);
    EXPECT_EQ(list.Remove(items[3]), 0);
    EXPECT_EQ(deleted, std::vector<int>{1});
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list[2], nullptr);

    // Deleting the null entry deletes nothing. RemoveAll on an owning list then deletes the rest
    // in index order (0, then 2) and frees the block, giving capacity 0. items[3] was only
    // removed, so the test deletes it.
    list.Delete(2);  // a null entry of an owning list
    list.RemoveAll();
    EXPECT_EQ(deleted, (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Capacity(), 0);
    delete items[3];
}

TEST_F(OwningListTest, NonOwningListNeverDeletes)
{
    Item* a = Make(7);
    {
        LISTOF<Item*> list;
        // With ownership off, Delete and DeleteAll only drop entries, even when the same pointer
        // is stored twice.
        list.SetOwnership(0);
        list.Add(a);
        list.Add(a);
        list.Delete(0);
        SORTEDLISTOF<Item*> sorted;
        sorted.SetOwnership(0);
        sorted.Add(a, 1);
        sorted.DeleteAll();
    }
    EXPECT_TRUE(deleted.empty());
    delete a;
}

TEST_F(OwningListTest, DestructorsDeleteInIndexOrder)
{
    {
        LISTOF<Item*> list;
        list.Add(Make(1));
        list.Add(Make(2));
        SORTEDLISTOF<Item*> sorted;
        sorted.Add(Make(4), 9);
        sorted.Add(Make(3), 1);
    }
    // Locals are destroyed in reverse order, so the sorted list goes first. It deletes by index,
    // and key 1 (item 3) comes before key 9 (item 4).
    EXPECT_EQ(deleted, (std::vector<int>{3, 4, 1, 2}));  // the sorted list goes first
}

TEST_F(OwningListTest, SortedDeleteAllKeepsTheBlock)
{
    SORTEDLISTOF<Item*> sorted;
    // Keys fall from 10 to 6, so index order is the reverse of add order. That is why DeleteAll
    // deletes 4 down to 0.
    for (int i = 0; i < 5; ++i) sorted.Add(Make(i), static_cast<uint32_t>(10 - i));
    sorted.DeleteAll();
    EXPECT_EQ(deleted, (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_EQ(sorted.Count(), 0);
    // DeleteAll keeps the block, so the next Add needs no growth.
    EXPECT_EQ(sorted.Capacity(), 7);
    EXPECT_EQ(sorted.Add(Make(9), 0), 0);
    EXPECT_EQ(sorted.Capacity(), 7);
}

// An item whose destructor takes itself out of the list that is deleting it.
struct SelfRemoving {
    LISTOF<SelfRemoving*>* list;
    int* destroyed;
    // The destructor runs while RemoveAll is deleting it and calls Remove on the same list. Each
    // item must still be destroyed exactly once, and the list must end empty.
    ~SelfRemoving()
    {
        list->Remove(this);
        ++*destroyed;
    }
};

TEST(OwningList, ItemLeavingTheListDuringRemoveAll)
{
    int destroyed = 0;
    LISTOF<SelfRemoving*> list;
    for (int i = 0; i < 3; ++i) list.Add(new SelfRemoving{&list, &destroyed});
    list.RemoveAll();
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(list.Count(), 0);
}

TEST(OwningList, StringsAreFreed)
{
    LISTOF<char*> names;
    // Owning string lists release their strings with free, matching strdup and wcsdup. The wide
    // list is released when it goes out of scope.
    names.Add(strdup("first"));
    names.Add(strdup("second"));
    names.Delete(0);
    EXPECT_STREQ(names[0], "second");
    LISTOF<wchar_t*> wide;
    wide.Add(wcsdup(L"third"));
}  // the leak checker would report what was not freed

struct SortedCase {
    uint32_t key;
    int position;
};

class SortedInsertTest : public ::testing::TestWithParam<SortedCase> {};

TEST_P(SortedInsertTest, NewPairGoesAfterEqualKeys)
{
    int a = 3, b = 5, c = 7, added = 0;
    SORTEDLISTOF<int*> list;
    list.SetOwnership(0);
    list.Add(&a, 3);
    list.Add(&b, 5);
    list.Add(&c, 7);
    // Add returns the count before insertion (3), not the sorted position, which the parameter
    // gives separately.
    EXPECT_EQ(list.Add(&added, GetParam().key), 3);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list[GetParam().position], &added);
    std::vector<int*> others;
    for (int i = 0; i < list.Count(); ++i) {
        if (list.Get(i) != &added) others.push_back(list.Get(i));
    }
    EXPECT_EQ(others, (std::vector<int*>{&a, &b, &c}));
}

// With keys 3, 5 and 7 present, an equal key goes after its match: 5 goes to 2 and 7 to 3.
// 0xFFFFFFFF goes last because keys compare unsigned.
INSTANTIATE_TEST_SUITE_P(Keys, SortedInsertTest,
                         ::testing::Values(SortedCase{5, 2}, SortedCase{1, 0}, SortedCase{9, 3}, SortedCase{3, 1},
                                           SortedCase{7, 3}, SortedCase{6, 2}, SortedCase{0xFFFFFFFFu, 3},
                                           SortedCase{0, 0}, SortedCase{4, 1}),
                         [](const ::testing::TestParamInfo<SortedCase>& info) {
                             return "Key" + std::to_string(info.param.key);
                         });

TEST(SortedList, KeysCompareUnsignedAndEqualKeysKeepAddOrder)
{
    int v[8] = {};
    SORTEDLISTOF<int*> list;
    list.SetOwnership(0);
    // Cast to uint32_t, −1 is the largest key. 0x80000000 would be negative if keys were signed,
    // yet it sorts after 1000.
    list.Add(&v[0], static_cast<uint32_t>(-1));
    list.Add(&v[1], 1000);
    list.Add(&v[2], 2);
    list.Add(&v[3], 1000);
    list.Add(&v[4], 2);
    list.Add(&v[5], 0x80000000u);
    list.Add(&v[6], 2);
    const std::vector<int*> expected = {&v[2], &v[4], &v[6], &v[1], &v[3], &v[5], &v[0]};
    std::vector<int*> order;
    for (int i = 0; i < list.Count(); ++i) order.push_back(list[i]);
    EXPECT_EQ(order, expected);

    // Changing a key: remove and add again; it goes after the items of equal key.
    EXPECT_EQ(list.Remove(&v[2]), 1);
    // Without v[2], the order is v4, v6, v1, v3, v5, v0. Key 1000 goes after v1 and v3, to index
    // 4, while Add returns 6, the count before insertion.
    EXPECT_EQ(list.Add(&v[2], 1000), 6);
    EXPECT_EQ(list[4], &v[2]);
    EXPECT_EQ(list.Remove(&v[7]), 0);
}

TEST(SortedList, ManyRandomKeysStayOrdered)
{
    std::vector<int> items(300);
    SORTEDLISTOF<int*> list;
    list.SetOwnership(0);
    uint32_t state = 12345;
    for (int i = 0; i < 300; ++i) {
        // The generator gives 300 keys in 0..39, so many keys repeat and stability is exercised.
        // The same sequence is rebuilt below to know each item's key.
        state = state * 1103515245u + 12345u;
        items[i] = i;
        list.Add(&items[i], (state >> 16) % 40);
    }
    // Reconstruct each key from the generator to check order and stability.
    std::vector<uint32_t> keys(300);
    state = 12345;
    for (int i = 0; i < 300; ++i) {
        state = state * 1103515245u + 12345u;
        keys[i] = (state >> 16) % 40;
    }
    for (int i = 1; i < list.Count(); ++i) {
        int prev = *list[i - 1], cur = *list[i];
        // Neighbours must rise by key, and on equal keys by add index, since item i holds the
        // value i.
        ASSERT_TRUE(keys[prev] < keys[cur] || (keys[prev] == keys[cur] && prev < cur)) << i;
    }
}

struct Rect {
    int left, top, right, bottom;
};

TEST(ValueList, AddDeleteAndAddressesOfElements)
{
    LISTOFV<Rect> rects;
    for (int i = 0; i < 5; ++i) rects.Add(Rect{i, i, i + 1, i + 1});
    rects.Delete(0);
    // After Delete(0) the lefts are 1, 2, 3, 4, so index 3 is the element with left 4.
    rects.Delete(3);
    ASSERT_EQ(rects.Count(), 3);
    EXPECT_EQ(rects[0]->left, 1);
    EXPECT_EQ(rects[2]->left, 3);
    // Writing through the returned pointer changes the stored element.
    rects[1]->right = 99;
    EXPECT_EQ(rects[1]->right, 99);

    // Adding an element of the list itself while the block moves.
    LISTOFV<Rect> copies;
    copies.Add(Rect{1, 2, 3, 4});
    // The argument refers into the list's own block. The third Add grows it from 2 to 4, so the
    // value must be taken before the block moves.
    copies.Add(*copies[0]);
    copies.Add(*copies[1]);
    EXPECT_EQ(copies[2]->bottom, 4);

    rects.RemoveAll();
    EXPECT_EQ(rects.Count(), 0);
    // RemoveAll on a value list frees the block.
    EXPECT_EQ(rects.Capacity(), 0);
}

TEST(KeyedValueList, SortOrdersByKeyWithoutOverflow)
{
    KEYEDLISTOFV<Rect> timeline;
    // The keys span INT_MIN to INT_MAX, where a difference such as INT_MAX − INT_MIN does not fit
    // in 32 bits. The test name requires Sort to order them without overflow.
    const int32_t keys[] = {500, INT_MIN, 0, INT_MAX, -7, 2000000000, -2000000000};
    for (int32_t key : keys) timeline.Add(Rect{key, 0, 0, 0}, key);
    // Add appends in the order given; only Sort reorders by key.
    EXPECT_EQ(timeline[1]->left, INT_MIN);  // order of addition before Sort
    timeline.Sort();
    const int32_t sorted[] = {INT_MIN, -2000000000, -7, 0, 500, 2000000000, INT_MAX};
    for (int i = 0; i < timeline.Count(); ++i) EXPECT_EQ(timeline[i]->left, sorted[i]) << i;

    int capacity = timeline.Capacity();
    timeline.RemoveAll();
    EXPECT_EQ(timeline.Count(), 0);
    // Unlike LISTOFV, KEYEDLISTOFV's RemoveAll keeps the block, and the next Add starts again at
    // index 0.
    EXPECT_EQ(timeline.Capacity(), capacity);
    EXPECT_EQ(timeline.Add(Rect{1, 1, 1, 1}, 3), 0);
}

// Each out-of-range index ends in the fatal report naming this list's source
// file, a line and the condition, without message or comment.
struct FatalCase {
    const char* name;
    void (*run)();
    const wchar_t* condition;
};

// Each case gets its own dir and capture, so every check sees exactly one box. The text must start
// with "In ", name listof.h, and end with the condition, two <NULL> lines and the closing text.
void ExpectFatalReport(FatalCase c)
{
    dmtest::TempDir dir;
    dmtest::ReportCapture capture;
    DM_EXPECT_FATAL(c.run(), 1);
    ASSERT_EQ(capture.Boxes().size(), 1u) << c.name;
    const std::wstring& text = capture.Boxes()[0].text;
    EXPECT_EQ(text.rfind(L"In ", 0), 0u) << c.name;
    EXPECT_NE(text.find(L"listof.h:"), std::wstring::npos) << c.name;
    EXPECT_NE(text.find(std::wstring(L"\n\n") + c.condition + L"\n<NULL>\n<NULL>\n\nexiting application."),
              std::wstring::npos)
        << c.name;
}

TEST(ListRangeChecks, OutOfRangeIndexIsFatal)
{
    // Get and Delete report the condition written with "Id", and operator[] the one with "n". Each
    // case is one past the end or −1.
    const FatalCase cases[] = {
        {"LISTOF Delete(nCount)",
         [] {
             LISTOF<int*> l;
             l.Add(nullptr);
             l.Delete(1);
         },
         L"Id >= 0 && Id < nCount"},
        {"LISTOF Get(-1)", [] { LISTOF<int*>().Get(-1); }, L"Id >= 0 && Id < nCount"},
        {"LISTOF [](-1)",
         [] {
             LISTOF<int*> l;
             l.Add(nullptr);
             l[-1];
         },
         L"n >= 0 && n < nCount"},
        {"SORTEDLISTOF Get(1)",
         [] {
             SORTEDLISTOF<int*> l;
             l.Add(nullptr, 0);
             l.Get(1);
         },
         L"Id >= 0 && Id < nCount"},
        {"SORTEDLISTOF [](0)", [] { SORTEDLISTOF<int*>()[0]; }, L"n >= 0 && n < nCount"},
        {"LISTOFV Delete(-1)", [] { LISTOFV<int>().Delete(-1); }, L"Id >= 0 && Id < nCount"},
        {"LISTOFV [](nCount)",
         [] {
             LISTOFV<int> l;
             l.Add(1);
             l[1];
         },
         L"n >= 0 && n < nCount"},
        {"KEYEDLISTOFV [](-1)", [] { KEYEDLISTOFV<int>()[-1]; }, L"n >= 0 && n < nCount"},
    };
    for (const FatalCase& c : cases) ExpectFatalReport(c);
}

TEST(ListRangeChecks, FailedCheckChangesNothing)
{
    dmtest::TempDir dir;
    dmtest::ReportCapture capture;
    std::vector<int> deleted;
    LISTOF<Item*> list;
    list.Add(new Item(5, &deleted));
    // The range check fires before any change: the count stays 1 and the item is not deleted. The
    // list still owns it and deletes it when it goes out of scope.
    DM_EXPECT_FATAL(list.Delete(1), 1);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_TRUE(deleted.empty());
}

}  // namespace
