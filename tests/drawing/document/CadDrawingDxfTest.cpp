// A CAD drawing opened from and exported to DXF files.

#include "drawing/document/CadDrawing.h"

#include "drawing/entities/DimStyleArray.h"
#include "drawing/entities/MioMemFile.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayers.h"
#include "drawing/styles/TextStyleArray.h"
#include "platform/Reporter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Writes small DXF texts into a temporary folder, imports them into CCadDrawing objects and checks
// the entities, style tables, extents, messages and saved bytes that come out. SetUp makes a
// folder for the running test and TearDown removes it with its files; Write fills it and hands
// back the path to import. Messages land in the recording reporter, so a test can count and read
// them. The import changes the path variable it is given when it succeeds, which is why the tests
// pass a CString of their own and look at it afterwards.
class CadDrawingDxfTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test's own name is part of the folder name, so two tests of this fixture running
        // side by side do not delete each other's files in TearDown.
        folder = fs::temp_directory_path() /
                 ("velmora-cad-dxf-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string Write(const char* name, const std::string& text)
    {
        const std::string path = (folder / name).string();
        // The stream is a temporary, closed at the end of this statement, so the text is wholly on
        // disk before the path is returned. Binary mode keeps the line ends as they stand in the
        // literals.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    fs::path folder;
    CRecordingReporter reporter;
    // Declared after the reporter it refers to: members are destroyed in reverse order, so the
    // scope ends while the reporter still exists.
    CScopedReporter scoped{reporter};
};

// Two lines and nothing else: no tables at all.
const char* const kBareDxf =
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\nParts\n10\n0.0\n20\n0.0\n11\n100.0\n21\n0.0\n"
    "0\nLINE\n8\nParts\n10\n0.0\n20\n0.0\n11\n0.0\n21\n50.0\n"
    "0\nENDSEC\n0\nEOF\n";

// A small file whose block inserts itself twice: its expansion would double
// at every level.
const char* const kSelfInsertedTwice =
    "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n10\n0\n20\n0\n"
    "0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n"
    "0\nINSERT\n2\nB\n10\n1\n20\n0\n0\nINSERT\n2\nB\n10\n0\n20\n1\n"
    "0\nENDBLK\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n0\nINSERT\n2\nB\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n";

// Counts by kind instead of relying on the total, so a test says which entities it expects and is
// not misled by one of another kind.
int CountKind(const CTLXCurves& curves, int kind)
{
    int count = 0;
    for (int i = 0; i < curves.GetCount(); ++i)
        count += curves.GetItem(i)->GetKind() == kind ? 1 : 0;
    return count;
}

TEST_F(CadDrawingDxfTest, AFileWithoutTablesGetsTheDefaultOnes)
{
    CCadDrawing drawing;
    drawing.SetCurves("", nullptr);
    // The import writes the drawing's new name into this variable: bare.dxf comes back with the
    // extension .kv1, and the drawing carries that same name, so a later save does not go over the
    // DXF file.
    CString path = Write("bare.dxf", kBareDxf).c_str();
    ASSERT_EQ(drawing.ImportDxfFile(path, 1), 1);

    EXPECT_EQ(fs::path(path.str()).extension(), ".kv1");
    EXPECT_EQ(drawing.GetFileName(), path);
    CTLXCurves& curves = *drawing.GetCurves();
    EXPECT_EQ(CountKind(curves, CTLXCurve::kLine), 2);
    EXPECT_GE(curves.GetLineTypes().Lookup("Solid"), 0);
    EXPECT_GE(curves.GetTextStyles().GetSize(), 1);
    EXPECT_GE(curves.GetDimensionStyles().Lookup("Standard"), 0);
    EXPECT_GE(curves.GetLayers().GetCount(), 1);
    // An import into a new drawing counts as opening, not as an edit: there is nothing to save yet
    // and, as checked below, nothing to undo.
    EXPECT_EQ(drawing.GetModificationsSinceSave(), 0);
    // The two lines run from (0, 0) to (100, 0) and from (0, 0) to (0, 50), so together they reach
    // 100 to the right and 50 up.
    EXPECT_NEAR(drawing.GetStoredExtents().right, 100.0, 1e-9);
    EXPECT_NEAR(drawing.GetStoredExtents().top, 50.0, 1e-9);
    EXPECT_FALSE(drawing.GetUndoManager().CanUndo());
}

TEST_F(CadDrawingDxfTest, AFileThatCannotBeReadLeavesTheDrawingAsItWas)
{
    CCadDrawing drawing;
    drawing.SetCurves("", nullptr);
    // One line stands in the drawing before the imports, so a refused file that emptied the
    // drawing or added to it would change the count of 1.
    drawing.GetCurves()->AddNew()->SetLine(CPoint2D(1, 1, 1), CPoint2D(2, 2, 1), CTLXCurve::kLine);
    // A file the loader refuses is told under the load's own message, with the reason after it.
    const struct {
        const char* name;
        // A case without text writes no file, so the import meets a missing one. The truncated
        // text stops after 60 characters, behind the first digit of the group code 21: the first
        // line has its start and the x of its end, but no y.
        std::string text;
        const char* reason;
        // Tells whether the message must begin with the load's own words. The block that inserts
        // itself is refused too, but under a different message.
        bool loadFails;
    } cases[] = {
        {"truncated.dxf", std::string(kBareDxf).substr(0, 60), "truncated", true},
        {"missing.dxf", "", "missing.dxf", true},
        {"inserts-itself-twice.dxf", kSelfInsertedTwice, "", false},
    };
    // The same drawing goes through the three cases, so the count also shows that earlier refusals
    // left nothing behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CString path = (folder / c.name).string().c_str();
        if (*c.text.c_str())
            Write(c.name, c.text);
        reporter.messages.clear();
        EXPECT_EQ(drawing.ImportDxfFile(path, 1), 0);
        EXPECT_EQ(drawing.GetCurves()->GetCount(), 1) << "the drawing is kept";
        EXPECT_EQ(fs::path(path.str()).extension(), ".dxf");
        ASSERT_EQ(reporter.messages.size(), 1u) << "said once";
        const CString& said = reporter.messages[0].text;
        // Both directions are checked: the load's words stand at position 0 when the load fails,
        // and do not stand there otherwise.
        EXPECT_EQ(said.Find("Error while loading the DXF file!") == 0, c.loadFails) << said.c_str();
        EXPECT_NE(said.Find(c.reason), -1) << said.c_str();
    }
}

TEST_F(CadDrawingDxfTest, ExtendingADrawingGrowsItsExtentsByTheFile)
{
    CCadDrawing drawing;
    drawing.SetCurves("", nullptr);
    drawing.GetCurves()->AddNew()->SetLine(CPoint2D(-10, -5, 1), CPoint2D(2, 2, 1), CTLXCurve::kLine);
    CString path = Write("bare.dxf", kBareDxf).c_str();
    // With 0 the file is added to what the drawing holds; the tests that open a file pass 1.
    ASSERT_EQ(drawing.ImportDxfFile(path, 0), 1);

    // The own line covers (-10, -5)-(2, 2) and the file (0, 0)-(100, 50), so the union is (-10,
    // -5)-(100, 50). Left and bottom come from the old line, right and top from the file.
    const CBoundingBox extents = drawing.GetCurves()->GetExtents(false);
    EXPECT_EQ(extents.left, -10.0);
    EXPECT_EQ(extents.bottom, -5.0);
    EXPECT_EQ(extents.right, 100.0);
    EXPECT_EQ(extents.top, 50.0);
    // The stored extents are kept apart from those computed from the entities, and have to grow
    // with them.
    EXPECT_EQ(drawing.GetStoredExtents().right, 100.0);
    EXPECT_EQ(drawing.GetStoredExtents().top, 50.0);
}

// A file's style tables without a "Standard" style get one, as the drawing's
// own file gives them when it is opened again.
TEST_F(CadDrawingDxfTest, ImportedStyleTablesHoldAStandardAndOpenAgainAsSaved)
{
    const std::string titles = "0\nSTYLE\n2\nTitles\n70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n2.5\n3\ntxt.shx\n";
    const std::string standard = "0\nSTYLE\n2\nStandard\n70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n2.5\n";
    const std::string iso = "0\nTABLE\n2\nDIMSTYLE\n70\n1\n0\nDIMSTYLE\n2\nISO\n70\n0\n41\n2.5\n0\nENDTAB\n";
    const struct {
        const char* name;
        std::string tables;
        const char* textStyle;
        const char* dimStyle;
    } cases[] = {
        {"text style only", "0\nTABLE\n2\nSTYLE\n70\n1\n" + titles + "0\nENDTAB\n", "Titles", "Standard"},
        {"dimension style", "0\nTABLE\n2\nSTYLE\n70\n1\n" + standard + "0\nENDTAB\n" + iso, "Standard", "ISO"},
    };
    // The first file has a text style table holding Titles and no dimension styles at all; the
    // second has a Standard text style but a dimension table with ISO alone. The named style must
    // survive and Standard must be there in both tables.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCadDrawing drawing;
        CString path = Write("styles.dxf", "0\nSECTION\n2\nTABLES\n" + c.tables + "0\nENDSEC\n" +
                                               "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n11\n8.0\n"
                                               "21\n0.0\n0\nENDSEC\n0\nEOF\n").c_str();
        ASSERT_EQ(drawing.ImportDxfFile(path, 1), 1);
        const CTLXCurves& curves = *drawing.GetCurves();
        EXPECT_GE(curves.GetTextStyles().Lookup(c.textStyle), 0);
        EXPECT_GE(curves.GetTextStyles().Lookup("Standard"), 0);
        EXPECT_GE(curves.GetDimensionStyles().Lookup(c.dimStyle), 0);
        EXPECT_GE(curves.GetDimensionStyles().Lookup("Standard"), 0);

        CMioMemFile saved;
        ASSERT_EQ(drawing.Write(saved, false), 1);
        // Writing leaves the position at the end of the stream, so it is set back before the
        // drawing is read from it.
        saved.SeekToBegin();
        CCadDrawing reopened;
        ASSERT_EQ(reopened.Read(saved), 1);
        CMioMemFile again;
        ASSERT_EQ(reopened.Write(again, false), 1);
        // Equal bytes show that opening the saved drawing adds nothing. Had the import left a
        // table without Standard, the reopened drawing would gain it and the second stream would
        // differ.
        EXPECT_EQ(again.Data(), saved.Data());
    }
}

TEST_F(CadDrawingDxfTest, ExportedDrawingsComeBackWithTheirEntities)
{
    CCadDrawing drawing;
    drawing.SetCurves("", nullptr);
    CTLXCurves& curves = *drawing.GetCurves();
    curves.AddNew()->SetLine(CPoint2D(0, 0, 1), CPoint2D(30, 0, 1), CTLXCurve::kLine);
    curves.AddNew()->MakeCircle(CPoint2D(10, 10), 4.0, nullptr);
    const CString path = (folder / "out.dxf").string().c_str();
    ASSERT_EQ(drawing.ExportDxfFile(path), 1);

    CCadDrawing reopened;
    reopened.SetCurves("", nullptr);
    // The import changes its argument, so it gets a copy of the constant path.
    CString opened = path;
    ASSERT_EQ(reopened.ImportDxfFile(opened, 1), 1);
    EXPECT_EQ(CountKind(*reopened.GetCurves(), CTLXCurve::kLine), 1);
    EXPECT_EQ(CountKind(*reopened.GetCurves(), CTLXCurve::kCircle), 1);
}

// Works on names alone, without touching the disk. The extension is exchanged and the space in the
// name stays; a name that ends in a slash has no file part, so file.dxf is put in its place.
TEST_F(CadDrawingDxfTest, ExportNameFollowsTheDrawingsName)
{
    CCadDrawing drawing;
    drawing.SetFileName("/plans/wing/rib 3.kv1");
    EXPECT_EQ(drawing.GetDxfExportName(), "/plans/wing/rib 3.dxf");
    drawing.SetFileName("/plans/wing/");
    EXPECT_EQ(drawing.GetDxfExportName(), "/plans/wing/file.dxf");
}

}  // namespace
