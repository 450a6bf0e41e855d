/*
 * Checks the line parser that turns a definition line into a tag number and an ordered list of
 * attributes, together with the helpers that read those attributes: lookup by name, decimal
 * numbers, alignment words and per-language file names. Parameter tables give each input line with
 * its expected tag and attributes, compared in order, so duplicates, empty values and quoting all
 * show.
 */
#include "modules/ui/uilangname.h"
#include "modules/ui/uitag.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Expected attribute: value is nullopt when the name has no '=', and quoted is 1 when the value
// was written in double quotes.
struct Attr {
    std::wstring name;
    std::optional<std::wstring> value;
    int quoted;
};

// One parser case: the line, the tag number UIParseTag should return, and the attributes in the
// order they appear.
struct TagCase {
    const wchar_t* line;
    int tag;
    std::vector<Attr> attrs;
};

class TagParse : public ::testing::TestWithParam<TagCase> {};

TEST_P(TagParse, SplitsWordAndAttributes)
{
    UIATTRLIST attrs;
    const TagCase& c = GetParam();
    // The line is streamed as an address, which identifies the failing case.
    ASSERT_EQ(UIParseTag(c.line, attrs), c.tag) << static_cast<const void*>(c.line);
    // The sizes must match before the per-index comparisons can run.
    ASSERT_EQ(attrs.size(), c.attrs.size());
    for (size_t i = 0; i < attrs.size(); ++i) {
        EXPECT_EQ(attrs[i].Name, c.attrs[i].name);
        EXPECT_EQ(attrs[i].Value, c.attrs[i].value) << i;
        EXPECT_EQ(attrs[i].Quoted, c.attrs[i].quoted) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TagParse,
    ::testing::Values(
        // Blanks before the tag, a lower-case word, a quoted title with a blank.
        TagCase{L"  <text TITLE=\"Two words\" x=10>", UITAG_TEXT,
                {{L"TITLE", L"Two words", 1}, {L"x", L"10", 0}}},
        // A quoted value holds blanks and '>'; text after '>' is ignored.
        TagCase{L"<TEXT TITLE=\"a > b\"> trailing X=5", UITAG_TEXT, {{L"TITLE", L"a > b", 1}}},
        // An unclosed quote runs to the end of the line.
        TagCase{L"<TEXT TITLE=\"open to the end", UITAG_TEXT, {{L"TITLE", L"open to the end", 1}}},
        // Blanks on both sides of '='; a name without '=' has no value.
        TagCase{L"<BUTTON X X = 2\tNOHEIGHT Y=>", UITAG_BUTTON,
                {{L"X", std::nullopt, 0}, {L"X", L"2", 0}, {L"NOHEIGHT", std::nullopt, 0}, {L"Y", L"", 0}}},
        TagCase{L"\t<Page>", UITAG_PAGE, {}},
        TagCase{L"<KEYFOCUS>", UITAG_KEYFOCUS, {}},
        TagCase{L"<SELECTLINE VAR=a", UITAG_SELECTLINE, {{L"VAR", L"a", 0}}},
        // Lines that are no tags.
        TagCase{L"TEXT TITLE=x", UITAG_NONE, {}},
        TagCase{L"; <TEXT>", UITAG_NONE, {}},
        TagCase{L"<TEXT", UITAG_NONE, {}},                  // the word reaches the end
        TagCase{L"<LABEL TITLE=x>", UITAG_NONE, {}},        // unknown word
        TagCase{L"<TEXT TITLE=x NOHEIGHT>", UITAG_NONE, {}},  // a name reaching the end of the line
        TagCase{L"", UITAG_NONE, {}}));

TEST(TagWords, AllThirteenAreKnownWithoutCase)
{
    // The words are listed in tag order in mixed letter case, so the i-th word must parse to i +
    // 1: page gives 1 and keyfocus 13.
    const wchar_t* words[] = {L"page", L"Empty", L"BUTTON", L"check", L"ruler", L"text", L"selectline",
                              L"selection", L"option", L"bitmap", L"const", L"slider", L"keyfocus"};
    UIATTRLIST attrs;
    for (int i = 0; i < 13; ++i) {
        const std::wstring line = L"<" + std::wstring(words[i]) + L">";
        EXPECT_EQ(UIParseTag(line.c_str(), attrs), i + 1) << i;
    }
}

TEST(TagAttributes, FirstOfANameWins)
{
    UIATTRLIST attrs;
    // The list keeps both X entries and both Y entries; lookups stop at the first of each name.
    ASSERT_EQ(UIParseTag(L"<BUTTON TITLE=x X=1 x=2 Y Y=7>", attrs), UITAG_BUTTON);
    EXPECT_EQ(UIGetAttrInt(attrs, L"X", -1), 1);
    EXPECT_EQ(UIGetAttrInt(attrs, L"y", -1), -1) << "the first Y has no value: the default";
    // Names compare without case, so title finds TITLE; a missing name gives the default.
    EXPECT_STREQ(UIGetAttr(attrs, L"title", L"d"), L"x");
    EXPECT_STREQ(UIGetAttr(attrs, L"NAME", L"d"), L"d");
}

// Text to parse and the 32-bit result expected.
struct IntCase {
    const wchar_t* text;
    int32_t value;
};

class AttrInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(AttrInt, DecimalWrapsIn32Bits) { EXPECT_EQ(UIParseInt(GetParam().text), GetParam().value); }

// Leading blanks and one sign are accepted; digits stop at the first other character, so +7x9
// gives 7, and no digits give 0. Larger values wrap modulo 2^32: 4294967297 is 2^32 + 1 and gives
// 1, and 2147483648 gives INT32_MIN.
INSTANTIATE_TEST_SUITE_P(Values, AttrInt,
                         ::testing::Values(IntCase{L"12", 12}, IntCase{L"  -30", -30}, IntCase{L"+7x9", 7},
                                           IntCase{L"abc", 0}, IntCase{L"", 0}, IntCase{L"-", 0},
                                           IntCase{L"2147483647", 2147483647},
                                           IntCase{L"2147483648", INT32_MIN},
                                           IntCase{L"4294967297", 1},
                                           IntCase{L"-2147483649", INT32_MAX},
                                           IntCase{L"99999999999999999999", 1661992959}));

TEST(TagAlign, WordsWithoutCase)
{
    // Both spellings of justified give 4; an unknown word such as CENTRE falls to 1, the same as
    // LEFT and a null pointer.
    EXPECT_EQ(UIParseAlign(L"justified"), 4);
    EXPECT_EQ(UIParseAlign(L"Justify"), 4);
    EXPECT_EQ(UIParseAlign(L"right"), 3);
    EXPECT_EQ(UIParseAlign(L"CENTER"), 2);
    EXPECT_EQ(UIParseAlign(L"CENTRE"), 1);
    EXPECT_EQ(UIParseAlign(L"LEFT"), 1);
    EXPECT_EQ(UIParseAlign(nullptr), 1);
}

TEST(LanguageName, SplitsAtTheFirstDot)
{
    // The language tag goes before the first dot in the whole path, after an underscore; without a
    // dot it is appended, so an empty name gives _en.
    EXPECT_EQ(UiLocalisedName(L"menu\\menu.def", L"en"), L"menu\\menu_en.def");
    EXPECT_EQ(UiLocalisedName(L"a.b.def", L"en"), L"a_en.b.def");
    EXPECT_EQ(UiLocalisedName(L"plain", L"de"), L"plain_de");
    EXPECT_EQ(UiLocalisedName(L"", L"en"), L"_en");
}

}  // namespace
