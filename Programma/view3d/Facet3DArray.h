#pragma once

#include "core/Box3D.h"
#include "view3d/Facet3D.h"

#include <memory>
#include <vector>

class CArchive;
class CEdgeIndex;
class CFile;
class CTransform3D;

// The owning array of the facets of one surface, with its cached bounds and
// the whole-array operations. Facet pointers stay valid until that facet is
// removed; a facet taken out with Detach or DetachAll is the taker's.
class CFacet3DArray
{
public:
    CFacet3DArray() = default;
    CFacet3DArray(const CFacet3DArray&) = delete;
    CFacet3DArray& operator=(const CFacet3DArray&) = delete;
    CFacet3DArray(CFacet3DArray&&) noexcept = default;
    CFacet3DArray& operator=(CFacet3DArray&&) noexcept = default;
    virtual ~CFacet3DArray() = default;

    int GetSize() const { return static_cast<int>(m_facets.size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_facets.empty(); }
    // The caller keeps the index in range.
    CFacet3D* GetAt(int index) const { return m_facets[static_cast<size_t>(index)].get(); }
    // Null when the index is out of range.
    CFacet3D* GetItem(int index) const;

    CFacet3D* AddNew();
    // Takes ownership; the new facet's index.
    int Add(std::unique_ptr<CFacet3D> facet);
    void Reserve(int count);
    // Out-of-range indices are ignored.
    void RemoveAt(int index);
    void RemoveAll() { m_facets.clear(); }
    // Removes the slot and hands the facet over; null when out of range.
    std::unique_ptr<CFacet3D> Detach(int index);
    // Empties the array and hands every facet over, in order.
    std::vector<std::unique_ptr<CFacet3D>> DetachAll();
    void Swap(CFacet3DArray& other) noexcept;

    // Replaces the facets by copies of the other's corners.
    void CopyFrom(const CFacet3DArray& other);
    // Appends, per facet of other, a new facet with a copy of its corners
    // (corner normals, mark and caches are not copied).
    void Append(const CFacet3DArray& other);

    // The cached bounds of every corner; an empty array leaves them as they are.
    CBox3D GetBounds() const;
    void ComputeBounds() const;
    // Clears the array's box and every facet's cache.
    void ResetCache();
    void Transform(const CTransform3D& transform);
    // Snaps every corner to a step of 10^-decimals.
    void Snap(int decimals);
    void RemoveBadFacets();
    int CountSlivers() const;

    // Mesh repair on the edge index.
    // The index's verdict: closed and consistently wound.
    bool IsClosed(const CEdgeIndex& index) const;
    // Turns over facets wound against their neighbours and fills holes,
    // pass by pass while a pass mends something; true once closed.
    bool MakeClosed();
    // One repair pass on an index built on this array (either key mode),
    // which takes the new facets in; the index's verdict afterwards.
    bool CloseHoles(CEdgeIndex& index);
    bool FixSlivers();

    // The version text, an int32 count, then every facet's corners.
    void Write(CArchive& ar) const;
    int Write(CFile& file) const;
    // 1 on success, then the array holds exactly the stored facets. A newer
    // version text shows the newer-version message, a damaged stream the
    // damaged-file message; both answer 0 and leave the array as it was.
    int Read(CFile& file);

private:
    std::vector<std::unique_ptr<CFacet3D>> m_facets;
    mutable CBox3D m_box;
};
