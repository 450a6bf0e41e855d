#include "base/core/cvfolderlock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr const char* kLockName = "corvane.lock";
int gLockFile = -1;  // kept open while the process runs: closing it would let the lock go

}  // namespace

bool CvLockGameFolder(std::string& why)
{
    // Held already: closing another descriptor of the file would let it go.
    if (gLockFile >= 0) return true;
    const int file = ::open(kLockName, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) {
        // A folder the game cannot even make a file in: nothing it saves can be
        // lost to a second copy either, and its saves report their own failure.
        return true;
    }
    struct flock lock{};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    // A record lock belongs to the process: asking again from the same process
    // succeeds, and the lock ends with the process.
    if (::fcntl(file, F_SETLK, &lock) == 0) {
        gLockFile = file;
        return true;
    }
    const int error = errno;
    struct flock holder{};
    holder.l_type = F_WRLCK;
    holder.l_whence = SEEK_SET;
    const bool known = ::fcntl(file, F_GETLK, &holder) == 0 && holder.l_type != F_UNLCK;
    ::close(file);
    if (error != EACCES && error != EAGAIN) return true;  // locks not supported here: nothing to guard with
    why = "another copy of the game is running in this folder";
    if (known) why += " (process " + std::to_string(holder.l_pid) + ")";
    why += "; it would lose the pilots and settings of one of them. Close it first, or start this one in another "
           "folder.";
    return false;
}
