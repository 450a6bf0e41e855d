// Faults planted in copies of the sample sets, for the tests of the generator's checks
// that run on a whole set: each fault replaces a text of one file of its game's set, and
// the check must refuse that copy with the given refusal.
#pragma once

#include "tests/support/sampleset.h"
#include "tools/sampledata/sampledata.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace sampledatatest {

struct PlantedFault {
    int game;             // 1 or 2
    const char* file;     // the file of the set changed
    const char* from;     // the text replaced (its first place)
    const char* to;
    const char* refusal;  // a part of the refusal expected
};

// Plants each fault alone in a copy of its game's set and expects `check` (the set and
// its game) to answer a refusal holding the fault's.
inline void ExpectPlantedFaultsRefused(const std::vector<PlantedFault>& faults,
                                       const std::function<std::string(const dmtools::DataSet&, int)>& check)
{
    dmtools::DataSet sets[2] = {dmtest::SampleSet(1), dmtest::SampleSet(2)};
    for (const PlantedFault& c : faults) {
        dmtools::DataSet& set = sets[c.game - 1];
        ASSERT_TRUE(set.count(c.file)) << c.file;
        std::string& file = set.at(c.file);
        const std::string kept = file;
        const size_t at = file.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.file << " holds " << c.from;
        file.replace(at, std::string(c.from).size(), c.to);
        const std::string why = check(set, c.game);
        EXPECT_NE(why.find(c.refusal), std::string::npos) << c.file << ": " << why;
        file = kept;
    }
}

}  // namespace sampledatatest
