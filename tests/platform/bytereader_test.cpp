#include "platform/bytereader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

const std::vector<uint8_t> kBytes = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};

TEST(ByteReader, ReadsLittleAndBigEndianFields)
{
    CvByteReader r(kBytes.data(), kBytes.size());
    EXPECT_EQ(r.U8(), 0x01u);
    EXPECT_EQ(r.U16(), 0x0302u);
    EXPECT_EQ(r.U32(), 0x07060504u);
    EXPECT_EQ(r.Pos(), 7u);
    EXPECT_EQ(r.Remaining(), 1u);
    EXPECT_EQ(r.I8(), 8);
    EXPECT_TRUE(r.AtEnd());
    EXPECT_TRUE(r.Ok());

    CvByteReader big(kBytes.data(), kBytes.size());
    EXPECT_EQ(big.U16Big(), 0x0102u);
    EXPECT_EQ(big.U32Big(), 0x03040506u);
    EXPECT_TRUE(big.Ok());

    const uint8_t negative[] = {0xFF, 0xFE, 0xFF, 0xFD, 0xFF, 0xFF, 0xFF};
    CvByteReader s(negative, sizeof negative);
    EXPECT_EQ(s.I8(), -1);
    EXPECT_EQ(s.I16(), -2);
    EXPECT_EQ(s.I32(), -3);
    EXPECT_TRUE(s.Ok());
}

// Each read that does not fit: what it yields, and that the reader ends failed
// at the end of its range.
struct Truncation {
    const char* name;
    size_t size;     // bytes the reader sees (of kBytes)
    size_t skip;     // bytes read first, successfully
    std::function<uint64_t(CvByteReader&)> read;
};

const Truncation kTruncations[] = {
    {"U8 of nothing", 0, 0, [](CvByteReader& r) { return r.U8(); }},
    {"U16 of one byte", 1, 0, [](CvByteReader& r) { return r.U16(); }},
    {"U16 at the last byte", 3, 2, [](CvByteReader& r) { return r.U16(); }},
    {"U32 of three bytes", 3, 0, [](CvByteReader& r) { return r.U32(); }},
    {"U32 across the end", 6, 3, [](CvByteReader& r) { return r.U32(); }},
    {"U16Big of one byte", 1, 0, [](CvByteReader& r) { return r.U16Big(); }},
    {"U32Big of two bytes", 4, 2, [](CvByteReader& r) { return r.U32Big(); }},
    {"I32 of two bytes", 2, 0, [](CvByteReader& r) { return static_cast<uint64_t>(r.I32()); }},
    {"Bytes past the end", 8, 4, [](CvByteReader& r) { return r.Bytes(5) ? 1u : 0u; }},
    {"Bytes of a huge count", 8, 1, [](CvByteReader& r) { return r.Bytes(SIZE_MAX) ? 1u : 0u; }},
    {"Skip past the end", 8, 0, [](CvByteReader& r) { return r.Skip(9) ? 1u : 0u; }},
    {"Tag cut short", 2, 0, [](CvByteReader& r) { return r.Tag("RIFF") ? 1u : 0u; }},
};

TEST(ByteReader, TruncatedReadsYieldZeroAndFail)
{
    for (const Truncation& c : kTruncations) {
        SCOPED_TRACE(c.name);
        CvByteReader r(kBytes.data(), c.size);
        ASSERT_TRUE(r.Skip(c.skip));
        ASSERT_TRUE(r.Ok());
        EXPECT_EQ(c.read(r), 0u);
        EXPECT_FALSE(r.Ok());
        EXPECT_TRUE(r.AtEnd());
        EXPECT_EQ(r.Pos(), c.size);
    }
}

TEST(ByteReader, FailureIsSticky)
{
    CvByteReader r(kBytes.data(), 3);
    EXPECT_EQ(r.U32(), 0u);  // does not fit
    EXPECT_FALSE(r.Ok());
    // Nothing after a failure reads data, even what would have fitted before it.
    EXPECT_EQ(r.U8(), 0u);
    EXPECT_NE(r.Bytes(0), nullptr);  // an empty run is always there
    EXPECT_FALSE(r.Ok());
    // A seek back moves the position but does not clear the flag.
    EXPECT_TRUE(r.Seek(0));
    EXPECT_EQ(r.U8(), 0x01u);
    EXPECT_FALSE(r.Ok());

    CvByteReader marked(kBytes.data(), kBytes.size());
    marked.MarkFailed();
    EXPECT_FALSE(marked.Ok());
    EXPECT_TRUE(marked.AtEnd());
}

TEST(ByteReader, CopyFillsZerosWhenCutShort)
{
    CvByteReader r(kBytes.data(), kBytes.size());
    uint8_t out[5] = {9, 9, 9, 9, 9};
    EXPECT_TRUE(r.Copy(out, 4));
    EXPECT_EQ(std::vector<uint8_t>(out, out + 5), (std::vector<uint8_t>{1, 2, 3, 4, 9}));
    EXPECT_FALSE(r.Copy(out, 5));  // four bytes are left: none is copied
    EXPECT_EQ(std::vector<uint8_t>(out, out + 5), (std::vector<uint8_t>{0, 0, 0, 0, 0}));
    EXPECT_FALSE(r.Ok());
}

TEST(ByteReader, TagComparesAndConsumes)
{
    const std::string text = "RIFFWAVE";
    CvByteReader r(text.data(), text.size());
    EXPECT_TRUE(r.Tag("RIFF"));
    EXPECT_FALSE(r.Tag("WAVX"));  // consumed even when it differs
    EXPECT_TRUE(r.AtEnd());
    EXPECT_TRUE(r.Ok());  // a different tag is not a truncation
}

TEST(ByteReader, NullDataIsAnEmptyRange)
{
    CvByteReader r(nullptr, 100);
    EXPECT_EQ(r.Size(), 0u);
    EXPECT_EQ(r.Here(), nullptr);
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.U8(), 0u);
    EXPECT_FALSE(r.Ok());

    CvByteReader empty;
    EXPECT_TRUE(empty.AtEnd());
    EXPECT_EQ(empty.Bytes(1), nullptr);
}

TEST(ByteReader, SeekMovesInsideTheRangeOnly)
{
    CvByteReader r(kBytes.data(), kBytes.size());
    EXPECT_TRUE(r.Seek(6));
    EXPECT_EQ(r.U16(), 0x0807u);
    EXPECT_TRUE(r.Seek(8));  // the end itself is a place
    EXPECT_TRUE(r.AtEnd());
    EXPECT_TRUE(r.Ok());
    EXPECT_TRUE(r.Seek(1));
    EXPECT_EQ(r.Here(), kBytes.data() + 1);
    EXPECT_FALSE(r.Seek(9));
    EXPECT_FALSE(r.Ok());
    EXPECT_TRUE(r.AtEnd());
}

TEST(ByteReader, SubReadsTheNextBytesAndMovesPastThem)
{
    CvByteReader r(kBytes.data(), kBytes.size());
    r.Skip(1);
    CvByteReader sub = r.Sub(4);
    EXPECT_TRUE(sub.Ok());
    EXPECT_EQ(sub.Size(), 4u);
    EXPECT_EQ(r.Pos(), 5u);
    EXPECT_EQ(sub.U32(), 0x05040302u);
    // A sub-reader fails on its own range, not its parent's.
    EXPECT_EQ(sub.U8(), 0u);
    EXPECT_FALSE(sub.Ok());
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.U8(), 0x06u);

    // A sub-range that is not all there: an empty, failed reader, and the parent fails too.
    CvByteReader bad = r.Sub(3);
    EXPECT_FALSE(bad.Ok());
    EXPECT_EQ(bad.Size(), 0u);
    EXPECT_EQ(bad.U8(), 0u);
    EXPECT_FALSE(r.Ok());
}

struct AtCase {
    size_t offset;
    size_t size;
    bool ok;
};

TEST(ByteReader, AtTakesAnyRangeAndLeavesThePositionAlone)
{
    const AtCase cases[] = {
        {0, 8, true}, {2, 3, true}, {8, 0, true}, {7, 2, false}, {9, 0, false}, {1, SIZE_MAX, false},
    };
    for (const AtCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << " size " << c.size);
        CvByteReader r(kBytes.data(), kBytes.size());
        r.Skip(3);
        CvByteReader at = r.At(c.offset, c.size);
        EXPECT_EQ(at.Ok(), c.ok);
        EXPECT_EQ(at.Size(), c.ok ? c.size : 0u);
        if (c.ok && c.size) {
            EXPECT_EQ(at.U8(), kBytes[c.offset]);
        }
        // The parent neither moves nor fails.
        EXPECT_EQ(r.Pos(), 3u);
        EXPECT_TRUE(r.Ok());
    }
}

}  // namespace
