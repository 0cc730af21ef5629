#include "cad/StepPreview.h"

#include "cad/ViewCad.h"

#include <cmath>

namespace {

// Turning needs a direction, so points closer than this give none.
constexpr double kDistinct = 1e-7;

double Distance(const CPoint2D& a, const CPoint2D& b) { return std::hypot(b.x - a.x, b.y - a.y); }

CStepPreview Rotation(const CViewCad& model, const CPoint2D& from)
{
    const CPoint2D& at = model.cursorPoint;
    if (Distance(from, at) <= kDistinct)
        return {};
    double angle = std::atan2(at.y - from.y, at.x - from.x);
    if (model.referenceMode)
        angle -= model.referenceAngle;
    return {CStepPreview::kRotate, model.pivotPoint, {}, angle};
}

}  // namespace

bool StepHasPreview(int step)
{
    using namespace cadview;
    switch (step) {
    case ST_MOVE_SECOND:
    case ST_COPY_SECOND:
    case ST_MIRROR_SECOND:
    case ST_ROTATE_ANGLE:
    case ST_ROTATE_POINTS_SECOND:
    case ST_SCALE_FACTOR:
    case ST_SCALE_POINTS_SECOND: return true;
    default: return false;
    }
}

CStepPreview StepPreviewOf(const CViewCad& model, double span)
{
    using namespace cadview;
    const CPoint2D& at = model.cursorPoint;
    switch (model.step) {
    case ST_MOVE_SECOND:
    case ST_COPY_SECOND: return {CStepPreview::kMove, model.basePoint, at, 0.0};
    case ST_MIRROR_SECOND:
        if (Distance(model.basePoint, at) <= model.tollUnits)
            return {};
        return {CStepPreview::kMirror, model.basePoint, at, 0.0};
    case ST_ROTATE_ANGLE: return Rotation(model, model.pivotPoint);
    case ST_ROTATE_POINTS_SECOND: return Rotation(model, model.basePoint);
    case ST_SCALE_FACTOR:
        // The preview's width plus height is four times the cursor's distance.
        if (Distance(model.pivotPoint, at) <= model.tollUnits || !(span > 0.0))
            return {};
        return {CStepPreview::kScale, model.pivotPoint, {}, 4.0 * Distance(model.pivotPoint, at) / span};
    case ST_SCALE_POINTS_SECOND:
        if (Distance(model.basePoint, at) <= model.tollUnits || !(model.referenceLength > 0.0))
            return {};
        return {CStepPreview::kScale, model.pivotPoint, {}, Distance(model.basePoint, at) / model.referenceLength};
    default: return {};
    }
}
