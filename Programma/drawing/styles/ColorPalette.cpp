/*
 * Holds a table of 256 colours that starts from computed defaults and can be edited, adapted to
 * the background, or replaced from a stream. File functions wrap the archive functions, so the
 * stored layout is decided in Read and Write alone. Index access is bounds-checked throughout, and
 * the marks of used colours live beside the table without affecting it.
 */
#include "drawing/styles/ColorPalette.h"

#include "drawing/styles/ResourceFile.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"

#include <cmath>

namespace {

constexpr unsigned IDS_COLOR_BLACK = 63246;   // 63246 .. 63255 name indices 0 .. 9
constexpr unsigned IDS_COLOR_NUMBER = 63256;  // "Color %i"

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;

constexpr std::array<COLORREF, 10> kStandardColors = {
    RgbColor(0, 0, 0),     RgbColor(255, 0, 0),     RgbColor(255, 255, 0), RgbColor(0, 255, 0),
    RgbColor(0, 255, 255), RgbColor(0, 0, 255),     RgbColor(255, 0, 255), RgbColor(0, 0, 0),
    RgbColor(128, 128, 128), RgbColor(192, 192, 192),
};
constexpr std::array<uint8_t, 6> kGreys = {51, 91, 132, 173, 214, 255};
bool InPalette(int index)
{
    return index >= 0 && index < CColorPalette::kColorCount;
}

// One value serves two neighbouring shades, first the pure one and then the paler one.
constexpr std::array<int, 5> kStrongest = {255, 204, 153, 127, 76};

// Entries 10 .. 249: 24 hues (15 degrees apart from red) of 10 shades each.
COLORREF HueShade(int index)
{
    const int hue = (index - 10) / 10;
    const int shade = (index - 10) % 10;
    const int high = kStrongest[shade / 2];
    const int low = shade % 2 == 0 ? 0 : high / 2;
    const double f = (hue % 4) / 4.0;
    const auto rising = uint8_t(low + int(std::floor((high - low) * f)));
    const auto falling = uint8_t(low + int(std::floor((high - low) * (1.0 - f))));
    const auto hi = uint8_t(high);
    const auto lo = uint8_t(low);
    switch (hue / 4) {
    case 0: return RgbColor(hi, rising, lo);
    case 1: return RgbColor(falling, hi, lo);
    case 2: return RgbColor(lo, hi, rising);
    case 3: return RgbColor(lo, falling, hi);
    case 4: return RgbColor(rising, lo, hi);
    default: return RgbColor(hi, lo, falling);
    }
}

} // namespace

COLORREF CColorPalette::GetColor(int index) const
{
    if (!InPalette(index))
        return kBlack;
    return m_colors[index];
}

void CColorPalette::SetColor(int index, COLORREF color)
{
    // The mask keeps the three colour bytes and drops the top one.
    if (InPalette(index))
        m_colors[index] = color & 0xFFFFFF;
}

bool CColorPalette::ContainsColor(COLORREF color) const
{
    for (COLORREF entry : m_colors) {
        // Compares the whole 32-bit value, so a colour with its top byte set does not match an
        // entry stored through SetColor.
        if (entry == color)
            return true;
    }
    return false;
}

void CColorPalette::ResetPalette()
{
    for (int i = 0; i < 10; ++i)
        m_colors[i] = kStandardColors[i];
    // Has to run before entry 101 is set below, for which the formula gives (127, 255, 159).
    for (int i = 10; i < 250; ++i)
        m_colors[i] = HueShade(i);
    // Kept as the stored palettes have it.
    m_colors[101] = RgbColor(127, 255, 129);
    for (int i = 0; i < 6; ++i)
        m_colors[250 + i] = RgbColor(kGreys[i], kGreys[i], kGreys[i]);
}

void CColorPalette::SetBackgroundColors(bool darkBackground)
{
    const COLORREF contrast = darkBackground ? kWhite : kBlack;
    // Unchanged entries are not written, so that renders drawing at once
    // on several threads, the colours set before, only read them.
    if (m_colors[0] == contrast && m_colors[7] == contrast)
        return;
    m_colors[0] = contrast;
    m_colors[7] = contrast;
}

CString CColorPalette::GetColorName(int index)
{
    if (index >= 0 && index < 10)
        return LoadResString(IDS_COLOR_BLACK + unsigned(index));
    CString name = LoadResString(IDS_COLOR_NUMBER);
    // The number replaces the placeholder as plain text, so the translated string is never used as
    // a format. Index 42 gives "Color 42", and negative indices are written out the same way.
    name.Replace("%i", CString::Formatted("%i", index));
    return name;
}

void CColorPalette::Write(CArchive& ar) const
{
    for (COLORREF entry : m_colors)
        ar << uint32_t(entry);
}

bool CColorPalette::WriteColors(CFile& file) const
{
    CArchive ar(file, CArchive::store);
    Write(ar);
    // Pushes buffered bytes into the file before success is answered.
    ar.Flush();
    return true;
}

void CColorPalette::Read(CArchive& ar)
{
    // Filled completely before it is copied, so an exception at, say, entry 200 leaves the palette
    // as it was.
    std::array<COLORREF, kColorCount> colors{};
    for (COLORREF& entry : colors)
        ar >> entry;
    m_colors = colors;
}

bool CColorPalette::ReadColors(CFile& file)
{
    // Read reports a short file by exception; the guard is what turns that into a false answer.
    return ReadGuarded(file, [&](CArchive& ar) {
        Read(ar);
        return true;
    });
}

bool CColorPalette::SaveColors(const char* path) const
{
    return SaveResourceFile(path, [&](CArchive& ar) { Write(ar); });
}

bool CColorPalette::LoadColors(const char* path)
{
    return LoadResourceFile(path, [&](CFile& file) { return ReadColors(file); });
}

void CColorPalette::MarkColorUsed(int index)
{
    // Touches the entity colour marks only; fill marks change through MarkUsedColors.
    if (InPalette(index))
        m_used.colors[size_t(index)] = true;
}

bool CColorPalette::IsColorUsed(int index) const
{
    return InPalette(index) && m_used.colors[size_t(index)];
}

bool CColorPalette::IsFillColorUsed(int index) const
{
    return InPalette(index) && m_used.fillColors[size_t(index)];
}
