// The second game's sample templates: their new keys configure objects under the
// second game's rules, and the generator refuses what those rules would mishandle.
#include <gtest/gtest.h>

#include "base/tools/cviniread.h"
#include "tests/game2/rules2test.h"
#include "tests/objects/zvtemplatefixture.h"
#include "tools/sampledata/models.h"
#include "tools/sampledata/templates2.h"

namespace {

using g2rules::kOne;

// Fixture that writes the merged sample data into the working directory and loads
// missions/templates2.ini into file_, so each test configures objects from named sections of that
// one file.
class Templates2Test : public g2rules::Rules2Fixture {
protected:
    void SetUp() override
    {
        Rules2Fixture::SetUp();
        // The second game's template set is merged with the first game's templates and the model
        // data, and the whole set is written at once.
        dmtools::DataSet set = dmtools::Template2Data();
        dmtools::MergeDataSet(set, dmtools::TemplateData());
        dmtools::MergeDataSet(set, dmtools::ModelData());
        ASSERT_TRUE(dmtools::WriteDataSet(".", set));
        // An ASSERT here ends SetUp, so no test goes on to read sections from a file that failed
        // to load.
        ASSERT_EQ(file_.LoadA("missions/templates2.ini"), 1);
    }
    // Reads the named section of file_ into the object, with the fixture's battle scene passed
    // along.
    void Apply(ZVObject& o, const char* section) { zvtest::ApplyTemplate(file_, o, section, battle_.get()); }
    CVINIREAD file_;
};

TEST_F(Templates2Test, SampleTemplatesConfigureObjects)
{
    ZVObject carrier;
    Apply(carrier, "Carrier");
    const game2::ZVObjectRecord2& c = R(carrier);
    EXPECT_STREQ(carrier.Name, "Carrier");
    EXPECT_EQ(c.TargetType, 1);
    EXPECT_EQ(c.BlinkNum, 4);
    // 0.8 in 16.16 fixed point: 0.8 × 65536 = 52428.8, cut down to 52428.
    EXPECT_EQ(c.BlinkRadius, 52428) << "0.8";
    EXPECT_EQ(c.BlinkPos[1].x, 2 * kOne);
    EXPECT_EQ(c.BlinkTimer[3], 32 + 12 + 24);
    EXPECT_EQ(c.BlinkDelta, 2);
    EXPECT_EQ(c.RotationRate[2], 5 * kOne / 2);
    EXPECT_EQ(c.bRotating, 1);
    ASSERT_TRUE(c.pBlinkSet);
    EXPECT_NE(c.pBlinkSet->Sprite(2), nullptr);

    ZVObject transport;
    Apply(transport, "Transport");
    EXPECT_EQ(R(transport).PlayerCanShootMe, 0);
    EXPECT_EQ(R(transport).TargetType, 2);

    ZVObject buoy;
    Apply(buoy, "Buoy");
    EXPECT_EQ(R(buoy).NotCollide, 1);
    EXPECT_EQ(R(buoy).Invulnerable, 1);
    int flag = 0;
    // A buoy marked invulnerable and non-colliding answers no collision damage.
    EXPECT_EQ(buoy.GetCollisionDamage(flag), 0);

    // A fighter's values grow with the difficulty as its template is applied.
    api_.difficulty = 2;
    ZVObject blinker;
    // The flag is set before Apply, so the scaling happens while the template's values are read.
    R(blinker).bScaleByDifficulty = 1;
    Apply(blinker, "Blinker");
    EXPECT_EQ(blinker.MaxHull, 240) << "200 and 20 per cent";
    EXPECT_EQ(blinker.LaserPower, 150);
    EXPECT_EQ(R(blinker).BlinkTimer[1], 32 + 10 + 20);
}

// RefuseTemplates2 answers an empty string for an acceptable set and otherwise a text naming the
// problem; each case looks for one phrase of it.
TEST(Templates2Writer, RefusesWhatTheRulesWouldMishandle)
{
    // Each call starts from a fresh copy of the samples and changes only the first template, so
    // every case breaks exactly one rule.
    const auto refused = [](auto change) {
        std::vector<dmtools::ObjectTemplate2> t = dmtools::SampleTemplates2();
        change(t[0]);
        return dmtools::RefuseTemplates2(t);
    };
    EXPECT_EQ(dmtools::RefuseTemplates2(dmtools::SampleTemplates2()), "");
    // The positions are resized to match, so the count of five lights is refused on its own, not
    // as a mismatch.
    EXPECT_NE(refused([](auto& t) {
                  t.blinkNum = 5;
                  t.blinkPos.resize(5);
              }).find("5 blink lights"),
              std::string::npos);
    EXPECT_NE(refused([](auto& t) { t.blinkAnim.pop_back(); }).find("three sizes"), std::string::npos);
    EXPECT_NE(refused([](auto& t) { t.blinkAnim[1] = "fx/none.spr"; }).find("does not write"), std::string::npos);
    EXPECT_NE(refused([](auto& t) { t.blinkPos.pop_back(); }).find("fewer light positions"), std::string::npos);
    EXPECT_NE(refused([](auto& t) { t.targetType = 4; }).find("target kind"), std::string::npos);
    EXPECT_NE(refused([](auto& t) { t.base.burstNum = 5; }).find("engine flames"), std::string::npos);
    EXPECT_NE(refused([](auto& t) { t.className = "ZVNull"; }).find("the factory does not know"), std::string::npos);
    // Only the whole part of a rate turns (rounded down): 0.5 turns by nothing, -0.5 by -1.
    EXPECT_NE(refused([](auto& t) { t.rotation = {0.0, 0.5, 0.0}; }).find("turns by the whole part of each rate only"),
              std::string::npos);
    // -0.5 rounds down to -1, so it still turns and is accepted, unlike 0.5, which rounds to 0.
    EXPECT_EQ(refused([](auto& t) { t.rotation = {0.0, -0.5, 0.0}; }), "");
    std::string text, why;
    std::vector<dmtools::ObjectTemplate2> bad = dmtools::SampleTemplates2();
    bad[1].blinkAnim = {"fx/blink_l.spr"};
    // A refused set writes nothing: the text stays empty and the reason names the offending
    // template.
    EXPECT_FALSE(dmtools::WriteTemplates2(bad, text, why));
    EXPECT_TRUE(text.empty());
    EXPECT_NE(why.find("Carrier"), std::string::npos);
}

}  // namespace
