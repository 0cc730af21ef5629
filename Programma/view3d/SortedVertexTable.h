#pragma once

#include "core/Point3D.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// -1, 0 or 1: x decides when the two differ by more than 1e-5, else y, else z.
int CompareVertices(const CPoint3D& p, const CPoint3D& q);

// Vertex records kept sorted by CompareVertices, each with a list of
// indices for the caller.
class CSortedVertexTable
{
public:
    struct Record {
        CPoint3D point;
        CPoint3D second;   // carried for the caller
        std::vector<uint32_t> indices;
    };

    int GetSize() const { return static_cast<int>(m_records.size()); }
    Record& GetAt(int index) { return m_records[static_cast<size_t>(index)]; }
    const Record& GetAt(int index) const { return m_records[static_cast<size_t>(index)]; }

    // The index of an equal record (found true), or where the point belongs.
    int Find(const CPoint3D& point, bool& found) const;
    // A copy of the record with an empty index list, unless an equal record exists.
    void Insert(const Record& record);
    void Clear() { m_records.clear(); }

private:
    std::vector<Record> m_records;
};
