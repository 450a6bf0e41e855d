// Every text of a sample set that a player reads, paired with the font that draws it
// in the game, and the check that each font has a glyph for each of its texts'
// characters. A bitmap font leaves out a character its glyph list does not name (the
// pen moves on, nothing is drawn), so a capitals-only font showed "M : T H . S ." for
// "Mereth: The Halden is under way. Stay with her.". The fonts are found as the games
// find them: the pack's HudFont and StandardFont in its resource file, the cockpit's
// HudFont and TopMsgFont in its cockpit file, a UI page's text in its tag's or its
// page's FONT, and the names the engine loads itself (the second game's battle and
// menu fonts); each font's glyph list is the file its .fnt names under "Chars".
#pragma once

#include "tools/sampledata/sampledata.h"

#include <string>
#include <vector>

namespace dmtools {

// One text as the game draws it: what it is (for the refusal), the font's name (the
// game loads "fonts/<font>.fnt") and the text. Characters the game puts in place of
// a mark (the pilot's name) are left out of `text`.
struct DrawnText {
    std::string what;
    std::string font;
    std::string text;
};

// The glyph list of a font of the set: the bytes of the file its .fnt names under
// "Chars" (up to a zero byte). Empty when the set has no such .fnt or glyph list.
std::string FontGlyphList(const DataSet& set, const std::string& font);

// Why a text would not be drawn whole: the first text with a character that is not a
// blank or a line break and that its font has no glyph for (or whose font or glyph
// list the set lacks), naming the text, the character and the font. Empty when every
// text is drawn whole.
std::string RefuseUndrawnTexts(const DataSet& set, const std::vector<DrawnText>& texts);

// The texts a player reads in the game's (1 or 2) sample set and the fonts that draw
// them. Game 1: top messages (the pack's HudFont), radio lines and object names (each
// cockpit's HudFont), mission titles, the mail list's columns and end texts (the
// pack's StandardFont), briefings and ranks (their UI pages' fonts).
// Game 2: top messages (the cockpit's TopMsgFont), radio lines and object names (its
// HudFont), the battle's title lines and pick-up notes, the replay page's mission
// titles and the HQ page's mails (the menu fonts the engine loads for them). Both:
// every title of the UI page sets (menus, the home screen's pages, the mail pages) in
// its tag's or its page's font.
std::vector<DrawnText> SampleDrawnTexts(const DataSet& set, int game);

}  // namespace dmtools
