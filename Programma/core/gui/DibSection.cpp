/*
 * Describes and creates bitmaps of a given size and colour depth together with their colour
 * tables. MakeDibHeader makes the choices: the depth selects a built-in table or channel masks,
 * and a caller's table may then take over at 1 and 8 bits. SectionOf turns the finished header
 * into a CBitmap but passes on only size, depth and colours; compression and masks stay in the
 * header for whoever reads it. The two public creators differ only in whether a caller's table
 * goes in. The palettes are constants and no other state is kept, so calls may come in any order.
 */
#include "core/gui/DibSection.h"

#include <cstdlib>

namespace {

// Red, green and blue of the sixteen standard colours of 4-bit sections.
constexpr std::array<COLORREF, 16> kStandardColors = {
    RgbColor(0, 0, 0),       RgbColor(0, 0, 128),     RgbColor(0, 128, 0),   RgbColor(0, 128, 128),
    RgbColor(128, 0, 0),     RgbColor(128, 0, 128),   RgbColor(128, 128, 0), RgbColor(192, 192, 192),
    RgbColor(128, 128, 128), RgbColor(0, 0, 255),     RgbColor(0, 255, 0),   RgbColor(0, 255, 255),
    RgbColor(255, 0, 0),     RgbColor(255, 0, 255),   RgbColor(255, 255, 0), RgbColor(255, 255, 255),
};

// Only SectionOf asks this. MakeDibHeader also describes depths that fail here, so a header alone
// does not mean that a bitmap can be made from it.
bool IsSectionDepth(int bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

}  // namespace

// The table is built at compile time and returned by reference, so it stays valid for the whole
// run and callers share one copy. Hue number k, from 0, starts at entry 10 + 12 * k: the third,
// red, has its tints at 34-39, the full hue at 40 and its shades at 41-45. A full primary uses
// 254, which keeps entry 40 (254, 0, 0) distinct from the static red (255, 0, 0) at 249.
const std::array<COLORREF, 256>& CreateFixedPalette()
{
    // Entries 0-9 and 246-255: the static colours; 10-225: 18 hues, six
    // tints, the full hue and five shades each; 226-245: a grey ramp.
    static constexpr std::array<COLORREF, 256> palette = {
    RgbColor(0, 0, 0), RgbColor(128, 0, 0), RgbColor(0, 128, 0), RgbColor(128, 128, 0),
    RgbColor(0, 0, 128), RgbColor(128, 0, 128), RgbColor(0, 128, 128), RgbColor(192, 192, 192),
    RgbColor(192, 220, 192), RgbColor(166, 202, 240), RgbColor(255, 240, 212), RgbColor(255, 226, 177),
    RgbColor(255, 212, 142), RgbColor(255, 198, 107), RgbColor(255, 184, 72), RgbColor(255, 170, 37),
    RgbColor(255, 170, 0), RgbColor(220, 146, 0), RgbColor(185, 122, 0), RgbColor(150, 98, 0),
    RgbColor(115, 74, 0), RgbColor(80, 50, 0), RgbColor(255, 227, 212), RgbColor(255, 199, 177),
    RgbColor(255, 171, 142), RgbColor(255, 143, 107), RgbColor(255, 115, 72), RgbColor(255, 87, 37),
    RgbColor(255, 85, 0), RgbColor(220, 73, 0), RgbColor(185, 61, 0), RgbColor(150, 49, 0),
    RgbColor(115, 37, 0), RgbColor(80, 25, 0), RgbColor(255, 212, 212), RgbColor(255, 177, 177),
    RgbColor(255, 142, 142), RgbColor(255, 107, 107), RgbColor(255, 72, 72), RgbColor(255, 37, 37),
    RgbColor(254, 0, 0), RgbColor(220, 0, 0), RgbColor(185, 0, 0), RgbColor(150, 0, 0),
    RgbColor(115, 0, 0), RgbColor(80, 0, 0), RgbColor(255, 212, 227), RgbColor(255, 177, 199),
    RgbColor(255, 142, 171), RgbColor(255, 107, 143), RgbColor(255, 72, 115), RgbColor(255, 37, 87),
    RgbColor(255, 0, 85), RgbColor(220, 0, 73), RgbColor(185, 0, 61), RgbColor(150, 0, 49),
    RgbColor(115, 0, 37), RgbColor(80, 0, 25), RgbColor(255, 212, 240), RgbColor(255, 177, 226),
    RgbColor(255, 142, 212), RgbColor(255, 107, 198), RgbColor(255, 72, 184), RgbColor(255, 37, 170),
    RgbColor(255, 0, 170), RgbColor(220, 0, 146), RgbColor(185, 0, 122), RgbColor(150, 0, 98),
    RgbColor(115, 0, 74), RgbColor(80, 0, 50), RgbColor(255, 212, 255), RgbColor(255, 177, 255),
    RgbColor(255, 142, 255), RgbColor(255, 107, 255), RgbColor(255, 72, 255), RgbColor(255, 37, 255),
    RgbColor(254, 0, 254), RgbColor(220, 0, 220), RgbColor(185, 0, 185), RgbColor(150, 0, 150),
    RgbColor(115, 0, 115), RgbColor(80, 0, 80), RgbColor(240, 212, 255), RgbColor(226, 177, 255),
    RgbColor(212, 142, 255), RgbColor(198, 107, 255), RgbColor(184, 72, 255), RgbColor(170, 37, 255),
    RgbColor(170, 0, 255), RgbColor(146, 0, 220), RgbColor(122, 0, 185), RgbColor(98, 0, 150),
    RgbColor(74, 0, 115), RgbColor(50, 0, 80), RgbColor(227, 212, 255), RgbColor(199, 177, 255),
    RgbColor(171, 142, 255), RgbColor(143, 107, 255), RgbColor(115, 72, 255), RgbColor(87, 37, 255),
    RgbColor(85, 0, 255), RgbColor(73, 0, 220), RgbColor(61, 0, 185), RgbColor(49, 0, 150),
    RgbColor(37, 0, 115), RgbColor(25, 0, 80), RgbColor(212, 212, 255), RgbColor(177, 177, 255),
    RgbColor(142, 142, 255), RgbColor(107, 107, 255), RgbColor(72, 72, 255), RgbColor(37, 37, 255),
    RgbColor(0, 0, 254), RgbColor(0, 0, 220), RgbColor(0, 0, 185), RgbColor(0, 0, 150),
    RgbColor(0, 0, 115), RgbColor(0, 0, 80), RgbColor(212, 227, 255), RgbColor(177, 199, 255),
    RgbColor(142, 171, 255), RgbColor(107, 143, 255), RgbColor(72, 115, 255), RgbColor(37, 87, 255),
    RgbColor(0, 85, 255), RgbColor(0, 73, 220), RgbColor(0, 61, 185), RgbColor(0, 49, 150),
    RgbColor(0, 37, 115), RgbColor(0, 25, 80), RgbColor(212, 240, 255), RgbColor(177, 226, 255),
    RgbColor(142, 212, 255), RgbColor(107, 198, 255), RgbColor(72, 184, 255), RgbColor(37, 170, 255),
    RgbColor(0, 170, 255), RgbColor(0, 146, 220), RgbColor(0, 122, 185), RgbColor(0, 98, 150),
    RgbColor(0, 74, 115), RgbColor(0, 50, 80), RgbColor(212, 255, 255), RgbColor(177, 255, 255),
    RgbColor(142, 255, 255), RgbColor(107, 255, 255), RgbColor(72, 255, 255), RgbColor(37, 255, 255),
    RgbColor(0, 254, 254), RgbColor(0, 220, 220), RgbColor(0, 185, 185), RgbColor(0, 150, 150),
    RgbColor(0, 115, 115), RgbColor(0, 80, 80), RgbColor(212, 255, 240), RgbColor(177, 255, 226),
    RgbColor(142, 255, 212), RgbColor(107, 255, 198), RgbColor(72, 255, 184), RgbColor(37, 255, 170),
    RgbColor(0, 255, 170), RgbColor(0, 220, 146), RgbColor(0, 185, 122), RgbColor(0, 150, 98),
    RgbColor(0, 115, 74), RgbColor(0, 80, 50), RgbColor(212, 255, 227), RgbColor(177, 255, 199),
    RgbColor(142, 255, 171), RgbColor(107, 255, 143), RgbColor(72, 255, 115), RgbColor(37, 255, 87),
    RgbColor(0, 255, 85), RgbColor(0, 220, 73), RgbColor(0, 185, 61), RgbColor(0, 150, 49),
    RgbColor(0, 115, 37), RgbColor(0, 80, 25), RgbColor(212, 255, 212), RgbColor(177, 255, 177),
    RgbColor(142, 255, 142), RgbColor(107, 255, 107), RgbColor(72, 255, 72), RgbColor(37, 255, 37),
    RgbColor(0, 254, 0), RgbColor(0, 220, 0), RgbColor(0, 185, 0), RgbColor(0, 150, 0),
    RgbColor(0, 115, 0), RgbColor(0, 80, 0), RgbColor(227, 255, 212), RgbColor(199, 255, 177),
    RgbColor(171, 255, 142), RgbColor(143, 255, 107), RgbColor(115, 255, 72), RgbColor(87, 255, 37),
    RgbColor(85, 255, 0), RgbColor(73, 220, 0), RgbColor(61, 185, 0), RgbColor(49, 150, 0),
    RgbColor(37, 115, 0), RgbColor(25, 80, 0), RgbColor(240, 255, 212), RgbColor(226, 255, 177),
    RgbColor(212, 255, 142), RgbColor(198, 255, 107), RgbColor(184, 255, 72), RgbColor(170, 255, 37),
    RgbColor(170, 255, 0), RgbColor(146, 220, 0), RgbColor(122, 185, 0), RgbColor(98, 150, 0),
    RgbColor(74, 115, 0), RgbColor(50, 80, 0), RgbColor(255, 255, 212), RgbColor(255, 255, 177),
    RgbColor(255, 255, 142), RgbColor(255, 255, 107), RgbColor(255, 255, 72), RgbColor(255, 255, 37),
    RgbColor(254, 254, 0), RgbColor(220, 220, 0), RgbColor(185, 185, 0), RgbColor(150, 150, 0),
    RgbColor(115, 115, 0), RgbColor(80, 80, 0), RgbColor(242, 242, 242), RgbColor(230, 230, 230),
    RgbColor(218, 218, 218), RgbColor(206, 206, 206), RgbColor(194, 194, 194), RgbColor(182, 182, 182),
    RgbColor(170, 170, 170), RgbColor(158, 158, 158), RgbColor(146, 146, 146), RgbColor(134, 134, 134),
    RgbColor(122, 122, 122), RgbColor(110, 110, 110), RgbColor(98, 98, 98), RgbColor(86, 86, 86),
    RgbColor(74, 74, 74), RgbColor(62, 62, 62), RgbColor(50, 50, 50), RgbColor(38, 38, 38),
    RgbColor(26, 26, 26), RgbColor(14, 14, 14), RgbColor(255, 251, 240), RgbColor(160, 160, 164),
    RgbColor(128, 128, 128), RgbColor(255, 0, 0), RgbColor(0, 255, 0), RgbColor(255, 255, 0),
    RgbColor(0, 0, 255), RgbColor(255, 0, 255), RgbColor(0, 255, 255), RgbColor(255, 255, 255),
    };
    return palette;
}

// Works in two steps: the depth picks the standard table or masks, then a caller's table may
// replace the colours. Width and height are copied as given, sign included, and fields that a
// depth does not set keep the defaults of CDibHeader.
CDibHeader MakeDibHeader(int32_t width, int32_t height, int bitsPerPixel,
                         const std::vector<COLORREF>* callerColors)
{
    CDibHeader header;
    header.width = width;
    header.height = height;
    header.bitCount = uint16_t(bitsPerPixel);
    switch (bitsPerPixel) {
    case 1:
        // colorsUsed stays 0, which in a DIB header stands for the full table of the depth, here
        // two entries.
        header.colors = {RgbColor(0, 0, 0), RgbColor(255, 255, 255)};
        break;
    case 4:
        // The order differs from the fixed palette: index 1 is dark blue here and dark red there,
        // so pixel indices cannot be carried from one depth to the other.
        header.colors.assign(kStandardColors.begin(), kStandardColors.end());
        header.colorsUsed = 16;
        break;
    case 8:
        header.colors.assign(CreateFixedPalette().begin(), CreateFixedPalette().end());
        header.colorsUsed = 256;
        break;
    case 16:
        header.compression = BI_BITFIELDS;
        // Five bits for each channel with the top bit unused: 0x7C00 is full red, 0x001F full blue
        // and 0x7FFF white.
        header.masks = {0x7C00, 0x03E0, 0x001F};
        break;
    case 32:
        header.compression = BI_BITFIELDS;
        // Red lies in the high byte of the three, the reverse of a COLORREF, which keeps red in
        // its lowest byte; copying one into the other unconverted would swap red and blue.
        header.masks = {0xFF0000, 0x00FF00, 0x0000FF};
        break;
    default:
        // Reached with 2, 3, 5, 6 or 7 bits, which get an all-black table of full size: 2 bits
        // give 4 entries. A depth of 24 also arrives here and gets no table, since its pixels hold
        // their colours themselves.
        if (bitsPerPixel > 1 && bitsPerPixel < 8)
            header.colors.assign(size_t(1) << bitsPerPixel, 0);
        break;
    }
    // At any other depth, 4 included, the caller's table is ignored and the standard choice
    // stands.
    if (callerColors && (bitsPerPixel == 1 || bitsPerPixel == 8)) {
        header.colors = *callerColors;
        // Brings the table to exactly the size of the depth, so the colorsUsed set above still
        // holds. At 8 bits a table of 16 colours gains 240 black entries, and one of 300 loses its
        // last 44.
        header.colors.resize(size_t(1) << bitsPerPixel, 0);
        for (COLORREF& color : header.colors)
            color &= 0x00FFFFFFu;  // the reserved byte is written as 0
    }
    return header;
}

namespace {

CBitmap SectionOf(const CDibHeader& header)
{
    if (!IsSectionDepth(header.bitCount))
        return CBitmap();
    // The sign of the height only tells the row order, which is dropped here: 500 and -500 both
    // give a bitmap of 500 rows.
    CBitmap bitmap(header.width, std::abs(header.height), header.bitCount);
    // Depths of 16, 24 and 32 have no colours in the header, so no table is set for them.
    if (!header.colors.empty())
        bitmap.SetColorTable(header.colors);
    return bitmap;
}

}  // namespace

CBitmap CreateDibSection(int32_t width, int32_t height, int bitsPerPixel)
{
    return SectionOf(MakeDibHeader(width, height, bitsPerPixel));
}

CBitmap CreateDibSectionFromColors(int32_t width, int32_t height, int bitsPerPixel,
                                   const std::vector<COLORREF>& colors)
{
    // The table is copied into the header, so the caller's vector is needed only during this call.
    // At depths other than 1 and 8 the result is the same as from CreateDibSection.
    return SectionOf(MakeDibHeader(width, height, bitsPerPixel, &colors));
}
