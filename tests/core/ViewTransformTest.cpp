/*
 * Checks CViewTransform, which maps world to device as scale * (world - offset) and back as device
 * / scale + offset, separately for x and y. The tests go from single values (rounding, saturation,
 * inverse) to boxes and rectangles, and then to FitBox, which derives the scales and offsets from
 * a box and a target rectangle. World y grows upward and device y downward, so the fitted views
 * here have a negative y scale. Tables of cases carry hand-computed results, and the case name is
 * streamed into most failure messages.
 */
#include "core/ViewTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Argument order is scale x, scale y, offset x, offset y; the offset is the world point that lands
// on device 0.
CViewTransform View(double sx, double sy, double ox, double oy)
{
    return CViewTransform{sx, sy, ox, oy};
}

// Top comes before bottom, and in world units top is the larger, so Box(0, 10, 20, 0) is 20 wide
// and 10 high.
CBoundingBox Box(double left, double top, double right, double bottom)
{
    return CBoundingBox{left, top, right, bottom};
}

} // namespace

TEST(ViewTransform, DeviceRounding)
{
    struct Case {
        const char* name;
        double scale;
        double offset;
        double in;
        int32_t device;
        int32_t length;
    };
    // The expected values fit adding a correction just under one half and then truncating toward
    // zero. So 2.5 gives 2, 2.52 gives 3, and -2.6 becomes about -2.1 and gives -2. With scale -2
    // and input 1.3 the product is again -2.6: the device value is -2, but the length subtracts
    // the correction, reaches about -3.1 and gives -3.
    const Case cases[] = {
        {"exact half rounds down", 2, 0, 1.25, 2, 2},
        {"above the half", 2, 0, 1.26, 3, 3},
        {"negative half", 2, 0, -1.25, -2, -2},
        {"negative", 2, 0, -1.3, -2, -2},
        {"offset", 2, 1, 1.25, 0, 2},
        // The length correction follows the scale's sign, the device one does not.
        {"negative scale", -2, 0, 1.25, -2, -2},
        {"negative scale, 1.3", -2, 0, 1.3, -2, -3},
        {"negative scale, -1.3", -2, 0, -1.3, 3, 2},
    };
    for (const Case& c : cases) {
        const CViewTransform v = View(c.scale, c.scale, c.offset, c.offset);
        EXPECT_EQ(v.ToDeviceX(c.in), c.device) << c.name;
        EXPECT_EQ(v.ToDeviceY(c.in), c.device) << c.name;
        EXPECT_EQ(v.ToDeviceLengthX(c.in), c.length) << c.name;
        EXPECT_EQ(v.ToDeviceLengthY(c.in), c.length) << c.name;
    }
}

TEST(ViewTransform, WorldValuesAndLengths)
{
    // Positions add the offset after dividing, 8 / 4 + 10 = 12 and 8 / -2 + 20 = 16. Lengths leave
    // it out and keep the sign of the scale, hence -4.
    const CViewTransform v = View(4, -2, 10, 20);
    EXPECT_DOUBLE_EQ(v.ToWorldX(8), 12);
    EXPECT_DOUBLE_EQ(v.ToWorldY(8), 16);
    EXPECT_DOUBLE_EQ(v.ToWorldLengthX(8), 2);
    EXPECT_DOUBLE_EQ(v.ToWorldLengthY(8), -4);
    const CViewTransform identity;
    EXPECT_EQ(identity.ToDeviceX(7.4), 7);
}

TEST(ViewTransform, DeviceValuesSaturate)
{
    // The product is 1e20, far outside int32_t, where a plain cast would be undefined behaviour;
    // the result has to stop at the limits, and a NaN length has to become 0.
    const CViewTransform v = View(1e10, 1e10, 0, 0);
    EXPECT_EQ(v.ToDeviceX(1e10), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(v.ToDeviceY(-1e10), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(v.ToDeviceLengthX(std::nan("")), 0);
}

TEST(ViewTransform, BoxAndRectangle)
{
    const CViewTransform v = View(10, -10, 0, 10);
    // The top edge gives -10 * (10 - 10) = 0 and the bottom edge -10 * (0 - 10) = 100, so the
    // rectangle comes out with top above bottom.
    const CDeviceRect r = v.BoxToRect(Box(0, 10, 20, 0));
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 200);
    EXPECT_EQ(r.bottom, 100);

    CBoundingBox back;
    // Device 30 goes back to 30 / -10 + 10 = 7.
    v.RectToBox(CDeviceRect{20, 30, 60, 50}, back);
    EXPECT_DOUBLE_EQ(back.left, 2);
    EXPECT_DOUBLE_EQ(back.right, 6);
    EXPECT_DOUBLE_EQ(back.top, 7);
    EXPECT_DOUBLE_EQ(back.bottom, 5);
}

TEST(ViewTransform, FitBox)
{
    struct Case {
        const char* name;
        CDeviceRect rect;
        CBoundingBox box;
        bool keepAspect;
        int shift;
        CViewTransform expected;
    };
    // With the aspect kept, the smaller scale magnitude serves both axes. The shift is in device
    // units and counts when the height limits: 10 / 5 adds 2 to the y offset, 20 to 22. A box flat
    // in one direction is widened about its centre, so x = 5 with height 4 becomes 3 to 7. A
    // rectangle of no height borrows the x scale, and the box bottom lands on it: -10 * (0 - 5) =
    // 50.
    const Case cases[] = {
        {"same aspect", {0, 0, 200, 100}, Box(0, 10, 20, 0), true, 0, View(10, -10, 0, 10)},
        {"shift ignored when the width limits", {0, 0, 200, 100}, Box(0, 10, 20, 0), true, 7, View(10, -10, 0, 10)},
        // sx = 20, sy = -5: height limits; x centred in 30 spare units.
        {"tall box", {0, 0, 200, 100}, Box(0, 20, 10, 0), true, 0, View(5, -5, -15, 20)},
        {"tall box shifted", {0, 0, 200, 100}, Box(0, 20, 10, 0), true, 10, View(5, -5, -15, 22)},
        // sx = 5, sy = -20: width limits; y centred in 15 spare units.
        {"wide box", {0, 0, 200, 100}, Box(0, 5, 40, 0), true, 0, View(5, -5, 0, 12.5)},
        {"offset rectangle", {100, 50, 300, 150}, Box(0, 10, 20, 0), true, 0, View(10, -10, -10, 15)},
        {"stretched", {0, 0, 200, 100}, Box(0, 20, 10, 0), false, 0, View(20, -5, 0, 20)},
        {"zero width widened", {0, 0, 100, 100}, Box(5, 4, 5, 0), true, 0, View(25, -25, 3, 4)},
        {"zero height widened", {0, 0, 100, 100}, Box(0, 3, 4, 3), false, 0, View(25, -25, 0, 5)},
        {"flat rectangle, not kept", {0, 50, 100, 50}, Box(0, 10, 10, 0), false, 0, View(10, -10, 0, 5)},
    };
    for (const Case& c : cases) {
        CViewTransform v;
        const CBoundingBox box = c.box;
        v.FitBox(c.rect, c.box, c.keepAspect, c.shift);
        EXPECT_NEAR(v.scaleX, c.expected.scaleX, 1e-12) << c.name;
        EXPECT_NEAR(v.scaleY, c.expected.scaleY, 1e-12) << c.name;
        EXPECT_NEAR(v.offsetX, c.expected.offsetX, 1e-12) << c.name;
        EXPECT_NEAR(v.offsetY, c.expected.offsetY, 1e-12) << c.name;
        EXPECT_EQ(box.left, c.box.left);
    }
}

TEST(ViewTransform, FitPutsTheBoxCornerOnTheRectangleCorner)
{
    CViewTransform v;
    v.FitBox(CDeviceRect{0, 0, 200, 100}, Box(0, 10, 20, 0), true, 0);
    EXPECT_EQ(v.ToDeviceX(20), 200);
    EXPECT_EQ(v.ToDeviceY(10), 0);
    EXPECT_EQ(v.ToDeviceX(0), 0);
    EXPECT_EQ(v.ToDeviceY(0), 100);
}

TEST(ViewTransform, FitThatCannotWorkChangesNothing)
{
    // Deliberately not the identity, so that a failed fit which reset the transform would show as
    // well as one that wrote half a result.
    const CViewTransform before = View(3, -3, 1, 2);
    struct Case {
        const char* name;
        CDeviceRect rect;
        CBoundingBox box;
        bool keepAspect;
    };
    // A rectangle flat in one direction is refused here with the aspect kept, while the FitBox
    // test accepts one when stretching.
    const Case cases[] = {
        {"box of no size", {0, 0, 100, 100}, Box(5, 5, 5, 5), true},
        {"empty rectangle", {10, 10, 10, 10}, Box(0, 10, 10, 0), true},
        {"empty rectangle, stretched", {10, 10, 10, 10}, Box(0, 10, 10, 0), false},
        {"zero-width rectangle, kept", {10, 0, 10, 100}, Box(0, 10, 10, 0), true},
        {"infinite box", {0, 0, 100, 100}, Box(0, std::numeric_limits<double>::infinity(), 10, 0), true},
    };
    for (const Case& c : cases) {
        CViewTransform v = before;
        v.FitBox(c.rect, c.box, c.keepAspect, 0);
        EXPECT_EQ(v.scaleX, before.scaleX) << c.name;
        EXPECT_EQ(v.scaleY, before.scaleY) << c.name;
        EXPECT_EQ(v.offsetX, before.offsetX) << c.name;
        EXPECT_EQ(v.offsetY, before.offsetY) << c.name;
    }
}
