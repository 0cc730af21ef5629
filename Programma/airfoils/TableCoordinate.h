#pragma once

#include "airfoils/MioRecordset.h"

class CPointArray;

// The coordinates table [Coordinate], one row per surface point: the
// airfoil's id, the side (false upper, true lower) and x and y in single
// precision.
class CTableCoordinate : public CMioRecordset {
public:
    using CMioRecordset::CMioRecordset;

    // Replaces the airfoil's points (a new airfoil has none to remove) in
    // blocks of rows; true when every point was written. False, with
    // nothing written, for a point that single precision cannot hold, and
    // when both surfaces are empty.
    bool WriteForAirfoil(int id, const CPointArray& upper, const CPointArray& lower, bool isNew);
    // The airfoil's points, each side in increasing x, widened from single
    // precision; false, the arrays untouched, when a row cannot be read.
    bool ReadForAirfoil(int id, CPointArray& upper, CPointArray& lower);
};
