// The buffered readers over streams.
#include "base/filesys/cvfilesys.h"

#include "tests/support/testsupport.h"
#include "tools/zipwriter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Byte i is (i * 37 + 11) cut to eight bits, so neighbouring bytes differ and the pattern repeats
// every 256 bytes: byte 0 is 11, byte 1 is 48, byte 7 is 14.
std::string Bytes(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(i * 37 + 11);
    return s;
}

// The parameter picks the source, true for a deflated entry of data.zip and false for a loose
// stream.bin, so each test runs against both.
class FileReaderTest : public ::testing::TestWithParam<bool> {
protected:
    dmtest::TempDir dir;
    void SetUp() override
    {
        // The same bytes as a loose file or as a deflated archive entry.
        if (GetParam()) {
            dmtools::ZipWriter zip;
            zip.Add("stream.bin", Bytes(1000));
            ASSERT_TRUE(zip.Write("data.zip"));
        } else {
            dmtest::WriteFile("stream.bin", Bytes(1000));
        }
    }
};

TEST_P(FileReaderTest, SlidingWindowReadsValuesAcrossRefills)
{
    CVFILESYS fs;
    CVFILE* file = fs.Open(L"stream.bin");
    ASSERT_NE(file, nullptr);
    const std::string expected = Bytes(1000);
    auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(expected[i])); };
    {
        // Each round takes 7 bytes through a 16-byte window, so values straddle refills. Round 2
        // starts at 14, and its word takes bytes 15 and 16, across the end of the first window.
        // Words and dwords are read little-endian.
        CVFILEREADER reader(file, 16);
        size_t at = 0;
        for (int round = 0; round < 20; ++round) {
            EXPECT_EQ(reader.ReadByte(), byte(at));
            EXPECT_EQ(reader.ReadWord(), byte(at + 1) | (byte(at + 2) << 8));
            EXPECT_EQ(reader.ReadDword(),
                      byte(at + 3) | (byte(at + 4) << 8) | (byte(at + 5) << 16) | (byte(at + 6) << 24));
            at += 7;
        }
        std::string block(100, '\0');  // longer than the window: read in pieces
        reader.ReadBytes(block.data(), 100);
        // After 20 rounds of 7 bytes the block covers bytes 140 to 239, and the 5-byte read goes
        // on at 240.
        EXPECT_EQ(block, expected.substr(at, 100));
        at += 100;
        reader.ReadBytes(block.data(), 5);
        EXPECT_EQ(block.substr(0, 5), expected.substr(at, 5));
    }
    // The reader's block has ended before this Close, so the reader does not outlive the open
    // file.
    fs.Close(file);
}

TEST_P(FileReaderTest, ByteBufferRefillsWholeBlocks)
{
    CVFILESYS fs;
    CVFILE* file = fs.Open(L"stream.bin");
    ASSERT_NE(file, nullptr);
    {
        CVFILEBUFFER buffer(file, 300);
        // A new buffer starts empty, with nPos equal to nSize, and RefillIfEmpty reads only while
        // that holds.
        EXPECT_EQ(buffer.nPos, buffer.nSize);
        buffer.RefillIfEmpty();
        EXPECT_EQ(buffer.nPos, 0u);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.pData), 300), Bytes(300));
        buffer.nPos = 10;
        buffer.RefillIfEmpty();  // not empty: nothing read
        EXPECT_EQ(file->Pos, 300u);
        // The three refills read 300..599, then 600..899, then the last 100 bytes. The 700..899 of
        // the second refill stay at offsets 100..299.
        for (int i = 0; i < 3; ++i) buffer.Refill();
        // The last refill delivered 100 bytes; the rest of the buffer keeps older ones.
        EXPECT_EQ(file->Pos, 1000u);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.pData), 100), Bytes(1000).substr(900));
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.pData) + 100, 200), Bytes(1000).substr(700, 200));
    }
    fs.Close(file);
}

INSTANTIATE_TEST_SUITE_P(LooseAndArchive, FileReaderTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Archive" : "Loose"; });

}  // namespace
