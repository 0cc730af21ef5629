#pragma once

#include <cstdint>
#include <vector>

class CDrawContext;
class CPatternPath;
class CTLXCurves;

// CTLXCurves::Draw: every entity not erased, in collection order, with the
// collection's layer table (the context's own is put back afterwards; a
// context without one keeps the collection's). The current print area
// follows when the context asked for it.
void DrawCurves(CDrawContext& context, const CTLXCurves& curves);
// The same over the entities at the positions (ascending), as a spatial
// index answers for the visible box.
void DrawCurvesAt(CDrawContext& context, const CTLXCurves& curves, const std::vector<int>& positions);
// The same, each entity turned about the drawing origin.
void DrawCurvesRotated(CDrawContext& context, const CTLXCurves& curves, double angle);
// A toolpath's curves: the entities on layer -id, in toolpath mode.
void DrawToolpathCurves(CDrawContext& context, const CTLXCurves& curves, int32_t toolpathId);
// The print area whose id the context holds, drawn after the drawing.
void DrawCurrentPrintArea(CDrawContext& context, const CTLXCurves& curves);

// Where appended entities go: scaled about the origin (uniformly, then by
// x and y), turned about it, then moved.
struct CPatternPlacement
{
    double offsetX = 0.0;
    double offsetY = 0.0;
    double scale = 1.0;
    double scaleX = 1.0;
    double scaleY = 1.0;
    double rotation = 0.0;  // radians
};

// CTLXCurves::AppendToPatternPath: every entity not erased as path
// segments (lines, arcs and polylines as spans, circles as circles, curved
// kinds through their approximation, regions as outline and holes with a
// fill seed), in the entity's colour, or the pattern colour when it has
// none of its own.
void AppendCurvesToPatternPath(const CTLXCurves& curves, CPatternPath& path, const CPatternPlacement& placement);
