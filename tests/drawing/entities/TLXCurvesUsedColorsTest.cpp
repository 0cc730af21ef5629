/*
 * Checks which palette colours a drawing reports as used, keeping entity colours and region fills
 * in separate sets. Curves and filled regions are added with values inside and outside 0 to 255,
 * and the two sets are then compared index by index.
 */
#include "drawing/entities/TLXCurves.h"

#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/styles/ColorPalette.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

void AddRegion(CTLXCurves& curves, int16_t color, int fillColor)
{
    CTLXCurve* region = curves.AddNew();
    region->SetCircle(0.0, 0.0, 1.0);
    region->SetGeometry(region->GetGeometry(), false, CTLXCurve::kRegion);
    region->SetColor(color);
    auto fill = std::make_unique<CRegionData>();
    fill->m_fillColor = fillColor;
    region->SetKindData(std::move(fill));
}

TEST(TLXCurvesUsedColors, EntityColoursAndRegionFillsInThePalette)
{
    CTLXCurves curves;
    curves.AddNew()->SetColor(1);
    curves.AddNew()->SetColor(30);
    curves.AddNew()->SetColor(-1);
    curves.AddNew()->SetColor(-2);
    // Each region tests one side alone: -2 is no palette colour but fill 200 counts, while 255
    // counts and fill -10 does not. Fill 256 lies just past the last index.
    AddRegion(curves, -2, 200);
    AddRegion(curves, 255, -10);
    AddRegion(curves, 3, 256);

    const CUsedColors used = curves.GetUsedColors();
    for (int i = 0; i < 256; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(used.colors[size_t(i)], i == 1 || i == 30 || i == 255 || i == 3);
        EXPECT_EQ(used.fillColors[size_t(i)], i == 200);
    }
}

TEST(TLXCurvesUsedColors, EmptyDrawingUsesNone)
{
    const CUsedColors used = CTLXCurves().GetUsedColors();
    EXPECT_TRUE(used.colors.none());
    EXPECT_TRUE(used.fillColors.none());
}

} // namespace
