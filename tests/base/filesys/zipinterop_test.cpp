// Archives written by other zip writers (the standard zip tool, Python's zipfile)
// load byte-exact. The tests skip when the tool is not installed.
#include "base/filesys/cvfilesys.h"

#include "base/filesys/cvzipread.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

namespace {

bool HaveCommand(const char* name)
{
    // Uses the POSIX shell's "command -v", which succeeds only when the name resolves, so
    // std::system returns 0 exactly then.
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Files of several kinds: text that deflates well, bytes that do not, an empty file.
std::map<std::string, std::string> SampleFiles()
{
    std::string text, noise;
    // 40000 lines built from only 97 distinct texts, so deflate shrinks this file a great deal.
    for (int i = 0; i < 40000; ++i) text += "line " + std::to_string(i % 97) + " of the mission text\n";
    uint32_t state = 12345;
    // A linear congruential step whose upper bits give repeatable bytes with no pattern for
    // deflate to use.
    for (int i = 0; i < 70000; ++i) {
        state = state * 214013 + 2531011;
        noise += static_cast<char>(state >> 16);
    }
    // The set mixes a nested path, a file that hardly compresses, an empty file and a tiny one.
    return {{"Title/Loading1.spr", text}, {"sounds/noise.wav", noise}, {"empty.txt", ""}, {"a.ini", "[A]\nx=1\n"}};
}

void WriteSamples(const std::map<std::string, std::string>& files)
{
    for (const auto& [name, data] : files) dmtest::WriteFile("src/" + name, data);
}

void ExpectAllLoad(const std::map<std::string, std::string>& files)
{
    CVFILESYS fs;
    for (const auto& [name, data] : files) {
        std::wstring wide(name.begin(), name.end());
        // Slashes are turned into backslashes and letters into upper case, so every lookup depends
        // on the reader matching names without case or slash kind.
        for (wchar_t& c : wide) c = c == L'/' ? L'\\' : static_cast<wchar_t>(towupper(c));
        uint8_t* bytes = nullptr;
        uint32_t length = 0;
        // Each file is loaded twice through CVFILESYS, whole and as a stream read in 5000-byte
        // pieces until Read delivers 0, and both copies must equal the source bytes.
        ASSERT_EQ(fs.LoadWholeFile(wide.c_str(), &bytes, &length), 0) << name;
        // EXPECT_TRUE keeps a failure's output to the name instead of printing the large contents.
        EXPECT_TRUE(std::string(reinterpret_cast<char*>(bytes), length) == data) << name;
        delete[] bytes;
        CVFILE* file = fs.Open(wide.c_str());
        ASSERT_NE(file, nullptr);
        std::string streamed;
        char piece[5000];
        while (uint32_t n = fs.Read(file, piece, sizeof piece)) streamed.append(piece, n);
        fs.Close(file);
        EXPECT_TRUE(streamed == data) << name;
    }
}

class InteropTest : public ::testing::Test {
protected:
    dmtest::TempDir dir;
};

TEST_F(InteropTest, ZipToolArchivesLoad)
{
    if (!HaveCommand("zip")) GTEST_SKIP() << "zip is not installed";
    const auto files = SampleFiles();
    // Default (local extra fields differ in length from the central ones), without
    // extra fields, stored only, and with the best compression.
    for (const char* options : {"-q -r", "-q -r -X", "-q -r -0", "-q -r -9"}) {
        SCOPED_TRACE(options);
        // Each option gets its own TempDir, and the samples and the archive are written anew
        // inside it.
        dmtest::TempDir inner;
        WriteSamples(files);
        // Zipping "." from inside src stores names relative to src, so they match the keys of the
        // sample map.
        std::string command = std::string("cd src && zip ") + options + " ../data.zip . >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
        ExpectAllLoad(files);
    }
}

TEST_F(InteropTest, PythonZipfileArchivesLoad)
{
    if (!HaveCommand("python3")) GTEST_SKIP() << "python3 is not installed";
    const auto files = SampleFiles();
    // The samples are written once, and each method then rewrites data.zip from them with mode
    // 'w'.
    WriteSamples(files);
    for (const char* method : {"ZIP_STORED", "ZIP_DEFLATED"}) {
        SCOPED_TRACE(method);
        std::string command = std::string("python3 -c \"import zipfile, os\n"
                                          "z = zipfile.ZipFile('data.zip', 'w', zipfile.") +
                              method +
                              ")\n"
                              "for root, dirs, names in os.walk('src'):\n"
                              "    for n in names:\n"
                              "        p = os.path.join(root, n)\n"
                              "        z.write(p, os.path.relpath(p, 'src'))\n"
                              "z.comment = b'made by zipfile'\n"
                              "z.close()\" >/dev/null 2>&1";
        // A failing Python command skips the whole test, not just this method.
        if (std::system(command.c_str()) != 0) GTEST_SKIP() << "python3 has no zipfile module";
        ExpectAllLoad(files);
        CVZIPARCHIVE* zip = CvZipOpen(L"data.zip");
        ASSERT_NE(zip, nullptr);
        char comment[64];
        // The 15-byte comment fits the 64-byte buffer, so the count is returned and the copy is
        // terminated.
        EXPECT_EQ(CvZipGetComment(zip, comment, sizeof comment), 15);
        EXPECT_STREQ(comment, "made by zipfile");
        CvZipClose(zip);
    }
}

}  // namespace
