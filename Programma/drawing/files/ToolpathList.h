#pragma once

class CArchive;

// The toolpaths of a CAM drawing. Stored form: version text "v1.00", int32
// count, the toolpaths. Toolpaths themselves come with the CAM toolpath
// code; until then the list is always empty.
class CToolpathList
{
public:
    int GetCount() const { return 0; }
    void Write(CArchive& ar) const;
    // False after a message: a newer version, or toolpaths this program
    // cannot read yet. CArchiveException on damage.
    bool Read(CArchive& ar);
};
