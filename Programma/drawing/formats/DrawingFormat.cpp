/*
 * Saves and loads whole drawings by running the sections in file order, with virtual hooks
 * supplying what differs between kinds. On writing, the sections around the curves are first
 * captured as byte blocks, and WriteStream then joins header, extents, head, curves and tail. On
 * reading, the same order fills new contents, which are dropped if any section fails, so a drawing
 * in use is not touched by a failed load. WriteHead and ReadHead, and likewise WriteEnd and
 * ReadEnd, must agree byte for byte, since no section is found by an offset.
 */
#include "drawing/formats/DrawingFormat.h"

#include "drawing/entities/MioMemFile.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/formats/DrawingFileSections.h"
#include "drawing/formats/DrawingFileStream.h"

#include "core/DamagedFile.h"
#include "core/FileUtils.h"
#include "geomlib/gk_tolerance.h"
#include "platform/Archive.h"
#include "platform/FileException.h"
#include "platform/Reporter.h"
#include "platform/SafeFileWriter.h"

namespace {

// Bytes of stream per entity, and the rest, that a memory stream starts with.
constexpr size_t kBytesPerEntity = 200;
constexpr size_t kBytesBesideEntities = 100000;

void ReportUnwritable(const char* path)
{
    AfxMessageBox(CString::Formatted("The drawing cannot be saved as '%s': some of its objects cannot be written.",
                                     path),
                  MessageKind::Error);
}

} // namespace

// --- Writing ---------------------------------------------------------------------------

CDrawingFormat::CapturedSections CDrawingFormat::Capture(const CDrawingContents& contents) const
{
    // Head and tail go to separate memory files because the curve stream lies between them. Once
    // captured, they no longer depend on the contents, and WriteStream needs only the curve set
    // beside them.
    CapturedSections sections;
    sections.magic = GetMagic();
    CMioMemFile head;
    CArchive headArchive(head, CArchive::store);
    WriteHead(headArchive, contents);
    sections.head = head.Detach();

    CMioMemFile tail;
    CArchive tailArchive(tail, CArchive::store);
    // A symbol that cannot be written is only noted here; WriteStream refuses the sections later.
    sections.complete = contents.WriteTail(tailArchive);
    WriteEnd(tailArchive, contents);
    sections.tail = tail.Detach();
    return sections;
}

int CDrawingFormat::WriteStream(CFile& file, CTLXCurves& curves, const CapturedSections& sections,
                                bool showProgress) const
{
    // Tested before the first byte, so incomplete sections leave the file without even a header.
    if (!sections.complete)
        return 0;
    WriteDrawingHeader(file, sections.magic);
    CArchive ar(file, CArchive::store);
    WriteBoxLRTB(ar, curves.GetExtents(false));
    ar.Write(sections.head.data(), static_cast<unsigned>(sections.head.size()));
    // The curves write to the file directly while the other sections go through ar. Both end in
    // the same file, so the order of these calls is the layout of the stream.
    if (!curves.Save(file, StreamPurpose::DiskImage, false, showProgress))
        return 0;
    ar.Write(sections.tail.data(), static_cast<unsigned>(sections.tail.size()));
    return 1;
}

bool CDrawingFormat::WriteToMemory(CMioMemFile& stream, CTLXCurves& curves, const CapturedSections& sections) const
{
    // Only a starting size that spares regrowth: 1000 curves reserve 300,000 bytes.
    stream.Reserve(static_cast<size_t>(curves.GetCount()) * kBytesPerEntity + kBytesBesideEntities);
    return WriteStream(stream, curves, sections, false) != 0;
}

int CDrawingFormat::Write(CFile& file, const CDrawingContents& contents, bool showProgress) const
{
    return WriteStream(file, *contents.curves, Capture(contents), showProgress);
}

bool CDrawingFormat::Save(const char* path, const CDrawingContents& contents, bool compressed) const
{
    return compressed ? SaveCompressed(path, contents) : SavePlain(path, contents);
}

bool CDrawingFormat::SavePlain(const char* path, const CDrawingContents& contents) const
{
    // Straight into the new file beside the old one, which it replaces only
    // when every byte was written.
    try {
        CSafeFileWriter file(path);
        if (!Write(file, contents, true)) {
            ReportUnwritable(path);
            return false;
        }
        // Leaving before this line, by the return above or by an exception, keeps the old file.
        file.Commit();
        return true;
    } catch (const CFileException& e) {
        ReportFileError(path, e);
        return false;
    }
}

bool CDrawingFormat::SaveCompressed(const char* path, const CDrawingContents& contents) const
{
    // The stream is complete in memory before the ZIP file is begun, so an object that cannot be
    // written is found before anything happens at the path.
    CMioMemFile stream;
    if (!WriteToMemory(stream, *contents.curves, Capture(contents))) {
        ReportUnwritable(path);
        return false;
    }
    // Errors of the archive itself are reported inside this call, so no message is added here.
    return WriteCompressedDrawingStream(path, stream.Data());
}

void CDrawingFormat::WriteEnd(CArchive&, const CDrawingContents&) const {}

// --- Reading ---------------------------------------------------------------------------

// The tolerance becomes the values read to once the extents are read.
std::unique_ptr<CDrawingContents> CDrawingFormat::ReadContents(CFile& file, CBoundingBox& extents,
                                                               CCurveTolerance& tolerance) const
{
    CString version;
    if (!ReadDrawingHeader(file, GetMagic(), version))
        return nullptr;
    std::unique_ptr<CDrawingContents> fresh = NewContents();
    try {
        CArchive ar(file, CArchive::load);
        // The caller's extents are set as soon as this section is read, and so may change even
        // when a later section fails and null is returned.
        extents = ReadBoxLRTB(ar);
        tolerance = ToleranceForFile(tolerance, extents);
        // Must stay alive until the last section is read: the curves are loaded under these
        // values. Leaving the block, also by an exception, ends them.
        const GkToleranceScope reading(tolerance.factor, tolerance.unitScale);
        // The || chain keeps the file order and stops at the first failure. Each reader starts
        // where the one before it ended, so the calls cannot be swapped.
        if (!ReadHead(file, ar, version, *fresh) ||
            !fresh->curves->Load(file, StreamPurpose::DiskImage, true, true, false, true) ||
            !fresh->ReadTail(ar) || !ReadEnd(ar, *fresh))
            return nullptr;
    } catch (const CArchiveException&) {
        ReportDamagedFile(file);
        return nullptr;
    }
    return fresh;
}

std::unique_ptr<CDrawingContents> CDrawingFormat::Read(CFile& file, CBoundingBox& extents, CCurveTolerance& tolerance,
                                                       const std::function<bool()>& restIsSound) const
{
    // Reading works on a copy, so the caller's tolerance stays as it was unless the contents are
    // kept.
    CCurveTolerance readTo = tolerance;
    std::unique_ptr<CDrawingContents> fresh = ReadContents(file, extents, readTo);
    // Asked only after a successful read: a failed one has given its message already, and a second
    // would follow from Finish.
    if (fresh && !restIsSound())
        fresh.reset();
    if (fresh)
        tolerance = readTo;
    return fresh;
}

std::unique_ptr<CDrawingContents> CDrawingFormat::Read(CFile& file, CBoundingBox& extents,
                                                       CCurveTolerance& tolerance) const
{
    return Read(file, extents, tolerance, [] { return true; });
}

std::unique_ptr<CDrawingContents> CDrawingFormat::ReadFile(const char* path, CBoundingBox& extents,
                                                           CCurveTolerance& tolerance) const
{
    const std::unique_ptr<CDrawingFileStream> stream = CDrawingFileStream::Open(path);
    // The lambda borrows stream, which lives until Read has returned. Finish can judge the rest of
    // a compressed entry only after the sections have been taken from it.
    return stream ? Read(stream->File(), extents, tolerance, [&stream] { return stream->Finish(); }) : nullptr;
}

bool CDrawingFormat::ReadEnd(CArchive&, CDrawingContents&) const
{
    return true;
}
