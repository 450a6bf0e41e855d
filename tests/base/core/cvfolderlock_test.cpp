// One running copy per folder: a second copy is refused while the first runs, and
// the lock of a copy that died does not block.
#include "base/core/cvfolderlock.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

TEST(FolderLock, ASecondCopyIsRefusedAndADeadCopysLockDoesNotBlock)
{
    dmtest::TempDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The first copy: another process that takes the lock and stays.
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        std::string why;
        const char answer = CvLockGameFolder(why) ? 'y' : 'n';
        if (write(ready[1], &answer, 1) != 1) _exit(2);
        pause();
        _exit(0);
    }
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');

    std::string why;
    EXPECT_FALSE(CvLockGameFolder(why));
    EXPECT_NE(why.find("another copy of the game is running in this folder (process " + std::to_string(first) + ")"),
              std::string::npos)
        << why;

    // The first copy dies without a word: its lock goes with it.
    kill(first, SIGKILL);
    int status = 0;
    waitpid(first, &status, 0);
    why.clear();
    EXPECT_TRUE(CvLockGameFolder(why)) << why;
    EXPECT_TRUE(CvLockGameFolder(why)) << "asking again from the holder";
    close(ready[0]);
    close(ready[1]);
}

}  // namespace
