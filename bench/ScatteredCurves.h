/*
 * Fills a drawing with count random entities, taking the five kinds in turn by index, so a count
 * divisible by five gives equal shares. One seeded generator supplies position and size, which
 * makes a run repeatable. Decorate is called once the geometry is set.
 */
#pragma once

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/PointArray.h"

#include <random>

// A wing sheet's mix scattered over a square sheet: lines, arcs, polylines
// with bulges, circles, splines. Each new entity also goes to decorate with
// its index.
template <typename Decorate>
void FillScatteredCurves(CTLXCurves& drawing, int count, double sheet, unsigned seed, Decorate decorate)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> place(0.0, sheet);
    std::uniform_real_distribution<double> size(5.0, 60.0);
    for (int i = 0; i < count; ++i) {
        // Separate statements fix the order of the draws. Only the start point is kept within the
        // sheet; shapes may reach past its edge.
        const double x = place(random);
        const double y = place(random);
        const double s = size(random);
        CTLXCurve& e = *drawing.AddNew();
        switch (i % 5) {
        case 0: e.SetLine(CPoint2D(x, y), CPoint2D(x + s, y + s / 3), CTLXCurve::kLine); break;
        case 1: e.SetArc(CPoint2D(x, y), s / 2, 0.3, 2.0, 1); break;
        case 2:
            e.BeginPolyline(x, y);
            e.AppendVertex(x + s, y);
            e.AppendVertexBulge(x + s, y + s, 0.4);
            e.AppendVertex(x, y + s);
            break;
        case 3: e.SetCircle(x, y, s / 3); break;
        default: {
            CPointArray points;
            // A zigzag: s = 20 gives x offsets 0, 4, 8, 12, 16, 20 and y offsets 0, 5, 0, 5, 0, 5.
            for (int k = 0; k < 6; ++k)
                points.AddXY(x + k * s / 5, y + ((k % 2) ? s / 4 : 0));
            e.SetSpline(&points);
            break;
        }
        }
        decorate(e, i);
    }
}
