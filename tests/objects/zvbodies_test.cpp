// The sample mines, asteroids, pick-ups and track: templates applied key by key to
// objects of their classes, the track loaded with its models, and the generator's
// refusals.
#include "tools/sampledata/bodies.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/tools/cviniread.h"
#include "g3d/g3dmodel.h"
#include "objects/zvanimtrack.h"
#include "objects/zvasteroid.h"
#include "objects/zvmine.h"
#include "objects/zvpickup.h"
#include "objects/zvproperties.h"
#include "tests/objects/zvtemplatefixture.h"
#include "tools/sampledata/effects.h"

namespace {

using zvtest::kOne;

// Loads the templates from missions/bodies.ini out of the body data merged with the effect data.
class BodiesTest : public zvtest::TemplateFixture {
protected:
    void SetUp() override
    {
        zvtest::TemplateFixture::SetUp();
        dmtools::DataSet set = dmtools::BodyData();
        // The merged effect data is in the set the templates load from, alongside the mine's
        // explosion-sprite check below.
        dmtools::MergeDataSet(set, dmtools::EffectData());
        LoadTemplates(set, "missions/bodies.ini");
    }
};

TEST_F(BodiesTest, SampleTemplatesConfigureTheirClasses)
{
    ZVMine mine;
    Apply(mine, "Mine");
    // The mine's first mesh index must resolve to a loaded model with vertices.
    const G3DMesh* mesh = G3DModelAt(mine.MeshIndex[0]);
    ASSERT_NE(mesh, nullptr);
    EXPECT_FALSE(mesh->Vertices.empty());
    EXPECT_EQ(mine.CollisionLod, 0);
    EXPECT_STREQ(mine.EnemyGroup, "allies");
    EXPECT_EQ(mine.GunNum, 4);
    EXPECT_TRUE(mine.pExplosionSprite);

    ZVAsteroid rock;
    Apply(rock, "Asteroid");
    EXPECT_EQ(rock.SpinX, 4 * kOne);
    EXPECT_EQ(rock.SpinY, kOne + kOne / 2);
    // DrawMode 0 together with CollisionLod 0 is what this test expects of a rock that collides
    // through its mesh.
    EXPECT_EQ(rock.DrawMode, 0) << "collides through its mesh";
    EXPECT_EQ(rock.CollisionLod, 0);

    ZVHeal heal;
    Apply(heal, "Heal");
    EXPECT_EQ(heal.HealShield, 50);
    // A ZVNULL configured by the Marker template becomes a pick-up with a hull of 1.
    ZVNULL marker;
    Apply(marker, "Marker");
    EXPECT_EQ(marker.IsPickup, 1);
    EXPECT_EQ(marker.Hull, 1);
}

TEST_F(BodiesTest, SampleTrackLoadsWithItsModels)
{
    ZVAnimTrack track;
    ASSERT_TRUE(track.Load(L"anims/sample.g3a", battle_.get()));
    EXPECT_EQ(track.NumObjects, 2);
    EXPECT_EQ(track.NumFrames, 48);
    for (auto& o : track.Objects)
        EXPECT_GE(o->MeshIndex[0], 0);
    // Frame 40 of 48 falls in the last 16 frames (32 to 47), where the second member is hidden.
    track.ApplyFrame(40, battle_.get());
    EXPECT_EQ(track.Objects[0]->Valid, 1);
    EXPECT_EQ(track.Objects[1]->Valid, 0) << "the mine is hidden in the last 16 frames";
}

TEST(BodiesRefusals, WhatTheEngineWouldMishandle)
{
    const dmtools::ModelSet models = dmtools::BodyModels();
    // An empty string means nothing is refused.
    EXPECT_EQ(dmtools::RefuseBodies(dmtools::SampleBodies(), models), "");
    dmtools::ModelSet bare = models;
    // Stripping the mine model's vertices, faces and normals must be refused, with a reason that
    // mentions vertices.
    bare.models["mine.g3d"].vertices.clear();
    bare.models["mine.g3d"].faces.clear();
    bare.models["mine.g3d"].normals.clear();
    EXPECT_NE(dmtools::RefuseBodies(dmtools::SampleBodies(), bare).find("vertices"), std::string::npos);
    auto bodies = dmtools::SampleBodies();
    bodies[1].collisionLod = 3;
    EXPECT_NE(dmtools::RefuseBodies(bodies, models).find("collision level"), std::string::npos);
    bodies = dmtools::SampleBodies();
    // A class name the generator does not know is refused.
    bodies[2].className = "ZVThing";
    EXPECT_NE(dmtools::RefuseBodies(bodies, models).find("class"), std::string::npos);

    std::string out, why;
    dmtools::G3daTrack track = dmtools::SampleTrack();
    // An 8-character name leaves no terminator, so the checked writer refuses it. An empty frame
    // list is refused as well.
    track.models[0].names[1] = "asteroid";
    EXPECT_FALSE(dmtools::WriteG3daChecked(track, out, why));
    track.frames.clear();
    EXPECT_FALSE(dmtools::WriteG3daChecked(track, out, why));
}

}  // namespace
