#include "tools/modwriter.h"

#include "tools/byteput.h"

#include <cstdint>

namespace dmtools {

std::string WriteMod()
{
    std::string out;
    PutText(out, "test mod", 20);
    for (int i = 0; i < 31; ++i) {
        PutText(out, i == 0 ? "square" : "", 22);
        Put16Big(out, i == 0 ? 16 : 0);  // length in words
        Put8(out, 0);                    // fine tune
        Put8(out, i == 0 ? 64 : 0);      // volume
        Put16Big(out, 0);                // loop start
        Put16Big(out, i == 0 ? 16 : 1);  // loop length (1: no loop)
    }
    Put8(out, 1);    // song length
    Put8(out, 127);  // restart byte
    out.append(128, '\0');
    out += "M.K.";
    std::string pattern(64 * 4 * 4, '\0');
    pattern[0] = 0x01;                    // period 428 (0x1AC), sample 1
    pattern[1] = static_cast<char>(0xAC);
    pattern[2] = 0x10;
    out += pattern;
    for (int i = 0; i < 32; ++i) Put8(out, i < 16 ? 100 : 0x9C);
    return out;
}

std::string WriteS3m()
{
    std::string out;
    PutText(out, "test s3m", 28);
    Put8(out, 0x1A);
    Put8(out, 16);  // type: module
    Put16(out, 0);
    Put16(out, 2);       // orders
    Put16(out, 0);       // instruments
    Put16(out, 1);       // patterns
    Put16(out, 0);       // flags
    Put16(out, 0x1320);  // tracker version
    Put16(out, 2);       // unsigned samples
    out += "SCRM";
    Put8(out, 64);    // global volume
    Put8(out, 6);     // speed
    Put8(out, 125);   // tempo
    Put8(out, 0xB0);  // master volume, stereo
    Put8(out, 0);
    Put8(out, 0);
    out.append(10, '\0');
    for (int i = 0; i < 32; ++i) Put8(out, i == 0 ? 0 : i == 1 ? 8 : 255);  // two channels, left and right
    Put8(out, 0);
    Put8(out, 255);  // end of song
    Put16(out, 0);   // the pattern: empty
    return out;
}

std::string WriteIt()
{
    std::string out = "IMPM";
    PutText(out, "test it", 26);
    Put16(out, 0x1004);
    Put16(out, 2);       // orders
    Put16(out, 0);       // instruments
    Put16(out, 0);       // samples
    Put16(out, 1);       // patterns
    Put16(out, 0x0214);  // made with
    Put16(out, 0x0214);  // compatible with
    Put16(out, 1);       // stereo
    Put16(out, 0);
    Put8(out, 128);  // global volume
    Put8(out, 48);   // mixing volume
    Put8(out, 6);    // speed
    Put8(out, 125);  // tempo
    Put8(out, 128);  // separation
    Put8(out, 0);
    Put16(out, 0);  // no message
    Put16(out, 0);
    Put16(out, 0);
    out.append(4, '\0');
    out.append(64, static_cast<char>(32));  // channel pans: centre
    out.append(64, static_cast<char>(64));  // channel volumes: full
    Put8(out, 0);
    Put8(out, 255);      // end of song
    out.append(4, '\0');  // the pattern: empty
    return out;
}

}  // namespace dmtools
