/*
 * Serializes an animation track into the G3DA byte layout. The layout is the magic, then the model
 * count and frame count as u32, then each model's three 8-byte names and three distances, then per
 * frame one pose record per object (nine matrix words, three position words, a visibility byte)
 * followed by the camera matrix and position. WriteG3da checks nothing. WriteG3daChecked validates
 * the track first and calls WriteG3da only if every rule holds.
 */
#include "tools/g3dawriter.h"

#include "tools/byteput.h"

namespace dmtools {

std::array<int32_t, 9> G3daIdentity()
{
    // 0x40000000 is 2^30, which is 1.0 in 2.30 fixed point, so the three diagonal entries are
    // ones.
    return {0x40000000, 0, 0, 0, 0x40000000, 0, 0, 0, 0x40000000};
}

std::string WriteG3da(const G3daTrack& track)
{
    std::string out = "G3DA";
    Put32(out, static_cast<uint32_t>(track.models.size()));
    Put32(out, static_cast<uint32_t>(track.frames.size()));
    for (const G3daModel& m : track.models) {
        for (const std::string& name : m.names)
            PutText(out, name, 8);
        for (int32_t d : m.dists)
            Put32(out, static_cast<uint32_t>(d));
    }
    for (const G3daFrame& f : track.frames) {
        // Writes as many pose records as this frame holds, whatever the model count.
        for (const G3daPose& p : f.objects) {
            for (int32_t e : p.matrix)
                Put32(out, static_cast<uint32_t>(e));
            for (int32_t e : p.pos)
                Put32(out, static_cast<uint32_t>(e));
            Put8(out, p.visible);
        }
        for (int32_t e : f.camera)
            Put32(out, static_cast<uint32_t>(e));
        for (int32_t e : f.cameraPos)
            Put32(out, static_cast<uint32_t>(e));
    }
    return out;
}

bool WriteG3daChecked(const G3daTrack& track, std::string& out, std::string& why)
{
    if (track.frames.empty()) {
        why = "a track needs at least one frame";
        return false;
    }
    for (const G3daModel& m : track.models)
        for (const std::string& name : m.names)
            if (name.size() > 7) {
                why = "model name longer than 7 characters: " + name;
                return false;
            }
    for (const G3daFrame& f : track.frames)
        if (f.objects.size() != track.models.size()) {
            why = "a frame's object count differs from the model count";
            return false;
        }
    // `out` is assigned only on success, so on failure it keeps whatever the caller passed in.
    out = WriteG3da(track);
    return true;
}

}  // namespace dmtools
