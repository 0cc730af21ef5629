#pragma once

#include "drawing/entities/DimData.h"
#include "drawing/entities/DimGeometry.h"
#include "drawing/entities/DimStyle.h"
#include "geomlib/gk_types.h"
#include "platform/CString.h"

#include <initializer_list>
#include <memory>

class CTLXCurve;
class CTLXCurves;

// The eight texts of a dimension value and their sizes in drawing units:
// 0-3 main, upper and lower tolerance, trailing; 4-7 the same in alternate
// units; 8 the whole block.
struct CDimTextSizes
{
    CString text[8];
    double width[9] = {};
    double height[9] = {};
};

// Angles (isLength false) use the angle formatter and have no alternate
// line. Each text is measured through the installed text measurer (nominal
// sizes without one) at the style's text height times its overall scale.
CDimTextSizes MeasureDimText(const CDimStyle& style, const CString& forcedText, double value, bool isLength);

// Places the text block with its origin at the point and turned by the
// angle: one kind-13 text per non-empty text, in the style's text style.
void AddDimTextBlock(CTLXCurves& into, const CDimStyle& style, const CDimTextSizes& sizes,
                     const CPoint2D& point, double angle);

// The rectangle around the block: text gap times scale around half its size.
CDimRect DimTextRect(const CDimStyle& style, const CDimTextSizes& sizes, const CPoint2D& point, double angle);
// The same as a closed five-vertex polyline record (the caller owns it).
GK_CURVE* NewRectangleRecord(const CDimRect& rect);

// Sizes of the style in drawing units: stored size times the overall
// scale; a size that is negative or not finite counts as 0.
double DimScaled(const CDimStyle& style, double size);

// Dimension texts: "%%d", "%%p", "%%c" and "%%%" become the degree,
// plus-minus, diameter (capital, as drawings mark diameters) and percent
// signs; "%%u" stays for the text drawing.
CString ReplaceDimControlCodes(const CString& text);

// A new open polyline record through the points (the caller owns it).
GK_CURVE* NewPolylineRecord(std::initializer_list<CPoint2D> points);

// The record a set routine starts from: the forced text with its control
// codes replaced, a copy of the style (the defaults without one), the text
// angle of the parameters, the entity's tolerance.
template <typename Record, typename Params>
std::unique_ptr<Record> NewDimRecord(const Params& p, double tolerance)
{
    auto record = std::make_unique<Record>();
    record->m_forcedText = ReplaceDimControlCodes(p.text);
    if (p.style)
        *record->m_style = *p.style;
    record->m_textAngle = p.textAngle;
    record->m_textAngleFixed = p.textAngleFixed;
    record->SetTolerance(tolerance);
    return record;
}

// A rebuild's start: the marks around the text cleared and the text box
// dropped. False, nothing touched, without a record or its style.
bool BeginDimRebuild(CDimData* dim);

// The generation's common part: missing paths made, the text measured in
// the style, the text box stored and the generated set refilled with the
// text block at the point in the style's text colour.
void GenerateDimTexts(const CTLXCurve& entity, const CDimData& dim, const CDimStyle& style, const CPoint2D& point,
                      double angle, bool isLength);
