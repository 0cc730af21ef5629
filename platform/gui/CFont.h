#pragma once

#include "platform/CString.h"

#include <cstdint>

enum FontWeight : int32_t { FW_DONTCARE = 0, FW_THIN = 100, FW_NORMAL = 400, FW_BOLD = 700, FW_HEAVY = 900 };

// The description a font is made from. lfHeight below 0 is the character
// (em) height in pixels, above 0 the cell height (ascent and descent), 0 a
// default size; lfWidth above 0 stretches the characters to that average
// width. The face name holds at most 31 bytes and a terminator.
struct LOGFONT
{
    int32_t lfHeight = 0;
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = FW_DONTCARE;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    char lfFaceName[32] = {};
};

// Copies the face name, cut at 31 bytes without splitting a UTF-8 character.
void SetFaceName(LOGFONT& font, const char* face);

// A font made from a LOGFONT. The face goes through the system's font
// matching: a face that is not installed is drawn with the closest one the
// system offers (GetResolvedFamily).
class CFont
{
public:
    // The surface's default face at its default size.
    CFont() = default;
    explicit CFont(const LOGFONT& description) { CreateFontIndirect(description); }

    bool CreateFontIndirect(const LOGFONT& description);
    const LOGFONT& GetLogFont() const { return m_description; }
    // The installed family that draws this font.
    const CString& GetResolvedFamily() const { return m_family; }

private:
    LOGFONT m_description;
    CString m_family;
};
