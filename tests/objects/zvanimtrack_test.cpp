// Recorded animations: the file's size, frames applied to the cast and the camera
// (wrapping frame numbers, visibility adding once and keeping on 2, the camera rows),
// the cast's lifetime, and a table of malformed tracks refused whole.
#include "objects/zvanimtrack.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "objects/zvscene.h"
#include "tests/objects/zvscenetest.h"
#include "tests/support/testsupport.h"
#include "tools/byteput.h"
#include "tools/g3dawriter.h"

namespace {

using zvtest::kOne;

// Two members ("a" and a name filling all 8 bytes) over three frames: member 0 at
// z = frame + 1, shown in every frame; member 1 shown, kept (2), hidden.
dmtools::G3daTrack TwoByThree()
{
    dmtools::G3daTrack t;
    // Each model has three names and three distances. The first distance lands in LodDist0 and the
    // last in FarDist. The second model's first name fills all 8 bytes with no terminator;
    // WriteG3da stores it, but the checked writer is only given the name after it is cut to 7
    // characters.
    t.models = {{{"a", "a", "a"}, {10, 20, 30}}, {{"abcdefgh", "b", "b"}, {1, 2, 3}}};
    // Member 1's visibility per frame: 1 adds it to the scene, 2 keeps its current state, 0 takes
    // it out.
    const uint8_t shown[3] = {1, 2, 0};
    for (int f = 0; f < 3; ++f) {
        dmtools::G3daFrame frame;
        dmtools::G3daPose p0{dmtools::G3daIdentity(), {0, 0, (f + 1) * kOne}, 1};
        // The first orientation entry is f + 1 so each frame can be told apart, and x = -kOne
        // checks that the position is sign-extended.
        dmtools::G3daPose p1{{f + 1, 2, 3, 4, 5, 6, 7, 8, 9}, {-kOne, 0, 0}, shown[f]};
        frame.objects = {p0, p1};
        // Every camera value is distinct across entries and frames. For example, frame 1 entry 4
        // is 204.
        for (int i = 0; i < 9; ++i)
            frame.camera[i] = 100 * (f + 1) + i;  // a..i
        frame.cameraPos = {-1, f, 3};
        t.frames.push_back(frame);
    }
    return t;
}

class AnimTrackTest : public zvtest::SceneFixture {
protected:
    // Decodes from memory, so these tests need no file on disk.
    bool LoadBytes(ZVAnimTrack& track, const std::string& bytes)
    {
        return track.Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    // Counts the scene's object list by walking pNext from pObjects.
    int Listed() const
    {
        int n = 0;
        for (G3DObject* o = battle_->pObjects; o; o = o->pNext)
            ++n;
        return n;
    }
};

// The expected 522 bytes are a 12-byte header, two 36-byte model records and three 146-byte frames
// (12 + 72 + 438).
TEST_F(AnimTrackTest, TwoObjectsThreeFramesIs522Bytes)
{
    const std::string bytes = dmtools::WriteG3da(TwoByThree());
    EXPECT_EQ(bytes.size(), 522u);
    dmtest::WriteFile("anims/Intro.g3a", bytes);
    ZVAnimTrack track;
    // Written as "anims/Intro.g3a" but opened with backslashes and different case.
    ASSERT_TRUE(track.Load(L"ANIMS\\intro.G3A", battle_.get())) << "loose-file rules: either separator, any case";
    EXPECT_EQ(track.NumObjects, 2);
    EXPECT_EQ(track.NumFrames, 3);
    // Each member is 12 32-bit values plus one visibility byte (49 bytes), and the camera is 12
    // values (48 bytes).
    EXPECT_EQ(track.FrameSize, 2 * 49 + 48);
    EXPECT_EQ(track.FrameData.size(), 3u * 146u);
    ASSERT_EQ(track.Objects.size(), 2u);
    for (auto& o : track.Objects) {
        ASSERT_TRUE(o);
        // Loaded members are built but not yet in the scene.
        EXPECT_EQ(o->Valid, 0);
        EXPECT_EQ(o->DrawMode, 1);
        EXPECT_EQ(o->CollisionLod, -1);
    }
    EXPECT_EQ(track.Objects[0]->LodDist0, 10);
    EXPECT_EQ(track.Objects[0]->FarDist, 30);
    EXPECT_EQ(battle_->pObjects, nullptr) << "loading leaves the scene alone";
    // A failed load also drops the track loaded before it.
    EXPECT_FALSE(track.Load(L"anims/missing.g3a", battle_.get()));
    EXPECT_EQ(track.NumFrames, 0);
}

TEST_F(AnimTrackTest, FramesMoveTheCastAndTheCamera)
{
    ZVAnimTrack track;
    ASSERT_TRUE(LoadBytes(track, dmtools::WriteG3da(TwoByThree())));
    ZVObject* a = track.Objects[0].Get();
    ZVObject* b = track.Objects[1].Get();
    // Cases run in order, so visibility 2 inherits the state left by the previous case. n=1
    // follows a shown frame and stays listed, while n=-2 and n=7 follow hidden ones and stay out.
    // Frame numbers wrap into 0..2, negatives included: 3→0, -1→2, -2→1, 7→1.
    struct Case {
        int n;
        int frame;
        bool bListed;
    } cases[] = {
        {0, 0, true}, {1, 1, true}, {2, 2, false}, {3, 0, true}, {-1, 2, false}, {-2, 1, false}, {7, 1, false},  // 2 keeps the hidden state
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("frame number " + std::to_string(c.n));
        track.ApplyFrame(c.n, battle_.get());
        EXPECT_EQ(a->Pos.z, (c.frame + 1) * kOne);
        EXPECT_EQ(b->Pos.x, -kOne) << "sign-extended";
        EXPECT_EQ(b->Orientation.m[0][0], c.frame + 1);
        EXPECT_EQ(b->Orientation.m[2][2], 9);
        EXPECT_EQ(b->Valid != 0, c.bListed);
        // Member a is shown in every frame, so the list holds a plus b when b is listed.
        EXPECT_EQ(Listed(), c.bListed ? 2 : 1);
        const G3DMatrix& v = battle_->pCamera->ViewMatrix;
        const int base = 100 * (c.frame + 1);
        // The view matrix takes the track's nine camera values with its second and third rows
        // swapped. For example, frame 0 row 1 reads 106, 107, 108.
        const int rows[3][3] = {{0, 1, 2}, {6, 7, 8}, {3, 4, 5}};  // (a,b,c), (g,h,i), (d,e,f)
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(v.m[r][k], base + rows[r][k]);
        EXPECT_EQ(battle_->pCamera->Pos.x, -1);
        EXPECT_EQ(battle_->pCamera->Pos.y, c.frame);
    }
    // Shown in every frame: added once, at the first frame applied.
    int adds = 0;
    // Member a must appear once, even though every applied frame marks it shown.
    for (G3DObject* o = battle_->pObjects; o; o = o->pNext)
        adds += o == a;
    EXPECT_EQ(adds, 1);
}

TEST_F(AnimTrackTest, VisibilityTwoKeepsEitherState)
{
    dmtools::G3daTrack t = TwoByThree();
    // Visibility 2 on the first frame applied leaves member b out, because it was never added.
    t.frames[0].objects[1].visible = 2;  // never shown yet: stays out
    ZVAnimTrack track;
    ASSERT_TRUE(LoadBytes(track, dmtools::WriteG3da(t)));
    track.ApplyFrame(0, battle_.get());
    EXPECT_EQ(track.Objects[1]->Valid, 0);
    EXPECT_EQ(Listed(), 1);
}

TEST_F(AnimTrackTest, CastOutOfTheSceneGoesWithTheTrack)
{
    // The handles are taken inside the scope and resolved after the track is destroyed. A member
    // in the scene survives it; a member out of the scene is deleted with the track.
    VRes inScene = 0, outOfScene = 0;
    {
        ZVAnimTrack track;
        ASSERT_TRUE(LoadBytes(track, dmtools::WriteG3da(TwoByThree())));
        track.ApplyFrame(2, battle_.get());  // a shown, b hidden
        inScene = track.Objects[0].Handle();
        outOfScene = track.Objects[1].Handle();
    }
    EXPECT_NE(VResolve<ZVObject>(inScene), nullptr) << "the scene keeps and deletes its own";
    EXPECT_EQ(VResolve<ZVObject>(outOfScene), nullptr) << "no leak (ASan)";

    // A track outliving its scene reads its members as gone.
    ZVAnimTrack track;
    ASSERT_TRUE(LoadBytes(track, dmtools::WriteG3da(TwoByThree())));
    track.ApplyFrame(0, battle_.get());
    // After the scene deletes its objects, the track's member reads as gone, and applying another
    // frame still runs.
    battle_->DeleteAllObjects();
    EXPECT_FALSE(track.Objects[0]);
    track.ApplyFrame(1, battle_.get());
}

TEST_F(AnimTrackTest, MalformedTracksAreRefusedWhole)
{
    const std::string good = dmtools::WriteG3da(TwoByThree());
    // Builds a 12-byte header from a 4-byte magic and two 32-bit counts written by Put32.
    const auto header = [](const char* magic, int32_t objects, int32_t frames) {
        std::string s(magic, 4);
        dmtools::Put32(s, static_cast<uint32_t>(objects));
        dmtools::Put32(s, static_cast<uint32_t>(frames));
        return s;
    };
    // Some cases claim more data than they carry. "frame size past 32 bits" works out as
    // 0x2AAAAAAA × 49 + 48, above 2^32, and "huge frame count" asks for 0x7FFFFFFF frames of 48
    // bytes each.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"short header", good.substr(0, 10)},
        {"wrong magic", "G3DM" + good.substr(4)},
        {"no frames", header("G3DA", 0, 0)},
        {"negative frames", header("G3DA", 0, -3)},
        {"negative objects", header("G3DA", -1, 1) + std::string(200, '\0')},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"model records cut", good.substr(0, 12 + 40)},
        {"huge frame count", header("G3DA", 0, 0x7FFFFFFF) + std::string(64, '\0')},
        {"frame size past 32 bits", header("G3DA", 0x2AAAAAAA, 1) + std::string(64, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZVAnimTrack track;
        // Loading a good track first shows that a refused load also clears what was there.
        ASSERT_TRUE(LoadBytes(track, good));
        EXPECT_FALSE(LoadBytes(track, c.bytes));
        EXPECT_EQ(track.NumFrames, 0);
        EXPECT_EQ(track.NumObjects, 0);
        EXPECT_TRUE(track.Objects.empty());
        EXPECT_TRUE(track.FrameData.empty());
        // Applying a frame to a cleared track must add nothing to the scene.
        track.ApplyFrame(0, battle_.get());
        EXPECT_EQ(battle_->pObjects, nullptr);
    }
    // Objects 0 and trailing bytes are accepted: a camera-only track.
    ZVAnimTrack camera;
    // A track with no members and one 48-byte frame loads, and the trailing "tail" bytes are
    // ignored.
    EXPECT_TRUE(LoadBytes(camera, header("G3DA", 0, 1) + std::string(48, '\x01') + "tail"));
    camera.ApplyFrame(5, battle_.get());
    // Frame 5 wraps to the only frame. Every byte is 0x01, so z reads 0x01010101 in any byte
    // order.
    EXPECT_EQ(battle_->pCamera->Pos.z, 0x01010101);
}

TEST(G3daWriter, RefusesTracksItCannotStore)
{
    std::string out, why;
    dmtools::G3daTrack t = TwoByThree();
    // Cut to 7 characters so the checked writer accepts the track; the output keeps the same 522
    // bytes.
    t.models[1].names[0] = "abcdefg";
    EXPECT_TRUE(dmtools::WriteG3daChecked(t, out, why)) << why;
    EXPECT_EQ(out.size(), 522u);
    dmtools::G3daTrack noFrames = t;
    noFrames.frames.clear();
    EXPECT_FALSE(dmtools::WriteG3daChecked(noFrames, out, why));
    dmtools::G3daTrack longName = t;
    longName.models[1].names[2] = "abcdefgh";
    EXPECT_FALSE(dmtools::WriteG3daChecked(longName, out, why)) << "8 characters leave no terminator";
    // A frame with fewer poses than there are models is refused.
    t.frames[1].objects.pop_back();
    EXPECT_FALSE(dmtools::WriteG3daChecked(t, out, why));
}

}  // namespace
