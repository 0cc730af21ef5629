#pragma once

class CDrawContext;
class CPatternPath;
class CTLXCurve;

// Draws every segment of the path through the context's view, each line,
// arc and circle with a pen of the segment's colour (the context's forced
// colour first; -99 keeps the pen; other negative indices the override
// colour), the width of the context's pen and the path's pen style. Arcs
// become chords within half a pixel, at most 1000; a line or arc under two
// pixels becomes its start pixel, and from then on the path's flood-fill
// seeds are skipped. Characters are written in the context's text style;
// the view's world transform is put back afterwards.
void DrawPatternPath(CDrawContext& context, const CPatternPath& path, const CTLXCurve* entity);

// The chords of an arc segment in device pixels; false (the start pixel
// set) when it is too small to draw.
bool DrawPatternArc(CDrawContext& context, double cx, double cy, double radius, double startAngle,
                    double sweep);
