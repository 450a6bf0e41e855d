#include "base/filesys/cvzipread.h"

#include "platform/bytereader.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr uint32_t kEndRecordSize = 22;
constexpr uint32_t kCentralHeaderSize = 46;
constexpr uint32_t kLocalHeaderSize = 30;
// Compressed bytes read per piece while an entry is read in parts.
constexpr uint32_t kInputSize = 65536;
// A read that takes the whole rest of an entry reads all its compressed bytes at once
// (and inflates them in one call) when they are at most this many.
constexpr uint32_t kWholeInputLimit = 64u << 20;
constexpr uint32_t kSearchLimit = 65535;
// Largest entry delivered; also keeps size + 2 far from overflowing 32 bits.
constexpr uint32_t kMaxEntrySize = 0x40000000u;
// Deflate produces at most 1032 bytes per compressed byte (258 bytes per 2 bits);
// an entry that claims more cannot be decoded to its size.
constexpr uint64_t kMaxDeflateRatio = 1032;

char Fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualNoCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b) {
        if (Fold(*a) != Fold(*b)) return false;
    }
    return *a == *b;
}

bool StartsNoCase(const char* text, const char* prefix, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        if (!text[i] || Fold(text[i]) != Fold(prefix[i])) return false;
    }
    return true;
}

bool ContainsNoCase(const char* text, const std::string& part)
{
    size_t len = std::strlen(text);
    if (part.size() > len) return false;
    for (size_t i = 0; i + part.size() <= len; ++i) {
        if (StartsNoCase(text + i, part.c_str(), part.size())) return true;
    }
    return false;
}

// Reads exactly n bytes at a file position; false on a failing seek or a short read.
bool ReadAt(std::FILE* file, uint64_t pos, void* data, size_t n)
{
    if (pos > static_cast<uint64_t>(INT64_MAX)) return false;
    if (fseeko(file, static_cast<off_t>(pos), SEEK_SET) != 0) return false;
    return n == 0 || std::fread(data, 1, n, file) == n;
}

struct ZipIndexRecord {
    std::string name;  // at most 256 characters, '\' turned into '/'
    uint32_t number;
    uint32_t header;   // recorded offset of the central header
};

}  // namespace

struct CVZIPENTRYSTATE {
    uint8_t* input = nullptr;       // inputSize bytes
    uint32_t inputSize = 0;
    z_stream stream{};
    uint64_t compressedPos = 0;     // recorded position of the next compressed byte
    bool started = false;           // the decompressor runs
    int startError = Z_OK;          // the decompressor's answer when it did not start
    uint64_t extraPos = 0;          // recorded position of the local extra field
    uint32_t extraLength = 0;
    uint32_t extraRead = 0;
    uint32_t compressedLeft = 0;
    uint32_t uncompressedLeft = 0;
    uint32_t uncompressedSize = 0;
    std::FILE* file = nullptr;
    uint16_t method = 0;
    uint64_t prefix = 0;
};

struct CVZIPARCHIVE {
    std::FILE* file = nullptr;
    uint32_t entryCount = 0;
    uint32_t commentLength = 0;
    uint64_t prefix = 0;
    uint32_t currentNumber = 0;
    uint32_t currentHeader = 0;
    bool currentValid = false;
    uint64_t endPos = 0;
    uint32_t dirSize = 0;
    uint32_t dirOffset = 0;
    CVZIPENTRYINFO info{};
    uint32_t localHeaderOffset = 0;
    CVZIPENTRYSTATE* open = nullptr;
    std::vector<ZipIndexRecord> index;
    std::vector<uint8_t> directory;  // the whole central directory
};

namespace {

// Reads the central header at a recorded offset: its fields, the local header's
// offset, and a reader over its name, extra field and comment. False when the
// header does not lie whole inside the directory copy or lacks its signature.
bool ReadCentralHeader(const CVZIPARCHIVE* zip, uint32_t header, CVZIPENTRYINFO& info, uint32_t& localOffset,
                       CvByteReader& variable)
{
    if (header < zip->dirOffset) return false;
    CvByteReader dir(zip->directory.data(), zip->dirSize);
    if (!dir.Seek(header - zip->dirOffset) || dir.U32() != kCentralSignature) return false;
    info.versionMadeBy = dir.U16();
    info.versionNeeded = dir.U16();
    info.flags = dir.U16();
    info.method = dir.U16();
    info.dosDateTime = dir.U32();
    info.crc = dir.U32();
    info.compressedSize = dir.U32();
    info.uncompressedSize = dir.U32();
    info.nameLength = dir.U16();
    info.extraLength = dir.U16();
    info.commentLength = dir.U16();
    info.diskStart = dir.U16();
    info.internalAttributes = dir.U16();
    info.externalAttributes = dir.U32();
    localOffset = dir.U32();
    variable = dir.Sub(static_cast<size_t>(info.nameLength) + info.extraLength + info.commentLength);
    return dir.Ok();
}

// Decodes the central header at a recorded offset into the current entry info.
bool DecodeHeader(CVZIPARCHIVE* zip, uint32_t header)
{
    CVZIPENTRYINFO info{};
    uint32_t localOffset = 0;
    CvByteReader variable;
    if (!ReadCentralHeader(zip, header, info, localOffset, variable)) return false;
    uint32_t date = info.dosDateTime >> 16;
    uint32_t time = info.dosDateTime & 0xFFFF;
    info.sec = 2 * (time & 0x1F);
    info.min = (time >> 5) & 0x3F;
    info.hour = (time >> 11) & 0x1F;
    info.mday = date & 0x1F;
    info.mon = ((date >> 5) & 0xF) - 1;
    info.year = ((date >> 9) & 0x7F) + 1980;
    zip->info = info;
    zip->localHeaderOffset = localOffset;
    return true;
}

// Finds the end record: the signature nearest the file's end within its last 65535 bytes.
bool FindEndRecord(std::FILE* file, uint64_t fileLength, uint64_t& endPos)
{
    uint64_t span = fileLength < kSearchLimit ? fileLength : kSearchLimit;
    if (span < 4) return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(span));
    if (!ReadAt(file, fileLength - span, bytes.data(), bytes.size())) return false;
    const CvByteReader tail(bytes.data(), bytes.size());
    for (size_t i = bytes.size() - 4 + 1; i-- > 0;) {
        if (tail.At(i, 4).U32() != kEndSignature) continue;
        uint64_t pos = fileLength - span + i;
        if (pos == 0) return false;  // a record at file position 0 counts as none
        endPos = pos;
        return true;
    }
    return false;
}

bool BuildIndex(CVZIPARCHIVE* zip)
{
    zip->index.reserve(zip->entryCount);
    uint32_t header = zip->dirOffset;
    for (uint32_t k = 0; k < zip->entryCount; ++k) {
        CVZIPENTRYINFO info{};
        uint32_t localOffset = 0;
        CvByteReader variable;
        if (!ReadCentralHeader(zip, header, info, localOffset, variable)) return false;
        const char* raw = reinterpret_cast<const char*>(variable.Bytes(info.nameLength));
        std::string name(raw, ::strnlen(raw, info.nameLength < 256 ? info.nameLength : 256));
        for (char& c : name) {
            if (c == '\\') c = '/';
        }
        zip->index.push_back({std::move(name), k, header});
        header += static_cast<uint32_t>(kCentralHeaderSize + variable.Size());
    }
    return true;
}

void FreeEntryState(CVZIPENTRYSTATE* state)
{
    if (!state) return;
    if (state->started) inflateEnd(&state->stream);
    delete[] state->input;
    delete state;
}

}  // namespace

CVZIPARCHIVE* CvZipOpen(const wchar_t* path) { return CvZipOpen(path, nullptr); }

CVZIPARCHIVE* CvZipOpen(const wchar_t* path, const char** why)
{
    const char* unused = nullptr;
    const char*& reason = why ? *why : unused;
    reason = "it cannot be read";
    if (!path) return nullptr;
    std::string narrow;
    for (const wchar_t* p = path; *p; ++p) narrow += static_cast<char>(*p & 0xFF);
    std::FILE* file = std::fopen(narrow.c_str(), "rb");
    if (!file) return nullptr;

    uint64_t fileLength = 0;
    uint64_t endPos = 0;
    uint8_t record[kEndRecordSize];
    bool ok = fseeko(file, 0, SEEK_END) == 0;
    if (ok) {
        off_t end = ftello(file);
        ok = end >= 0;
        fileLength = ok ? static_cast<uint64_t>(end) : 0;
    }
    if (ok && !FindEndRecord(file, fileLength, endPos)) {
        ok = false;
        reason = "it has no end record (it is cut short or is not a zip archive)";
    }
    // A short end record refuses the archive.
    if (ok && !ReadAt(file, endPos, record, sizeof record)) {
        ok = false;
        reason = "its end record is cut short";
    }
    uint32_t dirSize = 0, dirOffset = 0, entries = 0, commentLength = 0;
    if (ok) {
        CvByteReader end(record, sizeof record);
        end.U32();  // the signature, found above
        uint16_t thisDisk = end.U16();
        uint16_t dirDisk = end.U16();
        uint16_t entriesHere = end.U16();
        entries = end.U16();
        dirSize = end.U32();
        dirOffset = end.U32();
        commentLength = end.U16();
        uint64_t dirEnd = static_cast<uint64_t>(dirOffset) + dirSize;
        ok = entriesHere == entries && thisDisk == 0 && dirDisk == 0 && endPos >= dirEnd && dirEnd <= UINT32_MAX &&
             static_cast<uint64_t>(entries) * kCentralHeaderSize <= dirSize;
        if (!ok) reason = "its end record is damaged or names other disks";
    }
    if (!ok) {
        std::fclose(file);
        return nullptr;
    }

    CVZIPARCHIVE* zip = new (std::nothrow) CVZIPARCHIVE;
    if (!zip) {
        reason = "out of memory";
        std::fclose(file);
        return nullptr;
    }
    zip->file = file;
    zip->entryCount = entries;
    zip->commentLength = commentLength;
    zip->endPos = endPos;
    zip->dirSize = dirSize;
    zip->dirOffset = dirOffset;
    zip->prefix = endPos - (static_cast<uint64_t>(dirOffset) + dirSize);
    zip->directory.resize(static_cast<size_t>(dirSize) + 1);
    // A short directory, or one whose headers do not lie inside it, refuses the archive.
    if (!ReadAt(file, zip->prefix + dirOffset, zip->directory.data(), dirSize)) {
        reason = "its central directory is cut short";
        CvZipClose(zip);
        return nullptr;
    }
    if (!BuildIndex(zip)) {
        reason = "its central directory is damaged";
        CvZipClose(zip);
        return nullptr;
    }
    reason = nullptr;
    CvZipGoToFirst(zip);
    return zip;
}

int CvZipClose(CVZIPARCHIVE* zip)
{
    if (!zip) return CVZIP_PARAMERROR;
    if (zip->open) CvZipCloseEntry(zip);
    if (zip->file) std::fclose(zip->file);
    delete zip;
    return CVZIP_OK;
}

int CvZipGoToIndex(CVZIPARCHIVE* zip, uint32_t number, uint32_t header)
{
    if (!zip) return CVZIP_PARAMERROR;
    zip->currentValid = false;
    if (number >= zip->entryCount || !DecodeHeader(zip, header)) return CVZIP_END_OF_LIST;
    zip->currentNumber = number;
    zip->currentHeader = header;
    zip->currentValid = true;
    return CVZIP_OK;
}

int CvZipGoToFirst(CVZIPARCHIVE* zip)
{
    if (!zip) return CVZIP_PARAMERROR;
    return CvZipGoToIndex(zip, 0, zip->dirOffset);
}

int CvZipGoToNext(CVZIPARCHIVE* zip)
{
    if (!zip) return CVZIP_PARAMERROR;
    if (!zip->currentValid || zip->currentNumber + 1 >= zip->entryCount) return CVZIP_END_OF_LIST;
    uint64_t next = static_cast<uint64_t>(zip->currentHeader) + kCentralHeaderSize + zip->info.nameLength +
                    zip->info.extraLength + zip->info.commentLength;
    if (next > UINT32_MAX) return CVZIP_END_OF_LIST;
    return CvZipGoToIndex(zip, zip->currentNumber + 1, static_cast<uint32_t>(next));
}

int CvZipLocate(CVZIPARCHIVE* zip, const char* name)
{
    if (!zip || !name) return CVZIP_PARAMERROR;
    size_t length = ::strnlen(name, CVZIP_MAX_NAME + 1);
    if (length > static_cast<size_t>(CVZIP_MAX_NAME)) return CVZIP_PARAMERROR;
    char wanted[CVZIP_MAX_NAME + 1];
    for (size_t i = 0; i <= length; ++i) wanted[i] = name[i] == '\\' ? '/' : name[i];
    // Prefilter: the first four bytes (or the name and its zero) agree in their low
    // five bits, which makes upper- and lower-case letters equal.
    size_t probe = length < 4 ? length + 1 : 4;
    for (const ZipIndexRecord& record : zip->index) {
        const char* candidate = record.name.c_str();
        bool same = true;
        for (size_t i = 0; i < probe && same; ++i) {
            same = (candidate[i] & 0x1F) == (wanted[i] & 0x1F);
            if (!candidate[i]) break;
        }
        if (same && EqualNoCase(candidate, wanted)) return CvZipGoToIndex(zip, record.number, record.header);
    }
    return CVZIP_END_OF_LIST;
}

int CvZipOpenEntry(CVZIPARCHIVE* zip)
{
    if (!zip || !zip->currentValid) return CVZIP_PARAMERROR;
    if (zip->open) CvZipCloseEntry(zip);
    const CVZIPENTRYINFO& info = zip->info;
    if (info.method != 0 && info.method != Z_DEFLATED) return CVZIP_BADENTRY;
    if (info.uncompressedSize > kMaxEntrySize) return CVZIP_BADENTRY;
    if (info.method == Z_DEFLATED &&
        info.uncompressedSize > (static_cast<uint64_t>(info.compressedSize) + 1) * kMaxDeflateRatio)
        return CVZIP_BADENTRY;
    // A stored entry delivers its bytes as they are: one that claims more than it
    // holds cannot be read to its size.
    if (info.method == 0 && info.uncompressedSize > info.compressedSize) return CVZIP_BADENTRY;
    // The entry's data follows its local header, whose own name and extra lengths
    // tell where; it must lie before the central directory.
    uint8_t bytes[kLocalHeaderSize];
    if (!ReadAt(zip->file, zip->prefix + zip->localHeaderOffset, bytes, sizeof bytes)) return CVZIP_ERRNO;
    CvByteReader local(bytes, sizeof bytes);
    if (local.U32() != kLocalSignature) return CVZIP_BADENTRY;
    local.Skip(22);  // versions, flags, method, time, checksum and sizes: the central header's count
    const uint32_t nameLength = local.U16();
    const uint32_t extraLength = local.U16();
    uint64_t extraPos = static_cast<uint64_t>(zip->localHeaderOffset) + kLocalHeaderSize + nameLength;
    uint64_t dataPos = extraPos + extraLength;
    if (dataPos + info.compressedSize > zip->dirOffset) return CVZIP_BADENTRY;

    CVZIPENTRYSTATE* state = new (std::nothrow) CVZIPENTRYSTATE;
    if (!state) return CVZIP_INTERNALERROR;
    state->input = new (std::nothrow) uint8_t[kInputSize];
    if (!state->input) {
        delete state;
        return CVZIP_INTERNALERROR;
    }
    state->inputSize = kInputSize;
    state->compressedPos = dataPos;
    state->extraPos = extraPos;
    state->extraLength = extraLength;
    state->compressedLeft = info.compressedSize;
    state->uncompressedLeft = info.uncompressedSize;
    state->uncompressedSize = info.uncompressedSize;
    state->file = zip->file;
    state->method = info.method;
    state->prefix = zip->prefix;
    if (state->method != 0) {
        state->startError = inflateInit2(&state->stream, -MAX_WBITS);
        state->started = state->startError == Z_OK;
    }
    zip->open = state;
    return CVZIP_OK;
}

namespace {

// Makes room for the whole rest of the compressed data when it is within the limit;
// false keeps the piece buffer (a failed allocation included).
bool GrowInputToRest(CVZIPENTRYSTATE* s)
{
    if (s->compressedLeft <= s->inputSize) return true;
    if (s->compressedLeft > kWholeInputLimit) return false;
    uint8_t* grown = new (std::nothrow) uint8_t[s->compressedLeft];
    if (!grown) return false;
    delete[] s->input;
    s->input = grown;
    s->inputSize = s->compressedLeft;
    return true;
}

// Reads the next compressed piece into the input buffer: all that is left when the
// read takes the whole rest of the entry and it fits, else at most one buffer.
bool ReadNextPiece(CVZIPENTRYSTATE* s, bool wholeRest)
{
    if (wholeRest) GrowInputToRest(s);
    uint32_t piece = s->compressedLeft < s->inputSize ? s->compressedLeft : s->inputSize;
    if (!ReadAt(s->file, s->prefix + s->compressedPos, s->input, piece)) return false;
    s->compressedPos += piece;
    s->compressedLeft -= piece;
    s->stream.next_in = s->input;
    s->stream.avail_in = piece;
    return true;
}

}  // namespace

int CvZipReadEntry(CVZIPARCHIVE* zip, void* buffer, uint32_t n)
{
    if (!zip || !zip->open) return CVZIP_PARAMERROR;
    CVZIPENTRYSTATE* s = zip->open;
    if (n == 0) return 0;
    if (!buffer) return CVZIP_PARAMERROR;
    if (s->method != 0 && !s->started) return s->startError;
    uint32_t want = n < s->uncompressedLeft ? n : s->uncompressedLeft;
    uint8_t* out = static_cast<uint8_t*>(buffer);
    uint32_t produced = 0;
    z_stream& z = s->stream;
    // A deflated read whose buffer takes the whole rest of the entry reads all of its
    // compressed bytes and inflates them straight into the buffer in one call.
    const bool wholeRest = s->method != 0 && want == s->uncompressedLeft;
    while (produced < want) {
        if (z.avail_in == 0 && s->compressedLeft > 0 && !ReadNextPiece(s, wholeRest)) return CVZIP_ERRNO;
        if (s->method == 0) {
            // Stored: the input runs out before the size when the compressed size is smaller.
            if (z.avail_in == 0) break;
            uint32_t copy = want - produced < z.avail_in ? want - produced : z.avail_in;
            std::memcpy(out + produced, z.next_in, copy);
            z.next_in += copy;
            z.avail_in -= copy;
            produced += copy;
            s->uncompressedLeft -= copy;
            continue;
        }
        z.next_out = out + produced;
        z.avail_out = want - produced;
        uInt inBefore = z.avail_in;
        // Z_FINISH when the buffer holds the rest: the decoder then keeps no window of
        // its own. Either flush gives the same bytes.
        const int flush = wholeRest ? Z_FINISH : Z_NO_FLUSH;
        int err = inflate(&z, flush);
        uint32_t got = (want - produced) - z.avail_out;
        produced += got;
        s->uncompressedLeft -= got;
        const bool progress = got != 0 || z.avail_in != inBefore;
        if (err == Z_STREAM_END) break;
        // With Z_FINISH an unfinished stream answers Z_BUF_ERROR even after progress.
        if (err == Z_BUF_ERROR && flush == Z_FINISH && progress) continue;
        if (err != Z_OK) return err;
        if (!progress) return CVZIP_BADENTRY;
    }
    return static_cast<int>(produced);
}

int CvZipCloseEntry(CVZIPARCHIVE* zip)
{
    if (!zip || !zip->open) return CVZIP_PARAMERROR;
    FreeEntryState(zip->open);
    zip->open = nullptr;
    return CVZIP_OK;
}

int CvZipFindInFolder(CVZIPARCHIVE* zip, const char* pattern, int start, char* out, size_t outSize)
{
    if (!zip || !pattern) return -1;
    const char* star = std::strchr(pattern, '*');
    if (!star || star == pattern) return -1;
    std::string folder(pattern, static_cast<size_t>(star - pattern - 1));
    for (char& c : folder) {
        if (c == '\\') c = '/';
    }
    std::string suffix(star + 1);
    for (size_t i = start < 0 ? 0 : static_cast<size_t>(start); i < zip->index.size(); ++i) {
        const char* name = zip->index[i].name.c_str();
        if (!StartsNoCase(name, folder.c_str(), folder.size()) || name[folder.size()] != '/') continue;
        const char* rest = name + folder.size() + 1;
        if (!*rest || std::strchr(rest, '/') || std::strchr(rest, '\\') || !ContainsNoCase(rest, suffix)) continue;
        if (out && outSize) {
            size_t n = std::strlen(rest);
            if (n >= outSize) n = outSize - 1;
            std::memcpy(out, rest, n);
            out[n] = 0;
        }
        return static_cast<int>(i);
    }
    return -1;
}

int CvZipNameCompare(const char* a, const char* b, int caseSensitive)
{
    auto copy = [](const char* s) {
        std::string text(s ? s : "", s ? ::strnlen(s, 512) : 0);
        for (char& c : text) {
            if (c == '\\') c = '/';
        }
        return text;
    };
    std::string x = copy(a), y = copy(b);
    for (size_t i = 0;; ++i) {
        unsigned char cx = i < x.size() ? static_cast<unsigned char>(x[i]) : 0;
        unsigned char cy = i < y.size() ? static_cast<unsigned char>(y[i]) : 0;
        if (caseSensitive != 1) {
            cx = static_cast<unsigned char>(Fold(static_cast<char>(cx)));
            cy = static_cast<unsigned char>(Fold(static_cast<char>(cy)));
        }
        if (cx != cy) return cx < cy ? -1 : 1;
        if (!cx) return 0;
    }
}

int CvZipGetGlobalInfo(CVZIPARCHIVE* zip, uint32_t* entryCount, uint32_t* commentLength)
{
    if (!zip) return CVZIP_PARAMERROR;
    if (entryCount) *entryCount = zip->entryCount;
    if (commentLength) *commentLength = zip->commentLength;
    return CVZIP_OK;
}

int CvZipGetCurrentEntryInfo(CVZIPARCHIVE* zip, CVZIPENTRYINFO* info, char* name, size_t nameSize, void* extra,
                             size_t extraSize, char* comment, size_t commentSize)
{
    if (!zip || !zip->currentValid) return CVZIP_PARAMERROR;
    CVZIPENTRYINFO fields{};
    uint32_t localOffset = 0;
    CvByteReader variable;
    if (!ReadCentralHeader(zip, zip->currentHeader, fields, localOffset, variable)) return CVZIP_PARAMERROR;
    const CVZIPENTRYINFO& i = zip->info;
    if (info) *info = i;
    const uint8_t* nameBytes = variable.Bytes(i.nameLength);
    const uint8_t* extraBytes = variable.Bytes(i.extraLength);
    const uint8_t* commentBytes = variable.Bytes(i.commentLength);
    if (name && nameSize) {
        size_t n = i.nameLength < nameSize ? i.nameLength : nameSize;
        for (size_t k = 0; k < n; ++k) name[k] = nameBytes[k] == '\\' ? '/' : static_cast<char>(nameBytes[k]);
        if (n < nameSize) name[n] = 0;
    }
    if (extra && extraSize) std::memcpy(extra, extraBytes, i.extraLength < extraSize ? i.extraLength : extraSize);
    if (comment && commentSize) {
        size_t n = i.commentLength < commentSize ? i.commentLength : commentSize;
        std::memcpy(comment, commentBytes, n);
        if (n < commentSize) comment[n] = 0;
    }
    return CVZIP_OK;
}

int CvZipGetCurrentIndex(CVZIPARCHIVE* zip, uint32_t* number, uint32_t* header)
{
    if (!zip || !zip->currentValid) return CVZIP_PARAMERROR;
    if (number) *number = zip->currentNumber;
    if (header) *header = zip->currentHeader;
    return CVZIP_OK;
}

long CvZipTell(CVZIPARCHIVE* zip)
{
    if (!zip || !zip->open) return CVZIP_PARAMERROR;
    return static_cast<long>(zip->open->uncompressedSize - zip->open->uncompressedLeft);
}

int CvZipEof(CVZIPARCHIVE* zip)
{
    if (!zip || !zip->open) return CVZIP_PARAMERROR;
    return zip->open->uncompressedLeft == 0 ? 1 : 0;
}

int CvZipGetLocalExtra(CVZIPARCHIVE* zip, void* buffer, size_t size)
{
    if (!zip || !zip->open) return CVZIP_PARAMERROR;
    CVZIPENTRYSTATE* s = zip->open;
    uint32_t left = s->extraLength - s->extraRead;
    if (!buffer) return static_cast<int>(left);
    size_t n = left < size ? left : size;
    if (n == 0) return 0;
    if (!ReadAt(s->file, s->prefix + s->extraPos + s->extraRead, buffer, n)) return CVZIP_ERRNO;
    s->extraRead += static_cast<uint32_t>(n);
    return static_cast<int>(n);
}

int CvZipGetComment(CVZIPARCHIVE* zip, char* buffer, size_t size)
{
    if (!zip) return CVZIP_PARAMERROR;
    if (!buffer || !size) return 0;
    size_t n = zip->commentLength < size ? zip->commentLength : size;
    if (fseeko(zip->file, static_cast<off_t>(zip->endPos + kEndRecordSize), SEEK_SET) != 0) return CVZIP_ERRNO;
    // A comment cut short by the end of the file delivers what is there.
    n = std::fread(buffer, 1, n, zip->file);
    if (n < size) buffer[n] = 0;
    return static_cast<int>(n);
}

const char* CvZipFileNameOf(const char* path)
{
    if (!path) return nullptr;
    const char* name = path;
    for (const char* p = path; *p; ++p) {
        if (*p == '/' || *p == '\\') name = p + 1;
    }
    return name;
}
