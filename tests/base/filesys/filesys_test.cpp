// The virtual file system: store order, whole-file loads, streams, writes, added
// archives, the usage log and the static file system.
#include "base/filesys/cvfilesys.h"

#include "base/filesys/cvzipfs.h"
#include "base/libc/cverror.h"
#include "base/libc/cvvariant.h"
#include "tests/support/testsupport.h"
#include "tools/zipwriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using dmtools::ZipWriter;

namespace {

// Loads a file whole; "<missing>" when the file system answers 1.
std::string Load(CVFILESYS& fs, const wchar_t* name)
{
    uint8_t* data = nullptr;
    uint32_t length = 0;
    // Any non-zero answer becomes "<missing>", so Load cannot tell a missing file from another
    // failure.
    if (fs.LoadWholeFile(name, &data, &length) != 0) return "<missing>";
    // A whole-file load puts two zero bytes after the data, and these checks read them past
    // length.
    EXPECT_EQ(data[length], 0);
    EXPECT_EQ(data[length + 1], 0);
    std::string bytes(reinterpret_cast<char*>(data), length);
    delete[] data;
    return bytes;
}

// dir gives each test a scratch folder for the files it writes. capture collects the message boxes
// and reports that fatal checks and warnings raise.
class FileSysTest : public ::testing::Test {
protected:
    dmtest::TempDir dir;
    dmtest::ReportCapture capture;
};

TEST_F(FileSysTest, LooseFileWinsOverArchiveAndEmptyLooseFileFallsThrough)
{
    ZipWriter zip;
    zip.Add("both.txt", "from the archive");
    zip.Add("empty.txt", "archive copy of an empty loose file");
    zip.Add("zipped.txt", "only zipped", ZipWriter::Stored);
    ASSERT_TRUE(zip.Write("data.zip"));
    dmtest::WriteFile("both.txt", "loose");
    dmtest::WriteFile("empty.txt", "");
    dmtest::WriteFile("lonely.txt", "");
    CVFILESYS fs;
    // Store 0 is the loose files and store 1 is data.zip.
    EXPECT_EQ(fs.StoreCount(), 2);
    EXPECT_EQ(Load(fs, L"both.txt"), "loose");
    // A loose file of zero bytes counts as absent, so the archive's copy is loaded. With no
    // archive copy, as for lonely.txt, the name is missing.
    EXPECT_EQ(Load(fs, L"empty.txt"), "archive copy of an empty loose file");
    EXPECT_EQ(Load(fs, L"zipped.txt"), "only zipped");
    EXPECT_EQ(Load(fs, L"lonely.txt"), "<missing>");
    EXPECT_EQ(Load(fs, L"nowhere.txt"), "<missing>");
}

TEST_F(FileSysTest, NamesMatchWithoutCaseAndWithEitherSlashInBothStores)
{
    struct Case {
        const char* stored;  // name in the archive or on disk
        bool loose;
    };
    // Archive entries are tried with slashes, backslashes and mixed case, while loose files are
    // written with slashes only.
    const Case cases[] = {{"title/loading1.spr", false}, {"TITLE\\LOADING1.SPR", false}, {"Title/Loading1.Spr", false},
                          {"title/loading1.spr", true}, {"TITLE/LOADING1.SPR", true}};
    for (const Case& c : cases) {
        // A fresh folder for each case keeps one case's data.zip or loose file from answering
        // another.
        dmtest::TempDir inner;
        if (c.loose) {
            dmtest::WriteFile(c.stored, "sprite");
        } else {
            ZipWriter zip;
            zip.Add(c.stored, "sprite");
            ASSERT_TRUE(zip.Write("data.zip"));
        }
        CVFILESYS fs;
        for (const wchar_t* name : {L"TITLE\\Loading1.SPR", L"title/loading1.spr", L"title\\LOADING1.spr"})
            EXPECT_EQ(Load(fs, name), "sprite") << c.stored << (c.loose ? " (loose) " : " (zip) ") << name;
    }
}

TEST_F(FileSysTest, ArchiveEntriesDuplicatesZeroLengthAndCorruptData)
{
    ZipWriter zip;
    // These two entries differ only in case, and the one added first is the one loaded.
    zip.Add("dup.txt", "first");
    zip.Add("DUP.TXT", "second");
    zip.Add("zero.bin", "", ZipWriter::Stored);
    zip.Add("zero.def", "", ZipWriter::Deflated);
    zip.AddRaw("corrupt.bin", "\xff\xff\xff\xff garbage", ZipWriter::Deflated, 100);
    ASSERT_TRUE(zip.Write("data.zip"));
    CVFILESYS fs;
    EXPECT_EQ(Load(fs, L"dup.txt"), "first");
    for (const wchar_t* name : {L"zero.bin", L"zero.def"}) {
        uint8_t* data = nullptr;
        // Length starts at 99 so the check shows that the load set it to 0. The two zero bytes
        // follow even an empty entry.
        uint32_t length = 99;
        ASSERT_EQ(fs.LoadWholeFile(name, &data, &length), 0);
        EXPECT_EQ(length, 0u);
        EXPECT_EQ(data[0], 0);
        EXPECT_EQ(data[1], 0);
        delete[] data;
    }
    // The archive store answers 3; the file system passes the name on and finds nothing.
    CVSTORE_DATAZIP store;
    // Mode 0 opens data.zip, the same archive the file system opened.
    ASSERT_EQ(store.Open(0), 0);
    uint8_t* data = nullptr;
    uint32_t length = 0;
    EXPECT_EQ(store.ReadFile(L"corrupt.bin", &data, &length), 3);
    EXPECT_EQ(store.ReadFile(L"absent.bin", &data, &length), 1);
    store.Close();
    // Through the file system the read error ends as a plain miss.
    EXPECT_EQ(Load(fs, L"corrupt.bin"), "<missing>");
}

TEST_F(FileSysTest, ReadErrorPassesTheNameToTheNextStore)
{
    ZipWriter bad;
    bad.AddRaw("level.def", "not deflate at all", ZipWriter::Deflated, 50);
    ASSERT_TRUE(bad.Write("data.zip"));
    ZipWriter good;
    good.Add("level.def", "the good copy");
    ASSERT_TRUE(good.Write("extra.zip"));
    CVFILESYS fs;
    // AddArchive answers 2, the index extra.zip takes after the loose store and data.zip. The
    // failed read in data.zip then passes level.def on to it.
    EXPECT_EQ(fs.AddArchive(L"extra.zip"), 2);
    EXPECT_EQ(Load(fs, L"level.def"), "the good copy");
}

TEST_F(FileSysTest, WithoutDataZipOnlyLooseFilesExist)
{
    dmtest::WriteFile("gfx/efx/tunnelarrays.dat", "tunnel");
    CVFILESYS fs;
    // The name asked with backslashes finds the loose file that was written with slashes.
    EXPECT_EQ(Load(fs, L"gfx\\efx\\tunnelarrays.dat"), "tunnel");
    EXPECT_EQ(Load(fs, L"missing.spr"), "<missing>");
    // Open answers nullptr where the whole-file load answers non-zero.
    EXPECT_EQ(fs.Open(L"missing.spr"), nullptr);
}

// A missing file's report says that the folder holds no game data, and how to make
// it, only when nothing was found yet and there is no data.zip.
TEST_F(FileSysTest, AMissingFileInAFolderWithoutDataSaysHowToMakeIt)
{
    const struct {
        const char* what;
        bool dataZip;      // a data.zip (even a refused one) is there
        bool foundBefore;  // a loose file was read before
        bool hint;
    } cases[] = {
        {"empty folder", false, false, true},
        {"data.zip there", true, false, false},
        {"a file read before", false, true, false},
    };
    for (const auto& c : cases) {
        dmtest::TempDir inner;
        // A DATA.ZIP that is not an archive still counts as data being there, which drops the
        // hint.
        if (c.dataZip) dmtest::WriteFile("DATA.ZIP", "not an archive");
        if (c.foundBefore) dmtest::WriteFile("title/first.spr", "x");
        CVFILESYS fs;
        if (c.foundBefore) {
            // A successful read beforehand also drops the hint from the later report.
            EXPECT_NE(Load(fs, L"title/first.spr"), "<missing>");
        }
        capture.Clear();
        DM_EXPECT_FATAL(CvFatalFileError(L"title/loading1.spr"), 1);
        const std::wstring text = capture.Boxes().back().text;
        // rfind from position 0 matches only at the start, so the report must begin with the
        // failed name.
        EXPECT_EQ(text.rfind(L"Failed to open file:\ntitle/loading1.spr\n", 0), 0u) << c.what;
        EXPECT_EQ(text.find(L"This folder holds no game data") != std::wstring::npos, c.hint) << c.what;
        EXPECT_EQ(text.find(L"scripts/run-game.sh writes the sample data set") != std::wstring::npos, c.hint) << c.what;
        // The same text goes to corvane_error.txt, with each wide character narrowed to one byte
        // for the comparison.
        EXPECT_EQ(dmtest::ReadFile("corvane_error.txt"), std::string(text.begin(), text.end())) << c.what;
    }
    // Each game names its own way to its data.
    dmtest::TempDir inner;
    CVFILESYS fs;
    // Game 2's report names its own script argument, its data folder and --game 2 --zip. Game1 is
    // set back before the checks, so a failed expectation cannot leave the variant changed for
    // later tests.
    CvSetVariant(CvVariant::Game2);
    capture.Clear();
    DM_EXPECT_FATAL(CvFatalFileError(L"fonts/version.fnt"), 1);
    CvSetVariant(CvVariant::Game1);
    EXPECT_NE(capture.Boxes().back().text.find(L"scripts/run-game.sh 2 writes the sample data set into data2/"),
              std::wstring::npos);
    EXPECT_NE(capture.Boxes().back().text.find(L"--game 2 --zip"), std::wstring::npos);
}

// A data.zip that is there but refused gives a warning naming it and the reason;
// the game goes on with the loose files. No data.zip at all gives none.
TEST_F(FileSysTest, RefusedDataZipIsWarnedAboutAndLooseFilesStillLoad)
{
    ZipWriter zip;
    zip.Add("title/exit.spr", "sprite");
    zip.Add("title/exit.bmp", std::string(300, 'b'));
    // The layout gives the offsets of the end record, the central directory and each central
    // header in the bytes Build returns. The cases cut or overwrite at those exact places, and the
    // last one puts an X over the first byte of the second central header.
    const ZipWriter::Layout layout = zip.GetLayout();
    const std::string good = zip.Build();
    const struct {
        const char* what;
        std::string bytes;
        const wchar_t* reason;
    } cases[] = {
        {"empty file", "", L"it has no end record (it is cut short or is not a zip archive)"},
        {"cut in the middle", good.substr(0, good.size() / 2), L"it has no end record"},
        {"cut inside the end record", good.substr(0, layout.endRecord + 10), L"its end record is cut short"},
        {"cut inside the directory", good.substr(0, layout.directory + 30) + good.substr(layout.endRecord),
         L"its end record is damaged"},
        {"directory damaged", good.substr(0, layout.centralHeaders[1]) + "X" + good.substr(layout.centralHeaders[1] + 1),
         L"its central directory is damaged"},
    };
    dmtest::WriteFile("loose.txt", "loose");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        capture.Clear();
        // Each case removes the warning file first, so the check reads only this case's warning.
        std::remove("corvane_warning.txt");
        dmtest::WriteFile("data.zip", c.bytes);
        CVFILESYS fs;
        // Building the file system alone raises exactly one box for the refused archive, before
        // any file is asked.
        ASSERT_EQ(capture.Boxes().size(), 1u);
        const std::wstring& text = capture.Boxes()[0].text;
        EXPECT_NE(text.find(L"comment:The archive data.zip is refused: "), std::wstring::npos)
            << std::string(text.begin(), text.end());
        EXPECT_NE(text.find(c.reason), std::wstring::npos) << std::string(text.begin(), text.end());
        EXPECT_NE(dmtest::ReadFile("corvane_warning.txt").find("The archive data.zip is refused"), std::string::npos);
        // The loose store still answers, while the entries of the refused archive are not found.
        EXPECT_EQ(Load(fs, L"loose.txt"), "loose");
        EXPECT_EQ(Load(fs, L"title/exit.spr"), "<missing>");
    }
    std::remove("data.zip");
    capture.Clear();
    CVFILESYS without;
    // A data.zip that is absent raises no warning.
    EXPECT_TRUE(capture.Boxes().empty());
}

// The archive of the working directory is named like every data file: its name
// matches whatever the case of the file on disk.
TEST_F(FileSysTest, DataZipIsFoundWithoutRegardToCase)
{
    ZipWriter zip;
    zip.Add("title/loading1.spr", "sprite");
    // Written as Data.ZIP, the archive is still found when data.zip is looked for.
    ASSERT_TRUE(zip.Write("Data.ZIP"));
    CVFILESYS fs;
    EXPECT_EQ(Load(fs, L"TITLE\\Loading1.SPR"), "sprite");

    // The local archive's name also matches without case: DATA_LOCAL.zip opens through mode 1.
    ASSERT_TRUE(zip.Write("DATA_LOCAL.zip"));
    CVSTORE_DATAZIP local;
    EXPECT_EQ(local.Open(1), 0);
    local.Close();
}

TEST_F(FileSysTest, AddedArchivesAreAskedInOrderAfterDataZip)
{
    ZipWriter a, b, c;
    a.Add("shared.txt", "data.zip");
    b.Add("shared.txt", "first added");
    b.Add("b.txt", "b");
    c.Add("b.txt", "not this one");
    c.Add("c.txt", "c");
    ASSERT_TRUE(a.Write("data.zip"));
    ASSERT_TRUE(b.Write("b.zip"));
    ASSERT_TRUE(c.Write("c.zip"));
    dmtest::WriteFile("broken.zip", "PK but not an archive");
    CVFILESYS fs;
    // A missing or broken archive answers 2 but adds no store. So b.zip still becomes store 2,
    // c.zip becomes store 3, and the count ends at 4.
    EXPECT_EQ(fs.AddArchive(L"nothing.zip"), 2);
    EXPECT_EQ(fs.AddArchive(L"broken.zip"), 2);
    EXPECT_EQ(fs.AddArchive(L"b.zip"), 2);
    EXPECT_EQ(fs.AddArchive(L"c.zip"), 3);
    EXPECT_EQ(fs.StoreCount(), 4);
    // data.zip is asked before the added archives, and b.zip before c.zip, so the first one
    // holding a name wins.
    EXPECT_EQ(Load(fs, L"shared.txt"), "data.zip");
    EXPECT_EQ(Load(fs, L"b.txt"), "b");
    EXPECT_EQ(Load(fs, L"c.txt"), "c");
    // The stream keeps the name as asked, here in capitals, along with the index of the store that
    // found it.
    CVFILE* file = fs.Open(L"C.TXT");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->nStore, 3);
    EXPECT_EQ(std::wstring(file->Name), L"C.TXT");
    fs.Close(file);
}

TEST_F(FileSysTest, WriteFileGoesToTheChosenStore)
{
    ZipWriter zip;
    zip.Add("a.txt", "a");
    ASSERT_TRUE(zip.Write("data.zip"));
    CVFILESYS fs;
    // This name is refused with answer 2.
    EXPECT_EQ(fs.WriteFile(L"saves\\..\\x", "no", 2, 0), 2);
    EXPECT_EQ(fs.WriteFile(L"out.txt", "written", 7, 0), 0);
    EXPECT_EQ(dmtest::ReadFile("out.txt"), "written");
    // Store 1 is data.zip. It answers 0 yet writes nothing: no loose file appears, and no entry a
    // later load can find.
    EXPECT_EQ(fs.WriteFile(L"zipped.txt", "ignored", 7, 1), 0);
    EXPECT_EQ(dmtest::ReadFile("zipped.txt"), "");
    EXPECT_EQ(Load(fs, L"zipped.txt"), "<missing>");
    // An index equal to the store count answers 2 and leaves out.txt as it was. A negative index
    // fails the check n >= 0 && n < nCount.
    EXPECT_EQ(fs.WriteFile(L"out.txt", "x", 1, fs.StoreCount()), 2);
    EXPECT_EQ(dmtest::ReadFile("out.txt"), "written");
    DM_EXPECT_FATAL(fs.WriteFile(L"out.txt", "x", 1, -1), 1);
    ASSERT_FALSE(capture.Boxes().empty());
    EXPECT_NE(capture.Boxes().back().text.find(L"\n\nn >= 0 && n < nCount\n"), std::wstring::npos);
}

TEST_F(FileSysTest, NullAndEmptyNamesAreFatal)
{
    CVFILESYS fs;
    uint8_t* data = nullptr;
    uint32_t length = 0;
    struct Case {
        const wchar_t* condition;
        // Captureless lambdas convert to this function pointer, and each receives the test's fs
        // and out-pointers.
        void (*run)(CVFILESYS&, uint8_t**, uint32_t*);
    };
    const Case cases[] = {
        {L"pName", [](CVFILESYS& f, uint8_t** d, uint32_t* l) { f.LoadWholeFile(nullptr, d, l); }},
        {L"pName", [](CVFILESYS& f, uint8_t**, uint32_t*) { f.Open(nullptr); }},
        {L"pName", [](CVFILESYS& f, uint8_t**, uint32_t*) { f.WriteFile(nullptr, "x", 1, 0); }},
        {L"pName[0]", [](CVFILESYS& f, uint8_t** d, uint32_t* l) { f.LoadWholeFile(L"", d, l); }},
        {L"pName[0]", [](CVFILESYS& f, uint8_t**, uint32_t*) { f.Open(L""); }},
    };
    for (const Case& c : cases) {
        capture.Clear();
        DM_EXPECT_FATAL(c.run(fs, &data, &length), 1);
        ASSERT_EQ(capture.Boxes().size(), 1u);
        // A fatal box holds the failed condition on its own line after a blank line, and that is
        // how the cases are told apart.
        EXPECT_NE(capture.Boxes()[0].text.find(std::wstring(L"\n\n") + c.condition + L"\n"), std::wstring::npos)
            << capture.Boxes()[0].text;
    }
}

TEST_F(FileSysTest, ArchiveStoreAnswersAndPreconditions)
{
    ZipWriter zip;
    zip.Add("a.txt", "a");
    ASSERT_TRUE(zip.Write("data_local.zip"));
    CVSTORE_ZIP store;
    CVFINDDATA find{};
    // A missing path answers 2. A good path is kept, so Open(0) can open it again.
    EXPECT_EQ(store.OpenPath(L"missing.zip"), 2);
    EXPECT_EQ(store.OpenPath(L"data_local.zip"), 0);
    EXPECT_EQ(store.Open(0), 0);  // again from the kept path
    // The archive store answers 0 to a write and to FindFirst and FindNext.
    EXPECT_EQ(store.WriteFile(L"a.txt", "x", 1), 0);
    EXPECT_EQ(store.FindFirst(L"*", &find), 0);
    EXPECT_EQ(store.FindNext(0, &find), 0);
    CVFILE* file = nullptr;
    EXPECT_EQ(store.OpenStream(L"b.txt", &file), 2);
    // Stream names match without case, and the one-byte entry gives Size 1.
    ASSERT_EQ(store.OpenStream(L"A.TXT", &file), 0);
    EXPECT_EQ(file->Size, 1u);
    const struct {
        const wchar_t* condition;
        std::function<void()> run;
    } cases[] = {
        {L"pS", [] { CVSTORE_ZIP().Open(0); }},
        {L"pFileStream", [&] { store.OpenStream(L"a.txt", nullptr); }},
        {L"pvData", [&] { store.Read(file, nullptr, 1); }},
    };
    for (const auto& c : cases) {
        capture.Clear();
        DM_EXPECT_FATAL(c.run(), 1);
        ASSERT_EQ(capture.Boxes().size(), 1u);
        EXPECT_NE(capture.Boxes()[0].text.find(std::wstring(L"\n\n") + c.condition + L"\n"), std::wstring::npos)
            << capture.Boxes()[0].text;
    }
    // The stream and the store still close with 0 after the fatal calls.
    EXPECT_EQ(store.CloseStream(file), 0);
    EXPECT_EQ(store.Close(), 0);
    CVSTORE_DATAZIP local;
    EXPECT_EQ(local.Open(1), 0);  // mode 1 opens data_local.zip
    local.Close();
}

TEST_F(FileSysTest, ArchiveStreamsReadInPiecesAndEndWithTheNextLoad)
{
    std::string big;
    // The 777-byte reads do not divide 30000, so after 38 full reads the last one returns 474
    // bytes and the next returns 0.
    for (int i = 0; i < 30000; ++i) big += static_cast<char>('a' + (i * 7 + i / 13) % 26);
    ZipWriter zip;
    zip.Add("big.txt", big);
    zip.Add("small.txt", "small", ZipWriter::Stored);
    ASSERT_TRUE(zip.Write("data.zip"));
    CVFILESYS fs;
    CVFILE* file = fs.Open(L"BIG.TXT");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->nStore, 1);
    EXPECT_EQ(file->Size, big.size());
    // An archive stream holds no file handle of its own.
    EXPECT_EQ(file->hFile, nullptr);
    std::string got;
    char piece[777];
    while (uint32_t n = fs.Read(file, piece, sizeof piece)) got.append(piece, n);
    EXPECT_EQ(got, big);
    EXPECT_EQ(file->Pos, file->Size);
    EXPECT_EQ(fs.Read(file, piece, sizeof piece), 0u);
    EXPECT_EQ(fs.Close(file), 0);

    // A whole-file load through the same file system ends the stream's entry: the
    // stream delivers nothing more and its position stays.
    file = fs.Open(L"big.txt");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(fs.Read(file, piece, 100), 100u);
    // This load uses the same fs whose archive is streaming big.txt.
    EXPECT_EQ(Load(fs, L"small.txt"), "small");
    EXPECT_EQ(fs.Read(file, piece, 100), 0u);
    EXPECT_EQ(file->Pos, 100u);
    fs.Close(file);
}

TEST_F(FileSysTest, CorruptEntryStreamDeliversNothing)
{
    ZipWriter zip;
    zip.AddRaw("bad.bin", std::string(64, '\xff'), ZipWriter::Deflated, 1000);
    ASSERT_TRUE(zip.Write("data.zip"));
    CVFILESYS fs;
    CVFILE* file = fs.Open(L"bad.bin");
    ASSERT_NE(file, nullptr);
    char buffer[1000];
    // Open succeeds on the damaged entry, but the read fails and delivers nothing.
    EXPECT_EQ(fs.Read(file, buffer, sizeof buffer), 0u);
    EXPECT_EQ(file->Pos, 0u);
    fs.Close(file);
}

TEST_F(FileSysTest, LoadWholeFileAWidensTheName)
{
    dmtest::WriteFile("settings.ini", "[SETTINGS]");
    CVFILESYS fs;
    uint8_t* data = nullptr;
    uint32_t length = 0;
    ASSERT_EQ(fs.LoadWholeFileA("Settings.INI", &data, &length), 0);
    // The result is zero-terminated, so it can be read as a C string. The name also matched
    // without case.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data)), "[SETTINGS]");
    delete[] data;
    EXPECT_EQ(fs.LoadWholeFileA("nope.ini", &data, &length), 1);
}

// A stream of the static file system reads from its own data.zip, also when the
// pass's file system has another archive open.
TEST_F(FileSysTest, StaticFileSystemStreamsReadTheirOwnArchive)
{
    ZipWriter first;
    first.Add("models/ship.g3d", "static archive contents");
    ASSERT_TRUE(first.Write("data.zip"));
    // The static file system takes the first data.zip here. The rename below then replaces the
    // file on disk, and CvFileSys, made after that, opens the replacement.
    CvCreateStaticFileSys();
    ASSERT_NE(CvStaticFileSys, nullptr);
    ZipWriter second;
    second.Add("models/ship.g3d", "the pass's archive!!!!!");
    ASSERT_TRUE(second.Write("data.new"));
    ASSERT_EQ(std::rename("data.new", "data.zip"), 0);
    CvFileSys = new CVFILESYS;

    // mine keeps an entry of the replacement archive open in the pass's file system while the
    // static stream reads.
    CVFILE* mine = CvFileSys->Open(L"models/ship.g3d");
    CVFILE* file = CvStaticFileSys->Open(L"models\\ship.g3d");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->pFileSys, CvStaticFileSys);
    {
        CVFILEBUFFER buffer(file, 6);
        buffer.Refill();
        // The two archives' contents differ from the first byte, so "static" shows which archive
        // the stream read.
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.pData), 6), "static");
        CVFILEREADER reader(file, 8);
        // The reader goes on from the stream's position after the buffer's 6 bytes, and byte 6 of
        // the static contents is a space.
        EXPECT_EQ(reader.ReadByte(), ' ');
    }
    CvStaticFileSys->Close(file);
    CvFileSys->Close(mine);
    // Both globals are cleared so later tests start with no file systems.
    delete CvFileSys;
    CvFileSys = nullptr;
    CvDestroyStaticFileSys();
    EXPECT_EQ(CvStaticFileSys, nullptr);
}

TEST_F(FileSysTest, StreamsOfAnotherFileSystemAreRefused)
{
    dmtest::WriteFile("a.txt", "a");
    CVFILESYS one, two;
    CVFILE* file = one.Open(L"a.txt");
    ASSERT_NE(file, nullptr);
    char c;
    // A stream belongs to the file system that opened it, and reading it through another one is
    // fatal.
    DM_EXPECT_FATAL(two.Read(file, &c, 1), 1);
    one.Close(file);
}

TEST_F(FileSysTest, UsageLogKeepsEachNameOnce)
{
    // The second name differs from the first only in case and slash, so it is dropped. The log
    // keeps the first spelling with its backslash turned to a slash, in order of first use.
    CvNoteFileUsed(L"GFX\\Title.spr");
    CvNoteFileUsed(L"gfx/title.SPR");
    CvNoteFileUsed(L"sounds/beep.wav");
    std::string log = dmtest::ReadFile("filesused.txt");
    EXPECT_NE(log.find("GFX/Title.spr\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("gfx/title.SPR"), std::string::npos);
    EXPECT_NE(log.find("sounds/beep.wav\n"), std::string::npos);
    EXPECT_LT(log.find("GFX/Title.spr"), log.find("sounds/beep.wav"));
}

// The hook lambda captures nothing, so the names it hears go to this namespace-scope vector.
std::vector<std::wstring> gAsked;

// The probes' hook hears every name asked, found or not, before any store answers.
TEST_F(FileSysTest, TheAskedHookHearsEveryNameAskedFoundOrNot)
{
    dmtest::WriteFile("here.txt", "x");
    CVFILESYS fs;
    gAsked.clear();
    CvFileAskedHook = [](const wchar_t* name) { gAsked.push_back(name); };
    EXPECT_EQ(Load(fs, L"here.txt"), "x");
    EXPECT_EQ(Load(fs, L"Gone\\no.txt"), "<missing>");
    CVFILE* file = fs.Open(L"here.txt");
    ASSERT_NE(file, nullptr);
    fs.Close(file);
    EXPECT_EQ(fs.Open(L"never.bin"), nullptr);
    CvFileAskedHook = nullptr;
    // With the hook cleared, unheard.txt is not recorded.
    Load(fs, L"unheard.txt");
    // Names come in the order asked and spelled as the caller gave them, with no slash or case
    // change. Open calls count as well as loads, found or not.
    EXPECT_EQ(gAsked, (std::vector<std::wstring>{L"here.txt", L"Gone\\no.txt", L"here.txt", L"never.bin"}));
}

}  // namespace
