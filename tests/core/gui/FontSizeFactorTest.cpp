/*
 * Checks the factor MeasureFontSizeFactor finds for a font face, and that CStringMapFile stores it
 * once measured.
 */
#include "core/gui/FontSizeFactor.h"

#include "core/StringMapFile.h"

#include <gtest/gtest.h>

namespace {

TEST(FontSizeFactor, ArialInksLessThanItsNominalHeight)
{
    const double factor = MeasureFontSizeFactor("Arial");
    // A capital P and a descending p span about 0.93 of the em.
    EXPECT_GT(factor, 1.0);
    // An inked span of 0.93 em suggests a factor near 1 / 0.93, about 1.08.
    EXPECT_LT(factor, 1.2);
    EXPECT_DOUBLE_EQ(MeasureFontSizeFactor("arial"), factor) << "the face is matched regardless of case";
}

TEST(FontSizeFactor, UnknownFacesAreMeasuredOnceAndRemembered)
{
    CStringMapFile map;
    map.SetMeasurer(MeasureFontSizeFactor);
    const double factor = map.GetFontSizeFactor("Liberation Serif");
    CString stored;
    ASSERT_TRUE(map.Lookup("Liberation Serif", stored));
    // The map keeps the factor as text, so some digits may be lost.
    EXPECT_NEAR(std::stod(stored.str()), factor, 1e-6);
    EXPECT_GT(factor, 1.0);
}

}  // namespace
