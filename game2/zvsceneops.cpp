// The second game's scene: the operations behind its script functions.
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/libc/cvrandom.h"
#include "base/sprites/cvsprite.h"
#include "campaign/mission/zvmissionstate.h"
#include "game2/zvbattleapi.h"
#include "game2/zvobject2record.h"
#include "game2/zvpilot.h"
#include "game2/zvscene.h"
#include "objects/zvexplosion.h"
#include "objects/zvplayer.h"

namespace game2 {

namespace {

// A group's members destroyed at once explode with these.
constexpr int32_t kExplosionScale = 512;
constexpr int32_t kExplosionCountdown = 32;
constexpr int32_t kExplosionScaleStep = 15;
constexpr int32_t kExplosionFadeStep = 1;
constexpr const char* kSmartBomb = "SMARTBOMB";
// AddWeapon always puts the smart bomb into this bay, whatever bay the script names.
constexpr int32_t kSmartBombBay = 3;

// Adds without undefined behaviour: the sum wraps as the counters always did.
int WrapAdd(int a, int32_t b)
{
    // Both sides are cast to uint32_t so the addition is modulo 2^32; for example, INT_MAX + 1
    // comes back as INT_MIN instead of overflowing.
    return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

// Gives -1 without a player or a target. Otherwise it takes the length of the vector from player
// to target and shifts it right by 10, which divides by 1024 and rounds down; for example, a
// length of 5120 gives 5.
int32_t ZVScene::GetTargetDistance() const
{
    const ZVObject* target = pPlayer ? pPlayer->pTarget.Get() : nullptr;
    if (!target)
        return -1;
    const int64_t length = G3DPosSub(target->Pos, pPlayer->Pos).Length();
    return static_cast<int32_t>(static_cast<uint64_t>(length >> 10));
}

void ZVScene::SetWeaponBay(int32_t bay, int32_t usable)
{
    // A missing player, a bay outside 0-3 or an empty bay leaves everything unchanged.
    if (!pPlayer || bay < 0 || bay > 3 || !pPlayer->Bays[bay])
        return;
    pPlayer->BaysChanged = 1;
    pPlayer->Bays[bay]->Usable = usable;
}

void ZVScene::AddScore(int32_t n)
{
    if (pPilot)
        pPilot->Score = WrapAdd(pPilot->Score, n);
}

void ZVScene::AddLife(int32_t n)
{
    if (!pPilot)
        return;
    pPilot->Lives = WrapAdd(pPilot->Lives, n);
    // The battle screen is told the new count when there is one; without it, only the pilot's
    // count changes.
    if (pBattle)
        pBattle->ShowLives(pPilot->Lives);
}

// Each member of the group that is not already dying gets Shield, Hull and System set to -1 and
// its record marked as killed by the player. Only when now is nonzero is it also untargeted, given
// a sound and an explosion effect, and deleted at once.
void ZVScene::DestroyAllGroupMember(const char* group, int32_t now)
{
    if (!group)
        return;
    // Members leaving at once are freed when the outermost pass ends.
    Pass pass(*this);
    G3DObject* next = nullptr;
    // The successor is taken before the body may delete o, and the cursor is given the address
    // where that successor is kept.
    WalkCursor cursor(*this, &next);
    for (G3DObject* g = pObjects; g; g = next) {
        next = g->pNext;
        auto* o = static_cast<ZVObject*>(g);
        if (o->IsDying != 0 || std::strcmp(o->Group, group) != 0)
            continue;
        o->Shield = o->Hull = o->System = -1;
        if (ZVObjectRecord2* record = Record2(*o))
            record->PlayerKillMe = 1;
        if (now == 0)
            continue;
        // The player's target is dropped before the object is deleted below.
        if (pPlayer && pPlayer->pTarget == o)
            pPlayer->SetTarget(nullptr);
        Play(L"sounds/ingame/fighter_exp.wav", 255, o, true);
        // The explosion gets a new CVSPRITE built from the object's sprite before DeleteObject
        // runs; with no sprite it gets null.
        const CVSPRITE* sprite = o->pExplosionSprite.get();
        AddEffect(new ZVExplosion(sprite ? std::make_unique<CVSPRITE>(sprite) : nullptr, &o->Pos, nullptr, nullptr,
                                  o->ExplosionRadius, kExplosionScale, kExplosionCountdown, pCamera,
                                  kExplosionScaleStep, kExplosionFadeStep, ZvRandomAnimName(sprite), 1));
        DeleteObject(o);
    }
}

// Only bays 1-3 are accepted. If any of the player's bays 1-3 already holds a weapon whose
// template name matches, that weapon just gains ammo, whatever bay was asked. Otherwise the
// mission's weapon of that name is chosen: the smart bomb adds to its ammo, makes its capacity
// that total and goes to bay 3, while any other weapon gets ammo and capacity equal to the
// argument in the named bay.
void ZVScene::AddWeapon(int32_t bay, const char* name, int32_t ammo)
{
    if (bay < 1 || bay > 3 || !name)
        return;
    if (pPlayer)
        for (int b = 1; b <= 3; ++b) {
            ZVWeaponInfo* w = pPlayer->Bays[b].get();
            if (w && w->pTemplate && std::strcmp(w->pTemplate.get(), name) == 0) {
                w->Ammo = WrapAdd(w->Ammo, ammo);
                return;
            }
        }
    if (!pMission)
        return;
    for (size_t i = 0; i < pMission->Weapons.size(); ++i) {
        ZVWeaponInfo& entry = *pMission->Weapons[i];
        if (std::strcmp(entry.Name, name) != 0)
            continue;
        const bool bomb = std::strcmp(name, kSmartBomb) == 0;
        if (bomb) {
            entry.Ammo = WrapAdd(entry.Ammo, ammo);
            entry.Capacity = entry.Ammo;
        } else {
            entry.Ammo = entry.Capacity = ammo;
        }
        const int32_t slot = bomb ? kSmartBombBay : bay;
        // ChosenWeapons counts from 0, so bay 1 is entry 0; for example, the smart bomb's bay 3
        // writes entry 2.
        pMission->ChosenWeapons[slot - 1] = static_cast<int32_t>(i);
        if (pPlayer) {
            const ZVWeaponInfo* chosen = pMission->ChosenWeapon(slot - 1);
            pPlayer->Bays[slot] = chosen ? chosen->Clone() : nullptr;
            pPlayer->BaysChanged = 1;
        }
        return;
    }
}

void ZVScene::Log(const char* text)
{
    // Each call opens the file for appending, writes CR LF before the text and closes it again. A
    // new file therefore starts with a line break, and a null text writes only the break.
    std::FILE* file = std::fopen("SceneLog.txt", "ab");
    if (!file)
        return;
    std::fwrite("\r\n", 1, 2, file);
    if (text)
        std::fwrite(text, 1, std::strlen(text), file);
    std::fclose(file);
}

}  // namespace game2
