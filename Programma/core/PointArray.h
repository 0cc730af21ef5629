#pragma once

#include "core/Point2D.h"
#include "core/PointSlots.h"

#include <cstdint>
#include <memory>
#include <vector>

class CFile;
class CIniFile;

// The point container of the whole program: outlines, airfoil coordinates,
// polyline vertices and sample lists. Owns its points; element pointers stay
// valid until that element is removed. Keeps an interpolation curve through
// the points, built on demand and dropped whenever points are added or
// removed through the array (not by Offset, the sorts or edits through
// returned pointers).
class CPointArray
{
public:
    CPointArray() = default;
    CPointArray(const CPointArray& other);
    CPointArray(CPointArray&& other) noexcept = default;
    CPointArray& operator=(const CPointArray& other);
    CPointArray& operator=(CPointArray&& other) noexcept = default;
    virtual ~CPointArray() = default;

    // Unless keep, empties the array first; then appends copies of the
    // other's points.
    void Append(const CPointArray& other, bool keep);
    void AppendKeep(const CPointArray& other) { Append(other, true); }

    int GetSize() const { return static_cast<int>(m_points.size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_points.empty(); }
    // Room for count points in all, so adding up to that many allocates nothing.
    void Reserve(int count);
    // The caller keeps the index in range.
    CPoint2D* GetAt(int index) const { return m_points[index]; }
    // Null when the index is out of range.
    CPoint2D* GetItem(int index) const;

    int Add(const CPoint2D& point);
    // An index past the end appends; a negative one inserts at the front.
    void InsertAt(int index, const CPoint2D& point);
    int AddXY(double x, double y, uint8_t kind = 1);
    int AddXYTag(double x, double y, int32_t tag);
    void InsertXY(int index, double x, double y, uint8_t kind = 1);
    // Out-of-range indices are ignored.
    void RemoveAt(int index);
    void RemoveAll();

    void Offset(double dx, double dy);
    // Drops every point closer than minDistance to the last point kept.
    void RemoveNearPoints(double minDistance);
    // Thins the array down to about k points; the first and the last stay.
    void Thin(int k);

    // 0 when empty, else 1 and a copy of the nearest point (ties: earlier).
    int FindNearest(double x, double y, CPoint2D& out) const;
    CPoint2D* GetMinYPoint() const;
    CPoint2D* GetMaxYPoint() const;
    CPoint2D* GetMinXPoint() const;
    CPoint2D* GetMaxXPoint() const;
    // -1 and null when empty.
    int GetMinXIndex(CPoint2D** out) const;
    int GetMaxXIndex(CPoint2D** out) const;
    // Positive for clockwise points (y up), negative for counter-clockwise.
    double GetArea() const;

    // y at x on the interpolation curve through the points (built first when
    // missing; rebuild drops it and builds it again). Building removes
    // near-duplicate points from the array itself.
    double InterpolateY(double x, bool rebuild);
    // y at x on this array taken as a polyline in increasing x.
    double LookupY(double x) const;

    void SortByX(bool ascending = true);
    void SortByY(bool ascending = true);
    void SortByDistance(double px, double py, bool ascending = true);

    // Keys "<name>_NumItems", "<name>_#<i>_x" and "<name>_#<i>_y". Loading
    // empties the array first; a count above a million is refused (0, array
    // unchanged).
    int LoadFromProfile(CIniFile& ini, const char* section, const char* name);
    void SaveToProfile(CIniFile& ini, const char* section, const char* name) const;

    // int32 count, then x and y of every point as doubles, little-endian.
    void Write(CFile& file) const;
    // 1 on success. A damaged stream (a count that the bytes left cannot
    // hold, or too few bytes) is reported, answers 0 and leaves the array as
    // it was.
    int Read(CFile& file);

    static constexpr int kCurveSamples = 1000;

private:
    using PointList = std::vector<CPoint2D*>;  // slots of m_slots

    template <typename Key>
    void ShellSort(Key key, bool ascending);
    void DropCurve() { m_curve.reset(); }
    void BuildCurve();
    void RemoveNearDuplicates();
    void Erase(int index);

    CPointSlots m_slots;
    PointList m_points;
    std::unique_ptr<CPointArray> m_curve;
};
