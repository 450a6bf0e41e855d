// Shared fixture of the second game's tests: the second game's variant, a temporary
// working folder, captured reports, the file system and both stocks of a pass, and
// the sound system and variant put back afterwards.
#pragma once

#include "base/core/cvglobals.h"
#include "base/core/cvstockseam.h"
#include "base/filesys/cvfilesys.h"
#include "base/libc/cvvariant.h"
#include "platform/sound/fsound.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

namespace g2test {

class Game2Test : public ::testing::Test {
protected:
    dmtest::TempDir dir;
    dmtest::ReportCapture capture;

    void SetUp() override
    {
        CvSetVariant(CvVariant::Game2);
        CvFileSys = new CVFILESYS;
        CvCreateStocks(CvFileSys);
        CvCurrentScreen = nullptr;
    }
    void TearDown() override
    {
        CvCurrentScreen = nullptr;
        CvDeleteStocks();
        delete CvFileSys;
        CvFileSys = nullptr;
        FSOUND_Close();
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
