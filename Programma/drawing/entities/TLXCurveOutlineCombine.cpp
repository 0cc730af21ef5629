// Replacing an outline by its difference with other outlines or by its
// combination with another outline: the largest region of the result.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/TLXCurves.h"

#include "core/BoundingBox.h"

int CTLXCurve::SubtractOne(CTLXCurve& other)
{
    CTLXCurves view(1);
    view.AddCurve(&other, false);
    return SubtractList(view);
}

int CTLXCurve::SubtractList(const CTLXCurves& outlines)
{
    CTLXCurves results;
    results.SetTolerance(m_tolerance);
    results.DifferenceOf(*this, outlines);
    if (results.GetCount() == 0) {
        results.AddCopy(*this, nullptr, CTLXCurves::kCurrentLayer);
        results.SubtractRegions(outlines);
    }
    return SetFromLargestRegion(results);
}

// The entity changes only when the combination gives a region (it used to
// be emptied first and left empty on failure).
int CTLXCurve::SetFromCombination(CTLXCurve& a, CTLXCurve& b)
{
    CBoundingBox boxA, boxB;
    a.GetExtents(boxA);
    b.GetExtents(boxB);
    if (!boxA.Intersects(boxB))
        return 0;
    CTLXCurves view(1);
    view.AddCurve(&a, false);
    CTLXCurves results;
    results.SetTolerance(m_tolerance);
    results.CombineWithCurve(view, b);
    return SetFromLargestRegion(results);
}

int CTLXCurve::SetFromLargestRegion(CTLXCurves& results)
{
    if (results.GetCount() > 1) {
        for (int i = results.GetCount() - 1; i >= 0; --i) {
            if (results.GetItem(i)->GetKind() != kRegion)
                results.RemoveAt(i);
        }
        results.SortClosedByArea(false);
    }
    const CTLXCurve* first = results.GetItem(0);
    if (!first)
        return 0;
    CTLXCurve made(m_id, m_tolerance);
    made.CopyFrom(*first);
    SwapContents(made);
    MarkGeometryChanged();
    return 1;
}
