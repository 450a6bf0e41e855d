// Objects and the scene: list order, removal, the deletion rule of Update, objects
// added during a walk, and what the base object answers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/core/cvlayer.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3draster.h"
#include "g3d/g3dscene.h"

namespace {

// Records what the scene asks of it; Update can remove (and so delete) itself or add
// a new object to the scene.
class Probe : public G3DObject {
public:
    // The log is shared and outlives the probe; deaths, when given, counts destructions.
    Probe(std::string name, std::vector<std::string>& log, int* deaths = nullptr)
        : name_(std::move(name)), log_(log), deaths_(deaths)
    {
    }
    ~Probe() override
    {
        if (deaths_)
            ++*deaths_;
    }
    void Draw(G3DScene*, G3DCamera* camera) override
    {
        log_.push_back("draw " + name_);
        lastCamera = camera;
    }
    // Spawning happens before leaving, so a probe that leaves can still add an object during the
    // same pass.
    int Update(G3DScene* scene, G3DCamera*) override
    {
        log_.push_back("update " + name_);
        if (spawn) {
            scene->Add(spawn);
            spawn = nullptr;
        }
        if (leave) {
            // Answers 0 once off the list; the deletion test counts a death after this, so only
            // heap-made probes may set leave.
            scene->Remove(this);
            return 0;
        }
        return 1;
    }
    void OnAdd() override { log_.push_back("add " + name_); }

    bool leave = false;
    G3DObject* spawn = nullptr;
    G3DCamera* lastCamera = nullptr;

private:
    std::string name_;
    std::vector<std::string>& log_;
    int* deaths_;
};

// Each test gets a Game1 raster and a 480 by 272 frame of 16-bit pixels.
class G3DSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        G3DRaster::Init(G3DRaster::Game1Layout);
        frame_.assign(480 * 272, 0);
        paint_.pPixels = frame_.data();
        // Bytes per row: 480 pixels at two bytes each.
        paint_.Stride = 960;
    }
    void TearDown() override { G3DRaster::Free(); }

    std::vector<std::string> log_;
    std::vector<uint16_t> frame_;
    CVPAINTDATA paint_{};
};

TEST_F(G3DSceneTest, NewestObjectsComeFirst)
{
    G3DScene scene(nullptr);
    G3DCamera camera(0, 240, 0, 480, 0, 0, 256);
    scene.SetCamera(&camera);
    Probe a("A", log_), b("B", log_), c("C", log_);
    scene.Add(&a);
    scene.Add(&b);
    scene.Add(&c);
    // Add puts each object at the head: the newest has no pPrev and the oldest no pNext.
    EXPECT_EQ(c.pPrev, nullptr);
    EXPECT_EQ(a.pNext, nullptr);
    scene.Draw(&paint_, nullptr);
    // Each object's OnAdd runs as it is added; Draw then walks from the head, so objects draw
    // newest first.
    EXPECT_EQ(log_, (std::vector<std::string>{"add A", "add B", "add C", "draw C", "draw B", "draw A"}));
    // Draw records the paint data it was given and points G3DFrame at its pixels.
    EXPECT_EQ(scene.pPaintData, &paint_);
    EXPECT_EQ(G3DFrame, frame_.data());
    // Drawn through the scene's own camera, whatever the argument.
    EXPECT_EQ(a.lastCamera, &camera);
    G3DCamera other(0, 240, 0, 480, 0, 0, 256);
    scene.Draw(&paint_, &other);
    EXPECT_EQ(a.lastCamera, &camera);
}

TEST_F(G3DSceneTest, RemovalRelinksTheList)
{
    G3DScene scene(nullptr);
    Probe a("A", log_), b("B", log_), c("C", log_);
    scene.Add(&a);
    scene.Add(&b);
    scene.Add(&c);
    scene.Remove(&b);  // middle
    EXPECT_EQ(c.pNext, &a);
    EXPECT_EQ(a.pPrev, &c);
    // Removal leaves the removed object's own links as they were, so they must not be read as list
    // state.
    EXPECT_EQ(b.pNext, &a);  // its own links stay
    scene.Remove(&c);        // head
    EXPECT_EQ(scene.pFirst, &a);
    EXPECT_EQ(a.pPrev, nullptr);
    scene.Remove(&a);  // the only one
    EXPECT_EQ(scene.pFirst, nullptr);
}

TEST_F(G3DSceneTest, UpdateDeletesWhatLeavesAndGoesOn)
{
    G3DScene scene(nullptr);
    int deaths = 0;
    // Made on the heap because the scene deletes objects that leave during Update.
    auto* a = new Probe("A", log_, &deaths);
    auto* b = new Probe("B", log_, &deaths);
    auto* c = new Probe("C", log_, &deaths);
    scene.Add(a);
    scene.Add(b);
    scene.Add(c);
    b->leave = true;
    log_.clear();
    scene.Update(nullptr);
    // The walk goes on past the deleted B to A.
    EXPECT_EQ(log_, (std::vector<std::string>{"update C", "update B", "update A"}));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(c->pNext, a);
    c->leave = true;  // the head leaves
    scene.Update(nullptr);
    EXPECT_EQ(deaths, 2);
    // When the head leaves, the next object becomes pFirst.
    EXPECT_EQ(scene.pFirst, a);
    // Taken off the list before deletion; the scene deletes only objects that leave during Update.
    scene.Remove(a);
    delete a;
}

TEST_F(G3DSceneTest, ObjectsAddedDuringAWalkTickNextPass)
{
    G3DScene scene(nullptr);
    int deaths = 0;
    Probe a("A", log_), b("B", log_);
    scene.Add(&a);
    scene.Add(&b);
    auto* n = new Probe("N", log_, &deaths);
    a.spawn = n;
    log_.clear();
    scene.Update(nullptr);
    // N goes to the head but is not updated in the pass that added it; its OnAdd shows after A's
    // update.
    EXPECT_EQ(log_, (std::vector<std::string>{"update B", "update A", "add N"}));
    EXPECT_EQ(scene.pFirst, n);
    log_.clear();
    scene.Update(nullptr);
    // The next pass starts at N, now the head.
    EXPECT_EQ(log_, (std::vector<std::string>{"update N", "update B", "update A"}));
    scene.Remove(n);
    delete n;
}

TEST_F(G3DSceneTest, DestroyingASceneDeletesNoObject)
{
    int deaths = 0;
    Probe a("A", log_, &deaths);
    {
        G3DScene scene(nullptr);
        scene.Add(&a);
    }
    // A scene going out of scope deletes none of its objects.
    EXPECT_EQ(deaths, 0);
}

TEST_F(G3DSceneTest, BaseObjectAnswers)
{
    G3DObject o;
    G3DScene scene(nullptr);
    // The base object answers 1 both to events and to Update, so it is kept.
    EXPECT_EQ(o.OnEvent(&scene, 1, 2, 3, nullptr), 1);
    EXPECT_EQ(o.Update(&scene, nullptr), 1);
    G3DVector v;
    G3DVector* blip = &v;
    uint16_t colour = 7;
    // The base clears the blip pointer and leaves the colour as it was.
    o.GetRadarBlip(&blip, &colour);
    EXPECT_EQ(blip, nullptr);
    EXPECT_EQ(colour, 7);
    char name[101];
    // The scene answers the base object's name.
    scene.GetName(name, sizeof name);
    EXPECT_STREQ(name, "Abstract G3DObject");
    char small[9];
    // A nine-byte buffer takes eight characters and the terminator, so the name is cut to fit.
    o.GetName(small, sizeof small);
    EXPECT_STREQ(small, "Abstract");
    // A new scene has no camera, no objects and no owner.
    EXPECT_EQ(scene.pCamera, nullptr);
    EXPECT_EQ(scene.pFirst, nullptr);
    EXPECT_EQ(scene.pOwner, nullptr);
}

}  // namespace
