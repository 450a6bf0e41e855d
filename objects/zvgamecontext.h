// The game context: what the game objects and the battle scene read of the running
// game (options, difficulty, the pilot's name) and the sound manager their sounds
// go through. Each game implements it and sets the one instance while it exists;
// tests set a double.
#pragma once

class CVSOUND;

// Difficulty levels run from 0 (easiest) to this.
constexpr int ZV_DIFFICULTY_MAX = 4;

class ZVGameContext {
public:
    virtual ~ZVGameContext() = default;

    // Options.
    virtual int MDLLod() const = 0;          // model level of detail
    virtual int IsLight() const = 0;         // 1: models are lit
    virtual int Trails() const = 0;          // 1: engine trails are drawn
    virtual int ReverseControl() const = 0;  // 1: the player's pitch input is reversed
    virtual int ControlMode() const = 0;     // which turning method the player's ship applies to horizontal input
    virtual int AutoTarget() const = 0;      // 1: the aim assist and the HUD's automatic target are on

    // The flight's difficulty, 0 to ZV_DIFFICULTY_MAX, and its factors in units of
    // 1/256: the laser factor scales the mission's laser power; the property factor
    // scales some of the player's properties when set (value * factor >> 8) and read
    // ((value << 8) / factor).
    virtual int Difficulty() const = 0;
    virtual int LaserFactor() const = 0;
    virtual int PropertyFactor() const = 0;

    // The current pilot's name; empty when no pilot is chosen. Valid until the pilot changes.
    virtual const wchar_t* PilotName() const = 0;

    // The sound manager; the scene's sounds are played through it.
    virtual CVSOUND* Sound() const = 0;
};

// The running game's context, or null when no game is set.
ZVGameContext* ZvGameContext();
// Sets it (null clears it); the game sets itself when made and clears it when deleted.
void ZvSetGameContext(ZVGameContext* context);
