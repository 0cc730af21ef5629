// A DXF file read into a drawing's collection, its tables given first
// entries where the file has none.

#include "drawing/formats/DxfCurvesImport.h"

#include "drawing/formats/CadDrawingFormat.h"
#include "drawing/formats/CurveTolerance.h"

#include "DxfTestSupport.h"

#include "drawing/entities/DimStyleArray.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/MioMemFile.h"
#include "drawing/entities/TLXLayers.h"
#include "drawing/styles/TextStyleArray.h"

#include <gtest/gtest.h>

#include <algorithm>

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

std::vector<uint8_t> NativeStream(const CCadDrawingFormat& format, const CDrawingContents& contents)
{
    CMioMemFile file;
    EXPECT_TRUE(format.Write(file, contents, false));
    return file.Data();
}

// The entities imported into a new drawing (extending one that holds a
// line, or replacing it) save, open and save to the same bytes: the stored
// extents and boxes made at import are those the reader makes again.
void ExpectImportReopensToTheSameBytes(const std::string& entities, bool extend)
{
    const CCadDrawingFormat format;
    TestFolder folder;
    const std::string path = folder / "import.dxf";
    WriteBytes(path, EntitiesFile(entities));
    CRecordingReporter reporter;
    CScopedReporter scope(reporter);
    const std::unique_ptr<CDrawingContents> drawing = format.NewContents();
    if (extend)
        drawing->curves->AddNew()->SetLine(CPoint2D(0, 0, 1), CPoint2D(5, 5, 1), CTLXCurve::kLine);
    std::unique_ptr<CTLXCurves> target = NewDxfImportTarget(*drawing->curves, !extend);
    ASSERT_TRUE(ConvertDxfFileToCurves(path.c_str(), !extend, *target));
    drawing->curves = std::move(target);

    const std::vector<uint8_t> saved = NativeStream(format, *drawing);
    CMioMemFile file(saved);
    CBoundingBox extents;
    CCurveTolerance tolerance = CCurveTolerance::InForce();
    const std::unique_ptr<CDrawingContents> reopened = format.Read(file, extents, tolerance);
    ASSERT_TRUE(reopened);
    const std::vector<uint8_t> again = NativeStream(format, *reopened);
    ASSERT_EQ(again.size(), saved.size());
    const auto differs = std::mismatch(saved.begin(), saved.end(), again.begin());
    EXPECT_TRUE(differs.first == saved.end()) << "first difference at byte " << differs.first - saved.begin();
}

// An imported ellipse is read back from the values it was given, so its box,
// and with it the stored extents, are those it was imported with: the
// drawing saves, opens and saves to the same bytes. The rows are a whole
// ellipse of default ratio (its box a point), a rotated arc, and both added
// to a drawing that holds a line.
// A "-0" in the file: a dimension once kept the zero's sign in the
// points it was made from, and lost it where its geometry was made again
// after the drawing was reopened, so the saved bytes changed.
TEST(DxfCurvesImport, ADimensionWithANegativeZeroReopensToTheSameBytes)
{
    for (const char* type : {"0", "1", "2", "3", "4", "5", "6"}) {
        for (const char* zero : {"-0", "-0.0", "-0.000e+00", "-.0"}) {
            const std::string dimension =
                DxfText({{0, "DIMENSION"}, {70, type}, {10, zero}, {20, "2"}, {11, zero}, {21, zero}, {13, "5"},
                         {23, zero}, {14, "1"}, {24, "3"}, {15, zero}, {25, "4"}, {16, "6"}, {26, zero}});
            for (const bool extend : {false, true}) {
                SCOPED_TRACE(std::string("type ") + type + " " + zero + (extend ? " extending" : " replacing"));
                ExpectImportReopensToTheSameBytes(dimension, extend);
            }
        }
    }
}

TEST(DxfCurvesImport, AnImportedEllipseReopensToTheExtentsItWasSavedWith)
{
    const std::string flat = DxfText({{0, "ELLIPSE"}, {11, "40"}});
    const std::string rotated = DxfText({{0, "ELLIPSE"}, {10, "3.7"}, {20, "-1.3"}, {11, "12.3"}, {21, "4.1"},
                                         {40, "0.37"}, {41, "0.5"}, {42, "4.0"}});
    for (const std::string& entity : {flat, rotated}) {
        for (const bool extend : {false, true}) {
            SCOPED_TRACE(entity + (extend ? " extending" : " replacing"));
            ExpectImportReopensToTheSameBytes(entity, extend);
        }
    }
}

// An angular dimension whose two points lie (nearly) on one ray from the
// vertex measures (nearly) a whole turn: its outline's arc span is a nearly
// whole circle, whose box was computed again, under the tolerance the file
// brings, as a much smaller one, changing the stored extents and the
// drawing tolerance. The rows: 359.95 degrees with the text "0" (the fuzz
// input), and a whole turn to the bit.
TEST(DxfCurvesImport, AnImportedNearlyWholeTurnAngularDimensionReopensToItsExtents)
{
    const std::string nearlyWhole = DxfText({{0, "DIMENSION"}, {70, "5"}, {13, "3.01"}, {23, "4"}, {14, "7"},
                                             {24, "8"}, {15, "9"}, {25, "10"}, {1, "0"}});
    const std::string whole = DxfText({{0, "DIMENSION"}, {70, "5"}, {13, "3"}, {23, "4"}, {14, "7"}, {24, "8"},
                                       {15, "9"}, {25, "10"}, {10, "20"}, {20, "10"}});
    for (const std::string& entity : {nearlyWhole, whole}) {
        for (const bool extend : {false, true}) {
            SCOPED_TRACE(entity + (extend ? " extending" : " replacing"));
            ExpectImportReopensToTheSameBytes(entity, extend);
        }
    }
}

} // namespace
