#pragma once

#include <string>

class CCadDrawing;
class CDigestList;
class CDrawingObject;
class CMessageLog;

// The files the program writes for drawings: the native save plain and
// compressed, the plain save read back and saved again and, for CAD
// drawings, the DXF export. Each drawing is worked
// on in a scratch folder of its own under fixed file names, with the curve
// library's values of a freshly started program, and its messages join the
// digest too.
class CDrawingDigest
{
public:
    CDrawingDigest(CDigestList& list, CMessageLog& log, std::string workFolder);

    // A DXF file opened the way the program opens one, into a new CAD
    // drawing, then saved and exported.
    void AddDxfFile(const std::string& name, const std::string& path);
    // A DXF file read into a DXF store and the store written back.
    void AddDxfStore(const std::string& name, const std::string& path);
    // The stream tests' drawing of every entity kind and table with the
    // drawing-level sections set, as a CAD drawing and as a CAM drawing.
    void AddEveryKindDrawings();

private:
    // The plain save is read back into the empty drawing of the same kind
    // and saved again, so that the reader's work is in the digest too.
    void AddSaves(const std::string& name, CDrawingObject& drawing, CDrawingObject& reopened,
                  const char* extension);
    void AddDxfExport(const std::string& name, CCadDrawing& drawing);
    std::string Scratch(const std::string& fileName) const;
    void FreshScratch() const;

    CDigestList& m_list;
    CMessageLog& m_log;
    std::string m_workFolder;
};
