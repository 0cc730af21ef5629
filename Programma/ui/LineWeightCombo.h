#pragma once

class CComboBoxSuper;
class CLineWeightTable;

// The row value that asks for the line-weight manager.
constexpr int kOpenLineWeightManager = -6;

// Fills the combo from the table: images of cx x cy samples (images 0 to 4
// for the special values: weight A, 0, 0, B, C; image i for entry i from 5
// on), one row per entry led by two spaces with its weight as value, from the
// first real weight when realOnly, else from ByLayer followed by
// "Lineweight manager....." (value -6). A ByLayer, ByBlock or Default row
// selected before stays selected.
void FillWeightCombo(CComboBoxSuper& combo, const CLineWeightTable& table, bool realOnly, int cx, int cy, int weightA,
                     int weightB, int weightC);
