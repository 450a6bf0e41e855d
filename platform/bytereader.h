// A bounded reader of little-endian fields over a byte range, for every loader of
// outside data (archives, pictures, sprites, sounds, script modules, logs, models).
// It never reads outside its range: a read that does not fit yields zeros (or a null
// pointer for a run of bytes), moves to the end and sets a sticky failure flag, so a
// loader can read a whole header and test Ok() once. It sits at the bottom of the
// library stack so that the sound system's WAV reader can use it too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

class CvByteReader {
public:
    CvByteReader() = default;
    CvByteReader(const void* data, size_t size)
        : data_(static_cast<const uint8_t*>(data)), size_(data ? size : 0)
    {
    }

    uint8_t U8()
    {
        if (pos_ >= size_) return static_cast<uint8_t>(Fail());
        return data_[pos_++];
    }
    uint16_t U16()
    {
        const uint8_t* p = Bytes(2);
        return p ? static_cast<uint16_t>(p[0] | (p[1] << 8)) : 0;
    }
    uint32_t U32()
    {
        const uint8_t* p = Bytes(4);
        return p ? static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                       (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24)
                 : 0;
    }
    uint16_t U16Big()
    {
        const uint8_t* p = Bytes(2);
        return p ? static_cast<uint16_t>((p[0] << 8) | p[1]) : 0;
    }
    uint32_t U32Big()
    {
        const uint8_t* p = Bytes(4);
        return p ? (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
                       (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3])
                 : 0;
    }
    int8_t I8() { return static_cast<int8_t>(U8()); }
    int16_t I16() { return static_cast<int16_t>(U16()); }
    int32_t I32() { return static_cast<int32_t>(U32()); }

    // The next n bytes, or null (and failed) when they are not all there.
    const uint8_t* Bytes(size_t n)
    {
        if (n > size_ - pos_) {
            Fail();
            return nullptr;
        }
        const uint8_t* p = data_ + pos_;
        pos_ += n;
        return p;
    }
    // Copies the next n bytes into out (zeros when they are not all there).
    bool Copy(void* out, size_t n)
    {
        const uint8_t* p = Bytes(n);
        if (p) {
            if (n) std::memcpy(out, p, n);
        } else if (n) {
            std::memset(out, 0, n);
        }
        return p != nullptr;
    }
    // True when the next bytes equal the tag (e.g. "RIFF"); the tag is consumed either way.
    bool Tag(const char* tag)
    {
        size_t n = std::strlen(tag);
        const uint8_t* p = Bytes(n);
        return p && std::memcmp(p, tag, n) == 0;
    }
    bool Skip(size_t n) { return Bytes(n) != nullptr; }
    // Moves to an absolute offset; an offset past the end fails.
    bool Seek(size_t pos)
    {
        if (pos > size_) {
            Fail();
            return false;
        }
        pos_ = pos;
        return true;
    }
    // A reader over the next n bytes (empty and failed when they are not all there).
    CvByteReader Sub(size_t n)
    {
        const uint8_t* p = Bytes(n);
        CvByteReader sub(p, p ? n : 0);
        if (!p) sub.ok_ = false;
        return sub;
    }
    // A reader over [offset, offset + n) of the whole range, leaving this one where it is.
    CvByteReader At(size_t offset, size_t n) const
    {
        if (offset > size_ || n > size_ - offset) {
            CvByteReader bad;
            bad.ok_ = false;
            return bad;
        }
        return CvByteReader(data_ + offset, n);
    }

    bool Ok() const { return ok_; }
    void MarkFailed() { Fail(); }
    size_t Pos() const { return pos_; }
    size_t Size() const { return size_; }
    size_t Remaining() const { return size_ - pos_; }
    bool AtEnd() const { return pos_ >= size_; }
    const uint8_t* Data() const { return data_; }
    const uint8_t* Here() const { return data_ ? data_ + pos_ : nullptr; }

private:
    int Fail()
    {
        ok_ = false;
        pos_ = size_;
        return 0;
    }

    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    size_t pos_ = 0;
    bool ok_ = true;
};
