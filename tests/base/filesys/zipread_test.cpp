// The archive reader: lookup, iteration, entry reads and the refusal of damaged
// archives (which must never read outside their buffers).
#include "base/filesys/cvzipread.h"

#include "base/filesys/cvfilesys.h"
#include "base/filesys/cvzipfs.h"
#include "tests/support/testsupport.h"
#include "tools/zipwriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

using dmtools::ZipWriter;

namespace {

// Zip fields are little-endian, so the low byte is stored first.
void Patch16(std::string& bytes, size_t at, uint32_t v)
{
    bytes[at] = static_cast<char>(v & 0xFF);
    bytes[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// Built on two 16-bit patches: the low half goes at the offset and the high half two bytes later.
void Patch32(std::string& bytes, size_t at, uint32_t v)
{
    Patch16(bytes, at, v & 0xFFFF);
    Patch16(bytes, at + 2, v >> 16);
}

class ZipReaderTest : public ::testing::Test {
protected:
    dmtest::TempDir dir;
    CVZIPARCHIVE* zip = nullptr;

    void TearDown() override
    {
        if (zip) CvZipClose(zip);
    }
    // Closes any archive opened earlier, so the fixture holds at most one, and TearDown closes the
    // last.
    CVZIPARCHIVE* OpenBytes(const std::string& bytes)
    {
        dmtest::WriteFile("t.zip", bytes);
        if (zip) CvZipClose(zip);
        zip = CvZipOpen(L"t.zip");
        return zip;
    }
    // Reads the current entry in one call of exactly its uncompressed size and expects that full
    // count back.
    std::string ReadCurrent()
    {
        EXPECT_EQ(CvZipOpenEntry(zip), 0);
        CVZIPENTRYINFO info{};
        CvZipGetCurrentEntryInfo(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0);
        std::string data(info.uncompressedSize, '\0');
        EXPECT_EQ(CvZipReadEntry(zip, data.data(), info.uncompressedSize), static_cast<int>(info.uncompressedSize));
        EXPECT_EQ(CvZipCloseEntry(zip), 0);
        return data;
    }
};

TEST_F(ZipReaderTest, LocatesNamesWithoutCaseOrSlashKindAndIteratesInOrder)
{
    ZipWriter w;
    // "ab" (stored) and "AB" (deflated) differ only in case. A case-free lookup of "Ab" finds
    // index 1, the first of the two in directory order.
    w.Add("title\\Loading1.SPR", "one");
    w.Add("ab", "two", ZipWriter::Stored);
    w.Add("AB", "three");
    ASSERT_NE(OpenBytes(w.Build()), nullptr);
    // Preset to nonzero values, so the expectations prove that GetGlobalInfo writes both outputs.
    uint32_t count = 0, comment = 9;
    EXPECT_EQ(CvZipGetGlobalInfo(zip, &count, &comment), 0);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(comment, 0u);
    const struct {
        const char* name;
        int result;
        uint32_t number;
    } cases[] = {{"TITLE\\Loading1.SPR", 0, 0}, {"title/loading1.spr", 0, 0}, {"Ab", 0, 1},
                 {"a", -100, 0},                {"abc", -100, 0},               {"", -100, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(CvZipLocate(zip, c.name), c.result) << c.name;
        uint32_t number = 99;
        if (c.result == 0) {
            EXPECT_EQ(CvZipGetCurrentIndex(zip, &number, nullptr), 0);
            EXPECT_EQ(number, c.number) << c.name;
        }
    }
    char name[8];
    ASSERT_EQ(CvZipGoToFirst(zip), 0);
    EXPECT_EQ(CvZipGetCurrentEntryInfo(zip, nullptr, name, sizeof name, nullptr, 0, nullptr, 0), 0);
    // The stored backslash is reported as a slash, and the name is cut at the 8-byte buffer.
    EXPECT_EQ(std::string(name, 8), "title/Lo");  // cut at the buffer, not terminated
    ASSERT_EQ(CvZipGoToNext(zip), 0);
    EXPECT_EQ(ReadCurrent(), "two");
    ASSERT_EQ(CvZipGoToNext(zip), 0);
    EXPECT_EQ(ReadCurrent(), "three");
    EXPECT_EQ(CvZipGoToNext(zip), -100);
    // A null archive answers -102 to both calls.
    EXPECT_EQ(CvZipLocate(nullptr, "ab"), -102);
    EXPECT_EQ(CvZipClose(nullptr), -102);
}

TEST_F(ZipReaderTest, NamesUpTo255CharactersAreFound)
{
    const std::string n255(255, 'x'), n256(256, 'y');
    ZipWriter w;
    w.Add(n255, "255");
    w.Add(n256, "256");
    ASSERT_NE(OpenBytes(w.Build()), nullptr);
    EXPECT_EQ(CvZipLocate(zip, n255.c_str()), 0);
    EXPECT_EQ(ReadCurrent(), "255");
    // A 256-character name is rejected as a parameter error (-102) rather than reported as not
    // found, although such an entry exists.
    EXPECT_EQ(CvZipLocate(zip, n256.c_str()), -102);
}

TEST_F(ZipReaderTest, EntryInfoAndPiecewiseReads)
{
    std::string text;
    // 50000 digits: read in pieces of 3001 they take 16 full pieces and a last one of 1984 bytes,
    // then a read that delivers 0.
    for (int i = 0; i < 50000; ++i) text += static_cast<char>('0' + i % 10);
    ZipWriter w;
    w.Add("numbers.txt", text);
    w.SetComment("archive comment");
    ASSERT_NE(OpenBytes(w.Build()), nullptr);
    ASSERT_EQ(CvZipLocate(zip, "NUMBERS.TXT"), 0);
    CVZIPENTRYINFO info{};
    ASSERT_EQ(CvZipGetCurrentEntryInfo(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0), 0);
    // Method 8 is deflate. The name length 11 is that of "numbers.txt". Each date and time field
    // is checked on its own, so a wrong split of the packed timestamp shows which field is off.
    EXPECT_EQ(info.method, 8);
    EXPECT_EQ(info.uncompressedSize, text.size());
    EXPECT_EQ(info.nameLength, 11);
    EXPECT_EQ(info.year, 2024u);
    EXPECT_EQ(info.mon, 4u);
    EXPECT_EQ(info.mday, 17u);
    EXPECT_EQ(info.hour, 12u);
    EXPECT_EQ(info.min, 30u);
    EXPECT_EQ(info.sec, 0u);
    // Tell answers -102 while no entry is open, and after the full read it answers the 50000 bytes
    // delivered.
    EXPECT_EQ(CvZipTell(zip), -102);
    ASSERT_EQ(CvZipOpenEntry(zip), 0);
    std::string got;
    char piece[3001];
    int n;
    while ((n = CvZipReadEntry(zip, piece, sizeof piece)) > 0) got.append(piece, static_cast<size_t>(n));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(got, text);
    EXPECT_EQ(CvZipTell(zip), static_cast<long>(text.size()));
    EXPECT_EQ(CvZipEof(zip), 1);
    // The writer adds no local extra field, so the count is 0.
    EXPECT_EQ(CvZipGetLocalExtra(zip, nullptr, 0), 0);
    EXPECT_EQ(CvZipCloseEntry(zip), 0);
    // Once the entry is closed, a second close and any read answer -102.
    EXPECT_EQ(CvZipCloseEntry(zip), -102);
    EXPECT_EQ(CvZipReadEntry(zip, piece, 1), -102);
    char comment[32];
    EXPECT_EQ(CvZipGetComment(zip, comment, sizeof comment), 15);
    EXPECT_STREQ(comment, "archive comment");
    // Given 7 bytes, the comment is cut to "archive" and the count is 7, so the copy has no
    // terminator.
    EXPECT_EQ(CvZipGetComment(zip, comment, 7), 7);
    EXPECT_EQ(std::string(comment, 7), "archive");
}

// An entry whose compressed bytes span several input pieces reads the same whether
// one read takes it whole, reads take it in pieces, or a read takes the rest after
// a first piece.
TEST_F(ZipReaderTest, LargeEntryReadsTheSameWholeInPiecesAndAsARest)
{
    std::string text;
    uint32_t state = 7;
    while (text.size() < 600000) {
        state = state * 1103515245u + 12345u;
        // state >> 28 runs from 0 to 15, so about 6 bytes in 16 are arbitrary and the rest are
        // 'a'. The entry compresses only partly and stays large.
        text += (state >> 28) < 6 ? static_cast<char>(state >> 16) : 'a';
    }
    ZipWriter w;
    w.Add("big.bin", text);
    ASSERT_NE(OpenBytes(w.Build()), nullptr);
    ASSERT_EQ(CvZipLocate(zip, "big.bin"), 0);
    CVZIPENTRYINFO info{};
    ASSERT_EQ(CvZipGetCurrentEntryInfo(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0), 0);
    ASSERT_GT(info.compressedSize, 3u * 65536) << "the entry must span several pieces";
    const uint32_t size = info.uncompressedSize;
    // The same entry is opened again for each first-read size: the whole size, 3001, 1 and 200000.
    // So OpenEntry must restart from the entry's first byte after a close.
    for (uint32_t first : {size, 3001u, 1u, 200000u}) {
        SCOPED_TRACE(first);
        ASSERT_EQ(CvZipOpenEntry(zip), 0);
        std::string got(size, '\0');
        uint32_t done = 0;
        int n = CvZipReadEntry(zip, got.data(), first);
        ASSERT_EQ(n, static_cast<int>(first));
        done += static_cast<uint32_t>(n);
        // The rest in one read when the first was a small piece, else in pieces of that size.
        const uint32_t step = first == 1u ? size : first;
        while (done < size && (n = CvZipReadEntry(zip, got.data() + done, std::min(step, size - done))) > 0)
            done += static_cast<uint32_t>(n);
        EXPECT_EQ(done, size);
        EXPECT_TRUE(got == text);
        EXPECT_EQ(CvZipEof(zip), 1);
        EXPECT_EQ(CvZipCloseEntry(zip), 0);
    }
}

TEST_F(ZipReaderTest, PrefixAndLongestFindableComment)
{
    ZipWriter w;
    // The 5000 bytes placed before the archive shift every record, and the entries must still be
    // found and read.
    w.SetPrefix(std::string(5000, '#'));
    w.Add("a.txt", "prefixed");
    w.Add("b.txt", "stored", ZipWriter::Stored);
    // The end record takes 22 bytes, so a 65513-byte comment puts its start exactly 65535 bytes
    // before the end of the file. That is the farthest the search still finds: one byte more and
    // the archive does not open.
    w.SetComment(std::string(65535 - 22, 'c'));
    ASSERT_NE(OpenBytes(w.Build()), nullptr);
    ASSERT_EQ(CvZipLocate(zip, "a.txt"), 0);
    EXPECT_EQ(ReadCurrent(), "prefixed");
    ASSERT_EQ(CvZipLocate(zip, "b.txt"), 0);
    EXPECT_EQ(ReadCurrent(), "stored");
    w.SetComment(std::string(65535 - 21, 'c'));
    EXPECT_EQ(OpenBytes(w.Build()), nullptr);
}

TEST_F(ZipReaderTest, FindInFolderAndNameHelpers)
{
    ZipWriter w;
    // Entry indexes run from 0 to 5 in this order. "gfx/" is the folder itself, and
    // "gfx/sub/c.spr" lies one level deeper.
    for (const char* name : {"gfx/a.spr", "gfx/b.bmp", "gfx/sub/c.spr", "other/e.spr", "GFX\\D.SPR", "gfx/"})
        w.Add(name, "x");
    ASSERT_NE(OpenBytes(w.Build()), nullptr);
    char out[8];
    // The third argument is the first index examined, and the result is the matching entry's
    // index. Only the part after the folder is copied out.
    EXPECT_EQ(CvZipFindInFolder(zip, "gfx/*.spr", 0, out, sizeof out), 0);
    EXPECT_STREQ(out, "a.spr");
    // Starting at 1 skips b.bmp (wrong extension) and sub/c.spr (in a subfolder), and finds entry
    // 4, whose backslash and case still match the folder.
    EXPECT_EQ(CvZipFindInFolder(zip, "GFX\\*.spr", 1, out, sizeof out), 4);
    EXPECT_STREQ(out, "D.SPR");
    // Index 5 is the folder entry, which has no file part, so nothing is found.
    EXPECT_EQ(CvZipFindInFolder(zip, "gfx/*.spr", 5, out, sizeof out), -1);
    // A 3-byte buffer holds two characters and a terminator, so "b.bmp" comes out as "b.".
    EXPECT_EQ(CvZipFindInFolder(zip, "gfx/*", 1, out, 3), 1);
    EXPECT_STREQ(out, "b.");
    // A pattern without a folder covers only top-level names, and no top-level .spr exists.
    EXPECT_EQ(CvZipFindInFolder(zip, "*.spr", 0, out, sizeof out), -1);

    const struct {
        const char* a;
        const char* b;
        int flag;
        int result;
    } compares[] = {{"gfx\\A.spr", "GFX/a.SPR", 0, 0}, {"gfx\\A.spr", "gfx/a.spr", 1, -1}, {"b", "a", 0, 1},
                    {"ab", "abc", 0, -1},              {"x/y", "x\\y", 1, 0}};
    for (const auto& c : compares) EXPECT_EQ(CvZipNameCompare(c.a, c.b, c.flag), c.result) << c.a << " " << c.b;
    // The file part starts after the last separator of either kind, and a name without one comes
    // back whole.
    EXPECT_STREQ(CvZipFileNameOf("gfx\\efx/fire.spr"), "fire.spr");
    EXPECT_STREQ(CvZipFileNameOf("plain"), "plain");
}

TEST_F(ZipReaderTest, OpeningAnotherEntryEndsTheOpenOne)
{
    ZipWriter w;
    w.Add("a", std::string(20000, 'a'));
    w.Add("b", "b");
    ASSERT_NE(OpenBytes(w.Build()), nullptr);
    ASSERT_EQ(CvZipLocate(zip, "a"), 0);
    ASSERT_EQ(CvZipOpenEntry(zip), 0);
    char c[10];
    EXPECT_EQ(CvZipReadEntry(zip, c, 10), 10);
    ASSERT_EQ(CvZipLocate(zip, "b"), 0);
    // b is opened without closing a, after 10 of a's bytes were read. The next read must come from
    // b and deliver its single byte.
    ASSERT_EQ(CvZipOpenEntry(zip), 0);
    EXPECT_EQ(CvZipReadEntry(zip, c, 10), 1);
    EXPECT_EQ(c[0], 'b');
}

// A stored entry cannot deliver more bytes than it holds: one that claims a larger
// size is refused when it is opened, before a buffer of that size is made for it.
TEST_F(ZipReaderTest, StoredEntryClaimingMoreThanItHoldsDoesNotOpen)
{
    ZipWriter w;
    // Claims 0x40000000 bytes while holding 3, so OpenEntry must answer CVZIP_BADENTRY. No entry
    // is then open, which the read below shows.
    w.AddRaw("huge.bin", "abc", ZipWriter::Stored, 0x40000000u);
    // Holds 6 bytes but claims 4, so only the claimed 4 are delivered.
    w.AddRaw("longer.bin", "abcdef", ZipWriter::Stored, 4);
    ASSERT_NE(OpenBytes(w.Build()), nullptr);
    ASSERT_EQ(CvZipLocate(zip, "huge.bin"), 0);
    EXPECT_EQ(CvZipOpenEntry(zip), CVZIP_BADENTRY);
    EXPECT_EQ(CvZipReadEntry(zip, nullptr, 0), CVZIP_PARAMERROR);
    ASSERT_EQ(CvZipLocate(zip, "longer.bin"), 0);
    EXPECT_EQ(ReadCurrent(), "abcd");

    CVSTORE_ZIP store;
    ASSERT_EQ(store.OpenPath(L"t.zip"), 0);
    uint8_t* data = nullptr;
    uint32_t length = 0;
    // The zip store turns the refused entry into code 3 for both reads and streams, and leaves
    // both outputs null.
    EXPECT_EQ(store.ReadFile(L"huge.bin", &data, &length), 3);
    EXPECT_EQ(data, nullptr);
    CVFILE* file = nullptr;
    EXPECT_EQ(store.OpenStream(L"huge.bin", &file), 3);
    EXPECT_EQ(file, nullptr);
    store.Close();
}

// Damaged archives, each made from a good one. "refused": the archive does not
// open and its store delivers nothing; "entry": the archive opens but the entry
// answers the read-error code 3. Runs under the sanitizers: nothing may be read
// outside the reader's buffers, and nothing may loop.
TEST(ZipDamageTest, DamagedArchivesAreRefusedOrAnswerReadError)
{
    enum Expect { Refused, EntryError };
    using Mutate = std::function<void(ZipWriter&, std::string&, const ZipWriter::Layout&)>;
    const struct {
        const char* what;
        Mutate mutate;
        Expect expect;
    } cases[] = {
        {"file cut inside the directory",
         [](ZipWriter&, std::string& b, const ZipWriter::Layout& l) { b.resize(l.directory + 30); }, Refused},
        {"file cut inside the end record",
         [](ZipWriter&, std::string& b, const ZipWriter::Layout& l) { b.resize(l.endRecord + 10); }, Refused},
        {"bytes missing from the directory",
         [](ZipWriter&, std::string& b, const ZipWriter::Layout& l) { b.erase(l.centralHeaders[1] + 10, 20); },
         Refused},
        {"directory shifted by a wrong size and offset",
         [](ZipWriter&, std::string& b, const ZipWriter::Layout& l) {
             // The end record's directory size (+12) and offset (+16) are changed to agree with
             // each other, ending exactly at the end record, but the directory then starts 50
             // bytes before it, in the middle of a header.
             Patch32(b, l.endRecord + 12, 50);
             Patch32(b, l.endRecord + 16, static_cast<uint32_t>(l.endRecord - 50));
         },
         Refused},
        {"entry count beyond the headers present",
         [](ZipWriter&, std::string& b, const ZipWriter::Layout& l) {
             // +8 is the entry count on this disk and +10 the total. Both say 3, while only 2
             // central headers exist.
             Patch16(b, l.endRecord + 8, 3);
             Patch16(b, l.endRecord + 10, 3);
         },
         Refused},
        {"entry count larger than the directory can hold",
         [](ZipWriter&, std::string& b, const ZipWriter::Layout& l) {
             // 0xFFFF entries cannot fit in the directory's bytes, since each central header takes
             // at least 46 bytes.
             Patch16(b, l.endRecord + 8, 0xFFFF);
             Patch16(b, l.endRecord + 10, 0xFFFF);
         },
         Refused},
        {"central header signature broken",
         [](ZipWriter&, std::string& b, const ZipWriter::Layout& l) { b[l.centralHeaders[1]] = 'X'; }, Refused},
        {"name length runs past the directory",
         [](ZipWriter&, std::string& b, const ZipWriter::Layout& l) { Patch16(b, l.centralHeaders[1] + 28, 0xFFFF); },
         Refused},
        {"comment length runs past the directory",
         [](ZipWriter&, std::string& b, const ZipWriter::Layout& l) { Patch16(b, l.centralHeaders[0] + 32, 4000); },
         Refused},
        {"directory offset beyond the file",
         [](ZipWriter&, std::string& b, const ZipWriter::Layout& l) { Patch32(b, l.endRecord + 16, 0xFFFFFF00u); },
         Refused},
        {"directory said to span disks",
         [](ZipWriter&, std::string& b, const ZipWriter::Layout& l) { Patch16(b, l.endRecord + 4, 1); }, Refused},
        {"entry counts of disk and archive differ",
         [](ZipWriter&, std::string& b, const ZipWriter::Layout& l) { Patch16(b, l.endRecord + 8, 1); }, Refused},
        {"only an end record at file position 0",
         [](ZipWriter&, std::string& b, const ZipWriter::Layout& l) { b = b.substr(l.endRecord); }, Refused},
        {"no end record",
         [](ZipWriter&, std::string& b, const ZipWriter::Layout& l) { b[l.endRecord] = 'X'; }, Refused},
        {"local header offset beyond the data",
         [](ZipWriter&, std::string& b, const ZipWriter::Layout& l) { Patch32(b, l.centralHeaders[1] + 42, 0x7FFFFFF0); },
         EntryError},
        {"local header signature broken",
         [](ZipWriter&, std::string& b, const ZipWriter::Layout& l) { b[l.localHeaders[1]] = 'X'; }, EntryError},
        {"local name length runs into the directory",
         [](ZipWriter&, std::string& b, const ZipWriter::Layout& l) { Patch16(b, l.localHeaders[1] + 26, 0xFFFF); },
         EntryError},
        {"compressed size runs into the directory",
         [](ZipWriter&, std::string& b, const ZipWriter::Layout& l) { Patch32(b, l.centralHeaders[1] + 20, 100000); },
         EntryError},
        {"size beyond the cap",
         [](ZipWriter&, std::string& b, const ZipWriter::Layout& l) {
             // +24 in the central header is the uncompressed size. The reader takes this field
             // from the directory, so patching the local header is not needed.
             Patch32(b, l.centralHeaders[1] + 24, 0xFFFFFFFFu);
         },
         EntryError},
        {"deflated size larger than deflate can produce",
         [](ZipWriter&, std::string& b, const ZipWriter::Layout& l) { Patch32(b, l.centralHeaders[1] + 24, 50000000); },
         EntryError},
        {"stored entry shorter than its size",
         [](ZipWriter&, std::string& b, const ZipWriter::Layout& l) {
             // +10 is the method field: 0 makes the entry stored while its data stays the deflated
             // bytes, which are shorter than the 5000 bytes claimed.
             Patch16(b, l.centralHeaders[1] + 10, 0);
             Patch32(b, l.centralHeaders[1] + 24, 5000);
         },
         EntryError},
        {"deflated entry longer than its stream",
         [](ZipWriter&, std::string& b, const ZipWriter::Layout& l) { Patch32(b, l.centralHeaders[1] + 24, 3000); },
         EntryError},
        {"unknown method",
         [](ZipWriter&, std::string& b, const ZipWriter::Layout& l) { Patch16(b, l.centralHeaders[1] + 10, 12); },
         EntryError},
        {"corrupt deflate stream",
         [](ZipWriter&, std::string& b, const ZipWriter::Layout& l) {
             // Entry data begins after the 30-byte fixed local header and the 10-byte name
             // "second.txt". Eight 0xFF bytes then overwrite the start of the deflate stream.
             size_t data = l.localHeaders[1] + 30 + 10;
             for (size_t i = 0; i < 8; ++i) b[data + i] = '\xff';
         },
         EntryError},
    };
    std::string payload;
    // 2000 patterned bytes, which the second entry's deflated data spans.
    for (int i = 0; i < 2000; ++i) payload += static_cast<char>('a' + (i * i) % 23);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dmtest::TempDir dir;
        ZipWriter w;
        w.Add("first.txt", "first entry");
        w.Add("second.txt", payload);
        std::string bytes = w.Build();
        c.mutate(w, bytes, w.GetLayout());
        dmtest::WriteFile("data.zip", bytes);
        CVZIPARCHIVE* zip = CvZipOpen(L"data.zip");
        // The archive fails to open exactly for the Refused cases.
        EXPECT_EQ(zip == nullptr, c.expect == Refused);
        if (zip) CvZipClose(zip);

        CVSTORE_DATAZIP store;
        // CVSTORE_DATAZIP opens data.zip in the working directory: 2 when the archive is refused,
        // 0 when only the entry is damaged. ReadFile then answers 1 (no archive) or 3 (entry
        // error), and in both cases leaves data null.
        EXPECT_EQ(store.Open(0), c.expect == Refused ? 2 : 0);
        uint8_t* data = nullptr;
        uint32_t length = 0;
        EXPECT_EQ(store.ReadFile(L"second.txt", &data, &length), c.expect == Refused ? 1 : 3);
        EXPECT_EQ(data, nullptr);
        CVFILE* file = nullptr;
        int code = store.OpenStream(L"second.txt", &file);
        // Some damage shows only while inflating, so a stream may open. Its reads must then end (a
        // read delivering 0 ends the loop) short of the claimed size.
        if (file) {
            char buffer[4096];
            uint32_t total = 0;
            while (uint32_t n = store.Read(file, buffer, sizeof buffer)) total += n;
            EXPECT_LT(total, file->Size);
            store.CloseStream(file);
        } else {
            // A stream that did not open reports 2 when the archive was refused and 3 when the
            // entry is damaged.
            EXPECT_EQ(code, c.expect == Refused ? 2 : 3);
        }
        store.Close();

        CVFILESYS fs;
        // Whatever the damage, loading second.txt through CVFILESYS answers 1.
        EXPECT_EQ(fs.LoadWholeFile(L"second.txt", &data, &length), 1);
    }
}

}  // namespace
