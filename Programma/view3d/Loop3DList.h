#pragma once

#include "view3d/Loop3D.h"

#include "core/PtrArray.h"

class CFacet3DArray;
class CFile;
class CPoint3DArray;
class CTransform3D;

// An owning list of loops with the operations on sets of them; "Root.pol"
// is such a list written to a file.
class CLoop3DList
{
public:
    int GetCount() const { return m_items.GetSize(); }
    // Null when the index is out of range.
    CLoop3D* GetAt(int index) const { return m_items.GetItem(index); }
    CLoop3D* AddNew();
    CLoop3D* AddCopy(const CPoint3DArray& points);
    void RemoveAt(int index) { m_items.RemoveAndDelete(index); }
    void RemoveLast() { m_items.RemoveAndDelete(GetCount() - 1); }
    void RemoveAll() { m_items.RemoveAll(); }

    // Gap-halving exchange sort on the absolute area.
    void SortBySize(bool ascending);
    // Deletes every loop whose normal points away from a non-zero
    // direction; loops without a normal stay.
    void RemoveMisoriented(const CPoint3D& direction);
    // Moves to the target every loop that neither lies in another nor holds one.
    void ExtractStandalone(CLoop3DList& target);
    // Splits the loops until each is convex, fanning each convex one into
    // the facets; loops without a reflex corner that do not fan stay.
    bool ConvexSplit(CFacet3DArray& facets);
    void TransformAll(const CTransform3D& transform);

    // int32 count, then every loop as a point array without flag bytes.
    void Write(CFile& file) const;
    // Writes the list to a new file that replaces the old one only when
    // every byte was written; false after one message, the old file kept.
    bool WriteFile(const char* path) const;
    // The mirror of Write: counts are refused when the bytes left cannot
    // hold them. False after one message, the list as it was.
    bool Read(CFile& file);

private:
    CPtrArrayEx<CLoop3D> m_items;
};
