// Sprite effects: the billboard's zoom from size and depth, its culling, the centre
// pixel's depth rule and the sprite-set sizes; explosions that grow, fade and end with
// their animation; the shield flash's sixteen updates; particles; flashes that ride on
// an owner and end with it; and the sample effect sprites with their refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "base/sprites/cvsprite.h"
#include "objects/zvbitmap.h"
#include "objects/zvexplosion.h"
#include "objects/zvobject.h"
#include "objects/zvparticle.h"
#include "objects/zvshieldhit.h"
#include "plugins/script/vobjecttable.h"
#include "tests/g3d/g3dscenetest.h"
#include "tests/objects/zveffecthostdouble.h"
#include "tools/sampledata/effects.h"

namespace {

using g3dtest::kOne;

// Each test paints into the SceneTest frame through host_, which also records removals, broadcasts
// and sounds instead of acting on them.
class EffectsTest : public g3dtest::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // The sprites and sounds that the tests load by name come from this data set, written to
        // the working directory.
        ASSERT_TRUE(dmtools::WriteDataSet(".", dmtools::EffectData()));
        host_.SetCamera(camera_.get());
        // Draws land in frame_ through this paint data, and frame_ is what Lit() counts
        // afterwards.
        paint_ = CVPAINTDATA{16, 2, G3DFrameWidth * 2, frame_.data(), {}};
        host_.pPaintData = &paint_;
    }

    static std::unique_ptr<CVSPRITE> Load(const char* name)
    {
        auto sprite = std::make_unique<CVSPRITE>();
        // LoadA must report 1, so a missing file fails the test here rather than as an empty draw
        // later.
        EXPECT_EQ(sprite->LoadA(name, 1, 0), 1);
        return sprite;
    }
    static std::unique_ptr<ZVSpriteSet> Bursts()
    {
        auto set = std::make_unique<ZVSpriteSet>();
        // The three names give the set's three sizes; SpriteSetDrawsTheSizeForTheZoom shows that
        // index 0 is the full size and 1 and 2 are smaller.
        set->Load(dmtools::kBurstSprites[0], dmtools::kBurstSprites[1], dmtools::kBurstSprites[2]);
        return set;
    }
    // A billboard of the explosion sprite (32 pixels wide) at a fixed point.
    static std::unique_ptr<ZVBitmap> At(int64_t x, int64_t y, int64_t z, int32_t size, int32_t scale,
                                        const G3DCamera* camera)
    {
        const G3DPosition p(x, y, z);
        return std::make_unique<ZVBitmap>(Load(dmtools::kExplosionSprite), &p, nullptr, nullptr, size, scale, camera,
                                          nullptr, nullptr);
    }
    void Clear()
    {
        // Clears both the frame and the depth buffer, so each draw is judged alone.
        std::fill(frame_.begin(), frame_.end(), uint16_t(0));
        ClearZ();
    }
    bool DrawsAnything(ZVBitmap& b)
    {
        Clear();
        b.Draw(&host_, camera_.get());
        return Lit() > 0;
    }

    VObjectTable table_;
    VObjectTable::Scope scope_{table_};
    dmtest::EffectHostDouble host_;
    CVPAINTDATA paint_{};
};

TEST_F(EffectsTest, ZoomComesFromSizeAndDepth)
{
    // Zoom 1024 is one to one, and the zoom follows size and scale and falls with depth. For
    // example, size 8.0 at depth 1024.0 with scale 2048 gives 1024 / 4 / 4 = 64: a quarter the
    // size at four times the depth.
    struct Case {
        int32_t size, z, scale;
        uint32_t zoom;
    } cases[] = {
        {32 * kOne, 256 * kOne, 2048, 1024},  // 32 pixels for a 32-pixel picture
        {32 * kOne, 512 * kOne, 2048, 512},   // twice as deep, half the size
        {32 * kOne, 256 * kOne, 1024, 512},   // the extra scale halves it
        {8 * kOne, 1024 * kOne, 2048, 64},    // 2 pixels
        {8 * kOne, 1024 * kOne, 512, 16},     // half a pixel: scaled, but too small to show
        {32 * kOne, 256 * kOne, 4096, 2048},
    };
    for (const Case& c : cases) {
        auto b = At(0, 0, c.z, c.size, c.scale, camera_.get());
        // Drawing is expected exactly when the zoom reaches 32, so the case of 16 is scaled yet
        // shows nothing.
        EXPECT_EQ(DrawsAnything(*b), c.zoom >= 32) << c.zoom;
        EXPECT_EQ(b->Sprite->Zoom, c.zoom);
        // A point on the camera's axis projects to the camera centre.
        EXPECT_EQ(b->Sprite->PosX, camera_->CenterX);
        EXPECT_EQ(b->Sprite->PosY, camera_->CenterY);
    }
    // A size that projects to less than a pixel gives zoom 0: nothing is drawn.
    auto tiny = At(0, 0, 1000 * kOne, kOne, 2048, camera_.get());
    EXPECT_FALSE(DrawsAnything(*tiny));
    EXPECT_EQ(tiny->Sprite->Zoom, 0u);
}

TEST_F(EffectsTest, NearAndFarBillboardsAreCulled)
{
    // An empty clip rectangle: no depth test, only the culling decides. (Inside the clip
    // rectangle a billboard deeper than 1024.0 always fails the 16-bit depth test.)
    const G3DRect saved = G3DClipRect;
    G3DClipRect = G3DRect{0, 0, 0, 0};
    // 0x1999 is the first depth at or beyond 0.1 in 16.16. 0x10000000 is 4096.0, the far limit,
    // and the x case shows the same limit on another axis.
    struct Case {
        int64_t x, z;
        int32_t size;
        bool drawn;
    } cases[] = {
        {0, 0x1998, kOne / 16, false},             // just before 0.1
        {0, 0x1999, kOne / 16, true},              // at 0.1
        {0, 0x10000000, 0x10000000, true},         // 4096.0 away
        {0, 0x10000001, 0x10000000, false},        // just beyond
        {0x10000001, 256 * kOne, 32 * kOne, false},  // beyond on another axis
        {0, -256 * kOne, 32 * kOne, false},        // behind the camera
    };
    for (const Case& c : cases) {
        auto b = At(c.x, 0, c.z, c.size, 2048, camera_.get());
        // A culled billboard is left unscaled, so its zoom keeps whatever it held before Draw.
        const uint32_t before = b->Sprite->Zoom;
        EXPECT_EQ(DrawsAnything(*b), c.drawn) << c.x << " " << c.z;
        if (!c.drawn) {
            EXPECT_EQ(b->Sprite->Zoom, before) << "not even scaled";
        }
    }
    // G3DClipRect is global renderer state, so it is put back for the tests that follow.
    G3DClipRect = saved;
}

TEST_F(EffectsTest, OnlyTheCentrePixelMeetsTheDepthBuffer)
{
    // Size 32.0 at depth 256.0: its depth is (256.0 - 16.0) >> 10 = 0x3C00.
    auto b = At(0, 0, 256 * kOne, 32 * kOne, 2048, camera_.get());
    // The index of the camera's centre pixel in the row-major depth buffer.
    const size_t centre = static_cast<size_t>(camera_->CenterY) * G3DFrameWidth + camera_->CenterX;
    // The billboard is drawn only when the stored depth at the centre is strictly greater than its
    // 0x3C00. The rest of the buffer never matters, and a draw is always whole.
    struct Case {
        uint16_t centreDepth, elsewhere;
        bool drawn;
    } cases[] = {
        {0x3C00, 0xFFFF, false},  // as near as the billboard: hidden
        {0x3C01, 0xFFFF, true},
        {0x3C01, 0, true},        // everything else nearer: still drawn whole
        {0, 0xFFFF, false},
    };
    size_t whole = 0;
    for (const Case& c : cases) {
        std::fill(frame_.begin(), frame_.end(), uint16_t(0));
        // Fills the whole depth buffer first, then sets the centre alone.
        std::fill_n(G3DZBuffer, frame_.size(), c.elsewhere);
        G3DZBuffer[centre] = c.centreDepth;
        b->Draw(&host_, camera_.get());
        EXPECT_EQ(Lit() > 0, c.drawn) << c.centreDepth << " " << c.elsewhere;
        // The first drawn case fixes the pixel count that every later drawn case must match.
        if (c.drawn && whole == 0)
            whole = Lit();
        if (c.drawn) {
            EXPECT_EQ(Lit(), whole) << "drawn whole";
        }
        EXPECT_EQ(G3DZBuffer[centre], c.centreDepth) << "the z-buffer is not written";
    }
    // A centre outside the renderer's clip rectangle is always drawn.
    const G3DRect saved = G3DClipRect;
    // Moving the clip's left edge one past the centre puts the centre outside. With the depth
    // buffer all 0, the nearest value, the billboard still shows.
    G3DClipRect.left = static_cast<uint16_t>(camera_->CenterX + 1);
    std::fill_n(G3DZBuffer, frame_.size(), uint16_t(0));
    b->Draw(&host_, camera_.get());
    EXPECT_GT(Lit(), 0u);
    G3DClipRect = saved;
}

TEST_F(EffectsTest, SpriteSetDrawsTheSizeForTheZoom)
{
    // 16 pixels on screen against the 32-pixel full size: zoom = scale / 4.
    struct Case {
        // The zoom is taken against the sprite chosen. Scale 1600 is 400 against the full 32
        // pixels but 800 against sprite 1, which is therefore half size. Scale 800 is 200 against
        // the full sprite and 800 against sprite 2, a quarter size. Scale 2400 stays on the full
        // sprite at 600.
        int32_t scale;
        int size;
        uint32_t zoom;
    } cases[] = {{800, 2, 800}, {1600, 1, 800}, {2400, 0, 600}, {1024, 2, 1024}, {2048, 1, 1024}};
    for (const Case& c : cases) {
        const G3DPosition p(0, 0, 256 * kOne);
        ZVBitmap b(nullptr, &p, nullptr, nullptr, 16 * kOne, c.scale, camera_.get(), Bursts(), nullptr);
        // The alpha set on the bitmap is copied to the sprite that is drawn.
        b.Alpha = 20;
        EXPECT_TRUE(DrawsAnything(b)) << c.scale;
        CVSPRITE* drawn = b.SpriteSet->Sprite(c.size);
        EXPECT_EQ(drawn->Zoom, c.zoom) << c.scale;
        EXPECT_EQ(drawn->Alpha, 20);
        EXPECT_EQ(drawn->PosX, camera_->CenterX);
    }
    // A zoom that rounds to 0 draws nothing.
    {
        const G3DPosition far(0, 0, 1000 * kOne);
        // Size 0.25 at depth 1000.0 gives zoom 0 even against the smallest sprite, index 2.
        ZVBitmap tiny(nullptr, &far, nullptr, nullptr, kOne / 4, 2048, camera_.get(), Bursts(), nullptr);
        EXPECT_FALSE(DrawsAnything(tiny));
        EXPECT_EQ(tiny.SpriteSet->Sprite(2)->Zoom, 0u);
    }
    // A set that lacks the size chosen draws nothing.
    const G3DPosition p(0, 0, 256 * kOne);
    auto partial = Bursts();
    ZVBitmap b(nullptr, &p, nullptr, nullptr, 16 * kOne, 800, camera_.get(),
               std::make_unique<ZVSpriteSet>(new CVSPRITE(partial->Sprite(0)), nullptr, nullptr), nullptr);
    EXPECT_FALSE(DrawsAnything(b));
}

TEST_F(EffectsTest, ExplosionFadesOutAndEndsWithItsAnimation)
{
    const G3DPosition p(0, 0, 256 * kOne);
    // As the checks read the numbers, Scale starts at 512 and grows by 15 per update, and Alpha
    // and Countdown start at 32 and drop by one per update down to 0.
    ZVExplosion e(Load(dmtools::kExplosionSprite), &p, nullptr, nullptr, 32 * kOne, 512, 32, camera_.get(), 15, 1,
                  "fireball", 0);
    EXPECT_EQ(e.Sprite->Alpha, 32);
    ASSERT_NE(e.Sprite->Anim, -1);
    int updates = 0;
    for (;;) {
        // The animation state is read before Update, because the update that ends the effect
        // returns 0.
        const bool running = e.Sprite->Anim != -1;
        const int result = e.Update(&host_, camera_.get());
        ++updates;
        EXPECT_EQ(e.Scale, 512 + 15 * updates);
        EXPECT_EQ(e.Sprite->Alpha, std::max(0, 32 - updates)) << updates;
        EXPECT_EQ(e.Countdown, std::max(0, 32 - updates));
        // Update returns 0 only once the animation has ended, and by then the fade has long
        // reached 0.
        if (result == 0) {
            EXPECT_FALSE(running) << "removed only once the animation has ended";
            break;
        }
        EXPECT_TRUE(running);
        EXPECT_TRUE(host_.removed.empty());
        ASSERT_LT(updates, 100);
    }
    EXPECT_GT(updates, 32) << "the animation outlasts the fade";
    EXPECT_EQ(host_.removed, std::vector<G3DObject*>{&e});
    // With the last argument 0 the explosion does not notify, so nothing is broadcast at its end.
    EXPECT_TRUE(host_.broadcasts.empty()) << "a hit flash tells nobody";
}

TEST_F(EffectsTest, NotifyingExplosionBroadcastsItsEnd)
{
    // Only "blast" runs for several updates, while a null or unknown name ends at the first
    // update. The notify field alone decides whether the end is broadcast.
    struct Case {
        const char* animation;
        int32_t notify;
    } cases[] = {{"blast", 1}, {"blast", 0}, {nullptr, 1}, {"none such", 1}};
    for (const Case& c : cases) {
        host_.broadcasts.clear();
        host_.removed.clear();
        ZVExplosion e(Load(dmtools::kExplosionSprite), nullptr, nullptr, nullptr, kOne, 512, 32, camera_.get(), 15, 1,
                      c.animation, c.notify);
        int updates = 1;
        // updates counts every call, including the final one that returns 0.
        while (e.Update(&host_, camera_.get()) != 0)
            ASSERT_LT(++updates, 100);
        if (!c.animation || std::string(c.animation) != "blast") {
            EXPECT_EQ(updates, 1) << "no animation: ended at once";
        }
        ASSERT_EQ(host_.broadcasts.size(), c.notify ? 1u : 0u);
        if (c.notify) {
            EXPECT_EQ(host_.broadcasts[0].source, nullptr);
            // The end is broadcast as type 7, with no source and the explosion itself as the other
            // object.
            EXPECT_EQ(host_.broadcasts[0].type, 7);
            EXPECT_EQ(host_.broadcasts[0].other, &e);
        }
        // The explosion is removed from the host exactly once, whether it notifies or not.
        EXPECT_EQ(host_.removed.size(), 1u);
    }
    // Without a sprite there is nothing to animate: it ends at its first update.
    ZVExplosion bare(nullptr, nullptr, nullptr, nullptr, kOne, 512, 32, camera_.get(), 15, 1, "blast", 0);
    EXPECT_EQ(bare.Update(&host_, camera_.get()), 0);
    // With no sprite, the bare explosion also draws nothing.
    EXPECT_FALSE(DrawsAnything(bare));
}

TEST_F(EffectsTest, ShieldFlashLivesSixteenUpdates)
{
    ZVShieldHit s(Load(dmtools::kHitSprite), nullptr, nullptr, nullptr, kOne, 512, camera_.get());
    EXPECT_EQ(s.Counter, 64);
    // Alpha rises from 32 to 48 over updates 3 to 5 and falls back to 32 by update 9. The phase
    // advances every third update, from 0 to 4.
    const int alphas[15] = {32, 32, 36, 42, 48, 44, 40, 36, 32, 32, 32, 32, 32, 32, 32};
    const int phases[15] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(s.Update(&host_, camera_.get()), 1) << i;
        EXPECT_EQ(s.Sprite->Alpha, alphas[i]) << i;
        EXPECT_EQ(s.Sprite->Phase, phases[i]) << i;
    }
    EXPECT_TRUE(host_.removed.empty());
    // The sixteenth update ends the flash with alpha back at 32, and removes it from the host.
    EXPECT_EQ(s.Update(&host_, camera_.get()), 0);
    EXPECT_EQ(s.Sprite->Alpha, 32);
    EXPECT_EQ(host_.removed, std::vector<G3DObject*>{&s});
}

TEST_F(EffectsTest, FlashRidesOnItsOwnerAndEndsWithIt)
{
    auto owner = std::make_unique<ZVObject>();
    owner->Pos.Set(10 * kOne, 20 * kOne, 30 * kOne);
    G3DMatRotY(owner->Orientation, 1024);  // a quarter turn: its x axis is world -z
    const G3DVector offset(2 * kOne, 0, 0);
    ZVExplosion flash(Load(dmtools::kHitSprite), nullptr, &offset, owner.get(), kOne, 512, 32, camera_.get(), 15, 1,
                      "spark", 0);
    // The expected position is the offset turned by the owner's orientation, plus the owner's
    // position.
    G3DVector turned = offset;
    turned.Mul(owner->Orientation);
    EXPECT_EQ(flash.Pos.x, 10 * kOne + turned.x);
    EXPECT_EQ(flash.Pos.z, 30 * kOne + turned.z);
    owner->Pos.x += 5 * kOne;
    // Draw re-reads the owner's position, so moving the owner by 5.0 moves the flash by the same
    // amount.
    flash.Draw(&host_, camera_.get());
    EXPECT_EQ(flash.Pos.x, 15 * kOne + turned.x) << "follows the owner";

    // An event about another object leaves it; event 2 for the owner ends it.
    ZVObject other;
    // Event 2 about an object that is not the owner leaves the flash alive.
    flash.OnEvent(&host_, 2, 0, 0, &other);
    EXPECT_EQ(flash.Alive, 1);
    ZVExplosion second(Load(dmtools::kHitSprite), nullptr, nullptr, owner.get(), kOne, 512, 32, camera_.get(), 15, 1,
                       "spark", 0);
    // Without an offset, the flash sits at the owner's centre.
    EXPECT_EQ(second.Pos.x, owner->Pos.x) << "no offset: at the centre";
    second.OnEvent(&host_, 2, 0, 0, owner.get());
    EXPECT_EQ(second.Alive, 0);
    // An ended flash returns 0 at its next update, like any finished effect.
    EXPECT_EQ(second.Update(&host_, camera_.get()), 0);

    // An owner deleted without the event: the flash draws nothing and ends at its
    // next update (the sanitizer sees no access to the gone owner).
    owner.reset();
    EXPECT_FALSE(DrawsAnything(flash));
    EXPECT_EQ(flash.Update(&host_, camera_.get()), 0);
    // The removals follow the order of the updates that returned 0.
    EXPECT_EQ(host_.removed, (std::vector<G3DObject*>{&second, &flash}));
}

TEST_F(EffectsTest, ViewChangeReadsTheClipAgain)
{
    auto b = At(0, 0, 256 * kOne, 32 * kOne, 2048, camera_.get());
    EXPECT_EQ(b->Clip.Right, camera_->Right);
    // These limits differ from the fixture camera's, so the clip that is read again can be told
    // from the old one.
    G3DCamera narrow(10, 100, 20, 200, 1365, 1365, 256);
    host_.SetCamera(&narrow);
    // Event 5 reads the clip again from the host's current camera, sets its origin to 0 and
    // returns 1.
    EXPECT_EQ(b->OnEvent(&host_, 5, 0, 0, nullptr), 1);
    EXPECT_EQ(b->Clip.OriginX, 0);
    EXPECT_EQ(b->Clip.Top, 10);
    EXPECT_EQ(b->Clip.Bottom, 100);
    EXPECT_EQ(b->Clip.Left, 20);
    EXPECT_EQ(b->Clip.Right, 200);
    // host_ keeps the camera it was given, and narrow goes out of scope with the test, so the
    // fixture camera is put back.
    host_.SetCamera(camera_.get());
}

TEST_F(EffectsTest, ParticleDriftsFadesAndEnds)
{
    const G3DPosition p(0, 0, 100 * kOne);
    ZVParticle particle(Load(dmtools::kHitSprite), &p, G3DVector(kOne, 0, -kOne), 6, kOne, 512, camera_.get());
    // Alpha is half the remaining life, rounded down: a life of 6 gives 3, then 5, 4, 3, 2 and 1
    // give 2, 2, 1, 1 and 0.
    EXPECT_EQ(particle.Sprite->Alpha, 3);
    const int alphas[5] = {2, 2, 1, 1, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(particle.Update(&host_, camera_.get()), 1);
        // Each update adds the velocity (1, 0, -1) to the position.
        EXPECT_EQ(particle.Pos.x, (i + 1) * kOne);
        EXPECT_EQ(particle.Pos.z, (99 - i) * kOne);
        EXPECT_EQ(particle.Sprite->Alpha, alphas[i]);
    }
    // The sixth update ends the particle and removes it from the host.
    EXPECT_EQ(particle.Update(&host_, camera_.get()), 0);
    EXPECT_EQ(host_.removed, std::vector<G3DObject*>{&particle});
}

TEST_F(EffectsTest, ExplosionWithSoundPlaysAndRescalesIt)
{
    const G3DPosition p(0, 0, 256 * kOne);
    ZVExplosionWithSnd e(&host_, Load(dmtools::kExplosionSprite), &p, kOne, 512, 32, camera_.get(), 15, 1, "blast", 0,
                         dmtools::kLongDeathSound, 90);
    // The sound starts once, at construction, and the channel the host hands back is kept for the
    // updates.
    ASSERT_EQ(host_.sounds.size(), 1u);
    EXPECT_EQ(host_.sounds[0].object, &e);
    EXPECT_EQ(host_.sounds[0].file, dmtools::kLongDeathSound);
    EXPECT_EQ(host_.sounds[0].volume, 90);
    int updates = 1;
    while (e.Update(&host_, camera_.get()) != 0)
        ASSERT_LT(++updates, 100);
    // There is one volume update per update, the final one included, on the same channel and at
    // the same volume.
    ASSERT_EQ(host_.volumeUpdates.size(), static_cast<size_t>(updates));
    EXPECT_EQ(host_.volumeUpdates.back().channel, host_.sounds[0].channel);
    EXPECT_EQ(host_.volumeUpdates.back().volume, 90);
    // On a plain 3D scene an effect has no host: nothing plays, and it still ends.
    G3DScene plain(nullptr);
    ZVExplosionWithSnd quiet(&plain, Load(dmtools::kExplosionSprite), &p, kOne, 512, 32, camera_.get(), 15, 1,
                             nullptr, 1, dmtools::kLongDeathSound, 90);
    EXPECT_EQ(quiet.Channel, -1);
    EXPECT_EQ(quiet.Update(&plain, camera_.get()), 0);
}

TEST(EffectSampleData, RefusesHitAndExplosionSpritesThatCannotEnd)
{
    const std::vector<dmtools::EffectSprite> sample = dmtools::SampleEffectSprites();
    // Every sample sprite is accepted as given.
    for (const auto& s : sample)
        EXPECT_EQ(dmtools::RefuseEffectSprite(s), "") << s.name;
    const dmtools::DataSet set = dmtools::EffectData();
    // The data set holds each named sprite, sound and picture file exactly once.
    for (const char* name : {dmtools::kHitSprite, dmtools::kExplosionSprite, dmtools::kBurstSprites[2],
                             dmtools::kHitSound, dmtools::kShortDeathSound, dmtools::kLongDeathSound, "fx/hit.bmp"})
        EXPECT_EQ(set.count(name), 1u) << name;

    // Hit and explosion sprites need an animation, while the burst set needs none. A looping
    // animation is refused, and so is an intro naming phase 'F', while "A@E" is accepted.
    struct Case {
        int sprite;  // 0 hit, 1 explosion, 2 burst
        std::vector<dmtools::SpriteAnimation> animations;
        const char* reason;  // part of the refusal, or "" for accepted
    } cases[] = {
        {0, {}, "has no animations"},
        {1, {}, "has no animations"},
        {2, {}, ""},
        {1, {{.name = "boom", .intro = "AB", .loop = "C"}}, "loops"},
        {0, {{.name = "spark", .intro = "ABF"}}, "names a phase 'F'"},
        {0, {{.name = "spark", .intro = "A@E"}}, ""},
    };
    for (const Case& c : cases) {
        dmtools::EffectSprite s = sample[static_cast<size_t>(c.sprite)];
        s.description.animations = c.animations;
        const std::string why = dmtools::RefuseEffectSprite(s);
        dmtools::DataSet out;
        std::string written;
        // Writing succeeds exactly when RefuseEffectSprite finds nothing to refuse, so the writer
        // and the check agree.
        EXPECT_EQ(dmtools::WriteEffectSprite(s, out, written), why.empty());
        if (*c.reason == 0) {
            EXPECT_EQ(why, "") << s.name;
            continue;
        }
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        // A refused sprite writes nothing into the set.
        EXPECT_TRUE(out.empty());
    }
}

}  // namespace
