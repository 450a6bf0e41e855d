/*
 * Builds a zip archive in memory from the entries gathered by Add and AddRaw. Build and GetLayout
 * both run BuildWith, so the recorded positions match the bytes Build returns. Each entry's local
 * header and data come first, then one central directory record per entry pointing back at its
 * local header, then the end record and the comment. The prefix is joined on last, so offsets
 * written into the archive leave it out, while Layout positions count it.
 */
#include "tools/zipwriter.h"

#include "tools/byteput.h"

#include <zlib.h>

#include <fstream>

namespace dmtools {

namespace {

// 2024-05-17 12:30:00 in MS-DOS form.
constexpr uint32_t kDosTime = (12u << 11) | (30u << 5);
// DOS dates hold years since 1980 in bits 9-15, the month in bits 5-8 and the day in bits 0-4.
constexpr uint32_t kDosDate = ((2024u - 1980u) << 9) | (5u << 5) | 17u;

// CRC-32 of the uncompressed bytes, begun from zlib's seed of 0.
uint32_t Crc(const std::string& data)
{
    return static_cast<uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

}  // namespace

std::string ZipWriter::Deflate(const std::string& data, int level)
{
    z_stream z{};
    // Negative window bits give raw deflate with no zlib header or trailer, as zip entries expect.
    deflateInit2(&z, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound makes the buffer big enough for one Z_FINISH call to finish the whole stream.
    std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    // Shrinks the buffer to the bytes deflate actually produced.
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

void ZipWriter::Add(const std::string& name, const std::string& data, Method method, int level)
{
    // The CRC and size come from the original data, even when the stored bytes are compressed.
    Entry e{name, method == Deflated ? Deflate(data, level) : data, method, Crc(data),
            static_cast<uint32_t>(data.size())};
    entries_.push_back(std::move(e));
}

void ZipWriter::AddRaw(const std::string& name, const std::string& data, uint16_t method, uint32_t uncompressedSize)
{
    // The CRC is left at 0.
    entries_.push_back({name, data, method, 0, uncompressedSize});
}

std::string ZipWriter::BuildWith(Layout* layout) const
{
    std::string zip;
    std::vector<uint32_t> offsets;
    for (const Entry& e : entries_) {
        // Kept relative to the archive start, without the prefix, for the central records.
        offsets.push_back(static_cast<uint32_t>(zip.size()));
        if (layout) layout->localHeaders.push_back(prefix_.size() + zip.size());
        Put32(zip, 0x04034b50);
        Put16(zip, 20);
        Put16(zip, 0);
        Put16(zip, e.method);
        Put16(zip, kDosTime);
        Put16(zip, kDosDate);
        Put32(zip, e.crc);
        // Stored (compressed) size, then the uncompressed size.
        Put32(zip, static_cast<uint32_t>(e.data.size()));
        Put32(zip, e.size);
        Put16(zip, static_cast<uint32_t>(e.name.size()));
        Put16(zip, 0);
        zip += e.name;
        zip += e.data;
    }
    uint32_t directory = static_cast<uint32_t>(zip.size());
    if (layout) layout->directory = prefix_.size() + zip.size();
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (layout) layout->centralHeaders.push_back(prefix_.size() + zip.size());
        Put32(zip, 0x02014b50);
        Put16(zip, 20);
        Put16(zip, 20);
        Put16(zip, 0);
        Put16(zip, e.method);
        Put16(zip, kDosTime);
        Put16(zip, kDosDate);
        Put32(zip, e.crc);
        Put32(zip, static_cast<uint32_t>(e.data.size()));
        Put32(zip, e.size);
        Put16(zip, static_cast<uint32_t>(e.name.size()));
        Put16(zip, 0);
        // The file comment length, disk start and internal attributes are zero, then 32-bit
        // external attributes.
        Put16(zip, 0);
        Put16(zip, 0);
        Put16(zip, 0);
        Put32(zip, 0);
        Put32(zip, offsets[i]);
        zip += e.name;
    }
    uint32_t directorySize = static_cast<uint32_t>(zip.size()) - directory;
    if (layout) layout->endRecord = prefix_.size() + zip.size();
    Put32(zip, 0x06054b50);
    // Both disk numbers are zero, then entries on this disk and in total.
    Put16(zip, 0);
    Put16(zip, 0);
    Put16(zip, static_cast<uint32_t>(entries_.size()));
    Put16(zip, static_cast<uint32_t>(entries_.size()));
    Put32(zip, directorySize);
    Put32(zip, directory);
    Put16(zip, static_cast<uint32_t>(comment_.size()));
    zip += comment_;
    return prefix_ + zip;
}

std::string ZipWriter::Build() const { return BuildWith(nullptr); }

ZipWriter::Layout ZipWriter::GetLayout() const
{
    Layout layout;
    BuildWith(&layout);
    return layout;
}

bool ZipWriter::Write(const std::string& path) const
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    std::string bytes = Build();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Any failure opening or writing the file shows in the stream state.
    return static_cast<bool>(out);
}

}  // namespace dmtools
