// What the game offers the script machine: the host of a flight (the mission state)
// and the battle scene the scripts act on. The game functions reach the game through
// these; the game derives its mission state and scene from them.
#pragma once

class VScriptHost {
public:
    virtual ~VScriptHost() = default;
};

class VScriptScene {
public:
    virtual ~VScriptScene() = default;
};
