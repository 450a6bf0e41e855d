// The tag lines of UI page-set files: "<WORD name=value name="quoted value" ...>",
// one tag a line. The parser splits a line into its tag word and attributes; the
// readers answer an attribute's text or decimal value, the first of a name winning.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Tag words and their ids.
enum UITAG : int {
    UITAG_NONE = 0,
    UITAG_PAGE = 1,
    UITAG_EMPTY = 2,
    UITAG_BUTTON = 3,
    UITAG_CHECK = 4,
    UITAG_RULER = 5,
    UITAG_TEXT = 6,
    UITAG_SELECTLINE = 7,
    UITAG_SELECTION = 8,
    UITAG_OPTION = 9,
    UITAG_BITMAP = 10,
    UITAG_CONST = 11,
    UITAG_SLIDER = 12,
    UITAG_KEYFOCUS = 13,
};

// One attribute of the line being read. A name without '=' has no value.
struct UIATTR {
    std::wstring Name;
    std::optional<std::wstring> Value;
    int Quoted = 0;  // 1: the value was written in double quotes
};

using UIATTRLIST = std::vector<UIATTR>;

// Parses one line: answers the tag id and fills attrs (cleared first), or
// UITAG_NONE for a line that is no tag (not starting with '<' after blanks, an
// unknown word, a word or an attribute name reaching the end of the line).
int UIParseTag(const wchar_t* line, UIATTRLIST& attrs);

// The value of the first attribute of that name (without case); def when that
// attribute has no value or there is none.
const wchar_t* UIGetAttr(const UIATTRLIST& attrs, const wchar_t* name, const wchar_t* def);
// The same as a decimal number (UIParseInt); def when there is no value.
int32_t UIGetAttrInt(const UIATTRLIST& attrs, const wchar_t* name, int32_t def);
// Leading blanks, an optional sign, then digits up to the first other character,
// wrapping in 32 bits; no digits (or a null text) give 0.
int32_t UIParseInt(const wchar_t* text);
// "JUSTIFIED" and "JUSTIFY" 4, "RIGHT" 3, "CENTER" 2, anything else 1 (without case).
int UIParseAlign(const wchar_t* text);
// Equality of two wide texts without regard to case (letters A-Z and a-z).
bool UiSameName(const wchar_t* a, const wchar_t* b);
