#pragma once

#include "drawing/entities/LineType.h"
#include "drawing/styles/TextStyle.h"
#include "platform/CString.h"

#include <cstdint>

class CArchive;
class CFile;

// The texts a dimension's value gives: the number (with lead text and the
// dimension kind's texts around it), the upper and lower tolerance texts,
// and the trailing text.
struct CDimTexts {
    CString main;
    CString upper;
    CString lower;
    CString trailing;
};

// Every setting that shapes a dimension entity.
class CDimStyle {
public:
    // The defaults of a millimetre drawing.
    CDimStyle();
    // The defaults of a drawing of that unit factor (millimetres per drawing
    // unit): the millimetre lengths divided by it; a factor that is not
    // positive gives the millimetre values. The fixed extension length stays.
    explicit CDimStyle(double unitFactor);
    CDimStyle(const CDimStyle&) = default;
    CDimStyle& operator=(const CDimStyle&) = default;
    virtual ~CDimStyle() = default;

    // 1 when every stored setting is equal (names, comments and the two
    // run-time texts aside): integers exactly, reals within kLengthTolMm, texts by
    // bytes, line types by name, text styles by CTextStyle::IsEqual.
    int IsEqual(const CDimStyle& other) const;

    // For enclosing streams: false after a version message (of the style or
    // of an embedded line type or text style), CArchiveException on damaged
    // data; the style changes only on success.
    bool Read(CArchive& ar, bool withName);
    void Write(CArchive& ar, bool withName) const;
    // Whole streams: damaged data is reported; 1 on success.
    int Read(CFile& file, bool withName);
    int Write(CFile& file, bool withName) const;
    // A ".qst" file: one record without name; the name is the file's base
    // name (set only when the file was read).
    int ReadFile(const char* path);

    // A forced text replaces everything. Lengths are multiplied by the
    // linear scale factor; tolerance modes 0 and 4 none, 1 symmetrical,
    // 2 deviation, 3 limits.
    CDimTexts FormatDimText(const CString& forcedText, double value) const;
    // The alternate-unit texts: empty unless alternate units are on.
    CDimTexts FormatDimAltText(const CString& forcedText, double value) const;
    // Angles in radians; the tolerance modes count one higher (1 none,
    // 2 symmetrical, 3 deviation, 4 limits).
    CDimTexts FormatDimAngleText(const CString& forcedText, double value) const;

    CString m_textBefore;   // set by the dimension code, never stored
    CString m_textAfter;    // likewise
    CString m_name;
    CString m_comment;

    int16_t m_dimLineColor = -2;
    int16_t m_dimLineType = -2;
    CLineType m_dimLineTypeRecord;
    int16_t m_dimLineWeight = -2;
    float m_dimLineExtension = 0.0f;
    float m_baselineSpacing;
    uint8_t m_suppressDimLine1 = 0;
    uint8_t m_suppressDimLine2 = 0;
    int16_t m_extLineColor = -2;
    int16_t m_extLine1Type = -2;
    CLineType m_extLine1TypeRecord;
    int16_t m_extLine2Type = -2;
    CLineType m_extLine2TypeRecord;
    int16_t m_extLineWeight = -2;
    uint8_t m_suppressExtLine1 = 0;
    uint8_t m_suppressExtLine2 = 0;
    float m_extBeyondDimLine;
    float m_extLineOffset;
    uint8_t m_fixedLengthExtLines = 0;
    float m_fixedExtLength = 2.0f;   // not divided by the unit factor
    int16_t m_arrow1 = 0;
    int16_t m_arrow2 = 0;
    int16_t m_leaderArrow = 0;
    float m_arrowSize;
    int16_t m_centerMarkType = 1;
    float m_centerMarkSize;
    int16_t m_arcSymbolPosition = 0;   // 0 before, 1 after, 2 none
    double m_angleSetting = 0.7853981633974483;
    CTextStyle m_textStyle;
    int16_t m_textColor = -2;
    int16_t m_textFillColor = -10;    // -11 background, -10 no fill
    float m_textHeight;
    float m_exchangeToleranceFactor = 1.0f;
    uint8_t m_textFrame = 0;
    int16_t m_textVertical = 0;
    int16_t m_textHorizontal = 0;
    float m_textGap;
    int16_t m_textAlignment = 0;
    int16_t m_fitOption = 0;
    uint8_t m_suppressArrowsNotFitting = 0;
    int16_t m_textMovement = 0;
    int16_t m_optionA = 0;
    float m_overallScale = 1.0f;
    uint8_t m_userPositionedText = 0;
    uint8_t m_forceDimLineInside = 0;
    int16_t m_unitFormat = 1;
    int16_t m_precision = 4;
    int16_t m_optionB = 0;
    char m_decimalSeparator = '.';
    double m_rounding = 0.0;
    CString m_leadText;
    CString m_trailingText;
    double m_linearScale = 1.0;
    uint8_t m_optionC = 0;
    uint8_t m_suppressLeadingZeros = 0;
    uint8_t m_suppressTrailingZeros = 0;
    uint8_t m_suppressZeroFeet = 1;
    uint8_t m_suppressZeroInches = 1;
    int16_t m_angleFormat = 0;
    int16_t m_anglePrecision = 2;
    uint8_t m_angleSuppressLeadingZeros = 0;
    uint8_t m_angleSuppressTrailingZeros = 0;
    uint8_t m_altUnits = 0;
    int16_t m_altUnitFormat = 1;
    int16_t m_altPrecision = 4;
    double m_altFactor = 25.4;
    double m_altRounding = 0.0;
    CString m_altLeadText;
    CString m_altTrailingText;
    uint8_t m_altSuppressLeadingZeros = 0;
    uint8_t m_altSuppressTrailingZeros = 0;
    uint8_t m_altSuppressZeroFeet = 1;
    uint8_t m_altSuppressZeroInches = 1;
    int16_t m_altTextPlacement = 0;    // 0 beside, 1 below
    int16_t m_toleranceMode = 0;
    int16_t m_tolerancePrecision = 4;
    double m_plusTolerance = 0.0;
    double m_minusTolerance = 0.0;
    float m_toleranceHeightFactor = 1.0f;
    int16_t m_toleranceVertical = 1;
    uint8_t m_tolSuppressLeadingZeros = 0;
    uint8_t m_tolSuppressTrailingZeros = 0;
    uint8_t m_tolSuppressZeroFeet = 1;
    uint8_t m_tolSuppressZeroInches = 1;
    int16_t m_altTolerancePrecision = 4;
    uint8_t m_altTolSuppressLeadingZeros = 0;
    uint8_t m_altTolSuppressTrailingZeros = 0;
    uint8_t m_altTolSuppressZeroFeet = 1;
    uint8_t m_altTolSuppressZeroInches = 1;
};

// The least bytes of one stored record with name.
constexpr uint64_t kDimStyleMinRecordBytes = 226 + 3 * kLineTypeMinRecordBytes + kTextStyleMinRecordBytes;
