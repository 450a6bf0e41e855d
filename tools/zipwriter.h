// A small zip archive writer for tests and sample data: stored and deflated
// entries, an archive comment, bytes in front of the archive, and raw entries
// whose data and sizes are given as they are (to make damaged archives).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dmtools {

class ZipWriter {
public:
    enum Method : uint16_t { Stored = 0, Deflated = 8 };

    // Adds an entry; deflated data is compressed with the given zlib level.
    void Add(const std::string& name, const std::string& data, Method method = Deflated, int level = 6);
    // Adds an entry whose data bytes, method and uncompressed size are taken as given.
    void AddRaw(const std::string& name, const std::string& data, uint16_t method, uint32_t uncompressedSize);
    // Bytes written before the archive (the recorded offsets do not count them).
    void SetPrefix(const std::string& prefix) { prefix_ = prefix; }
    void SetComment(const std::string& comment) { comment_ = comment; }

    // The whole archive.
    std::string Build() const;
    // Writes the archive to a file; false when it cannot be written.
    bool Write(const std::string& path) const;

    // Raw deflate (no header) of data, as zip entries hold it.
    static std::string Deflate(const std::string& data, int level = 6);

    // Offsets inside Build()'s result, for tests that damage an archive.
    struct Layout {
        std::vector<size_t> localHeaders;    // each entry's local header
        std::vector<size_t> centralHeaders;  // each entry's central header
        size_t directory = 0;                // start of the central directory
        size_t endRecord = 0;                // the end-of-central-directory record
    };
    Layout GetLayout() const;

private:
    struct Entry {
        std::string name;
        std::string data;  // as stored in the archive
        uint16_t method;
        uint32_t crc;
        uint32_t size;
    };
    std::string BuildWith(Layout* layout) const;
    std::vector<Entry> entries_;
    std::string prefix_;
    std::string comment_;
};

}  // namespace dmtools
