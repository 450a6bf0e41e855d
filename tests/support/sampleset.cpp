/*
 * Gives each game's sample data set to the tests, once per program, and writes it out where a test
 * needs the files. SharedSampleFolder decides where the set comes from: the game's folder under
 * DM_SAMPLE_DATA when a CTest fixture wrote one, else nothing. SampleSet builds the set from that
 * folder or from dmtools::SampleData and keeps it for the rest of the program. WriteSampleSet
 * copies the shared folder as it stands, or writes the kept set.
 */
#include "tests/support/sampleset.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace dmtest {

namespace fs = std::filesystem;

namespace {

// Every file under folder, by its '/' separated name relative to it.
dmtools::DataSet ReadFolder(const fs::path& folder)
{
    dmtools::DataSet set;
    // Keys are paths relative to folder with '/' separators: for folder /s/game1, the file
    // /s/game1/gfx/a.spr becomes "gfx/a.spr".
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        if (!in) throw std::runtime_error("cannot read " + entry.path().string());
        set[entry.path().lexically_relative(folder).generic_string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // An empty folder throws here rather than giving the tests an empty set.
    if (set.empty()) throw std::runtime_error("no sample set in " + folder.string());
    return set;
}

}  // namespace

std::string SharedSampleFolder(int game)
{
    const char* root = std::getenv("DM_SAMPLE_DATA");
    // An unset or empty variable means the program was run by hand.
    if (!root || !*root) return "";
    // For example, DM_SAMPLE_DATA=/b/samples and game 2 give /b/samples/game2.
    const fs::path folder = fs::path(root) / ("game" + std::to_string(game));
    // The fixture renames the folder into place only once the whole set is written.
    return fs::is_directory(folder) ? folder.string() : "";
}

const dmtools::DataSet& SampleSet(int game)
{
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<const dmtools::DataSet>> sets;
    const std::lock_guard<std::mutex> lock(mutex);
    // The lock is held while the set is built, so two threads never build the same game's set. The
    // map never erases, so the returned reference stays valid. If building throws, the entry stays
    // null and the next call tries again.
    std::unique_ptr<const dmtools::DataSet>& set = sets[game];
    if (!set) {
        const std::string shared = SharedSampleFolder(game);
        set = std::make_unique<const dmtools::DataSet>(shared.empty() ? dmtools::SampleData(game) : ReadFolder(shared));
    }
    return *set;
}

bool WriteSampleSet(int game, const std::string& folder)
{
    const std::string shared = SharedSampleFolder(game);
    if (shared.empty()) return dmtools::WriteDataSet(folder, SampleSet(game));
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return false;
    // Copies the shared folder's contents, recursively, into folder and overwrites files already
    // there.
    fs::copy(shared, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    return !error;
}

}  // namespace dmtest
