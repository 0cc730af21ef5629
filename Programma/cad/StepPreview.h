#pragma once

#include "core/Point2D.h"

class CViewCad;

// Where the running step would put the selection if its point were at the
// cursor: moved, mirrored about a line, turned or scaled about a centre.
struct CStepPreview {
    enum Kind { kNone, kMove, kMirror, kRotate, kScale };
    Kind kind = kNone;
    // Move: from first to second. Mirror: about the line first-second.
    // Rotate and scale: about first.
    CPoint2D first;
    CPoint2D second;
    // Rotate: the angle in radians. Scale: the factor.
    double value = 0.0;
};

// MOVE's and COPY's second point, MIRROR's second point, ROTATE's angle
// and SCALE's factor, given or from points: the steps that show one.
bool StepHasPreview(int step);

// The preview of the model's step at its cursor point. span: the width plus
// the height of the selection's extents, which SCALE's factor follows.
CStepPreview StepPreviewOf(const CViewCad& model, double span);
