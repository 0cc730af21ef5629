#pragma once

#include "drawing/interact/ObjectSnapSearch.h"
#include "drawing/interact/SnapPoints.h"

#include "drawing/entities/TLXCurves.h"

#include <vector>

class CEntitySpatialIndex;
class CSnapCandidateArray;
class CSnapSettings;
class CTLXCurve;
class IViewClock;

// The object-snap search of one mouse move over the drawing's spatial
// index: the drawn entities on snappable layers whose boxes come within the
// aperture of the cursor are gathered into a small view collection and
// searched there (CObjectSnapSearch), so the cost follows what lies under
// the cursor, not the size of the drawing. A view owns one.
class CNearSnapSearch
{
public:
    static constexpr int kCapacity = 4096;

    // The clock must outlive the search.
    explicit CNearSnapSearch(const IViewClock& clock, int extentsPercent = 100);

    // drawing: the entity the running command is drawing, or null. Non-zero
    // when any routine reported a point.
    int Search(CTLXCurves& curves, const CEntitySpatialIndex& index, CSnapCandidateArray& candidates,
               const CSnapQuery& query, CTLXCurve* drawing, const CSnapSettings& settings);

    // The entities the last search looked at.
    const CTLXCurves& GetNearEntities() const { return m_near; }

private:
    CTLXCurves m_near{kCapacity};
    CObjectSnapSearch m_search;
    std::vector<int> m_positions;
};
