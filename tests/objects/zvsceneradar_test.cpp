// The radar over a battle scene: it marks the game objects (not the laser bolts of the
// scene's own list) and frames the player's target while it lives.
#include "tests/objects/zvscenetest.h"

#include "g3d/cvlayer_radar.h"
#include "tools/sampledata/hud.h"

namespace {

using g3dtest::kOne;

// A game object whose blip is its fixed view position in its own colour.
class Marked : public ZVObject {
public:
    Marked(G3DVector view, uint16_t colour) : colour_(colour) { ViewPos = view; }
    void GetRadarBlip(G3DVector** position, uint16_t* colour) override
    {
        *position = &ViewPos;
        *colour = colour_;
    }

private:
    uint16_t colour_;
};

// A laser bolt of the scene's own list that would show if it were asked.
class MarkedBolt : public G3DObject {
public:
    void GetRadarBlip(G3DVector** position, uint16_t* colour) override
    {
        *position = &view_;
        *colour = 0x001F;
    }

private:
    G3DVector view_{0, -kOne, 0};
};

class ZvSceneRadarTest : public zvtest::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        dmtools::RadarSettings r;
        r.xScale = 40;
        r.yScale = 30;
        r.centreX = 200;
        r.centreY = 100;
        dmtest::WriteFile(dmtools::kHudSettings, dmtools::HudSettingsText(r));
    }
    void PaintRadar()
    {
        std::fill(frame_.begin(), frame_.end(), uint16_t(0));
        CVLAYER_RADAR radar(battle_.get(), battle_->pCamera);
        radar.Paint(nullptr);
    }
};

TEST_F(ZvSceneRadarTest, MarksTheGameObjectsAndFramesThePlayersTarget)
{
    MarkedBolt bolt;
    battle_->AddLaser(&bolt);
    auto* ahead = new Marked({0, 0, kOne}, 0x07E0);
    auto* right = new Marked({kOne, 0, 0}, 0xF800);
    battle_->AddObject(ahead);
    battle_->AddObject(right);
    EXPECT_EQ(battle_->RadarObjects(), right);
    EXPECT_EQ(battle_->RadarTarget(), nullptr) << "no player";
    PaintRadar();
    EXPECT_EQ(Pixel(200, 100), 0x07E0);
    EXPECT_EQ(Pixel(240, 100), 0xF800);
    EXPECT_EQ(Pixel(200, 70), 0) << "the bolt is not marked";
    EXPECT_EQ(Lit(), 8u);

    zvtest::PlayerProbe* player = AddPlayer();
    player->pTarget = right;
    EXPECT_EQ(battle_->RadarTarget(), right);
    PaintRadar();
    EXPECT_EQ(Pixel(239, 99), 0xFFFF) << "the target's frame";
    EXPECT_EQ(Lit(), 8u + 12u);

    battle_->DeleteObject(right);
    EXPECT_EQ(battle_->RadarTarget(), nullptr) << "the target is gone";
    battle_->Remove(&bolt);
}

}  // namespace
