// The store interface and the loose-file store: name resolution below the working
// directory, whole-file reads, streams and writes.
#include "base/filesys/cvstorefs.h"

#include "base/filesys/cvfilesys.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

class LooseStoreTest : public ::testing::Test {
protected:
    dmtest::TempDir dir;
    dmtest::ReportCapture capture;
    CVSTORE_FILES store;

    // The file's bytes, or "<code N>" when the store does not deliver it.
    std::string Read(const wchar_t* name)
    {
        // Reads whole files through the store. On success the buffer belongs to the caller and
        // holds two zero bytes past length, which the next two expectations check before the
        // buffer is copied and freed with delete[].
        uint8_t* data = nullptr;
        uint32_t length = 0;
        int code = store.ReadFile(name, &data, &length);
        if (code != 0) return "<code " + std::to_string(code) + ">";
        EXPECT_EQ(data[length], 0);
        EXPECT_EQ(data[length + 1], 0);
        std::string bytes(reinterpret_cast<char*>(data), length);
        delete[] data;
        return bytes;
    }
};

// Both spellings of case/a.txt exist in one folder. Folder components match in any case, while the
// file component takes an exact match first: "CASE/A.txt" gets the upper file. Backslashes, "./"
// and doubled slashes resolve like single slashes, and a name that ends at a folder answers 2.
TEST_F(LooseStoreTest, ComponentsMatchWithoutCasePreferringAnExactMatch)
{
    dmtest::WriteFile("Title/Loading1.spr", "title");
    dmtest::WriteFile("gfx/efx/tunnelarrays.dat", "tunnel");
    dmtest::WriteFile("case/a.txt", "lower");
    dmtest::WriteFile("case/A.txt", "upper");
    const struct {
        const wchar_t* name;
        const char* expected;
    } cases[] = {
        {L"title/loading1.spr", "title"},   {L"TITLE\\LOADING1.SPR", "title"}, {L"Title/Loading1.spr", "title"},
        {L"gfx\\efx\\tunnelarrays.dat", "tunnel"}, {L"./gfx//efx/TunnelArrays.dat", "tunnel"},
        {L"case/a.txt", "lower"},           {L"CASE/A.txt", "upper"},          {L"title/missing.spr", "<code 2>"},
        {L"title", "<code 2>"},  // a folder is not a file
    };
    // The wide name is narrowed one character at a time for the failure message, which is enough
    // for these ASCII names.
    for (const auto& c : cases) EXPECT_EQ(Read(c.name), c.expected) << std::string(c.name, c.name + wcslen(c.name));
}

TEST_F(LooseStoreTest, NamesNeverLeaveTheWorkingDirectory)
{
    dmtest::WriteFile("secret.txt", "outside");
    dmtest::WriteFile("game/inside.txt", "inside");
    // The files above were written relative to the temporary directory. After this step secret.txt
    // sits one level above the working directory, and inside.txt sits in it.
    std::filesystem::current_path("game");
    // An absolute path to the very file that the relative escapes aim at, so only the path form
    // differs from the other refused names.
    const std::string absolute = dir.Path() + "/secret.txt";
    const std::wstring wideAbsolute(absolute.begin(), absolute.end());
    // Parent steps that climb out, even after a descent ("sub/../.."), a trailing ".." after a
    // file, a rooted backslash name and a drive-letter name are all refused, by reads, streams and
    // writes alike.
    const wchar_t* refused[] = {L"../secret.txt", L"..\\secret.txt", L"sub/../../secret.txt", L"inside.txt/..",
                                wideAbsolute.c_str(), L"\\secret.txt", L"c:\\secret.txt"};
    for (const wchar_t* name : refused) {
        EXPECT_EQ(Read(name), "<code 2>");
        // A non-null placeholder, so the next check proves that a refused OpenStream clears its
        // output rather than leaving it untouched.
        CVFILE* file = reinterpret_cast<CVFILE*>(1);
        EXPECT_EQ(store.OpenStream(name, &file), 2);
        EXPECT_EQ(file, nullptr);
        EXPECT_EQ(store.WriteFile(name, "x", 1), 2);
    }
    // The secret file still holds its old contents, so none of the refused writes reached it.
    EXPECT_EQ(dmtest::ReadFile("../secret.txt"), "outside");
    EXPECT_EQ(Read(L"inside.txt"), "inside");
}

TEST_F(LooseStoreTest, EmptyFileIsNotReadWholeButOpensAsAStream)
{
    dmtest::WriteFile("empty.txt", "");
    // A zero-length file is refused as a whole-file read (code 2), yet the same file opens as a
    // stream of size 0, found here under an upper-case name.
    EXPECT_EQ(Read(L"empty.txt"), "<code 2>");
    CVFILE* file = nullptr;
    ASSERT_EQ(store.OpenStream(L"EMPTY.TXT", &file), 0);
    EXPECT_EQ(file->Size, 0u);
    char c;
    EXPECT_EQ(store.Read(file, &c, 1), 0u);
    EXPECT_EQ(store.CloseStream(file), 0);
}

TEST_F(LooseStoreTest, StreamReadsStopAtTheEnd)
{
    dmtest::WriteFile("ten.bin", "0123456789");
    CVFILE* file = nullptr;
    ASSERT_EQ(store.OpenStream(L"ten.bin", &file), 0);
    EXPECT_EQ(file->Size, 10u);
    EXPECT_NE(file->hFile, nullptr);
    // Zeroed, so the std::string built from it stops right after the ten delivered bytes.
    char buffer[32] = {};
    EXPECT_EQ(store.Read(file, buffer, 4), 4u);
    // The read is cut to what remains: 4 of 10 bytes are taken, so asking for 100 delivers 6 and
    // Pos reaches 10. A read at the end then delivers 0.
    EXPECT_EQ(store.Read(file, buffer + 4, 100), 6u);
    EXPECT_EQ(std::string(buffer), "0123456789");
    EXPECT_EQ(file->Pos, 10u);
    EXPECT_EQ(store.Read(file, buffer, 5), 0u);
    store.CloseStream(file);
}

TEST_F(LooseStoreTest, WritesCreateOrReplaceFilesInExistingFolders)
{
    dmtest::WriteFile("Saves/Old.DAT", "old contents");
    // Replacing matches the existing names without case, so the bytes land in Saves/Old.DAT and no
    // second file with the requested spelling appears.
    EXPECT_EQ(store.WriteFile(L"saves\\old.dat", "new", 3), 0);
    EXPECT_EQ(dmtest::ReadFile("Saves/Old.DAT"), "new");
    EXPECT_FALSE(std::filesystem::exists("Saves/old.dat"));
    EXPECT_EQ(store.WriteFile(L"SAVES/fresh.dat", "fresh", 5), 0);
    EXPECT_EQ(dmtest::ReadFile("Saves/fresh.dat"), "fresh");
    // Writes create files but not folders, so a missing folder answers 2.
    EXPECT_EQ(store.WriteFile(L"nofolder/x.dat", "x", 1), 2);
    // A zero-length write still creates the file, empty.
    EXPECT_EQ(store.WriteFile(L"zero.dat", "", 0), 0);
    EXPECT_TRUE(std::filesystem::exists("zero.dat"));
    EXPECT_EQ(std::filesystem::file_size("zero.dat"), 0u);
}

TEST_F(LooseStoreTest, PreconditionsAreFatal)
{
    uint8_t* data = nullptr;
    uint32_t length = 0;
    CVFILE* file = nullptr;
    const struct {
        const wchar_t* condition;
        std::function<void()> run;
    } cases[] = {
        {L"pName", [&] { store.ReadFile(nullptr, &data, &length); }},
        {L"pName[0]", [&] { store.ReadFile(L"", &data, &length); }},
        {L"pData", [&] { store.ReadFile(L"a", nullptr, &length); }},
        {L"pLen", [&] { store.ReadFile(L"a", &data, nullptr); }},
        {L"pData", [&] { store.WriteFile(L"a", nullptr, 0); }},
        {L"pName[0]", [&] { store.OpenStream(L"", &file); }},
        {L"pStream", [&] { store.OpenStream(L"a", nullptr); }},
        {L"lpFileName", [&] { store.FindFirst(nullptr, nullptr); }},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the count below holds only the boxes raised by this one call.
        capture.Clear();
        DM_EXPECT_FATAL(c.run(), 1);
        ASSERT_EQ(capture.Boxes().size(), 1u);
        // The failed condition must appear as its own line after a blank line in the box text, so
        // each case proves which argument check fired.
        EXPECT_NE(capture.Boxes()[0].text.find(std::wstring(L"\n\n") + c.condition + L"\n"), std::wstring::npos)
            << capture.Boxes()[0].text;
    }
}

TEST_F(LooseStoreTest, SearchesFindNothing)
{
    dmtest::WriteFile("a.txt", "a");
    CVFINDDATA find{};
    // The loose store offers no search even when a matching file exists: FindFirst answers -1,
    // FindNext 0 and Close 0.
    EXPECT_EQ(store.FindFirst(L"*.txt", &find), -1);
    EXPECT_EQ(store.FindNext(0, &find), 0);
    EXPECT_EQ(store.Close(), 0);
}

// A store that offers nothing but streams answers the base class's codes.
TEST(StoreBaseTest, OperationsNotProvidedAnswerNotHandled)
{
    // Overrides only OpenStream, so every other call below reaches the base class.
    struct StreamOnly : CVSTORE {
        int OpenStream(const wchar_t*, CVFILE** pStream) override
        {
            *pStream = new CVFILE;
            return 0;
        }
    } store;
    uint8_t* data = nullptr;
    uint32_t length = 0;
    CVFINDDATA find{};
    // Operations the base does not provide answer 2. Searches answer -1 and 0, and a stream read
    // delivers 0 bytes.
    EXPECT_EQ(store.Open(0), 2);
    EXPECT_EQ(store.ReadFile(L"a", &data, &length), 2);
    EXPECT_EQ(store.WriteFile(L"a", "a", 1), 2);
    EXPECT_EQ(store.Close(), 2);
    EXPECT_EQ(store.FindFirst(L"*", &find), -1);
    EXPECT_EQ(store.FindNext(0, &find), 0);
    CVFILE* file = nullptr;
    ASSERT_EQ(store.OpenStream(L"a", &file), 0);
    char c;
    EXPECT_EQ(store.Read(file, &c, 1), 0u);
    EXPECT_EQ(store.CloseStream(file), 2);  // the record is freed all the same
}

}  // namespace
