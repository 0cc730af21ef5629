// What a CAD drawing makes of its selection: the selection file of its
// document and a new symbol of the program's library.

#include "drawing/document/CadDrawing.h"

#include "drawing/entities/DrawingTestBuilder.h"
#include "support/ResourceTestBytes.h"

#include "drawing/entities/DrawingGlobals.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/Symbol.h"
#include "drawing/entities/SymbolLibrary.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "core/Globals.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

using every_kind::IdOfKind;

class CadDrawingSelectionTest : public ResourceFileTest
{
protected:
    CadDrawingSelectionTest()
    {
        g_TempFolder = FolderPath() + "Temp/";
        g_SymbolsFolder = FolderPath() + "Symbols/";
        fs::create_directories(g_SymbolsFolder.str());
        auto curves = std::make_unique<CTLXCurves>();
        every_kind::BuildEveryKindDrawing(*curves);
        drawing.SetCurves("", std::move(curves));
        drawing.m_documentNumber = 7;
    }
    ~CadDrawingSelectionTest() override
    {
        g_TempFolder = m_oldTemp;
        g_SymbolsFolder = m_oldSymbols;
        g_SymbolLibrary.RemoveAll();
    }

    static CBoundingBox ExtentsOf(CTLXCurve& entity)
    {
        CBoundingBox box;
        entity.GetExtents(box);
        return box;
    }
    CTLXCurve& Entity(int kind) { return *drawing.GetCurves()->FindById(IdOfKind(kind)); }
    void Select(std::initializer_list<int> kinds)
    {
        for (int kind : kinds)
            Entity(kind).SetSelected(true, 0);
    }
    std::vector<std::string> FilesIn(const std::string& folder) const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    CCadDrawing drawing;

private:
    CString m_oldTemp = g_TempFolder;
    CString m_oldSymbols = g_SymbolsFolder;
};

// --- Selection file --------------------------------------------------------------------

// The count and the ids in collection order; print areas are neither counted
// nor listed, erased entities are not selected.
TEST_F(CadDrawingSelectionTest, SelectionFileListsTheSelectedIdsInCollectionOrder)
{
    Select({12, 1, 28, 6, 25});
    CTLXCurves& curves = *drawing.GetCurves();
    curves.GetItem(curves.GetCount() - 1)->SetSelected(true, 0);  // the erased line
    ASSERT_EQ(drawing.WriteSelectionFile("Ribs"), 1);
    ByteBuilder expected;
    expected.I32(4).I32(IdOfKind(1)).I32(IdOfKind(6)).I32(IdOfKind(12)).I32(IdOfKind(25));
    EXPECT_EQ(ReadBytes("Temp/Doc#7/Ribs.sel"), expected.bytes);

    // Written again with another selection: the new list replaces the old,
    // and nothing else is left in the folder.
    curves.SelectAll(false, 0);
    ASSERT_EQ(drawing.WriteSelectionFile("Ribs"), 1);
    EXPECT_EQ(ReadBytes("Temp/Doc#7/Ribs.sel"), ByteBuilder().I32(0).bytes);
    EXPECT_EQ(FilesIn(PathOf("Temp/Doc#7")), std::vector<std::string>{"Ribs.sel"});
    EXPECT_TRUE(reporter.messages.empty());
}

// Each document has its own folder, made when missing; names made valid or
// refused when they would not stay one file in it.
TEST_F(CadDrawingSelectionTest, SelectionFilePathsStayInTheDocumentsFolder)
{
    const std::string folder = FolderPath() + "Temp/Doc#7/";
    struct Case {
        const char* name;
        bool makeValid;
        std::string path;
    };
    const Case cases[] = {
        {"Ribs", false, folder + "Ribs.sel"},
        {"rib 7.v2", true, folder + "rib-7-v2.sel"},
        {"../../outside", true, folder + "------outside.sel"},
        {"rib 7.v2", false, folder + "rib 7.v2.sel"},
        {"../../outside", false, ""},
        {"sub/name", false, ""},
        {"..", false, ""},
        {".", false, ""},
        {"", false, ""},
        {"", true, folder + "Unnamed.sel"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drawing.GetSelectionFilePath(c.name, c.makeValid).str(), c.path) << c.name << " " << c.makeValid;
    EXPECT_TRUE(fs::is_directory(folder));

    drawing.m_documentNumber = 12;
    EXPECT_EQ(drawing.GetSelectionFilePath("a", false).str(), FolderPath() + "Temp/Doc#12/a.sel");
    g_TempFolder.Empty();
    EXPECT_EQ(drawing.GetSelectionFilePath("a", false).str(), "");
}

// A name that cannot give a file is refused with the file error's message;
// nothing is written anywhere.
TEST_F(CadDrawingSelectionTest, SelectionFileThatCannotBeWrittenIsReported)
{
    Select({1});
    const std::string tooLong(300, 'n');
    for (const std::string& name : {std::string("../escape"), tooLong}) {
        reporter.messages.clear();
        EXPECT_EQ(drawing.WriteSelectionFile(name.c_str()), 0) << name;
        ASSERT_EQ(reporter.messages.size(), 1u) << name;
        EXPECT_NE(reporter.messages[0].text.Find("Failure on"), -1);
    }
    EXPECT_TRUE(FilesIn(PathOf("Temp/Doc#7")).empty());
    EXPECT_FALSE(fs::exists(PathOf("Temp/escape.sel")));
}

// --- Symbol from the selection ----------------------------------------------------------

// The selected entities of the kinds a symbol takes, moved so that the base
// point is the origin, in a file of the symbols folder that the library has
// read again; the drawing keeps its entities as they were.
TEST_F(CadDrawingSelectionTest, SymbolIsMadeFromCopiesOfTheSelection)
{
    Select({1, 5, 12, 13, 25});
    CTLXCurve& line = Entity(1);
    const CBoundingBox lineBefore = ExtentsOf(line);
    ASSERT_TRUE(drawing.CreateSymbolFromSelection(10.0, -4.0, " Bracket2 "));

    ASSERT_TRUE(fs::exists(g_SymbolsFolder.str() + "Bracket2.kvs"));
    const CSymbol* symbol = g_SymbolLibrary.FindByName("Bracket2");
    ASSERT_NE(symbol, nullptr);
    const CTLXCurves& parts = symbol->GetCurves();
    ASSERT_EQ(parts.GetCount(), 3) << "line, circle and region; not the text or the block reference";
    const CBoundingBox moved = ExtentsOf(*parts.GetItem(0));
    EXPECT_DOUBLE_EQ(moved.left, lineBefore.left - 10.0);
    EXPECT_DOUBLE_EQ(moved.bottom, lineBefore.bottom + 4.0);
    EXPECT_DOUBLE_EQ(moved.right, lineBefore.right - 10.0);
    EXPECT_DOUBLE_EQ(moved.top, lineBefore.top + 4.0);
    EXPECT_EQ(parts.GetItem(0)->GetLineType(), -3);
    const auto* symbolRegion = parts.GetItem(2)->GetKindDataAs<CRegionData>();
    ASSERT_NE(symbolRegion, nullptr);
    EXPECT_EQ(symbolRegion->m_fillTransparency, 0);
    EXPECT_EQ(symbolRegion->m_hatchStyle, -1);

    const CBoundingBox lineAfter = ExtentsOf(line);
    EXPECT_EQ(lineAfter.left, lineBefore.left);
    EXPECT_EQ(lineAfter.top, lineBefore.top);
    EXPECT_EQ(line.GetLineType(), 0);
    const auto* region = Entity(12).GetKindDataAs<CRegionData>();
    EXPECT_EQ(region->m_fillTransparency, 40);
    EXPECT_EQ(region->m_hatchStyle, 0);
    EXPECT_EQ(drawing.GetModificationsSinceSave(), 0);

    // The same name again replaces the symbol.
    drawing.GetCurves()->SelectAll(false, 0);
    Select({6});
    ASSERT_TRUE(drawing.CreateSymbolFromSelection(0.0, 0.0, "Bracket2"));
    ASSERT_NE(g_SymbolLibrary.FindByName("Bracket2"), nullptr);
    EXPECT_EQ(g_SymbolLibrary.FindByName("Bracket2")->GetCurves().GetCount(), 1);
    EXPECT_EQ(FilesIn(g_SymbolsFolder.str()), std::vector<std::string>{"Bracket2.kvs"});
}

// Names that are not 1 to 64 letters and digits get the message and write
// nothing; a selection with nothing a symbol can take writes nothing.
TEST_F(CadDrawingSelectionTest, SymbolNamesAreCheckedBeforeAnythingIsWritten)
{
    Select({1});
    const std::string longest(64, 'w');
    const char* refused[] = {"", "   ", "a/b", "../Evil", "rib.7", "rib 7", "Ala\xC3\xA8"};
    for (const char* name : refused) {
        reporter.messages.clear();
        EXPECT_FALSE(drawing.CreateSymbolFromSelection(0, 0, name)) << name;
        ASSERT_EQ(reporter.messages.size(), 1u) << name;
        EXPECT_EQ(reporter.messages[0].text.str(), "The symbol name is missing, or it includes some invalid chars");
    }
    reporter.messages.clear();
    EXPECT_FALSE(drawing.CreateSymbolFromSelection(0, 0, (longest + "w").c_str()));
    EXPECT_EQ(reporter.messages.size(), 1u);
    EXPECT_TRUE(FilesIn(g_SymbolsFolder.str()).empty());
    EXPECT_FALSE(fs::exists(FolderPath() + "Evil.kvs"));

    EXPECT_TRUE(drawing.CreateSymbolFromSelection(0, 0, longest.c_str()));

    drawing.GetCurves()->SelectAll(false, 0);
    Select({13, 10});
    EXPECT_FALSE(drawing.CreateSymbolFromSelection(0, 0, "Labels"));
    EXPECT_FALSE(fs::exists(g_SymbolsFolder.str() + "Labels.kvs"));
}

} // namespace
