/*
 * Turns a font description into the text of one INI section, writing only the keys that are set.
 */
#include "tools/fntwriter.h"

#include "tools/iniwriter.h"

namespace dmtools {

std::string WriteFnt(const FontDescription& d)
{
    IniSection top;
    if (!d.chars.empty()) top.keys.push_back({"Chars", {IniText(d.chars)}});
    if (!d.sprite.empty()) top.keys.push_back({"Sprite", {IniText(d.sprite)}});
    if (!d.mode.empty()) top.keys.push_back({"Mode", {d.mode}});
    // The optional numbers, each written in this order only when it holds a value.
    const std::pair<const char*, const std::optional<int>*> numbers[] = {
        {"CharDist", &d.charDist}, {"DoColor", &d.doColor}, {"Color", &d.color}};
    for (const auto& [name, value] : numbers) {
        if (value->has_value()) top.keys.push_back({name, {IniNumber(**value)}});
    }
    return WriteIni({top});
}

}  // namespace dmtools
