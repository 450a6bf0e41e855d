// The firework: shell, burst and sparks.
#include "objects/zvfireworks.h"

#include <algorithm>
#include <cstring>

#include "base/libc/cvrandom.h"
#include "base/tools/cviniread.h"
#include "objects/zvpropertytable.h"
#include "objects/zvscene.h"

namespace {

// Over a spark's longest life of 39 ticks the drag takes 39 * 0x199 = 15951 off the start speed of
// 0x4000 = 16384, so a spark slows almost to rest but never reverses.
constexpr int32_t kSparkDrag = 0x199;      // speed lost by a spark each tick
constexpr int32_t kSparkSpeed = 0x4000;    // 0.25
constexpr int32_t kBlinkTTL = 22;          // below it a spark blinks
constexpr int32_t kRingSparks = 10;
constexpr G3DAngle kRingStep = 409;        // about 36 degrees between ring sparks

const char* const kStyleSprites[5] = {"gfx/efx/firew1.spr", "gfx/efx/firew2.spr", "gfx/efx/firew3.spr",
                                      "gfx/efx/firew4.spr", "gfx/efx/firew5.spr"};

// Appends a copy of the text as the key's next string value, indexed by the key's count before the
// add (0, 1, 2 over three calls); when the key refuses the value, the value frees its copy.
void AddText(CVINIKEY& key, const char* text)
{
    CVINIVALUE v;
    v.Index = key.Count();
    v.Type = CVINI_STRING;
    const size_t n = std::strlen(text) + 1;
    v.Str = new char[n];
    std::memcpy(v.Str, text, n);
    if (!key.AddValue(v))
        v.Release();
}

}  // namespace

ZVFireworks::ZVFireworks(int32_t stage) : Stage(stage) {}

int ZVFireworks::Update(G3DScene* scene, G3DCamera*)
{
    auto* battle = dynamic_cast<ZVScene*>(scene);
    --TTL;
    if (Stage == ZVFIREWORK_SPARK) {
        if (ZVBitmap* burst = pBurst.Get()) {
            // Alpha is 2 * TTL capped at 32, so the spark fades over its last 16 ticks; below TTL
            // 22 it also goes dark whenever TTL mod 8 is 0, 1 or 2, so TTL 16 to 18 is hidden and
            // 19 to 21 shown.
            const int32_t alpha = std::min(2 * TTL, 32);
            burst->Alpha = TTL >= kBlinkTTL || (TTL & 7) > 2 ? alpha : 0;
        }
        Speed -= kSparkDrag;
    }
    if (TTL <= 0) {
        // Only a shell in a battle scene bursts; Hull 0 then makes the check below remove either
        // stage after its last move.
        if (Stage == ZVFIREWORK_SHELL && battle)
            Burst(battle);
        Hull = 0;
        IsCollide = 0;
    }
    MoveStraight(scene);
    if (Hull <= 0) {
        if (battle) {
            battle->Broadcast(this, ZVEVENT_DESTROYED, 0, 0, this);
            battle->RemoveObject(this);
        }
        return 0;
    }
    return 1;
}

void ZVFireworks::SetStyle(ZVScene* scene, int32_t style)
{
    Style = style;
    Hull = 1;
    IsCollide = 0;
    if (style < 1 || style > 5)
        return;
    CVINIKEY names;
    for (int i = 0; i < 3; ++i)
        AddText(names, kStyleSprites[style - 1]);
    SetPropertyById(names, ZVPROP_ROCKETSPR, scene);
    if (ZVBitmap* burst = pBurst.Get())
        burst->Alpha = 32;
}

void ZVFireworks::Burst(ZVScene* scene)
{
    // The draws come in a fixed order so a seeded generator gives the same burst.
    const int mix = CvRand() & 1;
    // One draw in three gives a ring of ten sparks tilted about the shell's X axis by 512 to 1535
    // angle units, each taking the running matrix before it turns one step about Y; otherwise 25
    // to 39 sparks point anywhere.
    const int pattern = CvRand() % 3;
    G3DMatrix base, step;
    int count = 0;
    if (pattern == 0) {
        G3DMatrix tilt;
        G3DMatRotX(tilt, CvRand() % 1024 + 512);
        G3DMatMul(base, tilt, Orientation);
        G3DMatRotY(step, kRingStep);
        count = kRingSparks;
    } else {
        count = CvRand() % 15 + 25;
    }
    for (int i = 0; i < count; ++i) {
        auto* spark = new ZVFireworks(ZVFIREWORK_SPARK);
        if (pattern == 0) {
            spark->Orientation = base;
            G3DMatMul(base, step, base);
        } else {
            const G3DAngle c = CvRand() % 4096;
            const G3DAngle b = CvRand() % 4096;
            const G3DAngle a = CvRand() % 4096;
            spark->SetRotation(a, b, c, 0x10000);
        }
        // mix is drawn once per burst, so either every spark draws its own style 1 to 5 or all
        // share the shell's.
        spark->SetStyle(scene, mix ? CvRand() % 5 + 1 : Style);
        spark->Speed = kSparkSpeed;
        spark->TTL = CvRand() % 10 + 30;
        spark->Pos = Pos;
        scene->AddObject(spark);
    }
}
