// sampledata FOLDER [--game 1|2]: writes the sample data set of a game as FOLDER/data.zip.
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
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--game") == 0 && i + 1 < argc) {
            game = std::atoi(argv[++i]);
        } else if (folder.empty() && argv[i][0] != '-') {
            folder = argv[i];
        } else {
            folder.clear();
            break;
        }
    }
    if (folder.empty() || (game != 1 && game != 2)) {
        std::fprintf(stderr, "usage: sampledata FOLDER [--game 1|2]\n");
        return 2;
    }
    try {
        if (!dmtools::WriteDataZip(folder, dmtools::SampleData(game))) {
            std::fprintf(stderr, "sampledata: could not write %s/data.zip\n", folder.c_str());
            return 1;
        }
    } catch (const std::exception& refusal) {
        std::fprintf(stderr, "sampledata: %s\n", refusal.what());
        return 1;
    }
    return 0;
}
