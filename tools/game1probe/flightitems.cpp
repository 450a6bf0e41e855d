/*
 * Dispatches the flight items. It maps a route name to its item, builds the item's route and
 * appends a final exit mark, and at every wait runs the item's watch followed by TurnTowardAim, so
 * the aim reflects state the watch just updated. FlightCheck wraps a check that fills a found text
 * into a probe check printing "<mark>: <found>", pass or fail.
 */
#include "tools/game1probe/flightitems.h"

#include "tools/sampledata/gameframe.h"

#include <cstdio>
#include <memory>

namespace g1probe {

std::optional<FlightItem> FlightItemNamed(const std::string& name)
{
    if (name == "missiles") return FlightItem::Missiles;
    if (name == "pickup") return FlightItem::Pickup;
    if (name == "carrier") return FlightItem::Carrier;
    if (name == "ionlaser") return FlightItem::IonLaser;
    // Any other name, including an empty one, gives no item.
    return std::nullopt;
}

std::vector<Step> FlightItemRoute(FlightItem item)
{
    std::vector<Step> route;
    switch (item) {
    case FlightItem::Missiles: route = MissilesRoute(); break;
    case FlightItem::Pickup: route = PickupRoute(); break;
    case FlightItem::Carrier: route = CarrierRoute(); break;
    case FlightItem::IonLaser: route = IonLaserRoute(); break;
    }
    // Added after AbortAndQuit's steps, so the exit mark is always the route's last step.
    route.push_back({Do::Mark, 0, 0, "flight_exit", dmtools::Rgb565(dmtools::kExitColour)});
    return route;
}

void FlightItemWatch(FlightItem item)
{
    switch (item) {
    case FlightItem::Missiles: MissilesWatch(); break;
    case FlightItem::Pickup: PickupWatch(); break;
    case FlightItem::Carrier: CarrierWatch(); break;
    case FlightItem::IonLaser: IonLaserWatch(); break;
    }
    // Runs after the watch, so the steering uses handles the watch or route steps have just
    // updated.
    TurnTowardAim();
}

Step FlightCheck(const char* mark, std::function<bool(std::string& found)> check, const char* text)
{
    // The mark is copied into a std::string so the lambda owns its text rather than keeping the
    // caller's pointer.
    const std::string name = mark;
    return dmtools::ProbeCheck(mark,
                               [name, check = std::move(check)] {
                                   std::string found;
                                   // Prints before returning, so the found line appears whether
                                   // the check passed or failed.
                                   const bool ok = check(found);
                                   std::printf("%s: %s\n", name.c_str(), found.c_str());
                                   return ok;
                               },
                               text);
}

}  // namespace g1probe
