#pragma once

class CArchive;
class CDrawContext;
class CTLXCurves;

// The toolpaths of a CAM drawing. Stored form: version text "v1.00", int32
// count, the toolpaths. Toolpaths themselves come with the CAM toolpath
// code; until then the list is always empty.
class CToolpathList
{
public:
    int GetCount() const { return 0; }
    // Every toolpath over the entities it works on, in list order.
    void DrawAll(CDrawContext& context, const CTLXCurves& curves) const;
    void Write(CArchive& ar) const;
    // False after a message: a newer version, or toolpaths this program
    // cannot read yet. CArchiveException on damage.
    bool Read(CArchive& ar);
};
