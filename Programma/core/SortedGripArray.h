#pragma once

#include "core/Point2D.h"

#include <vector>

class CTLXCurve;

// One selected grip: the entity (not owned), which of its grips, and the grip
// point as the caller gave it.
struct CGripRecord
{
    CTLXCurve* entity = nullptr;
    int gripIndex = 0;
    CPoint2D point;
};

// The grip selection of the CAD and CAM views, ordered by entity (object
// address) and then grip index, without duplicate keys.
class CSortedGripArray
{
public:
    CSortedGripArray() = default;

    int GetSize() const { return static_cast<int>(m_grips.size()); }
    bool IsEmpty() const { return m_grips.empty(); }
    const CGripRecord& GetAt(int index) const { return m_grips.at(index); }
    CGripRecord& GetAt(int index) { return m_grips.at(index); }

    int Find(const CTLXCurve* entity, int gripIndex, int& found) const;
    // Index of the new record, or -1 when that grip is already selected.
    int InsertSorted(CTLXCurve* entity, int gripIndex, const CPoint2D& point);
    void RemoveAt(int index);
    void RemoveAll() { m_grips.clear(); }
    // Removes every grip of the entity; the others keep their order.
    void RemoveEntity(const CTLXCurve* entity);

private:
    std::vector<CGripRecord> m_grips;
};
