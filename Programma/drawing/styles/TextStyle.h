#pragma once

#include "platform/CString.h"

#include <cstdint>

class CArchive;
class CFile;

// Font style codes of a text style.
enum TextFontStyle : uint8_t { kFontNormal = 0, kFontBold = 1, kFontItalic = 2, kFontBoldItalic = 3 };

// 1 for a face beginning with "Graviel_Engrave#", 2 for one beginning with
// "Engr#" (bytes, case-sensitive), else 0.
int IsEngravingFont(const char* face);

// The font and the geometric effects of the texts that name it.
class CTextStyle {
public:
    // Face "Arial", 5 mm high, width factor 1: the defaults of a millimetre
    // drawing.
    CTextStyle();
    // The same defaults in the unit of a drawing of that unit factor
    // (millimetres per drawing unit, 25.4 for inches); a factor that is not
    // positive gives the millimetre values.
    explicit CTextStyle(double unitFactor);
    CTextStyle(const CTextStyle&) = default;
    CTextStyle& operator=(const CTextStyle&) = default;
    virtual ~CTextStyle() = default;

    // Names and faces byte-equal, same style and mirror flags, width factors
    // within kFactorTol, oblique angles within kAngleTolRad, heights within
    // kLengthTolMm unless either fixes no height (kLengthTolMm or less).
    int IsEqual(const CTextStyle& other) const;

    // The stored record: version text, face, style byte, height, backwards,
    // upside down, width factor, oblique angle, then the name when withName.
    int Write(CFile& file, bool withName) const;
    void Write(CArchive& ar, bool withName) const;
    // 1 on success. A newer version text is refused with the version message,
    // a damaged record with the damaged-file message; either way 0 and the
    // style unchanged.
    int Read(CFile& file, bool withName);
    // For readers of enclosing streams: false after the version message,
    // CArchiveException on damage; the style is changed only on success.
    bool Read(CArchive& ar, bool withName);
    // A ".tst" file: one record without name; the name is the file's base name.
    int ReadFile(const char* path);

    int IsEngraving() const { return IsEngravingFont(m_face); }
    // Exactly one of upside down and backwards: drawn mirrored (both is a half turn).
    int IsSingleFlipped() const { return (m_upsideDown != 0) != (m_backwards != 0) ? 1 : 0; }

    CString m_name;
    CString m_face = "Arial";
    uint8_t m_fontStyle = kFontNormal;
    float m_height;                 // drawing units; kLengthTolMm or less fixes no height
    uint8_t m_backwards = 0;        // mirrored left to right
    uint8_t m_upsideDown = 0;       // mirrored top to bottom
    float m_widthFactor = 1.0f;
    float m_obliqueAngle = 0.0f;    // radians
};

// The least bytes one stored record with name can take.
constexpr uint64_t kTextStyleMinRecordBytes = 4 + 4 + 1 + 4 + 1 + 1 + 4 + 4 + 4;
