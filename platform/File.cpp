/*
 * Puts one buffer between callers and a POSIX descriptor and turns errno values into
 * CFileException. The buffer holds either read-ahead or unwritten bytes: Read passes pending bytes
 * on first, and Write first drops the read-ahead and moves the descriptor back. m_position is
 * where the caller stands, while the descriptor is ahead of it by the unread bytes or behind it by
 * the pending ones. Open and AttachDescriptor begin with Abort, which ends an earlier file.
 */
#include "platform/File.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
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
    // open() accepts a folder for reading, so it is refused here. FIFOs and devices may be opened
    // for writing, but not for reading or modeReadWrite.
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
        // modeCreateNew outranks modeNoTruncate. With modeCreate alone an existing file is
        // emptied; without modeCreate neither of the two has an effect.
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
    // LOCK_NB makes a conflict fail at once with EWOULDBLOCK, which becomes sharingViolation,
    // instead of waiting for the other process. 0 means no lock is taken.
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
        // "/a/b.txt" gives "/a", "/b.txt" gives "/", and "b.txt" gives ".".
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

// During destruction this resolves to CFile's own Abort, not to a subclass override.
CFile::~CFile() { Abort(); }

bool CFile::Open(const char* path, unsigned flags, CFileException* err)
{
    auto fail = [&](int cause, int osError) {
        if (err)
            *err = CFileException(cause, osError, path);
        return false;
    };
    // The earlier file is closed before the path is checked, so a failed Open leaves the object
    // closed rather than on its old file.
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
        // Kept because the stat() inside OpenErrorToCause may overwrite errno.
        const int osError = errno;
        return fail(OpenErrorToCause(path, osError), osError);
    }

    struct stat st {};
    // Asked of the descriptor, not the path, so the answer belongs to the file that was really
    // opened.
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
    // Set after the checks and the lock have succeeded, so that no failure leaves a half-open
    // object.
    m_fd = fd;
    m_path = path;
    m_position = 0;
    m_lengthSeen = 0;
    return true;
}

size_t CFile::ReadOnce(char* out, size_t count)
{
    // May return fewer bytes than asked; 0 means the end of the file. A call interrupted by a
    // signal is repeated.
    for (;;) {
        const ssize_t n = ::read(m_fd, out, count);
        if (n >= 0)
            return static_cast<size_t>(n);
        if (errno != EINTR)
            ThrowOsError(errno);
    }
}

void CFile::WriteAll(const char* in, size_t count)
{
    // write() may take part of the bytes: if 60 of 100 are accepted, the next round offers the 40
    // from in + 60.
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(m_fd, in + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowOsError(errno);
        }
        if (n == 0)
            ThrowCause(CFileException::diskFull);
        done += static_cast<size_t>(n);
    }
}

void CFile::WritePending()
{
    if (m_pending == 0)
        return;
    // Bytes that cannot be written are not offered again.
    const size_t count = m_pending;
    m_pending = 0;
    WriteAll(m_buffer.get(), count);
}

void CFile::DropReadAhead()
{
    // After reading 10 bytes of a 100-byte file the descriptor stands at 100 and m_position at 10,
    // so it must go back to 10 or the next write would land at the end. With nothing unread the
    // two already agree.
    const bool unread = m_readAt < m_readEnd;
    m_readAt = m_readEnd = 0;
    if (unread && ::lseek(m_fd, static_cast<off_t>(m_position), SEEK_SET) < 0)
        ThrowCause(CFileException::badSeek);
}

unsigned CFile::Read(void* buf, unsigned count)
{
    CheckOpen();
    WritePending();
    auto* out = static_cast<char*>(buf);
    unsigned done = 0;
    while (done < count) {
        if (m_readAt < m_readEnd) {
            const size_t n = std::min<size_t>(m_readEnd - m_readAt, count - done);
            std::memcpy(out + done, m_buffer.get() + m_readAt, n);
            m_readAt += n;
            done += static_cast<unsigned>(n);
            m_position += n;
            continue;
        }
        size_t n;
        m_readAt = m_readEnd = 0;
        // Large remainders go straight to the caller's memory; smaller ones fill the buffer and
        // are copied out in the next round. With 10 bytes buffered and 70000 asked, 10 are copied
        // and the other 69990, being over 65536, are read directly.
        if (count - done >= kBufferBytes) {
            n = ReadOnce(out + done, count - done);
            done += static_cast<unsigned>(n);
            m_position += n;
        } else {
            if (!m_buffer)
                m_buffer = std::make_unique_for_overwrite<char[]>(kBufferBytes);
            n = ReadOnce(m_buffer.get(), kBufferBytes);
            m_readEnd = n;
        }
        if (n == 0)
            break;
    }
    return done;
}

void CFile::Write(const void* buf, unsigned count)
{
    CheckOpen();
    DropReadAhead();
    const auto* in = static_cast<const char*>(buf);
    // Earlier bytes must reach the descriptor first to keep their order. With 60000 pending and
    // 10000 new, the sum exceeds 65536, so the 60000 are written and the new bytes start the
    // buffer again.
    if (m_pending + count > kBufferBytes)
        WritePending();
    // Nothing is pending here: any pending byte plus such a count exceeds the buffer and was
    // written above.
    if (count >= kBufferBytes) {
        WriteAll(in, count);
    } else {
        if (!m_buffer)
            m_buffer = std::make_unique_for_overwrite<char[]>(kBufferBytes);
        std::memcpy(m_buffer.get() + m_pending, in, count);
        m_pending += count;
    }
    m_position += count;
}

uint64_t CFile::Seek(int64_t off, int from)
{
    CheckOpen();
    WritePending();
    int whence = SEEK_SET;
    switch (from) {
    case begin:
        break;
    case current:
        // Tested before adding, because signed overflow is undefined.
        if (off > 0 && static_cast<int64_t>(m_position) > INT64_MAX - off)
            ThrowCause(CFileException::badSeek);
        // Turned into an absolute target, since SEEK_CUR would count from the descriptor, which
        // may be past m_position by the bytes read ahead.
        off += static_cast<int64_t>(m_position);
        break;
    case end:
        whence = SEEK_END;
        break;
    default:
        ThrowCause(CFileException::badSeek);
    }
    if (whence == SEEK_SET) {
        if (off < 0)
            ThrowCause(CFileException::badSeek);
        // A move within the bytes read ahead needs no system call.
        const uint64_t target = static_cast<uint64_t>(off);
        // The file offset of the buffer's first byte. At position 1000 with m_readAt 200 and
        // m_readEnd 500 the buffer covers 800 to 1300, so a seek to 850 just sets m_readAt to 50.
        // Target 1300 is allowed too: nothing is unread then, and the descriptor already stands
        // there.
        const uint64_t bufferStart = m_position - m_readAt;
        if (m_readEnd > 0 && target >= bufferStart && target <= bufferStart + m_readEnd) {
            m_readAt = static_cast<size_t>(target - bufferStart);
            m_position = target;
            return m_position;
        }
    }
    // The descriptor need not be moved back first, as the new target does not depend on where it
    // stands. If the move is refused it must be, because the read-ahead is gone by then.
    m_readAt = m_readEnd = 0;
    const off_t pos = ::lseek(m_fd, static_cast<off_t>(off), whence);
    if (pos < 0) {
        // A refused move keeps the position.
        ::lseek(m_fd, static_cast<off_t>(m_position), SEEK_SET);
        ThrowCause(CFileException::badSeek);
    }
    m_position = static_cast<uint64_t>(pos);
    return m_position;
}

uint64_t CFile::GetPosition() const
{
    CheckOpen();
    return m_position;
}

uint64_t CFile::GetLength() const
{
    CheckOpen();
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        ThrowOsError(errno);
    // fstat() does not know the pending bytes: a 100-byte file with 20 more appended but unwritten
    // has length 120, the position. When they overwrite the middle, the file's own length is
    // larger and wins.
    const auto length = static_cast<uint64_t>(st.st_size);
    // Bytes not yet passed on end at the position.
    m_lengthSeen = m_pending > 0 ? std::max(length, m_position) : length;
    return m_lengthSeen;
}

bool CFile::HasBytesLeft(uint64_t bytes) const
{
    const uint64_t position = GetPosition();
    // Subtracting avoids the wrap that position + bytes could have for a huge count from a damaged
    // file; the first test keeps the subtraction itself from wrapping.
    const auto fits = [&](uint64_t length) { return position <= length && bytes <= length - position; };
    return fits(m_lengthSeen) || fits(GetLength());
}

void CFile::SetLength(uint64_t length)
{
    CheckOpen();
    WritePending();
    DropReadAhead();
    int rc;
    do {
        rc = ::ftruncate(m_fd, static_cast<off_t>(length));
    } while (rc != 0 && errno == EINTR);
    // Forgotten even on failure; a stale, longer length would let HasBytesLeft count bytes that
    // were cut off.
    m_lengthSeen = 0;
    if (rc != 0)
        ThrowOsError(errno);
}

void CFile::Flush()
{
    CheckOpen();
    WritePending();
    // EINVAL and EROFS mean the descriptor cannot be synced, as with a FIFO, not that data was
    // lost.
    if (::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS)
        ThrowOsError(errno);
}

void CFile::Close()
{
    if (m_fd < 0)
        return;
    try {
        WritePending();
    } catch (...) {
        // The descriptor is released even when the last write fails, and the error then goes on to
        // the caller.
        CloseDescriptor();
        throw;
    }
    const int fd = m_fd;
    // Cleared before close(), so the object counts as closed even if the error below is thrown.
    m_fd = -1;
    m_readAt = m_readEnd = 0;
    // close() reports late write errors (NFS, quotas); the descriptor is gone either way.
    if (::close(fd) != 0 && errno != EINTR)
        ThrowOsError(errno);
}

void CFile::Abort()
{
    if (m_fd < 0)
        return;
    try {
        // A write failure is swallowed, because the destructor runs this and must not throw.
        WritePending();
    } catch (const CFileException&) {
    }
    CloseDescriptor();
}

void CFile::CloseDescriptor() noexcept
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_readAt = m_readEnd = 0;
    m_pending = 0;
}

bool CFile::GetStatus(const char* path, CFileStatus& st)
{
    struct statx s {};
    if (!path || ::statx(AT_FDCWD, path, 0, STATX_BASIC_STATS | STATX_BTIME, &s) != 0)
        return false;
    st.m_mtime = static_cast<int64_t>(s.stx_mtime.tv_sec);
    st.m_atime = static_cast<int64_t>(s.stx_atime.tv_sec);
    // stx_mask tells whether the file system supplied a birth time.
    st.m_ctime = (s.stx_mask & STATX_BTIME) ? static_cast<int64_t>(s.stx_btime.tv_sec) : st.m_mtime;
    st.m_size = static_cast<uint64_t>(s.stx_size);
    st.m_isDirectory = S_ISDIR(s.stx_mode);
    st.m_isRegular = S_ISREG(s.stx_mode);
    st.m_readOnly = (s.stx_mode & S_IWUSR) == 0;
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
    // These two errors lead to the plain rename below; others are final.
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
    m_lengthSeen = 0;
    // An adopted descriptor may already have been moved. One that cannot seek, such as a pipe,
    // counts from 0.
    const off_t pos = ::lseek(fd, 0, SEEK_CUR);
    m_position = pos < 0 ? 0 : static_cast<uint64_t>(pos);
}

void CFile::ThrowOsError(int errnoValue) const { CFileException::ThrowOsError(errnoValue, m_path.c_str()); }

void CFile::ThrowCause(int cause) const { throw CFileException(cause, 0, m_path.c_str()); }

void CFile::CheckOpen() const
{
    if (m_fd < 0)
        ThrowCause(CFileException::invalidFile);
}
