// The second game's two layout converters on arbitrary bytes: each output keeps every
// byte that is not a digit, in order, and no digit run gets shorter (a doubled run is
// the same length or one digit longer).
#include "fuzz/fuzzsupport.h"
#include "game2/zvmenuscreen.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string WithoutDigits(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c < '0' || c > '9') out += c;
    return out;
}

void Check(const std::string& in, const std::string& out)
{
    if (WithoutDigits(in) != WithoutDigits(out)) std::abort();
    if (out.size() < in.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    Check(text, game2::ZVMenuScreen::DoubleNumbersAfterBlanks(text));
    Check(text, game2::ZVMenuScreen::DoubleMenuDefNumbers(text));
    return 0;
}

std::vector<std::string> DmFuzzSeeds()
{
    return {
        "",
        "[MAIN]\nmenu_butt_y = 200\nmenu_sel_dy = 4\n",
        "<PAGE NAME=MAIN X=10 y=5 H=07 w=3 x= 4 yy=8>\n",
        " 99999999999999999999999999999999 5",
        std::string("h=\0x=9\xff y=", 10),
    };
}
