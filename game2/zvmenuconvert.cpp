// The two layout converters of the menu screen: development tools that make the
// double-size copies of the menu's layout files. Nothing in the game calls them.
#include "game2/zvmenuscreen.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>

namespace game2 {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Copies text, doubling every run of decimal digits that starts where `starts`
// (given the text and the run's first index) says so. A run is doubled exactly:
// as a decimal string, never cut to a machine integer.
template <typename Starts>
std::string DoubleRuns(const std::string& text, Starts starts)
{
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    size_t i = 0;
    while (i < text.size()) {
        if (!IsDigit(text[i]) || !starts(text, i)) {
            out += text[i++];
            continue;
        }
        size_t end = i;
        while (end < text.size() && IsDigit(text[end])) ++end;
        // Doubling a decimal string: from the last digit up with a carry.
        std::string doubled;
        int carry = 0;
        for (size_t k = end; k > i; --k) {
            const int d = (text[k - 1] - '0') * 2 + carry;
            doubled.insert(doubled.begin(), static_cast<char>('0' + d % 10));
            carry = d / 10;
        }
        if (carry) doubled.insert(doubled.begin(), '1');
        out += doubled;
        i = end;
    }
    return out;
}

bool ReadFile(const char* name, std::string& bytes)
{
    std::ifstream in(name, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

void Convert(const char* source, std::string (*convert)(const std::string&))
{
    std::string bytes;
    if (!ReadFile(source, bytes)) return;
    std::ofstream out(std::string(source) + "VGA", std::ios::binary);
    out << convert(bytes);
}

}  // namespace

std::string ZVMenuScreen::DoubleNumbersAfterBlanks(const std::string& text)
{
    return DoubleRuns(text, [](const std::string& t, size_t i) { return i > 0 && (t[i - 1] == ' ' || t[i - 1] == '\t'); });
}

std::string ZVMenuScreen::DoubleMenuDefNumbers(const std::string& text)
{
    return DoubleRuns(text, [](const std::string& t, size_t i) {
        if (i < 2 || t[i - 1] != '=') return false;
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(t[i - 2])));
        return c == 'h' || c == 'x' || c == 'y';
    });
}

// The files are loose files of the working folder, read and written directly (not
// through the game's stores).
void ZVMenuScreen::ConvertLayoutVGA() { Convert("ui/menu_layout.ini", DoubleNumbersAfterBlanks); }

void ZVMenuScreen::ConvertMenuDefVGA() { Convert("ui/menu.def", DoubleMenuDefNumbers); }

}  // namespace game2
