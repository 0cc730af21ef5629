#pragma once

#include "platform/CString.h"

#include <exception>

// A file operation failed. Thrown by value; `m_cause` is one of the cause
// codes below, `m_lOsError` the errno that led to it (0 when none).
class CFileException : public std::exception {
public:
    enum Cause {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
    };

    CFileException() = default;
    CFileException(int cause, int osError = 0, const char* fileName = nullptr);

    static int OsErrorToCause(int errnoValue);
    // Throws a CFileException built from an errno value.
    [[noreturn]] static void ThrowOsError(int errnoValue, const char* fileName = nullptr);

    const char* what() const noexcept override;

    int m_cause = none;
    CString m_strFileName;
    int m_lOsError = 0;

private:
    CString m_what;
};

// A stored stream is damaged or ends too early.
class CArchiveException : public std::exception {
public:
    enum Cause {
        none = 0,
        generic = 1,
        badIndex = 2,
        endOfFile = 3,
        badSchema = 4,
    };

    explicit CArchiveException(int cause = generic, const char* fileName = nullptr);

    const char* what() const noexcept override;

    int m_cause = generic;
    CString m_strFileName;
};
