#pragma once
// The one correspondence between the settings of a dimension style and the
// DXF dimension variables, by group code: the export fills the variables
// from a style, the import sets a style from them (a style table entry, or
// the overrides a DIMENSION carries).
//
// Import conversions: arrow block names become arrowhead indices (unknown
// names give 0); colours above 255 become -1 (by layer); switches are set
// when the value is above 0; integers are kept in 16 bits, lengths in the
// style's precision. The export writes the values as they are, arrowheads
// as their keys.

#include "drawing/formats/DxfTableRecords.h"

class CDimStyle;

// Every variable of the style, with the dimension-line colour (176).
void DxfDimVariablesFromStyle(const CDimStyle& style, DxfDimVariables& values, int16_t& dimLineColor);

// Sets the style's setting of one code from the variables; false for a code
// that is none of them.
bool DxfApplyDimVariable(CDimStyle& style, int code, const DxfDimVariables& values, int16_t dimLineColor);
