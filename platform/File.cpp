#include "platform/File.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// 0 when a file of this type may be opened, else the error to report.
int RefusedFileType(const struct stat& st, bool reading)
{
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    return reading && !S_ISREG(st.st_mode) ? EACCES : 0;
}

int OpenFlagsToPosix(unsigned flags)
{
    int posix = O_CLOEXEC;
    switch (flags & 3u) {
    case CFile::modeWrite:
        posix |= O_WRONLY;
        break;
    case CFile::modeReadWrite:
        posix |= O_RDWR;
        break;
    default:
        posix |= O_RDONLY;
        break;
    }
    if (flags & CFile::modeCreate) {
        posix |= O_CREAT;
        if (flags & CFile::modeCreateNew)
            posix |= O_EXCL;
        else if (!(flags & CFile::modeNoTruncate))
            posix |= O_TRUNC;
    }
    return posix;
}

// Share flags are honoured between our own processes through advisory locks.
int ShareFlagsToLock(unsigned flags)
{
    if (flags & CFile::shareExclusive)
        return LOCK_EX | LOCK_NB;
    if (flags & CFile::shareDenyWrite)
        return LOCK_SH | LOCK_NB;
    return 0;
}

}  // namespace

int OpenErrorToCause(const char* path, int errnoValue)
{
    // Windows tells a missing folder ("path not found") from a missing file.
    if (errnoValue == ENOENT) {
        std::string folder(path);
        const size_t slash = folder.find_last_of('/');
        folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : folder.substr(0, slash));
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return CFileException::badPath;
    }
    return CFileException::OsErrorToCause(errnoValue);
}

CFile::CFile(const char* path, unsigned flags)
{
    CFileException err;
    if (!Open(path, flags, &err))
        throw err;
}

CFile::~CFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool CFile::Open(const char* path, unsigned flags, CFileException* err)
{
    auto fail = [&](int cause, int osError) {
        if (err)
            *err = CFileException(cause, osError, path);
        return false;
    };
    Abort();
    if (!path || !*path)
        return fail(CFileException::badPath, 0);

    // Without blocking: a FIFO or a device would hold the open (and the
    // program) until some other process served it. Only regular files are
    // read.
    int fd;
    do {
        fd = ::open(path, OpenFlagsToPosix(flags) | O_NONBLOCK, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int osError = errno;
        return fail(OpenErrorToCause(path, osError), osError);
    }

    struct stat st {};
    const int osError = ::fstat(fd, &st) != 0 ? errno : RefusedFileType(st, (flags & 3u) != CFile::modeWrite);
    if (osError != 0) {
        ::close(fd);
        return fail(CFileException::OsErrorToCause(osError), osError);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (const int lock = ShareFlagsToLock(flags); lock != 0 && ::flock(fd, lock) != 0) {
        const int osError = errno;
        ::close(fd);
        return fail(CFileException::OsErrorToCause(osError), osError);
    }
    m_fd = fd;
    m_path = path;
    return true;
}

unsigned CFile::Read(void* buf, unsigned count)
{
    CheckOpen();
    auto* out = static_cast<char*>(buf);
    unsigned done = 0;
    while (done < count) {
        const ssize_t n = ::read(m_fd, out + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowOsError(errno);
        }
        if (n == 0)
            break;
        done += static_cast<unsigned>(n);
    }
    return done;
}

void CFile::Write(const void* buf, unsigned count)
{
    CheckOpen();
    const auto* in = static_cast<const char*>(buf);
    unsigned done = 0;
    while (done < count) {
        const ssize_t n = ::write(m_fd, in + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowOsError(errno);
        }
        if (n == 0)
            ThrowCause(CFileException::diskFull);
        done += static_cast<unsigned>(n);
    }
}

uint64_t CFile::Seek(int64_t off, int from)
{
    CheckOpen();
    int whence;
    switch (from) {
    case begin:
        whence = SEEK_SET;
        break;
    case current:
        whence = SEEK_CUR;
        break;
    case end:
        whence = SEEK_END;
        break;
    default:
        ThrowCause(CFileException::badSeek);
    }
    const off_t pos = ::lseek(m_fd, static_cast<off_t>(off), whence);
    if (pos < 0)
        ThrowCause(CFileException::badSeek);
    return static_cast<uint64_t>(pos);
}

uint64_t CFile::GetPosition() const
{
    CheckOpen();
    const off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
    if (pos < 0)
        ThrowOsError(errno);
    return static_cast<uint64_t>(pos);
}

uint64_t CFile::GetLength() const
{
    CheckOpen();
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        ThrowOsError(errno);
    return static_cast<uint64_t>(st.st_size);
}

void CFile::SetLength(uint64_t length)
{
    CheckOpen();
    int rc;
    do {
        rc = ::ftruncate(m_fd, static_cast<off_t>(length));
    } while (rc != 0 && errno == EINTR);
    if (rc != 0)
        ThrowOsError(errno);
}

void CFile::Flush()
{
    CheckOpen();
    if (::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS)
        ThrowOsError(errno);
}

void CFile::Close()
{
    if (m_fd < 0)
        return;
    const int fd = m_fd;
    m_fd = -1;
    // close() reports late write errors (NFS, quotas); the descriptor is gone either way.
    if (::close(fd) != 0 && errno != EINTR)
        ThrowOsError(errno);
}

void CFile::Abort()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

bool CFile::GetStatus(const char* path, CFileStatus& st)
{
    struct stat s {};
    if (!path || ::stat(path, &s) != 0)
        return false;
    st.m_mtime = static_cast<int64_t>(s.st_mtime);
    st.m_size = static_cast<uint64_t>(s.st_size);
    st.m_isDirectory = S_ISDIR(s.st_mode);
    st.m_isRegular = S_ISREG(s.st_mode);
    return true;
}

void CFile::Remove(const char* path)
{
    if (!path || !*path)
        throw CFileException(CFileException::badPath, 0, path);
    if (::unlink(path) != 0)
        CFileException::ThrowOsError(errno, path);
}

void CFile::Rename(const char* oldPath, const char* newPath)
{
    if (!oldPath || !*oldPath || !newPath || !*newPath)
        throw CFileException(CFileException::badPath, 0, oldPath);
    // Like the Windows call, never silently replaces an existing file.
    if (::renameat2(AT_FDCWD, oldPath, AT_FDCWD, newPath, RENAME_NOREPLACE) == 0)
        return;
    if (errno == EEXIST)
        throw CFileException(CFileException::accessDenied, EEXIST, oldPath);
    if (errno != EINVAL && errno != ENOSYS)
        CFileException::ThrowOsError(errno, oldPath);
    // The file system does not know RENAME_NOREPLACE.
    if (::access(newPath, F_OK) == 0)
        throw CFileException(CFileException::accessDenied, EEXIST, oldPath);
    if (::rename(oldPath, newPath) != 0)
        CFileException::ThrowOsError(errno, oldPath);
}

void CFile::AttachDescriptor(int fd, const CString& path)
{
    Abort();
    m_fd = fd;
    m_path = path;
}

void CFile::ThrowOsError(int errnoValue) const { CFileException::ThrowOsError(errnoValue, m_path.c_str()); }

void CFile::ThrowCause(int cause) const { throw CFileException(cause, 0, m_path.c_str()); }

void CFile::CheckOpen() const
{
    if (m_fd < 0)
        ThrowCause(CFileException::invalidFile);
}
