/*
 * Builds a single IniSection for a sprite description and writes it out. The keys come in a fixed
 * order: bmp, bmpflags and DefFlags when they are non-empty, then each number that is set, then
 * one Animation key per animation. Only the bitmap name and the animation texts go through
 * IniText; the flag expressions are written as they stand.
 */
#include "tools/sprwriter.h"

#include "tools/iniwriter.h"

namespace dmtools {

std::string WriteSpr(const SpriteDescription& d)
{
    IniSection top;
    auto add = [&top](const char* name, std::vector<std::string> values) {
        top.keys.push_back({name, std::move(values)});
    };
    if (!d.bmp.empty()) add("bmp", {IniText(d.bmp)});
    if (!d.bmpFlags.empty()) add("bmpflags", {d.bmpFlags});
    if (!d.defFlags.empty()) add("DefFlags", {d.defFlags});
    // Pointers to the optionals let a single loop skip the unset ones; the order of this table is
    // the order the keys are written in.
    const std::pair<const char*, const std::optional<int>*> numbers[] = {
        {"Stripes", &d.stripes}, {"DefPhase", &d.defPhase},   {"DefAlpha", &d.defAlpha},
        {"DefZoom", &d.defZoom}, {"DefRotate", &d.defRotate},
    };
    for (const auto& [name, value] : numbers) {
        if (value->has_value()) add(name, {IniNumber(**value)});
    }
    for (const SpriteAnimation& a : d.animations)
        add("Animation", {IniText(a.name), IniNumber(a.speed), IniText(a.intro), IniText(a.loop), IniText(a.outro)});
    return WriteIni({top});
}

}  // namespace dmtools
