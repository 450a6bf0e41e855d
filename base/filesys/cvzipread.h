// The archive reader: reads a zip archive's central directory once, finds entries
// by name without regard to case or to the kind of slash, and delivers stored or
// deflate-compressed entries. Archives are untrusted: every header, size and
// offset is checked before use, and an archive that fails the checks is refused.
#pragma once

#include <cstdint>
#include <cstddef>

struct CVZIPARCHIVE;

// Result codes of the reader (other negative values are the decompressor's errors).
enum : int {
    CVZIP_OK = 0,
    CVZIP_ERRNO = -1,            // a seek or read of the archive file failed
    CVZIP_END_OF_LIST = -100,    // no such entry, or no further entry
    CVZIP_PARAMERROR = -102,     // null handle, no current or open entry, name too long
    CVZIP_BADENTRY = -103,       // the entry's data does not lie inside the archive, or it cannot be decoded
    CVZIP_INTERNALERROR = -104,  // out of memory
};

// Longest entry name the reader keeps and finds, in characters.
constexpr int CVZIP_MAX_NAME = 255;

// The current entry's central header fields and its modification time.
struct CVZIPENTRYINFO {
    uint16_t versionMadeBy;
    uint16_t versionNeeded;
    uint16_t flags;
    uint16_t method;
    uint32_t dosDateTime;
    uint32_t crc;
    uint32_t compressedSize;
    uint32_t uncompressedSize;
    uint16_t nameLength;
    uint16_t extraLength;
    uint16_t commentLength;
    uint16_t diskStart;
    uint16_t internalAttributes;
    uint32_t externalAttributes;
    // Modification time: seconds, minutes, hours, day of month, month from 0, year.
    uint32_t sec, min, hour, mday, mon, year;
};

CVZIPARCHIVE* CvZipOpen(const wchar_t* path);
// The same; when the archive is refused, *why (when why is not null) says why in
// a few words ("its central directory is cut short"), else it is set to null.
CVZIPARCHIVE* CvZipOpen(const wchar_t* path, const char** why);
int CvZipClose(CVZIPARCHIVE* zip);
int CvZipLocate(CVZIPARCHIVE* zip, const char* name);
int CvZipGoToFirst(CVZIPARCHIVE* zip);
int CvZipGoToNext(CVZIPARCHIVE* zip);
int CvZipGoToIndex(CVZIPARCHIVE* zip, uint32_t number, uint32_t header);
int CvZipOpenEntry(CVZIPARCHIVE* zip);
// Bytes delivered, or a negative code.
int CvZipReadEntry(CVZIPARCHIVE* zip, void* buffer, uint32_t n);
int CvZipCloseEntry(CVZIPARCHIVE* zip);
// pattern "folder/*suffix": the number of the first entry from `start` on that lies
// directly in the folder and whose rest contains the suffix; the rest is copied to
// out (at most outSize bytes, zero-terminated). -1 when none matches.
int CvZipFindInFolder(CVZIPARCHIVE* zip, const char* pattern, int start, char* out, size_t outSize);
// -1, 0 or 1; caseSensitive 1 compares bytes, otherwise ASCII letters without case.
int CvZipNameCompare(const char* a, const char* b, int caseSensitive);

// Entry count and archive comment length.
int CvZipGetGlobalInfo(CVZIPARCHIVE* zip, uint32_t* entryCount, uint32_t* commentLength);
// The current entry's info and copies of its name, extra field and comment (each
// at most its buffer's size; a name is zero-terminated when shorter). Null buffers are skipped.
int CvZipGetCurrentEntryInfo(CVZIPARCHIVE* zip, CVZIPENTRYINFO* info, char* name, size_t nameSize, void* extra,
                             size_t extraSize, char* comment, size_t commentSize);
// The current entry's number and the offset of its central header.
int CvZipGetCurrentIndex(CVZIPARCHIVE* zip, uint32_t* number, uint32_t* header);
// Bytes delivered so far from the open entry (-102 without one).
long CvZipTell(CVZIPARCHIVE* zip);
// 1 when the open entry has delivered everything, 0 when not, -102 without one.
int CvZipEof(CVZIPARCHIVE* zip);
// The open entry's local extra field (located from the central directory): with a
// null buffer its unread length, else the bytes copied (at most size).
int CvZipGetLocalExtra(CVZIPARCHIVE* zip, void* buffer, size_t size);
// The archive comment, at most size bytes, zero-terminated when shorter; the count copied.
int CvZipGetComment(CVZIPARCHIVE* zip, char* buffer, size_t size);
// The part of a path after its last '/' or '\'.
const char* CvZipFileNameOf(const char* path);
