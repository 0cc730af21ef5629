#pragma once

#include "platform/CString.h"
#include "platform/ColorRef.h"

#include <array>
#include <bitset>
#include <cstdint>

class CArchive;
class CFile;

// The palette indices a drawing uses: entity colours and region fill colours.
struct CUsedColors {
    std::bitset<256> colors;
    std::bitset<256> fillColors;
};

// The 256 colours that entity, layer and fill colour indices name. Its stored
// form (".cco" files and the palette section of drawing files) is the 256
// entries as little-endian 32-bit values, 1024 bytes, no header. The picker
// dialog that edits it is built on top of this class.
class CColorPalette {
public:
    static constexpr int kColorCount = 256;
    static constexpr unsigned kStoredBytes = kColorCount * 4;

    CColorPalette() { ResetPalette(); }
    virtual ~CColorPalette() = default;

    // The entry of 0 .. 255; black for any other index.
    COLORREF GetColor(int index) const;
    // Ignored outside 0 .. 255.
    void SetColor(int index, COLORREF color);
    bool ContainsColor(COLORREF color) const;

    // The default palette.
    void ResetPalette();
    // Entries 0 and 7 become white on a dark background, black otherwise.
    void SetBackgroundColors(bool darkBackground);

    // "Black" ... "Light Grey" for 0 .. 9, "Color <index>" for any other index.
    static CString GetColorName(int index);

    // The 1024 stored bytes at the file's position.
    bool WriteColors(CFile& file) const;
    void Write(CArchive& ar) const;
    // Fewer than 1024 bytes left is a damaged palette: the damaged-file
    // message, false, and the palette unchanged.
    bool ReadColors(CFile& file);
    // For enclosing streams: CArchiveException when the bytes run short.
    void Read(CArchive& ar);

    // ".cco" files; errors are reported and give false with nothing changed.
    bool SaveColors(const char* path) const;
    bool LoadColors(const char* path);

    // Marks of the colours a drawing uses (not stored). MarkUsedColors
    // replaces both marks tables.
    void MarkUsedColors(const CUsedColors& used) { m_used = used; }
    void MarkColorUsed(int index);
    bool IsColorUsed(int index) const;
    bool IsFillColorUsed(int index) const;

private:
    std::array<COLORREF, kColorCount> m_colors{};
    CUsedColors m_used;
};
