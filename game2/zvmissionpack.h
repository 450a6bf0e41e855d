// The second game's mission pack: the missions of the campaign, free game and
// survival. Its readers land with the pack's own work; the game object owns one.
#pragma once

namespace game2 {

class ZVMissionPack {
public:
    virtual ~ZVMissionPack() = default;
};

}  // namespace game2
