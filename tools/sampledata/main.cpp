// sampledata FOLDER [--game 1|2] [--zip]: writes the sample data set of a game into
// FOLDER, as loose files or as the one archive FOLDER/data.zip.
#include "tools/sampledata/sampledata.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

int main(int argc, char** argv)
{
    std::string folder;
    int game = 1;
    bool zip = false;
    // "--game" consumes the next argument through atoi, so a non-number becomes 0 and is refused
    // below. A second folder, an unknown option or a trailing "--game" clears the folder and leads
    // to the usage text.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--game") == 0 && i + 1 < argc) {
            game = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--zip") == 0) {
            zip = true;
        } else if (folder.empty() && argv[i][0] != '-') {
            folder = argv[i];
        } else {
            folder.clear();
            break;
        }
    }
    if (folder.empty() || (game != 1 && game != 2)) {
        std::fprintf(stderr, "usage: sampledata FOLDER [--game 1|2] [--zip]\n");
        return 2;
    }
    dmtools::DataSet set;
    // SampleData throws when the generator refuses its own data. The reason is printed and the
    // exit code is 1.
    try {
        set = dmtools::SampleData(game);
    } catch (const std::exception& refusal) {
        std::fprintf(stderr, "sampledata: %s\n", refusal.what());
        return 1;
    }
    // Writes loose files or the single archive, and any write failure also exits with 1.
    if (!(zip ? dmtools::WriteDataZip(folder, set) : dmtools::WriteDataSet(folder, set))) {
        std::fprintf(stderr, "sampledata: could not write the data set under %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
