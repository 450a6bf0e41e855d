// Recorded animations: decoding "G3DA" tracks and applying their frames.
#include "objects/zvanimtrack.h"

#include <fstream>
#include <iterator>
#include <string>

#include "base/filesys/cvlooseresolve.h"
#include "g3d/g3dcamera.h"
#include "objects/zvscene.h"
#include "platform/bytereader.h"

namespace {

// Each model record is three names of this many bytes followed by three 32-bit distances. That
// gives 3 * 8 + 12 = 36 bytes, which is ModelRecordSize.
constexpr int kNameBytes = 8;

// A stored model name: up to 8 bytes (cut at the first zero) with ".g3d" added.
std::string ModelFile(const uint8_t* name)
{
    std::string text;
    // The loop stops at 8 bytes even without a zero, so a name that fills all 8 bytes is still
    // read whole. For example, the bytes "SHIP01" followed by two zeros give "SHIP01.g3d".
    for (int i = 0; i < kNameBytes && name[i] != 0; ++i)
        text += static_cast<char>(name[i]);
    return text + ".g3d";
}

void ReadMatrix(CvByteReader& in, G3DMatrix& m)
{
    // Nine 32-bit entries are read row by row, 36 bytes in all. With the 12-byte position and the
    // visibility byte this makes the 49-byte object record; with a position alone it makes the
    // 48-byte camera record.
    for (auto& row : m.m)
        for (int32_t& e : row)
            e = in.I32();
}

void ReadPosition(CvByteReader& in, G3DPosition& p)
{
    // Each coordinate is stored as 32 bits and only widened here, so a recorded position never
    // leaves the 32-bit range.
    const int64_t x = in.I32();
    const int64_t y = in.I32();
    const int64_t z = in.I32();
    p.Set(x, y, z);
}

}  // namespace

ZVAnimTrack::~ZVAnimTrack()
{
    Clear();
}

void ZVAnimTrack::Clear()
{
    // A member with Valid set is in a scene, which deletes it, and the handle answers null for a
    // member that is already deleted. Neither is deleted here.
    for (auto& handle : Objects) {
        ZVObject* object = handle.Get();
        if (object && !object->Valid)
            delete object;
    }
    Objects.clear();
    FrameData.clear();
    NumObjects = NumFrames = FrameSize = 0;
}

bool ZVAnimTrack::Load(const wchar_t* name, ZVScene*)
{
    // Clearing first means every early false below leaves an empty track rather than the previous
    // one.
    Clear();
    std::string path;
    if (!name || !CvResolveLoosePath(name, false, path))
        return false;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Only a read error is refused here; reaching the end of the file is expected. A file that is
    // too short is refused by Decode's size check.
    if (file.bad())
        return false;
    return Decode(bytes.data(), bytes.size());
}

bool ZVAnimTrack::Decode(const uint8_t* data, size_t size)
{
    Clear();
    CvByteReader in(data, size);
    if (!in.Tag("G3DA"))
        return false;
    const int32_t objects = in.I32();
    const int32_t frames = in.I32();
    // Ok() catches a header cut short. Zero objects is accepted, but zero frames is not, because
    // ApplyFrame takes the frame number modulo the count.
    if (!in.Ok() || objects < 0 || frames < 1)
        return false;
    // For example, 2 objects give 2 * 49 + 48 = 146 bytes per frame. Refusing more than INT32_MAX
    // keeps FrameSize an int.
    const int64_t frameSize = int64_t(objects) * ObjectRecordSize + CameraRecordSize;
    if (frameSize > INT32_MAX)
        return false;
    // At most 2^31 frames of at most 2^31 bytes: the sum stays well inside 64 bits.
    const int64_t needed = HeaderSize + int64_t(objects) * ModelRecordSize + int64_t(frames) * frameSize;
    // Checking the whole length up front means none of the reads below can run past the bytes. For
    // example, 2 objects and 10 frames need 12 + 72 + 1460 = 1544 bytes. Any trailing bytes are
    // ignored.
    if (uint64_t(needed) > size)
        return false;

    Objects.reserve(static_cast<size_t>(objects));
    for (int32_t i = 0; i < objects; ++i) {
        const uint8_t* names = in.Bytes(3 * kNameBytes);
        const int32_t dist0 = in.I32();
        const int32_t dist1 = in.I32();
        const int32_t dist2 = in.I32();
        auto* object = new ZVObject;
        object->SetModel(ModelFile(names).c_str(), dist0, ModelFile(names + kNameBytes).c_str(), dist1,
                         ModelFile(names + 2 * kNameBytes).c_str(), dist2, 1, -1);
        // Valid 0 marks a member that is in no scene, so ApplyFrame adds it on its first visible
        // frame, and Clear deletes it if it never entered a scene.
        object->Valid = 0;
        Objects.emplace_back(object);
    }
    const uint8_t* frameBytes = in.Bytes(static_cast<size_t>(int64_t(frames) * frameSize));
    // The frames are copied, so the track does not depend on the caller's buffer once Decode
    // returns.
    FrameData.assign(frameBytes, frameBytes + int64_t(frames) * frameSize);
    NumObjects = objects;
    NumFrames = frames;
    FrameSize = static_cast<int>(frameSize);
    return true;
}

void ZVAnimTrack::ApplyFrame(int n, ZVScene* scene)
{
    if (NumFrames < 1 || !scene)
        return;
    // For example, with 10 frames, n = -3 gives -3 % 10 = -3, and adding 10 selects frame 7.
    int f = n % NumFrames;
    if (f < 0)
        f += NumFrames;
    CvByteReader in(FrameData.data() + size_t(f) * size_t(FrameSize), static_cast<size_t>(FrameSize));
    // A record is read for every handle, null ones included, so the reader stays aligned with the
    // next member's record.
    for (auto& handle : Objects) {
        G3DMatrix orientation;
        ReadMatrix(in, orientation);
        G3DPosition position;
        ReadPosition(in, position);
        const uint8_t visible = in.U8();
        ZVObject* object = handle.Get();
        if (!object)
            continue;
        object->Orientation = orientation;
        object->Pos = position;
        // Valid follows scene membership, so no member is added or removed twice.
        if (visible == 1 && !object->Valid) {
            scene->AddObject(object);
            object->Valid = 1;
        } else if (visible == 0 && object->Valid) {
            scene->RemoveObject(object);
            object->Valid = 0;
        }
    }
    G3DMatrix view;
    ReadMatrix(in, view);
    G3DPosition position;
    ReadPosition(in, position);
    if (G3DCamera* camera = scene->pCamera) {
        // The stored rows 1 and 2 trade places: stored row 2 becomes view row 1, and stored row 1
        // becomes view row 2.
        for (int c = 0; c < 3; ++c) {
            camera->ViewMatrix.m[0][c] = view.m[0][c];
            camera->ViewMatrix.m[1][c] = view.m[2][c];
            camera->ViewMatrix.m[2][c] = view.m[1][c];
        }
        camera->Pos = position;
    }
}
