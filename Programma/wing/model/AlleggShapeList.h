#pragma once

#include "wing/model/AlleggShape.h"

#include "platform/CString.h"

#include <memory>
#include <vector>

class CIniFile;
class CTLXCurves;

// The lightening-hole shapes of one element, owned, with their stored form
// under a settings prefix.
class CAlleggShapeList
{
public:
    // More shapes than any part holds: a stored count beyond it is refused.
    static constexpr int kMaxStoredShapes = 10000;

    int GetSize() const { return static_cast<int>(m_shapes.size()); }
    CAlleggShape* GetAt(int index) const { return m_shapes[index].get(); }

    CAlleggShape* AddNew();
    int AddCopyOf(const CAlleggShape& shape);
    void CopyFrom(const CAlleggShapeList& other);
    void RemoveLast();
    void RemoveAll() { m_shapes.clear(); }
    void RemoveEmpty();

    static CString MakeCountKey(const char* prefix);
    static CString MakeItemPrefix(const char* prefix, int index);
    // Drops the shapes without holes first.
    void Write(CIniFile& ini, const char* section, const char* prefix);
    // Replaces the list by the stored shapes, skipping those out of range;
    // 0 (list unchanged) for a count out of range.
    int Read(CIniFile& ini, const char* section, const char* prefix);

    // Each shape with holes built against the outlines; copies of the holes
    // of those that fit, less those under the least area, appended to holes.
    void CollectHoles(CTLXCurves& outlines, CTLXCurves& holes, double minHoleArea = 0.0);
    // The cuttable holes of every shape with holes, clipped to the outlines,
    // less those under the least area, cut out of them; the pieces take the
    // fill colour. False when the cut failed: the outlines are then left
    // as they were.
    bool CutInto(CTLXCurves& outlines, int fillColor, double minHoleArea = 0.0);

private:
    std::vector<std::unique_ptr<CAlleggShape>> m_shapes;
};
