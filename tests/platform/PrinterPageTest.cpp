/*
 * Builds raw printer settings byte by byte and checks the page that GetPrinterPage reads from
 * them. Make fills in the mask and four values through Put16, and the rest stays zero.
 */
#include "platform/PrinterPage.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Settings = std::array<uint8_t, kPrinterSettingsBytes>;

// Stores the low byte first: 3000 is 0x0BB8 and becomes B8 0B.
void Put16(Settings& s, int offset, int value)
{
    s[offset] = static_cast<uint8_t>(value & 0xFF);
    s[offset + 1] = static_cast<uint8_t>(value >> 8 & 0xFF);
}

// Field mask at 40, orientation at 44, paper size at 46, length at 48, width at 50.
Settings Make(uint32_t fields, int orientation, int paperSize, int length, int width)
{
    Settings s{};
    Put16(s, 40, static_cast<int>(fields & 0xFFFF));
    Put16(s, 42, static_cast<int>(fields >> 16));
    Put16(s, 44, orientation);
    Put16(s, 46, paperSize);
    Put16(s, 48, length);
    Put16(s, 50, width);
    return s;
}

TEST(PrinterPage, PaperOfTheSettingsOrAPdfPage)
{
    // A value counts only if its mask bit is set: with 0x2 the orientation 2 is ignored. Own sizes
    // are tenths of a millimetre, so 3000 gives 300.0. Landscape swaps width and height, and an
    // unknown paper code falls back to 210 by 297.
    struct Case
    {
        const char* name;
        Settings settings;
        double width;
        double height;
        bool landscape;
    } cases[] = {
        {"no printer: a PDF page", Settings{}, 210.0, 297.0, false},
        {"A3 portrait", Make(0x3, 1, 8, 0, 0), 297.0, 420.0, false},
        {"Letter landscape", Make(0x3, 2, 1, 0, 0), 279.4, 215.9, true},
        {"own length and width", Make(0xE, 1, 256, 3000, 1500), 150.0, 300.0, false},
        {"orientation not set", Make(0x2, 2, 9, 0, 0), 210.0, 297.0, false},
        {"unknown paper code", Make(0x3, 1, 999, 0, 0), 210.0, 297.0, false},
    };
    for (const Case& c : cases) {
        const CPrinterPage page = GetPrinterPage(c.settings.data());
        EXPECT_DOUBLE_EQ(page.widthMm, c.width) << c.name;
        EXPECT_DOUBLE_EQ(page.heightMm, c.height) << c.name;
        EXPECT_EQ(page.landscape, c.landscape) << c.name;
    }
}

} // namespace
