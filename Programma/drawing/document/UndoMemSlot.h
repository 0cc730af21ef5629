#pragma once

#include "drawing/entities/MioMemFile.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class CUndoCompressor;

// One memory file that can be compressed, on the history's worker thread,
// into an in-memory ZIP archive with the single entry "a.dat", and is
// expanded again when asked for. Contents of 1000 bytes or less stay plain.
// Every other operation first waits for the slot's compression: one under
// way is waited for, one still queued is taken out and run by the caller.
// When the contents go (freed, replaced, destroyed) a queued compression is
// dropped and one under way is left to the worker, which keeps the plain
// contents alive until it is done. The compressor outlives the slots
// handed to it.
class CUndoMemSlot
{
public:
    enum State : int32_t { kEmpty = 0, kWritten = 1, kHandedOut = 2, kCompressed = 3 };
    static constexpr uint64_t kPlainAtMost = 1000;

    CUndoMemSlot() = default;
    virtual ~CUndoMemSlot();
    CUndoMemSlot(const CUndoMemSlot&) = delete;
    CUndoMemSlot& operator=(const CUndoMemSlot&) = delete;

    // Frees what the slot holds and starts a new, empty memory file.
    CMioMemFile* CreateFile(size_t growSize);
    // The memory file as held, not expanded; for appending to a slot being filled.
    CMioMemFile* GetFileDirect();
    // The contents at position 0, expanded when compressed; null when the
    // slot is empty or its compressed data cannot be expanded.
    CMioMemFile* GetFile();
    bool HasData() const;
    bool IsCompressed() const;
    // Hands the slot to the worker, unless it is empty, compressed already
    // or small enough to stay plain.
    void StartCompression(CUndoCompressor& compressor);
    // Compresses the contents at once; a failure keeps them plain.
    void Compress();
    void Free();

    State GetState() const { return m_state; }
    bool IsBusy() const { return m_busy.load(); }
    uint64_t GetPlainSize() const { return m_plainSize; }
    uint64_t GetZipSize() const { return m_zipData.size(); }

private:
    friend class CUndoCompressor;

    // The compression handed to the worker is over when these return.
    void FinishCompression();
    void DropCompression();
    void Reset();
    // The worker's part: the contents to compress, the archive made of them
    // (empty when that failed) and, while the slot still waits for it, the
    // archive in place of the contents.
    std::shared_ptr<const CMioMemFile> GetPlainForWorker() const;
    static std::vector<uint8_t> MakeArchive(const CMioMemFile& plain);
    void TakeArchive(std::vector<uint8_t> archive);

    std::shared_ptr<CMioMemFile> m_file;
    State m_state = kEmpty;
    std::atomic<bool> m_busy{false};
    bool m_compressed = false;
    bool m_expanded = false;
    std::vector<uint8_t> m_zipData;
    uint64_t m_plainSize = 0;
    CUndoCompressor* m_compressor = nullptr;  // while handed to it
};
