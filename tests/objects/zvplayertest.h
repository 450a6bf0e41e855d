// Shared by the player's ship tests: a real player (laser bay 0, missile bay 1) in a
// battle scene with the battle screen double, a mission host that builds missiles,
// and helpers that tick it and compare orientations.
#pragma once

#include <cstring>
#include <memory>

#include "g3d/g3dmatrix.h"
#include "objects/zvplayer.h"
#include "objects/zvrocket.h"
#include "objects/zvweaponinfo.h"
#include "plugins/script/vmachine.h"
#include "tests/objects/zvscenetest.h"

namespace zvtest {

class PlayerFixture : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        vm_.host = &host_;
        battle_->pVM = &vm_;
        battle_->pScreen = &screen_;
        host_.create = [](const char*, ZVObject* object) -> ZVObject* {
            if (object)
                return object;
            auto* r = new ZVRocket();
            r->SetName("missile");
            r->Hull = 1;
            return r;
        };
        player_ = MakePlayer();
    }

    // A player with a laser in bay 0 and a missile launcher in bay 1, selected as the
    // scene's player; the previous one is deleted.
    ZVPlayer* MakePlayer()
    {
        if (player_) {
            battle_->pPlayer = nullptr;
            battle_->DeleteObject(player_);
        }
        auto* p = new ZVPlayer;
        p->SetName("player");
        G3DMatIdentity(p->Orientation);
        p->Hull = p->MaxHull = 100;
        p->MaxDx = p->MaxDz = 40;
        p->MaxSpeed = 2 * kOne;
        p->Accel = kOne / 2;
        p->GunNum = 4;
        p->FireMode = 1;
        p->FireRate = 1;
        p->Bays[0] = Laser(3, 7);
        p->Bays[1] = Missile(0, 2);
        battle_->AddObject(p);
        battle_->pPlayer = p;
        return p;
    }
    static std::unique_ptr<ZVWeaponInfo> Laser(int32_t color, int32_t power)
    {
        auto w = std::make_unique<ZVWeaponInfo>();
        w->Kind = ZVWEAPON_LASER;
        w->Color = color;
        w->Power = power;
        w->HitKind = ZVHIT_SYSTEM;
        w->LaserTTL = 20;
        return w;
    }
    static std::unique_ptr<ZVWeaponInfo> Missile(int32_t needsLock, int32_t ammo)
    {
        auto w = std::make_unique<ZVWeaponInfo>();
        w->Kind = ZVWEAPON_MISSILE;
        w->NeedsLock = needsLock;
        w->Ammo = ammo;
        const char name[] = "Missile";
        w->pTemplate = std::make_unique<char[]>(sizeof name);
        std::memcpy(w->pTemplate.get(), name, sizeof name);
        return w;
    }
    // An object straight ahead (x, y, z in whole units from the player).
    Probe* AddAt(const char* name, int64_t x, int64_t y, int64_t z)
    {
        Probe* p = Add(name);
        p->Pos.Set(x * kOne, y * kOne, z * kOne);
        p->Hull = 10;
        return p;
    }
    void Tick(int n = 1)
    {
        for (int i = 0; i < n; ++i) player_->Update(battle_.get(), battle_->pCamera);
    }
    // The rockets in the object list.
    int Rockets() const
    {
        int n = 0;
        for (G3DObject* o = battle_->pObjects; o; o = o->pNext)
            n += dynamic_cast<ZVRocket*>(o) != nullptr;
        return n;
    }
    static bool SameMatrix(const G3DMatrix& a, const G3DMatrix& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
    // Identity turned in ship space by the rotations, in order.
    static G3DMatrix Turned(void (*r1)(G3DMatrix&, G3DAngle), G3DAngle a1, void (*r2)(G3DMatrix&, G3DAngle) = nullptr,
                            G3DAngle a2 = 0)
    {
        G3DMatrix m, r;
        G3DMatIdentity(m);
        if (r1) {
            r1(r, a1);
            G3DMatMul(m, r, m);
        }
        if (r2) {
            r2(r, a2);
            G3DMatMul(m, r, m);
        }
        return m;
    }

    VMachine vm_;
    dmtest::MissionHostDouble host_;
    ZVPlayer* player_ = nullptr;
};

}  // namespace zvtest
