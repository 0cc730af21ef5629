#pragma once

#include "core/Box3D.h"
#include "core/Point3D.h"

#include <memory>
#include <vector>

class CFile;
class CTransform3D;

// An owning list of 3D points; element pointers stay valid until that
// element is removed. Copy explicitly with Copy (flags kept) or Assign
// (flags cleared).
class CPoint3DArray
{
public:
    CPoint3DArray() = default;
    CPoint3DArray(const CPoint3DArray&) = delete;
    CPoint3DArray& operator=(const CPoint3DArray&) = delete;
    CPoint3DArray(CPoint3DArray&&) noexcept = default;
    CPoint3DArray& operator=(CPoint3DArray&&) noexcept = default;
    virtual ~CPoint3DArray() = default;

    int GetSize() const { return static_cast<int>(m_points.size()); }
    bool IsEmpty() const { return m_points.empty(); }
    // The caller keeps the index in range.
    CPoint3D* GetAt(int index) const { return m_points[index].get(); }
    // Null when the index is out of range.
    CPoint3D* GetItem(int index) const;

    void RemoveAll() { m_points.clear(); }
    // Out-of-range indices are ignored.
    void RemoveAt(int index);

    // Full copies (flag included) appended; the index of the new element.
    int Add(const CPoint3D& point) { return AddCopy(point); }
    int AddCopy(const CPoint3D& point);
    int AddXYZ(double x, double y, double z) { return AddXYZFlag(x, y, z, 0); }
    int AddXYZFlag(double x, double y, double z, uint8_t flag);
    // A new zero point at the end.
    CPoint3D* AddNew();
    // Full copies inserted; an index past the end appends, a negative one
    // inserts at the front.
    void InsertAt(int index, const CPoint3D& point) { InsertCopyAt(index, point); }
    void InsertCopyAt(int index, const CPoint3D& point);

    // Replaces the points by full copies of the other's (flags kept).
    CPoint3DArray& Copy(const CPoint3DArray& other);
    // Replaces the points by assigned copies of the other's (flags 0).
    CPoint3DArray& Assign(const CPoint3DArray& other);

    void Transform(const CTransform3D& transform);
    // Min and max of x, y and z; a cleared box when empty.
    CBox3D& GetBounds(CBox3D& out) const;

    // The version text as a counted string, int32 count, then the points,
    // all with or all without their flag byte. The reader must pass the same
    // withFlags as the writer.
    int Write(CFile& file, bool withFlags) const;
    // 1 on success. A newer version text shows the newer-version message, a
    // damaged stream (a count the bytes left cannot hold, too few bytes) the
    // damaged-file message; both answer 0 and leave the array as it was.
    int Read(CFile& file, bool withFlags);

private:
    std::vector<std::unique_ptr<CPoint3D>> m_points;
};
