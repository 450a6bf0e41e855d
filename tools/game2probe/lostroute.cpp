/*
 * Builds the lost-ship route as a list of probe steps: menu keys to Survival, then a flight in
 * which the ship loses its shield and takes damage over time until it dies, then checks of the
 * death view and the respawn. One LostRecord is shared by the lambdas through a shared_ptr and
 * carries values from earlier steps to later ones: the lives before the loss, and the dying frame
 * and camera position taken at the death check. The steps depend on their order. The
 * death-sequence step compares against what the "lost_death" check stored, and the respawn check
 * expects exactly one life fewer than the count read before the flight.
 */
#include "tools/game2probe/menuroute.h"
#include "tools/game2probe/lostroute.h"

#include "base/core/cvglobals.h"
#include "base/sprites/cvsprite.h"
#include "g3d/cvlayer_qbitmap.h"
#include "g3d/g3dcamera.h"
#include "game2/cvlayer_hud.h"
#include "game2/zvbattle.h"
#include "game2/zvgame.h"
#include "game2/zvmenuframe.h"
#include "game2/zvfreegamepage.h"
#include "game2/zvmenuscreen.h"
#include "game2/zvmissionend.h"
#include "game2/zvpilot.h"
#include "game2/zvplayer.h"
#include "game2/zvscene.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "tools/game2probe/carrierroute.h"
#include "tools/game2probe/endroute.h"
#include "tools/game2probe/flightsteps.h"

#include <cstdio>
#include <memory>

namespace dmtools {

namespace {

// Windows virtual-key codes for Return and the Down arrow, given as the Key steps' value.
constexpr int kVkReturn = 0x0D, kVkDown = 0x28;

// Route state written by one step's lambda and read by later ones; every lambda that captures
// `record` holds the same object.
struct LostRecord {
    // Guards the wear so that it is applied only once, however often the flight callback runs.
    bool worn = false;
    // Read once the flight is under way. The death check expects it unchanged, and the respawn
    // check expects one less.
    int livesBefore = 0;
    int32_t deathFrame = -1;     // the ship's DyingFrame at the death view's mark
    G3DPosition cameraAtDeath{};  // the camera then
};

// The active pilot, or null before the game object exists.
game2::ZVPilot* Pilot() { return game2::ZvGame ? game2::ZvGame->ActivePilot() : nullptr; }

// Bit 0 of Visible marks a layer as shown; a null layer counts as hidden.
bool Shown(const CVLAYER* layer) { return layer && (layer->Visible & 1u) != 0; }

// The auto-aim marks hidden, as the hull's end leaves them.
bool AutoMarksHidden()
{
    // With no battle or HUD the marks cannot be read, so the answer is false rather than true.
    const game2::ZVBattle* battle = FlightBattle();
    if (!battle || !battle->pHud) return false;
    // Any single visible mark fails the test. Null entries are skipped, so an array of only null
    // marks counts as hidden.
    for (const CVLAYER_QBITMAP* mark : battle->pHud->pAutoMark)
        if (mark && (mark->Visible & 1u) != 0) return false;
    return true;
}

}  // namespace

std::vector<ProbeStep> LostRoute()
{
    // The lambdas capture the shared_ptr by value, which keeps the record alive as long as the
    // returned steps hold them.
    auto record = std::make_shared<LostRecord>();
    return {
        {ProbeDo::Until, 0, 0, "MENUSCREEN"},
        ProbeAct(ProbeDo::When, "the main page", [] { return ProbeMenuShowing(game2::ZV_PAGE_MAIN); }),
        {ProbeDo::Key, kVkDown},
        {ProbeDo::Wait, 200},
        {ProbeDo::Key, kVkReturn},
        ProbeAct(ProbeDo::When, "the free game page", [] { return ProbeMenuShowing(game2::ZV_PAGE_FREEGAME); }),
        {ProbeDo::Key, kVkDown},
        {ProbeDo::Wait, 200},
        ProbeAct(ProbeDo::Call, "Survival selected",
                 [] { return game2::ZvGame->pMenuScreen->FreeGamePage->Selected == 1; }),
        {ProbeDo::Key, kVkReturn},
        ProbeAct(ProbeDo::When, "the hangar for the survival flight",
                 [] { return ProbeMenuShowing(game2::ZV_PAGE_HANGAR); }),
        {ProbeDo::Wait, 400},
        {ProbeDo::Key, kVkReturn},
        {ProbeDo::Until, 0, 0, "Battle"},
        ProbeAct(ProbeDo::When, "the flight under way", [] { return FlightScene() && FlightScene()->FrameCount > 5; }),
        ProbeAct(ProbeDo::Call, "the lives before the loss",
                 [record] {
                     // Stores the lives and passes only when more than one life remains, so the
                     // loss still leaves a life for the respawn. With 3 lives the step passes, and
                     // the respawn check later expects 2.
                     if (!Pilot()) return false;
                     record->livesBefore = Pilot()->Lives;
                     std::printf("lives: %d\n", Pilot()->Lives);
                     return Pilot()->Lives > 1;
                 }),
        FlyUntil(
            "the shield emptied, damage over time, flown at the raiders unfiring until the ship is lost",
            [record](game2::ZVPlayer& ship) {
                // The first call empties the shield and sets TimerDamage to a twentieth of
                // MaxHull, at least 1. A MaxHull of 100 gives 5; a MaxHull of 19 gives 0 from the
                // integer division, which max raises to 1.
                if (!record->worn) {
                    ship.Shield = 0;
                    ship.TimerDamage = std::max(1, ship.MaxHull / 20);
                    record->worn = true;
                }
                // Keys is overwritten on each call with the faster key alone, so no fire key is
                // ever held and the ship closes on the enemy without shooting.
                ship.Keys = game2::ZVKEY2_FASTER;
                // With no enemy left in range, no steering is applied and the ship keeps its
                // heading.
                if (ZVObject* raider = NearestEnemy(ship)) SteerToward(ship, *raider, 0.3);
            },
            [] { return FlightShip() && FlightShip()->IsDying; }, false, 1500),
        ProbeAct(ProbeDo::Call, "the hull gone: the ship dying, the auto-aim marks hidden",
                 [] {
                     const game2::ZVPlayer* ship = FlightShip();
                     if (!ship) return false;
                     // The values are logged whatever the result, so a failed check still shows
                     // the Hull and Shield it saw.
                     std::printf("the ship lost: Hull %d, Shield %d\n", ship->Hull, ship->Shield);
                     return ship->IsDying && ship->Hull <= 0 && AutoMarksHidden();
                 }),
        {ProbeDo::Wait, 500},
        ProbeCheck("lost_death",
                   [record] {
                       // The dying frame and camera position are stored before the test, so they
                       // stay recorded for the next step even when this check fails.
                       const game2::ZVBattle* battle = FlightBattle();
                       const game2::ZVPlayer* ship = FlightShip();
                       if (!battle || !ship || !ship->pCamera) return false;
                       record->deathFrame = ship->DyingFrame;
                       record->cameraAtDeath = ship->pCamera->Pos;
                       // The survival displays go with the cockpit.
                       const bool displaysHidden = battle->pLifeIcon && !battle->pLifeIcon->IsVisible() &&
                                                   battle->pLivesDigit && !battle->pLivesDigit->IsVisible();
                       std::printf("dying frame %d\n", ship->DyingFrame);
                       // Lives must still equal the count before the loss because the respawn has
                       // not come yet. ProbeResultsPage must also return empty. Pilot() is read
                       // here without a null check.
                       return DeathViewShown() && displaysHidden && ship->DyingFrame > 0 &&
                              Pilot()->Lives == record->livesBefore && ProbeResultsPage().empty();
                   },
                   "the death view: no cockpit, no survival displays, the view over the whole frame"),
        {ProbeDo::Wait, 200},
        ProbeAct(ProbeDo::Call, "the death sequence runs: the camera drifts back",
                 [record] {
                     const game2::ZVPlayer* ship = FlightShip();
                     if (!ship || !ship->pCamera) return false;
                     // The camera counts as moved when any one coordinate differs exactly from the
                     // position stored at the death check.
                     const G3DPosition& now = ship->pCamera->Pos;
                     const bool moved = now.GetX() != record->cameraAtDeath.GetX() ||
                                        now.GetY() != record->cameraAtDeath.GetY() ||
                                        now.GetZ() != record->cameraAtDeath.GetZ();
                     // Or the respawn came already.
                     return (ship->IsDying && ship->DyingFrame > record->deathFrame && moved) ||
                            Pilot()->Lives < record->livesBefore;
                 }),
        ProbeAct(ProbeDo::When, "the respawn",
                 [record] { return Pilot() && Pilot()->Lives < record->livesBefore; }),
        {ProbeDo::Wait, 150},
        ProbeCheck("lost_respawn",
                   [record] {
                       const game2::ZVBattle* battle = FlightBattle();
                       const game2::ZVPlayer* ship = FlightShip();
                       if (!battle || !ship) return false;
                       std::printf("respawned: lives %d, Hull %d of %d\n", Pilot()->Lives, ship->Hull, ship->MaxHull);
                       // The respawn must cost exactly one life and bring the ship back whole and
                       // not dying. The cockpit and HUD must show with the menu allowed, and the
                       // lives digit's Phase must equal the lives left, for example 2 after
                       // starting with 3.
                       return Pilot()->Lives == record->livesBefore - 1 && !ship->IsDying &&
                              ship->Hull == ship->MaxHull && Shown(battle->pCockpitLayer) && Shown(battle->pHud) &&
                              battle->pHud->bMenuAllowed && battle->pText1 && battle->pText2 &&
                              battle->pLivesDigit && battle->pLivesDigit->IsVisible() &&
                              battle->pLivesDigit->Phase == Pilot()->Lives && ProbeResultsPage().empty();
                   },
                   "respawned: a whole ship, the cockpit back, RESPAWN and LIFES"),
    };
}

}  // namespace dmtools
