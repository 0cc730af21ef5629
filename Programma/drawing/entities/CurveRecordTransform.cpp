/*
 * Copies the transform into the curve library's matrix and has the library map the record in
 * place.
 */
#include "drawing/entities/CurveRecordTransform.h"

#include "core/Transform2D.h"
#include "geomlib/gk_curve.h"

bool TransformCurveRecord(GK_CURVE* record, const CTransform2D& transform)
{
    if (!record)
        return false;
    GK_MATRIX matrix{};
    // Elements are laid out row by row: row 1, column 2 goes to m[5].
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            matrix.m[3 * row + column] = transform.GetElement(row, column);
    return gk_curve_transform(record, &matrix) != nullptr;
}
