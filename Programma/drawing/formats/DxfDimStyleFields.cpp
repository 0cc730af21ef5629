/*
 * Moves settings between a CDimStyle and a set of DXF variables through tables that pair a group
 * code with a style member. One table serves one kind of conversion, and both directions read the
 * same tables, so a pair added there is exported and imported alike. Codes 77, 278 and 176 are
 * handled by hand. The export walks whole tables, while the import looks up one code per call and
 * reports a code it does not find.
 */
#include "drawing/formats/DxfDimStyleFields.h"

#include "drawing/styles/ArrowheadTable.h"
#include "drawing/entities/DimStyle.h"

#include <algorithm>
#include <cstdint>

namespace {

// The pointer to member lets one entry both read a const style and write a mutable one. T must be
// the member's exact type, so floats and doubles need separate tables.
template <typename T>
struct Field {
    int code;
    T CDimStyle::*member;
};

const Field<float> kFloats[] = {
    {40, &CDimStyle::m_overallScale},     {41, &CDimStyle::m_arrowSize},
    {42, &CDimStyle::m_extLineOffset},    {43, &CDimStyle::m_baselineSpacing},
    {44, &CDimStyle::m_extBeyondDimLine}, {46, &CDimStyle::m_dimLineExtension},
    {140, &CDimStyle::m_textHeight},      {141, &CDimStyle::m_centerMarkSize},
    {146, &CDimStyle::m_exchangeToleranceFactor}, {147, &CDimStyle::m_textGap},
};

const Field<double> kDoubles[] = {
    {45, &CDimStyle::m_rounding},  {47, &CDimStyle::m_plusTolerance}, {48, &CDimStyle::m_minusTolerance},
    {143, &CDimStyle::m_altFactor}, {148, &CDimStyle::m_altRounding},
};

const Field<int16_t> kIntegers[] = {
    {71, &CDimStyle::m_toleranceMode},       {73, &CDimStyle::m_textAlignment},
    {171, &CDimStyle::m_altPrecision},       {179, &CDimStyle::m_anglePrecision},
    {271, &CDimStyle::m_precision},          {272, &CDimStyle::m_tolerancePrecision},
    {273, &CDimStyle::m_altUnitFormat},      {274, &CDimStyle::m_altTolerancePrecision},
    {275, &CDimStyle::m_angleFormat},        {277, &CDimStyle::m_unitFormat},
    {280, &CDimStyle::m_textHorizontal},     {283, &CDimStyle::m_toleranceVertical},
    {371, &CDimStyle::m_dimLineWeight},      {372, &CDimStyle::m_extLineWeight},
};

// Apart from kIntegers, though of the same type, because the import passes these through Color.
// Code 176 is missing here as its value travels beside the variables, in dimLineColor.
const Field<int16_t> kColors[] = {
    {177, &CDimStyle::m_extLineColor},
    {178, &CDimStyle::m_textColor},
};

const Field<uint8_t> kSwitches[] = {
    {75, &CDimStyle::m_suppressExtLine1},   {76, &CDimStyle::m_suppressExtLine2},
    {170, &CDimStyle::m_altUnits},          {172, &CDimStyle::m_forceDimLineInside},
    {175, &CDimStyle::m_suppressArrowsNotFitting}, {281, &CDimStyle::m_suppressDimLine1},
    {282, &CDimStyle::m_suppressDimLine2},  {288, &CDimStyle::m_userPositionedText},
};

const Field<CString> kTexts[] = {
    {3, &CDimStyle::m_trailingText},
    {4, &CDimStyle::m_altTrailingText},
};

// The style holds an index and the variables a name, so CArrowheadTable translates in both
// directions.
const Field<int16_t> kArrows[] = {
    {5, &CDimStyle::m_leaderArrow},
    {6, &CDimStyle::m_arrow1},
    {7, &CDimStyle::m_arrow2},
};

constexpr int kTextAboveLine = 77;
constexpr int kDecimalSeparator = 278;
constexpr int16_t kColorByLayer = -1;
constexpr int kLargestColor = 255;

// Null when no entry has the code, which lets DxfApplyDimVariable try table after table. A code
// stands in one table only, so the order of the tries does not matter.
template <typename T, size_t N>
const Field<T>* Find(const Field<T> (&fields)[N], int code)
{
    for (const Field<T>& field : fields)
        if (field.code == code)
            return &field;
    return nullptr;
}

int32_t& IntegerOf(DxfDimVariables& v, int code)
{
    return v.integers[DxfDimIntIndex(code)];
}

int32_t IntegerOf(const DxfDimVariables& v, int code)
{
    return v.integers[DxfDimIntIndex(code)];
}

// 256 gives -1, while 0 and 255 stay. The test comes before the narrowing to 16 bits, which would
// turn 65537 into 1.
int16_t Color(int32_t value)
{
    return value > kLargestColor ? kColorByLayer : static_cast<int16_t>(value);
}

}  // namespace

void DxfDimVariablesFromStyle(const CDimStyle& style, DxfDimVariables& v, int16_t& dimLineColor)
{
    const CArrowheadTable arrowheads;
    for (const auto& f : kTexts)
        DxfCopyName(v.strings[DxfDimStringIndex(f.code)], (style.*f.member).c_str());
    for (const auto& f : kArrows)
        DxfCopyName(v.strings[DxfDimStringIndex(f.code)], arrowheads.KeyFromIndex(style.*f.member).c_str());
    for (const auto& f : kFloats)
        v.reals[DxfDimRealIndex(f.code)] = style.*f.member;
    for (const auto& f : kDoubles)
        v.reals[DxfDimRealIndex(f.code)] = style.*f.member;
    for (const auto& f : kIntegers)
        IntegerOf(v, f.code) = style.*f.member;
    for (const auto& f : kColors)
        IntegerOf(v, f.code) = style.*f.member;
    for (const auto& f : kSwitches)
        IntegerOf(v, f.code) = style.*f.member;
    IntegerOf(v, kTextAboveLine) = style.m_textVertical;
    IntegerOf(v, kDecimalSeparator) = style.m_decimalSeparator;
    dimLineColor = style.m_dimLineColor;
}

// Changes one member at most; when it returns false the style is as it was.
bool DxfApplyDimVariable(CDimStyle& style, int code, const DxfDimVariables& v, int16_t dimLineColor)
{
    if (code == 176) {
        style.m_dimLineColor = Color(dimLineColor);
    } else if (const auto* f = Find(kTexts, code)) {
        style.*f->member = v.strings[DxfDimStringIndex(code)];
    } else if (const auto* arrow = Find(kArrows, code)) {
        style.*arrow->member = static_cast<int16_t>(CArrowheadTable().IndexFromKey(v.strings[DxfDimStringIndex(code)]));
    } else if (const auto* real = Find(kFloats, code)) {
        style.*real->member = static_cast<float>(v.reals[DxfDimRealIndex(code)]);
    } else if (const auto* precise = Find(kDoubles, code)) {
        style.*precise->member = v.reals[DxfDimRealIndex(code)];
    } else if (const auto* integer = Find(kIntegers, code)) {
        style.*integer->member = static_cast<int16_t>(IntegerOf(v, code));
    } else if (const auto* color = Find(kColors, code)) {
        style.*color->member = Color(IntegerOf(v, code));
    } else if (const auto* flag = Find(kSwitches, code)) {
        style.*flag->member = IntegerOf(v, code) > 0 ? 1 : 0;
    } else if (code == kTextAboveLine) {
        // Narrower than the export, which writes the member as it is: a 2 in the variables is read
        // as 1.
        style.m_textVertical = IntegerOf(v, code) > 0 ? 1 : 0;
    } else if (code == kDecimalSeparator) {
        // The variable holds a character code: 44 gives a comma, 46 a point.
        style.m_decimalSeparator = static_cast<char>(IntegerOf(v, code));
    } else {
        return false;
    }
    return true;
}
