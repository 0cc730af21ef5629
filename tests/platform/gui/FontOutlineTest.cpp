/*
 * Checks glyph outlines in the native TrueType polygon form, a byte buffer of contours that each
 * hold a header and a run of curve records. The tests fetch an outline with GetGlyphOutline and
 * pass the buffer to Walk, which accepts it only if the sizes stored in it add up exactly. Glyph
 * metrics are compared with a tolerance, since the face that stands in for Arial sets the exact
 * shape.
 */
#include "platform/gui/FontOutline.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

LOGFONT Arial(int32_t height)
{
    LOGFONT font;
    font.lfHeight = height;
    SetFaceName(font, "Arial");
    return font;
}

// Copies the bytes because a position in the buffer need not be aligned for a 32-bit read. The
// caller must make sure four bytes remain.
uint32_t Read32(const std::vector<uint8_t>& bytes, size_t at)
{
    uint32_t value;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

uint16_t Read16(const std::vector<uint8_t>& bytes, size_t at)
{
    uint16_t value;
    std::memcpy(&value, bytes.data() + at, 2);
    return value;
}

// Walks the native form as its readers do; false when a size is off.
struct Contour
{
    int32_t startX;
    int32_t startY;
    std::vector<uint16_t> recordTypes;
};

// Each contour starts with 16 bytes: total size, type, start x and start y. Contours read before
// an error stay in the output, so it counts only when the result is true.
bool Walk(const std::vector<uint8_t>& bytes, std::vector<Contour>& contours)
{
    size_t offset = 0;
    while (offset + 16 <= bytes.size()) {
        const uint32_t size = Read32(bytes, offset);
        // A size below 16 would not even cover the header, and a size of 0 would keep the loop in
        // place for ever.
        if (size < 16 || offset + size > bytes.size() || Read32(bytes, offset + 4) != TT_POLYGON_TYPE)
            return false;
        Contour contour{int32_t(Read32(bytes, offset + 8)), int32_t(Read32(bytes, offset + 12)), {}};
        size_t curve = 16;
        while (curve + 4 <= size) {
            contour.recordTypes.push_back(Read16(bytes, offset + curve));
            // A record is a type and a count of two bytes each, then 8 bytes per point: three
            // points take 4 + 8 * 3 = 28 bytes.
            curve += 4 + 8 * size_t(Read16(bytes, offset + curve + 2));
        }
        // The records must end exactly where the contour does, neither past it nor with bytes left
        // over.
        if (curve != size)
            return false;
        contours.push_back(contour);
        offset += size;
    }
    // Fewer than 16 trailing bytes end the loop but fail here. An empty buffer passes, with no
    // contours.
    return offset == bytes.size();
}

TEST(FontOutline, LetterOHasTwoContoursOfQuadraticPieces)
{
    GLYPHMETRICS metrics;
    const uint32_t size = GetGlyphOutline(Arial(-100), 'O', MAT2(), metrics, nullptr);
    ASSERT_NE(size, GDI_ERROR);
    std::vector<uint8_t> buffer;
    EXPECT_EQ(GetGlyphOutline(Arial(-100), 'O', MAT2(), metrics, &buffer), size)
        << "the size query and the fetch agree";
    std::vector<Contour> contours;
    ASSERT_TRUE(Walk(buffer, contours));
    ASSERT_EQ(contours.size(), 2u);
    for (const Contour& c : contours)
        for (uint16_t type : c.recordTypes)
            EXPECT_TRUE(type == TT_PRIM_LINE || type == TT_PRIM_QSPLINE);
    EXPECT_NEAR(metrics.gmBlackBoxY, 72, 4) << "a capital O at a 100-pixel em";
    EXPECT_GT(metrics.gmCellIncX, 60);
}

TEST(FontOutline, SpaceHasAnEmptyOutline)
{
    GLYPHMETRICS metrics;
    // The stale bytes show that an empty outline clears the buffer rather than leaving it as it
    // was.
    std::vector<uint8_t> buffer{1, 2, 3};
    EXPECT_EQ(GetGlyphOutline(Arial(-50), ' ', MAT2(), metrics, &buffer), 0u);
    EXPECT_TRUE(buffer.empty());
    EXPECT_GT(metrics.gmCellIncX, 0);
}

TEST(FontOutline, MatrixTurnsTheOutline)
{
    GLYPHMETRICS upright;
    GetGlyphOutline(Arial(-100), 'I', MAT2(), upright, nullptr);
    // A quarter turn counter-clockwise: x' = -y, y' = x.
    const MAT2 quarter{0, 0x10000, -0x10000, 0};
    GLYPHMETRICS turned;
    ASSERT_NE(GetGlyphOutline(Arial(-100), 'I', quarter, turned, nullptr), GDI_ERROR);
    EXPECT_NEAR(turned.gmBlackBoxX, upright.gmBlackBoxY, 1);
    EXPECT_NEAR(turned.gmBlackBoxY, upright.gmBlackBoxX, 1);
}

TEST(FontOutline, FaceThatIsNotInstalledFallsBack)
{
    LOGFONT font = Arial(-40);
    SetFaceName(font, "Engraving Simplex");
    GLYPHMETRICS metrics;
    std::vector<uint8_t> buffer;
    ASSERT_NE(GetGlyphOutline(font, 'A', MAT2(), metrics, &buffer), GDI_ERROR);
    std::vector<Contour> contours;
    EXPECT_TRUE(Walk(buffer, contours));
    // Checked separately, because Walk also accepts an empty buffer.
    EXPECT_FALSE(contours.empty());
}

TEST(FontOutline, CharacterOutsideTheFaceIsRefusedOrEmpty)
{
    GLYPHMETRICS metrics;
    std::vector<uint8_t> buffer;
    const uint32_t size = GetGlyphOutline(Arial(-40), 0x10FFFF, MAT2(), metrics, &buffer);
    EXPECT_TRUE(size == GDI_ERROR || buffer.size() == size);
}

}  // namespace
