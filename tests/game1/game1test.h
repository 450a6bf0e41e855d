// Shared fixture of the first game's tests: a temporary working folder, captured
// reports, the file system and both stocks of a pass, and the game-key table and
// sound system put back afterwards.
#pragma once

#include "base/core/cvglobals.h"
#include "base/core/cvkeymap.h"
#include "base/core/cvstockseam.h"
#include "base/filesys/cvfilesys.h"
#include "base/libc/cvvariant.h"
#include "platform/sound/fsound.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <string>

namespace g1test {

class Game1Test : public ::testing::Test {
protected:
    dmtest::TempDir dir;
    dmtest::ReportCapture capture;

    void SetUp() override
    {
        CvSetVariant(CvVariant::Game1);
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
        CvGameKeyTable = CvEngineGameKeys;
    }
    // The texts of the report boxes so far, one after the other.
    std::wstring BoxTexts() const
    {
        std::wstring all;
        for (const auto& box : capture.Boxes()) all += box.text + L"\n";
        return all;
    }
};

}  // namespace g1test
