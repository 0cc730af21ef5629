/*
 * Chooses the entity's spline setter from the flags of a stored spline record.
 */
#include "drawing/entities/CurveSplineData.h"

#include "drawing/entities/TLXCurve.h"

int SetSplineFromRecord(CTLXCurve& entity, const CCurveSplineData& record)
{
    // Tested first: with both flags set the tangents win and m_closed is not looked at.
    if (record.m_fitWithTangents)
        return entity.SetSplineFit(&record.m_points, record.m_startTangentX, record.m_startTangentY,
                                   record.m_endTangentX, record.m_endTangentY);
    if (record.m_closed)
        return entity.SetSplineInterpolated(&record.m_points);
    return entity.SetSpline(&record.m_points);
}
