/*
 * Exercises sprite groups inside a sprite layer. Members are placed at the group position plus
 * their offsets, scaled by the group zoom and shifted by the group origin. The tests also cover
 * stored positions, calls forwarded to every member, hit tests, and deleting groups and sprites.
 * The fixture builds a 320 × 120 window with a solid background and a sprite layer, and a group of
 * three 10 × 6 red hit-box sprites at x offsets 0, 67 and 145, y 3, z 1 and zoom 1024. AddGroup
 * puts them in the layer and returns 3, the member count.
 */
#include "modules/layers/2dsprite/cvlayer_sprites.h"

#include "modules/layers/solid/cvlayer_solid.h"
#include "tests/modules/layers/support/layertarget.h"
#include "tests/modules/layers/support/stockscope.h"

#include <gtest/gtest.h>

namespace {

using dmtest::FrameWindow;
using dmtest::MakeSprite;

constexpr uint16_t kBack = 0x0841;
constexpr uint16_t kRed = 0xF800;

class SpriteGroupTest : public ::testing::Test {
protected:
    SpriteGroupTest() : w(320, 120, kBack)
    {
        auto* solid = new CVLAYER_SOLID;
        solid->SetColor(kBack);
        w.window.AddLayer(solid, 0);
        layer = new CVLAYER_SPRITES;
        w.window.AddLayer(layer, 1);
        w.PaintAll();
        group = new CVSPRITEGROUP;
        for (int x : {0, 67, 145}) {
            CVSPRITE* s = MakeSprite(10, 6, kRed, HIT_BOX);
            sprites.push_back(s);
            group->Add(s, x, 3, 1, 1024);
        }
        EXPECT_EQ(layer->AddGroup(group), 3);
    }
    dmtest::StockScope stocks;
    FrameWindow w;
    CVLAYER_SPRITES* layer;
    CVSPRITEGROUP* group;
    std::vector<CVSPRITE*> sprites;
};

TEST_F(SpriteGroupTest, MembersStandAtTheGroupPositionPlusTheirZoomedOffsets)
{
    for (CVSPRITE* s : sprites) {
        EXPECT_EQ(s->pLayer, layer);
        // Adding the group leaves every member at x 0, offsets included, until a group position is
        // set.
        EXPECT_EQ(s->PosX, 0);
    }
    // Group at (10, 50): x is 10 plus the offset (10, 77, 155), y is 50 + 3 = 53, and z stays the
    // offset 1.
    layer->SetGroupPos(group, 10, 50, 0);
    EXPECT_EQ(sprites[0]->PosX, 10);
    EXPECT_EQ(sprites[1]->PosX, 77);
    EXPECT_EQ(sprites[2]->PosX, 155);
    EXPECT_EQ(sprites[2]->PosY, 53);
    EXPECT_EQ(sprites[2]->PosZ, 1);
    // At zoom 512, x offsets are halved and truncated (67 to 33, 145 to 72), giving 43 and 82.
    // Each member's own zoom becomes 512 as well.
    layer->SetGroupZoom(group, 512);
    EXPECT_EQ(sprites[0]->PosX, 10);
    EXPECT_EQ(sprites[1]->PosX, 43);
    EXPECT_EQ(sprites[2]->PosX, 82);
    EXPECT_EQ(sprites[2]->PosY, 52);  // y rounds: 3 * 512 / 1024 = 1.5
    EXPECT_EQ(sprites[1]->Zoom, 512u);
    // The origin shifts every offset.
    group->SetOrigin(67, 0, 1);
    layer->SetGroupZoom(group, 1024);
    EXPECT_EQ(sprites[1]->PosX, 10);
    EXPECT_EQ(sprites[0]->PosX, 10 - 67);
    EXPECT_EQ(sprites[0]->PosZ, 0);
}

TEST_F(SpriteGroupTest, NegativeOffsetsTruncateInXAndRoundInY)
{
    group->SetOrigin(0, 0, 0);
    // Offsets of -3 at zoom 512: x is -1.5 truncated to -1, while y takes (-1536 + 512) / 1024,
    // which truncates to -1.
    group->SetMemberPos(sprites[0], -3, -3, 0);
    int x = 0, y = 0;
    group->GetMemberPos(sprites[0], &x, &y, nullptr);
    EXPECT_EQ(x, -3);
    group->GetMemberPos(nullptr, &x, &y, nullptr);
    group->Zoom = 512;
    layer->SetGroupPos(group, 0, 0, 0);
    EXPECT_EQ(sprites[0]->PosX, -1);  // -1.5 toward zero
    EXPECT_EQ(sprites[0]->PosY, -1);  // (-1536 + 512) / 1024 toward zero
}

TEST_F(SpriteGroupTest, StoreAndRestorePositions)
{
    layer->SetGroupPos(group, 10, 50, 0);
    // After StorePositions, GetMemberPos reads the stored x 77, not the offset 67;
    // RestorePositions writes that stored x back over the hand-set 5.
    group->StorePositions();
    int x = 0;
    group->GetMemberPos(sprites[1], &x, nullptr, nullptr);
    EXPECT_EQ(x, 77);
    sprites[1]->PosX = 5;
    group->RestorePositions();
    EXPECT_EQ(sprites[1]->PosX, 77);
}

TEST_F(SpriteGroupTest, MemberwiseForwardsAndGroupAlpha)
{
    group->AddFlags(ALPHA_LAYER);
    // Members read 0x14 after SetAlpha(0x114). AddAlpha(100) stops at 32 and returns 1;
    // AddAlpha(1) at 32 changes nothing and returns 0.
    group->SetAlpha(0x114);
    EXPECT_EQ(sprites[2]->Alpha, 0x14);
    EXPECT_EQ(group->AddAlpha(100), 1);
    EXPECT_EQ(sprites[0]->Alpha, 32);
    EXPECT_EQ(group->AddAlpha(1), 0);
    layer->SetGroupAlpha(group, 7);
    EXPECT_EQ(group->Alpha, 7);
    EXPECT_EQ(sprites[1]->Alpha, 7);
    group->Show(0);
    EXPECT_FALSE(sprites[0]->IsVisible());
    group->ClearFlags(ALPHA_LAYER);
    EXPECT_FALSE(sprites[0]->Flags & ALPHA_LAYER);
    // SetZoom on the group forwards to the members but leaves the group's own Zoom at 1024.
    group->SetZoom(2048);
    EXPECT_EQ(sprites[2]->Zoom, 2048u);
    EXPECT_EQ(group->Zoom, 1024);
}

TEST_F(SpriteGroupTest, HitTestsLastAddedFirstWithOrWithoutExcludedSprite)
{
    layer->SetGroupPos(group, 10, 50, 0);
    // At group position (10, 50), member 1 spans x 77..86 and y 53..58, and is the only one under
    // (80, 54). Excluding member 0 changes nothing, while excluding member 1 leaves no hit.
    EXPECT_EQ(group->HitTest(80, 54, nullptr), sprites[1]);
    EXPECT_EQ(group->HitTest(80, 54, sprites[0]), sprites[1]);
    EXPECT_EQ(group->HitTest(80, 54, sprites[1]), nullptr);
    EXPECT_EQ(group->HitTest(0, 0, nullptr), nullptr);
    EXPECT_EQ(group->HitTestNear(80, 54, nullptr), sprites[1]);
    sprites[2]->Flags = HIT_DIAMOND;
    // Diamond around the centre (160, 56), half width 5.
    EXPECT_EQ(group->HitTestNear(162, 58, nullptr), sprites[2]);
    EXPECT_EQ(group->HitTestNear(163, 59, nullptr), nullptr);
    // With its flags cleared, member 0 has no hit bit left, so a point inside its box misses.
    sprites[0]->Flags = 0;
    EXPECT_EQ(group->HitTest(12, 54, nullptr), nullptr);
}

TEST_F(SpriteGroupTest, DeletingAGroupLeavesTheOtherSpritesAndGroups)
{
    // A loose sprite and a second group stay in place when the first group is deleted: one group
    // and two sprites remain, and the loose one still draws.
    CVSPRITE* loose = MakeSprite(4, 4, kRed);
    layer->AddSprite(loose, 200, 10, 0, 0, 0, 0);
    auto* other = new CVSPRITEGROUP;
    CVSPRITE* member = MakeSprite(4, 4, kRed);
    other->Add(member, 0, 0, 0, 1024);
    layer->AddGroup(other);
    layer->SetGroupPos(group, 10, 50, 0);
    w.Paint();
    EXPECT_EQ(w.frame.At(80, 54), kRed);
    layer->DeleteGroup(group);
    EXPECT_EQ(layer->Groups.Count(), 1);
    EXPECT_EQ(layer->Sprites.Count(), 2);
    w.Paint();
    EXPECT_EQ(w.frame.At(80, 54), kBack);
    EXPECT_EQ(w.frame.At(201, 11), kRed);
    EXPECT_EQ(other->GetCount(), 1);
}

TEST_F(SpriteGroupTest, DeletedSpritesLeaveTheirGroups)
{
    // A sprite deleted from the layer leaves its group. DeleteAllSprites empties the group, but
    // the group itself stays, and later group calls only touch the members left.
    layer->DeleteSprite(sprites[1]);
    EXPECT_EQ(group->GetCount(), 2);
    layer->SetGroupPos(group, 1, 1, 0);  // touches only the two left
    layer->DeleteAllSprites();
    EXPECT_EQ(group->GetCount(), 0);
    layer->SetGroupZoom(group, 2048);
}

TEST_F(SpriteGroupTest, DeleteSpritesEmptiesTheGroupOnly)
{
    // With null, DeleteSprites only empties the group's membership and all three sprites stay in
    // the layer. Given the layer, it also deletes the one remaining member, sprites[0], from it.
    group->DeleteSprites(nullptr);
    EXPECT_EQ(group->GetCount(), 0);
    EXPECT_EQ(layer->Sprites.Count(), 3);
    group->Add(sprites[0], 0, 0, 0, 1024);
    group->Remove(sprites[2]);
    EXPECT_EQ(group->GetCount(), 1);
    group->DeleteSprites(layer);
    EXPECT_EQ(layer->Sprites.Count(), 2);
    EXPECT_EQ(layer->Groups.Count(), 1);
}

}  // namespace
