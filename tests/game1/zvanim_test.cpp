// The animation screen: nothing before Build; a generated track played one frame per
// tick (frame n modulo the frame count) over the dust field; a second Build and the
// screen's end free what the first made.
#include "base/core/cvglobals.h"
#include "g3d/cvlayer_3d.h"
#include "g3d/g3dcamera.h"
#include "game1/zvanim.h"
#include "objects/zvanimtrack.h"
#include "objects/zvdrift.h"
#include "objects/zvscene.h"
#include "tests/game1/debriefingtest.h"
#include "tools/g3dawriter.h"

#include <fstream>

namespace {

// One unit in 16.16 fixed point, so f * kOne below is f whole units.
constexpr int32_t kOne = 0x10000;
constexpr int kFrames = 5;

// Two cast members of the sample models; the second is shown in the first three
// frames only; the camera steps back one unit a frame.
void WriteTrack(const char* name)
{
    dmtools::G3daTrack t;
    t.models = {{{"rock", "rock", "rock"}, {40 * kOne, 80 * kOne, 400 * kOne}},
                {{"mine", "mine", "mine"}, {40 * kOne, 80 * kOne, 400 * kOne}}};
    for (int f = 0; f < kFrames; ++f) {
        dmtools::G3daFrame frame;
        frame.objects = {{dmtools::G3daIdentity(), {f * kOne, 0, 20 * kOne}, 1},
                         {dmtools::G3daIdentity(), {3 * kOne, kOne, 12 * kOne}, static_cast<uint8_t>(f < 3)}};
        frame.camera = {0x40000000, 0, 0, 0, 0, 0x40000000, 0, 0x40000000, 0};
        // The camera moves to z = -f units, which the tick loop reads back as pCamera->Pos.z.
        frame.cameraPos = {0, 0, -f * kOne};
        t.frames.push_back(frame);
    }
    // Binary mode keeps the written bytes unchanged, and the temporary stream is flushed and
    // closed at the end of the statement, before Build opens the file.
    std::ofstream(name, std::ios::binary) << dmtools::WriteG3da(t);
}

// Counts the objects on the scene's pNext list, 0 when the list is empty.
int Listed(const ZVScene& scene)
{
    int n = 0;
    for (const G3DObject* o = scene.pObjects; o; o = o->pNext) ++n;
    return n;
}

using AnimTest = g1test::DebriefingTest;

TEST_F(AnimTest, PlaysAGeneratedTrackFrameByFrame)
{
    WriteTrack("anims/test.g3a");
    // Objects the game's table holds before the screen exists, compared after the screen's scope
    // ends.
    const int before = game->Objects.Count();
    {
        ZVAnim anim(&hd->display, "Anim");
        EXPECT_EQ(anim.Interval, 50);
        EXPECT_EQ(anim.pAnimation, nullptr);
        anim.Tick();
        EXPECT_EQ(anim.nFrame, 0) << "a tick before Build does nothing";
        anim.Activate(nullptr);
        EXPECT_EQ(anim.Windows.Count(), 0) << "activation builds nothing";
        EXPECT_EQ(anim.OnKey(CV_KEY_UP, 5, 27), 1);
        EXPECT_EQ(anim.OnStylus(CV_STYLUS_UP, 1, 1, -1), 1);

        anim.Build(L"anims/test.g3a");
        ASSERT_NE(anim.pScene, nullptr);
        ASSERT_EQ(anim.pAnimation->NumFrames, kFrames);
        EXPECT_EQ(anim.pScene->pCamera, anim.pCamera);
        EXPECT_EQ(anim.pScene->pOwner, anim.pView);
        EXPECT_EQ(anim.pCamera->Right - anim.pCamera->Left, 240);
        EXPECT_EQ(anim.pView->SizeX, 240u);
        EXPECT_NE(dynamic_cast<ZVDrift*>(anim.pScene->pObjects), nullptr) << "the dust field";
        // nFrame counts ticks from 1, and the frame shown is (tick - 1) % 5: tick 6 shows frame 0
        // with the camera at z 0, and tick 4 shows frame 3, which lists the dust field and one
        // member.
        for (int tick = 1; tick <= 12; ++tick) {
            anim.Tick();
            const int frame = (tick - 1) % kFrames;
            EXPECT_EQ(anim.nFrame, tick);
            EXPECT_EQ(anim.pCamera->Pos.z, -frame * int64_t{kOne}) << "tick " << tick;
            // The 1 is the dust field, which stays at the head of the list.
            EXPECT_EQ(Listed(*anim.pScene), 1 + (frame < 3 ? 2 : 1)) << "tick " << tick;
        }
        // Filling every pixel with 0xFFFF marks any pixel the paint leaves untouched.
        for (int y = 0; y < 272; ++y)
            for (int x = 0; x < 480; ++x) hd->Frame(x, y) = 0xFFFF;
        CvCurrentScreen = &anim;
        CvPaintScreen();
        int cleared = 0, lit = 0;
        for (int y = 0; y < 240; ++y) {
            for (int x = 0; x < 240; ++x) {
                cleared += hd->Frame(x, y) == 0;
                lit += hd->Frame(x, y) != 0 && hd->Frame(x, y) != 0xFFFF;
            }
        }
        // Over 90 % of the 57,600 view pixels, which is 51,840, must be cleared to 0.
        EXPECT_GT(cleared, 240 * 240 * 9 / 10) << "the view is cleared";
        EXPECT_GT(lit, 0) << "dust and the twinkling cast";
        EXPECT_EQ(hd->Frame(300, 100), 0xFFFF) << "nothing is drawn beside the 240 x 240 view";
        CvCurrentScreen = nullptr;

        // The count after the first Build, so a second Build that leaked its predecessor's objects
        // would raise it.
        const int built = game->Objects.Count();
        anim.Build(L"anims/test.g3a");
        EXPECT_EQ(anim.Windows.Count(), 1);
        EXPECT_EQ(game->Objects.Count(), built) << "the first build's dust and cast are gone";
        anim.Tick();
        anim.Tick();
    }
    // Leaving the block destroys the screen, which must give back everything its builds added.
    EXPECT_EQ(game->Objects.Count(), before);
    EXPECT_TRUE(capture.Boxes().empty()) << BoxTexts();
}

}  // namespace
