/*
 * Parses one line of the page-set text as a tag. A tag is an opening '<', a keyword matched
 * ignoring case against a fixed table, then attributes written as name, name=value or
 * name="value". UIParseTag fills an attribute list that UIGetAttr and UIGetAttrInt then search by
 * name. UIParseInt and UIParseAlign turn attribute text into numbers and alignment codes.
 */
#include "modules/ui/uitag.h"

namespace {

struct TagWord {
    const wchar_t* word;
    int id;
};

constexpr TagWord kTagWords[] = {
    {L"PAGE", UITAG_PAGE},         {L"EMPTY", UITAG_EMPTY},   {L"BUTTON", UITAG_BUTTON},
    {L"CHECK", UITAG_CHECK},       {L"RULER", UITAG_RULER},   {L"TEXT", UITAG_TEXT},
    {L"SELECTLINE", UITAG_SELECTLINE}, {L"SELECTION", UITAG_SELECTION}, {L"OPTION", UITAG_OPTION},
    {L"BITMAP", UITAG_BITMAP},     {L"CONST", UITAG_CONST},   {L"SLIDER", UITAG_SLIDER},
    {L"KEYFOCUS", UITAG_KEYFOCUS},
};

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// Only ASCII a to z are folded; every other character compares as it is.
wchar_t Fold(wchar_t c) { return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - 32) : c; }

const wchar_t* SkipBlanks(const wchar_t* p)
{
    while (IsBlank(*p)) ++p;
    return p;
}

}  // namespace

bool UiSameName(const wchar_t* a, const wchar_t* b)
{
    if (!a || !b) return false;
    for (; *a && *b; ++a, ++b) {
        if (Fold(*a) != Fold(*b)) return false;
    }
    // The names are equal only when both end together, so "PAGE" against "PAGES" fails.
    return *a == *b;
}

int UIParseTag(const wchar_t* line, UIATTRLIST& attrs)
{
    attrs.clear();
    const wchar_t* p = SkipBlanks(line);
    if (*p != L'<') return UITAG_NONE;
    ++p;
    const wchar_t* start = p;
    while (*p && !IsBlank(*p) && *p != L'>') ++p;
    // A keyword that runs to the end of the line is not a tag, so "<PAGE" alone gives UITAG_NONE
    // while "<PAGE>" parses.
    if (!*p) return UITAG_NONE;
    const std::wstring word(start, p);
    int id = UITAG_NONE;
    for (const TagWord& t : kTagWords) {
        if (UiSameName(word.c_str(), t.word)) id = t.id;
    }
    if (id == UITAG_NONE) return UITAG_NONE;

    for (;;) {
        p = SkipBlanks(p);
        if (!*p || *p == L'>') break;
        start = p;
        while (*p && !IsBlank(*p) && *p != L'=') ++p;
        // An attribute name that runs to the end of the line rejects the whole tag and empties the
        // list.
        if (!*p) {
            attrs.clear();
            return UITAG_NONE;
        }
        UIATTR attr;
        attr.Name.assign(start, p);
        p = SkipBlanks(p);
        // Without '=' the attribute has a name but no value, which UIGetAttr answers with the
        // default.
        if (*p == L'=') {
            p = SkipBlanks(p + 1);
            if (*p == L'"') {
                start = ++p;
                while (*p && *p != L'"') ++p;
                attr.Value.emplace(start, p);
                attr.Quoted = 1;
                // An unclosed quote takes the rest of the line; a closing quote is skipped.
                if (*p) ++p;
            } else {
                start = p;
                while (*p && !IsBlank(*p) && *p != L'>') ++p;
                attr.Value.emplace(start, p);
            }
        }
        attrs.push_back(std::move(attr));
    }
    return id;
}

const wchar_t* UIGetAttr(const UIATTRLIST& attrs, const wchar_t* name, const wchar_t* def)
{
    for (const UIATTR& attr : attrs) {
        // The first attribute with the name wins, and a valueless one gives def.
        if (UiSameName(attr.Name.c_str(), name)) return attr.Value ? attr.Value->c_str() : def;
    }
    return def;
}

int32_t UIParseInt(const wchar_t* text)
{
    if (!text) return 0;
    const wchar_t* p = SkipBlanks(text);
    bool negative = false;
    if (*p == L'+' || *p == L'-') negative = *p++ == L'-';
    uint32_t value = 0;
    // Digits are summed in unsigned arithmetic, so overflow wraps instead of being undefined, and
    // parsing stops at the first non-digit. For example, " -12px" gives -12 and "abc" gives 0.
    for (; *p >= L'0' && *p <= L'9'; ++p) value = value * 10u + static_cast<uint32_t>(*p - L'0');
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}

int32_t UIGetAttrInt(const UIATTRLIST& attrs, const wchar_t* name, int32_t def)
{
    const wchar_t* value = UIGetAttr(attrs, name, nullptr);
    // An attribute that is present but valueless also gives def, because UIGetAttr then answers
    // null.
    return value ? UIParseInt(value) : def;
}

int UIParseAlign(const wchar_t* text)
{
    // Missing or unknown text gives 1; "JUSTIFY" and "JUSTIFIED" both give 4.
    if (!text) return 1;
    if (UiSameName(text, L"JUSTIFIED") || UiSameName(text, L"JUSTIFY")) return 4;
    if (UiSameName(text, L"RIGHT")) return 3;
    if (UiSameName(text, L"CENTER")) return 2;
    return 1;
}
