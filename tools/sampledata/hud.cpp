#include "tools/sampledata/hud.h"

#include "tools/iniwriter.h"
#include "tools/sampledata/battle.h"

#include <stdexcept>

namespace dmtools {

RadarSettings SampleRadar(int width, int height)
{
    RadarSettings r;
    r.radarCenter = 24;
    r.bottomSize = 48;
    r.topSize = 32;
    r.zSize = 16;
    r.radius = 24;
    // At the lower left of the battle's view: the radar writes only inside the
    // camera's viewport, which in a battle is the view above the cockpit (the first
    // game's 240 rows, the second game's 512).
    (void)width;
    const int viewBottom = height == 272 ? kViewRows : 512;
    r.xScale = 48;
    r.yScale = 10;
    r.centreX = 100;
    r.centreY = viewBottom - r.yScale - 8;
    return r;
}

std::string RefuseRadar(const RadarSettings& radar, int width, int height)
{
    if (radar.xScale < 0 || radar.yScale < 0) return "the radar's scales are negative";
    // A dot spans its position and the next pixel, a target frame one pixel more on each side.
    const long left = long(radar.centreX) - radar.xScale - 1, right = long(radar.centreX) + radar.xScale + 2;
    const long top = long(radar.centreY) - radar.yScale - 1, bottom = long(radar.centreY) + radar.yScale + 2;
    if (left < 0 || top < 0 || right >= width || bottom >= height)
        return "the radar's blips at its edges would leave the " + std::to_string(width) + " x " +
               std::to_string(height) + " frame";
    return {};
}

std::string HudSettingsText(const RadarSettings& r)
{
    const auto key = [](const char* name, int value) { return IniKey{name, {IniNumber(value)}}; };
    IniSection hud{"HUD",
                   {key("RadarCenter", r.radarCenter), key("RadarBottomSize", r.bottomSize),
                    key("RadarTopSize", r.topSize), key("RadarZsize", r.zSize), key("RadarR", r.radius),
                    key("RadarXs", r.xScale), key("RadarYs", r.yScale), key("xDiff", r.centreX),
                    key("yDiff", r.centreY)}};
    // The battle screen's button rectangles.
    for (IniKey& button : BattleButtonKeys(SampleBattleButtons())) hud.keys.push_back(std::move(button));
    return WriteIni({hud});
}

DataSet HudData(int width, int height)
{
    const RadarSettings radar = SampleRadar(width, height);
    const std::string refusal = RefuseRadar(radar, width, height);
    if (!refusal.empty()) throw std::invalid_argument(std::string(kHudSettings) + ": " + refusal);
    return {{kHudSettings, HudSettingsText(radar)}};
}

}  // namespace dmtools
