/*
 * Lays down and reads back the fixed pieces around a native drawing's content: the 9-byte header,
 * boxes of four numbers, and the plain or ZIP file that carries the stream. The header comes first
 * and the extents box directly after it, which lets the extents be fetched from the first 41 bytes
 * alone. The whole-file writers take a stream already complete in memory. Those working on an open
 * file move its position, so calls must follow the order of the sections.
 */
#include "drawing/formats/DrawingFileSections.h"

#include "drawing/entities/TLXCurves.h"
#include "drawing/formats/DrawingFileStream.h"
#include "drawing/formats/FileTexts.h"
#include "drawing/formats/ZipArchiveWriter.h"

#include "core/DamagedFile.h"
#include "core/FileUtils.h"
#include "core/InvalidFormatVersion.h"
#include "platform/Archive.h"
#include "platform/FileException.h"
#include "platform/Reporter.h"
#include "platform/SafeFileWriter.h"

#include <algorithm>
#include <cstring>

namespace {

// Four magic letters, four version characters and a NUL: "kv1V", "0.03", 0.
constexpr unsigned kHeaderBytes = 9;
// Write takes its count as unsigned, so a long buffer goes out in pieces of 64 MiB: 150 MiB is
// written as 64, 64 and 22.
constexpr size_t kWritePieceBytes = size_t{1} << 26;
constexpr const char* kArchiveEntryName = "a.dat";

} // namespace

void WriteDrawingHeader(CFile& file, const char* magic)
{
    char header[kHeaderBytes] = {};
    std::memcpy(header, magic, 4);
    // The magic already ends in the V of the version text, so that letter is skipped here and
    // "0.03" follows.
    std::memcpy(header + 4, kDrawingFileVersion + 1, 4);
    file.Write(header, kHeaderBytes);
}

int ReadDrawingHeader(CFile& file, const char* magic, CString& version)
{
    // One byte more than is read, so the text is terminated even if the ninth byte in the file is
    // not NUL.
    char header[kHeaderBytes + 1] = {};
    const unsigned got = file.Read(header, kHeaderBytes);
    if (got < 4 || std::memcmp(header, magic, 4) != 0) {
        AfxMessageBox(FileText(IDS_UNKNOWN_FILE_FORMAT), MessageKind::Error);
        return 0;
    }
    // The magic matched but the header stops early: a drawing cut short, not a foreign file.
    if (got < kHeaderBytes) {
        ReportDamagedFile(file);
        return 0;
    }
    version = CString(header + 3);
    // Versions compare as text, which orders them rightly while their digits keep the same width:
    // "V0.02" is accepted, "V0.04" refused.
    if (std::strcmp(version.c_str(), kDrawingFileVersion) > 0) {
        ReportInvalidFormatVersion(file);
        return 0;
    }
    return 1;
}

void WriteBoxLRTB(CArchive& ar, const CBoundingBox& box)
{
    ar << box.left << box.right << box.top << box.bottom;
}

CBoundingBox ReadBoxLRTB(CArchive& ar)
{
    CBoundingBox box;
    ar >> box.left >> box.right >> box.top >> box.bottom;
    return box;
}

// Bottom goes before top here, unlike the LRTB pair. Both forms have the same length, so reading
// with the wrong one swaps top and bottom without any error.
void WriteBoxLRBT(CArchive& ar, const CBoundingBox& box)
{
    ar << box.left << box.right << box.bottom << box.top;
}

CBoundingBox ReadBoxLRBT(CArchive& ar)
{
    CBoundingBox box;
    ar >> box.left >> box.right >> box.bottom >> box.top;
    return box;
}

bool IsZipArchive(CFile& file)
{
    const uint64_t position = file.GetPosition();
    char magic[2] = {};
    file.Seek(0, CFile::begin);
    const unsigned got = file.Read(magic, 2);
    file.Seek(static_cast<int64_t>(position), CFile::begin);
    return got == 2 && magic[0] == 'P' && magic[1] == 'K';
}

uint32_t WriteDrawingArchive(const char* path, const std::vector<uint8_t>& stream, bool showProgress,
                             CFileException* cause)
{
    if (stream.empty())
        return kZipBadArgument;
    uint32_t error = kZipOk;
    auto writer = CZipArchiveWriter::CreateFile(path, error, cause);
    if (!writer)
        return error;
    const uint32_t added = writer->AddBuffer(kArchiveEntryName, stream.data(), stream.size(),
                                             {showProgress, stream.size()});
    // Close runs even after a failed add, but the add's error is the one returned, as it came
    // first.
    const uint32_t closed = writer->Close();
    if (cause && writer->GetFileError().m_cause != CFileException::none)
        *cause = writer->GetFileError();
    return added != kZipOk ? added : closed;
}

bool WriteCompressedDrawingStream(const char* path, const std::vector<uint8_t>& stream)
{
    CFileException cause;
    const uint32_t result = WriteDrawingArchive(path, stream, true, &cause);
    // A cancelled write is no error to report, yet the result is still false.
    if (result != kZipOk && result != kZipCancelled)
        ReportFileError(path, cause.m_cause != CFileException::none ? cause
                                                                     : CFileException(CFileException::genericException));
    return result == kZipOk;
}

void WriteFileReplacing(const char* path, const std::vector<uint8_t>& bytes)
{
    CSafeFileWriter file(path);
    for (size_t done = 0; done < bytes.size(); done += kWritePieceBytes)
        file.Write(bytes.data() + done, static_cast<unsigned>(std::min(kWritePieceBytes, bytes.size() - done)));
    file.Commit();
}

int ReadDrawingFileExtents(const char* path, const char* magic, CBoundingBox& out)
{
    // 9 header bytes and four doubles, 41 bytes in all.
    constexpr size_t kNeeded = kHeaderBytes + 4 * sizeof(double);
    const std::unique_ptr<CDrawingFileStream> stream = CDrawingFileStream::Open(path, true);
    uint8_t start[kNeeded] = {};
    try {
        if (!stream || stream->File().Read(start, kNeeded) != kNeeded)
            return 0;
    } catch (const CFileException&) {
        return 0;
    }
    if (std::memcmp(start, magic, 4) != 0 ||
        std::strncmp(reinterpret_cast<const char*>(start) + 3, kDrawingFileVersion, 6) > 0)
        return 0;
    CMemFile extents(start + kHeaderBytes, kNeeded - kHeaderBytes);
    CArchive ar(extents, CArchive::load);
    try {
        // Assigned only when all four numbers were read, so a throw leaves out as it was.
        out = ReadBoxLRTB(ar);
    } catch (const CArchiveException&) {
        // Extents that are not numbers are no extents.
        return 0;
    }
    return 1;
}
