#pragma once

#include "drawing/entities/TLXCurve.h"

#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

class CTLXCurves;

// The rows of the object properties dialog, by number.
enum ObjectProperty : int {
    kPropLayer = 0,
    kPropColor = 1,
    kPropLineType = 2,
    kPropLineWeight = 3,
    kPropLineTypeScale = 4,
    kPropX = 5,
    kPropY = 6,
    kPropPointType = 9,
    kPropPointSizeType = 10,
    kPropPointSize = 11,
    kPropPointSymbol = 12,
    kPropPointRotation = 13,
    kPropTextStyle = 14,
    kPropTextStyleEdit = 15,
    kPropTextContent = 16,
    kPropHatchStyle = 17,
    kPropHatchScale = 18,
    kPropHatchAngle = 19,
    kPropFillColor = 20,
    kPropFillTransparency = 21,
    kPropRadius = 22,
    kPropDiameter = 23,
    kPropCircumference = 24,
    kPropArea = 25,
    kPropRtfRotation = 26,
    kPropRtfMargin = 27,
    kPropRtfScale = 28,
    kPropRtfBackground = 29,
    kPropRtfContent = 30,
    kPropDimStyle = 31,
    kPropDimStyleEdit = 32,
    kPropTolerance = 33,
    kPropForcedText = 34,
    kPropMeasurement = 35,
    kPropId = 36,
    kPropVertices = 37,
    kPropCount = 38,
};

// The selected entities of one type key: how many, a copy of the first
// that holds the values shown and, once edited, those to apply, the first
// one's and all their lengths and areas, and per property whether the type
// has it, whether all hold the same value, and whether the user changed it.
struct CObjectTypeGroup {
    static constexpr int16_t kAllSelected = 999;

    int16_t key = 0;
    int count = 0;
    int32_t firstId = -1;
    std::unique_ptr<CTLXCurve> model = std::make_unique<CTLXCurve>(0);
    double firstLength = 0.0;  // a circle's: its circumference
    double firstArea = 0.0;
    double firstRadius = 0.0;  // circles only
    double totalLength = 0.0;
    double totalArea = 0.0;
    std::bitset<kPropCount> applicable;
    std::bitset<kPropCount> common;
    std::bitset<kPropCount> modified;

    bool IsAll() const { return key == kAllSelected; }
};

// The type key of an entity kind: both text kinds are 13, the framed text
// keeps 22, every other dimension is 17.
int16_t ObjectTypeKey(int kind);
// A circle's radius; 0 for anything else.
double CircleRadius(const CTLXCurve& entity);
// A point's rotation in radians; 0 for anything else.
double PointRotation(const CTLXCurve& entity);

// The selection sorted into groups in order of first appearance, with an
// "All selected objects" group first when there are several. Values are
// compared, at any selection size, so that a property held differently
// by some entity is not common.
std::vector<CObjectTypeGroup> GatherObjectGroups(CTLXCurves& curves);

// Writes the group's modified properties from its model into every
// selected entity of the group's key (every selected one for the "All
// selected objects" group) whose layer exists and is not locked; those
// entities' lengths and areas become the group's totals. The other groups
// follow: the "All" group's changes reach their models, a kind group's
// reach the "All" group's common flags. The modified properties become
// common. True when an entity changed.
bool ApplyObjectGroup(CTLXCurves& curves, std::vector<CObjectTypeGroup>& groups, size_t index);
