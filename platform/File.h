#pragma once

#include "platform/CString.h"
#include "platform/FileException.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

// The cause for an errno of open(): like OsErrorToCause, but a missing
// folder on the path gives badPath and only a missing file fileNotFound.
int OpenErrorToCause(const char* path, int errnoValue);

struct CFileStatus {
    int64_t m_mtime = 0;   // seconds since 1970
    int64_t m_atime = 0;   // last access
    int64_t m_ctime = 0;   // creation; the modification on file systems that keep no birth time
    uint64_t m_size = 0;
    bool m_isDirectory = false;
    bool m_isRegular = false;   // not a folder, FIFO, device or socket
    bool m_readOnly = false;    // the owner may not write it
};

// A binary disk file over a POSIX descriptor. Errors throw CFileException,
// except Open (which reports through its out parameter) and Abort.
//
// Reads and writes go through one buffer, so a stream of small fields costs
// a system call per buffer rather than per field. Written bytes reach the
// descriptor at the latest on Seek, SetLength, Flush or Close, which then
// report a failed write; Abort and the destructor pass them on as well but
// ignore failures.
class CFile {
public:
    enum OpenFlags : unsigned {
        modeRead = 0,
        modeWrite = 1,
        modeReadWrite = 2,
        shareExclusive = 0x10,
        shareDenyWrite = 0x20,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        // With modeCreate: fails (accessDenied) when the file exists.
        modeCreateNew = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile() = default;
    CFile(const char* path, unsigned flags);
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    virtual ~CFile();

    virtual bool Open(const char* path, unsigned flags, CFileException* err = nullptr);
    // Bytes read; fewer than asked only at the end of the file.
    virtual unsigned Read(void* buf, unsigned count);
    virtual void Write(const void* buf, unsigned count);
    // Read and Write, without a call while the bytes lie in the buffer or
    // fit in it: a stream of small fields costs a copy per field. A subclass
    // that overrides Read or Write never has CFile's own fill the buffer,
    // so these pass every request on to its own.
    unsigned ReadBuffered(void* buf, unsigned count)
    {
        if (m_readAt < m_readEnd && count <= m_readEnd - m_readAt) {
            std::memcpy(buf, m_buffer.get() + m_readAt, count);
            m_readAt += count;
            m_position += count;
            return count;
        }
        return Read(buf, count);
    }
    void WriteBuffered(const void* buf, unsigned count)
    {
        if (m_pending != 0 && count <= kBufferBytes - m_pending) {
            std::memcpy(m_buffer.get() + m_pending, buf, count);
            m_pending += count;
            m_position += count;
            return;
        }
        Write(buf, count);
    }
    virtual uint64_t Seek(int64_t off, int from);
    uint64_t SeekToBegin() { return Seek(0, begin); }
    uint64_t SeekToEnd() { return Seek(0, end); }
    virtual uint64_t GetPosition() const;
    virtual uint64_t GetLength() const;
    // Whether at least `bytes` lie between the position and the end. The
    // length last seen answers when it is enough, so a reader checking a
    // count per record asks the system once; otherwise the file is asked
    // again, as it may have grown.
    bool HasBytesLeft(uint64_t bytes) const;
    virtual void SetLength(uint64_t length);
    virtual void Flush();
    virtual void Close();
    // Closes without throwing.
    virtual void Abort();

    CString GetFilePath() const { return m_path; }
    virtual bool IsOpen() const { return m_fd >= 0; }

    // False when the path does not exist.
    static bool GetStatus(const char* path, CFileStatus& st);
    static void Remove(const char* path);
    // Refuses (accessDenied) to replace an existing file, as the Windows call does.
    static void Rename(const char* oldPath, const char* newPath);

protected:
    [[noreturn]] void ThrowOsError(int errnoValue) const;
    [[noreturn]] void ThrowCause(int cause) const;
    void CheckOpen() const;
    // Takes over an open descriptor (closing any current one).
    void AttachDescriptor(int fd, const CString& path);
    void SetFilePath(const CString& path) { m_path = path; }

private:
    static constexpr size_t kBufferBytes = 64 * 1024;

    size_t ReadOnce(char* out, size_t count);
    void WriteAll(const char* in, size_t count);
    void WritePending();
    void DropReadAhead();
    void CloseDescriptor() noexcept;

    int m_fd = -1;
    CString m_path;
    std::unique_ptr<char[]> m_buffer;
    // Read ahead: the descriptor stands after the unread bytes [m_readAt, m_readEnd).
    size_t m_readAt = 0;
    size_t m_readEnd = 0;
    // Written, not yet passed on: the descriptor stands before these bytes.
    // Never both pending and read-ahead bytes; either only while open.
    size_t m_pending = 0;
    uint64_t m_position = 0;
    // What GetLength last gave for this descriptor (0 before it is asked).
    mutable uint64_t m_lengthSeen = 0;
};
