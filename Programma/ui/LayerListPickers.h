#pragma once

#include "platform/gui/CBitmap.h"

// The pickers and samples a layer list asks its host for: the colour
// picker, the line-type manager in picking mode and the line-weight picker,
// each modal, and the 48 x 16 samples of line types and weights.
class ILayerListPickers {
public:
    // True on OK, the chosen colour index set.
    virtual bool PickColor(int current, int& chosen) = 0;
    // True on OK: a line type index (0 or more) or -3 for the solid line.
    virtual bool PickLineType(int& chosen) = 0;
    // True on OK: a weight, negative when none was chosen.
    virtual bool PickLineWeight(int current, int& chosen) = 0;
    // -3: the solid line.
    virtual CBitmap DrawLineTypeSample(int index) = 0;
    virtual CBitmap DrawLineWeightSample(int weight) = 0;

protected:
    ~ILayerListPickers() = default;
};
