/*
 * Takes a per-user instance lock by opening a lock file and trying flock on it without waiting.
 * The descriptor moves into the object just when both steps succeed, so a failed call leaves
 * nothing held.
 */
#include "platform/InstanceLock.h"

#include "platform/UserFolders.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <utility>

CInstanceLock::Result CInstanceLock::Acquire(const std::string& name)
{
    // A lock this object already holds would make the new flock report heldByOther.
    Release();
    const std::string folder = PrivateRuntimeFolder();
    if (folder.empty() || name.empty() || name.find('/') != std::string::npos)
        return Result::unavailable;
    const std::string path = folder + name + ".lock";
    CUniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fd.valid())
        return Result::unavailable;
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK ? Result::heldByOther : Result::unavailable;
    m_fd = std::move(fd);
    return Result::acquired;
}
