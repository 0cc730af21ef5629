#pragma once
// Writing a drawing (its curve collection) as a DXF file: line types, text
// styles, dimension styles, layers, block definitions with their entities,
// the arrow blocks of "DimArrows.dxf", then the entities. Entities go out as
// the geometry the program draws, with what only its painting knows from
// the explode the export is given (CDxfExplode): arcs, polylines and curved
// kinds as POLYLINEs with bulges, regions as an anonymous block of their
// outlines and the hatch they were last drawn with, texts along a path as
// their characters where they stand on the path. Entities that are CAM moves go
// out in three dimensions: lines (and points) from the height before the
// move to the height after it, polylines and arcs at the height after it.
// An entity whose line type carries symbols goes out as the path it was
// last drawn with (dashes and symbols, in an anonymous block), or solid
// when it was never drawn.
// Construction lines, rays, formatted texts kept as pictures, raster
// images, framed texts, attributes, external references and print areas are
// not written.
//
// Names in the file: an empty name becomes "FromGraviel_Unnamed_<index>";
// layer and block names are cleaned of the characters other programs refuse
// ("my layer/a" -> "my_layer_a", "my_layer_a_1" when that is taken). The
// drawing itself keeps its names.

#include "platform/CString.h"

#include <string>

class CDxfExplode;
class CTLXCurves;

// 1 when the file was written and put in place; 0 (after a message) when it
// could not be, an existing file of that name being kept.
int ExportCurvesToDxf(CTLXCurves& curves, CDxfExplode& explode, const char* path, bool showProgress);

// Angles in DXF files are degrees.
double DxfDegrees(double radians);
// The thickness (millimetres) that travels with a line weight (hundredths
// of a millimetre), as the import reads it back.
constexpr double kDxfMillimetresPerWeight = 0.01;

// The name a layer or a block has in a DXF file.
CString DxfCleanLayerName(const char* name);
CString DxfCleanBlockName(const char* name);
// The arrow blocks the dimensions insert: "DimArrows.dxf" in the installed
// data folder.
std::string DxfArrowBlocksFile();
