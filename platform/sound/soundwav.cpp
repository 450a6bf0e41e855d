#include "platform/sound/soundwav.h"

#include <cstring>

namespace {

uint32_t Read16(const uint8_t* p) { return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8; }
uint32_t Read32(const uint8_t* p) { return Read16(p) | Read16(p + 2) << 16; }

}  // namespace

bool CvSoundDecodeWav(const uint8_t* bytes, size_t size, CvSoundPcm& out)
{
    if (!bytes || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return false;
    uint32_t format = 0, channels = 0, rate = 0, bits = 0;
    bool haveFormat = false;
    size_t pos = 12;
    while (size - pos >= 8) {
        const uint8_t* chunk = bytes + pos;
        const size_t chunkSize = Read32(chunk + 4);
        const size_t available = size - pos - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16 || available < 16) return false;
            format = Read16(chunk + 8);
            channels = Read16(chunk + 10);
            rate = Read32(chunk + 12);
            bits = Read16(chunk + 22);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat || format != 1 || (channels != 1 && channels != 2) || (bits != 8 && bits != 16) ||
                rate == 0 || rate > 1000000)
                return false;
            const size_t length = chunkSize < available ? chunkSize : available;
            const size_t frameBytes = channels * (bits / 8);
            const size_t frames = length / frameBytes;
            if (frames == 0) return false;
            const uint8_t* data = chunk + 8;
            out.rate = static_cast<int>(rate);
            out.channels = static_cast<int>(channels);
            out.data.resize(frames * channels);
            for (size_t i = 0; i < out.data.size(); ++i) {
                if (bits == 8)
                    out.data[i] = static_cast<int16_t>((static_cast<int>(data[i]) - 128) * 256);
                else
                    out.data[i] = static_cast<int16_t>(Read16(data + 2 * i));
            }
            return true;
        }
        if (chunkSize > available) return false;
        pos += 8 + chunkSize + (chunkSize & 1);
        if (pos > size) return false;
    }
    return false;
}
