#pragma once

#include "platform/File.h"

#include <cstdint>

// Writes to a new file beside the target and renames it over the target only
// in Commit(), so a failed save leaves the old file as it was. Destroyed
// without Commit(), the temporary file is removed; a commit also removes the
// temporaries that earlier saves of the target, killed midway, left behind.
// The temporary is "<target>.tmp-" and six letters or digits, locked while
// it is written. The new file keeps the old one's permissions, owner and
// group.
class CSafeFileWriter : public CFile {
public:
    CSafeFileWriter() = default;
    // Throws CFileException when the temporary file cannot be created.
    explicit CSafeFileWriter(const char* targetPath);
    ~CSafeFileWriter() override;

    // Opens the temporary file for writing; `flags` other than the share flags
    // are ignored (the file is always created for writing). An existing
    // target that may not be written (no write permission for this process,
    // or none for anyone), or whose owner the new file could not keep, is
    // refused with accessDenied.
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

// How old a temporary must be before start-up takes it for one a killed save
// left: a save in progress keeps changing its file.
constexpr int64_t kStaleSaveTemporarySeconds = 3600;

// Removes from the folder (not its subfolders) the temporaries that saves
// killed midway left: regular files named as CSafeFileWriter names them,
// unchanged for at least minAgeSeconds and locked by no writer. Returns how
// many were removed; 0 for a folder that cannot be read.
int RemoveStaleSaveTemporaries(const char* folder, int64_t minAgeSeconds = kStaleSaveTemporarySeconds);
