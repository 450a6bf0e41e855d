#include "tools/sampledata/spritecuts.h"

#include "tools/sampledata/setread.h"

#include <cstdint>
#include <cstdlib>
#include <map>

namespace dmtools {

namespace {

// A description as the reader makes it, with its bitmap's height.
struct SpriteCut {
    std::string bmp;  // the bitmap as found in the set
    int height = 0;
    int stripes = 0;
    int phases = 1;
};

std::string N(long v) { return std::to_string(v); }

// An integer key as the reader takes it: decimal or hexadecimal; anything else reads
// as the key's default.
long Integer(const std::vector<std::string>& values, long fallback)
{
    if (values.empty() || values[0].empty()) return fallback;
    char* end = nullptr;
    const long v = std::strtol(values[0].c_str(), &end, 0);
    return *end == '\0' ? v : fallback;
}

// The bitmap a description names, as the reader finds it: under its own name, else in
// the description's folder (the first game appends the name's last part, the second
// the whole name).
std::string FoundBitmap(const DataSet& set, const std::string& spr, const std::string& bmp, int game)
{
    if (FindFile(set, bmp)) return bmp;
    const size_t slash = spr.find_last_of("/\\");
    const size_t last = bmp.find_last_of("/\\");
    const std::string fallback = spr.substr(0, slash == std::string::npos ? 0 : slash + 1) +
                                 (game == 2 || last == std::string::npos ? bmp : bmp.substr(last + 1));
    return FindFile(set, fallback) ? fallback : "";
}

// The height of a BMP picture (bottom-up or top-down), or -1 when the bytes are no BMP.
int BmpHeight(const std::string& bytes)
{
    if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M') return -1;
    uint32_t h = 0;
    for (int i = 3; i >= 0; --i) h = h << 8 | static_cast<unsigned char>(bytes[22 + static_cast<size_t>(i)]);
    const int64_t height = static_cast<int32_t>(h);
    return static_cast<int>(height < 0 ? -height : height);
}

// Reads and checks one description; answers why it is refused, or "" with its cut.
std::string ReadCut(const DataSet& set, const std::string& spr, int game, SpriteCut& cut)
{
    const std::vector<IniLine> lines = ReadIni(set.at(spr));
    auto values = [&lines](const char* key) {
        for (const IniLine& l : lines)
            if (l.section.empty() && l.key == key) return l.values;
        return std::vector<std::string>{};
    };
    const std::vector<std::string> bmp = values("bmp");
    if (bmp.empty() || bmp[0].empty()) return spr + " names no bitmap";
    cut.bmp = FoundBitmap(set, spr, bmp[0], game);
    if (cut.bmp.empty()) return spr + ": its bitmap " + bmp[0] + " is not in the set";
    cut.height = BmpHeight(*FindFile(set, cut.bmp));
    if (cut.height < 0) return spr + ": its bitmap " + cut.bmp + " is no BMP picture";
    const long stripes = Integer(values("Stripes"), 0);
    const std::string cuts = spr + ": Stripes " + N(stripes) + " (the height of one phase in pixels)";
    if (stripes < 0) return cuts + " is below 0";
    if (stripes > cut.height)
        return cuts + " is over the " + N(cut.height) + " rows of its bitmap " + cut.bmp + ": no whole phase";
    if (stripes > 0 && cut.height % stripes != 0)
        return cuts + " does not divide the " + N(cut.height) + " rows of its bitmap " + cut.bmp + ": the last " +
               N(cut.height % stripes) + " rows belong to no phase";
    cut.stripes = static_cast<int>(stripes);
    cut.phases = stripes == 0 ? 1 : cut.height / cut.stripes;
    const long defPhase = Integer(values("DefPhase"), 0);
    if (defPhase < -1 || defPhase >= cut.phases)
        return spr + ": DefPhase " + N(defPhase) + " names no phase of its " + N(cut.phases);
    for (const IniLine& l : lines) {
        if (!l.section.empty() || l.key != "Animation") continue;
        for (size_t stage = 2; stage < l.values.size() && stage <= 4; ++stage)
            for (const char c : l.values[stage])
                if (c >= 'A' && c - 'A' >= cut.phases)
                    return spr + ": the animation \"" + (l.values.empty() ? "" : l.values[0]) + "\" shows phase " +
                           N(c - 'A') + " ('" + std::string(1, c) + "'), past its " + N(cut.phases) + " phases";
    }
    return "";
}

bool IsSprite(const std::string& name)
{
    const std::string spelling = StoreSpelling(name);
    return spelling.size() > 4 && spelling.compare(spelling.size() - 4, 4, ".spr") == 0;
}

}  // namespace

std::string RefuseSpriteCuts(const DataSet& set, int game, const std::vector<SpritePhaseUse>& uses)
{
    std::map<std::string, SpriteCut> cuts;  // by the name as the stores match it
    for (const auto& [name, bytes] : set) {
        if (!IsSprite(name)) continue;
        SpriteCut cut;
        if (std::string why = ReadCut(set, name, game, cut); !why.empty()) return why;
        cuts[StoreSpelling(name)] = cut;
    }
    for (const SpritePhaseUse& use : uses) {
        const auto found = cuts.find(StoreSpelling(use.sprite));
        if (found == cuts.end()) return use.what + " shows phases of " + use.sprite + ", which the set lacks";
        const SpriteCut& c = found->second;
        if (use.whole ? c.phases == use.phases : c.phases >= use.phases) continue;
        std::string why = use.sprite + ": Stripes " + N(c.stripes) + " cuts the " + N(c.height) + " rows of " + c.bmp +
                          " into " + N(c.phases) + " phase" + (c.phases == 1 ? "" : "s") + ", but " + use.what +
                          " shows " + (use.whole ? "" : "phases up to ") +
                          (use.whole ? N(use.phases) + " phases" : N(use.phases - 1));
        if (use.whole && c.height % use.phases == 0)
            why += " (Stripes " + N(c.height / use.phases) + " cuts it so)";
        return why;
    }
    return "";
}

}  // namespace dmtools
