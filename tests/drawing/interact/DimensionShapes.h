#pragma once

// Small dimensions, leaders and a print area for the grip tests.

#include "drawing/entities/DimData.h"
#include "drawing/entities/DimParams.h"
#include "drawing/entities/DimStyle.h"
#include "drawing/entities/PrintAreaData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/PointArray.h"

#include <numbers>

namespace dims {

// (0, 0) to (10, 0), dimension line at y = 5.
inline void MakeLinear(CTLXCurve& dim)
{
    CDimLinearParams p;
    p.first = {0, 0};
    p.second = {10, 0};
    p.location = {5, 5};
    dim.SetLinearDim(p);
}

// The quarter arc of radius 10 about the origin, dimension arc through (12, 12).
inline void MakeArcLength(CTLXCurve& dim)
{
    CDimArcLengthParams p;
    p.centre = {0, 0};
    p.startAngle = 0.0;
    p.endAngle = std::numbers::pi / 2.0;
    p.radius = 10.0;
    p.location = {12, 12};
    dim.SetArcLengthDim(p);
}

// Feature (30, 10) from the origin, leader up: measures x.
inline void MakeOrdinate(CTLXCurve& dim)
{
    CDimOrdinateParams p;
    p.datum = {0, 0};
    p.feature = {30, 10};
    p.leaderEnd = {30, 40};
    dim.SetOrdinateDim(p);
}

// The right angle at the origin between (10, 0) and (0, 10), arc through (5, 5).
inline void MakeAngular(CTLXCurve& dim)
{
    CDimAngularParams p;
    p.vertex = {0, 0};
    p.first = {10, 0};
    p.second = {0, 10};
    p.location = {5, 5};
    dim.SetAngularDim(p);
}

// Radius 10 about the origin through (6, 8), text at (20, 20).
inline void MakeRadial(CTLXCurve& dim)
{
    CDimRadialParams p;
    p.centre = {0, 0};
    p.circlePoint = {6, 8};
    p.textPosition = {20, 20};
    dim.SetRadialDim(p);
}

// One cell at (3, 4), turned by 30 degrees.
inline void MakeFrame(CTLXCurve& dim)
{
    CDimFrameText text;
    text.m_characteristic[0] = 'a';
    dim.SetFrameDim({3, 4}, std::numbers::pi / 6.0, text, CDimStyle());
}

// (0, 0), (10, 10), (20, 10) with two lines of text.
inline void MakeLeader(CTLXCurve& dim)
{
    CPointArray vertices;
    vertices.AddXY(0, 0);
    vertices.AddXY(10, 10);
    vertices.AddXY(20, 10);
    dim.SetLeader(vertices, false, CDimStyle(), CLeaderSettings());
    dim.GetKindDataAs<CDimLeaderData>()->m_lines = {CString("FIRST"), CString("SECOND")};
    dim.RebuildLeader();
}

// A fixed print area of 200 x 100 paper millimetres at 1 : 2 about (50, 60):
// the frame (-150, -40)-(250, 160).
inline CTLXCurve& FixedPrintArea(CTLXCurves& curves)
{
    CTLXCurve& area = *curves.AddNew();
    area.SetPrintArea(curves);
    CPrintAreaData& data = *area.GetPrintArea();
    data.m_printFullDrawing = 0;
    data.m_width = 200;
    data.m_height = 100;
    data.m_scale = 2;
    data.m_centre = CPoint2D(50, 60);
    area.RebuildPrintArea(&curves, nullptr);
    return area;
}

} // namespace dims
