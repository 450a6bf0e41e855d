// Sprite sets: the size chosen for a zoom and what the chosen sprite is given,
// loading three descriptions, taking over existing sprites, and freeing them once.
#include "objects/zvspriteset.h"

#include <gtest/gtest.h>

#include "base/sprites/cvsprite.h"
#include "tests/base/sprites/stocktest.h"
#include "tools/sprwriter.h"

namespace {

// The cases expect zooms up to 256 to pick the smallest sprite (index 2) drawn at four times the
// zoom, 400 and 512 the middle one (index 1) at twice the zoom, and 600 or more the largest (index
// 0) at the zoom itself, so 200 gives 800 and 400 also gives 800.
TEST(SpriteSet, SelectPicksTheSizeForTheZoom)
{
    // The set takes the three sprites, and nothing in this test deletes them, so destroying the
    // set is what releases them.
    ZVSpriteSet set(new CVSPRITE, new CVSPRITE, new CVSPRITE);
    struct Case {
        int32_t zoom;
        int size;
        uint32_t drawnZoom;
    } cases[] = {
        {200, 2, 800}, {256, 2, 1024}, {400, 1, 800}, {512, 1, 1024}, {600, 0, 600}, {0, 2, 0}, {2048, 0, 2048},
    };
    for (const Case& c : cases) {
        CVSPRITE* chosen = set.Select(c.zoom, 17, -4, 0x114);
        ASSERT_EQ(chosen, set.Sprite(c.size)) << c.zoom;
        EXPECT_EQ(chosen->Zoom, c.drawnZoom) << c.zoom;
        EXPECT_EQ(chosen->PosX, 17);
        EXPECT_EQ(chosen->PosY, -4);
        EXPECT_EQ(chosen->Alpha, 0x14);  // the low byte
    }
    // A set without the size chosen answers null.
    ZVSpriteSet partial(new CVSPRITE, nullptr, nullptr);
    // Only the largest sprite exists, so only a zoom above 512 finds one, and the middle and small
    // sizes answer null instead of using another size.
    EXPECT_EQ(partial.Select(600, 0, 0, 32), partial.Sprite(0));
    EXPECT_EQ(partial.Select(400, 0, 0, 32), nullptr);
    EXPECT_EQ(partial.Select(200, 0, 0, 32), nullptr);
}

class SpriteSetLoad : public stocktest::StockTest {
protected:
    // Writes square bitmaps of 32, 16 and 8 pixels, each with a sprite description pointing at it,
    // in large, middle, small order to match the set's indices 0 to 2.
    SpriteSetLoad()
    {
        const int sides[3] = {32, 16, 8};
        const char* names[3] = {"fx/burst_l", "fx/burst_m", "fx/burst_s"};
        for (int i = 0; i < 3; ++i) {
            const std::string base = names[i];
            dmtest::WriteFile(base + ".bmp", stocktest::Bmp(sides[i], sides[i]));
            dmtest::WriteFile(base + ".spr", dmtools::WriteSpr({.bmp = base + ".bmp"}));
        }
    }
};

TEST_F(SpriteSetLoad, LoadsThreeDescriptionsAndFreesThem)
{
    ZVSpriteSet set;
    set.Load("fx/burst_l.spr", "fx/burst_m.spr", "fx/burst_s.spr");
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(set.Sprite(i), nullptr);
        ASSERT_NE(set.Sprite(i)->pBase, nullptr);
        // Each loaded base is counted exactly once in the sprite stock while the set holds it.
        EXPECT_EQ(Count(*CvSpriteStock, set.Sprite(i)->pBase), 1);
    }
    // Index 0 is the 32-pixel file and index 2 the 8-pixel one, so Load keeps the order of its
    // arguments.
    EXPECT_EQ(set.Sprite(0)->SizeX, 32u);
    EXPECT_EQ(set.Sprite(2)->SizeX, 8u);
    // Free empties every slot, which is why the second Free below has nothing to do.
    set.Free();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(set.Sprite(i), nullptr);
    set.Free();  // nothing left to free
}

TEST_F(SpriteSetLoad, MissingDescriptionIsFatal)
{
    ZVSpriteSet set;
    // The middle file was never written, so Load takes the fatal path, and the message box text
    // names the failed open.
    DM_EXPECT_FATAL(set.Load("fx/burst_l.spr", "fx/none.spr", "fx/burst_s.spr"), 1);
    EXPECT_NE(LastBox().find(L"Failed to open file:"), std::wstring::npos);
}

TEST_F(SpriteSetLoad, TakenSpritesGoWithTheSet)
{
    auto* large = new CVSPRITE;
    // LoadA answers 1 on success, and the base pointer is kept before the set takes the sprite so
    // it can still be counted after the set is gone.
    ASSERT_EQ(large->LoadA("fx/burst_l.spr", 1, 0), 1);
    CVSPRITEBASE* base = large->pBase;
    {
        ZVSpriteSet set(large, nullptr, nullptr);
        EXPECT_EQ(Count(*CvSpriteStock, base), 1);
    }
    EXPECT_EQ(Count(*CvSpriteStock, base), -1);  // released with the set's sprite
}

}  // namespace
