/*
 * Turns a drawing file, plain or zipped, into one CFile positioned at the start of the stream, so
 * that parsers need not know which form they read. A plain file is passed through, while an
 * archive is loaded whole in its packed form and its entry is read through a CZipEntryFile. Size
 * limits are tested before the memory they guard is taken. Callers read through File and then call
 * Finish, which matters only for an archive.
 */
#include "drawing/formats/DrawingFileStream.h"

#include "drawing/formats/DrawingFileSections.h"
#include "drawing/formats/ZipArchiveReader.h"

#include "core/DamagedFile.h"
#include "core/FileUtils.h"
#include "platform/FileException.h"
#include "platform/Reporter.h"

#include <algorithm>

namespace {

constexpr unsigned kReadPieceBytes = 1u << 20;

void ReportTooLarge(const char* path)
{
    AfxMessageBox(CString::Formatted("The file '%s' is too large to be a drawing.", path), MessageKind::Error);
}

// The file's bytes from the start.
std::vector<uint8_t> ReadWholeFile(CFile& file)
{
    const uint64_t length = file.GetLength();
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    file.Seek(0, CFile::begin);
    uint64_t done = 0;
    while (done < length) {
        const auto piece = static_cast<unsigned>(std::min<uint64_t>(kReadPieceBytes, length - done));
        const unsigned got = file.Read(bytes.data() + done, piece);
        // A file that yields fewer bytes than its length promised ends the loop; the buffer is
        // then cut to what arrived.
        if (got == 0)
            break;
        done += got;
    }
    bytes.resize(static_cast<size_t>(done));
    return bytes;
}

} // namespace

std::unique_ptr<CDrawingFileStream> CDrawingFileStream::Open(const char* path, bool quiet)
{
    try {
        auto file = std::make_unique<CFile>(path, CFile::modeRead | CFile::shareDenyWrite);
        std::unique_ptr<CDrawingFileStream> stream = Open(*file, quiet);
        // Only a plain stream still reads from the file and must own it. An archive was copied to
        // memory, so its file closes on return. Moving the pointer leaves the CFile where it is,
        // so m_file stays valid.
        if (stream && !stream->m_entry)
            stream->m_owned = std::move(file);
        return stream;
    } catch (const CFileException& e) {
        if (!quiet)
            ReportFileError(path, e);
        return nullptr;
    }
}

std::unique_ptr<CDrawingFileStream> CDrawingFileStream::Open(CFile& file, bool quiet)
{
    const CString path = file.GetFilePath();
    const auto refuse = [&](bool tooLarge) -> std::unique_ptr<CDrawingFileStream> {
        if (quiet)
            return nullptr;
        if (tooLarge)
            ReportTooLarge(path);
        else
            ReportDamagedFile(file);
        return nullptr;
    };
    if (file.GetLength() > kMaxDrawingFileBytes)
        return refuse(true);
    std::unique_ptr<CDrawingFileStream> stream(new CDrawingFileStream());
    if (!IsZipArchive(file)) {
        file.Seek(0, CFile::begin);
        stream->m_file = &file;
        return stream;
    }
    std::vector<uint8_t> archive = ReadWholeFile(file);
    uint64_t size = 0;
    const auto reader = CZipArchiveReader::OpenMemory(archive.data(), archive.size());
    if (!reader || !reader->GetFirstEntrySize(size))
        return refuse(false);
    // The packed file passed the limit above, but a small archive can announce a huge entry, so
    // the expanded size is tested too.
    if (size > kMaxDrawingFileBytes)
        return refuse(true);
    // The move empties archive, so the entry size had to be asked for before this.
    stream->m_entry = CZipEntryFile::Open(std::move(archive), kMaxDrawingFileBytes, path);
    if (!stream->m_entry)
        return refuse(false);
    stream->m_file = stream->m_entry.get();
    return stream;
}

bool CDrawingFileStream::Finish()
{
    if (!m_entry || m_entry->Finish())
        return true;
    ReportDamagedFile(*m_entry);
    return false;
}
