/*
 * Checks the CAD document without any window: what it opens and refuses, the sheet a new one
 * starts with, the names it proposes and what a failed or cancelled save leaves behind. Every test
 * works in a temporary folder, and messages go to a recording reporter so that they can be
 * counted. File contents are compared byte for byte where a save must not have touched them.
 */
#include "cad/ui/DocCad.h"

#include "core/DialUnitaMisura.h"
#include "core/Globals.h"
#include "drawing/document/CadDrawing.h"
#include "drawing/entities/TLXCurves.h"
#include "platform/Reporter.h"
#include "platform/widgets/WidgetTestSupport.h"
#include "support/TestFolder.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends as they are, so two results are equal only if the files are. A file
// that cannot be opened gives an empty string, so callers comparing contents should know the first
// read was not empty.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class DocCadTest : public WidgetTest {
protected:
    // Copies the DXF sample under the given name, which lets a test choose the case of the
    // extension. A second call with the same name throws, as copy_file does not overwrite.
    fs::path Sample(const char* name) const
    {
        const fs::path copy = fs::path(folder.path()) / name;
        fs::copy_file(fs::path(VELMORA_TEST_DATA_DIR) / "dxf" / "acad_sample_AC1015_ascii.dxf", copy);
        return copy;
    }

    CRecordingReporter reporter;
    // Declared after reporter, which it refers to, so it is destroyed first.
    CScopedReporter scope{reporter};
    TestFolder folder;
};

TEST_F(DocCadTest, ADxfFileOpensByItsExtensionInAnyCaseAndKeepsItsPath)
{
    const fs::path plan = Sample("PLAN.DXF");
    CDocCad document;
    ASSERT_TRUE(document.OnOpenDocument(plan.string().c_str()));
    EXPECT_EQ(document.GetPathName().str(), plan.string());
    EXPECT_STREQ(document.GetTitle(), "PLAN.DXF");
    EXPECT_GT(document.GetDrawing().GetCurves()->GetCount(), 0);
    // The proposal keeps the folder and the base name, capitals included, and changes only the
    // extension.
    EXPECT_EQ(document.ProposedSaveName().str(), (fs::path(folder.path()) / "PLAN.kv1").string());
}

TEST_F(DocCadTest, AnotherExtensionIsRefusedWithOneMessage)
{
    const fs::path text = fs::path(folder.path()) / "plan.txt";
    std::ofstream(text) << "not a drawing";
    CDocCad document;
    EXPECT_FALSE(document.OnOpenDocument(text.string().c_str()));
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_STREQ(reporter.messages[0].text, "Invalid file format");
    EXPECT_TRUE(document.GetPathName().IsEmpty());
}

TEST_F(DocCadTest, ANewDrawingTakesTheSheetOfTheCurrentUnit)
{
    struct Case {
        int unit;
        const char* name;
        double right, top;
    };
    // The inch sheet is the same 297 x 210 mm sheet divided by 25.4: 297 / 25.4 = 11.6929... and
    // 210 / 25.4 = 8.2677... The values are compared exactly, so they are written out in full.
    const Case cases[] = {{CDialUnitaMisura::unitMillimetres, "millimeters", 297, 210},
                          {CDialUnitaMisura::unitInches, "inch", 11.692913385826772, 8.267716535433072}};
    for (const Case& c : cases) {
        CDialUnitaMisura units;
        units.SetUnitCode(c.unit);
        // The new document takes its unit from this global, so it is set before OnNewDocument().
        // It points to a local of the loop body and is cleared before that object goes.
        g_UnitsOfMeasure = &units;
        CDocCad document;
        ASSERT_TRUE(document.OnNewDocument());
        g_UnitsOfMeasure = nullptr;
        const CTLXCurves& curves = *document.GetDrawing().GetCurves();
        EXPECT_STREQ(curves.GetUnitName(), c.name);
        const CBoundingBox sheet = const_cast<CTLXCurves&>(curves).GetExtents(false);
        EXPECT_EQ(sheet.left, 0);
        EXPECT_EQ(sheet.bottom, 0);
        EXPECT_EQ(sheet.right, c.right);
        EXPECT_EQ(sheet.top, c.top);
        EXPECT_STREQ(document.GetTitle(), "Untitled");
    }
}

TEST_F(DocCadTest, SaveAsProposesTheTitleCutBeforeItsFirstSpecialCharacter)
{
    CDocCad document;
    ASSERT_TRUE(document.OnNewDocument());
    EXPECT_STREQ(document.ProposedSaveName(), "Untitled.kv1");
    document.SetTitle("My Part#2");
    // The space already ends the name, so "My Part#2" gives "My" and the # is never reached.
    EXPECT_STREQ(document.ProposedSaveName(), "My.kv1");
}

TEST_F(DocCadTest, AFailedSaveKeepsTheFileAndTheModifiedMark)
{
    const fs::path good = fs::path(folder.path()) / "good.kv1";
    {
        CDocCad document;
        ASSERT_TRUE(document.OnNewDocument());
        ASSERT_TRUE(document.DoSave(good.string().c_str()));
    }
    const std::string before = ReadAll(good);
    ASSERT_FALSE(before.empty());
    CDocCad document;
    ASSERT_TRUE(document.OnOpenDocument(good.string().c_str()));
    document.SetModifiedFlag(true);
    // A folder in the file's place: the write cannot succeed.
    const fs::path blocked = fs::path(folder.path()) / "blocked.kv1";
    fs::create_directory(blocked);
    EXPECT_FALSE(document.DoSave(blocked.string().c_str()));
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(fs::is_directory(blocked));
    EXPECT_EQ(ReadAll(good), before);
    // The failed save must not move the document to the new path either, or the next plain save
    // would aim at the blocked place.
    EXPECT_EQ(document.GetPathName().str(), good.string());
}

TEST_F(DocCadTest, SavingADxfDrawingAsksForANativeNameAndNeverWritesTheDxf)
{
    const fs::path plan = Sample("plan.dxf");
    const std::string dxf = ReadAll(plan);
    CDocCad document;
    ASSERT_TRUE(document.OnOpenDocument(plan.string().c_str()));
    QString proposed;
    // Notes the name in the dialog's edit field, then closes the dialog, which counts as
    // cancelling: the save reports false and the DXF keeps its bytes.
    OnNextModal([&](QWidget& modal) {
        if (auto* line = modal.findChild<QLineEdit*>())
            proposed = line->text();
        modal.close();
    });
    EXPECT_FALSE(document.DoFileSave());
    DropModalActions();
    EXPECT_EQ(ReadAll(plan), dxf);
    EXPECT_TRUE(proposed.endsWith(QStringLiteral("plan.kv1"))) << proposed.toStdString();
}

} // namespace
