#pragma once

class CDrawContext;
class CTLXCurve;

// A point entity (kind 10) by its style, size mode and size: a cross of the
// options' point size, a dot in toolpath mode, or the symbol its label
// names (a cross while that symbol is missing: the point keeps its style);
// points sized in drawing units are drawn through their pattern path.
// Nothing while the context hides points or without point data.
void DrawPoint(CDrawContext& context, const CTLXCurve& entity);
