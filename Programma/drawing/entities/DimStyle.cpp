/*
 * Stores, compares and formats the settings of a dimension style. Transfer walks the stored fields
 * once, and the object handed to it decides what the walk does: CStoredFieldReader fills the
 * style, CStoredFieldWriter writes it out, and FieldCollector gathers values for IsEqual. Reading
 * works on a copy that replaces the style only after success. The Format methods turn a measured
 * value into main, tolerance and trailing texts; both length forms share LengthTexts, while angles
 * have their own switch because they number the tolerance modes differently. m_textBefore and
 * m_textAfter are neither stored nor compared, yet FormatDimText uses them.
 */
#include "drawing/entities/DimStyle.h"

#include "core/Tolerances.h"
#include "drawing/styles/DimNumberFormat.h"
#include "drawing/styles/ResourceFile.h"
#include "drawing/styles/ResourceFolder.h"
#include "drawing/styles/StoredFieldIO.h"
#include "drawing/styles/StoredText.h"
#include "drawing/styles/StyleFileVersion.h"
#include "platform/Archive.h"

#include <cmath>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace {

// One description of the stored record drives the reader, the writer and the
// comparison, so they cannot drift apart: every stored field in stream order.
template <typename Self, typename IO>
void Transfer(Self& s, IO& io)
{
    // The order of these calls is the layout of the record, so moving, adding or removing one
    // changes what Read expects and Write produces. Self is a const style when writing or
    // comparing and a mutable copy when reading.
    io.Remark(s.m_comment);
    io(s.m_dimLineColor)(s.m_dimLineType).Embedded(s.m_dimLineTypeRecord);
    io(s.m_dimLineWeight)(s.m_dimLineExtension)(s.m_baselineSpacing)(s.m_suppressDimLine1);
    io(s.m_suppressDimLine2)(s.m_extLineColor)(s.m_extLine1Type).Embedded(s.m_extLine1TypeRecord);
    io(s.m_extLine2Type).Embedded(s.m_extLine2TypeRecord);
    io(s.m_extLineWeight)(s.m_suppressExtLine1)(s.m_suppressExtLine2)(s.m_extBeyondDimLine);
    io(s.m_extLineOffset)(s.m_fixedLengthExtLines)(s.m_fixedExtLength)(s.m_arrow1)(s.m_arrow2);
    io(s.m_leaderArrow)(s.m_arrowSize)(s.m_centerMarkType)(s.m_centerMarkSize);
    io(s.m_arcSymbolPosition)(s.m_angleSetting).Embedded(s.m_textStyle);
    io(s.m_textColor)(s.m_textFillColor)(s.m_textHeight)(s.m_exchangeToleranceFactor);
    io(s.m_textFrame)(s.m_textVertical)(s.m_textHorizontal)(s.m_textGap)(s.m_textAlignment);
    io(s.m_fitOption)(s.m_suppressArrowsNotFitting)(s.m_textMovement)(s.m_optionA);
    io(s.m_overallScale)(s.m_userPositionedText)(s.m_forceDimLineInside)(s.m_unitFormat);
    io(s.m_precision)(s.m_optionB)(s.m_decimalSeparator)(s.m_rounding);
    io(s.m_leadText)(s.m_trailingText)(s.m_linearScale);
    io(s.m_optionC)(s.m_suppressLeadingZeros)(s.m_suppressTrailingZeros)(s.m_suppressZeroFeet);
    io(s.m_suppressZeroInches)(s.m_angleFormat)(s.m_anglePrecision)(s.m_angleSuppressLeadingZeros);
    io(s.m_angleSuppressTrailingZeros)(s.m_altUnits)(s.m_altUnitFormat)(s.m_altPrecision);
    io(s.m_altFactor)(s.m_altRounding)(s.m_altLeadText)(s.m_altTrailingText);
    io(s.m_altSuppressLeadingZeros)(s.m_altSuppressTrailingZeros)(s.m_altSuppressZeroFeet);
    io(s.m_altSuppressZeroInches)(s.m_altTextPlacement)(s.m_toleranceMode)(s.m_tolerancePrecision);
    io(s.m_plusTolerance)(s.m_minusTolerance);
    io(s.m_toleranceHeightFactor)(s.m_toleranceVertical)(s.m_tolSuppressLeadingZeros);
    io(s.m_tolSuppressTrailingZeros)(s.m_tolSuppressZeroFeet)(s.m_tolSuppressZeroInches);
    io(s.m_altTolerancePrecision)(s.m_altTolSuppressLeadingZeros)(s.m_altTolSuppressTrailingZeros);
    io(s.m_altTolSuppressZeroFeet)(s.m_altTolSuppressZeroInches);
}

// The settings IsEqual compares, in stream order.
struct FieldCollector {
    using Value = std::variant<int64_t, double, std::string, const CTextStyle*>;
    // Text styles are held by pointer, so the compared styles must outlive the collector.
    std::vector<Value> values;

    template <typename T>
        requires std::is_arithmetic_v<T>
    FieldCollector& operator()(const T& value)
    {
        // Floats widen to double and the integer types, the separator character included, to
        // int64_t, so that SameValue has few kinds to tell apart.
        if constexpr (std::is_floating_point_v<T>)
            values.emplace_back(static_cast<double>(value));
        else
            values.emplace_back(static_cast<int64_t>(value));
        return *this;
    }
    FieldCollector& operator()(const CString& text)
    {
        values.emplace_back(text.str());
        return *this;
    }
    FieldCollector& Remark(const CString&) { return *this; }
    FieldCollector& Embedded(const CLineType& lineType)
    {
        values.emplace_back(lineType.m_name.str());
        return *this;
    }
    FieldCollector& Embedded(const CTextStyle& style)
    {
        values.emplace_back(&style);
        return *this;
    }
};

bool SameValue(const FieldCollector::Value& a, const FieldCollector::Value& b)
{
    // std::get below throws on a kind mismatch, so the kinds are compared first.
    if (a.index() != b.index())
        return false;
    // Sizes, factors and angles alike: the settings share one floor.
    if (const double* x = std::get_if<double>(&a))
        return std::fabs(*x - std::get<double>(b)) <= kLengthTolMm;
    if (const auto* style = std::get_if<const CTextStyle*>(&a))
        return (*style)->IsEqual(*std::get<const CTextStyle*>(b)) != 0;
    return a == b;
}

} // namespace

CDimStyle::CDimStyle() : CDimStyle(1.0) {}

CDimStyle::CDimStyle(double unitFactor) : m_textStyle(unitFactor)
{
    // The test is also false for NaN, which therefore gets the millimetre values as well. With a
    // factor of 10, the 5.0 mm text height becomes 0.5.
    const double factor = unitFactor > 0.0 ? unitFactor : 1.0;
    const auto inUnits = [factor](double mm) { return static_cast<float>(mm / factor); };
    m_baselineSpacing = inUnits(5.0);
    m_extBeyondDimLine = inUnits(2.0);
    m_extLineOffset = inUnits(1.0);
    m_arrowSize = inUnits(2.0);
    m_centerMarkSize = inUnits(2.0);
    m_textHeight = inUnits(5.0);
    m_textGap = inUnits(2.0);
    m_textStyle.m_name = "Standard";
}

int CDimStyle::IsEqual(const CDimStyle& other) const
{
    FieldCollector mine;
    FieldCollector theirs;
    Transfer(*this, mine);
    Transfer(other, theirs);
    // Both lists come from the same Transfer walk, which has no branches, so they have equal
    // length and index i is the same setting in each.
    for (size_t i = 0; i < mine.values.size(); ++i) {
        if (!SameValue(mine.values[i], theirs.values[i]))
            return 0;
    }
    return 1;
}

bool CDimStyle::Read(CArchive& ar, bool withName)
{
    if (!ReadStyleVersion(ar))
        return false;
    // Fields go into a copy, so a refusal or an exception halfway through leaves this style as it
    // was. Without withName the copy also carries the current name through.
    CDimStyle read(*this);
    CStoredFieldReader reader(ar);
    try {
        Transfer(read, reader);
    } catch (const CStoredRecordRefused&) {
        return false;
    }
    if (withName)
        read.m_name = ReadStoredText(ar);
    *this = std::move(read);
    return true;
}

void CDimStyle::Write(CArchive& ar, bool withName) const
{
    WriteStyleVersion(ar);
    CStoredFieldWriter writer(ar);
    Transfer(*this, writer);
    if (withName)
        WriteStoredText(ar, m_name);
}

int CDimStyle::Read(CFile& file, bool withName)
{
    return ReadGuarded(file, [&](CArchive& ar) { return Read(ar, withName); }) ? 1 : 0;
}

int CDimStyle::Write(CFile& file, bool withName) const
{
    CArchive ar(file, CArchive::store);
    Write(ar, withName);
    ar.Flush();
    return 1;
}

int CDimStyle::ReadFile(const char* path)
{
    CDimStyle read(*this);
    // Set on the copy before loading, as the record is read without a name; a failed load
    // therefore keeps the old name too.
    read.m_name = ResourceBaseName(path);
    if (!LoadResourceFile(path, [&](CFile& file) { return read.Read(file, false) != 0; }))
        return 0;
    *this = std::move(read);
    return 1;
}

namespace {

// The formatting settings of one kind of number, bundled so that LengthTexts can apply one set to
// the value and another to its tolerances.
struct NumberRules {
    int format;
    int precision;
    char separator;
    bool lead, trail, feet, inches;

    CString operator()(double value) const
    {
        return FormatDimNumber(value, format, precision, separator, lead, trail, feet, inches);
    }
};

// The tolerance cases shared by the primary and alternate length texts.
CDimTexts LengthTexts(int mode, double value, double plus, double minus, const NumberRules& number,
                      const NumberRules& tol, double step)
{
    // Modes 1 and 2 round the value to the step but not the tolerances. An unlisted mode leaves
    // all four texts empty.
    CDimTexts texts;
    switch (mode) {
    case 0:
    case 4:
        texts.main = number(RoundToMultiple(value, step));
        break;
    case 1:
        texts.main = number(RoundToMultiple(value, step));
        texts.upper = CString(" ") + kPlusMinusSign + tol(plus);
        break;
    case 2:
        texts.main = number(RoundToMultiple(value, step));
        texts.upper = " +" + tol(plus);
        texts.lower = " -" + tol(minus);
        break;
    case 3:
        // Limits leave main empty and round after adding: 10 with tolerances 0.2 and 0.1 passes
        // 10.2 and 9.9 to the rounding.
        texts.upper = tol(RoundToMultiple(value + plus, step));
        texts.lower = tol(RoundToMultiple(value - minus, step));
        break;
    default:
        break;
    }
    return texts;
}

} // namespace

CDimTexts CDimStyle::FormatDimText(const CString& forcedText, double value) const
{
    if (!forcedText.IsEmpty())
        return CDimTexts{forcedText, {}, {}, {}};
    const NumberRules number{m_unitFormat, m_precision, m_decimalSeparator, m_suppressLeadingZeros != 0,
                             m_suppressTrailingZeros != 0, m_suppressZeroFeet != 0, m_suppressZeroInches != 0};
    const NumberRules tol{m_unitFormat, m_tolerancePrecision, m_decimalSeparator,
                          m_tolSuppressLeadingZeros != 0, m_tolSuppressTrailingZeros != 0,
                          m_tolSuppressZeroFeet != 0, m_tolSuppressZeroInches != 0};
    // The linear scale applies to the value but not to the tolerances: value 10, scale 2 and plus
    // tolerance 0.1 give an upper limit of 20.1 before rounding.
    CDimTexts texts = LengthTexts(m_toleranceMode, value * m_linearScale, m_plusTolerance, m_minusTolerance,
                                  number, tol, m_rounding);
    // In limits mode the number is absent here, but the lead, before and after texts still make up
    // main.
    texts.main = m_leadText + m_textBefore + texts.main + m_textAfter;
    texts.trailing = m_trailingText;
    return texts;
}

CDimTexts CDimStyle::FormatDimAltText(const CString& forcedText, double value) const
{
    // A forced text already stands for the whole dimension, so no alternate accompanies it.
    if (!forcedText.IsEmpty() || m_altUnits == 0)
        return CDimTexts{};
    const NumberRules number{m_altUnitFormat, m_altPrecision, m_decimalSeparator,
                             m_altSuppressLeadingZeros != 0, m_altSuppressTrailingZeros != 0,
                             m_altSuppressZeroFeet != 0, m_altSuppressZeroInches != 0};
    const NumberRules tol{m_altUnitFormat, m_altTolerancePrecision, m_decimalSeparator,
                          m_altTolSuppressLeadingZeros != 0, m_altTolSuppressTrailingZeros != 0,
                          m_altTolSuppressZeroFeet != 0, m_altTolSuppressZeroInches != 0};
    // The tolerances are converted by the alternate factor alone: with linear scale 2 and factor
    // 25.4, value 10 becomes 508 and a tolerance of 0.1 becomes 2.54.
    CDimTexts texts = LengthTexts(m_toleranceMode, value * m_linearScale * m_altFactor,
                                  m_plusTolerance * m_altFactor, m_minusTolerance * m_altFactor, number, tol,
                                  m_altRounding);
    // The bracket opens here and closes in trailing, so the tolerance texts fall between the two.
    // It also keeps main non-empty whenever alternate units are shown, by which AddDimTextBlock
    // can tell that there is an alternate.
    texts.main = "[" + m_altLeadText + texts.main;
    if (m_altTextPlacement == 0)
        texts.main = "  " + texts.main;
    texts.trailing = m_altTrailingText + "]";
    return texts;
}

CDimTexts CDimStyle::FormatDimAngleText(const CString& forcedText, double value) const
{
    if (!forcedText.IsEmpty())
        return CDimTexts{forcedText, {}, {}, {}};
    const auto angle = [&](double x) {
        return FormatDimAngle(x, m_angleFormat, m_anglePrecision, m_decimalSeparator,
                              m_angleSuppressLeadingZeros != 0, m_angleSuppressTrailingZeros != 0);
    };
    // Angle tolerances share the precision and zero rules of the length tolerances but use the
    // angle format.
    const auto tol = [&](double x) {
        return FormatDimAngle(x, m_angleFormat, m_tolerancePrecision, m_decimalSeparator,
                              m_tolSuppressLeadingZeros != 0, m_tolSuppressTrailingZeros != 0);
    };
    CDimTexts texts;
    // The same m_toleranceMode reads differently than in LengthTexts: 1 gives no tolerance here
    // but a symmetrical one for lengths, and 4 gives limits here but no tolerance there.
    switch (m_toleranceMode) {
    case 0:
    case 1:
        texts.main = angle(RoundToMultiple(value, m_rounding));
        break;
    case 2:
        texts.main = angle(RoundToMultiple(value, m_rounding));
        texts.upper = kPlusMinusSign + tol(m_plusTolerance);
        break;
    case 3:
        texts.main = angle(RoundToMultiple(value, m_rounding));
        texts.upper = "+" + tol(m_plusTolerance);
        texts.lower = "-" + tol(m_minusTolerance);
        break;
    case 4:
        texts.upper = tol(RoundToMultiple(value + m_plusTolerance, m_rounding));
        texts.lower = tol(RoundToMultiple(value - m_minusTolerance, m_rounding));
        break;
    default:
        break;
    }
    // m_textBefore and m_textAfter are not applied to angles; in limits mode main is the lead text
    // alone.
    texts.main = m_leadText + texts.main;
    texts.trailing = m_trailingText;
    return texts;
}
