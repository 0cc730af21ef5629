#pragma once

class CTLXCurves;

// The program-wide marker collection: snap and tracking marker shapes, one
// layer per shape, drawn in the box (-5, -5)-(5, 5).
CTLXCurves& SnapMarkerShapes();

// Fills the collection from a DXF file through the curve library's reader:
// lines, circles, arcs and the outline kinds on layers named as in the file,
// with the file's colours; other entities are left out. 1, or 0 with the
// message "Impossible to open file " and the path (the collection unchanged)
// when the file cannot be opened.
int LoadSnapMarkerShapes(CTLXCurves& markers, const char* path);
