/*
 * Reads sample texts for statements about which key or button does what, and checks each statement
 * against a game's FlightControls. ReadKeyClaims cuts the text into sentences and hands each one
 * to ReadSentence. ReadSentence turns the sentence into upper-case words with Split and looks for
 * three patterns: "THE <noun> KEY/BUTTON", a press verb followed by keys, and keys followed by a
 * verb phrase. KeyAt and KeyListAt recognise key names and joined key lists, while NounAction,
 * ActionAt and ContextAction turn words into action names. UntrueKeyClaims reads the claims back
 * and writes one line for each claim the controls do not bear out.
 */
#include "tools/sampledata/keyclaims.h"

#include <cctype>
#include <set>

namespace dmtools {

namespace {

using Words = std::vector<std::string>;

// Each run of letters and digits becomes one upper-case word, and any other character ends the
// word. A '/' also becomes a word of its own, so "a/z." gives A, /, Z.
Words Split(const std::string& sentence)
{
    Words words;
    std::string word;
    for (char c : sentence) {
        // The cast to unsigned char keeps isalnum and toupper defined for bytes above 127.
        if (std::isalnum(static_cast<unsigned char>(c))) {
            word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        } else {
            if (!word.empty()) words.push_back(word);
            word.clear();
            if (c == '/') words.push_back("/");
        }
    }
    // Keeps the last word when the sentence does not end in a separator.
    if (!word.empty()) words.push_back(word);
    return words;
}

// The key named at words[i], of how many words; 0 when none. Letters that are also
// words of their own ("A", "I") count only where the text says it is a key (strict).
size_t KeyAt(const Words& w, size_t i, bool strict, std::string& key)
{
    // Returning 0 past the end lets callers probe i + 3 without checking bounds first.
    if (i >= w.size()) return 0;
    // The two-word names are checked first, so "ARROW KEYS" yields the same name as a one-word
    // "ARROWS". "LEFT CTRL" stays one key instead of a lone "CTRL" found one word later.
    if (i + 1 < w.size() && w[i] == "ARROW" && w[i + 1] == "KEYS") {
        key = "ARROWS";
        return 2;
    }
    if (i + 1 < w.size() && w[i] == "LEFT" && w[i + 1] == "CTRL") {
        key = "LEFT CTRL";
        return 2;
    }
    static const std::set<std::string> named = {"ARROWS", "RETURN", "ENTER", "ESCAPE", "SPACE", "CTRL", "BACKSPACE"};
    if (named.count(w[i])) {
        key = w[i];
        return 1;
    }
    // Any single letter or digit is a key name. When not strict, "A" and "I" are refused because
    // they are also ordinary words.
    if (w[i].size() == 1 && std::isalnum(static_cast<unsigned char>(w[i][0]))) {
        if (!strict && (w[i] == "A" || w[i] == "I")) return 0;
        key = w[i];
        return 1;
    }
    return 0;
}

// A list of keys at words[i] ("3 AND 4", "1 OR 2", "A/Z"); returns the words it takes.
size_t KeyListAt(const Words& w, size_t i, bool strict, std::vector<std::string>& keys)
{
    std::string key;
    size_t n = KeyAt(w, i, strict, key);
    // "A AND Z": a letter that is also a word counts as a key at the head of a list of keys.
    if (!n && i + 2 < w.size() && (w[i + 1] == "AND" || w[i + 1] == "OR" || w[i + 1] == "/") &&
        KeyAt(w, i + 2, false, key))
        n = KeyAt(w, i, true, key);
    if (!n) return 0;
    // Further keys must each follow "AND", "OR" or "/", and are read with the caller's strictness.
    // A joiner not followed by a key stops the list and is left unconsumed. Example "3 AND 4 SET":
    // 3 takes one word, AND 4 takes two, so the list returns 3 words.
    keys = {key};
    size_t at = i + n;
    while (at + 1 < w.size() && (w[at] == "AND" || w[at] == "OR" || w[at] == "/")) {
        const size_t more = KeyAt(w, at + 1, strict, key);
        if (!more) break;
        keys.push_back(key);
        at += 1 + more;
    }
    return at - i;
}

bool StartsWith(const Words& w, size_t i, const Words& phrase)
{
    // A phrase that would run past the last word never matches.
    if (i + phrase.size() > w.size()) return false;
    for (size_t k = 0; k < phrase.size(); ++k)
        if (w[i + k] != phrase[k]) return false;
    return true;
}

// The action of a verb phrase at words[i], or "".
std::string ActionAt(const Words& w, size_t i)
{
    // The first phrase in this table that matches at i wins. "LOCK" and "PICK THE NEXT TARGET"
    // both map to "target", and "SPEED UP" / "SLOW DOWN" give "faster" / "slower" rather than
    // "speed".
    static const std::vector<std::pair<Words, std::string>> verbs = {
        {{"STEER"}, "steer"},
        {{"STEERS"}, "steer"},
        {{"FIRE"}, "fire"},
        {{"FIRES"}, "fire"},
        {{"SHOOTS"}, "fire"},
        {{"CHANGE", "THE", "WEAPON"}, "weapon"},
        {{"CHANGES", "THE", "WEAPON"}, "weapon"},
        {{"CHANGES", "WEAPON"}, "weapon"},
        {{"SET", "THE", "SPEED"}, "speed"},
        {{"SETS", "THE", "SPEED"}, "speed"},
        {{"SPEED", "UP"}, "faster"},
        {{"SPEEDS", "UP"}, "faster"},
        {{"SLOW", "DOWN"}, "slower"},
        {{"SLOWS", "DOWN"}, "slower"},
        {{"PAUSE"}, "pause"},
        {{"PAUSES"}, "pause"},
        {{"JUMP"}, "jump"},
        {{"JUMPS"}, "jump"},
        {{"LOCK"}, "target"},
        {{"LOCKS"}, "target"},
        {{"PICK", "THE", "NEXT", "TARGET"}, "target"},
        {{"PICKS", "THE", "NEXT", "TARGET"}, "target"},
    };
    for (const auto& [phrase, action] : verbs)
        if (StartsWith(w, i, phrase)) return action;
    return "";
}

// The action a noun names ("the JUMP key", "the FIRE button"), or "".
std::string NounAction(const std::string& word)
{
    // An unknown noun gives "", so the claim keeps an empty action and UntrueKeyClaims reports it.
    if (word == "JUMP") return "jump";
    if (word == "FIRE") return "fire";
    if (word == "WEAPON") return "weapon";
    if (word == "PAUSE") return "pause";
    if (word == "SPEED") return "speed";
    if (word == "TARGET") return "target";
    return "";
}

// What a sentence that says "press X" is about, from its other words.
std::string ContextAction(const Words& w)
{
    // The first listed word anywhere in the sentence decides, including words before PRESS. In
    // "PRESS 1 TO FIRE OR JUMP", FIRE comes first, so the result is "fire". "DRIVE" counts as
    // jump.
    for (const std::string& word : w) {
        if (word == "JUMP" || word == "DRIVE") return "jump";
        if (word == "FIRE" || word == "FIRES" || word == "SHOOT") return "fire";
        if (word == "WEAPON") return "weapon";
        if (word == "SPEED" || word == "FASTER" || word == "SLOWER") return "speed";
        if (word == "PAUSE") return "pause";
        if (word == "TARGET") return "target";
        if (word == "STEER") return "steer";
    }
    return "";
}

void ReadSentence(const std::string& sentence, std::vector<KeyClaim>& out)
{
    const Words w = Split(sentence);
    // The whole sentence, punctuation kept, is stored on each claim for the report.
    std::string upper;
    for (char c : sentence) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Remembers the count so the fallback at the end only fires when this sentence gave no claim.
    const size_t before = out.size();
    auto claim = [&](KeyClaim::Kind kind, std::vector<std::string> keys, std::string action) {
        out.push_back({kind, std::move(keys), std::move(action), upper});
    };
    for (size_t i = 0; i < w.size(); ++i) {
        // "THE JUMP KEY [R]", "THE JUMP BUTTON"
        if (w[i] == "THE" && i + 2 < w.size() && (w[i + 2] == "KEY" || w[i + 2] == "BUTTON")) {
            const std::string action = NounAction(w[i + 1]);
            // Button claims never carry keys.
            if (w[i + 2] == "BUTTON") {
                claim(KeyClaim::Button, {}, action);
            } else {
                std::vector<std::string> keys;
                // Keys after KEY are read strictly, so in "THE JUMP KEY A" the A is taken as a
                // key.
                const size_t n = KeyListAt(w, i + 3, true, keys);
                claim(KeyClaim::Key, n ? keys : std::vector<std::string>{}, action);
                i += n;
            }
            // Skips the noun and KEY/BUTTON, after any keys were skipped above. For "THE JUMP KEY
            // R", i goes 0 → 1 → 3, and the loop's ++i ends the sentence.
            i += 2;
            continue;
        }
        // "PRESS R [WHEN THE DRIVE ...]"
        if (w[i] == "PRESS" || w[i] == "HOLD" || w[i] == "HIT") {
            std::vector<std::string> keys;
            // When no key follows the verb, nothing is claimed here and the scan moves on.
            const size_t n = KeyListAt(w, i + 1, true, keys);
            if (n) {
                claim(KeyClaim::Key, keys, ContextAction(w));
                i += n;
            }
            continue;
        }
        // "1 FIRES", "3 AND 4 SET THE SPEED", "ARROWS STEER"
        std::vector<std::string> keys;
        // Read non-strictly so that a leading "A" or "I" is not a key. The list only counts if a
        // verb phrase follows it directly.
        const size_t n = KeyListAt(w, i, false, keys);
        if (n) {
            const std::string action = ActionAt(w, i + n);
            if (!action.empty()) {
                claim(KeyClaim::Key, keys, action);
                i += n;
            }
        }
    }
    // A sentence with key-ish words but no claim gets one empty-action claim, so an unreadable
    // phrase is still reported.
    if (out.size() != before) return;
    for (const std::string& word : w)
        if (word == "PRESS" || word == "KEY" || word == "KEYS" || word == "BUTTON" || word == "BUTTONS" ||
            word == "TAP" || word == "CLICK") {
            claim(KeyClaim::Key, {}, "");
            return;
        }
}

}  // namespace

std::vector<KeyClaim> ReadKeyClaims(const std::string& text)
{
    std::vector<KeyClaim> out;
    std::string sentence;
    for (char c : text) {
        // Sentences end at '.', '!', '?' or ';'. The tail after the last one is read at the end,
        // and an empty tail yields no words and so no claims.
        if (c == '.' || c == '!' || c == '?' || c == ';') {
            ReadSentence(sentence, out);
            sentence.clear();
        } else {
            sentence += c;
        }
    }
    ReadSentence(sentence, out);
    return out;
}

std::string UntrueKeyClaims(const std::string& text, const FlightControls& controls)
{
    std::string why;
    auto untrue = [&](const KeyClaim& c, const std::string& what) { why += what + ": \"" + c.sentence + "\"\n"; };
    for (const KeyClaim& c : ReadKeyClaims(text)) {
        if (c.action.empty()) {
            untrue(c, "names a key or a button without saying what for");
            continue;
        }
        // A button claim only needs some cockpit button with the action.
        if (c.kind == KeyClaim::Button) {
            if (!controls.buttons.count(c.action)) untrue(c, "no cockpit button does " + c.action);
            continue;
        }
        auto binds = [&](const std::string& key, const std::string& action) {
            const auto found = controls.keys.find(key);
            return found != controls.keys.end() && found->second.count(action) != 0;
        };
        // With no key named, any key bound to the action will do. For "speed", a key bound to
        // "faster" also counts.
        if (c.keys.empty()) {
            bool any = false;
            for (const auto& [key, actions] : controls.keys) any = any || actions.count(c.action) ||
                                                                  (c.action == "speed" && actions.count("faster"));
            if (!any) untrue(c, "no key does " + c.action);
            continue;
        }
        // Each named key must bind "faster" or "slower", and the keys together must bind both. If
        // 3 and 4 are both "faster", one line says so; a key binding neither gets its own line.
        if (c.action == "speed") {
            bool faster = false, slower = false;
            for (const std::string& key : c.keys) {
                faster = faster || binds(key, "faster");
                slower = slower || binds(key, "slower");
                if (!binds(key, "faster") && !binds(key, "slower")) untrue(c, key + " does not set the speed");
            }
            if (!faster || !slower) untrue(c, "the keys named do not both speed up and slow down");
            continue;
        }
        // Other actions, including "faster" and "slower" from "SPEED UP", need every named key to
        // bind exactly that action.
        for (const std::string& key : c.keys)
            if (!binds(key, c.action)) untrue(c, key + " does not " + c.action);
    }
    return why;
}

}  // namespace dmtools
