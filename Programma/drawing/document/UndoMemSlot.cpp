/*
 * Holds one memory file, plain or as a ZIP archive, and switches between the two. The owner's
 * calls settle a pending compression before they hand out or replace contents, and the worker
 * delivers through TakeArchive. m_compressor marks a slot as handed over; it stays set after the
 * worker is done, until FinishCompression or DropCompression clears it.
 */
#include "drawing/document/UndoMemSlot.h"

#include "drawing/document/UndoCompressor.h"
#include "drawing/formats/ZipArchiveReader.h"
#include "drawing/formats/ZipArchiveWriter.h"

namespace {

constexpr const char* kEntryName = "a.dat";
constexpr size_t kArchiveMargin = 1000;

} // namespace

CUndoMemSlot::~CUndoMemSlot()
{
    Free();
}

CMioMemFile* CUndoMemSlot::CreateFile(size_t growSize)
{
    Free();
    m_state = kWritten;
    m_file = std::make_shared<CMioMemFile>();
    m_file->Reserve(growSize);
    return m_file.get();
}

CMioMemFile* CUndoMemSlot::GetFileDirect()
{
    FinishCompression();
    return m_file.get();
}

CMioMemFile* CUndoMemSlot::GetFile()
{
    FinishCompression();
    m_state = kHandedOut;
    // The archive is kept after expanding and m_compressed stays true, so a later call returns the
    // expanded file and StartCompression does not pack the slot again.
    if (m_compressed && !m_expanded) {
        auto reader = CZipArchiveReader::OpenMemory(m_zipData.data(), m_zipData.size());
        std::vector<uint8_t> plain;
        // The recorded size limits the extraction and then has to match exactly, so a short result
        // counts as a failure.
        if (!reader || !reader->ExtractFirstEntry(plain, m_plainSize) || plain.size() != m_plainSize)
            return nullptr;
        m_file = std::make_shared<CMioMemFile>(std::move(plain));
        m_expanded = true;
        return m_file.get();
    }
    if (!m_file)
        return nullptr;
    m_file->SeekToBegin();
    return m_file.get();
}

bool CUndoMemSlot::HasData() const
{
    return !m_zipData.empty() || m_plainSize > 0 || m_file;
}

bool CUndoMemSlot::IsCompressed() const
{
    return m_compressed && m_plainSize > 0;
}

void CUndoMemSlot::StartCompression(CUndoCompressor& compressor)
{
    // m_compressor is tested first because the worker may be changing the other members while it
    // is set.
    if (m_compressor || IsCompressed() || !m_file || m_file->GetLength() <= kPlainAtMost)
        return;
    m_busy = true;
    m_compressor = &compressor;
    compressor.Enqueue(*this);
}

void CUndoMemSlot::Compress()
{
    if (!m_compressed && m_file && m_file->GetLength() > 0) {
        m_plainSize = m_file->GetLength();
        if (m_plainSize > kPlainAtMost)
            TakeArchive(MakeArchive(*m_file));
    }
    m_busy = false;
}

std::shared_ptr<const CMioMemFile> CUndoMemSlot::GetPlainForWorker() const
{
    return m_file;
}

std::vector<uint8_t> CUndoMemSlot::MakeArchive(const CMioMemFile& plain)
{
    uint32_t error = kZipOk;
    auto writer = CZipArchiveWriter::CreateInMemory(plain.GetLength() + kArchiveMargin, error);
    const std::vector<uint8_t>& bytes = plain.Data();
    const uint8_t* archive = nullptr;
    size_t archiveSize = 0;
    if (!writer || writer->AddBuffer(kEntryName, bytes.data(), bytes.size()) != kZipOk ||
        writer->GetMemory(archive, archiveSize) != kZipOk)
        return {};
    return std::vector<uint8_t>(archive, archive + archiveSize);
}

void CUndoMemSlot::TakeArchive(std::vector<uint8_t> archive)
{
    // A failed compression keeps the plain contents.
    if (!archive.empty()) {
        // Taken before the plain file is released, as GetFile needs it to check the expansion.
        m_plainSize = m_file->GetLength();
        m_zipData = std::move(archive);
        m_file.reset();
        m_state = kCompressed;
        m_expanded = false;
        m_compressed = true;
    }
    m_busy = false;
}

void CUndoMemSlot::Free()
{
    // The worker has to let go of the slot first, or it could still store an archive after the
    // reset.
    DropCompression();
    Reset();
}

void CUndoMemSlot::FinishCompression()
{
    if (!m_compressor)
        return;
    // True means the worker never began, so the work is done here; false means it has finished,
    // with the archive or the plain contents in place.
    const bool queued = m_compressor->Withdraw(*this, CUndoCompressor::kWait);
    m_compressor = nullptr;
    if (queued)
        Compress();
}

void CUndoMemSlot::DropCompression()
{
    if (!m_compressor)
        return;
    m_compressor->Withdraw(*this, CUndoCompressor::kAbandon);
    m_compressor = nullptr;
    m_busy = false;
}

void CUndoMemSlot::Reset()
{
    m_file.reset();
    m_state = kEmpty;
    m_busy = false;
    m_compressed = false;
    m_expanded = false;
    m_zipData.clear();
    m_zipData.shrink_to_fit();
    m_plainSize = 0;
}
