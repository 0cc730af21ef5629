// A DXF file read into a drawing's collection, its tables given first
// entries where the file has none.

#include "drawing/formats/DxfCurvesImport.h"

#include "DxfTestSupport.h"

#include "drawing/entities/DimStyleArray.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/TLXLayers.h"
#include "drawing/styles/TextStyleArray.h"

#include <gtest/gtest.h>

namespace {

const std::string kTwoLines = EntitiesFile(DxfText({{0, "LINE"}, {8, "Parts"}, {10, "0"}, {20, "0"}, {11, "100"},
                                                    {21, "0"}, {0, "LINE"}, {8, "Parts"}, {10, "0"}, {20, "0"},
                                                    {11, "0"}, {21, "50"}}));

TEST(DxfCurvesImport, AFileWithoutTablesGetsFirstEntriesAndExtendingKeepsTheDrawing)
{
    TestFolder folder;
    const std::string path = folder / "bare.dxf";
    WriteBytes(path, kTwoLines);
    CRecordingReporter reporter;
    CScopedReporter scope(reporter);

    CTLXCurves drawing;
    drawing.AddNew()->SetLine(CPoint2D(1, 1, 1), CPoint2D(2, 2, 1), CTLXCurve::kLine);
    const std::unique_ptr<CTLXCurves> replaced = NewDxfImportTarget(drawing, true);
    ASSERT_TRUE(ConvertDxfFileToCurves(path.c_str(), true, *replaced));
    EXPECT_EQ(replaced->GetCount(), 2);
    EXPECT_GE(replaced->GetLineTypes().Lookup("Solid"), 0);
    EXPECT_GE(replaced->GetTextStyles().GetSize(), 1);
    EXPECT_GE(replaced->GetDimensionStyles().Lookup("Standard"), 0);
    EXPECT_GE(replaced->GetLayers().GetCount(), 1);
    EXPECT_NEAR(replaced->GetExtents(false).right, 100.0, 1e-9);

    const std::unique_ptr<CTLXCurves> extended = NewDxfImportTarget(drawing, false);
    ASSERT_TRUE(ConvertDxfFileToCurves(path.c_str(), false, *extended));
    EXPECT_EQ(extended->GetCount(), 3);
    EXPECT_EQ(drawing.GetCount(), 1) << "the drawing itself is not touched";
    EXPECT_TRUE(reporter.messages.empty());
}

TEST(DxfCurvesImport, AFileThatCannotBeReadIsRefusedWithAMessage)
{
    TestFolder folder;
    const std::string truncated = folder / "truncated.dxf";
    WriteBytes(truncated, kTwoLines.substr(0, 60));
    for (const std::string& path : {truncated, folder / "missing.dxf"}) {
        SCOPED_TRACE(path);
        CRecordingReporter reporter;
        CScopedReporter scope(reporter);
        CTLXCurves into;
        EXPECT_FALSE(ConvertDxfFileToCurves(path.c_str(), true, into));
        EXPECT_FALSE(reporter.messages.empty());
    }
}

} // namespace
