#include "platform/SafeFileWriter.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <ctime>
#include <unistd.h>

namespace {

// The process umask, read without changing it (umask() itself is not thread-safe).
mode_t CurrentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    }
    return 022;
}

// A symbolic link is kept: the file it points to is the one replaced.
std::string ResolveTarget(const char* targetPath)
{
    std::error_code ec;
    if (std::filesystem::is_symlink(targetPath, ec)) {
        const auto real = std::filesystem::weakly_canonical(targetPath, ec);
        if (!ec)
            return real.string();
    }
    return targetPath;
}

constexpr char kTempInfix[] = ".tmp-";
constexpr size_t kTempSuffixLength = 6;  // the XXXXXX that mkostemp fills

// A temporary of this writer's pattern: "<any name>.tmp-" and six letters
// or digits.
bool IsTempName(const std::string& name)
{
    const size_t infix = sizeof kTempInfix - 1;
    if (name.size() < infix + kTempSuffixLength ||
        name.compare(name.size() - kTempSuffixLength - infix, infix, kTempInfix) != 0)
        return false;
    for (size_t i = name.size() - kTempSuffixLength; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

// A temporary this writer made for the target.
bool IsTempOf(const std::string& name, const std::string& targetName)
{
    return name.size() == targetName.size() + sizeof kTempInfix - 1 + kTempSuffixLength &&
           name.compare(0, targetName.size(), targetName) == 0 && IsTempName(name);
}

// Removes the file unless a writer holds its lock; a symbolic link or
// anything but a regular file is left alone.
bool RemoveUnlessInUse(const std::filesystem::path& path, int64_t minAgeSeconds)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool removed = false;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::time(nullptr) - st.st_mtime >= minAgeSeconds &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        removed = ::unlink(path.c_str()) == 0;
    ::close(fd);
    return removed;
}

// The temporaries in the folder whose names pass the test.
template <typename NameTest>
int RemoveTemps(const std::filesystem::path& folder, NameTest&& isTemp, int64_t minAgeSeconds)
{
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (isTemp(it->path().filename().string()) && RemoveUnlessInUse(it->path(), minAgeSeconds))
            ++removed;
    return removed;
}

// Temporaries left by saves of the target that were killed midway.
void RemoveStaleTemps(const std::string& target)
{
    const std::filesystem::path path(target);
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    const std::string targetName = path.filename().string();
    RemoveTemps(folder, [&](const std::string& name) { return IsTempOf(name, targetName); }, 0);
}

// May this process replace the file? Not when it lacks write permission,
// nor when nobody has any (as a read-only file is kept on other systems,
// whoever saves), nor when the new file could not keep its owner.
int ReplaceRefusal(const std::string& target, const struct stat& st)
{
    if ((st.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return EACCES;
    if (st.st_uid != ::geteuid() && ::geteuid() != 0)
        return EPERM;
    return 0;
}

// The new file takes the old one's owner and group; false when the owner
// cannot be kept. A group this process is not in is lost, as for any file
// it makes.
bool KeepOwner(int fd, const struct stat& old)
{
    if (old.st_uid == ::geteuid() && old.st_gid == ::getegid())
        return true;
    return ::fchown(fd, old.st_uid, old.st_gid) == 0 || old.st_uid == ::geteuid();
}

void SyncFolderOf(const std::string& path)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

CSafeFileWriter::CSafeFileWriter(const char* targetPath)
{
    CFileException err;
    if (!Open(targetPath, modeWrite, &err))
        throw err;
}

CSafeFileWriter::~CSafeFileWriter() { DiscardTemp(); }

bool CSafeFileWriter::Open(const char* targetPath, unsigned, CFileException* err)
{
    DiscardTemp();
    if (!targetPath || !*targetPath) {
        if (err)
            *err = CFileException(CFileException::badPath, 0, targetPath);
        return false;
    }
    const std::string target = ResolveTarget(targetPath);
    const auto refuse = [&](int osError) {
        if (err)
            *err = CFileException(CFileException::accessDenied, osError, targetPath);
        return false;
    };
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists) {
        if (S_ISDIR(st.st_mode))
            return refuse(EISDIR);
        if (const int osError = ReplaceRefusal(target, st))
            return refuse(osError);
        m_targetMode = static_cast<int>(st.st_mode & 07777);
    } else {
        m_targetMode = static_cast<int>(0666 & ~CurrentUmask());
    }

    std::string temp = target + kTempInfix + std::string(kTempSuffixLength, 'X');
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        const int osError = errno;
        if (err)
            *err = CFileException(OpenErrorToCause(temp.c_str(), osError), osError, targetPath);
        return false;
    }
    // Held until the descriptor closes: start-up leaves a locked temporary alone.
    ::flock(fd, LOCK_EX | LOCK_NB);
    if (exists && !KeepOwner(fd, st)) {
        const int osError = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return refuse(osError);
    }
    // After the owner: a change of owner clears the set-id bits.
    ::fchmod(fd, static_cast<mode_t>(m_targetMode));
    AttachDescriptor(fd, CString(temp));
    m_target = target;
    return true;
}

void CSafeFileWriter::Commit()
{
    if (m_target.IsEmpty() || !IsOpen())
        throw CFileException(CFileException::invalidFile);
    try {
        CFile::Flush();
        CFile::Close();
        if (::rename(GetFilePath().c_str(), m_target.c_str()) != 0)
            CFileException::ThrowOsError(errno, m_target.c_str());
    } catch (...) {
        DiscardTemp();
        throw;
    }
    SyncFolderOf(m_target.str());
    RemoveStaleTemps(m_target.str());
    m_target.Empty();
    SetFilePath(CString());
}

void CSafeFileWriter::Abort() { DiscardTemp(); }

void CSafeFileWriter::DiscardTemp() noexcept
{
    CFile::Abort();
    if (!m_target.IsEmpty() && !GetFilePath().IsEmpty())
        ::unlink(GetFilePath().c_str());
    m_target.Empty();
    SetFilePath(CString());
}

int RemoveStaleSaveTemporaries(const char* folder, int64_t minAgeSeconds)
{
    if (!folder || !*folder)
        return 0;
    return RemoveTemps(folder, IsTempName, minAgeSeconds);
}
