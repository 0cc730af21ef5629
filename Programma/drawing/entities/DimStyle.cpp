#include "drawing/entities/DimStyle.h"

#include "core/Tolerances.h"
#include "drawing/styles/DimNumberFormat.h"
#include "drawing/styles/ResourceFile.h"
#include "drawing/styles/ResourceFolder.h"
#include "drawing/styles/StoredText.h"
#include "drawing/styles/StyleFileVersion.h"
#include "platform/Archive.h"

#include <cmath>
#include <string>
#include <variant>
#include <vector>

namespace {

// An embedded line type or text style was refused: the rest of the record
// cannot be found.
struct RefusedRecord {};

// One description of the stored record drives the reader, the writer and the
// comparison, so they cannot drift apart. `Io` gets every stored field in
// stream order; `Style` is CDimStyle or const CDimStyle.
template <typename Io, typename Style>
void TransferFields(Io& io, Style& s)
{
    io.Comment(s.m_comment);
    io(s.m_dimLineColor), io(s.m_dimLineType);
    io.LineType(s.m_dimLineTypeRecord);
    io(s.m_dimLineWeight), io(s.m_dimLineExtension), io(s.m_baselineSpacing), io(s.m_suppressDimLine1);
    io(s.m_suppressDimLine2), io(s.m_extLineColor), io(s.m_extLine1Type);
    io.LineType(s.m_extLine1TypeRecord);
    io(s.m_extLine2Type);
    io.LineType(s.m_extLine2TypeRecord);
    io(s.m_extLineWeight), io(s.m_suppressExtLine1), io(s.m_suppressExtLine2), io(s.m_extBeyondDimLine);
    io(s.m_extLineOffset), io(s.m_fixedLengthExtLines), io(s.m_fixedExtLength), io(s.m_arrow1), io(s.m_arrow2);
    io(s.m_leaderArrow), io(s.m_arrowSize), io(s.m_centerMarkType), io(s.m_centerMarkSize);
    io(s.m_arcSymbolPosition);
    io(s.m_angleSetting);
    io.TextStyle(s.m_textStyle);
    io(s.m_textColor), io(s.m_textFillColor), io(s.m_textHeight), io(s.m_exchangeToleranceFactor);
    io(s.m_textFrame), io(s.m_textVertical), io(s.m_textHorizontal), io(s.m_textGap), io(s.m_textAlignment);
    io(s.m_fitOption), io(s.m_suppressArrowsNotFitting), io(s.m_textMovement), io(s.m_optionA);
    io(s.m_overallScale), io(s.m_userPositionedText), io(s.m_forceDimLineInside), io(s.m_unitFormat);
    io(s.m_precision), io(s.m_optionB), io(s.m_decimalSeparator);
    io(s.m_rounding);
    io.Text(s.m_leadText), io.Text(s.m_trailingText);
    io(s.m_linearScale);
    io(s.m_optionC), io(s.m_suppressLeadingZeros), io(s.m_suppressTrailingZeros), io(s.m_suppressZeroFeet);
    io(s.m_suppressZeroInches), io(s.m_angleFormat), io(s.m_anglePrecision), io(s.m_angleSuppressLeadingZeros);
    io(s.m_angleSuppressTrailingZeros), io(s.m_altUnits), io(s.m_altUnitFormat), io(s.m_altPrecision);
    io(s.m_altFactor), io(s.m_altRounding);
    io.Text(s.m_altLeadText), io.Text(s.m_altTrailingText);
    io(s.m_altSuppressLeadingZeros), io(s.m_altSuppressTrailingZeros), io(s.m_altSuppressZeroFeet);
    io(s.m_altSuppressZeroInches), io(s.m_altTextPlacement), io(s.m_toleranceMode), io(s.m_tolerancePrecision);
    io(s.m_plusTolerance), io(s.m_minusTolerance);
    io(s.m_toleranceHeightFactor), io(s.m_toleranceVertical), io(s.m_tolSuppressLeadingZeros);
    io(s.m_tolSuppressTrailingZeros), io(s.m_tolSuppressZeroFeet), io(s.m_tolSuppressZeroInches);
    io(s.m_altTolerancePrecision), io(s.m_altTolSuppressLeadingZeros), io(s.m_altTolSuppressTrailingZeros);
    io(s.m_altTolSuppressZeroFeet), io(s.m_altTolSuppressZeroInches);
}

struct FieldReader {
    CArchive& ar;

    template <typename T>
    void operator()(T& value) { ar >> value; }
    void operator()(char& value)
    {
        int8_t stored = 0;
        ar >> stored;
        value = static_cast<char>(stored);
    }
    void Comment(CString& text) { Text(text); }
    void Text(CString& text) { text = ReadStoredText(ar); }
    void LineType(CLineType& lineType)
    {
        if (!lineType.Read(ar, true))
            throw RefusedRecord{};
    }
    void TextStyle(CTextStyle& style)
    {
        if (!style.Read(ar, true))
            throw RefusedRecord{};
    }
};

struct FieldWriter {
    CArchive& ar;

    template <typename T>
    void operator()(const T& value) { ar << value; }
    void operator()(const char& value) { ar << static_cast<int8_t>(value); }
    void Comment(const CString& text) { Text(text); }
    void Text(const CString& text) { WriteStoredText(ar, text); }
    // An embedded line type carries no symbols worth failing the style for.
    void LineType(const CLineType& lineType) { lineType.Write(ar, true); }
    void TextStyle(const CTextStyle& style) { style.Write(ar, true); }
};

// The settings IsEqual compares, in stream order.
struct FieldCollector {
    using Value = std::variant<int64_t, double, std::string, const CTextStyle*>;
    std::vector<Value> values;

    template <typename T>
    void operator()(const T& value)
    {
        if constexpr (std::is_floating_point_v<T>)
            values.emplace_back(static_cast<double>(value));
        else
            values.emplace_back(static_cast<int64_t>(value));
    }
    void Comment(const CString&) {}
    void Text(const CString& text) { values.emplace_back(text.str()); }
    void LineType(const CLineType& lineType) { values.emplace_back(lineType.m_name.str()); }
    void TextStyle(const CTextStyle& style) { values.emplace_back(&style); }
};

bool SameValue(const FieldCollector::Value& a, const FieldCollector::Value& b)
{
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
    TransferFields(mine, *this);
    TransferFields(theirs, other);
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
    CDimStyle read(*this);
    FieldReader reader{ar};
    try {
        TransferFields(reader, read);
    } catch (const RefusedRecord&) {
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
    FieldWriter writer{ar};
    TransferFields(writer, *this);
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
    read.m_name = ResourceBaseName(path);
    if (!LoadResourceFile(path, [&](CFile& file) { return read.Read(file, false) != 0; }))
        return 0;
    *this = std::move(read);
    return 1;
}

namespace {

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
    CDimTexts texts = LengthTexts(m_toleranceMode, value * m_linearScale, m_plusTolerance, m_minusTolerance,
                                  number, tol, m_rounding);
    texts.main = m_leadText + m_textBefore + texts.main + m_textAfter;
    texts.trailing = m_trailingText;
    return texts;
}

CDimTexts CDimStyle::FormatDimAltText(const CString& forcedText, double value) const
{
    if (!forcedText.IsEmpty() || m_altUnits == 0)
        return CDimTexts{};
    const NumberRules number{m_altUnitFormat, m_altPrecision, m_decimalSeparator,
                             m_altSuppressLeadingZeros != 0, m_altSuppressTrailingZeros != 0,
                             m_altSuppressZeroFeet != 0, m_altSuppressZeroInches != 0};
    const NumberRules tol{m_altUnitFormat, m_altTolerancePrecision, m_decimalSeparator,
                          m_altTolSuppressLeadingZeros != 0, m_altTolSuppressTrailingZeros != 0,
                          m_altTolSuppressZeroFeet != 0, m_altTolSuppressZeroInches != 0};
    CDimTexts texts = LengthTexts(m_toleranceMode, value * m_linearScale * m_altFactor,
                                  m_plusTolerance * m_altFactor, m_minusTolerance * m_altFactor, number, tol,
                                  m_altRounding);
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
    const auto tol = [&](double x) {
        return FormatDimAngle(x, m_angleFormat, m_tolerancePrecision, m_decimalSeparator,
                              m_tolSuppressLeadingZeros != 0, m_tolSuppressTrailingZeros != 0);
    };
    CDimTexts texts;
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
    texts.main = m_leadText + texts.main;
    texts.trailing = m_trailingText;
    return texts;
}
