// What the sample texts tell a player to press: every phrase of a text that names a
// key or a button together with what it does ("1 fires", "3 and 4 set the speed",
// "press the jump key R", "tap the jump button"), read so that the tests can hold the
// phrases against each game's keys and cockpit buttons.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace dmtools {

// One thing a text says a key or a button does.
struct KeyClaim {
    enum Kind { Key, Button };
    Kind kind = Key;
    std::vector<std::string> keys;  // the keys named ("3", "4", "R", "ARROWS", "RETURN"); none: "the jump key"
    std::string action;             // "steer", "fire", "weapon", "speed", "faster", "slower", "target", "jump",
                                    // "pause", or "" when the text names a key or button and the reader
                                    // cannot tell what for
    std::string sentence;           // the sentence it was read from, upper case
};

// The claims of a text. A sentence that speaks of pressing, tapping, keys or buttons
// and yields no claim gives a claim with an empty action, so that a phrase the reader
// does not know is never passed over.
std::vector<KeyClaim> ReadKeyClaims(const std::string& text);

// What a game does in flight with its keys and its cockpit's buttons.
struct FlightControls {
    std::map<std::string, std::set<std::string>> keys;  // a key's name -> the actions it has in flight
    std::set<std::string> buttons;                      // the actions of the cockpit's buttons
};

// Why the text's claims are untrue for the game, one line each: empty when all hold.
// A key list for "speed" must bind "faster" and "slower" between its keys, each key
// one of them; a claim naming no key ("the jump key") needs some key of the action.
std::string UntrueKeyClaims(const std::string& text, const FlightControls& controls);

}  // namespace dmtools
