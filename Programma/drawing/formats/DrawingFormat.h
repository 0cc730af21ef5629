#pragma once

#include "drawing/formats/CurveTolerance.h"
#include "drawing/formats/DrawingContents.h"

#include "core/BoundingBox.h"
#include "platform/CString.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CArchive;
class CFile;
class CMioMemFile;
class CTLXCurves;

// The native file of a kind of drawing (CAD ".kv1", CAM ".kv2"): the 9-byte
// header, the extents, the kind's head sections, the curve stream, the
// sections every drawing stores (CDrawingContents), then the kind's end
// sections; plain, or as a one-entry ZIP archive (see DrawingFileSections).
// A read builds whole new contents and hands them over only when every
// section was read. The kinds differ in the header, the sections around
// the common ones and the tolerance rules; they give those through the
// hooks below.
class CDrawingFormat
{
public:
    // Every section but the curve stream, captured for one write: a backup
    // worker touches nothing of the drawing but its curve set.
    struct CapturedSections
    {
        const char* magic = nullptr;
        std::vector<uint8_t> head;
        std::vector<uint8_t> tail;
        bool complete = true;
    };

    CDrawingFormat() = default;
    virtual ~CDrawingFormat() = default;
    CDrawingFormat(const CDrawingFormat&) = delete;
    CDrawingFormat& operator=(const CDrawingFormat&) = delete;

    // The four letters that open the file ("kv1V", "kv2V").
    virtual const char* GetMagic() const = 0;
    virtual std::unique_ptr<CDrawingContents> NewContents() const = 0;
    // The curve library's values a file's entities are read to, from the
    // reading drawing's and the file's extents section.
    virtual CCurveTolerance ToleranceForFile(const CCurveTolerance& current, const CBoundingBox& extents) const = 0;
    // The largest unit scale of the curve library for this kind of drawing.
    virtual double GetMaxUnitScale() const = 0;

    // --- Writing -----------------------------------------------------------

    CapturedSections Capture(const CDrawingContents& contents) const;
    // The stream of the curves with the captured sections. 0 when a section
    // or an entity cannot be written (the stream is then unusable).
    int WriteStream(CFile& file, CTLXCurves& curves, const CapturedSections& sections, bool showProgress) const;
    // The same into a new memory stream sized for the curves.
    bool WriteToMemory(CMioMemFile& stream, CTLXCurves& curves, const CapturedSections& sections) const;
    // The contents' whole stream in file form.
    int Write(CFile& file, const CDrawingContents& contents, bool showProgress) const;
    // The contents written to the path, plain or as a one-entry ZIP archive;
    // the old file is replaced only by a complete new one. False after the
    // message.
    bool Save(const char* path, const CDrawingContents& contents, bool compressed) const;

    // --- Reading -----------------------------------------------------------

    // A whole stream read into new contents, with the extents section; null
    // after one message. The contents are kept only when restIsSound, asked
    // once the stream was read, agrees. The tolerance holds the reading
    // drawing's values and, when the contents are kept, becomes the values
    // their entities were read to; the values in force on the thread are
    // left as they were.
    std::unique_ptr<CDrawingContents> Read(CFile& file, CBoundingBox& extents, CCurveTolerance& tolerance,
                                           const std::function<bool()>& restIsSound) const;
    std::unique_ptr<CDrawingContents> Read(CFile& file, CBoundingBox& extents, CCurveTolerance& tolerance) const;
    // A plain or compressed file read whole, its compressed entry checked
    // against its size and CRC once the stream was read.
    std::unique_ptr<CDrawingContents> ReadFile(const char* path, CBoundingBox& extents,
                                               CCurveTolerance& tolerance) const;

protected:
    // The sections between the extents and the curve stream.
    virtual void WriteHead(CArchive& ar, const CDrawingContents& contents) const = 0;
    // False after its message; CArchiveException on damage.
    virtual bool ReadHead(CFile& file, CArchive& ar, const CString& version, CDrawingContents& into) const = 0;
    // What follows the stored sections; nothing by default.
    virtual void WriteEnd(CArchive& ar, const CDrawingContents& contents) const;
    virtual bool ReadEnd(CArchive& ar, CDrawingContents& into) const;

private:
    std::unique_ptr<CDrawingContents> ReadContents(CFile& file, CBoundingBox& extents,
                                                   CCurveTolerance& tolerance) const;
    bool SavePlain(const char* path, const CDrawingContents& contents) const;
    bool SaveCompressed(const char* path, const CDrawingContents& contents) const;
};
