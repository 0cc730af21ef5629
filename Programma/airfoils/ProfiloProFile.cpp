/*
 * Reads and writes ".pro" files: a 13-byte header, the note, four measures and then the upper and
 * the lower surface as counted pairs of doubles. Version 1 has no measures; both readers go
 * through ReadProFile, and writing produces version 2. The helpers report damage by throwing, and
 * ReadProFile turns that into a message and false. Writing goes through CSafeFileWriter, whose
 * Commit comes last.
 */
#include "airfoils/Profilo.h"

#include "airfoils/CoordinateText.h"

#include "core/DamagedFile.h"
#include "core/FileUtils.h"
#include "platform/Archive.h"
#include "platform/FileException.h"
#include "platform/Reporter.h"
#include "platform/SafeFileWriter.h"
#include "platform/TextCodec.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr char kHeaderV1[] = "Curvane v.1.0";
constexpr char kHeaderV2[] = "Curvane v.2.0";
// The header's characters without the closing zero, which is not in the file.
constexpr unsigned kHeaderBytes = 13;
// The archive string: a length byte, or 255 and a 16-bit length, or 255,
// 0xFFFF and a 32-bit length.
constexpr uint8_t kLongerLength = 0xFF;
constexpr uint16_t kLongLength = 0xFFFF;
constexpr uint16_t kWideMarker = 0xFFFE;
constexpr uint64_t kPointBytes = 2 * sizeof(double);
// Coordinates are percent of the chord: beyond this the file is damaged, and
// the airfoil could be neither measured nor written back.
constexpr double kMaxCoordinate = 1e6;

// A note of 10 bytes has the length byte 10; one of 300 has 255 and then 300 in 16 bits; one of
// 70000 has 255, 0xFFFF and then 70000 in 32 bits.
CString ReadNote(CArchive& ar)
{
    uint8_t shortLength = 0;
    ar >> shortLength;
    uint64_t length = shortLength;
    if (shortLength == kLongerLength) {
        uint16_t mid = 0;
        ar >> mid;
        // A wide-character string is no form of this file.
        if (mid == kWideMarker)
            throw CArchiveException(CArchiveException::badSchema, ar.GetFile()->GetFilePath());
        length = mid;
        if (mid == kLongLength) {
            uint32_t full = 0;
            ar >> full;
            length = full;
        }
    }
    // Tested before the string is made, since a damaged length could otherwise ask for up to 4 GB.
    if (length > ar.BytesLeft())
        throw CArchiveException(CArchiveException::endOfFile, ar.GetFile()->GetFilePath());
    std::string bytes(length, '\0');
    ar.Read(bytes.data(), static_cast<unsigned>(length));
    return Cp1252ToUtf8(bytes);
}

void WriteNote(CArchive& ar, const CString& note)
{
    // The length counts the converted bytes: an accented letter such as "è" is one byte in code
    // page 1252 but two in UTF-8.
    const std::string bytes = Utf8ToCp1252(note.view());
    const uint64_t length = bytes.size();
    // 255 itself needs the longer form, because as a first byte it announces one. In the same way
    // 0xFFFE and above go to 32 bits, since ReadNote takes those 16-bit values for markers.
    if (length < kLongerLength) {
        ar << static_cast<uint8_t>(length);
    } else if (length < kWideMarker) {
        ar << kLongerLength << static_cast<uint16_t>(length);
    } else {
        ar << kLongerLength << kLongLength << static_cast<uint32_t>(length);
    }
    ar.Write(bytes.data(), static_cast<unsigned>(length));
}

void ReadSurface(CArchive& ar, CPointArray& surface)
{
    const uint32_t count = ar.ReadCount(kPointBytes);
    // x and y alternate, so 3 points are 6 numbers and the last point is xy[4], xy[5]. The whole
    // block is checked before a point is added.
    std::vector<double> xy(2 * static_cast<size_t>(count));
    ar.ReadReals(xy.data(), xy.size());
    for (const double v : xy) {
        if (std::fabs(v) > kMaxCoordinate)
            throw CArchiveException(CArchiveException::generic, ar.GetFile()->GetFilePath());
    }
    for (uint32_t i = 0; i < count; ++i)
        surface.AddXY(xy[2 * i], xy[2 * i + 1], 1);
}

void WriteSurface(CArchive& ar, const CPointArray& surface)
{
    ar << static_cast<int32_t>(surface.GetSize());
    for (int i = 0; i < surface.GetSize(); ++i)
        ar << surface.GetAt(i)->x << surface.GetAt(i)->y;
}

} // namespace

bool CProfilo::ReadProFileV1(const char* path, bool headerOnly, bool normalize)
{
    return ReadProFile(path, kHeaderV1, false, headerOnly, normalize);
}

bool CProfilo::ReadProFileV2(const char* path, bool headerOnly, bool normalize)
{
    return ReadProFile(path, kHeaderV2, true, headerOnly, normalize);
}

bool CProfilo::ReadProFile(const char* path, const char* header, bool withMeasures, bool headerOnly, bool normalize)
{
    m_id = -1;
    m_version = header;
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary, &error)) {
        ReportFileError(path, error);
        return false;
    }
    try {
        char head[kHeaderBytes] = {};
        // No message here: a file of the other version is a normal case, and the caller may try
        // its reader next.
        if (file.Read(head, kHeaderBytes) != kHeaderBytes || std::memcmp(head, header, kHeaderBytes) != 0)
            return false;
        CArchive ar(file, CArchive::load);
        CString note = ReadNote(ar);
        // Starting from the present measures lets a version 1 file, which has none, leave them as
        // they are.
        double measures[4] = {m_maxThickness, m_maxThicknessPos, m_maxCamber, m_maxCamberPos};
        if (withMeasures)
            ar.ReadReals(measures, 4);
        CPointArray upper, lower;
        if (!headerOnly) {
            ReadSurface(ar, upper);
            ReadSurface(ar, lower);
            // Moved only when both surfaces have been read, so damage in the second cannot leave a
            // new upper surface beside an old lower one.
            m_upper = std::move(upper);
            m_lower = std::move(lower);
        }
        m_name = CCoordinateText::NameFromPath(path, kMaxNameChars);
        m_note = std::move(note);
        m_maxThickness = measures[0];
        m_maxThicknessPos = measures[1];
        m_maxCamber = measures[2];
        m_maxCamberPos = measures[3];
    } catch (const CArchiveException&) {
        ReportDamagedFile(file);
        return false;
    } catch (const CFileException& e) {
        ReportFileError(path, e);
        return false;
    }
    if (normalize)
        Normalize();
    return true;
}

bool CProfilo::WriteProFile(const char* path)
{
    if (m_owner) {
        CFile existing;
        CFileException error;
        // Only "file not found" shows that the name is free. A file that exists but cannot be
        // opened counts as taken too.
        if (existing.Open(path, CFile::modeRead | CFile::typeBinary, &error)
            || error.m_cause != CFileException::fileNotFound) {
            AfxMessageBox("Insert new airfoil name (an old airfoil has this name)");
            return false;
        }
    }
    // The stored measures must belong to the surfaces written below.
    ComputeThicknessCamber();
    try {
        CSafeFileWriter file(path);
        CArchive ar(file, CArchive::store);
        ar.Write(kHeaderV2, kHeaderBytes);
        WriteNote(ar, m_note);
        ar << m_maxThickness << m_maxThicknessPos << m_maxCamber << m_maxCamberPos;
        WriteSurface(ar, m_upper);
        WriteSurface(ar, m_lower);
        ar.Flush();
        // Asked once everything has been stored, so it covers the measures as well as the points;
        // returning here skips Commit.
        if (ar.NonFiniteStored() > 0) {
            AfxMessageBox(CString::Formatted("The airfoil '%s' holds a point that is not a finite number and was not "
                                             "written to '%s'.", m_name.c_str(), path),
                          MessageKind::Error);
            return false;
        }
        file.Commit();
    } catch (const CFileException& e) {
        ReportFileError(path, e);
        return false;
    }
    // Set after Commit, so a failed write keeps the earlier version text.
    m_version = kHeaderV2;
    return true;
}
