#pragma once

#include "drawing/entities/MioMemFile.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// One memory file that can be compressed, on a worker thread, into an
// in-memory ZIP archive with the single entry "a.dat", and is expanded again
// when asked for. Contents of 1000 bytes or less stay plain. Every other
// operation waits for a running compression first, and the slot waits for
// it when destroyed, so a worker never outlives its slot.
class CUndoMemSlot
{
public:
    enum State : int32_t { kEmpty = 0, kWritten = 1, kHandedOut = 2, kCompressed = 3 };
    static constexpr uint64_t kPlainAtMost = 1000;

    CUndoMemSlot() = default;
    virtual ~CUndoMemSlot();
    CUndoMemSlot(const CUndoMemSlot&) = delete;
    CUndoMemSlot& operator=(const CUndoMemSlot&) = delete;

    // The lock the compressions of the owner's slots share (null: none).
    void SetLock(std::mutex* lock) { m_lock = lock; }

    // Frees what the slot holds and starts a new, empty memory file.
    CMioMemFile* CreateFile(size_t growSize);
    // The memory file as held, not expanded; for appending to a slot being filled.
    CMioMemFile* GetFileDirect();
    // The contents at position 0, expanded when compressed; null when the
    // slot is empty or its compressed data cannot be expanded.
    CMioMemFile* GetFile();
    bool HasData() const;
    bool IsCompressed() const;
    // Starts a worker that compresses the contents, unless the slot is empty
    // or already compressed.
    void StartCompression();
    // What the worker runs; a failure keeps the plain contents.
    void Compress();
    // The plain contents as a ZIP archive file with the single entry "a.dat",
    // replacing the target only when complete. The writer's result code;
    // the cause, when asked for, tells what failed on the file.
    uint32_t WriteZipFile(const char* path, bool showProgress, CFileException* cause = nullptr);
    void Free();

    State GetState() const { return m_state; }
    bool IsBusy() const { return m_busy.load(); }
    uint64_t GetPlainSize() const { return m_plainSize; }
    uint64_t GetZipSize() const { return m_zipData.size(); }

private:
    void WaitForWorker();
    void Reset();

    std::unique_ptr<CMioMemFile> m_file;
    State m_state = kEmpty;
    std::atomic<bool> m_busy{false};
    bool m_compressed = false;
    bool m_expanded = false;
    std::vector<uint8_t> m_zipData;
    uint64_t m_plainSize = 0;
    std::mutex* m_lock = nullptr;
    std::thread m_worker;
};
