// The missile route of the second game's probe (`--missile`): the first campaign
// mission launched on the hangar's first ship (its second bay seekers), the auto-fire
// switch tapped off, the seeker bay chosen by tapping the cockpit's weapon icon (the
// readout shows its picture and the sight's searching phase), a hostile picked with
// the HUD's ships picture and held in the nose until the lock (the sight's locking,
// then locked phase); the fire key launches a seeker at it, and again at the next
// target after each lock, until a seeker's hit destroys a ship: the missiles fired,
// their hits and the kill booked as missile hits and kills (no laser's), the bay's
// ammunition down by the launches. The probe keeps the ship whole while it fights.
// Frames: "missile_bay" (the seeker on the weapon readout), "missile_lock" (the sight
// locked on the target under its bracket), "missile_kill" (after the kill).
#pragma once

#include "tools/probesupport/proberoute.h"

#include <vector>

namespace dmtools {

constexpr int kMissileRouteMarks = 3;

// The steps from the wait for "MENUSCREEN" to the missile's kill.
std::vector<ProbeStep> MissileRoute();

}  // namespace dmtools
