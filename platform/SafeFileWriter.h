#pragma once

#include "platform/File.h"

// Writes to a new file beside the target and renames it over the target only
// in Commit(), so a failed save leaves the old file as it was. Destroyed
// without Commit(), the temporary file is removed; a commit also removes the
// temporaries that earlier saves of the target, killed midway, left behind.
class CSafeFileWriter : public CFile {
public:
    CSafeFileWriter() = default;
    // Throws CFileException when the temporary file cannot be created.
    explicit CSafeFileWriter(const char* targetPath);
    ~CSafeFileWriter() override;

    // Opens the temporary file for writing; `flags` other than the share flags
    // are ignored (the file is always created for writing).
    bool Open(const char* targetPath, unsigned flags = modeWrite, CFileException* err = nullptr) override;
    // Flushes to disk and renames the temporary file over the target. Throws
    // CFileException on failure (the temporary file is then removed).
    void Commit();
    // Discards the temporary file; the target stays untouched.
    void Abort() override;
    // Without Commit() nothing reaches the target: Close discards like Abort.
    void Close() override { Abort(); }

    CString GetTargetPath() const { return m_target; }
    CString GetTempPath() const { return GetFilePath(); }

private:
    void DiscardTemp() noexcept;

    CString m_target;
    int m_targetMode = -1;   // permissions to give the new file, -1 = default
};
