#pragma once

class CImageList;
class CLineType;
class CListCtrl;

// The symbol-pattern list of a line type: one row per entry with its
// symbol's picture and name, scale, spacing, offset, angle in degrees and
// "Yes"/"No" for the tangent alignment. With create the columns are made
// first; the selected row stays selected when asked, else the last row is.
void FillLineTypeSymbolList(CListCtrl& list, CImageList& images, const CLineType& lineType, bool create,
                            bool keepSelection);
