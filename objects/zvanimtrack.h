// A recorded animation: a fixed cast of models whose orientation, position and
// visibility, and a camera, change frame by frame. Read from a "G3DA" file (a
// 12-byte header, a 36-byte model record per object, then the frames, each an
// object record of 49 bytes per object and a 48-byte camera record) and played by
// applying one frame per tick to a battle scene and its camera.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "objects/zvhandle.h"
#include "objects/zvobject.h"

class ZVScene;

class ZVAnimTrack {
public:
    static constexpr int HeaderSize = 12;
    static constexpr int ModelRecordSize = 36;
    static constexpr int ObjectRecordSize = 49;
    static constexpr int CameraRecordSize = 48;

    ZVAnimTrack() = default;
    ZVAnimTrack(const ZVAnimTrack&) = delete;
    ZVAnimTrack& operator=(const ZVAnimTrack&) = delete;
    // Deletes the cast members that are in no scene; a scene deletes its own.
    ~ZVAnimTrack();

    // Reads the file read-only from the loose files below the working folder (either
    // separator, any case; never from the archive) and decodes it. The scene is not
    // touched. False, with an empty track, when the file is missing or refused.
    bool Load(const wchar_t* name, ZVScene* scene);
    // Decodes a whole track from memory: at least one frame, no negative count, and
    // every record inside the bytes; otherwise the track is left empty. Each cast
    // member is an object of the three models (names of up to 8 bytes with ".g3d"
    // added), twinkling, without a collision mesh, and not in a scene (Valid 0).
    bool Decode(const uint8_t* data, size_t size);
    // Applies frame n modulo the frame count (negative n wrap too): each member's
    // orientation and position, visibility 1 adds a member that is out of the scene,
    // 0 removes one that is in it, other values leave it; the camera record gives the
    // scene camera's position and view matrix rows 0, 2, 1. An empty track does nothing.
    void ApplyFrame(int n, ZVScene* scene);

    int NumObjects = 0;
    int NumFrames = 0;
    int FrameSize = 0;                     // NumObjects * 49 + 48
    std::vector<uint8_t> FrameData;        // NumFrames * FrameSize bytes as stored
    std::vector<ZVHandle<ZVObject>> Objects;  // the cast in file order; null once deleted

private:
    void Clear();
};
