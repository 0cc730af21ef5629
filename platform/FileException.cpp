/*
 * Gives file errors and damaged streams their exception types and texts. ThrowOsError maps an
 * errno to a coarser cause and throws both together, while a CArchiveException picks its text from
 * its cause on request.
 */
#include "platform/FileException.h"

#include <cerrno>
#include <cstring>

CFileException::CFileException(int cause, int osError, const char* fileName)
    : m_cause(cause), m_strFileName(fileName), m_lOsError(osError)
{
    // Composed here because what() is noexcept and returns a pointer into m_what. Cause 2 with
    // ENOENT on /a/b gives "file error 2 on '/a/b': No such file or directory".
    m_what.Format("file error %d", m_cause);
    if (!m_strFileName.IsEmpty())
        m_what += CString::Formatted(" on '%s'", m_strFileName.c_str());
    if (m_lOsError != 0)
        m_what += CString::Formatted(": %s", std::strerror(m_lOsError));
}

int CFileException::OsErrorToCause(int errnoValue)
{
    // Several errno values share one cause, so m_lOsError is what tells them apart. EWOULDBLOCK is
    // what a non-waiting flock() reports while another holder has the lock.
    switch (errnoValue) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP:
        return badPath;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
        return accessDenied;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    case EBUSY:
    case ETXTBSY:
    case EWOULDBLOCK:
        return sharingViolation;
    case EBADF:
        return invalidFile;
    case EIO:
        return hardIO;
    case ESPIPE:
        return badSeek;
    default:
        return genericException;
    }
}

void CFileException::ThrowOsError(int errnoValue, const char* fileName)
{
    throw CFileException(OsErrorToCause(errnoValue), errnoValue, fileName);
}

const char* CFileException::what() const noexcept { return m_what.c_str(); }

CArchiveException::CArchiveException(int cause, const char* fileName) : m_cause(cause), m_strFileName(fileName) {}

const char* CArchiveException::what() const noexcept
{
    switch (m_cause) {
    case badIndex:
        return "archive: count or index out of range";
    case endOfFile:
        return "archive: unexpected end of data";
    case badSchema:
        return "archive: unknown format version";
    default:
        return "archive: damaged data";
    }
}
