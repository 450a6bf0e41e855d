// Shared fixture of the second game's tests: the first game's fixture (a temporary
// working folder, captured reports, the file system and both stocks of a pass, the
// sound system put back) under the second game's variant.
#pragma once

#include "tests/game1/game1test.h"

namespace g2test {

class Game2Test : public g1test::Game1Test {
protected:
    void SetUp() override
    {
        Game1Test::SetUp();
        CvSetVariant(CvVariant::Game2);
    }
    void TearDown() override
    {
        Game1Test::TearDown();
        CvSetVariant(CvVariant::Game1);
    }
    // Reopens the file system (it reads data.zip when made).
    void ReopenFileSystem()
    {
        CvDeleteStocks();
        delete CvFileSys;
        CvFileSys = new CVFILESYS;
        CvCreateStocks(CvFileSys);
    }
};

}  // namespace g2test
