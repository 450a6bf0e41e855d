// Arbitrary bytes as data.zip: the file system opens the archive, every entry is
// looked up by its own name and loaded whole and as a stream.
#include "base/filesys/cvfilesys.h"
#include "base/filesys/cvzipread.h"
#include "base/libc/cverror.h"
#include "fuzz/fuzzsupport.h"
#include "tests/support/testsupport.h"
#include "tools/zipwriter.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Returns up to 64 entry names of data.zip in directory order. A file that does not open as an
// archive gives no names, and a non-zero step result ends the walk.
std::vector<std::string> EntryNames()
{
    std::vector<std::string> names;
    CVZIPARCHIVE* zip = CvZipOpen(L"data.zip");
    if (!zip) return names;
    int more = CvZipGoToFirst(zip);
    while (more == 0 && names.size() < 64) {
        // The buffer is zeroed and one byte longer than the length passed, so its last byte stays
        // zero even when all CVZIP_MAX_NAME bytes are filled.
        char name[CVZIP_MAX_NAME + 1] = {};
        CvZipGetCurrentEntryInfo(zip, nullptr, name, CVZIP_MAX_NAME, nullptr, 0, nullptr, 0);
        names.push_back(name);
        more = CvZipGoToNext(zip);
    }
    char comment[64];
    // The comment is read into a fixed 64-byte buffer and then dropped; only the read itself is
    // exercised.
    CvZipGetComment(zip, comment, sizeof comment);
    CvZipClose(zip);
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Every run uses the same scratch folder. If data.zip cannot be opened for writing, the
    // previous run's file stays in place.
    dmfuzz::EnterScratchFolder("zipfs");
    static dmtest::ReportCapture capture;  // a fatal report leaves through an exception
    if (std::FILE* file = std::fopen("data.zip", "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    try {
        // A fresh file system is built for each run, after data.zip has been written.
        CVFILESYS fs;
        for (const std::string& name : EntryNames()) {
            if (name.empty()) continue;  // an empty name is a fatal assertion of the loose-file store
            std::wstring wide(name.begin(), name.end());
            uint8_t* bytes = nullptr;
            uint32_t length = 0;
            // A successful load must leave two zero bytes after the data. Anything else aborts, so
            // the run is reported.
            if (fs.LoadWholeFile(wide.c_str(), &bytes, &length) == 0) {
                if (bytes[length] != 0 || bytes[length + 1] != 0) std::abort();
                delete[] bytes;
            }
            // The entry is read in 4096-byte pieces until Read returns 0. Reading more bytes than
            // the entry's recorded Size aborts.
            if (CVFILE* file = fs.Open(wide.c_str())) {
                char piece[4096];
                uint32_t total = 0;
                while (uint32_t n = fs.Read(file, piece, sizeof piece)) total += n;
                if (total > file->Size) std::abort();
                fs.Close(file);
            }
        }
    } catch (const dmtest::FatalExit&) {
    }
    // The capture is static and outlives each run, so its reports are cleared at the end of every
    // run.
    capture.Clear();
    return 0;
}

std::vector<std::string> DmFuzzSeeds()
{
    std::vector<std::string> seeds;
    // The plain archive holds ordinary entries, a 20000-byte entry, an empty entry and a stored
    // entry, with names using both slash kinds.
    dmtools::ZipWriter plain;
    plain.Add("title/loading1.spr", "sprite description");
    plain.Add("gfx\\big.bmp", std::string(20000, 'x'));
    plain.Add("empty", "", dmtools::ZipWriter::Stored);
    plain.Add("stored.txt", "stored bytes", dmtools::ZipWriter::Stored);
    seeds.push_back(plain.Build());
    // The odd archive adds leading bytes, a comment, two names that differ only in case, raw
    // entries whose data does not match their method or stated size, and a name with a parent
    // step.
    dmtools::ZipWriter odd;
    odd.SetPrefix("prefix bytes");
    odd.SetComment("a comment");
    odd.Add("dup", "one");
    odd.Add("DUP", "two");
    odd.AddRaw("corrupt", "\xff\xfe\xfd", dmtools::ZipWriter::Deflated, 40);
    odd.AddRaw("short", "abc", dmtools::ZipWriter::Stored, 400);
    odd.Add("../escape", "never leaves");
    seeds.push_back(odd.Build());
    // Cut copies of both: damaged directories and end records.
    for (size_t i = 0, n = seeds.size(); i < n; ++i) {
        const std::string whole = seeds[i];
        for (size_t cut : {size_t{10}, size_t{21}, size_t{60}, whole.size() / 2}) seeds.push_back(whole.substr(0, whole.size() - cut));
    }
    seeds.push_back("");
    // This is the 22-byte end record of an archive with no entries: the signature followed by 18
    // zero bytes.
    seeds.push_back(std::string("PK\x05\x06", 4) + std::string(18, '\0'));
    return seeds;
}
